#pragma once
// Where the game keeps what it writes between launches (preferences,
// leaderboards, the analytics log). The host may override it with --data-dir.

#include <filesystem>
#include <string>

namespace qv {

// $XDG_DATA_HOME/quorvel when XDG_DATA_HOME is an absolute path, otherwise
// $HOME/.local/share/quorvel (the home folder comes from the password database
// when HOME is unset or relative). Empty when no home folder can be found.
std::filesystem::path DefaultDataFolder();

// Creates `folder` and its parents if needed. False, with `error` naming the
// folder, when it cannot be created, a non-folder is in the way, or it
// cannot be read (listed and entered).
bool EnsureFolder(const std::filesystem::path& folder, std::string& error);

// A new private folder under the system's temporary folder; empty when none
// can be made.
std::filesystem::path MakeTemporaryFolder();

}  // namespace qv
