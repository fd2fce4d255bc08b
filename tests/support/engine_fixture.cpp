/*
 * Drives a fresh engine by hand in frames of a given length, and writes the recorder's journal.
 */
#include "support/engine_fixture.h"

#include "engine/core/log.h"

namespace qv::testing {

EngineTest::EngineTest() {
  Log::SetEcho(false);
  engine = std::make_unique<Engine>();
}

EngineTest::~EngineTest() { engine.reset(); }

void EngineTest::RunFrames(int frames, double length) {
  for (int i = 0; i < frames; ++i) engine->Frame(length);
}

void EngineTest::RunSeconds(double seconds, double length) {
  // The small margin absorbs rounding in the summed frame times, which could otherwise cost one
  // frame too many.
  const double end = engine->time().realtime + seconds - 1e-9;
  while (engine->time().realtime < end) engine->Frame(length);
}

void Recorder::Note(std::string_view what) {
  const bool step = what == "physics" || what == "frame" || what == "late";
  // Only the three repeating steps can be muted; other callbacks are still noted.
  if (step && !recordSteps) return;
  journal_->push_back((name_.empty() ? gameObject().name() : name_) + "." + std::string(what));
}

}  // namespace qv::testing
