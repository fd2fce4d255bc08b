/*
 * Judges a frame by the share of the picture redrawn and caps the host's rate on a calm one.
 */
#include "app/frame_pacing.h"

#include <algorithm>

#include "engine/render/render_system.h"

namespace qv {

bool CalmFrame(const RenderSystem* renderer, int width, int height, bool input) {
  if (input || !renderer) return false;
  const double frame = static_cast<double>(width) * static_cast<double>(height);
  // The limit itself still counts: at 800 x 600, up to 120000 redrawn pixels.
  return static_cast<double>(renderer->stats().redrawnPixels) <= calmShare * frame;
}

int PacedFrameRate(int hostRate, bool calm) { return calm ? std::min(hostRate, calmFrameRate) : hostRate; }

}  // namespace qv
