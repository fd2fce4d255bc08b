/*
 * Hands out ids made of a slot index and a generation, so that an id kept after its object is gone
 * no longer matches. Register fills a free slot or adds one, and Unregister empties it for reuse.
 */
#include "engine/scene/object_registry.h"

namespace qv {

std::vector<std::uint32_t>& ObjectRegistry::FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}

ObjectId ObjectRegistry::Register(Object* object) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  std::uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back({});
  }
  Slot& slot = slots[index];
  slot.object = object;
  slot.generation += 1;
  // Skips 0 when the counter wraps, so no id is given out with generation 0.
  if (slot.generation == 0) slot.generation = 1;
  return {index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  auto& slots = Slots();
  // Index 0 is refused. A repeated call fails the generation test, so a slot cannot be freed
  // twice.
  if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  slots[id.index].object = nullptr;
  // Bump now so that stale handles stop resolving even before the slot is reused.
  slots[id.index].generation += 1;
  if (slots[id.index].generation == 0) slots[id.index].generation = 1;
  FreeSlots().push_back(id.index);
}

std::size_t ObjectRegistry::SlotCount() { return Slots().size() - 1; }

std::size_t ObjectRegistry::LiveCount() { return SlotCount() - FreeSlots().size(); }

}  // namespace qv
