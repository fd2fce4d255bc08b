#pragma once
// A level-like world for the ball's tests: physics, scripted input, an
// in-memory preference store, the settings manager, a camera tagged
// "MainCamera", floors, and the ball as the level frame builds it.

#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/pref_system.h"
#include "game/control/accelerometer.h"
#include "game/control/controller.h"
#include "game/control/joystick.h"
#include "game/core/game_manager.h"
#include "game/shell/audio_manager.h"
#include "support/engine_fixture.h"

namespace qv::testing {

class BallTest : public EngineTest {
 protected:
  static constexpr float step = TimeState::fixedDeltaTime;
  // The device held screen-down towards the player: gravity straight along
  // the device's -y, so a calibration there is the identity.
  static constexpr Vec3 upright{0, -1, 0};

  BallTest()
      : world(engine->AddSystem<PhysicsWorld>()),
        input(engine->AddSystem<InputSystem>(*engine)),
        prefs(engine->AddSystem<PrefSystem>()) {}

  GameManager& Settings(int ballSpeed) {
    GameObject& object = engine->CreateObject("GameManager");
    GameManager& settings = *object.AddComponent<GameManager>();
    RunFrames(1);
    // A fresh store reads as sound off; the ball's tests listen for cues.
    settings.SetSound(true);
    settings.SetBallSpeed(ballSpeed);
    return settings;
  }

  // The audio manager on a silent backend, with a short clip for each cue
  // the ball plays.
  AudioManager& Audio() {
    audio = &InstallAudio(*engine, AudioOutput::Silent);
    GameObject& object = engine->CreateObject("AudioManager");
    auto* source = object.AddComponent<AudioSource>();
    AudioManager& manager = *object.AddComponent<AudioManager>();
    manager._audioSource = source;
    for (const std::string& clip : manager.bounceBall) audio->RegisterClip(AudioClip(clip, 0.05));
    audio->RegisterClip(AudioClip(manager.jump, 0.05));
    audio->cues().Take();
    return manager;
  }
  std::vector<std::string> Cues() { return audio->cues().Take(); }

  // The camera looking along its heading `yaw`, pitched down by `pitch`.
  Transform& Camera(float yaw = 0, float pitch = 0) {
    GameObject& camera = engine->CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetEulerAngles({pitch, yaw, 0});
    return camera.transform();
  }

  // A static box whose top face lies at `top`.
  GameObject& Floor(const Vec3& top = {0, 0, 0}, const Vec3& size = {200, 1, 200}) {
    GameObject& floor = engine->CreateObject("Floor");
    floor.transform().SetPosition(top - Vec3(0, size.y / 2, 0));
    floor.AddComponent<BoxCollider>()->size = size;
    return floor;
  }

  // The ball: tag "Player", sphere collider, rigid body, tilt reader and
  // controller, built like the level frame's.
  Controller& Ball(const Vec3& at = {0, BallFeel::radius, 0}) {
    GameObject& ball = engine->CreateObject("Ball");
    ball.SetTag("Player");
    ball.transform().SetPosition(at);
    auto* collider = ball.AddComponent<SphereCollider>();
    body = ball.AddComponent<Rigidbody>();
    BallFeel::Apply(*body, *collider);
    reader = ball.AddComponent<Accelerometer>();
    controller = ball.AddComponent<Controller>();
    return *controller;
  }

  // A ball away from everything: no gravity, no drag, nothing to roll on.
  Controller& FloatingBall(const Vec3& at = {0, 50, 0}) {
    Controller& ball = Ball(at);
    body->useGravity = false;
    body->drag = 0;
    body->angularDrag = 0;
    return ball;
  }

  // The on-screen joystick, switched to joystick control. Tests set its
  // output, as a drag would.
  Joystick& Stick() {
    GameObject& object = engine->CreateObject("Joystick");
    Joystick& stick = *object.AddComponent<Joystick>();
    controller->joystick = &stick;
    controller->control = Controller::joystickControl;
    return stick;
  }

  // The device's accelerometer from the next frame on.
  void Tilt(const Vec3& acceleration) {
    input.scripted().Tilt(acceleration);
    RunFrames(1);
  }
  // Exactly one physics step.
  void Step() { engine->Frame(step); }

  Vec3 Position() const { return body->transform().position(); }
  float GroundSpeed() const { return glm::length(Vec3{body->velocity.x, 0, body->velocity.z}); }

  PhysicsWorld& world;
  InputSystem& input;
  PrefSystem& prefs;
  AudioSystem* audio = nullptr;
  Rigidbody* body = nullptr;
  Accelerometer* reader = nullptr;
  Controller* controller = nullptr;
};

}  // namespace qv::testing
