#include <emscripten.h>

#include "engine/core/log.h"
#include "engine/platform/system_opener.h"

namespace qv {

namespace {

// A new tab that cannot reach back into the game's page.
EM_JS(int, OpenInNewTab, (const char* address), {
  const opened = window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
  return opened === null ? 0 : 1;
});

// The page shares (app/web/quorvel_page.js); a page without it (the test
// programs under Node) leaves the game its own sheet.
EM_JS(int, ShareOnPage, (const char* text, const char* file, const char* mimeType, const char* title), {
  if (typeof Module.quorvelShare !== "function") return 0;
  return Module.quorvelShare(UTF8ToString(text), UTF8ToString(file), UTF8ToString(mimeType), UTF8ToString(title));
});

}  // namespace

bool OpenWithSystem(const std::string& addressOrFolder) {
  OpenInNewTab(addressOrFolder.c_str());
  // With "noopener" the browser returns no window even when it opened one.
  return true;
}

bool SystemOpensFolders() { return false; }

bool ShareWithSystem(const std::string& text, const std::string& file, const std::string& mimeType,
                     const std::string& title) {
  return ShareOnPage(text.c_str(), file.c_str(), mimeType.c_str(), title.c_str()) != 0;
}

}  // namespace qv
