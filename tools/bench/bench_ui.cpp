// The interface event system's cost per frame: layout of every canvas, then a
// raycast and the pointer notifications for each finger, on a menu-sized
// canvas of 300 widgets.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

constexpr int panels = 10;
constexpr int widgetsPerPanel = 29;  // with the panels: 300 widgets

GameObject& Widget(Engine& engine, std::string name, GameObject& parent, Vec2 position, Vec2 size) {
  GameObject& object =
      engine.CreateObject(std::move(name), &parent.transform(), std::make_unique<RectTransform>());
  // The cast holds because the object was created with a RectTransform just above.
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

// Ten panels in a row, each a grid of buttons (image, button, label) and a slider.
void BuildMenu(Engine& engine) {
  GameObject& canvas = engine.CreateObject("Canvas", nullptr, std::make_unique<RectTransform>());
  canvas.AddComponent<CanvasScaler>();
  canvas.AddComponent<Canvas>();
  for (int p = 0; p < panels; ++p) {
    // Centres run from -864 to 864 in steps of 192; with a width of 180 that leaves a gap of 12
    // between neighbours.
    GameObject& panel = Widget(engine, "panel" + std::to_string(p), canvas, {-864 + 192 * p, 0}, {180, 1000});
    panel.AddComponent<Image>();
    for (int w = 0; w < widgetsPerPanel; ++w) {
      // Rows are 33 apart and 30 high: the last, w = 28, sits at 480 - 924 = -444, still inside
      // the panel's 1000 units.
      GameObject& widget = Widget(engine, "w" + std::to_string(w), panel, {0, 480 - 33 * w}, {170, 30});
      widget.AddComponent<Image>();
      // Even rows become buttons and odd ones sliders: 15 and 14 in each panel.
      if (w % 2 == 0) {
        widget.AddComponent<Button>()->onClick.AddListener([] {});
        widget.AddComponent<Text>("Button");
      } else {
        widget.AddComponent<Slider>();
      }
    }
  }
}

void EventSystemFrame(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  auto& input = engine.AddSystem<InputSystem>(engine);
  auto& events = engine.AddSystem<EventSystem>(engine);
  BuildMenu(engine);
  const bool moving = state.range(0) != 0;
  // Both fingers go down before the timed loop, and one whole engine frame runs with them, so the
  // loop starts with the touches already under way.
  input.scripted().TouchDown(0, {500, 540});
  input.scripted().TouchDown(1, {1400, 300});
  engine.Frame(1.0 / 60.0);
  float x = 0;
  for (auto _ : state) {
    if (moving) {
      // x climbs from 0 to 101 and then drops back to 0, so the first finger sweeps from 500 to
      // 601 and jumps back once every 102 frames.
      x = x > 100 ? 0 : x + 1;
      input.scripted().TouchMove(0, {500 + x, 540});
      input.scripted().TouchMove(1, {1400 - x, 300 + x});
    }
    // The two systems are stepped directly instead of through a whole engine frame, which keeps
    // other work out of the time. Input goes first so that the event system works on this pass's
    // touches.
    input.FrameInput();
    events.FrameInput();
    benchmark::DoNotOptimize(events.IsPointerOverGameObject(0));
  }
  // 10 × (29 + 1) = 300; the canvas object itself is not counted.
  state.counters["widgets"] = panels * (widgetsPerPanel + 1);
  state.counters["touches"] = 2;
  state.SetLabel(moving ? "both fingers dragging" : "both fingers held still");
}
BENCHMARK(EventSystemFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
