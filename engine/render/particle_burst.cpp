/*
 * Throws out particles and ages them until they expire. Play and the continuous rate both go
 * through Emit, and Simulate, run by the frame step, moves, removes and refills the one particle
 * list. Randomness comes from a private state with a fixed start, so results depend on the order
 * of draws.
 */
#include "engine/render/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace qv {

void ParticleBurst::DeclareFields(FieldList& fields) {
  fields.Add("count", count);
  fields.Add("speed", speed);
  fields.Add("speedSpread", speedSpread);
  fields.Add("lifetime", lifetime);
  fields.Add("size", size);
  fields.Add("gravity", gravity);
  fields.Add("color", color);
  fields.Add("emitRate", emitRate);
  fields.Add("playOnStart", playOnStart);
  fields.Add("additive", additive);
  fields.Add("spreadAngle", spreadAngle);
}

void ParticleBurst::Start() {
  if (playOnStart) Play();
}

void ParticleBurst::FrameStep() { Simulate(Time::deltaTime()); }

void ParticleBurst::Play() {
  playing_ = true;
  Emit(count);
}

// Only ends continuous emission; particles in flight live out their time.
void ParticleBurst::Stop() { playing_ = false; }

float ParticleBurst::Random01() {
  // xorshift: cheap, and the same burst every run.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return static_cast<float>(random_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleBurst::Emit(int amount) {
  const Vec3 origin = transform().position();
  // Particles leave around the emitter's own up, so turning it aims the spray.
  const Quat aim = transform().rotation();
  const float maxTilt = std::clamp(spreadAngle, 0.0f, 180.0f) * Deg2Rad;
  for (int i = 0; i < amount; ++i) {
    const float turn = Random01() * 2 * Pi;
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap. At 180
    // degrees a draw of 0.5 gives a tilt of 90.
    const float tilt = std::acos(1 - Random01() * (1 - std::cos(maxTilt)));
    const Vec3 direction =
        aim * Vec3{std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
    Particle p;
    p.position = origin;
    p.velocity = direction * speed * (1 + speedSpread * (Random01() * 2 - 1));
    p.life = lifetime * (0.7f + 0.6f * Random01());
    p.size = size * (0.7f + 0.6f * Random01());
    particles_.push_back(p);
  }
}

void ParticleBurst::Simulate(float delta) {
  if (delta <= 0) return;
  for (Particle& p : particles_) {
    p.age += delta;
    p.velocity.y -= gravity * delta;
    // Drag in this form stays positive however long the step: 0.1 s keeps about 87 percent of the
    // speed.
    p.velocity *= 1 / (1 + 1.5f * delta);
    p.position += p.velocity * delta;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (playing_ && emitRate > 0) {
    // The fraction is carried over so that low rates still emit: 25 a second over 0.1 s makes 2
    // and keeps 0.5.
    emitCarry_ += emitRate * delta;
    const int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    Emit(whole);
  } else if (particles_.empty()) {
    playing_ = false;
  }
}

Color ParticleBurst::ColorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  Color c = color;
  c.a *= 1 - t * t;
  return c;
}

float ParticleBurst::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  return p.size * (1 - 0.5f * t);
}

}  // namespace qv
