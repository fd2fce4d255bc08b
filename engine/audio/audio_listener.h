#pragma once
// The global listener volume (0 … 1), which scales everything that sounds, as
// a static facade over the current engine's audio system. Without an audio
// system the volume reads 1 and changes go nowhere.

namespace qv {

class AudioListener {
 public:
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace qv
