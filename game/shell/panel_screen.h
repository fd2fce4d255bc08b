#pragma once
// The way every menu screen comes and goes: its panel slides up from below
// the screen over a darkening blackout while the main menu page slides out
// at the top, the tab buttons go dead, and the back key is handed to the
// screen 0.3 s later; closing reverses it and hands the key back to the exit
// box. Menu screens derive from it, name their panel and back state, and
// override Open or Close where they differ. Owned by the menu scene.

#include <string>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "game/shell/back_state.h"

namespace qv {

class DisableMenuButtons;
class Image;
class RectTransform;

class PanelScreen : public Behaviour {
 public:
  static constexpr float slideTime = 0.25f;
  static constexpr float handOverDelay = 0.3f;
  static constexpr float blackoutAlpha = 0.7f;
  // A panel leaves the reference canvas by this much.
  static constexpr float screenHeight = 1080;

  // The opening tab button and the close button; the back key calls Close.
  virtual void Open();
  virtual void Close();

  // Targets of the delayed calls "AndroidBackState" and "AndroidBackStateExit".
  virtual void AndroidBackState();
  virtual void AndroidBackStateExit();

  void DeclareFields(FieldList& fields) override;
  void Start() override;

  Handle<GameObject> panel;
  Handle<RectTransform> _panel;
  Handle<GameObject> mainMenu;
  Handle<RectTransform> _mainMenu;
  Handle<Image> blackout;
  Handle<DisableMenuButtons> disableMenuButtons;

 protected:
  // The field name of the panel ("info", "statistic" …); `_` + it names its
  // transform.
  virtual std::string_view PanelName() const = 0;
  // The back state while the screen is open.
  virtual BackState OwnBackState() const = 0;
  // The analytics event of opening the screen.
  virtual void ReportOpened() {}
  virtual Vec3 OpenPosition() const { return {0, 0, 0}; }
  virtual Vec3 ClosedPosition() const { return {0, -screenHeight, 0}; }

  // The steps of Open and Close, for screens that change one of them.
  void ShowPanel();
  void HidePanel();
  // Hides the main menu once the panel is in, or the panel and the blackout
  // once it is out.
  Sequence DisableScreen(bool open);
};

}  // namespace qv
