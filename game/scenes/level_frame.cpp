#include "game/scenes/level_frame.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/fog.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky.h"

namespace qv {
namespace {

void BuildEnvironment(Engine& engine, const LevelValues& values) {
  GameObject& sun = engine.CreateObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();
  GameObject& sky = engine.CreateObject("Sky");
  auto* skyComponent = sky.AddComponent<Sky>();
  if (values.backdrop == "canyon") {
    skyComponent->SetCanyon();
  } else {
    skyComponent->SetMountains();
  }
  engine.CreateObject("Fog").AddComponent<Fog>();
}

GameObject& BuildBall(Engine& engine, const LevelValues& values) {
  GameObject& ball = engine.CreateObject("playerBall");
  ball.SetTag("Player");
  ball.transform().SetPosition(values.ballStart);
  auto* body = ball.AddComponent<Rigidbody>();
  body->mass = BallBody::mass;
  auto* collider = ball.AddComponent<SphereCollider>();
  collider->radius = BallBody::radius;
  auto* renderer = ball.AddComponent<MeshRenderer>("sphere", "ball:Basketball");
  renderer->radius = BallBody::radius;
  return ball;
}

GameObject& BuildCamera(Engine& engine, const LevelValues& values) {
  GameObject& camera = engine.CreateObject("mainCamera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition(values.ballStart + Vec3{0, 1.2f, -2.6f});
  camera.transform().LookAt(values.ballStart);
  camera.AddComponent<Camera>();
  return camera;
}

}  // namespace

LevelFrame BuildLevelFrame(Engine& engine, const LevelValues& values) {
  BuildEnvironment(engine, values);
  LevelFrame frame;
  frame.ball = &BuildBall(engine, values);
  frame.camera = &BuildCamera(engine, values);
  return frame;
}

}  // namespace qv
