#pragma once
// The ball collection of the menu scene: the main menu moves out of view,
// the menu camera flies to a preview ball in the backdrop, and the ball's
// name, the browse arrows, the footer with price and buy button and the coin
// status bar slide in around it. The player browses the shared ball list,
// buys a ball with coins or selects an owned one. Owned by the menu scene,
// on the object that carries its DisableMenuButtons.

#include <string>
#include <vector>

#include "engine/sequence/sequence.h"
#include "engine/tween/easing.h"
#include "game/core/ball_list.h"
#include "game/shell/panel_screen.h"

namespace qv {

class Button;
class Image;
class MeshRenderer;
class RectTransform;
class Text;

class Balls : public PanelScreen {
  QV_COMPONENT("Balls")

 public:
  static constexpr float slideTime = 0.5f;
  static constexpr float cameraTime = 1.5f;
  static constexpr float controlsDelay = 0.7f;
  static constexpr float handOverAfterControls = 0.6f;
  static constexpr float handOverExitDelay = 1;
  static constexpr float mainMenuSettle = 0.8f;
  static constexpr float mainMenuStagger = 0.25f;
  static constexpr float sideBarReturnTime = 1;
  static constexpr const char* selectLabel = "SELECT";
  static constexpr const char* buyLabel = "BUY";
  static constexpr const char* ownedPrice = "---";

  // Where the controls rest hidden and shown (reference canvas, local).
  static inline const Vec3 titleHidden{0, 700, 0};
  static inline const Vec3 titleShown{0, 306, 0};
  static inline const Vec3 nextHidden{2000, -2, 0};
  static inline const Vec3 nextShown{365, -2, 0};
  static inline const Vec3 backHidden{-2000, -2, 0};
  static inline const Vec3 backShown{-365, -2, 0};
  static inline const Vec3 footerHidden{0, -180, 0};
  static inline const Vec3 footerShown{0, 0, 0};
  static inline const Vec3 statusBarHidden{0, 180, 0};
  static inline const Vec3 statusBarShown{0, 0, 0};
  // The main menu's elements while the screen is open, and where the title
  // logo and play button stand when the main menu returns.
  static inline const Vec3 menuTopAway{0, 730, 0};
  static inline const Vec3 logoPlace{0, 320, 0};
  static inline const Vec3 playPlace{0, -50, 0};
  // The menu camera's two views (world positions).
  static inline const Vec3 previewView{-0.45f, -0.24f, 0.57f};
  static inline const Vec3 mainMenuView{7, 0, 0};

  // The main menu's balls button.
  void Open() override;
  // The close button, and the back key in state `balls`.
  void Close() override;
  // The browse arrows, with wrap-around.
  void Next();
  void Back();
  // The buy / select button.
  void Buy();
  // Target of the delayed call "BallsMenu": the controls slide in.
  void BallsMenu();
  // Shows ball `selected`.
  void Initialize();

  void DeclareFields(FieldList& fields) override;
  void Start() override;

  Handle<Transform> mainCamera;
  Handle<RectTransform> quorvel;
  Handle<RectTransform> playButton;
  Handle<RectTransform> tabBar;
  Handle<RectTransform> sideBar;
  Handle<GameObject> title;
  Handle<Text> titleText;
  Handle<RectTransform> titleTransform;
  Handle<RectTransform> nextButton;
  Handle<RectTransform> backButton;
  Handle<RectTransform> footer;
  Handle<GameObject> notCoins;
  Handle<GameObject> statusBar;
  Handle<RectTransform> statusBarTransform;
  Handle<Text> priceText;
  Handle<GameObject> buyButton;
  Handle<Button> buyBtn;
  Handle<Image> buyImg;
  Handle<Text> buyButtonText;
  std::string activeButton = "Button";
  std::string inactiveButton = "Button";
  // The buy button's tint with each sprite.
  Color activeTint{1, 1, 1, 1};
  Color inactiveTint{1, 1, 1, 1};
  Handle<GameObject> ballObject;
  std::string ballRubber{ballRubberMaterial};
  Handle<Transform> ballTransform;
  Handle<MeshRenderer> ballMesh;
  Handle<MeshRenderer> ballRenderer;
  int selected = 0;
  std::string prefs;
  bool purchased = false;
  // The ball list, in the order shared with the level's ball.
  std::vector<BallEntry> ball{BallList()};

 protected:
  std::string_view PanelName() const override { return "ballsScreen"; }
  BackState OwnBackState() const override { return BackState::balls; }

 private:
  static void MoveTo(const Handle<RectTransform>& rect, const Vec3& place);
  static void SlideTo(const Handle<RectTransform>& rect, const Vec3& place);
  int StoredSelection() const;
  void ShowPreview(const BallEntry& entry);
  void ShowBuyButton(const BallEntry& entry);
  void SetBuyButton(bool usable);
  void SlideMainMenuOut();
  void FlyCamera(const Vec3& to, Ease ease);
  void Browse(int step);
  Sequence MainMenu();
  Sequence DisableScreen(bool open);
};

}  // namespace qv
