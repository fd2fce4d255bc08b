#pragma once
// The "Menu" scene, built in code: a mountain backdrop with a piece of
// course and the selected ball seen through the menu camera, the main menu
// page (title logo "QUORVEL", play button, tab bar, side bar, coin status
// bar), the level selection, the intro fader, and the shell's loading,
// back key, exit box and message box.
//
// Names that scripts tap or print: `Play` (inside `playButton`), `Balls`,
// `Statistic` (in `tabBar`), `Settings`, `Info` (in `sideBar`); in the level
// selection `episodes` with `buttonEpisode1`, `buttonEpisode2`, `Next`
// (inside `nextButton`), `Back` (inside `backButton`), `episodes/Close`,
// `episodeTitle`, `levelPages`, `levelsEpisode1`, `levelsEpisode2`, and one
// `LevelButton_N` per level (N = 1 … 30) whose `unlockButton` starts it.
// The intro cover is `MenuCanvas/fader` (the loading fader is another).

namespace qv {

class Engine;

void BuildMenuScene(Engine& engine);

}  // namespace qv
