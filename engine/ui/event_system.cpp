#include "engine/ui/event_system.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace qv {
namespace {

// What a component type is to the raycast, found once per type: the target
// list is rebuilt every frame and dynamic casts dominated its cost.
enum class Role { Other, Canvas, Graphic };

Role RoleOf(const Component& component) {
  // A small table by the type's address, each entry the last type seen
  // there: a hash map's lookup was most of the walk's cost.
  struct Known {
    const std::type_info* type = nullptr;
    Role role = Role::Other;
  };
  static std::array<Known, 64> known;
  const std::type_info* type = &typeid(component);
  Known& entry = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % known.size()];
  if (entry.type != type) {
    Role role = Role::Other;
    if (dynamic_cast<const Canvas*>(&component)) role = Role::Canvas;
    if (dynamic_cast<const Graphic*>(&component)) role = Role::Graphic;
    entry = {type, role};
  }
  return entry.role;
}

bool Receives(const Component& component) {
  const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
  return !behaviour || behaviour->IsActiveAndEnabled();
}

template <class Handler>
bool Handles(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (dynamic_cast<Handler*>(c.get()) && Receives(*c)) return true;
  }
  return false;
}

// The object at or above `from` that handles the notification.
template <class Handler>
GameObject* HandlerAbove(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    if (Handles<Handler>(t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

// Calls every receiving handler on the object. The list is taken first: a
// handler may add components or deactivate the object.
template <class Handler, class Call>
void Send(GameObject* object, Call call) {
  if (!object) return;
  std::vector<Handle<Component>> receivers;
  for (const auto& c : object->components()) {
    if (dynamic_cast<Handler*>(c.get())) receivers.emplace_back(c.get());
  }
  for (const Handle<Component>& handle : receivers) {
    Component* c = handle.Get();
    if (c && Receives(*c)) call(*dynamic_cast<Handler*>(c));
  }
}

}  // namespace

EventSystem* EventSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->GetSystem<EventSystem>() : nullptr;
}

void EventSystem::UpdateLayout() {
  const Vec2 screen = Screen::size();
  for (GameObject* root : engine_.RootObjects()) {
    if (!root->activeSelf()) continue;
    if (auto* canvas = root->GetComponent<Canvas>()) canvas->ApplyScreen(screen);
  }
  layout_.Ran(screen);
}

void EventSystem::CollectTargets(GameObject& object, int sortingOrder, bool onCanvas,
                                 std::vector<Target>& out) const {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  const auto& components = object.components();
  for (const auto& c : components) {
    if (RoleOf(*c) != Role::Canvas) continue;
    const auto& canvas = static_cast<const Canvas&>(*c);
    if (!canvas.enabled()) return;
    if (!onCanvas || canvas.overrideSorting) sortingOrder = canvas.sortingOrder;
    onCanvas = true;
    break;
  }
  if (onCanvas) {
    for (const auto& c : components) {
      if (RoleOf(*c) != Role::Graphic) continue;
      auto* graphic = static_cast<Graphic*>(c.get());
      if (graphic->raycastTarget && graphic->enabled()) {
        out.push_back({graphic, sortingOrder, static_cast<int>(out.size())});
      }
    }
  }
  for (Transform* child : object.transform().children()) {
    CollectTargets(child->gameObject(), sortingOrder, onCanvas, out);
  }
}

std::vector<EventSystem::Target> EventSystem::CollectTargets() const {
  // Only the trees that hold a canvas can hold a target: the level's own
  // objects, far more of them, are not walked each frame a finger is down.
  std::vector<GameObject*> onCanvases;
  for (Canvas* canvas : Canvas::Created()) {
    if (&canvas->gameObject().engine() == &engine_) onCanvases.push_back(&canvas->gameObject());
  }
  std::vector<Target> targets;
  for (GameObject* root : engine_.RootsAbove(onCanvases)) CollectTargets(*root, 0, false, targets);
  std::stable_sort(targets.begin(), targets.end(),
                   [](const Target& a, const Target& b) { return a.sortingOrder < b.sortingOrder; });
  return targets;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screenPoint) const {
  std::vector<Graphic*> hits;
  const std::vector<Target> targets = CollectTargets();
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    if (it->graphic->rectTransform().ContainsScreenPoint(screenPoint)) hits.push_back(it->graphic);
  }
  return hits;
}

Graphic* EventSystem::RaycastTopmost(Vec2 screenPoint) const {
  const std::vector<Target> targets = CollectTargets();
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    if (it->graphic->rectTransform().ContainsScreenPoint(screenPoint)) return it->graphic;
  }
  return nullptr;
}

GameObject* EventSystem::TopmostObject(const std::vector<Target>& targets, Vec2 point) const {
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    if (it->graphic->rectTransform().ContainsScreenPoint(point)) return &it->graphic->gameObject();
  }
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  return std::find(overInterface_.begin(), overInterface_.end(), pointerId) != overInterface_.end();
}

GameObject* EventSystem::PressedObject(int pointerId) const {
  for (const Pointer& p : pointers_) {
    if (p.id == pointerId) return p.press.Get();
  }
  return nullptr;
}

EventSystem::Pointer* EventSystem::FindPointer(int id) {
  for (Pointer& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

void EventSystem::FrameInput() {
  overInterface_.clear();
  const InputSystem* input = engine_.GetSystem<InputSystem>();
  // Laying out every element each frame costs a headless run more than its physics.
  if (layout_.Stale(Screen::size())) UpdateLayout();
  if (!input) return;
  // Fingers that vanished without a release (multi-touch switched off) let go.
  std::erase_if(pointers_, [input](const Pointer& p) { return !input->FindTouch(p.id); });
  if (!input->touches().empty()) SendPointers(*input);
  MoveFocus(*input);
}

void EventSystem::SendPointers(const InputSystem& input) {
  const std::vector<Target> targets = CollectTargets();
  for (const Touch& touch : input.touches()) {
    if (touch.phase == TouchPhase::Began) focusShown_ = false;
    GameObject* hit = TopmostObject(targets, touch.position);
    if (hit) overInterface_.push_back(touch.fingerId);
    Pointer* pointer = FindPointer(touch.fingerId);
    if (touch.phase == TouchPhase::Began && !pointer) {
      Pointer fresh;
      fresh.id = touch.fingerId;
      fresh.position = fresh.pressPosition = touch.position;
      pointers_.push_back(fresh);
      Press(pointers_.back(), hit);
    } else if (pointer && touch.phase == TouchPhase::Moved) {
      Drag(*pointer, touch.position);
    } else if (pointer && touch.phase == TouchPhase::Ended) {
      Drag(*pointer, touch.position);
      Release(*pointer, hit);
      std::erase_if(pointers_, [&](const Pointer& p) { return p.id == touch.fingerId; });
    }
  }
}

void EventSystem::Press(Pointer& pointer, GameObject* hit) {
  const PointerEventData data{pointer.id, pointer.position, {0, 0}, pointer.pressPosition};
  GameObject* downTarget = HandlerAbove<IPointerDownHandler>(hit);
  GameObject* clickTarget = HandlerAbove<IPointerClickHandler>(hit);
  pointer.drag = HandlerAbove<IDragHandler>(hit);
  // An element that only handles clicks still takes the press, so that the
  // release can tell whether it ended over the same element.
  pointer.press = downTarget ? downTarget : clickTarget;
  Send<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Drag(Pointer& pointer, Vec2 position) {
  if (position == pointer.position) return;
  const PointerEventData data{pointer.id, position, position - pointer.position, pointer.pressPosition};
  pointer.position = position;
  Send<IDragHandler>(pointer.drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, GameObject* hit) {
  const PointerEventData data{pointer.id, pointer.position, {0, 0}, pointer.pressPosition};
  GameObject* pressed = pointer.press.Get();
  Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (pressed && HandlerAbove<IPointerClickHandler>(hit) == pressed) {
    Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
}

}  // namespace qv
