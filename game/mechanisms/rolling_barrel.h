#pragma once
// A barrel that rolls back and forth for ever between its start and a
// marker (`barrelB`), spinning about its local x as it goes.

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "game/scenes/load_check.h"

namespace qv {

class RollingBarrel : public Behaviour, public LoadCheck {
  QV_COMPONENT("RollingBarrel")
 public:
  void DeclareFields(FieldList& fields) override;
  bool Validate(std::string& field, std::string& reason) const override;
  void Start() override;

  Handle<GameObject> barrelB;
  Vec3 positionA{0, 0, 0};
  Vec3 positionB{0, 0, 0};
  float timer = 3;
  float rotate = -600;

 private:
  Sequence PosA();
  Sequence PosB();
  // One trip to `target`: the move and the spin to `rotate` about x together.
  void Trip(const Vec3& target);
};

}  // namespace qv
