/*
 * Drives touch, tilt, keys, pad and focus through console scripts and checks what the engine and a
 * small menu make of them. The fixture builds the menu on a 1920 by 1080 screen, and its buttons
 * note their clicks in a list, so a tap is followed from the script line to the listener. Device
 * commands only queue their input: it becomes visible in the next frame, so the tests count frames
 * and look before and after advancing. Other tests cover refused taps, malformed lines and the
 * printed view of the interface.
 */
#include "engine/console/input_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/console/console.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

// The RectTransform is handed over at creation, which is what makes the cast below valid.
// Positions are offsets between centres: x 400 inside the full-screen panel is 960 + 400 = 1360 on
// screen. A null parent makes a root object.
GameObject& Element(Engine& e, const char* name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject& object =
      e.CreateObject(name, parent ? &parent->transform() : nullptr, std::make_unique<RectTransform>());
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

// A menu with a pause panel: Resume and Restart buttons, a Share button under
// a blocker, a panel slid off screen, and a label-only element.
class InputCommandsTest : public EngineTest {
 protected:
  // The menu is loaded here, so scripts can name its objects from their first line. A failed load
  // is reported with the engine's own reason and not as a missing object later.
  InputCommandsTest() : console(*engine, out, err) {
    engine->AddSystem<InputSystem>(*engine);
    engine->AddSystem<EventSystem>(*engine);
    RegisterInputCommands(console);
    auto scenes = std::make_shared<SceneRegistry>();
    scenes->Add("Menu", [this](Engine& e) { Build(e); });
    engine->SetSceneCatalog(scenes);
    EXPECT_TRUE(engine->LoadSceneNow("Menu")) << engine->lastSceneError();
  }

  void Build(Engine& e) {
    GameObject& canvas = Element(e, "Canvas", nullptr, {0, 0}, {0, 0});
    canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<Canvas>();
    GameObject& pause = Element(e, "pause", &canvas, {0, 0}, {1920, 1080});
    for (auto [name, x] : {std::pair{"Resume", -400.0f}, {"Restart", 0.0f}, {"Share", 400.0f}}) {
      GameObject& button = Element(e, name, &pause, {x, 0}, {300, 120});
      button.AddComponent<Image>();
      // The listener keeps its own copy of the name, as the loop variable is gone by the time of a
      // click. It also keeps the fixture pointer to reach the list of clicks.
      button.AddComponent<Button>()->onClick.AddListener(
          [this, name = std::string(name)] { clicks.push_back(name); });
      // The label catches pointers as well, so a tap on it has to find its way up to the button.
      // It also means that disabling a button's Image is not enough to let the pointer through.
      Element(e, "Text", &button, {0, 0}, {300, 120}).AddComponent<Text>(name)->raycastTarget = true;
    }
    // Added after the buttons, so it lies on top of them. Centred at 1360 and 600 wide, it spans x
    // 1060 to 1660: that takes in the centre of Share but not that of Restart at 960, where a tap
    // still gets through.
    Element(e, "blocker", &pause, {400, 0}, {600, 600}).AddComponent<Image>();
    // One screen height down puts the centre of Buy at y 540 - 1080 = -540.
    GameObject& away = Element(e, "shop", &canvas, {0, -1080}, {1920, 1080});
    Element(e, "Buy", &away, {0, 0}, {300, 120}).AddComponent<Image>();
    Element(e, "title", &canvas, {0, 400}, {600, 100}).AddComponent<Text>("QUORVEL");
    e.CreateObject("GameManager");
  }

  // The name is the one that error messages show, as in play.txt:1.
  int Run(const std::string& script) {
    std::istringstream in(script);
    return console.Run(in, "play.txt");
  }

  std::ostringstream out;
  std::ostringstream err;
  Console console;
  std::vector<std::string> clicks;
};

TEST_F(InputCommandsTest, TapPressesAndReleasesThroughTheEventSystemInTwoFrames) {
  // As in the game, where one finger is all a menu sees.
  Input::SetMultiTouchEnabled(false);
  const auto before = engine->time().frameCount;
  ASSERT_EQ(Run("tap Resume\ntap pause/Restart/Text\n"), 0) << err.str();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Resume", "Restart"}));
  // Two taps of two frames each: one with the finger down, one with it lifted.
  EXPECT_EQ(engine->time().frameCount, before + 4);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "the tap ends with its finger lifted";
}

// A null change leaves the menu as built. The message is what must follow "error: " and may be
// just the beginning of it.
struct TapErrorCase {
  const char* name;
  std::function<void(Engine&)> change;
  const char* path;
  const char* message;
};

// Each case gets a fixture of its own, so what one change does to the menu cannot reach the next
// case.
class TapErrorTest : public InputCommandsTest, public ::testing::WithParamInterface<TapErrorCase> {};

// Returns the first live object with that bare name, so it suits names that occur once. Throwing
// stops a test that misspells one before it uses a missing object.
GameObject& Find(Engine& e, const char* name) {
  for (GameObject* o : e.LiveObjects()) {
    if (o->name() == name) return *o;
  }
  throw std::runtime_error(std::string("no ") + name);
}

TEST_P(TapErrorTest, RefusedTapSaysWhyAndPressesNothing) {
  const TapErrorCase& c = GetParam();
  if (c.change) c.change(*engine);
  const auto before = engine->time().frameCount;
  EXPECT_EQ(Run(std::string("tap ") + c.path + "\n"), Console::errorStatus);
  EXPECT_NE(err.str().find(std::string("play.txt:1: error: ") + c.message), std::string::npos) << err.str();
  EXPECT_TRUE(clicks.empty());
  // No frame has passed and no finger is down, so a tap is refused before any input is sent, not
  // halfway through.
  EXPECT_EQ(engine->time().frameCount, before);
  EXPECT_EQ(Input::touchCount(), 0);
}

// Points in the messages follow from the layout: title is 400 above the middle, so y 540 + 400 =
// 940. "Text" matches three objects, one label per button. The last argument turns the name field
// into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapErrorTest,
    ::testing::Values(
        TapErrorCase{"Inactive", [](Engine& e) { Find(e, "Resume").SetActive(false); }, "Resume",
                     "Resume is hidden: it is inactive"},
        TapErrorCase{"ParentInactive", [](Engine& e) { Find(e, "pause").SetActive(false); }, "Resume",
                     "Resume is hidden: Canvas/pause is inactive"},
        TapErrorCase{"ImageDisabled",
                     [](Engine& e) {
                       // The label is told not to catch pointers either, so that nothing of Resume
                       // is left to take the tap.
                       GameObject& resume = Find(e, "Resume");
                       resume.GetComponent<Image>()->SetEnabled(false);
                       resume.transform().GetChild(0)->gameObject().GetComponent<Text>()->raycastTarget =
                           false;
                     },
                     "Resume", "Resume is hidden: its Image is disabled"},
        TapErrorCase{"CanvasDisabled",
                     [](Engine& e) { Find(e, "Canvas").GetComponent<Canvas>()->SetEnabled(false); }, "Resume",
                     "Resume is hidden: the Canvas of Canvas is disabled"},
        TapErrorCase{"Covered", nullptr, "Share", "Share is covered by Canvas/pause/blocker at (1360, 540)"},
        TapErrorCase{"NotInteractable",
                     [](Engine& e) { Find(e, "Restart").GetComponent<Button>()->interactable = false; },
                     "Restart", "Restart is not interactable"},
        TapErrorCase{"ButtonDisabled",
                     [](Engine& e) { Find(e, "Restart").GetComponent<Button>()->SetEnabled(false); },
                     "Restart/Text",
                     "Restart/Text is not interactable: the Button of Canvas/pause/Restart is disabled"},
        TapErrorCase{"OffScreen", nullptr, "Buy", "Buy is off screen: its centre is at (960, -540)"},
        TapErrorCase{"CatchesNoPointers", nullptr, "title",
                     "nothing of title catches pointers at (960, 940)"},
        TapErrorCase{"NotAnInterfaceElement", nullptr, "GameManager",
                     "GameManager is not an interface element"},
        TapErrorCase{"Ambiguous", nullptr, "Text", "\"Text\" matches 3 objects"}),
    [](const auto& info) { return info.param.name; });

TEST_F(InputCommandsTest, DeviceCommandsAdvanceNoTimeAndAreSeenInTheNextFrame) {
  std::vector<std::string> journal;
  GameObject& listener = engine->CreateObject("listener");
  // Frame steps are left out of the journal, so that it can be compared with one single event
  // below.
  listener.AddComponent<Recorder>(&journal)->recordSteps = false;
  console.AdvanceFrames(1);
  const auto before = engine->time().frameCount;
  ASSERT_EQ(Run("touch down 1 100 200\ntilt 0.5 0 -0.75\nback\nfocus off\nsensor off\n"), 0) << err.str();
  EXPECT_EQ(engine->time().frameCount, before);
  EXPECT_EQ(Input::touchCount(), 0);

  // Clearing after the commands and not before them drops the start-up events and also proves the
  // timing: the blur has to arrive with the frame, not with the focus command.
  journal.clear();
  console.AdvanceFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 200));
  EXPECT_EQ(Input::acceleration(), Vec3(0.5f, 0, -0.75f));
  EXPECT_TRUE(Input::backReleased());
  EXPECT_FALSE(Input::tiltAvailable());
  EXPECT_EQ(journal, (std::vector<std::string>{"listener.blur"}));

  // Finger 1 is still down from the earlier script, so it can be moved. The phase is Moved only in
  // the frame that follows.
  ASSERT_EQ(Run("touch move 1 150 200\nframes 1\nprint input\n"), 0) << err.str();
  EXPECT_NE(out.str().find("input.touch.1 = (150, 200) Moved\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("input.acceleration = (0.5, 0, -0.75)\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("input.focus = false\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("input.tiltAvailable = false\n"), std::string::npos) << out.str();
  // The whole screen where nothing covers it.
  EXPECT_NE(out.str().find("input.safeArea = (0, 0, 1920, 1080)\n"), std::string::npos) << out.str();
  ASSERT_EQ(Run("sensor on\nframes 1\n"), 0) << err.str();
  EXPECT_TRUE(Input::tiltAvailable());
  // The listener writes into the journal, a local variable, so it has to go before the test body
  // ends and the journal with it.
  engine->DestroyImmediate(listener);
}

TEST_F(InputCommandsTest, KeysAndThePadAreHeldUntilLetGoAndSeenInTheNextFrame) {
  ASSERT_EQ(Run("key right down\nkey shift down\npad dpad-up down\npad left-y -0.5\n"), 0) << err.str();
  InputSystem& input = *engine->GetSystem<InputSystem>();
  // The commands have run but no frame has, so the key does not count as held yet.
  EXPECT_FALSE(input.KeyHeld(Key::Right));
  ASSERT_EQ(Run("frames 1\nprint input\nkey right up\npad dpad-up 0\nkey escape down\nframes 1\n"), 0) << err.str();
  EXPECT_NE(out.str().find("input.keys = right shift\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("input.pad = dpad-up\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("input.stick = (0, -0.5)\n"), std::string::npos) << out.str();
  EXPECT_FALSE(input.KeyHeld(Key::Right));
  // Shift was never let go, so it stays held through the second script while right and dpad-up are
  // released. For the pad button the value 0 does the job of "up".
  EXPECT_TRUE(input.KeyHeld(Key::Shift));
  EXPECT_FALSE(input.PadButtonHeld(PadButton::DPadUp));
  EXPECT_TRUE(Input::backPressed());
  // A second down of a held key is the system's repeat: a press, no new back press.
  ASSERT_EQ(Run("key escape down\nframes 1\n"), 0) << err.str();
  EXPECT_FALSE(Input::backPressed());
  EXPECT_EQ(input.keysPressed(), std::vector<Key>{Key::Escape});
}

TEST_F(InputCommandsTest, TapWithAFingerHeldAndMultiTouchOffIsRefused) {
  Input::SetMultiTouchEnabled(false);
  // With multi-touch off one finger is all that gets through, and finger 0 already has that place.
  // The tap must say so instead of clicking nothing.
  EXPECT_EQ(Run("touch down 0 10 10\nframes 1\ntap Resume\n"), Console::errorStatus);
  EXPECT_NE(err.str().find("play.txt:3: error: cannot tap Resume while another finger is down"),
            std::string::npos)
      << err.str();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(InputCommandsTest, PrintShowsTheInterfaceFields) {
  ASSERT_EQ(Run("print pause/Share\nprint title\n"), 0) << err.str();
  // Build leaves interactable, the image's raycastTarget and fontSize alone, so these lines also
  // pin their defaults.
  for (const char* line :
       {"pause/Share.RectTransform.localPosition = (400, 0, 0)\n",
        "pause/Share.RectTransform.sizeDelta = (300, 120)\n", "pause/Share.Button.interactable = true\n",
        "pause/Share.Image.raycastTarget = true\n", "title.Text.text = \"QUORVEL\"\n",
        "title.Text.fontSize = 40\n"}) {
    EXPECT_NE(out.str().find(line), std::string::npos) << line << out.str();
  }
}

// The rectangle printed for `prefix`, or nothing when no line starts so.
std::optional<Rect> PrintedRect(const std::string& printed, const std::string& prefix) {
  std::istringstream lines(printed);
  for (std::string line; std::getline(lines, line);) {
    // The line has to go on with " = (" right behind the prefix, so a button's path does not match
    // the line of its label.
    if (line.rfind(prefix + " = (", 0) != 0) continue;
    Rect r;
    // Scanning starts behind the prefix. A line with fewer than four numbers is passed over and
    // the search goes on.
    if (std::sscanf(line.c_str() + prefix.size(), " = (%f, %f, %f, %f)", &r.x, &r.y, &r.width, &r.height) == 4) return r;
  }
  return std::nullopt;
}

TEST_F(InputCommandsTest, PrintUiListsWhatTheScreenShowsInScreenPixels) {
  Find(*engine, "Restart").GetComponent<Button>()->interactable = false;
  Find(*engine, "Resume").SetActive(false);
  // Share drawn in nothing but clear colours: not on the screen.
  GameObject& share = Find(*engine, "Share");
  share.GetComponent<Image>()->SetAlpha(0);
  share.transform().GetChild(0)->gameObject().GetComponent<Text>()->SetAlpha(0);
  Screen::SetSafeArea({96, 40, 1728, 1040});
  ASSERT_EQ(Run("print ui\n"), 0) << err.str();
  const std::string printed = out.str();
  EXPECT_NE(printed.find("ui.screen = (1920, 1080)\nui.safeArea = (96, 40, 1728, 1040)\n"), std::string::npos)
      << printed;
  // Restart is 300 by 120 around (960, 540), so its corner is at 960 - 150 = 810 and 540 - 60 =
  // 480. It is greyed because it is not interactable, yet still listed.
  EXPECT_NE(printed.find("button Canvas/pause/Restart = (810, 480, 300, 120) greyed\n"), std::string::npos)
      << printed;
  // Four reasons for being left out: inactive, fully transparent, off screen, and not an interface
  // element. The bare name is searched for, so a line for a child would fail as well.
  for (const char* gone : {"Resume", "Share", "Buy", "GameManager"}) {
    EXPECT_EQ(printed.find(gone), std::string::npos) << gone << " is not on the screen:\n" << printed;
  }
  // A text's rectangle is where its letters are: inside its box, narrower.
  const auto title = PrintedRect(printed, "text Canvas/title");
  ASSERT_TRUE(title) << printed;
  EXPECT_NE(printed.find("\"QUORVEL\"\n"), std::string::npos) << printed;
  // The title's box is 600 by 100 around (960, 940), so x runs from 660 to 1260 and y from 890 to
  // 990. The letters must end short of the right edge, and the minimum width rules out an empty
  // rectangle.
  EXPECT_GE(title->x, 660);
  EXPECT_LT(title->x + title->width, 1260);
  EXPECT_GT(title->width, 50);
  EXPECT_GE(title->y, 890);
  EXPECT_LE(title->y + title->height, 990);
  EXPECT_TRUE(PrintedRect(printed, "text Canvas/pause/Restart/Text")) << printed;
}

struct BadLineCase {
  const char* line;
  const char* message;
};

TEST_F(InputCommandsTest, BadDeviceCommandsAreErrorsWithTheLine) {
  // The cases share one console and engine. The second case leaves finger 0 down, so "touch down 0
  // left 1" has two things wrong with it, and the bad number is the one to be reported.
  const std::vector<BadLineCase> cases{
      {"touch up 3 1 1", "finger 3 is not down"},
      {"touch down 0 1 1\ntouch down 0 5 5", "finger 0 is already down"},
      {"touch sideways 0 1 1", "touch wants down, move or up"},
      {"touch down -1 1 1", "FINGER must be a whole number from 0 to 2147483647, not -1"},
      {"touch down 0 left 1", "X must be a number"},
      {"tilt 0 1", "usage: tilt X Y Z"},
      {"focus maybe", "focus wants on or off"},
      {"sensor broken", "sensor wants on or off"},
      {"back now", "usage: back"},
      {"key f1 down", "no key \"f1\"; the keys are left, right, up, down"},
      {"key left pressed", "key wants down or up"},
      {"key left", "usage: key NAME down|up"},
      {"pad z down", "no pad button or axis \"z\"; the pad has a, b"},
      {"pad a half", "a pad button wants down or up"},
      {"pad left-x 1.5", "VALUE must be from -1 to 1, not 1.5"},
  };
  for (const BadLineCase& c : cases) {
    err.str("");
    EXPECT_EQ(Run(c.line), Console::errorStatus) << c.line;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << c.line << " gave " << err.str();
  }
}

}  // namespace
}  // namespace qv::testing
