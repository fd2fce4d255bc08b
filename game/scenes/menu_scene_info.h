#pragma once
// The about screen of the menu scene: a navy window titled "ABOUT" with the
// title logo, the `version` line, the `OpenPrivacyPolicy` and `RateApp`
// links, `OpenWithdrawConsent` and `Authors` in its `content`, and the
// `withdrawConsent` view (`Show` asks for the consent again, `Back` returns)
// in its place when withdrawing. Built in two steps like the other screens.

#include "engine/core/engine.h"

namespace qv {

class Button;
class Info;
struct MenuPage;

// Where the privacy window finds the withdraw view and the content it replaces.
struct AboutParts {
  GameObject* content = nullptr;
  GameObject* withdrawConsent = nullptr;
  // The withdraw view's button that shows the privacy window again; its
  // click is bound by the privacy window's builder.
  Button* show = nullptr;
  Button* openWithdrawConsent = nullptr;
  Button* back = nullptr;
};

// The object "InfoScreen" with the Info screen and its button lock.
Info& CreateInfoScreen(Engine& engine);
AboutParts BuildInfoScreen(Engine& engine, Info& info, const MenuPage& page);

}  // namespace qv
