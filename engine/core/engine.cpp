/*
 * Runs the object world frame by frame, carrying behaviours from creation through waking, starting
 * and stepping to destruction. Objects and behaviours remember their slot in the engine's lists;
 * removal empties the slot, and CompactLists closes the gaps once no walk is under way. RunFrame
 * sets the clocks, then runs physics, input, frame steps, calls, sequences, tweens, late steps and
 * drawing, and EndOfFrame carries out queued destruction and scene changes. Scene builds hold
 * wakes back in a batch until the old scene has gone. Callbacks may destroy almost anything, so
 * handles are checked again after them.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace qv {
namespace {

// The newest engine. The constructor saves the former value in previous_ and the destructor puts
// it back, so nested engines must be destroyed in the reverse order of their creation.
Engine* current = nullptr;

// Physics steps run when this much scaled time is left over; allows for the
// rounding of summed frame lengths.
constexpr double stepEpsilon = 1e-9;

// Parents are listed before their children, and RemoveObject relies on that when it walks the list
// backwards. With activeOnly, an object that is switched off cuts off its whole branch.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out, bool activeOnly) {
  if (activeOnly && !root.activeSelf()) return;
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out, activeOnly);
}

// Returns handles, not pointers, because callers run callbacks while going through the list and
// one callback may destroy a behaviour further on.
std::vector<Handle<Behaviour>> BehavioursOf(const std::vector<GameObject*>& objects) {
  std::vector<Handle<Behaviour>> found;
  for (GameObject* object : objects) {
    for (const auto& component : object->components()) {
      if (Behaviour* b = component->AsBehaviour()) found.emplace_back(b);
    }
  }
  return found;
}

}  // namespace

Engine::Engine() : sequences_(time_), calls_(time_), tweens_(std::make_unique<TweenManager>()) {
  previous_ = current;
  current = this;
}

Engine::~Engine() {
  tearingDown_ = true;
  const auto roots = RootObjects();
  // OnDisable and OnDestroy run here, while systems, sequences and tweens still exist. The
  // deferred pass that follows finishes what those callbacks asked to destroy.
  RemoveAll({roots.begin(), roots.end()});
  RunDeferredDestroys();
  objects_.clear();
  sequences_.StopAll();
  tweens_->KillAll();
  // Systems go last, newest first: components may have used them until now.
  sortedSystems_.clear();
  while (!systems_.empty()) systems_.pop_back();
  // Restored only after the systems are gone, so that callbacks and system destructors above still
  // reach this engine through Current.
  current = previous_;
}

Engine& Engine::Current() {
  QV_ASSERT(current, "no engine is running");
  return *current;
}

Engine* Engine::CurrentOrNull() { return current; }

// ---- Objects -----------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  if (!transform) transform = std::make_unique<Transform>();
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name), std::move(transform)));
  GameObject& ref = *object;
  // The slot is the index the object is about to take, so it must be read before the push. The
  // scene serial beside it later tells SurvivesSceneChange which scene the object was made for.
  ref.slot_ = objects_.size();
  ref.sceneSerial_ = sceneSerial_;
  objects_.push_back(std::move(object));
  if (batchDepth_ > 0) batchCreated_.emplace_back(&ref);
  if (parent) ref.transform().SetParent(parent, false);
  return ref;
}

// Removal waits for RunDeferredDestroys. Marking the whole subtree now makes a later Destroy of
// the object or one of those children do nothing.
void Engine::Destroy(GameObject& object, float delay) {
  if (object.destroyPending_) return;
  if (delay > 0) {
    // The due time is in scaled time: a delay of 2 asked for at time 10 falls due at 12, and a
    // time scale of zero holds it off. The object is not marked as pending until then.
    delayedDestroys_.push_back({Handle<GameObject>(&object), time_.time + delay});
    return;
  }
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree, false);
  for (GameObject* o : subtree) o->destroyPending_ = true;
  deferredDestroys_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  QV_ASSERT(!dynamic_cast<Transform*>(&component), "a transform goes only with its object");
  deferredComponentDestroys_.emplace_back(&component);
}

// Runs the callbacks and deletes the subtree before returning, so the caller must not touch the
// object or its children afterwards.
void Engine::DestroyImmediate(GameObject& object) { RemoveObject(object); }

// SurvivesSceneChange reads the flag from the root alone, so the object is made a root before it
// is marked.
void Engine::DontDestroyOnLoad(GameObject& object) {
  if (object.transform().parent()) object.transform().SetParent(nullptr, true);
  object.persistent_ = true;
}

// Objects are scanned in creation order, which compaction keeps, so the oldest active match wins
// when several share a name.
GameObject* Engine::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object && InLookups(*object) && object->name() == name && object->activeInHierarchy()) {
      return object.get();
    }
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& object : objects_) {
    if (object && InLookups(*object) && object->tag() == tag && object->activeInHierarchy()) return object.get();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& object : objects_) {
    if (object && InLookups(*object) && object->tag() == tag && object->activeInHierarchy()) {
      found.push_back(object.get());
    }
  }
  return found;
}

// Includes inactive objects, unlike the searches by name and tag; FindByPath needs them to reach
// hidden parts of a scene.
std::vector<GameObject*> Engine::LiveObjects() const {
  std::vector<GameObject*> found;
  for (const auto& object : objects_) {
    if (object && InLookups(*object)) found.push_back(object.get());
  }
  return found;
}

// The root decides for its whole tree. BuildScene raises the serial first, so when it goes from 3
// to 4, roots made under 3 leave unless they are persistent.
bool Engine::SurvivesSceneChange(const GameObject& object) const {
  const GameObject* root = &object;
  while (const Transform* parent = root->transform().parent()) root = &parent->gameObject();
  return root->persistent_ || root->sceneSerial_ == sceneSerial_;
}

std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> found;
  for (const auto& object : objects_) {
    if (object && !object->removing_ && !object->transform().parent()) found.push_back(object.get());
  }
  return found;
}

std::vector<GameObject*> Engine::RootsAbove(const std::vector<GameObject*>& objects) const {
  std::vector<GameObject*> roots;
  for (GameObject* object : objects) {
    GameObject* root = object;
    while (const Transform* parent = root->transform().parent()) root = &parent->gameObject();
    if (!root->removing_) roots.push_back(root);
  }
  // Sorting puts duplicates side by side, as std::unique needs, and using slots instead of
  // addresses gives the same order on each run.
  std::sort(roots.begin(), roots.end(), [](const GameObject* a, const GameObject* b) { return a->slot_ < b->slot_; });
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  return roots;
}

// ---- Life cycle ----------------------------------------------------------------

void Engine::BeginBatch() { ++batchDepth_; }

void Engine::EndBatch() {
  QV_ASSERT(batchDepth_ > 0, "EndBatch without BeginBatch");
  // Batches nest: only the outermost end runs the wakes that were held back.
  if (--batchDepth_ > 0) return;
  batchCreated_.clear();
  RunPendingWakes();
}

void Engine::AbandonBatch() {
  QV_ASSERT(batchDepth_ > 0, "AbandonBatch without BeginBatch");
  // Nothing in the batch has had a callback yet, so this removes quietly.
  auto created = std::move(batchCreated_);
  batchCreated_.clear();
  pendingWakes_.clear();
  batchDepth_ = 0;
  RemoveAll(created);
}

void Engine::RunPendingWakes() {
  // Wakes may create objects whose own wakes then run at once.
  auto wakes = std::move(pendingWakes_);
  pendingWakes_.clear();
  for (auto& handle : wakes) {
    if (Behaviour* b = handle.Get()) Wake(*b);
  }
}

void Engine::ComponentAttached(GameObject& object, Component& component) {
  Behaviour* behaviour = component.AsBehaviour();
  if (!behaviour) return;
  behaviour->slot_ = behaviours_.size();
  behaviours_.push_back(behaviour);
  // runnable_ runs parallel to behaviours_ and starts at 0, since the new behaviour is neither
  // live nor started. The cached step lists lack the new slot, so they are marked stale for the
  // next walk.
  runnable_.push_back(0);
  stepSlotsStale_.fill(true);
  if (!object.activeInHierarchy()) return;
  if (batchDepth_ > 0) {
    pendingWakes_.emplace_back(behaviour);
  } else {
    Wake(*behaviour);
  }
}

// Brings a behaviour as far as its state allows: OnCreate once in its life, even when disabled,
// then OnEnable each time it becomes live, then one queued Start. The flags make a repeated call
// harmless. Each flag is set before its callback, so a callback that leads back here does not run
// twice.
void Engine::Wake(Behaviour& behaviour) {
  Handle<Behaviour> handle(&behaviour);
  GameObject& object = behaviour.gameObject();
  if (object.removing_ || !object.activeInHierarchy()) return;
  if (!behaviour.created_) {
    behaviour.created_ = true;
    behaviour.OnCreate();
    // OnCreate may have destroyed its own object (a duplicate singleton).
    if (!handle || !behaviour.gameObject().activeInHierarchy()) return;
  }
  if (behaviour.enabled_ && !behaviour.live_) {
    behaviour.live_ = true;
    NoteRunnable(behaviour);
    behaviour.OnEnable();
    if (!handle) return;
    // startQueued_ stops a second entry when the behaviour is disabled and enabled again before
    // its Start has run.
    if (!behaviour.started_ && !behaviour.startQueued_) {
      behaviour.startQueued_ = true;
      pendingStarts_.push_back(handle);
    }
  }
}

// Must follow each change of live_ or started_, because StepBehaviours trusts runnable_ without
// looking at the behaviour. The slot check skips one that ForgetComponent has already taken out of
// the list.
void Engine::NoteRunnable(const Behaviour& behaviour) {
  if (behaviour.slot_ < behaviours_.size() && behaviours_[behaviour.slot_] == &behaviour) {
    runnable_[behaviour.slot_] = behaviour.live_ && behaviour.started_;
  }
}

void Engine::ObjectActivationChanged(GameObject& object, bool wasActive) {
  if (object.removing_) return;
  const bool active = object.activeInHierarchy();
  // Only a change in the whole hierarchy counts: switching on a child under an inactive parent
  // leaves it inactive, so nothing wakes.
  if (active == wasActive) return;
  if (active) {
    Activate(object);
  } else {
    Deactivate(object);
  }
}

void Engine::Activate(GameObject& root) {
  std::vector<GameObject*> subtree;
  // Children that are switched off themselves stay asleep when their parent comes on.
  CollectSubtree(root, subtree, true);
  for (auto& handle : BehavioursOf(subtree)) {
    Behaviour* b = handle.Get();
    if (!b) continue;
    if (batchDepth_ > 0) {
      pendingWakes_.push_back(handle);
    } else {
      Wake(*b);
    }
  }
}

void Engine::Deactivate(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree, false);
  for (auto& handle : BehavioursOf(subtree)) {
    Behaviour* b = handle.Get();
    if (!b) continue;
    if (b->live_) {
      b->live_ = false;
      NoteRunnable(*b);
      b->OnDisable();
    }
    // Comes after OnDisable so that sequences started there stop too, and covers behaviours that
    // were not live. Merely disabling a behaviour, in BehaviourEnabledChanged, leaves its
    // sequences running.
    if (handle) sequences_.StopAllOf(handle.Id());
  }
}

void Engine::BehaviourEnabledChanged(Behaviour& behaviour) {
  GameObject& object = behaviour.gameObject();
  if (behaviour.enabled_) {
    // A behaviour without its OnCreate is left alone here; its first wake comes from attachment,
    // the end of a batch or activation of its object.
    if (behaviour.created_ && object.activeInHierarchy() && !object.removing_) Wake(behaviour);
  } else if (behaviour.live_) {
    behaviour.live_ = false;
    NoteRunnable(behaviour);
    behaviour.OnDisable();
  }
}

// The limit of 16 rounds keeps Starts that go on creating more Starts from hanging the frame. What
// is left stays queued for the next call.
void Engine::RunPendingStarts() {
  // Starts may create objects with starts of their own; run those too, now.
  for (int round = 0; round < 16 && !pendingStarts_.empty(); ++round) {
    auto starts = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& handle : starts) {
      Behaviour* b = handle.Get();
      if (!b) continue;
      // Cleared even if the behaviour is not live now, so that a later Wake can queue its Start
      // again.
      b->startQueued_ = false;
      if (b->live_ && !b->started_) {
        b->started_ = true;
        NoteRunnable(*b);
        b->Start();
      }
    }
  }
}

// Marks the whole subtree first, so that callbacks leading back into Wake, RemoveObject or
// ObjectActivationChanged for these objects return at once. All OnDisable calls come before the
// first OnDestroy, so a behaviour in OnDestroy finds its neighbours disabled but still present.
void Engine::RemoveObject(GameObject& object) {
  if (object.removing_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree, false);
  for (GameObject* o : subtree) {
    o->destroyPending_ = true;
    o->removing_ = true;
  }
  const auto behaviours = BehavioursOf(subtree);
  for (const auto& handle : behaviours) {
    Behaviour* b = handle.Get();
    if (b && b->live_) {
      b->live_ = false;
      NoteRunnable(*b);
      b->OnDisable();
    }
  }
  for (const auto& handle : behaviours) {
    Behaviour* b = handle.Get();
    if (b && b->created_) b->OnDestroy();
  }
  // Follows the callbacks, so that sequences and calls they started for these components are
  // dropped as well.
  for (GameObject* o : subtree) {
    for (const auto& component : o->components_) ForgetComponent(*component);
  }
  // Detached while the object still exists, or a surviving parent would keep a pointer to a
  // deleted child.
  object.transform().SetParent(nullptr, true);
  // Children first, so that no parent goes while a child still points at it.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    const std::size_t slot = (*it)->slot_;
    QV_ASSERT(slot < objects_.size() && objects_[slot].get() == *it, "object slot out of step");
    objects_[slot].reset();
  }
  removedSinceCompact_ = true;
  // During a walk the empty slots must stay, because closing them would shift the indices the walk
  // is using. The walk compacts when it ends.
  if (walking_ == 0) CompactLists();
}

// Many objects at once: the lists are compacted once at the end instead of
// after each, which would cost the square of the scene's size.
void Engine::RemoveAll(const std::vector<Handle<GameObject>>& objects) {
  ++walking_;
  for (const auto& handle : objects) {
    if (GameObject* object = handle.Get()) RemoveObject(*object);
  }
  --walking_;
  if (walking_ == 0) CompactLists();
}

void Engine::ForgetComponent(Component& component) {
  sequences_.StopAllOf(component.Id());
  calls_.Cancel(component.Id(), nullptr);
  if (Behaviour* b = component.AsBehaviour()) {
    if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) {
      // The slot is emptied, not erased, so that other behaviours keep their indices until
      // CompactLists renumbers them.
      behaviours_[b->slot_] = nullptr;
      runnable_[b->slot_] = 0;
      removedSinceCompact_ = true;
    }
  }
}

void Engine::RunDelayedDestroys() {
  for (auto& d : delayedDestroys_) {
    GameObject* object = d.object.Get();
    // The tolerance covers rounding in the summed clock: ten steps of 0.1 add up to slightly less
    // than 1, yet a destroy due at 1 still happens on the tenth. Destroy only queues here and runs
    // no callbacks, so delayedDestroys_ does not change under the loop.
    if (object && time_.time + stepEpsilon >= d.due) {
      Destroy(*object);
      d.object.Reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
}

void Engine::RunDeferredDestroys() {
  // Destruction callbacks may ask for more destruction; finish it all here.
  while (!deferredComponentDestroys_.empty() || !deferredDestroys_.empty()) {
    auto components = std::move(deferredComponentDestroys_);
    deferredComponentDestroys_.clear();
    for (auto& handle : components) {
      Component* c = handle.Get();
      if (!c) continue;
      GameObject& object = c->gameObject();
      if (Behaviour* b = c->AsBehaviour()) {
        // OnDisable and OnDestroy may each remove the behaviour's object, so the handle is checked
        // after both before c is used again.
        Handle<Behaviour> bh(b);
        if (b->live_) {
          b->live_ = false;
          NoteRunnable(*b);
          b->OnDisable();
        }
        if (bh && b->created_) b->OnDestroy();
        if (!bh) continue;
      }
      // Must come before the erase below, which deletes the component whose id and slot are needed
      // here.
      ForgetComponent(*c);
      std::erase_if(object.components_, [c](const auto& owned) { return owned.get() == c; });
    }
    auto objects = std::move(deferredDestroys_);
    deferredDestroys_.clear();
    for (auto& handle : objects) {
      if (GameObject* object = handle.Get()) RemoveObject(*object);
    }
  }
}

void Engine::CompactLists() {
  // Every frame walks the behaviours three times; most frames remove nothing.
  if (!removedSinceCompact_) return;
  removedSinceCompact_ = false;
  // Closes the gaps but keeps the order: with slots 0, 1 and 2 and slot 1 empty, the object in 2
  // moves to 1. Each slot_ must then be renumbered, runnable_ worked out again and the cached step
  // lists marked stale.
  std::erase_if(objects_, [](const auto& o) { return !o; });
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
  std::erase(behaviours_, nullptr);
  runnable_.resize(behaviours_.size());
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    behaviours_[i]->slot_ = i;
    runnable_[i] = behaviours_[i]->live_ && behaviours_[i]->started_;
  }
  stepSlotsStale_.fill(true);
}

// ---- Scenes ------------------------------------------------------------------

bool Engine::LoadScene(std::string_view name) {
  if (!catalog_ || !catalog_->Has(name)) {
    lastSceneError_ = "no scene named \"" + std::string(name) + "\"";
    Log::Error(lastSceneError_);
    return false;
  }
  // The first load asked for in a frame decides the next scene: whatever
  // asks later in that frame belongs to a scene that is about to go, and is
  // refused in words rather than silently put in the first one's place.
  if (!pendingScene_.empty() && pendingScene_ != name) {
    lastSceneError_ = "scene \"" + std::string(name) + "\" not loaded: \"" + pendingScene_ +
                      "\" was asked for first and loads at the end of this frame";
    Log::Warning(lastSceneError_);
    return false;
  }
  // Only noted here; EndOfFrame does the building. Asking again for the same scene is accepted and
  // changes nothing.
  pendingScene_ = std::string(name);
  return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
  // Loading at once settles any load still waiting for the end of a frame.
  pendingScene_.clear();
  if (!LoadScene(name)) return false;
  // Taken out of pendingScene_ before building, or EndOfFrame would load the same scene a second
  // time.
  const std::string scene = std::exchange(pendingScene_, {});
  return BuildScene(scene);
}

bool Engine::BuildScene(const std::string& name) {
  // The new scene is built first, its callbacks held back, so that a scene
  // that fails to build leaves the running one as it was. Meanwhile the
  // lookups pass over the running scene, so the build finds only its own.
  const int previousSerial = sceneSerial_;
  ++sceneSerial_;
  BeginBatch();
  buildingScene_ = true;
  try {
    catalog_->Build(*this, name);
  } catch (const std::exception& error) {
    buildingScene_ = false;
    AbandonBatch();
    // With the old serial back, the running scene's objects count as current again and survive
    // later checks.
    sceneSerial_ = previousSerial;
    lastSceneError_ = "scene \"" + name + "\" could not be built: " + error.what();
    Log::Error(lastSceneError_);
    return false;
  }
  buildingScene_ = false;
  // Unloading before EndBatch lets the old scene's OnDisable and OnDestroy run before the first
  // OnCreate held back for the new one.
  UnloadScene();
  activeScene_ = name;
  lastSceneError_.clear();
  EndBatch();
  for (EngineSystem* system : SortedSystems()) system->SceneLoaded(name);
  return true;
}

void Engine::UnloadScene() {
  for (EngineSystem* system : SortedSystems()) system->SceneUnloading();
  std::vector<Handle<GameObject>> leaving;
  for (GameObject* root : RootObjects()) {
    if (!SurvivesSceneChange(*root)) leaving.emplace_back(root);
  }
  RemoveAll(leaving);
}

// ---- Frame -------------------------------------------------------------------

namespace {

// Indexed by StepPhase, so the order here must match that of the phase values.
constexpr std::array<std::uint16_t, 3> idleInPhase{Behaviour::idlePhysicsStep, Behaviour::idleFrameStep,
                                                   Behaviour::idleLateFrameStep};

}  // namespace

// Keeps a list per phase of the slots whose behaviours are not idle in it, so that idle ones cost
// nothing each frame. The list is rebuilt only when marked stale by an attachment, a compaction or
// a behaviour found idle after its step.
template <class Step>
void Engine::StepBehaviours(StepPhase phase, Step step) {
  const std::uint16_t idle = idleInPhase[phase];
  if (walking_ > 0) {
    // A walk inside another (a step that unloads a scene): the slot lists
    // belong to the outer one, so this walks every slot.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->live_ && b->started_ && !b->IsIdle(idle)) step(*b);
    }
    return;
  }
  ++walking_;
  std::vector<std::size_t>& slots = stepSlots_[phase];
  if (stepSlotsStale_[phase]) {
    // Cleared before the walk, so that a change made during it can mark the list stale again for
    // the next one.
    stepSlotsStale_[phase] = false;
    slots.clear();
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
      if (behaviours_[i] && !behaviours_[i]->IsIdle(idle)) slots.push_back(i);
    }
  }
  // Behaviours added during the walk wait for the next one; those removed
  // leave their slot empty until the walk is over.
  for (const std::size_t slot : slots) {
    // Read afresh for each slot, so a behaviour disabled or removed by an earlier step is passed
    // over without being touched.
    if (!runnable_[slot]) continue;
    Behaviour* b = behaviours_[slot];
    step(*b);
    // The step may have deleted its own behaviour; comparing the slot first avoids reading through
    // a dead pointer.
    if (behaviours_[slot] == b && b->IsIdle(idle)) stepSlotsStale_[phase] = true;
  }
  --walking_;
  CompactLists();
}

void Engine::StepPhysics(double scaledDelta) {
  time_.physicsAccumulator += scaledDelta;
  // Whole steps are taken and the rest is carried over: with a step of 0.02, a frame of 0.05 runs
  // two and leaves 0.01 for the next frame.
  while (time_.physicsAccumulator + stepEpsilon >= TimeState::fixedDeltaTime) {
    time_.physicsAccumulator -= TimeState::fixedDeltaTime;
    time_.fixedTime += TimeState::fixedDeltaTime;
    ++time_.physicsStepCount;
    time_.inPhysicsStep = true;
    StepBehaviours(physicsPhase, [](Behaviour& b) { b.PhysicsStep(); });
    for (EngineSystem* system : SortedSystems()) system->PhysicsStep(TimeState::fixedDeltaTime);
    time_.inPhysicsStep = false;
    sequences_.ResumePhysicsWaits();
    // Run after each step, so that what a step creates has started before the next step of the
    // same frame.
    RunPendingStarts();
  }
  // The tolerance can allow a step that is a hair short, leaving a tiny negative rest, which is
  // dropped.
  if (time_.physicsAccumulator < 0) time_.physicsAccumulator = 0;
}

// Without a source, one call is one drawn frame. With one, the source sets the lengths, and frames
// run until one is drawn, the source has no more to give or it is replaced. If none was drawn,
// HoldFrame still takes input and shows a picture.
void Engine::Frame(double realDelta) {
  FrameSource* source = frameSource_;
  if (!source) {
    RunFrame(realDelta, true);
    return;
  }
  source->BeginHostFrame(std::max(realDelta, 0.0));
  bool drawn = false;
  // A frame may take the source away (the replay ends); the host frame ends with it.
  while (!drawn && frameSource_ == source) {
    const std::optional<FrameSource::Next> next = source->NextFrame();
    if (!next) break;
    RunFrame(next->length, next->draw);
    drawn = next->draw;
  }
  if (!drawn) HoldFrame();
}

void Engine::RunFrame(double realDelta, bool draw) {
  realDelta = std::max(realDelta, 0.0);
  ++time_.frameCount;
  time_.realDelta = realDelta;
  time_.unscaledDeltaTime = static_cast<float>(realDelta);
  time_.realtime += realDelta;
  // The cap applies before the scale: with a cap of 0.1, a 3 second stall at scale 2 moves game
  // time by 0.2, while realtime gets the full 3.
  const double scaledDelta =
      std::min(realDelta, static_cast<double>(TimeState::maximumDeltaTime)) * static_cast<double>(time_.timeScale);
  time_.deltaTime = static_cast<float>(scaledDelta);
  time_.time += scaledDelta;

  // Starts run before physics so that new behaviours can take part in this frame, and again after
  // input, whose handlers may have created more.
  RunPendingStarts();
  StepPhysics(scaledDelta);
  for (EngineSystem* system : SortedSystems()) system->FrameInput();
  RunPendingStarts();
  StepBehaviours(framePhase, [](Behaviour& b) { b.FrameStep(); });
  calls_.RunDue();
  sequences_.ResumeFrameWaits();
  tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
  StepBehaviours(latePhase, [](Behaviour& b) { b.LateFrameStep(); });
  if (draw) {
    for (EngineSystem* system : SortedSystems()) system->Render();
  }
  sequences_.SetEndOfFramePhase(true);
  sequences_.ResumeEndOfFrameWaits();
  sequences_.SetEndOfFramePhase(false);
  EndOfFrame();
}

// No time passes: no behaviour, call, sequence or tween runs; the input
// reaches the interface and the picture is drawn.
void Engine::HoldFrame() {
  time_.realDelta = 0;
  time_.unscaledDeltaTime = 0;
  time_.deltaTime = 0;
  for (EngineSystem* system : SortedSystems()) system->FrameInput();
  for (EngineSystem* system : SortedSystems()) system->Render();
  // Destruction and scene loads asked for by the input still happen, although no time passes.
  EndOfFrame();
}

void Engine::EndOfFrame() {
  for (EngineSystem* system : SortedSystems()) system->EndFrame();
  // Must precede the deferred pass, which then removes what falls due in this same frame.
  RunDelayedDestroys();
  RunDeferredDestroys();
  if (!pendingScene_.empty()) {
    // Emptied before the build, so a scene asked for by the new scene's callbacks is kept for the
    // end of the next frame.
    const std::string scene = std::exchange(pendingScene_, {});
    BuildScene(scene);
  }
}

template <class Notify>
void Engine::Broadcast(Notify notify) {
  // Gathered first: a receiver may create or destroy objects.
  std::vector<Handle<Behaviour>> targets;
  for (Behaviour* b : behaviours_) {
    // Disabled behaviours are told too; it is enough that OnCreate has run and the object is
    // active.
    if (b && b->created_ && b->gameObject().activeInHierarchy()) targets.emplace_back(b);
  }
  for (auto& handle : targets) {
    if (Behaviour* b = handle.Get()) notify(*b);
  }
}

void Engine::BroadcastFocus(bool hasFocus) {
  Broadcast([hasFocus](Behaviour& b) { b.OnFocus(hasFocus); });
}

void Engine::BroadcastScreenResized() {
  Broadcast([](Behaviour& b) { b.OnScreenResized(); });
}

// The counts of objects and behaviours include slots emptied but not yet compacted.
Holdings Engine::Held() const {
  Holdings held{
      {"objects", objects_.size()},
      {"behaviours", behaviours_.size()},
      {"objectSlots", ObjectRegistry::SlotCount()},
      {"objectsRegistered", ObjectRegistry::LiveCount()},
      {"pendingWakes", pendingWakes_.size()},
      {"pendingStarts", pendingStarts_.size()},
      {"deferredDestroys", deferredDestroys_.size() + deferredComponentDestroys_.size()},
      {"delayedDestroys", delayedDestroys_.size()},
      {"sequences", sequences_.Count()},
      {"delayedCalls", calls_.Count()},
      {"tweens", tweens_->Count()},
      {"logLines", Log::KeptCount()},
  };
  for (const EngineSystem* system : sortedSystems_) system->CountHeld(held);
  return held;
}

// ---- Systems -----------------------------------------------------------------

std::size_t detail::NewSystemTypeNumber() {
  // Numbers are shared across the process, so an engine's systemsByType_ may have null entries for
  // types it never installed.
  static std::atomic<std::size_t> count{0};
  return count++;
}

void Engine::InstallSystem(std::size_t type, std::unique_ptr<EngineSystem> system) {
  if (type >= systemsByType_.size()) systemsByType_.resize(type + 1, nullptr);
  QV_ASSERT(!systemsByType_[type], "one system of each type");
  systemsByType_[type] = system.get();
  // systems_ owns the systems in order of installation, which the destructor follows backwards;
  // systemsByType_ only points at them.
  systems_.push_back(std::move(system));
  SortSystems();
}

void Engine::UninstallSystem(std::size_t type) {
  if (type >= systemsByType_.size() || !systemsByType_[type]) return;
  EngineSystem* system = std::exchange(systemsByType_[type], nullptr);
  std::erase_if(systems_, [system](const auto& owned) { return owned.get() == system; });
  SortSystems();
}

void Engine::SortSystems() {
  sortedSystems_.clear();
  for (const auto& s : systems_) sortedSystems_.push_back(s.get());
  // A stable sort keeps the order of installation among equals: A, B and C with orders 10, 0 and
  // 10 run as B, A, C.
  std::stable_sort(sortedSystems_.begin(), sortedSystems_.end(),
                   [](auto* a, auto* b) { return a->order() < b->order(); });
}

}  // namespace qv
