/*
 * Enters the game's own component types into a ComponentRegistry, one call for each type, with no
 * branches and no state of its own. The level kit fills its registry here and then passes it to
 * BuildCourse together with the prefabs. No call takes anything from another. The types are
 * grouped by their use in the game, which does not always follow the folders their headers come
 * from.
 */
#include "game/scenes/game_components.h"

#include "engine/scene/component_registry.h"
#include "game/control/accelerometer.h"
#include "game/control/back_position.h"
#include "game/control/blob_shadow.h"
#include "game/control/camera_control.h"
#include "game/control/controller.h"
#include "game/control/joystick.h"
#include "game/control/jump.h"
#include "game/control/look_at.h"
#include "game/control/magnet.h"
#include "game/control/player_manager.h"
#include "game/control/rotation.h"
#include "game/control/swipe_area.h"
#include "game/control/tilt_availability.h"
#include "game/control/tilt_calibrate.h"
#include "game/core/course_piece.h"
#include "game/core/checkpoint.h"
#include "game/core/first_start.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay.h"
#include "game/core/player_trigger.h"
#include "game/core/shine.h"
#include "game/core/star.h"
#include "game/core/start_gameplay.h"
#include "game/core/time_count.h"
#include "game/mechanisms/activation_ball_lvl30.h"
#include "game/mechanisms/activation_platform.h"
#include "game/mechanisms/activation_platform_barrel.h"
#include "game/mechanisms/barrel.h"
#include "game/mechanisms/black_button.h"
#include "game/mechanisms/fly_platform.h"
#include "game/mechanisms/fly_platform_lvl28.h"
#include "game/mechanisms/laser_platform.h"
#include "game/mechanisms/multistage_fly_platform.h"
#include "game/mechanisms/parent_trigger.h"
#include "game/mechanisms/rolling_barrel.h"
#include "game/mechanisms/rotate_platform.h"
#include "game/mechanisms/script_enable_timer.h"
#include "game/mechanisms/security_camera.h"
#include "game/mechanisms/turnstile.h"
#include "game/mechanisms/upturned_road.h"
#include "game/mechanisms/white_button.h"
#include "game/menus/level_button.h"
#include "game/menus/balls.h"
#include "game/menus/levels.h"
#include "game/menus/info.h"
#include "game/menus/main_menu.h"
#include "game/menus/settings.h"
#include "game/menus/start_menu.h"
#include "game/menus/statistic.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_events.h"
#include "game/services/link_touch.h"
#include "game/services/privacy_policy.h"
#include "game/services/leaderboard_screen.h"
#include "game/services/share_button.h"
#include "game/services/share_sheet.h"
#include "game/shell/android_back.h"
#include "game/shell/audio_manager.h"
#include "game/shell/audio_state.h"
#include "game/shell/auto_graphics.h"
#include "game/shell/dialog_box.h"
#include "game/shell/disable_menu_buttons.h"
#include "game/shell/loading.h"
#include "game/shell/fit_width.h"
#include "game/shell/screen_safe_area.h"
#include "game/shell/splash_screen.h"
#include "game/shell/status_bar.h"

namespace qv {

// In the level kit the registry already holds the engine's types when it gets here, so a new game
// type needs a name that none of those uses. A new component needs its header above and a line
// below; without the line the code still compiles, but the type is missing from the registry.
void RegisterGameComponents(ComponentRegistry& registry) {
  // The course itself.
  registry.Register<CoursePiece>();
  // Saved state.
  registry.Register<FirstStart>();
  registry.Register<GameManager>();
  // The run of a level.
  registry.Register<Gameplay>();
  registry.Register<StartGameplay>();
  registry.Register<TimeCount>();
  registry.Register<Checkpoint>();
  // This is the component type. The "Star" in the finish panel is a sprite name and has nothing to
  // do with this entry.
  registry.Register<Star>();
  registry.Register<PlayerTrigger>();
  // The finish panel.
  registry.Register<Shine>();
  // The ball and its control.
  registry.Register<Controller>();
  // An entry only makes a type available. It puts nothing on the ball: an object has just the
  // components that a level file or a scene builder adds to it.
  registry.Register<Accelerometer>();
  registry.Register<TiltCalibrate>();
  registry.Register<TiltAvailability>();
  registry.Register<PlayerManager>();
  registry.Register<BlobShadow>();
  registry.Register<Jump>();
  registry.Register<Magnet>();
  registry.Register<Joystick>();
  registry.Register<SwipeArea>();
  // The level camera.
  registry.Register<CameraControl>();
  // The camera types come from the same folder as the ball's control, but stand apart because they
  // serve another object.
  registry.Register<LookAt>();
  registry.Register<Rotation>();
  registry.Register<BackPosition>();
  // Buttons, lasers and the security camera.
  registry.Register<BlackButton>();
  // The two buttons are separate types, not one type with a colour setting, so each needs its own
  // entry.
  registry.Register<WhiteButton>();
  registry.Register<LaserPlatform>();
  registry.Register<SecurityCamera>();
  // Barrels and activation platforms.
  registry.Register<Barrel>();
  registry.Register<RollingBarrel>();
  registry.Register<ActivationPlatform>();
  // The variant for one level is a type of its own beside the general platform, and is asked for
  // by its own name.
  registry.Register<ActivationBallLvl30>();
  registry.Register<ActivationPlatformBarrel>();
  // Moving and rotating platforms.
  registry.Register<FlyPlatform>();
  // Registered next to FlyPlatform, not in its place, so both names stay usable.
  registry.Register<FlyPlatformLvl28>();
  registry.Register<MultistageFlyPlatform>();
  registry.Register<RotatePlatform>();
  registry.Register<ParentTrigger>();
  // Small timed mechanisms.
  registry.Register<Turnstile>();
  registry.Register<UpturnedRoad>();
  registry.Register<ScriptEnableTimer>();
  // The main menu and the level selection.
  registry.Register<StartMenu>();
  // The menu is built by BuildMenuScene and not from a level file, yet its types go into the same
  // registry as those of the levels.
  registry.Register<MainMenu>();
  registry.Register<Levels>();
  registry.Register<LevelButton>();
  // The ball collection, the statistics and the settings.
  registry.Register<Balls>();
  // This is a component type. Gameplay also has a method called Statistic, which the finish
  // panel's button calls; the two share only the name.
  registry.Register<Statistic>();
  registry.Register<Settings>();
  // Audio.
  registry.Register<AudioManager>();
  registry.Register<AudioState>();
  // Scene changes, the back key and dialogs.
  registry.Register<Loading>();
  // The splash scene has a builder function too, so this entry is not what creates it.
  registry.Register<SplashScreen>();
  registry.Register<AndroidBack>();
  registry.Register<DialogBox>();
  registry.Register<DisableMenuButtons>();
  // Graphics quality, the safe area and the coin counter.
  registry.Register<AutoGraphics>();
  // The finish panel adds this one directly by type with AddComponent, which names the class in
  // code; the entry here serves lookups by name.
  registry.Register<ScreenSafeArea>();
  registry.Register<FitWidth>();
  registry.Register<StatusBar>();
  // Outside services.
  registry.Register<AnalyticsEvents>();
  // Privacy consent, advertising and the about screen.
  registry.Register<PrivacyPolicy>();
  registry.Register<LinkTouch>();
  // The declared name has ADS in capitals, unlike the header's file name, and the declared
  // spelling is the one that counts for a lookup.
  registry.Register<ADSManager>();
  registry.Register<Info>();
  // BuildFinishPanel creates this component by type on an object also named "ShareButton"; the
  // object's name and the component's name are separate things.
  registry.Register<ShareButton>();
  registry.Register<ShareSheet>();
  registry.Register<LeaderboardScreen>();
}

}  // namespace qv
