/*
 * Runs trips from A to B or C and back, choosing the next target on the way home. GoPosB and
 * GoPosC note the trip in LastPos and end in GoPosA, which reads it to find the trip length. The
 * trigger callbacks keep the `ball` flag that GoPosA samples. C follows only a trip to B with a
 * load noticed, so a load that stays aboard gives B, C, B, C.
 */
#include "game/mechanisms/fly_platform_lvl28.h"

#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/mechanisms/platform_travel.h"

namespace qv {
namespace {

const std::vector<std::string_view>& GoPositionNames() {
  static const std::vector<std::string_view> names = {"PosB", "PosC"};
  return names;
}

const std::vector<std::string_view>& LastPositionNames() {
  static const std::vector<std::string_view> names = {"LastPosB", "LastPosC"};
  return names;
}

// Reads the position of a marker and hides it; with no marker the fallback comes back, so such a
// trip would have A as its end.
Vec3 MarkerPosition(const Handle<GameObject>& marker, const Vec3& fallback) {
  GameObject* object = marker.Get();
  if (!object) return fallback;
  object->SetActive(false);
  return object->transform().position();
}

}  // namespace

void FlyPlatformLvl28::DeclareFields(FieldList& fields) {
  fields.Add("platformB", platformB);
  fields.Add("platformC", platformC);
  fields.Add("positionA", positionA);
  fields.Add("positionB", positionB);
  fields.Add("positionC", positionC);
  fields.Add("ball", ball);
  fields.AddEnum("GoPos", GoPos, GoPositionNames());
  fields.AddEnum("LastPos", LastPos, LastPositionNames());
}

bool FlyPlatformLvl28::Validate(std::string& field, std::string& reason) const {
  const char* missing = !platformB ? "platformB" : !platformC ? "platformC" : nullptr;
  if (!missing) return true;
  field = missing;
  reason = "is not set: name the marker of that point";
  return false;
}

void FlyPlatformLvl28::Start() {
  positionA = transform().position();
  positionB = MarkerPosition(platformB, positionA);
  positionC = MarkerPosition(platformC, positionA);
  StartSequence(GoPosB());
}

Sequence FlyPlatformLvl28::GoPosB() {
  LastPos = LastPosition::LastPosB;
  co_await WaitForSeconds(restTime);
  TweenLocalPosition(transform(), positionB, tripToB).SetEase(Ease::InOutQuad);
  co_await WaitForSeconds(tripToB);
  StartSequence(GoPosA());
}

Sequence FlyPlatformLvl28::GoPosC() {
  LastPos = LastPosition::LastPosC;
  co_await WaitForSeconds(restTime);
  TweenLocalPosition(transform(), positionC, tripToC).SetEase(Ease::InOutQuad);
  co_await WaitForSeconds(waitAfterC);
  StartSequence(GoPosA());
}

Sequence FlyPlatformLvl28::GoPosA() {
  co_await WaitForSeconds(restTime);
  const bool fromC = LastPos == LastPosition::LastPosC;
  const float trip = fromC ? tripToC : tripToB;
  TweenLocalPosition(transform(), positionA, trip).SetEase(Ease::InOutQuad);
  co_await WaitForSeconds(loadCheckDelay);
  // Sampled once, loadCheckDelay into the trip home; a ball that arrives or leaves after this
  // moment doesn't change the next target.
  GoPos = ball ? GoPosition::PosC : GoPosition::PosB;
  // The rest of the trip home.
  co_await WaitForSeconds(trip - loadCheckDelay);
  // After C the answer is B whatever the load, because LastPos is still LastPosC.
  const bool toC = GoPos == GoPosition::PosC && LastPos == LastPosition::LastPosB;
  StartSequence(toC ? GoPosC() : GoPosB());
}

void FlyPlatformLvl28::OnTriggerStay(Collider& other) {
  // Set before the rider test, so whatever collider stays in the volume counts as load. If one of
  // two leaves, the exit clears the flag and the other's next stay call sets it again.
  ball = true;
  if (IsRider(other)) CarryRider(transform(), other);
}

void FlyPlatformLvl28::OnTriggerExit(Collider& other) {
  ball = false;
  if (IsRider(other)) DropRider(other);
}

}  // namespace qv
