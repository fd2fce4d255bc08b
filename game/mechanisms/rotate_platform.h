#pragma once
// A platform that rocks between its start orientation and the start turned
// by `rotateB` about world axes, resting `pauseTimer` at each end. Runs from
// level start for ever; with `fullRotate` it does nothing.

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace qv {

class RotatePlatform : public Behaviour {
  QV_COMPONENT("RotatePlatform")
 public:
  void DeclareFields(FieldList& fields) override;
  void Start() override;

  float timer = 2;         // seconds of one swing
  float pauseTimer = 1;    // seconds of rest after each swing
  Vec3 rotateB{0, 0, 30};  // Euler angles of one swing, degrees
  Vec3 rotateA{0, 0, 0};   // the swing back, −rotateB
  bool fullRotate = false;

 private:
  Sequence GoPosB();
  Sequence GoPosA();
  void Swing(const Vec3& by);
};

}  // namespace qv
