/*
 * Pulses an image's alpha along a cosine wave, starting from dark whenever the component is
 * enabled and returning to zero when it is disabled.
 */
#include "game/core/shine.h"

#include <cmath>
#include <numbers>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"

namespace qv {

void Shine::DeclareFields(FieldList& fields) {
  fields.Add("peakAlpha", peakAlpha);
  fields.Add("period", period);
  fields.Add("highlight", highlight);
}

void Shine::Start() {
  if (!highlight.Get()) highlight = GetComponent<Image>();
}

void Shine::OnEnable() {
  phase_ = 0;
  if (Image* image = highlight.Get()) image->SetEnabled(true);
}

void Shine::OnDisable() {
  SetAlpha(0);
  if (Image* image = highlight.Get()) image->SetEnabled(false);
}

// Real time: the finish panel may stand over a paused world.
void Shine::FrameStep() {
  // Guards the division below; the alpha then stays as it was.
  if (period <= 0) return;
  phase_ = std::fmod(phase_ + Time::unscaledDeltaTime() / period, 1.0);
  // Phase 0 gives 0, 0.25 gives 0.5 and 0.5 gives 1, so the wrap from 1 to 0 shows no jump.
  const double wave = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase_);
  SetAlpha(static_cast<float>(wave) * peakAlpha);
}

void Shine::SetAlpha(float alpha) {
  if (Image* image = highlight.Get()) image->SetAlpha(alpha);
}

}  // namespace qv
