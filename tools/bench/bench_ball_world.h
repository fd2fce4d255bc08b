// The ground the ball benchmarks stand on: a floor, the main camera and a
// ball that rolls as the game's does.

#pragma once

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/control/controller.h"

namespace qv {

// The ball's body; the floor is `floorSize` metres a side.
inline Rigidbody& AddFloorCameraAndBall(Engine& engine, float floorSize) {
  GameObject& floor = engine.CreateObject("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>()->size = {floorSize, 1, floorSize};

  GameObject& camera = engine.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetEulerAngles({20, 35, 0});

  GameObject& ball = engine.CreateObject("Ball");
  ball.SetTag("Player");
  ball.transform().SetPosition({0, BallFeel::radius, 0});
  auto* collider = ball.AddComponent<SphereCollider>();
  Rigidbody& body = *ball.AddComponent<Rigidbody>();
  BallFeel::Apply(body, *collider);
  return body;
}

}  // namespace qv
