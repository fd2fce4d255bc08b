#pragma once
// The privacy window of the menu scene, on a canvas of its own over the
// screens and under the message box: the `privacyPolicy` cover with its
// `window` (the `OpenPrivacyPolicy` link, the `IAccept` box showing
// `acceptYes` or `acceptNot`, and OK as `activeButton`/`Ok` or the greyed
// `inactiveButton`), and the "ADSManager" it starts. It binds the about
// screen's withdraw controls.

#include "engine/core/engine.h"

namespace qv {

class PrivacyPolicy;
struct AboutParts;

inline constexpr int privacyCanvasOrder = 800;

PrivacyPolicy& BuildPrivacyWindow(Engine& engine, const AboutParts& about);

}  // namespace qv
