// Prints boundary.js, the module of the numbers the page shares with the rules, for
// scripts/web.sh to put beside the page's modules before they are bundled.
#include <cstdio>
#include <string>

#include "boundary_module.h"

int main() {
    const std::string module = kadan::boundary::BoundaryModule();
    return std::fwrite(module.data(), 1, module.size(), stdout) == module.size() ? 0 : 1;
}
