// The bytes a recorded run is kept in: steering and frame lengths come back
// bit for bit, the path to the millimetre, and damaged bytes are refused.

#include "game/core/run_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cmath>
#include <random>

#include "engine/time/frame_grid.h"

namespace qv {
namespace {

// A run of `seconds` of play where everything the controller reads changes
// every step, as with a phone's accelerometer, and the ball rolls and jumps.
RunRecord NoisyRun(double seconds, unsigned seed = 7) {
  // A fixed seed makes each call with the same arguments build the same run, so a failure can be
  // repeated.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> noise(-0.01f, 0.01f);
  RunRecord run;
  run.level = 4;
  run.course = 0x1234567890abcdefull;
  run.accumulator = 0.0137;
  // Physics runs at 50 steps a second and the display at about 60 frames, so the two lists differ
  // in length: 30 s give 1500 steps and 1800 frames.
  const int steps = static_cast<int>(seconds * 50);
  const int frames = static_cast<int>(seconds * 60);
  FrameGrid grid;
  for (int f = 0; f < frames; ++f) {
    // A jittery display, and now and then a length off the grid.
    run.frames.push_back(f % 97 == 0 ? 0.0171234 : grid.Next(1.0 / 60 + noise(random) * 0.1));
  }
  const auto at = [frames](double share) { return static_cast<std::uint32_t>(share * frames); };
  // Events are listed in frame order. With 1800 frames, Pause falls on 540, Resume on 630,
  // Calibrate on 1080 and ForcedPause on 1799, the last valid index.
  run.events = {{5, RunEvent::TapToStart}, {at(0.3), RunEvent::Pause}, {at(0.35), RunEvent::Resume},
                {at(0.6), RunEvent::Calibrate}, {frames - 1u, RunEvent::ForcedPause}};
  Vec3 position{0, 1, 0};
  Vec3 velocity{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  for (int i = 0; i < steps; ++i) {
    RunStep step;
    const float t = i * 0.02f;
    step.steering.steered = i > 40;
    step.steering.h = std::clamp(0.3f * std::sin(t * 1.3f) + noise(random), -0.32f, 0.32f);
    step.steering.v = std::clamp(0.25f + 0.1f * std::cos(t * 0.7f) + noise(random), -0.32f, 0.32f);
    step.steering.cameraX = 90 + 40 * std::sin(t * 0.4f) + noise(random);
    step.steering.cameraY = 5 + (i % 500 < 100 ? 3 * std::sin(t) : 0);
    // The speeds change at step 2000, which is 40 s in, so only the 90-second run contains the
    // change.
    step.steering.moveSpeed = i < 2000 ? 6 : 7;
    step.steering.angularVelocity = i < 2000 ? 100 : 115;
    // The camera rotation is optional and set on one step in 333, so the encoding has to keep its
    // absence as well as its value.
    if (i % 333 == 0) step.steering.cameraRotation = glm::normalize(Quat(0.9f, 0.1f, 0.4f, 0.1f));
    velocity += Vec3{step.steering.h, i % 300 < 20 ? 3.0f : -0.5f, step.steering.v} * 0.02f * 9.81f;
    velocity = glm::clamp(velocity, Vec3{-8}, Vec3{8});
    position += velocity * 0.02f;
    // The distance covered along z in one step, divided by the radius 0.15, is the angle in
    // radians by which a rolling ball turns. Normalizing keeps rounding errors from building up
    // over thousands of products.
    rotation = glm::normalize(glm::angleAxis(velocity.z * 0.02f / 0.15f, Vec3{1, 0, 0}) * rotation);
    step.position = position;
    step.rotation = rotation;
    // Untimed stretches lie at the start, up to step 40, and from step 900 to 1000, so the flag
    // switches more than once in a run longer than 20 s.
    step.timed = i > 40 && (i < 900 || i > 1000);
    run.steps.push_back(step);
  }
  return run;
}

template <class T>
bool Same(T a, T b) {
  // Comparing the bytes is stricter than ==: it tells 0.0 from -0.0 and accepts a NaN with the
  // same bits. It suits plain numbers only, as padding bytes in a struct could differ.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(RunRecord, SteeringFramesAndEventsComeBackBitForBitAndThePathToTheMillimetre) {
  const RunRecord run = NoisyRun(30);
  RunRecord back;
  Decode(Encode(run), back);
  EXPECT_EQ(back.restart, run.restart);
  EXPECT_TRUE(Same(back.accumulator, run.accumulator));
  ASSERT_EQ(back.frames.size(), run.frames.size());
  for (std::size_t i = 0; i < run.frames.size(); ++i) {
    ASSERT_TRUE(Same(back.frames[i], run.frames[i])) << i;
  }
  ASSERT_EQ(back.events.size(), run.events.size());
  for (std::size_t i = 0; i < run.events.size(); ++i) {
    EXPECT_EQ(back.events[i].frame, run.events[i].frame);
    EXPECT_EQ(back.events[i].event, run.events[i].event);
  }
  ASSERT_EQ(back.steps.size(), run.steps.size());
  for (std::size_t i = 0; i < run.steps.size(); ++i) {
    const Steering& a = run.steps[i].steering;
    const Steering& b = back.steps[i].steering;
    ASSERT_EQ(a.steered, b.steered) << i;
    // The steering values are compared only on steered steps; on the others just the flag has to
    // survive.
    if (a.steered) {
      ASSERT_TRUE(Same(a.h, b.h) && Same(a.v, b.v) && Same(a.cameraX, b.cameraX) && Same(a.cameraY, b.cameraY)) << i;
      ASSERT_TRUE(Same(a.moveSpeed, b.moveSpeed) && Same(a.angularVelocity, b.angularVelocity)) << i;
      ASSERT_EQ(a.cameraRotation.has_value(), b.cameraRotation.has_value()) << i;
      if (a.cameraRotation) {
        ASSERT_TRUE(Same(a.cameraRotation->y, b.cameraRotation->y)) << i;
      }
    }
    // The path is stored with less precision than the steering, so each position may be off by up
    // to 0.9 mm.
    ASSERT_LE(glm::distance(run.steps[i].position, back.steps[i].position), 0.0009f) << i;
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // above 0.999 allows an error of about 5 degrees.
    ASSERT_GT(std::abs(glm::dot(run.steps[i].rotation, back.steps[i].rotation)), 0.999f) << i;
    ASSERT_EQ(run.steps[i].timed, back.steps[i].timed) << i;
  }
}

TEST(RunRecord, NinetySecondsOfEverChangingSteeringTakeLessThanAHundredKilobytes) {
  const EncodedRun encoded = Encode(NoisyRun(90));
  // 90 s are 4500 steps and 5400 frames, so the limit of 102,400 bytes leaves under 23 bytes a
  // step for steering, path and frame lengths together.
  EXPECT_LT(encoded.inputs.size() + encoded.path.size(), 100u * 1024u)
      << encoded.inputs.size() << " bytes of steering, " << encoded.path.size() << " of path";
}

TEST(RunRecord, DamagedOrForeignBytesAreRefusedSayingWhere) {
  const EncodedRun good = Encode(NoisyRun(5));
  struct Case {
    const char* name;
    EncodedRun bytes;
    const char* says;
  };
  EncodedRun flipped = good;
  // Flips a single bit in the middle of the path; the inputs stay whole, so the message has to
  // name the path.
  flipped.path[flipped.path.size() / 2] ^= 0x10;
  EncodedRun cut = good;
  cut.inputs.resize(cut.inputs.size() / 2);
  EncodedRun empty;
  // Both halves are undamaged but stand in each other's place, so this has to be caught by what
  // they are rather than by their condition.
  EncodedRun swapped{good.path, good.inputs};
  for (const Case& c : {Case{"a flipped bit", flipped, "path: damaged"}, Case{"cut short", cut, "inputs: damaged"},
                        Case{"nothing", empty, "inputs: too short"}, Case{"swapped", swapped, "not a recorded run"}}) {
    RunRecord record;
    try {
      Decode(c.bytes, record);
      ADD_FAILURE() << c.name << " was taken for a run";
    } catch (const RunRecordError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << c.name << ": " << error.what();
    }
  }
}

// The argument counts physics steps of 0.02 s: 2118 / 50 = 42.36, and 3260 / 50 = 65.2, shown as
// 1:05.20. Minutes appear only from one minute on, and the seconds after them are padded to two
// digits.
TEST(RunRecord, TimesReadAsAPlayerReadsThem) {
  EXPECT_EQ(FormatRunTime(0), "0.00");
  EXPECT_EQ(FormatRunTime(2118), "42.36");
  EXPECT_EQ(FormatRunTime(3260), "1:05.20");
  EXPECT_EQ(FormatRunTime(30000), "10:00.00");
}

}  // namespace
}  // namespace qv
