#pragma once
// The few calls the menu screens make into the shell and the services,
// each skipped when the manager it needs is not in the scene (a screen
// built alone in a test, a scene without sound).

namespace qv::menu {

// Starts the level behind the loading fade.
void LoadLevel(int levelNum);
void PlayClick();
void PlayMenuMusic();
// Fades the listener volume to `volume` over `duration` scaled seconds,
// replacing whatever fade the previous scene left running.
void FadeListenerVolume(float volume, float duration);
void ReportPlay();
void ReportSelectedLevel(int levelNum);
// True when the level has been finished with at least a third of its stars.
bool IsLevelFinished(int levelNum);
// The saved progress of a level: 0 locked, 1 open, 2 … 4 finished.
int LevelProgress(int levelNum);

}  // namespace qv::menu
