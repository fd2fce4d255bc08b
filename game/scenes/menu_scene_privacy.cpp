/*
 * Builds the privacy window on its own canvas, creates the ads object and joins the window to the
 * about screen. The `PrivacyPolicy` component comes first; each helper then adds one part of the
 * window, binds its clicks to that component and stores in it the objects it has to switch or
 * recolour. The about screen must be built before this, because its `AboutParts` supply the
 * withdraw view and the buttons bound last.
 */
#include "game/scenes/menu_scene_privacy.h"

#include <algorithm>

#include "game/scenes/menu_scene_info.h"
#include "game/scenes/ui_kit.h"
#include "game/services/ads_manager.h"
#include "game/services/link_touch.h"
#include "game/services/privacy_policy.h"

namespace qv {

namespace {

using namespace ui;

constexpr Vec2 windowSize{1160, 780};
constexpr Vec2 boxSize{86, 86};
constexpr float acceptWidth = 760;
const Color linkColor = selectedBlue;
const Color linkPressed = primaryOrange;
const Color noteColor = Color::FromHex(0xC9D6EA);
const Color boxColor = Color::FromHex(0x0F1A2B);

// As the listener holds a `Handle` instead of a reference, a click does nothing once the handle
// yields no `PrivacyPolicy`.
std::function<void()> Bind(PrivacyPolicy& policy, void (PrivacyPolicy::*operation)()) {
  Handle<PrivacyPolicy> target(&policy);
  return [target, operation] {
    if (PrivacyPolicy* window = target.Get()) (window->*operation)();
  };
}

// Lets touches pass through a decorative image to the control behind it, and returns the image so
// that the caller can store it in the same statement. The object must carry an `Image`.
Image* NoTaps(GameObject& object) {
  auto* image = object.GetComponent<Image>();
  image->raycastTarget = false;
  return image;
}

// The icon, text and underline are centred together on the window, the
// line as long as the text.
void BuildLink(Engine& engine, Transform& window, PrivacyPolicy& policy) {
  constexpr float iconSize = 64;
  constexpr float gap = 16;
  // Fully transparent, this image is there to give the link a touch area of 760 units, wider than
  // the icon and text it holds.
  GameObject& link = MakeImage(engine, "OpenPrivacyPolicy", window, {0, 10}, {760, buttonHeight}, "", {0, 0, 0, 0});
  link.AddComponent<Button>()->onClick.AddListener(Bind(policy, &PrivacyPolicy::OpenPrivacyPolicy));
  Handle<PrivacyPolicy> target(&policy);
  // Reports the touch state apart from the click, so the link can change colour under the finger
  // before `OpenPrivacyPolicy` runs.
  link.AddComponent<LinkTouch>()->onTouch = [target](bool touch) {
    if (PrivacyPolicy* window = target.Get()) window->TouchPrivacyPolicy(touch);
  };
  Transform& at = link.transform();
  GameObject& text = MakeLabel(engine, "linkText", at, {0, 4}, {640, 80}, "Read the privacy policy", 42,
                               TextAnchor::MiddleCenter, linkColor);
  policy.linkText = text.GetComponent<Text>();
  // Capped at the label's own width, so that the underline never grows longer than the box of the
  // text. At the cap the icon's left edge lies at -360, still inside the link's -380.
  const float textWidth = std::min(policy.linkText->PreferredSize().x, 640.0f);
  // Half of the icon and gap, (64 + 16) / 2 = 40, whatever the text's width. With a text 480 wide,
  // the text spans -200 to 280 and the icon, centred at 40 - 240 - 16 - 32 = -248, spans -280 to
  // -216: the group runs from -280 to 280, centred on 0.
  const float textX = (iconSize + gap) / 2;
  ui::RectOf(text).SetAnchoredPosition({textX, 4});
  const float iconX = textX - textWidth / 2 - gap - iconSize / 2;
  policy.linkIcon = NoTaps(MakeImage(engine, "linkIcon", at, {iconX, 0}, {iconSize, iconSize}, "Info", linkColor));
  policy.linkLine = NoTaps(MakeImage(engine, "linkLine", at, {textX, -34}, {textWidth, 5}, "", linkColor));
  // The same colour the three parts were built with, so returning to the default after a touch
  // restores the first look.
  policy.colorDefault = linkColor;
  policy.colorTouch = linkPressed;
}

void BuildAcceptBox(Engine& engine, Transform& window, PrivacyPolicy& policy) {
  // The box and its words take the tap together, a thumb tall.
  GameObject& line = MakeImage(engine, "IAccept", window, {0, -130}, {acceptWidth, buttonHeight}, "", {0, 0, 0, 0});
  line.AddComponent<Button>()->onClick.AddListener(Bind(policy, &PrivacyPolicy::IAccept));
  GameObject& box = MakeImage(engine, "box", line.transform(), {-300, 0}, boxSize, "Button", boxColor);
  NoTaps(box);
  // The two faces lie on the same spot in the box and both are left active here; `policy` receives
  // both so that it can show one at a time.
  GameObject& yes = MakeImage(engine, "acceptYes", box.transform(), {0, 0}, boxSize, "Button", primaryOrange);
  NoTaps(yes);
  NoTaps(MakeImage(engine, "check", yes.transform(), {0, 0}, {60, 60}, "Check"));
  GameObject& no = MakeImage(engine, "acceptNot", box.transform(), {0, 0}, {70, 70}, "Button", boxColor);
  NoTaps(no);
  // A child of the window, not of `line`, so its place repeats the line's -130. It is 640 wide
  // around 90 and so starts at -230, clear of the box, whose right edge is at -300 + 43 = -257.
  // Moving the line means moving this too.
  MakeLabel(engine, "acceptText", window, {90, -130}, {640, 90}, "I accept the privacy policy", 42,
            TextAnchor::MiddleLeft);
  policy.acceptYes = &yes;
  policy.acceptNot = &no;
}

void BuildOkButton(Engine& engine, Transform& window, PrivacyPolicy& policy) {
  const Vec2 at{0, -280};
  const Vec2 size{420, 130};
  // A holder around the real button, at the same place and size as `inactiveButton`, so that
  // switching one off and the other on looks like a single button changing state.
  GameObject& active = MakeRect(engine, "activeButton", window, at, size);
  MakeButton(engine, "Ok", active.transform(), {0, 0}, size, {primaryOrange, "OK", "Check", 60},
             Bind(policy, &PrivacyPolicy::Ok))
      .GetComponent<Button>()
      ->mainAction = true;
  // Only a picture of the button: it has no `Button` component, hence no click to run.
  GameObject& inactive = MakeImage(engine, "inactiveButton", window, at, size, "Button", greyedOut);
  MakeLabel(engine, "label", inactive.transform(), {0, 0}, size, "OK", 60, TextAnchor::MiddleCenter,
            Color::FromHex(0xB8C0CC));
  policy.activeButton = &active;
  policy.inactiveButton = &inactive;
}

// Buttons missing from `about` are skipped, so a default `AboutParts` is accepted; the two view
// pointers are then copied as null.
void BindAbout(PrivacyPolicy& policy, const AboutParts& about) {
  policy.withdrawConsent = about.withdrawConsent;
  policy.info = about.content;
  if (about.openWithdrawConsent) {
    about.openWithdrawConsent->onClick.AddListener(Bind(policy, &PrivacyPolicy::OpenWithdrawConsent));
  }
  if (about.back) about.back->onClick.AddListener(Bind(policy, &PrivacyPolicy::CloseWithdrawConsent));
  if (about.show) about.show->onClick.AddListener(Bind(policy, &PrivacyPolicy::Show));
}

}  // namespace

PrivacyPolicy& BuildPrivacyWindow(Engine& engine, const AboutParts& about) {
  engine.CreateObject("ADSManager").AddComponent<ADSManager>();
  auto* policy = engine.CreateObject("PrivacyPolicy").AddComponent<PrivacyPolicy>();

  GameObject& canvas = MakeCanvas(engine, "privacyCanvas", privacyCanvasOrder);
  GameObject& root = MakeCover(engine, "privacyPolicy", canvas.transform(), {0, 0, 0, 0});
  GameObject& window = MakePanel(engine, "window", root.transform(), {0, 0}, windowSize);
  Transform& at = window.transform();
  MakeLabel(engine, "title", at, {0, 300}, {900, 110}, "YOUR PRIVACY", 70);
  GameObject& note = MakeLabel(engine, "note", at, {0, 160}, {1000, 180},
                               "Quorvel is free thanks to ads. Our advertising partner may use data about your "
                               "device to choose them. Please read the policy and accept it to play.",
                               40, TextAnchor::MiddleCenter, noteColor);
  note.GetComponent<Text>()->wrap = true;
  BuildLink(engine, at, *policy);
  BuildAcceptBox(engine, at, *policy);
  BuildOkButton(engine, at, *policy);
  // Hides the cover with everything on it. `PrivacyPolicy` sits on a separate object, so it stays
  // active and can switch the cover on again.
  root.SetActive(false);

  policy->privacyPolicy = &root;
  policy->window = &window;
  BindAbout(*policy, about);
  return *policy;
}

}  // namespace qv
