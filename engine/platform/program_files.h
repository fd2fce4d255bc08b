#pragma once
// Where the program finds the files it ships with (its levels): beside its
// own executable as installed (BIN/../share/quorvel), then in the build tree
// it was built in, which mirrors that layout.

#include <filesystem>
#include <vector>

namespace qv {

// The folder of the running executable; empty when the system does not say.
std::filesystem::path ExecutableFolder();

// The folders to look in for the program's files, in order, without repeats.
std::vector<std::filesystem::path> ProgramFileFolders();

}  // namespace qv
