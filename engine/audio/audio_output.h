#pragma once
// Chooses where the engine's sound goes and installs the audio system with
// that backend: the sound device for windowed runs, nothing for headless ones.

namespace qv {

class Engine;
class AudioSystem;

enum class AudioOutput { Silent, Device };

// With Device, a sound device that cannot be opened is a warning in the log,
// and the game runs on silently. The backends time voices on the engine's
// real-time clock, which must outlive the system.
AudioSystem& InstallAudio(Engine& engine, AudioOutput output);

}  // namespace qv
