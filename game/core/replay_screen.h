#pragma once
// The controls over a replay: the run's level and time as it plays, a
// button that holds it still or plays it on, one that plays it at one, two
// or four times its speed, one that leaves it, and the message at its end,
// whether the run reached the finish line again or strayed from its path.
// Built with the replay's level scene, over its hidden interface.

#include "engine/scene/component.h"

namespace qv {

class Image;
class Text;

class ReplayScreen : public Behaviour {
  QV_COMPONENT("ReplayScreen")
 public:
  static constexpr const char* heldIcon = "Play";
  static constexpr const char* playingIcon = "Pause";

  void PauseOrPlay();
  void Speed();
  void Leave();
  void Again();
  void PlayLevel();
  // Shows what the player now holds: paused or not, the speed, an ending.
  void Refresh();

  void DeclareFields(FieldList& fields) override;
  void Start() override;
  void FrameStep() override;
  void OnFocus(bool hasFocus) override;

  Handle<Text> timeText;
  Handle<Text> speedText;
  Handle<Image> pauseIcon;
  Handle<GameObject> message;
  Handle<Text> messageTitle;
  Handle<Text> messageText;
  Handle<GameObject> controls;
  bool ended = false;
};

}  // namespace qv
