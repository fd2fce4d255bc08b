#pragma once
// A floor of laser light that pulses while intact; the first touch of
// anything fades it out, and 2.25 s later its object (collider included) is
// switched off. EnableLaser brings it back, at start and at a checkpoint
// restore.

#include "engine/render/material_property_block.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_manager.h"

namespace qv {

class MeshRenderer;

class LaserPlatform : public Behaviour {
  QV_COMPONENT("LaserPlatform")
 public:
  static constexpr float pulseAlpha = 0.3f;
  static constexpr float pulseSeconds = 1;
  static constexpr float fadeSeconds = 2.5f;
  static constexpr float vanishDelay = 2.25f;

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void Start() override;
  void PhysicsStep() override;
  void OnTriggerEnter(Collider& other) override;

  void EnableLaser();
  void DisableLaser();

  Color colorLaser{1, 1, 1, 1};
  Color defaultColorLaser{1, 1, 1, 1};
  Handle<MeshRenderer> _renderer;
  MaterialPropertyBlock _propBlock;
  TweenHandle laserSequence;
  bool touchedLaser = false;

 private:
  TweenHandle fade_;
};

}  // namespace qv
