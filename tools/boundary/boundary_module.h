// The numbers the page and the compiled rules share, as one JavaScript module the page's bundle
// imports: enum values, button codes and the layout of the word lists the page reads from the
// module's memory. Each is written once, in the C++ headers; the module is generated from them at
// build time, so the page never types one again.
#pragma once

#include <string>

namespace kadan::boundary {

// The text of boundary.js: ES module exports only.
std::string BoundaryModule();

}  // namespace kadan::boundary
