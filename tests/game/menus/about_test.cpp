// The about screen of the menu scene: the version line, the two links with
// their click and single event, the open position 16 units low and the
// back-key hand-over of the panel convention.

#include <algorithm>

#include "engine/ui/text.h"
#include "game/menus/info.h"
#include "game/services/service_settings.h"
#include "game/services/store_links.h"
#include "menu_fixture.h"

namespace qv::testing {
namespace {

class AboutTest : public MenuTest {
 protected:
  AboutTest() {
    store().SetInt("saveAutoGraphics", 1);
    // Keeps a tapped link from starting a real browser; the address can still be read from
    // openedUrls().
    platform().launchBrowser = false;
  }
  PlatformSystem& platform() { return *engine->GetSystem<PlatformSystem>(); }
  // Waits until the panel has opened, then empties the recorded cues and events, so that the tap
  // on Info itself does not count in the tests that follow.
  void OpenAbout() {
    EnterIdleMenu();
    Tap(Under("sideBar", "Info"));
    RunSeconds(0.5);
    TakeCues();
    TakeEvents();
  }
};

TEST_F(AboutTest, TheVersionLineIsTheBuildsVersionStringAfterVerDot) {
  EnterIdleMenu();
  EXPECT_EQ(Under("info", "version").GetComponent<Text>()->text, "ver. test");
  EXPECT_EQ(Info::VersionLine(), "ver. " + platform().version());
}

TEST_F(AboutTest, EachLinkOpensItsPagePlaysTheClickAndSendsExactlyOneEvent) {
  struct Case {
    const char* control;
    std::string url;
    const char* event;
  };
  OpenAbout();
  for (const Case& c : {Case{"OpenPrivacyPolicy", services::privacyPolicyUrl, "WebSite"},
                        Case{"RateApp", store::ratePageUrl, "RateApp"}}) {
    SCOPED_TRACE(c.control);
    Tap(Under("info", c.control));
    // The list keeps growing over the cases, so the latest entry is the one that belongs to this
    // tap.
    EXPECT_EQ(platform().openedUrls().back(), c.url);
    const std::vector<std::string> cues = TakeCues();
    // Cues are counted, which allows other sounds beside the click, while the events below are
    // compared as a whole list, so an extra one fails.
    EXPECT_EQ(std::count(cues.begin(), cues.end(), "cue Click"), 1);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{c.event});
  }
}

TEST_F(AboutTest, OpeningReportsInfoAndThePanelRestsSixteenUnitsLow) {
  EnterIdleMenu();
  Tap(Under("sideBar", "Info"));
  // The event is there right after the tap, before the panel has had any time to open.
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"Info"});
  RunSeconds(0.5);
  EXPECT_EQ(Object("info").transform().localPosition(), Vec3(0, -16, 0));
  EXPECT_FALSE(Object("mainMenu").activeSelf());
}

TEST_F(AboutTest, TheBackKeyClosesThePanelOnlyAfterItsHandOver) {
  EnterIdleMenu();
  Tap(Under("sideBar", "Info"));
  // Pressed while the panel is still opening, so it must have no effect: had it closed the panel,
  // the state would not become info 0.3 s later.
  PressBack();
  EXPECT_EQ(State(), BackState::none);
  RunSeconds(0.3);
  EXPECT_EQ(State(), BackState::info);
  PressBack();
  RunSeconds(0.35);
  // By now the second press has switched the panel off, parked it at y = -1080 and handed the back
  // key to the main menu.
  EXPECT_EQ(State(), BackState::openExit);
  EXPECT_FALSE(Object("info").activeSelf());
  EXPECT_EQ(Object("info").transform().localPosition(), Vec3(0, -1080, 0));
}

TEST_F(AboutTest, TheAuthorsControlReportsItsEvent) {
  OpenAbout();
  Tap(Under("info", "Authors"));
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"Authors"});
}

}  // namespace
}  // namespace qv::testing
