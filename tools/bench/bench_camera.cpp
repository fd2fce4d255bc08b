// Cost of the level camera's late frame step: the orbit in tilt mode, and in
// joystick mode with a swipe finger held on the interface; and LookAt's turn.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/control/accelerometer.h"
#include "game/control/camera_control.h"
#include "game/control/joystick.h"
#include "game/control/look_at.h"
#include "game/control/swipe_area.h"

namespace qv {
namespace {

// Times single calls of the camera's late step rather than whole frames. CameraScene builds one
// level-like scene; each benchmark builds its own, sets the ball or the scripted input, and calls
// LateFrameStep directly in the timed loop. In the two orbit benchmarks, frames run before the
// loop so that the input has passed through the engine by then. No frame runs inside a loop, so
// the rest of the frame's work stays out of the figures.
constexpr Vec2 swipePoint{1400, 500};

// The HUD with joystick and swipe area, the ball and the camera, as in a level.
struct CameraScene {
  // Must stay the first member: the initialisers of input and events below call AddSystem on it,
  // and members are initialised in the order they are declared.
  Engine engine;
  InputSystem& input = engine.AddSystem<InputSystem>(engine);
  EventSystem& events = engine.AddSystem<EventSystem>(engine);
  CameraControl* control = nullptr;
  LookAt* lookAt = nullptr;
  GameObject* ball = nullptr;

  CameraScene() {
    BatchScope batch(engine);
    GameObject& canvas = engine.CreateObject("HUD", nullptr, std::make_unique<RectTransform>());
    CanvasScaler::AddJoystickScaler(canvas);
    canvas.AddComponent<Canvas>();
    GameObject& zone = Element("joystick", canvas);
    auto& zoneRect = dynamic_cast<RectTransform&>(zone.transform());
    zoneRect.SetAnchors({0, 0}, {0, 0});
    zoneRect.SetPivot({0, 0});
    zoneRect.SetSizeDelta(Joystick::idleZoneSize);
    auto* joystick = zone.AddComponent<Joystick>();
    joystick->SetScreenResolution(1920);
    GameObject& swipe = Element("swipeArea", canvas);
    auto& swipeRect = dynamic_cast<RectTransform&>(swipe.transform());
    // With no size of its own, the rect spans its anchors exactly, the right half of the canvas.
    // On a screen 1920 wide that is x from 960 up, so the finger at 1400, moved later to 1440,
    // stays inside.
    swipeRect.SetAnchors({0.5f, 0}, {1, 1});
    swipeRect.SetSizeDelta({0, 0});
    auto* swipeArea = swipe.AddComponent<SwipeArea>();

    ball = &engine.CreateObject("ball");
    ball->AddComponent<Accelerometer>();
    GameObject& camera = engine.CreateObject("mainCamera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    control = camera.AddComponent<CameraControl>();
    control->target = &ball->transform();
    control->joystick = joystick;
    control->SetScreenResolution(1920, 1080);
    control->swipeRotate = true;
    swipeArea->cameraScript = control;
    lookAt = camera.AddComponent<LookAt>();
    lookAt->m_Target = &ball->transform();
    lookAt->speed = 2;
  }

  GameObject& Element(const char* name, GameObject& parent) {
    // The constructor casts the transform of what this returns to RectTransform by reference,
    // which would throw std::bad_cast if the object were created with a plain transform.
    GameObject& object = engine.CreateObject(name, &parent.transform(), std::make_unique<RectTransform>());
    object.AddComponent<Image>();
    return object;
  }
};

void CameraLateStepTilt(benchmark::State& state) {
  Log::SetEcho(false);
  CameraScene scene;
  scene.input.scripted().Tilt({0.3f, 0, -0.95f});
  scene.engine.Frame(1.0 / 60.0);
  scene.engine.Frame(1.0 / 60.0);
  for (auto _ : state) {
    scene.control->LateFrameStep();
    benchmark::DoNotOptimize(scene.control->position);
  }
}
BENCHMARK(CameraLateStepTilt)->Unit(benchmark::kNanosecond);

void CameraLateStepJoystickWithSwipe(benchmark::State& state) {
  Log::SetEcho(false);
  CameraScene scene;
  scene.control->control = CameraControl::joystickControl;
  scene.input.scripted().TouchDown(1, swipePoint);
  scene.engine.Frame(1.0 / 60.0);
  // The press and the move go into separate frames, so the finger is first seen down and then seen
  // to travel by (40, 20). It is not lifted before the loop, which keeps the swipe held while the
  // step is timed.
  scene.input.scripted().TouchMove(1, swipePoint + Vec2{40, 20});
  scene.engine.Frame(1.0 / 60.0);
  for (auto _ : state) {
    scene.control->LateFrameStep();
    benchmark::DoNotOptimize(scene.control->position);
  }
  // Shows which path was timed: 0 means that the camera held no swipe touch at the end, so the
  // time does not stand for the swipe case.
  state.counters["swipeTouch"] = scene.control->swipeTouch ? 1 : 0;
}
BENCHMARK(CameraLateStepJoystickWithSwipe)->Unit(benchmark::kNanosecond);

void LookAtLateStep(benchmark::State& state) {
  Log::SetEcho(false);
  CameraScene scene;
  scene.control->SetEnabled(false);
  scene.ball->transform().SetPosition({3, -2, 8});
  for (auto _ : state) {
    scene.lookAt->LateFrameStep();
    benchmark::DoNotOptimize(scene.lookAt->lTargetDir);
  }
}
BENCHMARK(LookAtLateStep)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
