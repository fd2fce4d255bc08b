#pragma once
// A wait in real time for timed sequences that must go on while the time
// scale is 0 (a paused level, an open dialog): `co_await WaitForRealSeconds(0.3f);`

#include "engine/sequence/sequence.h"

namespace qv {

// Ends at the first frame on which `time` seconds of real time have passed
// since its first step; at once when `time` is 0 or less.
Sequence WaitForRealSeconds(float time);

}  // namespace qv
