#pragma once
// A fresh engine per test, advanced in frames of virtual time, and a
// behaviour that records its callbacks so tests can check their order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace qv::testing {

constexpr double frameLength = 1.0 / 60.0;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  void RunFrames(int frames, double length = frameLength);
  // Whole frames until at least `seconds` of real time have passed.
  void RunSeconds(double seconds, double length = frameLength);

  std::unique_ptr<Engine> engine;
};

// Appends "<name>.<callback>" to a shared journal for every callback.
class Recorder : public Behaviour {
  QV_COMPONENT("Recorder")
 public:
  explicit Recorder(std::vector<std::string>* journal, std::string name = {})
      : journal_(journal), name_(std::move(name)) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void PhysicsStep() override { Note("physics"); }
  void FrameStep() override { Note("frame"); }
  void LateFrameStep() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnFocus(bool focus) override { Note(focus ? "focus" : "blur"); }

  bool recordSteps = true;

 private:
  void Note(std::string_view what);
  std::vector<std::string>* journal_;
  std::string name_;
};

}  // namespace qv::testing
