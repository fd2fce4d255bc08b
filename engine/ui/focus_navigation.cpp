// The event system's keyboard and gamepad focus (see event_system.h).

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace qv {
namespace {

// A slider moves by a twentieth of its range per press, or by one.
constexpr float sliderSteps = 20;

Vec2 Centre(const Selectable& control) {
  const auto* rect = dynamic_cast<const RectTransform*>(&control.transform());
  return rect ? Vec2(rect->WorldCenter()) : Vec2(0, 0);
}

bool OnEnabledCanvas(const GameObject& object) {
  bool onCanvas = false;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>()) {
      if (!canvas->enabled()) return false;
      onCanvas = true;
    }
  }
  return onCanvas;
}

// Reading order: rows from the top of the screen, then from the left. Rows
// are told apart by a tenth of the screen's height, so that a row of
// buttons with slightly different heights reads as one row.
bool ReadsBefore(Vec2 a, Vec2 b, float rowHeight) {
  if (std::abs(a.y - b.y) > rowHeight) return a.y > b.y;
  return a.x < b.x;
}

enum class Move { None, Up, Down, Left, Right, Next, Previous, Press };

Move MoveFor(Key key, bool shift) {
  switch (key) {
    case Key::Up: return Move::Up;
    case Key::Down: return Move::Down;
    case Key::Left: return Move::Left;
    case Key::Right: return Move::Right;
    case Key::Tab: return shift ? Move::Previous : Move::Next;
    case Key::Enter: case Key::Space: return Move::Press;
    default: return Move::None;
  }
}

Move MoveFor(PadButton button) {
  switch (button) {
    case PadButton::DPadUp: return Move::Up;
    case PadButton::DPadDown: return Move::Down;
    case PadButton::DPadLeft: return Move::Left;
    case PadButton::DPadRight: return Move::Right;
    case PadButton::A: return Move::Press;
    default: return Move::None;
  }
}

Vec2 DirectionOf(Move move) {
  switch (move) {
    case Move::Up: return {0, 1};
    case Move::Down: return {0, -1};
    case Move::Left: return {-1, 0};
    case Move::Right: return {1, 0};
    default: return {0, 0};
  }
}

}  // namespace

bool EventSystem::CanFocus(const Selectable& control, const std::vector<Target>& targets) const {
  if (!control.navigable || !control.IsInteractable() || !OnEnabledCanvas(control.gameObject())) return false;
  const Vec2 centre = Centre(control);
  const Vec2 screen = Screen::size();
  if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) return false;
  // Only what a tap at its centre would reach: a panel over it, or its own
  // picture switched off, keeps the focus away as it keeps the finger away.
  const GameObject* hit = TopmostObject(targets, centre);
  return hit && hit->transform().IsDescendantOf(&control.transform());
}

std::vector<Selectable*> EventSystem::FocusCandidates() const {
  const std::vector<Target> targets = CollectTargets();
  std::vector<Selectable*> candidates;
  for (Selectable* control : engine_.FindObjectsOfType<Selectable>()) {
    if (CanFocus(*control, targets)) candidates.push_back(control);
  }
  const float rowHeight = Screen::size().y / 10;
  std::stable_sort(candidates.begin(), candidates.end(), [rowHeight](const Selectable* a, const Selectable* b) {
    return ReadsBefore(Centre(*a), Centre(*b), rowHeight);
  });
  return candidates;
}

void EventSystem::FocusDefault(const std::vector<Selectable*>& candidates) {
  Selectable* chosen = candidates.empty() ? nullptr : candidates.front();
  for (Selectable* control : candidates) {
    if (control->mainAction) {
      chosen = control;
      break;
    }
  }
  focus_ = Handle<Selectable>(chosen);
}

void EventSystem::Step(const std::vector<Selectable*>& candidates, Vec2 direction) {
  const Selectable* from = focus_.Get();
  if (!from) return;
  const Vec2 start = Centre(*from);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* control : candidates) {
    if (control == from) continue;
    const Vec2 offset = Centre(*control) - start;
    const float along = glm::dot(offset, direction);
    if (along <= 1) continue;
    // Nearest that way, with what lies off to the side counting double.
    const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
    const float score = along + 2 * aside;
    if (score < bestScore) {
      bestScore = score;
      best = control;
    }
  }
  if (best) focus_ = Handle<Selectable>(best);
}

void EventSystem::Cycle(const std::vector<Selectable*>& candidates, bool backwards) {
  if (candidates.empty()) return;
  const auto at = std::find(candidates.begin(), candidates.end(), focus_.Get());
  const auto index = static_cast<std::ptrdiff_t>(at - candidates.begin());
  const auto count = static_cast<std::ptrdiff_t>(candidates.size());
  const std::ptrdiff_t next = at == candidates.end() ? 0 : (index + (backwards ? count - 1 : 1)) % count;
  focus_ = Handle<Selectable>(candidates[static_cast<std::size_t>(next)]);
}

void EventSystem::Activate() {
  if (auto* button = dynamic_cast<Button*>(focus_.Get())) button->Click();
}

void EventSystem::RefreshFocus(const std::vector<Selectable*>& candidates) {
  const bool stillThere = std::find(candidates.begin(), candidates.end(), focus_.Get()) != candidates.end();
  if (!stillThere) focusMoved_ = false;
  // Until the player moves it, the focus follows the screen's main action
  // (a panel sliding in shows its controls one after another).
  if (!focusMoved_) FocusDefault(candidates);
}

Selectable* EventSystem::RefreshedFocus() {
  RefreshFocus(FocusCandidates());
  return focus_.Get();
}

void EventSystem::MoveFocus(const InputSystem& input) {
  std::vector<Move> moves;
  const bool shift = input.KeyHeld(Key::Shift);
  for (Key key : input.keysPressed()) moves.push_back(MoveFor(key, shift));
  for (PadButton button : input.padButtonsPressed()) moves.push_back(MoveFor(button));
  std::erase(moves, Move::None);
  // The controls on screen are looked over only while the frame shows or a
  // key asks for them: a player at the touch screen costs nothing here.
  if (moves.empty() && !focusShown_) return;
  const std::vector<Selectable*> candidates = FocusCandidates();
  RefreshFocus(candidates);
  for (Move move : moves) {
    if (!focus_.Get()) continue;
    focusShown_ = true;
    auto* slider = dynamic_cast<Slider*>(focus_.Get());
    if (slider && (move == Move::Left || move == Move::Right)) {
      const float step = slider->wholeNumbers() ? 1 : (slider->maxValue() - slider->minValue()) / sliderSteps;
      slider->SetValue(slider->value() + (move == Move::Right ? step : -step));
    } else if (move == Move::Press) {
      // The click may open or close a screen; the rest of this frame's keys wait for it.
      Activate();
      break;
    } else if (move == Move::Next || move == Move::Previous) {
      Cycle(candidates, move == Move::Previous);
      focusMoved_ = true;
    } else {
      Step(candidates, DirectionOf(move));
      focusMoved_ = true;
    }
  }
}

}  // namespace qv
