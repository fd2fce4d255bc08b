#include "app/game_setup.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/platform.h"
#include "engine/platform/pref_system.h"
#include "engine/audio/audio_system.h"
#include "engine/services/analytics_client.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/drop_shadow.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/shell/sound_bank.h"

namespace qv {

namespace {

// The ball's shadow lies where a ray straight down from it meets the course.
bool ProbeGround(const Vec3& from, float maxDistance, Vec3& point, Vec3& normal) {
  Engine* engine = Engine::CurrentOrNull();
  PhysicsWorld* physics = engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
  if (!physics) return false;
  const GameObject* ball = engine->FindWithTag("Player");
  RaycastHit hit;
  if (!physics->Raycast(from, {0, -1, 0}, maxDistance, hit, ball ? ball->GetComponent<Rigidbody>() : nullptr)) {
    return false;
  }
  point = hit.point;
  normal = hit.normal;
  return true;
}

// Saved state goes to --data-dir or the default data folder. A store that
// cannot be opened is reported and the game runs on with what it could keep;
// so does a data folder that cannot be used, said once for everything that
// would have been saved there.
void SetUpStorage(Engine& engine, const CommandLine& options) {
  const std::filesystem::path folder = options.dataDir.empty() ? DefaultDataFolder() : std::filesystem::path(options.dataDir);
  std::string problem;
  if (!EnsureFolder(folder, problem)) {
    PlatformSystem& platform = engine.AddSystem<PlatformSystem>(PlatformSystem::WithoutSaving{}, folder, QV_VERSION);
    platform.launchBrowser = !options.headless;
    platform.controlWords = options.touchOnly ? TouchControlWords() : KeyboardControlWords();
    std::string message = problem + "; playing on with settings in memory, nothing is saved this run";
    if (platform.dataFolder() != folder) {
      message += " (screenshots go to " + platform.dataFolder().string() + " until the game ends)";
    }
    Log::Error(message);
    engine.AddSystem<PrefSystem>();
    return;
  }
  PlatformSystem& platform = engine.AddSystem<PlatformSystem>(folder, QV_VERSION);
  platform.launchBrowser = !options.headless;
  // This program is played at a keyboard, in a window or a page, or on a
  // phone's page by touch.
  platform.controlWords = options.touchOnly ? TouchControlWords() : KeyboardControlWords();
  std::string storeProblem;
  // A store that cannot be opened has logged why; the game goes on with it.
  engine.AddSystem<PrefSystem>().OpenInFolder(folder, storeProblem);
}

}  // namespace

void KeepNoConsoleRecords(Engine& engine) {
  Log::SetKeepRecent(false);
  if (auto* audio = engine.GetSystem<AudioSystem>()) audio->cues().SetKeeping(false);
  AnalyticsClient::For(engine).SetKeepRecent(false);
}

bool SetUpGame(Engine& engine, const CommandLine& options, std::string& error) {
  // Nothing to play is said before anything opens, never a menu without levels.
  if (!ChooseGameFiles(options.dataPath, error)) return false;
  SetUpStorage(engine, options);
  InputSystem& input = engine.AddSystem<InputSystem>(engine);
  // Before the first scene, whose managers take the screen's size as they start.
  if (options.windowWidth && options.windowHeight) {
    input.screen().width = *options.windowWidth;
    input.screen().height = *options.windowHeight;
  }
  engine.AddSystem<EventSystem>(engine);
  // Texts are measured headless too, so a missing font stops the start cleanly.
  if (!Text::InterfaceFont(error)) return false;
  engine.AddSystem<PhysicsWorld>();
  DropShadow::SetGroundProbe(ProbeGround);
  // The host chose the sound output; the audio system makes the clips it needs.
  if (auto* audio = engine.GetSystem<AudioSystem>()) {
    audio->RegisterClips(SoundBankRecipes());
  }
  engine.SetSceneCatalog(MakeGameScenes(options.levelFile));
  std::string scene(firstScene);
  if (options.level) scene = "Level_" + std::to_string(*options.level);
  if (!options.levelFile.empty()) scene = levelFileScene;
  if (options.level && !engine.sceneCatalog()->Has(scene)) {
    error = "there is no level " + std::to_string(*options.level) + " in " + LevelsFolder().string();
    return false;
  }
  if (!engine.LoadSceneNow(scene)) {
    error = engine.lastSceneError();
    return false;
  }
  // A level opened from the command line is played as if the level selection
  // had loaded it; the scene's components read the number when they start.
  if (options.level) {
    if (GameManager* settings = GameManager::Instance()) settings->currentLevel = *options.level;
  }
  return true;
}

}  // namespace qv
