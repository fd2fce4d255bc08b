/*
 * Starts sequences, resumes each when its wait is over and destroys its frames when it ends or is
 * stopped. An awaiter records the wait through BeginWait, and the Resume...Waits calls of the
 * frame phases test it against the time counters. An empty root marks a dead strand. The walking_
 * count delays erasing dead strands while any pass or coroutine is active, so indexes and
 * references stay good.
 */
#include "engine/sequence/sequence_runner.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/time/time.h"

namespace qv {
namespace {
// Scaled time is summed from float frame lengths; allow for their rounding.
constexpr double timeEpsilon = 1e-7;
}  // namespace

SequenceRunner::~SequenceRunner() { StopAll(); }

std::uint32_t SequenceRunner::Start(ObjectId owner, Sequence sequence) {
  Sequence::Handle handle = sequence.Release();
  if (!handle) return 0;
  auto strand = std::make_unique<Strand>();
  strand->runner = this;
  strand->id = nextId_++;
  strand->owner = owner;
  strand->root = handle;
  strand->leaf = handle;
  handle.promise().strand = strand.get();
  // The strand lives on the heap, so this reference holds even if the sequence starts others and
  // strands_ grows.
  Strand& ref = *strand;
  strands_.push_back(std::move(strand));
  // Copy the id first: a sequence that ends without waiting is finished inside Resume, which may
  // free the strand.
  const std::uint32_t id = ref.id;
  Resume(ref);
  return id;
}

void SequenceRunner::BeginWait(Strand& strand, WaitKind kind, double seconds) {
  strand.wait = kind;
  switch (kind) {
    case WaitKind::Seconds:
      strand.until = time_.time + seconds;
      strand.since = time_.frameCount;
      break;
    case WaitKind::PhysicsStep:
      strand.since = time_.physicsStepCount;
      break;
    case WaitKind::EndOfFrame:
      // A wait begun before the end-of-frame phase of frame 10 ends in that phase. One begun
      // inside it is marked 11 and so waits for the next frame.
      strand.since = inEndOfFrame_ ? time_.frameCount + 1 : time_.frameCount;
      break;
    default:
      strand.since = time_.frameCount;
      break;
  }
}

void SequenceRunner::Resume(Strand& strand) {
  QV_ASSERT(!strand.running, "a sequence cannot resume itself");
  strand.running = true;
  strand.wait = WaitKind::None;
  ++walking_;
  strand.leaf.resume();
  --walking_;
  strand.running = false;
  // The coroutine is suspended again here, so a stop requested while it ran can now destroy its
  // frame.
  if (strand.finished || strand.cancelled) Finish(strand);
}

void SequenceRunner::Finish(Strand& strand) {
  // Destroying the outermost frame destroys the nested ones it holds.
  Sequence::Handle root = std::exchange(strand.root, {});
  strand.leaf = {};
  strand.finished = true;
  if (root) root.destroy();
  // This may free the strand, so callers must not touch it after Finish.
  if (walking_ == 0) Compact();
}

void SequenceRunner::Stop(std::uint32_t id) {
  for (auto& strand : strands_) {
    if (strand->id != id || !strand->root) continue;
    if (strand->running) {
      // A frame cannot be destroyed while its code is executing, so leave that to Resume.
      strand->cancelled = true;  // ends when it next suspends
    } else {
      Finish(*strand);
    }
    return;
  }
}

void SequenceRunner::StopAllOf(ObjectId owner) {
  // Holds off Compact inside Finish, which would shift the elements under the loop index.
  ++walking_;
  for (std::size_t i = 0; i < strands_.size(); ++i) {
    Strand& strand = *strands_[i];
    if (!(strand.owner == owner) || !strand.root) continue;
    if (strand.running) {
      strand.cancelled = true;
    } else {
      Finish(strand);
    }
  }
  --walking_;
  if (walking_ == 0) Compact();
}

void SequenceRunner::StopAll() {
  ++walking_;
  for (std::size_t i = 0; i < strands_.size(); ++i) {
    Strand& strand = *strands_[i];
    if (!strand.root) continue;
    if (strand.running) {
      strand.cancelled = true;
    } else {
      Finish(strand);
    }
  }
  --walking_;
  if (walking_ == 0) Compact();
}

bool SequenceRunner::IsRunning(std::uint32_t id) const {
  return std::any_of(strands_.begin(), strands_.end(),
                     [id](const auto& s) { return s->id == id && s->root && !s->cancelled; });
}

std::size_t SequenceRunner::Count() const {
  return static_cast<std::size_t>(
      std::count_if(strands_.begin(), strands_.end(), [](const auto& s) { return s->root && !s->cancelled; }));
}

template <class Ready>
void SequenceRunner::ResumeWhere(WaitKind kind, Ready ready) {
  ++walking_;
  // Sequences started during this pass wait for the next one.
  const std::size_t count = strands_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Strand& strand = *strands_[i];
    // Resuming one strand may stop or change a later one, so each is checked when its turn comes.
    if (!strand.root || strand.running || strand.cancelled || strand.wait != kind) continue;
    if (ready(strand)) Resume(strand);
  }
  --walking_;
  if (walking_ == 0) Compact();
}

void SequenceRunner::ResumeFrameWaits() {
  // The strict comparison means a wait begun in frame 5 ends in frame 6 at the earliest. It also
  // keeps a sequence resumed by this pass from being resumed again by the seconds pass below.
  ResumeWhere(WaitKind::Frame, [this](const Strand& s) { return s.since < time_.frameCount; });
  ResumeWhere(WaitKind::Seconds, [this](const Strand& s) {
    return s.since < time_.frameCount && time_.time + timeEpsilon >= s.until;
  });
}

void SequenceRunner::ResumePhysicsWaits() {
  ResumeWhere(WaitKind::PhysicsStep, [this](const Strand& s) { return s.since < time_.physicsStepCount; });
}

void SequenceRunner::ResumeEndOfFrameWaits() {
  ResumeWhere(WaitKind::EndOfFrame, [this](const Strand& s) { return s.since <= time_.frameCount; });
}

void SequenceRunner::Compact() {
  std::erase_if(strands_, [](const auto& s) { return !s->root; });
}

}  // namespace qv
