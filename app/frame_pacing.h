#pragma once
// The calm rule the hosts pace their frames by. A frame that drew again no
// more than a quarter of the picture, with no input, is calm: a menu whose
// backdrop only turns its ball and star. After a calm frame the next comes
// at a slower rate, which such a slow turn shows just as smoothly, sparing
// the battery; a touch or key ends the wait at once.

namespace qv {

class RenderSystem;

inline constexpr double calmShare = 0.25;
inline constexpr int calmFrameRate = 30;

// Whether the frame `renderer` drew last, into a picture of width x height,
// was calm; never with input, nor without a renderer.
bool CalmFrame(const RenderSystem* renderer, int width, int height, bool input);

// The frame rate to keep after a frame: the host's own, or the calm rate
// when that is slower and the frame was calm.
int PacedFrameRate(int hostRate, bool calm);

}  // namespace qv
