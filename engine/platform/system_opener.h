#pragma once
// Hands an address or a folder to what the system opens them with: xdg-open,
// started directly without a shell, on the desktop; a new tab in the
// browser, which has no folders to show. Sharing goes to the page in the
// browser; the desktop has no share sheet of its own. Callers check what they pass
// (PlatformSystem only passes web addresses); false, logged, when nothing
// could be started.

#include <string>

namespace qv {

bool OpenWithSystem(const std::string& addressOrFolder);
// Whether OpenWithSystem can show a folder here.
bool SystemOpensFolders();

// Hands a picture file and its text to the system's own share sheet (the
// browser's, or where it has none a download of the picture and the text
// copied); false where the system has no share sheet the game can reach,
// and the game shows its own.
bool ShareWithSystem(const std::string& text, const std::string& file, const std::string& mimeType,
                     const std::string& title);

}  // namespace qv
