// The privacy window of the menu scene and the advertising start behind it:
// shown 1 s after a menu start without stored consent, OK usable only with
// the accept box ticked, the consent stored and passed as "gdpr" metadata,
// the link opening only the policy page, and the about screen's withdraw view.

#include "engine/services/ads_client.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/menu_fixture.h"
#include "game/services/privacy_policy.h"
#include "game/services/service_settings.h"

namespace qv::testing {
namespace {

class ConsentTest : public MenuTest {
 protected:
  ConsentTest() {
    // Starts from a player who has not consented. Tests that need a stored consent set it to 1
    // before they enter the menu, since the menu start acts on it.
    store().SetInt("privacyConsent", 0);
    store().SetInt("saveAutoGraphics", 1);
    // Addresses are recorded; no browser starts.
    platform().launchBrowser = false;
  }

  void EnterMenuAfterSplash() {
    BuildPersistentManagers(*engine);
    RunFrames(1);
    EnterMenu();
  }
  AdsClient& ads() { return AdsClient::For(*engine); }
  // The inner object that is scaled. Its parent privacyPolicy is the one switched on and off, and
  // it carries the background image.
  GameObject& Window() { return Under("privacyPolicy", "window"); }
  // Looks at the whole chain of parents, so an active object under a hidden one counts as not
  // shown.
  bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }
  PlatformSystem& platform() { return *engine->GetSystem<PlatformSystem>(); }
  // The tick comes first because activeButton appears only with it. The box toggles, so this works
  // only from an unticked box; a ticked one would be cleared and OK would stay unusable.
  void Accept() {
    Tap(Object("IAccept"));
    Tap(Under("activeButton", "Ok"));
  }
};

TEST_F(ConsentTest, WithoutConsentTheWindowScalesInOneSecondAfterTheMenuStarts) {
  EnterMenuAfterSplash();
  // The checks at 0.95 s and 1.05 s bracket the delay of 1 s.
  RunSeconds(0.95);
  EXPECT_FALSE(Shown("privacyPolicy"));
  RunSeconds(0.1);
  ASSERT_TRUE(Shown("privacyPolicy"));
  // About 0.05 s into the scaling the window is still under half its size; by 1.3 s it has reached
  // exactly 1.
  EXPECT_LT(Window().transform().localScale().x, 0.5f);
  RunSeconds(0.25);
  EXPECT_EQ(Window().transform().localScale(), Vec3(1, 1, 1));
  EXPECT_NEAR(Object("privacyPolicy").GetComponent<Image>()->color().a, 0.9f, 1e-4f);
  EXPECT_TRUE(Shown("acceptNot"));
  EXPECT_FALSE(Shown("acceptYes"));
  EXPECT_TRUE(Shown("inactiveButton"));
  EXPECT_FALSE(Shown("activeButton"));
  EXPECT_TRUE(ads().TakeRecent().empty()) << "the service waits for the player";
}

TEST_F(ConsentTest, TheAcceptBoxAloneMakesOkUsableAndUntickingGreysItAgain) {
  EnterMenuAfterSplash();
  // Covers the 1 s delay and the scaling, which is over by 1.3 s, so the taps meet a window at
  // rest.
  RunSeconds(1.5);
  // The third round shows that the box can be ticked again after it was cleared.
  for (bool ticked : {true, false, true}) {
    SCOPED_TRACE(ticked);
    Tap(Object("IAccept"));
    EXPECT_EQ(Shown("acceptYes"), ticked);
    EXPECT_EQ(Shown("acceptNot"), !ticked);
    EXPECT_EQ(Shown("activeButton"), ticked);
    EXPECT_EQ(Shown("inactiveButton"), !ticked);
  }
}

TEST_F(ConsentTest, OkStoresTheConsentStartsTheServiceAndRemovesTheWindowAfterItsTweens) {
  EnterMenuAfterSplash();
  RunSeconds(1.5);
  Accept();
  EXPECT_EQ(store().GetInt("privacyConsent"), 1);
  EXPECT_EQ(ads().TakeRecent(), (std::vector<std::string>{"isSupported false", "metadata gdpr consent=true"}));
  ASSERT_EQ(ads().metaData().size(), 1u);
  EXPECT_EQ(ads().metaData()[0].category, "gdpr");
  EXPECT_EQ(ads().metaData()[0].Get("consent"), "true");
  EXPECT_FALSE(ads().initialized()) << "advertising is not supported on the desktop";
  // The window is still there 0.2 s after OK and gone at 0.3 s, so it is hidden after its closing
  // tweens and not by the tap itself.
  RunSeconds(0.2);
  EXPECT_TRUE(Shown("privacyPolicy"));
  RunSeconds(0.1);
  EXPECT_FALSE(Shown("privacyPolicy"));
}

TEST_F(ConsentTest, TheNextMenuStartFindsTheConsentAndStartsTheServiceWithoutTheWindow) {
  EnterMenuAfterSplash();
  RunSeconds(1.5);
  Accept();
  // Drops the calls caused by accepting, so that the list below holds only those of the second
  // menu start.
  ads().TakeRecent();
  EnterMenu();
  // Well past the 1 s at which the window would have appeared without consent.
  RunSeconds(2);
  EXPECT_FALSE(Shown("privacyPolicy"));
  EXPECT_EQ(ads().TakeRecent(), (std::vector<std::string>{"isSupported false", "metadata gdpr consent=true"}));
}

TEST_F(ConsentTest, WhereAdvertisingIsSupportedTheServiceIsInitialisedOutOfTestMode) {
  // Must be set before the menu is entered, because with a stored consent the service starts
  // within the first frames.
  ads().supported = true;
  store().SetInt("privacyConsent", 1);
  EnterMenuAfterSplash();
  // Two frames are enough here: the 1 s delay belongs to the window, not to the start of the
  // service.
  RunFrames(2);
  EXPECT_TRUE(ads().initialized());
  EXPECT_EQ(ads().gameId(), services::adsGameId);
  EXPECT_FALSE(ads().testMode());
  EXPECT_EQ(ads().metaData().back().Get("consent"), "true");
}

TEST_F(ConsentTest, WithdrawingFromTheAboutScreenShowsTheWindowAndAcceptingBringsTheContentBack) {
  store().SetInt("privacyConsent", 1);
  EnterMenuAfterSplash();
  RunSeconds(2);
  Tap(Under("sideBar", "Info"));
  RunSeconds(0.5);
  Tap(Under("info", "OpenWithdrawConsent"));
  EXPECT_TRUE(Shown("withdrawConsent"));
  EXPECT_FALSE(Under("info", "content").activeSelf());
  Tap(Under("withdrawConsent", "Show"));
  // The stored consent is cleared by the tap itself, before the player has answered the window.
  EXPECT_EQ(store().GetInt("privacyConsent"), 0);
  // Opened from here the window does not wait the 1 s of a menu start.
  RunSeconds(0.3);
  ASSERT_TRUE(Shown("privacyPolicy"));
  // The consent came from the store, so the box has not been ticked in this run and the first tap
  // in Accept ticks it.
  Accept();
  EXPECT_EQ(store().GetInt("privacyConsent"), 1);
  // Accepting also closes the withdraw view and restores the content it had replaced, so the
  // player lands back on the about screen.
  EXPECT_FALSE(Object("withdrawConsent").activeSelf());
  EXPECT_TRUE(Under("info", "content").activeSelf());
}

TEST_F(ConsentTest, TheWithdrawViewsBackButtonReturnsToTheAboutContentKeepingTheConsent) {
  store().SetInt("privacyConsent", 1);
  EnterMenuAfterSplash();
  RunSeconds(2);
  Tap(Under("sideBar", "Info"));
  RunSeconds(0.5);
  Tap(Under("info", "OpenWithdrawConsent"));
  Tap(Under("withdrawConsent", "Back"));
  EXPECT_FALSE(Object("withdrawConsent").activeSelf());
  EXPECT_TRUE(Under("info", "content").activeSelf());
  // Opening the view and leaving it changes nothing; only its Show button clears the consent.
  EXPECT_EQ(store().GetInt("privacyConsent"), 1);
}

TEST_F(ConsentTest, TheLinkOpensThePolicyPageAndLightsWhileItIsPressed) {
  EnterMenuAfterSplash();
  RunSeconds(1.5);
  auto& policy = Find<PrivacyPolicy>();
  GameObject& link = Under("privacyPolicy", "OpenPrivacyPolicy");
  // Brings the layout up to date before the link's centre is read, since the touch is sent to
  // exactly that point.
  events->UpdateLayout();
  const Vec2 centre{static_cast<RectTransform&>(link.transform()).WorldCenter()};
  input->scripted().TouchDown(0, centre);
  // The scripted touch is handled during a frame, so the colours are read after one has run, with
  // the finger still down.
  RunFrames(1);
  EXPECT_EQ(Object("linkText").GetComponent<Text>()->color(), policy.colorTouch);
  EXPECT_EQ(Object("linkLine").GetComponent<Image>()->color(), policy.colorTouch);
  EXPECT_EQ(Object("linkIcon").GetComponent<Image>()->color(), policy.colorTouch);
  input->scripted().TouchUp(0, centre);
  RunFrames(1);
  EXPECT_EQ(Object("linkText").GetComponent<Text>()->color(), policy.colorDefault);
  EXPECT_EQ(Object("linkIcon").GetComponent<Image>()->color(), policy.colorDefault);
  // If both colours were equal, the checks above would pass without the link ever lighting up.
  EXPECT_NE(policy.colorTouch, policy.colorDefault);
  // Stops the test before back() is called on an empty list.
  ASSERT_FALSE(platform().openedUrls().empty());
  EXPECT_EQ(platform().openedUrls().back(), services::privacyPolicyUrl);
}

TEST(ConsentAddress, OnlyHttpAndHttpsAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme alone does not decide: an https address is also refused with a blank inside it or a
  // hyphen at the start of its host, and so is one with a hyphen before the scheme.
  for (const Case& c : {Case{services::privacyPolicyUrl, true}, Case{"http://quorvel.com/p", true},
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"https://quorvel.com/a b", false}, Case{"-https://x", false},
                        Case{"https://-oProxyCommand=x", false}}) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(IsWebAddress(c.url), c.opened);
  }
}

}  // namespace
}  // namespace qv::testing
