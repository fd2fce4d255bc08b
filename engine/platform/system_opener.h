#pragma once
// Hands an address or a folder to what the system opens them with: xdg-open,
// started directly without a shell, on the desktop; a new tab in the
// browser, which has no folders to show. Callers check what they pass
// (PlatformSystem only passes web addresses); false, logged, when nothing
// could be started.

#include <string>

namespace qv {

bool OpenWithSystem(const std::string& addressOrFolder);
// Whether OpenWithSystem can show a folder here.
bool SystemOpensFolders();

}  // namespace qv
