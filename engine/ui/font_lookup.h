#pragma once
// Where the interface font lies on this system. The desktop asks fontconfig
// (DejaVu Sans Bold first, any sans-serif bold otherwise); the browser build
// carries its font at the path it was built with.

#include <filesystem>
#include <string>

namespace qv {

// The font file, or empty with `problem` saying what was looked for.
std::filesystem::path FindInterfaceFont(std::string& problem);

}  // namespace qv
