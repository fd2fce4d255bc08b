// How long building a level's meshes takes: the whole set a course needs once
// when it loads, and the heaviest single shapes.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/mesh_gen.h"

namespace {

using namespace qv;

// One of each shape a course uses, in the sizes it typically asks for.
std::vector<MeshData> LevelMeshSet(BackdropStyle style) {
  std::vector<MeshData> meshes;
  meshes.push_back(Box({1, 1, 1}));
  meshes.push_back(RoundedBox({4, 0.5f, 4}, 0.1f, 4));
  meshes.push_back(RoundedBox({2, 0.5f, 8}, 0.1f, 4));
  meshes.push_back(Ramp({4, 1, 6}));
  meshes.push_back(Cylinder(0.5f, 1));
  meshes.push_back(Ball(0.25f));
  meshes.push_back(Sphere(0.25f, 12, 24));
  meshes.push_back(Star(0.3f, 0.13f, 0.08f));
  meshes.push_back(Torus(0.5f, 0.05f));
  meshes.push_back(Chevron(1, 0.6f, 0.2f, 0.03f));
  meshes.push_back(FanBlades(0.8f));
  meshes.push_back(Bollard(0.08f, 0.35f));
  meshes.push_back(Barrel(0.35f, 0.9f));
  meshes.push_back(Button(0.3f, 0.12f, Color(0.1f, 0.1f, 0.1f)));
  // The colour is an argument of the generator, so a dark and a light button are two meshes and
  // both are built.
  meshes.push_back(Button(0.3f, 0.12f, Color(0.95f, 0.95f, 0.95f)));
  meshes.push_back(LaserBeam(4, 0.08f));
  meshes.push_back(SecurityCameraHead(0.4f));
  meshes.push_back(Plane(1, 1));
  meshes.push_back(Quad(1, 1));
  meshes.push_back(Arch(4, 3, 0.3f, 0.4f));
  meshes.push_back(Basket());
  // The only shape here that depends on the style, so a difference in time between the two styles
  // comes from the backdrop.
  meshes.push_back(Backdrop({.style = style}));
  return meshes;
}

// Called after the timed loop, so the counting costs nothing in the figures. The totals help tell
// a slower generator from one that now makes more geometry.
void CountGeometry(benchmark::State& state, const std::vector<MeshData>& meshes) {
  std::size_t vertices = 0, triangles = 0;
  for (const MeshData& mesh : meshes) {
    vertices += mesh.vertices.size();
    triangles += mesh.TriangleCount();
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["triangles"] = static_cast<double>(triangles);
}

void BM_LevelMeshSet(benchmark::State& state) {
  const auto style = static_cast<BackdropStyle>(state.range(0));
  // Declared outside the loop so that the last set is still there to be counted. Each assignment
  // in the loop also frees the set before it, and that is part of the time.
  std::vector<MeshData> meshes;
  for (auto _ : state) {
    meshes = LevelMeshSet(style);
    benchmark::DoNotOptimize(meshes.data());
  }
  CountGeometry(state, meshes);
}
BENCHMARK(BM_LevelMeshSet)
    ->Arg(static_cast<int>(BackdropStyle::Mountains))
    ->Arg(static_cast<int>(BackdropStyle::Canyon))
    ->Unit(benchmark::kMicrosecond);

void BM_Backdrop(benchmark::State& state) {
  // From 96 by 8 to 192 by 16 the product of segments and rows grows from 768 to 3072, fourfold,
  // which is the growth to compare the times with.
  const BackdropShape shape{.segments = static_cast<int>(state.range(0)),
                            .rows = static_cast<int>(state.range(1))};
  for (auto _ : state) benchmark::DoNotOptimize(Backdrop(shape).vertices.data());
}
BENCHMARK(BM_Backdrop)->Args({96, 8})->Args({192, 16})->Unit(benchmark::kMicrosecond);

void BM_Ball(benchmark::State& state) {
  const int rings = static_cast<int>(state.range(0));
  // The third argument follows the rings at twice their number, so 16 rings go with 32 and 48 with
  // 96; the product grows ninefold, from 512 to 4608.
  for (auto _ : state) benchmark::DoNotOptimize(Ball(0.25f, rings, rings * 2).vertices.data());
}
BENCHMARK(BM_Ball)->Arg(16)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);

void BM_Basket(benchmark::State& state) {
  // The temporary mesh lives to the end of the statement, so the pointer is valid when it is used,
  // and freeing the mesh is timed along with building it.
  for (auto _ : state) benchmark::DoNotOptimize(Basket().vertices.data());
}
BENCHMARK(BM_Basket)->Unit(benchmark::kMicrosecond);

void BM_RoundedBox(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(RoundedBox({4, 0.5f, 4}, 0.1f, segments).vertices.data());
}
// Four segments is what LevelMeshSet asks for with this same box; twelve shows how the cost grows
// with rounder edges.
BENCHMARK(BM_RoundedBox)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
