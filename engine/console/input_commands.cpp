/*
 * Feeds touches, keys, pad and sensor readings from script lines into the input system's
 * ScriptedInput, and prints the input state and what the screen shows. Most commands return
 * without running a frame, so their effect waits for a later command that advances time; `tap`
 * runs two frames itself. Fingers put down by `touch` are kept in one set that `tap` also reads,
 * to avoid reusing them. `tap` and `print ui` share the WhyHidden test, and both bring the layout
 * up to date before they read rectangles. Systems are looked up on each call, and a missing one
 * that a command needs is reported as a ConsoleError.
 */
#include "engine/console/input_commands.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/console/console.h"
#include "engine/console/object_path.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

using Arguments = Console::Arguments;

void ExpectCount(const Arguments& args, std::size_t count, std::string_view usage) {
  if (args.size() != count) throw ConsoleError("usage: " + std::string(usage));
}

InputSystem& RequireInput(const Console& console) {
  InputSystem* input = console.engine().GetSystem<InputSystem>();
  if (!input) throw ConsoleError("this run has no input system");
  return *input;
}

// The caller must have checked the argument count, as `first` and the word after it are read
// without a test.
Vec2 ParsePoint(const Arguments& args, std::size_t first) {
  return {ParseFloat(args[first], "X"), ParseFloat(args[first + 1], "Y")};
}

// Fingers the script holds down with `touch down`, so that a stray move or
// release is reported instead of silently dropped.
using HeldFingers = std::set<int>;

// The numbers are parsed and the input system is found before `held` changes, so a line refused
// for either reason leaves the set as it was. The set then decides what is allowed: `down` needs a
// finger not in it, `move` and `up` need one that is.
void TouchCommand(Console& console, HeldFingers& held, const Arguments& args) {
  ExpectCount(args, 4, "touch down|move|up FINGER X Y");
  // Finger ids are ints; a larger number would wrap onto another finger.
  const int id = static_cast<int>(ParseWhole(args[1], "FINGER", 0, std::numeric_limits<int>::max()));
  const Vec2 point = ParsePoint(args, 2);
  ScriptedInput& scripted = RequireInput(console).scripted();
  const std::string& action = args[0];
  if (action == "down") {
    // insert reports through `second` whether the finger was new, so one call both tests and
    // records it.
    if (!held.insert(id).second) throw ConsoleError("finger " + args[1] + " is already down");
    scripted.TouchDown(id, point);
  } else if (action == "move" || action == "up") {
    if (!held.count(id)) throw ConsoleError("finger " + args[1] + " is not down");
    if (action == "move") {
      scripted.TouchMove(id, point);
    } else {
      // Once erased, the same number may go down again, and `tap` may pick it.
      held.erase(id);
      scripted.TouchUp(id, point);
    }
  } else {
    throw ConsoleError("touch wants down, move or up, not \"" + action + "\"");
  }
}

// Why the element cannot be seen, or empty.
std::string WhyHidden(const GameObject& object) {
  // Walks from the object up to the root, because one inactive ancestor hides everything below it.
  // The message names the ancestor, or says \"it\" when the object itself is the inactive one.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (!o.activeSelf()) return &o == &object ? "it is inactive" : FullPath(o) + " is inactive";
  }
  // Every canvas on the way up is checked, not just the nearest: a disabled outer Canvas hides the
  // element even if an inner one is enabled. An element with no Canvas above it or on it counts as
  // hidden too.
  bool onCanvas = false;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>()) {
      if (!canvas->enabled()) return "the Canvas of " + FullPath(t->gameObject()) + " is disabled";
      onCanvas = true;
    }
  }
  return onCanvas ? "" : "it is on no canvas";
}

// Looks at the object's own graphics and not at its children. CheckTappable asks this after the
// raycast has found nothing of the element, to give a clearer reason than a missed hit.
std::string DisabledGraphic(const GameObject& object) {
  for (const Graphic* g : object.GetComponents<Graphic>()) {
    if (!g->enabled()) return "its " + std::string(g->TypeName()) + " is disabled";
  }
  return "";
}

// A hit on a part of the element counts as a hit on the element, so a button may be reached
// through a picture or label below it. A null hit gives false.
bool Within(const Graphic* hit, const GameObject& element) {
  return hit && hit->transform().IsDescendantOf(&element.transform());
}

// Throws with the reason when the element cannot be tapped at `centre`.
void CheckTappable(const EventSystem& events, const GameObject& element, const std::string& path,
                   Vec2 centre) {
  const std::string at = " at " + FormatVec2(centre);
  // The first hit is treated as the one a finger would reach. The order of the tests picks the
  // message: no part of the element among the hits, then another object in front of it, then a
  // control that does not respond.
  const std::vector<Graphic*> hits = events.RaycastAll(centre);
  const bool anyWithin =
      std::any_of(hits.begin(), hits.end(), [&](const Graphic* g) { return Within(g, element); });
  if (!anyWithin) {
    if (std::string why = DisabledGraphic(element); !why.empty())
      throw ConsoleError(path + " is hidden: " + why);
    std::string message = "nothing of " + path + " catches pointers" + at;
    if (!hits.empty()) message += "; " + FullPath(hits.front()->gameObject()) + " lies there";
    throw ConsoleError(message);
  }
  // `hits` cannot be empty here, since the test above found at least one hit within the element.
  if (!Within(hits.front(), element)) {
    throw ConsoleError(path + " is covered by " + FullPath(hits.front()->gameObject()) + at);
  }
  // The control may sit on a parent, so tapping a label inside a button asks whether the button
  // responds. An element without any control above it passes and is tapped all the same.
  if (const auto* control = element.GetComponentInParent<Selectable>()) {
    const std::string owner = FullPath(control->gameObject());
    if (!control->enabled())
      throw ConsoleError(path + " is not interactable: the " + std::string(control->TypeName()) + " of " +
                         owner + " is disabled");
    if (!control->interactable) throw ConsoleError(path + " is not interactable");
  }
}

// Gives the lowest number used neither by the script nor by a touch the input system knows. With 0
// held by the script and 1 down in the input system, the answer is 2.
int FreeFinger(const InputSystem& input, const HeldFingers& held) {
  int finger = 0;
  while (held.count(finger) || input.IsFingerDown(finger)) ++finger;
  return finger;
}

// Everything that could make the tap miss is tested before the first touch is sent, so a refused
// tap puts no finger down and runs no frame. The finger is not entered in `held`, because it is
// released again before the command returns.
void TapCommand(Console& console, const HeldFingers& held, const Arguments& args) {
  ExpectCount(args, 1, "tap PATH");
  const std::string& path = args[0];
  InputSystem& input = RequireInput(console);
  EventSystem* events = console.engine().GetSystem<EventSystem>();
  if (!events) throw ConsoleError("this run has no interface event system");
  const PathLookup found = FindByPath(console.engine(), path);
  if (!found.object) throw ConsoleError(found.error);
  const GameObject& element = *found.object;
  const auto* rect = dynamic_cast<const RectTransform*>(&element.transform());
  if (!rect) throw ConsoleError(path + " is not an interface element (it has no RectTransform)");
  if (std::string why = WhyHidden(element); !why.empty()) throw ConsoleError(path + " is hidden: " + why);

  // The layout has to be current before the centre is read; otherwise the tap could aim at where
  // the element was before the latest change.
  events->UpdateLayout();
  const Vec2 centre{rect->WorldCenter()};
  const Rect screen{0, 0, static_cast<float>(input.screen().width),
                    static_cast<float>(input.screen().height)};
  if (!screen.Contains(centre))
    throw ConsoleError(path + " is off screen: its centre is at " + FormatVec2(centre));
  CheckTappable(*events, element, path, centre);
  // Touches in the Ended phase are still listed but no longer hold the screen, so they do not
  // count as a finger down.
  const bool fingerDown = std::any_of(input.touches().begin(), input.touches().end(),
                                      [](const Touch& t) { return t.phase != TouchPhase::Ended; });
  if (!input.multiTouchEnabled() && (!held.empty() || fingerDown)) {
    throw ConsoleError("cannot tap " + path + " while another finger is down and multi-touch is off");
  }

  const int finger = FreeFinger(input, held);
  input.scripted().TouchDown(finger, centre);
  // The press needs a frame of its own, so that the game sees the finger down before it sees it
  // lifted. The second frame delivers the release, so the next script line finds the tap complete.
  console.AdvanceFrames(1);
  input.scripted().TouchUp(finger, centre);
  console.AdvanceFrames(1);
}

// Relies on the keys being numbered from 0 to keyCount - 1 without gaps. The separator goes before
// each name but the first.
std::string KeyNames() {
  std::string names;
  for (int k = 0; k < keyCount; ++k) names += (k ? ", " : "") + std::string(KeyName(static_cast<Key>(k)));
  return names;
}

// Each button is followed by a comma, since the two axis names come after the last one.
std::string PadNames() {
  std::string names;
  for (int b = 0; b < padButtonCount; ++b) names += std::string(PadButtonName(static_cast<PadButton>(b))) + ", ";
  return names + std::string(PadAxisName(PadAxis::LeftX)) + ", " + std::string(PadAxisName(PadAxis::LeftY));
}

// Keys the window host would pass on; a key held stays held until its `up`.
void KeyCommand(Console& console, const Arguments& args) {
  ExpectCount(args, 2, "key NAME down|up");
  const std::optional<Key> key = KeyNamed(args[0]);
  if (!key) throw ConsoleError("no key \"" + args[0] + "\"; the keys are " + KeyNames());
  InputSystem& input = RequireInput(console);
  if (args[1] == "down") {
    // The current held state is passed along with the press, so a second `down` without an `up`
    // between them can be told from a fresh one.
    input.scripted().KeyDown(*key, input.KeyHeld(*key));
  } else if (args[1] == "up") {
    input.scripted().KeyUp(*key);
  } else {
    throw ConsoleError("key wants down or up, not \"" + args[1] + "\"");
  }
}

// The name decides how the second word is read: an axis takes a number from -1 to 1, as in `pad
// left-x 0.5`, and a button takes down or up, or 1 or 0. Axis names are tried first.
void PadCommand(Console& console, const Arguments& args) {
  ExpectCount(args, 2, "pad BUTTON|AXIS VALUE");
  ScriptedInput& scripted = RequireInput(console).scripted();
  if (const std::optional<PadAxis> axis = PadAxisNamed(args[0])) {
    scripted.MovePadAxis(*axis, static_cast<float>(ParseNumber(args[1], "VALUE", -1, 1)));
  } else if (const std::optional<PadButton> button = PadButtonNamed(args[0])) {
    if (args[1] == "down" || args[1] == "1") {
      scripted.PadButtonDown(*button);
    } else if (args[1] == "up" || args[1] == "0") {
      scripted.PadButtonUp(*button);
    } else {
      throw ConsoleError("a pad button wants down or up (1 or 0), not \"" + args[1] + "\"");
    }
  } else {
    throw ConsoleError("no pad button or axis \"" + args[0] + "\"; the pad has " + PadNames());
  }
}

void PrintInput(Console& console, const Arguments& args) {
  ExpectCount(args, 0, "print input");
  const InputSystem& input = RequireInput(console);
  std::ostream& out = console.out();
  out << "input.touchCount = " << input.touches().size() << "\n";
  for (const Touch& touch : input.touches()) {
    out << "input.touch." << touch.fingerId << " = " << FormatVec2(touch.position) << " "
        << TouchPhaseName(touch.phase) << "\n";
  }
  out << "input.acceleration = " << FormatVec3(input.acceleration()) << "\n";
  out << "input.focus = " << (input.hasFocus() ? "true" : "false") << "\n";
  out << "input.tiltAvailable = " << (input.tiltAvailable() ? "true" : "false") << "\n";
  out << "input.multiTouch = " << (input.multiTouchEnabled() ? "true" : "false") << "\n";
  out << "input.screen = (" << input.screen().width << ", " << input.screen().height << ")\n";
  const Rect safe = input.screen().SafeArea();
  out << "input.safeArea = (" << FormatFloat(safe.x) << ", " << FormatFloat(safe.y) << ", " << FormatFloat(safe.width)
      << ", " << FormatFloat(safe.height) << ")\n";
  // Held keys follow on the same line, each with a blank before it, so with none held the line
  // ends at the equals sign. The line break is written by the label that comes next.
  out << "input.keys =";
  for (int k = 0; k < keyCount; ++k) {
    if (input.KeyHeld(static_cast<Key>(k))) out << " " << KeyName(static_cast<Key>(k));
  }
  out << "\ninput.pad =";
  for (int b = 0; b < padButtonCount; ++b) {
    if (input.PadButtonHeld(static_cast<PadButton>(b))) out << " " << PadButtonName(static_cast<PadButton>(b));
  }
  out << "\ninput.stick = " << FormatVec2(input.padStick()) << "\n";
  out << "input.virtualTilt = (" << input.virtualTilt().roll() << ", " << input.virtualTilt().pitch() << ")\n";
}


// ---- What the screen shows ----------------------------------------------------

std::string FormatRect(const Rect& r) {
  return "(" + FormatFloat(r.x) + ", " + FormatFloat(r.y) + ", " + FormatFloat(r.width) + ", " +
         FormatFloat(r.height) + ")";
}

// Keeps a text of several lines on one line of output: a line break becomes a backslash and an n,
// and quotes and backslashes get a backslash in front, so the closing quote stays recognisable.
std::string QuoteLine(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: on a screen
// 1080 wide, an element starting at x = 1080 counts as beside it.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A graphic faded to an alpha of 0.01 or less counts as invisible, even though it is still shown.
bool Visible(const Graphic& graphic) { return graphic.IsShown() && graphic.color().a > 0.01f; }

// Whether anything of the control is drawn: a control whose every picture is
// hidden or clear is not on the screen.
bool Drawn(const GameObject& object) {
  for (const Graphic* g : object.GetComponents<Graphic>()) {
    if (Visible(*g)) return true;
  }
  // Children are searched to any depth, so a control with no picture of its own is drawn if an
  // active child has a visible one. An inactive child is skipped with all that is under it.
  for (const Transform* child : object.transform().children()) {
    if (child->gameObject().activeSelf() && Drawn(child->gameObject())) return true;
  }
  return false;
}

// The ink of a text in screen pixels: where its letters are drawn in its
// rectangle, not the rectangle.
Rect InkRect(const Text& text) {
  const RectTransform& rect = text.rectTransform();
  const Rect box = rect.ScreenRect();
  const Vec2 size = rect.size();
  // Without this, a rectangle of no width or height would lead to a division by zero below.
  if (size.x <= 0 || size.y <= 0) return box;
  const TextLayout layout = text.LayoutInRect();
  // Layout units are scaled to pixels, and the layout's y, measured down from the top edge, is
  // turned to run up. A box at (10, 20) of 200 x 100 pixels for a size of 100 x 50 gives a scale
  // of 2; a layout at (5, 10) of 40 x 20 then becomes (20, 60, 80, 40).
  const float sx = box.width / size.x, sy = box.height / size.y;
  const float left = box.x + layout.position.x * sx;
  const float top = box.y + box.height - layout.position.y * sy;
  return {left, top - layout.size.y * sy, layout.size.x * sx, layout.size.y * sy};
}

// Parents are added before their children, which sets the order of the lines in `print ui`. An
// inactive or destroyed object ends the walk for its whole branch.
void CollectShown(const GameObject& object, std::vector<const GameObject*>& found) {
  if (object.IsDestroyed() || !object.activeSelf()) return;
  found.push_back(&object);
  for (const Transform* child : object.transform().children()) CollectShown(child->gameObject(), found);
}

// Every control and every text the screen shows, with its rectangle in
// screen pixels (origin bottom-left, y up), after the screen and its safe area.
void PrintUi(Console& console, const Arguments& args) {
  ExpectCount(args, 0, "print ui");
  const InputSystem& input = RequireInput(console);
  // Without an event system the listing still goes ahead, with rectangles as the last layout left
  // them.
  if (EventSystem* events = console.engine().GetSystem<EventSystem>()) events->UpdateLayout();
  std::ostream& out = console.out();
  out << "ui.screen = (" << input.screen().width << ", " << input.screen().height << ")\n";
  out << "ui.safeArea = " << FormatRect(input.screen().SafeArea()) << "\n";
  const Rect screen{0, 0, static_cast<float>(input.screen().width), static_cast<float>(input.screen().height)};
  std::vector<const GameObject*> shown;
  for (const GameObject* root : console.engine().RootObjects()) CollectShown(*root, shown);
  for (const GameObject* object : shown) {
    const auto* rect = dynamic_cast<const RectTransform*>(&object->transform());
    // What lies wholly beside the screen (a page of levels waiting to slide in) is not shown.
    if (!rect || !WhyHidden(*object).empty() || !Overlap(rect->ScreenRect(), screen)) continue;
    const auto* control = object->GetComponent<Selectable>();
    // A control that is not interactable is still listed, marked as greyed; one that is disabled
    // or has nothing drawn is left out. An object that has both a control and a text gets a line
    // for each.
    if (control && control->enabled() && Drawn(*object)) {
      out << "button " << FullPath(*object) << " = " << FormatRect(rect->ScreenRect())
          << (control->interactable ? "" : " greyed") << "\n";
    }
    const auto* text = object->GetComponent<Text>();
    if (text && Visible(*text) && !text->text.empty()) {
      out << "text " << FullPath(*object) << " = " << FormatRect(InkRect(*text)) << " " << QuoteLine(text->text)
          << "\n";
    }
  }
}

}  // namespace

void RegisterInputCommands(Console& console) {
  // Shared ownership keeps the set alive in the stored handlers after this function returns, and
  // gives `touch` and `tap` the same set from one script line to the next.
  auto held = std::make_shared<HeldFingers>();
  console.Register("touch",
                   {{"touch down|move|up FINGER X Y",
                     "a finger (0 and up) at screen pixel X Y, origin bottom-left; seen in the next frame"}},
                   [&console, held](const Arguments& args) { TouchCommand(console, *held, args); });
  console.Register("tap",
                   {{"tap PATH",
                     "press and release the interface element at PATH at its centre, in two frames; "
                     "hidden, covered or disabled elements are refused"}},
                   [&console, held](const Arguments& args) { TapCommand(console, *held, args); });
  console.Register(
      "tilt", {{"tilt X Y Z", "the accelerometer reading in units of g, device axes"}},
      [&console](const Arguments& args) {
        ExpectCount(args, 3, "tilt X Y Z");
        // Braces evaluate their values from left to right, so with several bad numbers the error
        // names the first.
        const Vec3 reading{ParseFloat(args[0], "X"), ParseFloat(args[1], "Y"), ParseFloat(args[2], "Z")};
        RequireInput(console).scripted().Tilt(reading);
      });
  console.Register("back", {{"back", "press and release the back key"}}, [&console](const Arguments& args) {
    ExpectCount(args, 0, "back");
    RequireInput(console).scripted().Back();
  });
  console.Register("focus", {{"focus on|off", "the application gains or loses focus"}},
                   [&console](const Arguments& args) {
                     ExpectCount(args, 1, "focus on|off");
                     // Anything but the two words is refused, as the comparison below would take a
                     // typing error for off.
                     if (args[0] != "on" && args[0] != "off")
                       throw ConsoleError("focus wants on or off, not \"" + args[0] + "\"");
                     RequireInput(console).scripted().Focus(args[0] == "on");
                   });
  console.Register("key",
                   {{"key NAME down|up",
                     "a key goes down or up as the window passes it on (" + KeyNames() +
                         "); the arrows and WASD steer, Shift for the full angle, escape is the back key"}},
                   [&console](const Arguments& args) { KeyCommand(console, args); });
  console.Register("pad",
                   {{"pad BUTTON down|up", "a gamepad button (a, b, dpad-up … ); b is the back key"},
                    {"pad AXIS VALUE", "the left stick's left-x or left-y, -1 to 1 (y up)"}},
                   [&console](const Arguments& args) { PadCommand(console, args); });
  console.RegisterPrint("focus",
                        {{"print focus", "the control the keys and the pad act on, and whether its frame shows"}},
                        [&console](const Arguments& args) {
                          ExpectCount(args, 0, "print focus");
                          EventSystem* events = console.engine().GetSystem<EventSystem>();
                          // The focus is refreshed before `focusShown` is read, so both lines
                          // describe the same state. With no event system the output is `none` and
                          // `false` rather than an error.
                          const Selectable* focused = events ? events->RefreshedFocus() : nullptr;
                          console.out() << "focus = " << (focused ? FullPath(focused->gameObject()) : "none")
                                        << "\nfocus.shown = " << (events && events->focusShown() ? "true" : "false")
                                        << "\n";
                        });
  console.Register("sensor",
                   {{"sensor on|off",
                     "whether the device can be tilted to steer (off: no motion sensor, or one the "
                     "player refused)"}},
                   [&console](const Arguments& args) {
                     ExpectCount(args, 1, "sensor on|off");
                     if (args[0] != "on" && args[0] != "off")
                       throw ConsoleError("sensor wants on or off, not \"" + args[0] + "\"");
                     RequireInput(console).scripted().SetTiltAvailable(args[0] == "on");
                   });
  console.RegisterPrint("input",
                        {{"print input",
                          "the touches, accelerometer, focus, tilt availability, multi-touch, screen size and safe area"}},
                        [&console](const Arguments& args) { PrintInput(console, args); });
  console.RegisterPrint("ui",
                        {{"print ui",
                          "`button PATH = (X, Y, W, H)` for every control shown (greyed when it is not "
                          "interactable) and `text PATH = (X, Y, W, H) \"TEXT\"` for every text, "
                          "in screen pixels from the bottom-left; the text's rectangle is its ink"}},
                        [&console](const Arguments& args) { PrintUi(console, args); });
}

}  // namespace qv
