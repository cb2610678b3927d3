// Shared by the benchmarks: what the process holds in memory.
#pragma once

#include <fstream>
#include <string>

namespace kadan::bench {

// kB of one field of /proc/self/status ("VmHWM", "VmRSS"); -1 where there is none.
inline double StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = -1;
    while (status >> key) {
        if (key == field + ":") {
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

}  // namespace kadan::bench
