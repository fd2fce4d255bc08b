// What a level file costs to open: parse, check and build the course in one
// scene load, then leave it again, for files of growing size in the shapes a
// course takes (a flat list, nested children, parents named by name,
// references, prefab instances patched by overrides) and in the shapes of
// hostile files that must be refused. Prints the time of one load and leave,
// the peak of heap memory in use during it, and the fitted growth: every
// shape must grow in proportion to the file.
//
// Measured when the loader was made linear (80,000 objects, one load and
// leave, release build): flat list 8.5 s -> 0.34 s, named parents 24 s ->
// 0.43 s, references 77 s -> 0.9 s, prefab instances with overrides 4.6 s ->
// 0.5 s; one chain of 4,000 nested children 7 s and 2.8 GB, now refused in
// 0.07 ms.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_registry.h"
#include "game/scenes/level_file.h"
#include "game/scenes/prefab_library.h"

// Heap in use, counted for the peak during one load.
namespace {
std::atomic<long long> heapInUse{0};
std::atomic<long long> heapPeak{0};

void* Counted(void* p) {
  if (!p) throw std::bad_alloc();
  const long long now = heapInUse += static_cast<long long>(malloc_usable_size(p));
  long long peak = heapPeak.load(std::memory_order_relaxed);
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void Uncount(void* p) {
  if (!p) return;
  heapInUse -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return Counted(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size) { return Counted(std::malloc(size ? size : 1)); }
void operator delete(void* p) noexcept { Uncount(p); }
void operator delete[](void* p) noexcept { Uncount(p); }
void operator delete(void* p, std::size_t) noexcept { Uncount(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncount(p); }

namespace qv {
namespace {

// A component with the kinds of fields courses set: a number, a vector and
// a reference by name.
struct Link : Behaviour {
  QV_COMPONENT("Link")
 public:
  float speed = 0;
  Vec3 offset{};
  Handle<GameObject> target;
  void DeclareFields(FieldList& f) override {
    f.Add("speed", speed);
    f.Add("offset", offset);
    f.Add("target", target);
  }
};

const char* const header = R"({"values": {"dropHeight": -5, "ballStart": [0, 1, 0]}, "objects": [)";

std::string Name(long i) { return "o" + std::to_string(i); }

std::string Plain(long i) {
  return R"({"name": ")" + Name(i) + R"(", "position": [)" + std::to_string(i % 97) + ", 0, 1]}";
}

// n objects side by side.
std::string FlatList(long n) {
  std::string text = header;
  for (long i = 0; i < n; ++i) text += (i ? "," : "") + Plain(i);
  return text + "]}";
}

// n objects in chains of `depth`, each nested in the `children` of the one before.
std::string NestedChildren(long n, long depth) {
  std::string text = header;
  for (long i = 0; i < n; i += depth) {
    const long length = std::min(depth, n - i);
    if (i) text += ",";
    for (long k = 0; k < length; ++k) text += R"({"name": ")" + Name(i + k) + R"(", "children": [)";
    for (long k = 0; k < length; ++k) text += "]}";
  }
  return text + "]}";
}

// n objects in chains of `depth`, each naming the one before as its parent.
std::string ParentNames(long n, long depth) {
  std::string text = header;
  for (long i = 0; i < n; ++i) {
    text += (i ? "," : "") + std::string(R"({"name": ")") + Name(i) + "\"";
    if (i % depth) text += R"(, "parent": ")" + Name(i - 1) + "\"";
    text += "}";
  }
  return text + "]}";
}

// n objects, each with a component whose reference names another object.
std::string References(long n) {
  std::string text = header;
  for (long i = 0; i < n; ++i) {
    text += (i ? "," : "") + std::string(R"({"name": ")") + Name(i) + R"(", "components": {"Link": {"speed": 2, )" +
            R"("offset": [0, 1, 0], "target": ")" + Name((i * 7919) % n) + "\"}}}";
  }
  return text + "]}";
}

// n instances of a prefab whose component names its own part, each part
// patched by the instance.
std::string PrefabInstances(long n) {
  std::string text = header;
  for (long i = 0; i < n; ++i) {
    text += (i ? "," : "") + std::string(R"({"name": ")") + Name(i) + R"(", "prefab": "Pointer", "position": [)" +
            std::to_string(i % 89) + R"(, 0, 0], "overrides": {"tip": {"position": [0, 2, 0]}}})";
  }
  return text + "]}";
}

// One value nested `depth` deep in a comment of the level values.
std::string NestedComment(long depth) {
  return R"({"values": {"dropHeight": -5, "ballStart": [0, 1, 0], "comment": )" + std::string(depth, '[') +
         std::string(depth, ']') + R"(}, "objects": []})";
}

class Bench {
 public:
  Bench() {
    Log::SetEcho(false);
    components_.Register<Link>();
    prefabs_.Add("Pointer", nlohmann::json::parse(R"({
      "components": {"Link": {"target": "tip"}},
      "children": [{"name": "tip", "position": [0, 1, 0]}, {"name": "base"}]
    })"));
    auto scenes = std::make_shared<SceneRegistry>();
    scenes->Add("Course", [this](Engine& e) { BuildCourse(e, ParseLevel(text_, "bench.json"), components_, prefabs_); });
    scenes->Add("Empty", [](Engine&) {});
    engine_.SetSceneCatalog(scenes);
  }

  // One load of the course and the load that leaves it, timed together.
  void Run(benchmark::State& state, std::string text, long objects) {
    text_ = std::move(text);
    long long peak = 0;
    bool built = false;
    for (auto _ : state) {
      heapPeak = heapInUse.load();
      const long long before = heapInUse;
      built = engine_.LoadSceneNow("Course");
      engine_.LoadSceneNow("Empty");
      peak = std::max(peak, heapPeak - before);
    }
    state.SetComplexityN(objects);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["file_KB"] = static_cast<double>(text_.size()) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["built"] = built ? 1 : 0;
    if (!built) state.SetLabel(engine_.lastSceneError().substr(0, 120));
  }

 private:
  Engine engine_;
  ComponentRegistry components_;
  PrefabLibrary prefabs_;
  std::string text_;
};

// 10,000 to 80,000 objects, doubling; the time fitted to the count.
void Sizes(benchmark::internal::Benchmark* b) {
  for (long n = 10000; n <= 80000; n *= 2) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->Complexity();
}

// Courses nest a few levels deep; these chains are as deep as a file may go.
constexpr long chainDepth = 25;

void FlatListOfObjects(benchmark::State& state) { Bench().Run(state, FlatList(state.range(0)), state.range(0)); }
BENCHMARK(FlatListOfObjects)->Apply(Sizes);

void ChainsOfNestedChildren(benchmark::State& state) {
  Bench().Run(state, NestedChildren(state.range(0), chainDepth), state.range(0));
}
BENCHMARK(ChainsOfNestedChildren)->Apply(Sizes);

void ChainsOfNamedParents(benchmark::State& state) {
  Bench().Run(state, ParentNames(state.range(0), chainDepth), state.range(0));
}
BENCHMARK(ChainsOfNamedParents)->Apply(Sizes);

void ReferencesByName(benchmark::State& state) { Bench().Run(state, References(state.range(0)), state.range(0)); }
BENCHMARK(ReferencesByName)->Apply(Sizes);

void PrefabInstancesWithOverrides(benchmark::State& state) {
  Bench().Run(state, PrefabInstances(state.range(0) / 3), state.range(0) / 3 * 3);
}
BENCHMARK(PrefabInstancesWithOverrides)
->Apply(Sizes);

// Hostile files: one chain of nested children far deeper than any course,
// and a comment nested 60,000 deep. Both must be refused, quickly.
void OneDeepChainOfChildren(benchmark::State& state) {
  Bench().Run(state, NestedChildren(state.range(0), state.range(0)), state.range(0));
}
BENCHMARK(OneDeepChainOfChildren)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

void DeeplyNestedComment(benchmark::State& state) {
  Bench().Run(state, NestedComment(state.range(0)), state.range(0));
}
BENCHMARK(DeeplyNestedComment)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
