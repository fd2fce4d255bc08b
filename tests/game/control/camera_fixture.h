#pragma once
// The part of a level scene that the camera and the joystick live in: input
// and the interface event system over a 1920 × 1080 screen, a HUD canvas
// 1280 units wide with the joystick (left) and the swipe area (right), the
// ball, and the main camera with its control. Frames are one physics step
// long unless a test says otherwise, so per-frame turns are easy to follow.

#include <memory>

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
#include "game/control/swipe_area.h"
#include "support/engine_fixture.h"

namespace qv::testing {

constexpr double stepFrame = TimeState::fixedDeltaTime;
constexpr Vec2 screenSize{1920, 1080};
// A point on the swipe area, which covers the right half of the screen.
constexpr Vec2 swipePoint{1400, 500};
// A point in the joystick's idle zone (bottom-left, 600 × 600 units = 900 px).
constexpr Vec2 stickPoint{400, 400};

class LevelCameraTest : public EngineTest {
 public:
  LevelCameraTest() : input(engine->AddSystem<InputSystem>(*engine)), events(engine->AddSystem<EventSystem>(*engine)) {
    BatchScope batch(*engine);
    BuildHud();
    ball = &engine->CreateObject("ball");
    accelerometer = ball->AddComponent<Accelerometer>();
    cameraObject = &engine->CreateObject("mainCamera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<Camera>();
    control = cameraObject->AddComponent<CameraControl>();
    control->target = &ball->transform();
    control->joystick = joystick;
    control->SetScreenResolution(screenSize.x, screenSize.y);
    swipeArea->cameraScript = control;
  }

  static RectTransform& RectOf(GameObject& object) { return dynamic_cast<RectTransform&>(object.transform()); }

  GameObject& MakeElement(std::string name, Transform& parent, bool raycast) {
    GameObject& object = engine->CreateObject(std::move(name), &parent, std::make_unique<RectTransform>());
    object.AddComponent<Image>()->raycastTarget = raycast;
    return object;
  }

  void BuildHud() {
    GameObject& canvas = engine->CreateObject("HUD", nullptr, std::make_unique<RectTransform>());
    CanvasScaler::AddJoystickScaler(canvas);
    canvas.AddComponent<Canvas>();

    GameObject& zone = MakeElement("joystick", canvas.transform(), true);
    RectOf(zone).SetAnchors({0, 0}, {0, 0});
    RectOf(zone).SetPivot({0, 0});
    RectOf(zone).SetSizeDelta(Joystick::idleZoneSize);
    GameObject& base = MakeElement("background", zone.transform(), false);
    RectOf(base).SetAnchors({0, 1}, {0, 1});
    RectOf(base).SetSizeDelta({200, 200});
    RectOf(base).SetAnchoredPosition(Joystick::restPosition);
    GameObject& knob = MakeElement("handle", base.transform(), false);
    RectOf(knob).SetSizeDelta({80, 80});
    joystick = zone.AddComponent<Joystick>();
    joystick->background = &RectOf(base);
    joystick->handle = &RectOf(knob);
    joystick->SetScreenResolution(screenSize.x);

    GameObject& swipe = MakeElement("swipeArea", canvas.transform(), true);
    RectOf(swipe).SetAnchors({0.5f, 0}, {1, 1});
    RectOf(swipe).SetSizeDelta({0, 0});
    swipeArea = swipe.AddComponent<SwipeArea>();
  }

  void Frames(int count) { RunFrames(count, stepFrame); }

  // Down in one frame, then each move in a frame of its own.
  void Press(int finger, Vec2 at) {
    input.scripted().TouchDown(finger, at);
    Frames(1);
  }
  void Move(int finger, Vec2 to) {
    input.scripted().TouchMove(finger, to);
    Frames(1);
  }
  void Release(int finger, Vec2 at) {
    input.scripted().TouchUp(finger, at);
    Frames(1);
  }

  // Heading change over the next frame.
  float TurnOverFrame() {
    const float before = control->x;
    Frames(1);
    return control->x - before;
  }

  RectTransform& Background() const { return *joystick->background; }
  RectTransform& Knob() const { return *joystick->handle; }
  RectTransform& Zone() const { return RectOf(joystick->gameObject()); }

  InputSystem& input;
  EventSystem& events;
  Joystick* joystick = nullptr;
  SwipeArea* swipeArea = nullptr;
  GameObject* ball = nullptr;
  Accelerometer* accelerometer = nullptr;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  CameraControl* control = nullptr;
};

}  // namespace qv::testing
