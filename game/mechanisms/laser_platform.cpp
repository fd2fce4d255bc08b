/*
 * The alpha of one colour value is tweened here, and each physics step copies that colour to the
 * renderer through a property block. Enabling starts an endless pulse; the first trigger contact
 * swaps it for a fade and schedules the switch-off. OnCreate has to run before EnableLaser, since
 * it saves the colour that enabling restores.
 */
#include "game/mechanisms/laser_platform.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace qv {

void LaserPlatform::DeclareFields(FieldList& fields) {
  fields.Add("colorLaser", colorLaser);
  fields.Add("touchedLaser", touchedLaser);
}

void LaserPlatform::OnCreate() {
  _propBlock = MaterialPropertyBlock();
  _renderer = GetComponent<MeshRenderer>();
  defaultColorLaser = colorLaser;
}

void LaserPlatform::Start() { EnableLaser(); }

void LaserPlatform::EnableLaser() {
  // Drops a switch-off still pending from an earlier touch, which would otherwise hide the laser
  // just brought back.
  CancelInvoke();
  // A pulse or fade still running would fight the new pulse over the alpha.
  laserSequence.Kill();
  fade_.Kill();
  touchedLaser = false;
  colorLaser = defaultColorLaser;
  laserSequence = NewTweenSequence(Id());
  laserSequence.Append(TweenAlpha(
                           Id(), [this] { return colorLaser; }, [this](const Color& c) { colorLaser = c; },
                           pulseAlpha, pulseSeconds)
                           .SetEase(Ease::InOutSine));
  laserSequence.SetLoops(-1, LoopType::Yoyo);
  gameObject().SetActive(true);
}

void LaserPlatform::PhysicsStep() {
  _propBlock.SetColor(MaterialPropertyBlock::tintColor, colorLaser);
  if (MeshRenderer* renderer = _renderer.Get()) renderer->SetPropertyBlock(_propBlock);
}

void LaserPlatform::OnTriggerEnter(Collider&) {
  if (!touchedLaser) {
    laserSequence.Kill();
    // The fade lasts 2.5 s but the object goes off after 2.25 s, so the last 0.25 s of the fade is
    // cut short.
    fade_ =
        TweenAlpha(
            Id(), [this] { return colorLaser; }, [this](const Color& c) { colorLaser = c; }, 0, fadeSeconds)
            .SetEase(Ease::InOutSine);
    Invoke(&LaserPlatform::DisableLaser, vanishDelay);
  }
  touchedLaser = true;
}

void LaserPlatform::DisableLaser() { gameObject().SetActive(false); }

}  // namespace qv
