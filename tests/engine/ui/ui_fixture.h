#pragma once
// An engine with input and the interface event system, a screen-space canvas
// over a 1920 × 1080 screen, and helpers to build elements and press fingers.

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace qv::testing {

// Notes every pointer notification as "name.what#pointer@(x, y)".
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragHandler {
  QV_COMPONENT("PointerProbe")
 public:
  explicit PointerProbe(std::vector<std::string>* journal) : journal_(journal) {}
  void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(const PointerEventData& d) override { Note("click", d); }
  void OnDrag(const PointerEventData& d) override { Note("drag", d); }

 private:
  void Note(const char* what, const PointerEventData& d) {
    journal_->push_back(gameObject().name() + "." + what + "#" + std::to_string(d.pointerId) + "@" +
                        FormatVec2(d.position));
  }
  std::vector<std::string>* journal_;
};

// Public so that parameter tables can build scenes through it.
class UiTest : public EngineTest {
 public:
  UiTest() : input(engine->AddSystem<InputSystem>(*engine)), events(engine->AddSystem<EventSystem>(*engine)) {
    canvas = &MakeCanvas("Canvas");
  }

  GameObject& MakeCanvas(std::string name, int sortingOrder = 0) {
    GameObject& object = engine->CreateObject(std::move(name), nullptr, std::make_unique<RectTransform>());
    object.AddComponent<CanvasScaler>();
    object.AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
  }

  // A centred element with an image, at `position` from the parent's centre.
  GameObject& MakeElement(std::string name, GameObject& parent, Vec2 position, Vec2 size, bool probe = true) {
    GameObject& object =
        engine->CreateObject(std::move(name), &parent.transform(), std::make_unique<RectTransform>());
    RectOf(object).SetSizeDelta(size);
    RectOf(object).SetAnchoredPosition(position);
    object.AddComponent<Image>();
    if (probe) object.AddComponent<PointerProbe>(&journal);
    return object;
  }

  static RectTransform& RectOf(GameObject& object) {
    return dynamic_cast<RectTransform&>(object.transform());
  }

  // Press in one frame, release in the next, at the same point.
  void Tap(Vec2 point, int finger = 0) {
    input.scripted().TouchDown(finger, point);
    RunFrames(1);
    input.scripted().TouchUp(finger, point);
    RunFrames(1);
  }

  std::vector<std::string> journal;
  InputSystem& input;
  EventSystem& events;
  GameObject* canvas;
};

}  // namespace qv::testing
