#pragma once
// The platform of level 28 with three points: it shuttles A–B–A, but when
// something rides it one second after it leaves B its next trip goes to C
// (and a trip to C is always followed by one to B). Runs from level start
// for ever; carries the ball and activation balls like the other platforms.

#include <string>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "game/scenes/load_check.h"

namespace qv {

class FlyPlatformLvl28 : public Behaviour, public LoadCheck {
  QV_COMPONENT("FlyPlatformLvl28")
 public:
  enum class GoPosition { PosB, PosC };
  enum class LastPosition { LastPosB, LastPosC };

  // The fixed timeline, in seconds.
  static constexpr float restTime = 4;
  static constexpr float tripToB = 6;
  static constexpr float tripToC = 12;
  // At C the platform waits out its stay there and the rest before the trip back.
  static constexpr float waitAfterC = 18;
  // How long after leaving B (or C) the load is looked at.
  static constexpr float loadCheckDelay = 1;

  void DeclareFields(FieldList& fields) override;
  bool Validate(std::string& field, std::string& reason) const override;
  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Handle<GameObject> platformB;  // hidden on start
  Handle<GameObject> platformC;  // hidden on start
  Vec3 positionA{0, 0, 0};
  Vec3 positionB{0, 0, 0};
  Vec3 positionC{0, 0, 0};
  bool ball = false;  // something stays in the trigger volume
  GoPosition GoPos = GoPosition::PosB;
  LastPosition LastPos = LastPosition::LastPosB;

 private:
  Sequence GoPosB();
  Sequence GoPosC();
  Sequence GoPosA();
};

}  // namespace qv
