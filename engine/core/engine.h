#pragma once
// The engine: owns the scene objects, the clocks, the timed sequences, the
// delayed calls, the tweens and the plug-in systems (physics, input, UI,
// audio, rendering, storage), and runs one frame at a time in a fixed order.
// One engine is current at a time; Time and the component helpers read it.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/sequence/call_scheduler.h"
#include "engine/sequence/sequence_runner.h"
#include "engine/time/time.h"

namespace qv {

class TweenManager;

// How many of each thing the engine holds now, by name ("objects",
// "objectSlots", "sequences", "audio.voices" …). Tests and benchmarks use it
// to check that a long run piles nothing up.
using Holdings = std::map<std::string, std::size_t, std::less<>>;

// A part of the engine with its own work in the frame. Systems run in the
// order of their `order` value within each phase, lower first.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int order() const { return 0; }
  // After the behaviours' physics step: step the world, then dispatch the
  // step's trigger and contact notifications.
  virtual void PhysicsStep(float /*fixedDelta*/) {}
  // The input phase, before the behaviours' frame step.
  virtual void FrameInput() {}
  virtual void Render() {}
  // After rendering and the end-of-frame sequences, before deferred destruction.
  virtual void EndFrame() {}
  // The old scene's objects are about to go.
  virtual void SceneUnloading() {}
  virtual void SceneLoaded(std::string_view /*name*/) {}
  // Adds what the system keeps (lists, caches, records) to `held`, each
  // under a name of its own.
  virtual void CountHeld(Holdings& /*held*/) const {}
};

// Decides the frames a host frame runs in place of the host's own length,
// while installed: a replay runs recorded frames, several in one host frame
// to go faster and none to hold still. Owned by whoever installs it.
class FrameSource {
 public:
  struct Next {
    double length = 0;  // the frame's real length
    bool draw = true;   // render it; the host frame ends with a drawn frame
  };
  virtual ~FrameSource() = default;
  // A host frame of `hostDelta` seconds begins.
  virtual void BeginHostFrame(double hostDelta) = 0;
  // The next frame of this host frame, or none when it is done.
  virtual std::optional<Next> NextFrame() = 0;
};

// Builds scenes by name. Build may throw std::exception; the engine then
// removes whatever the build had created and reports the error.
class SceneCatalog {
 public:
  virtual ~SceneCatalog() = default;
  virtual bool Has(std::string_view name) const = 0;
  virtual void Build(Engine& engine, std::string_view name) = 0;
};

namespace detail {
// A small number for each system type, given on first use, so that finding
// a system (asked for many times a frame) is an index, not a hash of its name.
std::size_t NewSystemTypeNumber();
template <class T>
std::size_t SystemTypeNumber() {
  static const std::size_t number = NewSystemTypeNumber();
  return number;
}
}  // namespace detail

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine constructed most recently and not yet destroyed.
  static Engine& Current();
  static Engine* CurrentOrNull();

  // ---- Objects -------------------------------------------------------------
  // Creates an active object (under `parent` if given). Pass a Transform
  // subclass (a RectTransform) to give it that placement. Outside a build
  // batch, OnCreate/OnEnable of components added later run inside AddComponent.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr,
                           std::unique_ptr<Transform> transform = nullptr);
  // Removes at the end of this frame (delay 0) or after `delay` scaled seconds.
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component);
  // Removes now, within this call.
  void DestroyImmediate(GameObject& object);
  // Moves a root object to the persistent root: it survives scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // Active, not destroyed objects only. While a scene is being built, the
  // lookups see only that scene and the persistent objects: the scene it
  // replaces is on its way out, though it stays whole until the build is done.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    // Walks the objects in place: renderers ask this every frame.
    std::vector<T*> found;
    for (const auto& object : objects_) {
      if (!object || !InLookups(*object) || !object->activeInHierarchy()) continue;
      for (const auto& c : object->components()) {
        if (auto* typed = ComponentAs<T>(c.get())) found.push_back(typed);
      }
    }
    return found;
  }
  template <class T>
  T* FindObjectOfType() const {
    auto all = FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
  }
  // Every object not destroyed, active or not, scene and persistent, in
  // creation order (during a build, of the scene being built).
  std::vector<GameObject*> LiveObjects() const;
  std::vector<GameObject*> RootObjects() const;
  // The roots above these objects, each once, in the order of RootObjects().
  std::vector<GameObject*> RootsAbove(const std::vector<GameObject*>& objects) const;

  // While a batch is open, OnCreate/OnEnable wait until the outermost batch
  // closes; they then all run before any Start. Scene builds and prefab
  // instantiation use it so that fields are set before the callbacks.
  void BeginBatch();
  void EndBatch();
  // Closes the batch throwing away every object created inside it.
  void AbandonBatch();

  // ---- Scenes --------------------------------------------------------------
  void SetSceneCatalog(std::shared_ptr<SceneCatalog> catalog) { catalog_ = std::move(catalog); }
  SceneCatalog* sceneCatalog() const { return catalog_.get(); }
  // Takes effect at the end of this frame. Unknown names are refused, and so
  // is a different scene once one has been asked for in this frame: the
  // first request wins. A refusal sets lastSceneError().
  bool LoadScene(std::string_view name);
  // Loads now (outside of any frame), for hosts and tests. Returns false and
  // sets lastSceneError() when the scene cannot be built.
  bool LoadSceneNow(std::string_view name);
  const std::string& activeScene() const { return activeScene_; }
  const std::string& pendingScene() const { return pendingScene_; }
  const std::string& lastSceneError() const { return lastSceneError_; }
  // Counts loads; objects remember the serial of the scene they belong to.
  int sceneSerial() const { return sceneSerial_; }

  // ---- Frame ---------------------------------------------------------------
  // Runs one frame after `realDelta` seconds of real time; with a frame
  // source installed, the frames it gives instead. When it gives none, or
  // none it draws, a held frame follows: input and drawing only, so the
  // interface answers while nothing moves.
  void Frame(double realDelta);
  void SetFrameSource(FrameSource* source) { frameSource_ = source; }
  FrameSource* frameSource() const { return frameSource_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }

  SequenceRunner& sequences() { return sequences_; }
  CallScheduler& calls() { return calls_; }
  TweenManager& tweens() { return *tweens_; }

  // ---- Systems -------------------------------------------------------------
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    InstallSystem(detail::SystemTypeNumber<T>(), std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    const std::size_t number = detail::SystemTypeNumber<T>();
    return number < systemsByType_.size() ? static_cast<T*>(systemsByType_[number]) : nullptr;
  }
  // Removes and deletes a system (hosts swap backends this way).
  template <class T>
  void RemoveSystem() {
    UninstallSystem(detail::SystemTypeNumber<T>());
  }

  // What the engine and its systems hold now.
  Holdings Held() const;

  // Focus changes and screen size changes reach the behaviours of every
  // active object.
  void BroadcastFocus(bool hasFocus);
  void BroadcastScreenResized();
  // Quit was asked for (by the game or the host).
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- For the scene classes ---------------------------------------------
  void ObjectActivationChanged(GameObject& object, bool wasActive);
  void ComponentAttached(GameObject& object, Component& component);
  void BehaviourEnabledChanged(Behaviour& behaviour);

 private:
  struct DelayedDestroy {
    Handle<GameObject> object;
    double due;
  };

  void InstallSystem(std::size_t type, std::unique_ptr<EngineSystem> system);
  void UninstallSystem(std::size_t type);
  // In phase order, sorted when a system comes or goes; a copy, because a
  // system's work may install another (a service on its first use).
  std::vector<EngineSystem*> SortedSystems() const { return sortedSystems_; }
  void SortSystems();

  void Activate(GameObject& root);
  void Deactivate(GameObject& root);
  void Wake(Behaviour& behaviour);
  // After its live or started flag changed.
  void NoteRunnable(const Behaviour& behaviour);
  void RunPendingWakes();
  void RunPendingStarts();
  void StepPhysics(double scaledDelta);
  void RunFrame(double realDelta, bool draw);
  void HoldFrame();
  void EndOfFrame();
  // The behaviours' steps, in the order of their slots.
  enum StepPhase { physicsPhase, framePhase, latePhase, phaseCount };
  template <class Step>
  void StepBehaviours(StepPhase phase, Step step);
  template <class Notify>
  void Broadcast(Notify notify);
  void RunDelayedDestroys();
  void RunDeferredDestroys();
  void RemoveObject(GameObject& object);
  void RemoveAll(const std::vector<Handle<GameObject>>& objects);
  void ForgetComponent(Component& component);
  void UnloadScene();
  bool BuildScene(const std::string& name);
  // Whether the object stays when the running scene is replaced.
  bool SurvivesSceneChange(const GameObject& object) const;
  // Every lookup goes through this; renderers look up each frame.
  bool InLookups(const GameObject& object) const {
    return !object.destroyPending_ && (!buildingScene_ || SurvivesSceneChange(object));
  }
  void CompactLists();

  TimeState time_;
  SequenceRunner sequences_;
  CallScheduler calls_;
  std::unique_ptr<TweenManager> tweens_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;  // slots; null once removed
  // For each step, the slots of the behaviours that take part in it: every
  // frame walks the steps, and most behaviours do nothing in most of them.
  // Remade before a walk once behaviours came or went or one was found idle.
  std::array<std::vector<std::size_t>, phaseCount> stepSlots_;
  std::array<bool, phaseCount> stepSlotsStale_{true, true, true};
  // By slot: whether the behaviour is live and started, so that a walk reads
  // one byte here rather than each behaviour (most are on hidden objects).
  std::vector<std::uint8_t> runnable_;
  std::vector<Handle<Behaviour>> pendingWakes_;
  std::vector<Handle<Behaviour>> pendingStarts_;
  std::vector<Handle<GameObject>> deferredDestroys_;
  std::vector<Handle<Component>> deferredComponentDestroys_;
  std::vector<DelayedDestroy> delayedDestroys_;
  int batchDepth_ = 0;
  std::vector<Handle<GameObject>> batchCreated_;
  int walking_ = 0;
  bool removedSinceCompact_ = false;
  bool tearingDown_ = false;

  std::shared_ptr<SceneCatalog> catalog_;
  std::string activeScene_;
  std::string pendingScene_;
  std::string lastSceneError_;
  int sceneSerial_ = 0;
  bool buildingScene_ = false;
  bool quitRequested_ = false;
  FrameSource* frameSource_ = nullptr;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemsByType_;  // by type number; null where none
  std::vector<EngineSystem*> sortedSystems_;
  Engine* previous_ = nullptr;
};

// Opens a batch for the lifetime of the scope.
class BatchScope {
 public:
  explicit BatchScope(Engine& engine) : engine_(engine) { engine_.BeginBatch(); }
  ~BatchScope() { engine_.EndBatch(); }
  BatchScope(const BatchScope&) = delete;
  BatchScope& operator=(const BatchScope&) = delete;

 private:
  Engine& engine_;
};

}  // namespace qv
