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

}  // namespace

bool OpenWithSystem(const std::string& addressOrFolder) {
  OpenInNewTab(addressOrFolder.c_str());
  // With "noopener" the browser returns no window even when it opened one.
  return true;
}

bool SystemOpensFolders() { return false; }

}  // namespace qv
