#pragma once
// One run of a level as it was played, enough to play it again through the
// real simulation and to show it as a ghost: the length of every frame from
// the moment the level scene was built, the player's operations (the tap,
// pauses, resumes, calibrations) with their frames, and for every physics
// step what the ball's controller read (the steering input and the camera
// it steered by) and where the ball then was. Plain data; Encode and Decode
// turn it into the compact bytes a best run is stored as.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace qv {

// The operations of the player that change the run, as they were called.
enum class RunEvent : std::uint8_t { TapToStart, Pause, ForcedPause, Resume, Calibrate };
inline constexpr int runEventCount = 5;
const char* RunEventName(RunEvent event);

// What the ball's controller read in one physics step.
struct Steering {
  bool steered = false;  // the controller ran this step
  float h = 0;           // its input, sideways and forward
  float v = 0;
  // The camera it steered by: heading and pitch, its rotation being the one
  // those make (pitch about x, heading about y, no roll) ...
  float cameraX = 0;
  float cameraY = 0;
  // ... unless the camera was turned some other way; then that rotation.
  std::optional<Quat> cameraRotation;
  float moveSpeed = 0;
  float angularVelocity = 0;

  // The rotation the controller saw.
  Quat CameraRotation() const;
};

struct RunStep {
  Steering steering;
  // The ball after the step, in the world.
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  bool timed = false;  // the level timer counted the step
};

struct RunEventAt {
  std::uint32_t frame = 0;  // frames since the scene was built, from 0
  RunEvent event = RunEvent::TapToStart;
};

struct RunRecord {
  // Stored with the bytes; a decoder refuses any other.
  static constexpr std::uint8_t version = 1;
  // Positions are kept to the millimetre.
  static constexpr float positionStep = 0.001f;

  int level = 0;
  // The course the run was played on (its files' fingerprint): a run of a
  // course since changed is not shown.
  std::uint64_t course = 0;
  // How the scene began: after a restart of the level, or fresh.
  bool restart = false;
  // Physics time left over, and the time scale, when the scene was built.
  double accumulator = 0;
  float timeScale = 1;
  std::vector<double> frames;  // each frame's real length
  std::vector<RunEventAt> events;
  std::vector<RunStep> steps;
  // The result at the finish line.
  int timedSteps = 0;  // the run's time, in physics steps the timer counted
  int stars = 0;
  int seconds = 0;  // the level timer's whole seconds

  double Seconds() const;
  // The frame of the tap that made the run live, or none.
  std::optional<std::uint32_t> TapFrame() const;
};

class RunRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The steering (frames, events, controller readings) and the path (the
// ball's poses and the timer's steps) as two byte strings.
struct EncodedRun {
  std::vector<std::uint8_t> inputs;
  std::vector<std::uint8_t> path;
};

EncodedRun Encode(const RunRecord& record);
// Fills everything but the header fields kept beside the bytes (level,
// result); throws RunRecordError saying what is wrong with bytes that are
// not a run of this version.
void Decode(const EncodedRun& encoded, RunRecord& record);

// The time of a run in the player's words: "42.36" or "1:05.20".
std::string FormatRunTime(int timedSteps);

}  // namespace qv
