/*
 * Drives scripted touches through the event system and checks which interface element receives
 * them. Elements made with a probe write each pointer event to a shared journal as name, event,
 * finger and position, and the tests compare that journal with the exact expected sequence.
 * Elements made without one serve as covers, panels or carriers for buttons, whose listeners count
 * clicks instead. Positions given to elements are offsets from the screen centre, while touches
 * use pixels from the bottom-left, so on a 1920x1080 screen the centre is (960, 540).
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace qv::testing {
namespace {

using Journal = std::vector<std::string>;

// Two overlapping elements, "back" below and "front" above it in drawing
// order; each case changes something and says which one a tap at the overlap reaches.
struct TopmostCase {
  const char* name;
  // Runs after both elements exist and before the tap. It gets the whole fixture, so a case can
  // add canvases or elements of its own.
  std::function<void(UiTest&, GameObject& back, GameObject& front)> change;
  const char* receiver;  // "" when nothing gets the tap
};

class TopmostTest : public UiTest, public ::testing::WithParamInterface<TopmostCase> {};

// The journal is compared as a whole, so the test also fails if the covered element receives
// anything besides the expected receiver.
TEST_P(TopmostTest, OnlyTheTopmostShownTargetGetsTheTap) {
  // The back element spans x 810 to 1010 and the front one 910 to 1110, so the tap at 960 lies
  // inside both.
  GameObject& back = MakeElement("back", *canvas, {-50, 0}, {200, 200});
  GameObject& front = MakeElement("front", *canvas, {50, 0}, {200, 200});
  GetParam().change(*this, back, front);
  Tap({960, 540});
  Journal expected;
  // With no receiver named, the expected journal stays empty and the tap must leave no entry at
  // all.
  if (*GetParam().receiver) {
    const std::string r = GetParam().receiver;
    expected = {r + ".down#0@(960, 540)", r + ".up#0@(960, 540)", r + ".click#0@(960, 540)"};
  }
  EXPECT_EQ(journal, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopmostTest,
    ::testing::Values(TopmostCase{"LaterSiblingDrawsOver", [](UiTest&, GameObject&, GameObject&) {}, "front"},
                      TopmostCase{"ChildDrawsOverItsParent",
                                  [](UiTest&, GameObject& back, GameObject& front) {
                                    // Sibling order alone would favour the front element; as its
                                    // child, the back one is drawn later and wins.
                                    back.transform().SetParent(&front.transform());
                                  },
                                  "back"},
                      TopmostCase{"HigherSortingOrderWinsOverHierarchy",
                                  [](UiTest& t, GameObject& back, GameObject&) {
                                    // The new canvas sorts at 5, above the fixture's canvas, which
                                    // must beat any order within the hierarchy.
                                    back.transform().SetParent(&t.MakeCanvas("Popup", 5).transform());
                                  },
                                  "back"},
                      TopmostCase{"InactiveFrontIsHidden",
                                  [](UiTest&, GameObject&, GameObject& front) { front.SetActive(false); },
                                  "back"},
                      TopmostCase{"DisabledImageIsHidden",
                                  [](UiTest&, GameObject&, GameObject& front) {
                                    front.GetComponent<Image>()->SetEnabled(false);
                                  },
                                  "back"},
                      TopmostCase{"NoRaycastTargetLetsPointersThrough",
                                  [](UiTest&, GameObject&, GameObject& front) {
                                    // The image stays enabled and visible; it only stops catching
                                    // pointers, unlike the disabled image in the case before.
                                    front.GetComponent<Image>()->raycastTarget = false;
                                  },
                                  "back"},
                      TopmostCase{"DisabledCanvasHidesAll",
                                  [](UiTest& t, GameObject&, GameObject&) {
                                    t.canvas->GetComponent<Canvas>()->SetEnabled(false);
                                  },
                                  ""},
                      // The cover has no handler of its own, and catches the press all the same.
                      TopmostCase{"CoverWithoutHandlersSwallowsTheTap",
                                  [](UiTest& t, GameObject&, GameObject&) {
                                    // Created last, so it is the topmost sibling, and it covers
                                    // the full screen.
                                    t.MakeElement("cover", *t.canvas, {0, 0}, {1920, 1080}, false);
                                  },
                                  ""},
                      TopmostCase{"DisabledProbeGetsNothingButStillCovers",
                                  [](UiTest&, GameObject&, GameObject& front) {
                                    // Only the handler is off. The image still catches the
                                    // pointer, so the tap must not fall through to the element
                                    // behind.
                                    front.GetComponent<PointerProbe>()->SetEnabled(false);
                                  },
                                  ""}),
    [](const auto& info) { return info.param.name; });

// A canvas deep in a scene's own objects, far down the object list, first
// shown after the interface was in use: its elements take taps over the
// screen's canvas by their sorting order, and none once it is gone.
TEST_F(UiTest, ACanvasShownLateUnderSceneObjectsTakesTapsUntilItGoes) {
  MakeElement("back", *canvas, {0, 0}, {200, 200});
  Tap({960, 540});
  // Pushes the later canvas far down the object list, so a search that stopped early would miss
  // it.
  for (int i = 0; i < 50; ++i) engine->CreateObject("prop" + std::to_string(i));
  GameObject& level = engine->CreateObject("level");
  // Switched off before its children are made, so the popup canvas is never active until the whole
  // level is shown.
  level.SetActive(false);
  GameObject& holder = engine->CreateObject("holder", &level.transform());
  GameObject& popup = engine->CreateObject("popup", &holder.transform(), std::make_unique<RectTransform>());
  popup.AddComponent<Canvas>()->sortingOrder = 5;
  MakeElement("front", popup, {0, 0}, {200, 200});
  // The popup exists but is hidden by its inactive ancestor, so this tap still belongs to the back
  // element.
  Tap({960, 540});
  level.SetActive(true);
  Tap({960, 540});
  engine->Destroy(popup);
  // Lets the destruction take effect before the last tap, which must reach the back element again.
  RunFrames(1);
  Tap({960, 540});
  EXPECT_EQ(journal, (Journal{"back.down#0@(960, 540)", "back.up#0@(960, 540)", "back.click#0@(960, 540)",
                              "back.down#0@(960, 540)", "back.up#0@(960, 540)", "back.click#0@(960, 540)",
                              "front.down#0@(960, 540)", "front.up#0@(960, 540)", "front.click#0@(960, 540)",
                              "back.down#0@(960, 540)", "back.up#0@(960, 540)", "back.click#0@(960, 540)"}));
}

TEST_F(UiTest, PressDragAndReleaseFollowTheFingerThatPressed) {
  MakeElement("pad", *canvas, {0, 0}, {400, 400});
  input.scripted().TouchDown(2, {960, 540});
  RunFrames(1);
  EXPECT_EQ(events.PressedObject(2)->name(), "pad");
  // The pad covers x 760 to 1160, so 1300 is well outside. The press stays bound to the element
  // where the finger went down.
  input.scripted().TouchMove(2, {1300, 540});  // drags keep going outside the element
  RunFrames(1);
  RunFrames(1);  // a stationary finger sends nothing
  // The finger lifts at a new position, so a final drag to that point comes before the up event.
  input.scripted().TouchUp(2, {1300, 600});
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"pad.down#2@(960, 540)", "pad.drag#2@(1300, 540)", "pad.drag#2@(1300, 600)",
                              "pad.up#2@(1300, 600)"}))
      << "released outside: no click";
  // The release ends the binding between finger and element even though it happened outside.
  EXPECT_EQ(events.PressedObject(2), nullptr);
}

TEST_F(UiTest, EachFingerIsOverTheInterfaceOnItsOwn) {
  // Centred at x 360 and 200 wide, so finger 0 lands on it while finger 1, at 1500, touches empty
  // screen.
  MakeElement("left", *canvas, {-600, 0}, {200, 200});
  input.scripted().TouchDown(0, {360, 540});
  input.scripted().TouchDown(1, {1500, 540});
  RunFrames(1);
  EXPECT_TRUE(EventSystem::Current()->IsPointerOverGameObject(0));
  EXPECT_FALSE(events.IsPointerOverGameObject(1));
  // A finger that never touched the screen is over nothing; asking about it is allowed.
  EXPECT_FALSE(events.IsPointerOverGameObject(7));
  // Finger 0 is still down after pressing the element, yet it no longer counts as over it.
  input.scripted().TouchMove(0, {1000, 100});
  RunFrames(1);
  EXPECT_FALSE(events.IsPointerOverGameObject(0)) << "over is where the finger is now";
}

TEST_F(UiTest, WithMultiTouchOffASecondFingerPressesNothing) {
  MakeElement("left", *canvas, {-600, 0}, {200, 200});
  MakeElement("right", *canvas, {600, 0}, {200, 200});
  // Set before any touch begins. The second finger lands in the middle of the right element, so
  // only this setting keeps it from pressing.
  input.SetMultiTouchEnabled(false);
  input.scripted().TouchDown(0, {360, 540});
  input.scripted().TouchDown(1, {1560, 540});
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"left.down#0@(360, 540)"}));
  EXPECT_FALSE(events.IsPointerOverGameObject(1));
}

TEST_F(UiTest, ButtonLabelPassesTheClickToTheButton) {
  // Made without a probe, so the button is the only thing on this object that handles the click.
  GameObject& play = MakeElement("Play", *canvas, {0, 0}, {300, 120}, false);
  int clicks = 0;
  play.AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  GameObject& label = engine->CreateObject("Text", &play.transform(), std::make_unique<RectTransform>());
  // The label catches the pointer in front of the button. Having no click handler, it must hand
  // the click up to its parent, and exactly once.
  label.AddComponent<Text>("PLAY")->raycastTarget = true;
  Tap({960, 540});
  EXPECT_EQ(clicks, 1);
}

struct ButtonCase {
  const char* name;
  std::function<void(Button&)> change;
  // The two listeners add 1 and 10, so 11 means that both ran once, while 1 or 10 would show which
  // of them was skipped.
  int clicks;
};

class ButtonTest : public UiTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTest, ClickRunsListenersOnlyWhenTheButtonCanBeUsed) {
  GameObject& object = MakeElement("Resume", *canvas, {0, 0}, {300, 120}, false);
  auto* button = object.AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->onClick.AddListener([&] { clicks += 10; });
  // Applied after the listeners are added, so that the case which removes them has something to
  // remove.
  GetParam().change(*button);
  Tap({960, 540});
  EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonTest,
    ::testing::Values(ButtonCase{"Interactable", [](Button&) {}, 11},
                      ButtonCase{"NotInteractable", [](Button& b) { b.interactable = false; }, 0},
                      ButtonCase{"Disabled", [](Button& b) { b.SetEnabled(false); }, 0},
                      ButtonCase{"ListenersRemoved", [](Button& b) { b.onClick.RemoveAllListeners(); }, 0}),
    [](const auto& info) { return info.param.name; });

// The panel disappears while the click is being delivered. The tap must not be resolved anew
// against the element that this uncovers.
TEST_F(UiTest, ClickThatHidesItsPanelDoesNotReachWhatWasBelow) {
  GameObject& below = MakeElement("below", *canvas, {0, 0}, {600, 600});
  GameObject& panel = MakeElement("panel", *canvas, {0, 0}, {600, 600}, false);
  GameObject& close = MakeElement("Close", panel, {0, 0}, {200, 100}, false);
  // The listener captures the panel by reference and runs during the first tap below.
  close.AddComponent<Button>()->onClick.AddListener([&] { panel.SetActive(false); });
  Tap({960, 540});
  EXPECT_FALSE(panel.activeSelf());
  // The element below must not see any part of the first tap, neither the press nor the release.
  EXPECT_TRUE(journal.empty());
  Tap({960, 540});
  // Three entries are one full tap: down, up and click.
  EXPECT_EQ(journal.size(), 3u) << below.name() << " is reachable once the panel is gone";
}

}  // namespace
}  // namespace qv::testing
