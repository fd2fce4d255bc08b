#pragma once
// A finished level's best run on its button in the level selection: the
// best time under the star marks, and a long press on the button that
// watches the best run played again. On the button's open face, beside its
// LevelButton; reads the store once, when it is first shown.

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace qv {

class Text;

class LevelBest : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  QV_COMPONENT("LevelBest")
 public:
  // Held this long (real time), a press watches the best run instead.
  static constexpr float holdSeconds = 0.6f;
  // Progress 2 and above: the level has been finished.
  static constexpr int finishedProgress = 2;

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void FrameStep() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

  // Plays the level's best run; nothing without one.
  void Watch();

  int levelNum = 0;
  // The fingerprint of the level's course as it is now.
  std::uint64_t course = 0;
  Handle<Text> timeLabel;
  std::string bestTime;
  bool holding = false;

 private:
  double pressedAt_ = 0;
  bool watched_ = false;
};

}  // namespace qv
