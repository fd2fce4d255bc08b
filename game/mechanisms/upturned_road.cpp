#include "game/mechanisms/upturned_road.h"

#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace qv {
namespace {

std::uint32_t NameSeed(const std::string& name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a: the same on every platform
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// A draw in [0, 1) from the generator's next number. The generator is the
// same everywhere; the standard distributions are not (each C++ library maps
// the numbers its own way), so the mapping is ours.
float Draw(std::mt19937& random) { return static_cast<float>(random() >> 8) * 0x1p-24f; }

}  // namespace

void UpturnedRoad::DeclareFields(FieldList& fields) {
  fields.Add("minSec", minSec);
  fields.Add("maxSec", maxSec);
  fields.Add("timer", timer);
  fields.Add("vectorX", vectorX);
  fields.Add("vectorZ", vectorZ);
}

void UpturnedRoad::Start() {
  random_.seed(NameSeed(gameObject().name()));
  vectorX = {180, 0, 0};
  vectorZ = {0, 0, 180};
  InitilizeTimer();
}

void UpturnedRoad::InitilizeTimer() {
  const float low = std::min(minSec, maxSec);
  const float high = std::max(minSec, maxSec);
  timer = low + (high - low) * Draw(random_);
  Invoke(&UpturnedRoad::Upturning, timer);
}

void UpturnedRoad::Upturning() {
  Invoke(&UpturnedRoad::InitilizeTimer, timer);
  const bool aboutX = Draw(random_) >= 0.5f;
  Flip(aboutX ? vectorX : vectorZ);
}

void UpturnedRoad::Flip(const Vec3& turn) {
  // Each frame adds only the step since the last one, so a flip that starts
  // while another is still turning adds to it instead of fighting over the
  // rotation.
  Transform* road = &transform();
  auto turned = std::make_shared<float>(0);
  TweenFloat(
      gameObject().Id(), [turned] { return *turned; },
      [road, turned, turn](float progress) {
        road->SetLocalRotation(road->localRotation() * EulerRotation(turn * (progress - *turned)));
        *turned = progress;
      },
      1, flipTime)
      .SetEase(Ease::InOutQuad);
}

}  // namespace qv
