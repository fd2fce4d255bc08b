#pragma once
// A particle system: Play() throws `count` soft sprites out from the object
// (sparkles of a pickup, the explosion of a barrel); with `emitRate` above 0
// it also emits continuously while playing. Particles move in world space,
// fall with `gravity`, and shrink and fade over their life. Simulated in the
// frame step in scaled time; drawn by the renderer as camera-facing quads.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class ParticleBurst : public Behaviour {
  QV_COMPONENT("ParticleBurst")
 public:
  struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float age = 0;
    float life = 1;
    float size = 0.2f;
  };

  void DeclareFields(FieldList& fields) override;
  void Start() override;
  void FrameStep() override;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Advances every particle by `delta` seconds (the frame step uses the scaled delta).
  void Simulate(float delta);

  const std::vector<Particle>& particles() const { return particles_; }
  // Colour of a particle at its age: the colour, fading out at the end.
  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

  int count = 24;
  float speed = 4;
  float speedSpread = 0.5f;
  float lifetime = 0.8f;
  float size = 0.25f;
  float gravity = 4;
  Color color = Color::FromHex(0xFFD24D);
  float emitRate = 0;
  bool playOnStart = false;
  bool additive = true;
  // Spread of the directions around up: 180 throws all around.
  float spreadAngle = 180;

 private:
  void Emit(int amount);
  float Random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitCarry_ = 0;
  std::uint32_t random_ = 0x9E3779B9u;
};

}  // namespace qv
