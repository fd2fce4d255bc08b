/*
 * Checks which addresses IsWebAddress() accepts, and that Platform::OpenUrl() records an accepted
 * address in the engine's PlatformSystem but not a refused one.
 */
#include <gtest/gtest.h>

#include "engine/platform/platform.h"

namespace qv {
namespace {

TEST(Platform, OnlyPlainWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://-n example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"--version", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.ok) << c.url;
}

TEST(Platform, RefusedAddressesAreNotRecorded) {
  Engine engine;
  auto& platform = engine.AddSystem<PlatformSystem>("/tmp", "1.0");
  // Set before the first OpenUrl() call. An accepted address still returns true and is recorded
  // with this switched off.
  platform.launchBrowser = false;
  EXPECT_TRUE(Platform::OpenUrl("https://example.org"));
  EXPECT_FALSE(Platform::OpenUrl("ftp://example.org"));
  EXPECT_EQ(platform.openedUrls(), (std::vector<std::string>{"https://example.org"}));
}

}  // namespace
}  // namespace qv
