/*
 * Converts elapsed play time into a clip position, with negative times and clips without length
 * giving zero.
 */
#include "engine/audio/voice_timer.h"

#include <algorithm>
#include <cmath>

namespace qv {

double VoiceTimer::Position(double now, double length, bool loop) const {
  const double elapsed = std::max(Elapsed(now), 0.0);
  if (length <= 0) return 0;
  if (loop) return std::fmod(elapsed, length);
  return std::min(elapsed, length);
}

}  // namespace qv
