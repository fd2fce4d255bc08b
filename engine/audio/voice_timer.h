#pragma once
// How long a voice has played on a clock of real seconds, not counting the
// time it spent paused. Kept by the backends for each voice they play.

namespace qv {

class VoiceTimer {
 public:
  void Start(double now) {
    played_ = 0;
    since_ = now;
    paused_ = false;
  }
  void Pause(double now) {
    if (paused_) return;
    played_ += now - since_;
    paused_ = true;
  }
  void Resume(double now) {
    if (!paused_) return;
    since_ = now;
    paused_ = false;
  }
  double Elapsed(double now) const { return played_ + (paused_ ? 0.0 : now - since_); }
  bool paused() const { return paused_; }

  // Position in a clip of `length` seconds: wrapped when looping, held at the
  // end otherwise.
  double Position(double now, double length, bool loop) const;

 private:
  double played_ = 0;
  double since_ = 0;
  bool paused_ = false;
};

}  // namespace qv
