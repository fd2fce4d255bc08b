/*
 * Collects the frame's camera, sky, light and fog into one FrameView. Only the first enabled sky,
 * light and fog count, and what the scene lacks keeps the struct's defaults, except the light,
 * which has its own fallback here. The sky is read before the fog, which may borrow its horizon
 * colour.
 */
#include "engine/render/frame_view.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/fog.h"
#include "engine/render/light.h"
#include "engine/render/sky.h"
#include "engine/scene/transform.h"

namespace qv {
namespace {

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Goes by the order FindObjectsOfType returns; null when none is enabled.
template <class T>
T* FirstEnabled(Engine& engine) {
  for (T* component : engine.FindObjectsOfType<T>()) {
    if (component->enabled()) return component;
  }
  return nullptr;
}

}  // namespace

FrameView FrameView::FromScene(Engine& engine, float aspect, int qualityLevel) {
  FrameView v;
  v.highQuality = qualityLevel >= 1;
  v.time = engine.time().time;
  if (Camera* camera = Camera::Main()) {
    v.hasCamera = true;
    v.view = camera->ViewMatrix();
    v.projection = camera->ProjectionMatrix(aspect);
    const Transform& t = camera->transform();
    v.cameraPosition = t.position();
    v.cameraRight = t.right();
    v.cameraUp = t.up();
    v.cameraForward = t.forward();
    v.clearToSky = camera->clearFlags == Camera::Clear::Sky;
    v.clearColor = camera->backgroundColor;
  }
  // The view applies first, then the projection. Without a camera both are still identity, and so
  // is the product.
  v.viewProjection = v.projection * v.view;

  if (Sky* sky = FirstEnabled<Sky>(engine)) {
    v.zenith = Rgb(sky->zenith);
    v.horizon = Rgb(sky->horizon);
    v.below = Rgb(sky->below);
    v.sunGlow = sky->sunGlow;
  }
  if (Light* light = FirstEnabled<Light>(engine)) {
    // Negated because sunDirection points towards the sun, against the light's forward.
    v.sunDirection = -glm::normalize(light->transform().forward());
    v.sunColor = Rgb(light->color) * light->intensity;
    v.ambientSky = Rgb(light->ambientSky);
    v.ambientGround = Rgb(light->ambientGround);
  } else {
    // A warm sun high at the front left.
    v.sunDirection = glm::normalize(Vec3(-0.5f, 0.75f, -0.45f));
    v.sunColor = Vec3(1.0f, 0.94f, 0.84f) * 0.64f;
    v.ambientSky = {0.52f, 0.55f, 0.60f};
    v.ambientGround = {0.36f, 0.34f, 0.32f};
  }
  if (Fog* fog = FirstEnabled<Fog>(engine)) {
    v.fog = true;
    v.fogStart = fog->start;
    v.fogEnd = fog->end;
    // Without a Sky, v.horizon is still the default colour.
    v.fogColor = fog->useHorizon ? v.horizon : Rgb(fog->color);
  }
  return v;
}

}  // namespace qv
