#pragma once
// The ball collection of the menu scene: the preview ball on its stand in
// the backdrop, where the menu camera flies to, and the controls that slide
// in around it (ball name, browse arrows `Next` and `Back`, the footer with
// price, `Buy` and `Close`, the not-enough-coins note, the coin strip).
// Built in two steps: the component first, so the main page can offer its
// button, then the screen once the main page exists.

#include "engine/core/engine.h"

namespace qv {

class Balls;
class StartMenu;
struct MenuPage;

// The object "BallCollection" with the Balls screen, its button lock and
// the coin status bar.
Balls& CreateBallCollection(Engine& engine);
void BuildBallCollection(Engine& engine, Balls& balls, const MenuPage& page, const StartMenu& start,
                         Transform& camera);

}  // namespace qv
