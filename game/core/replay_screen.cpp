/*
 * Shows the state of the active ReplayPlayer and passes the player's button presses on to it. The
 * buttons change the player, and Refresh copies its pause state, speed and ending into the
 * interface; FrameStep calls it as frames pass, and the player calls it when something ends. With
 * no replay active, Refresh changes nothing.
 */
#include "game/core/replay_screen.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/gameplay.h"
#include "game/core/replay_player.h"
#include "game/core/time_count.h"
#include "game/shell/audio_manager.h"

namespace qv {
namespace {

ReplayPlayer* Player() { return ReplayPlayer::Playing(); }

void Click() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Click();
}

std::string Ending(const ReplayPlayer& player) {
  const ReplayPlayer::Outcome& outcome = player.outcome();
  const Gameplay* gameplay = Gameplay::Instance();
  // Without a Gameplay in the scene the total reads 0, and the text is still made.
  const int total = gameplay ? gameplay->starsTotal : 0;
  return "TIME " + FormatRunTime(outcome.timedSteps) + "   STARS " + std::to_string(outcome.stars) + "/" +
         std::to_string(total);
}

}  // namespace

void ReplayScreen::DeclareFields(FieldList& fields) {
  fields.Add("timeText", timeText);
  fields.Add("speedText", speedText);
  fields.Add("message", message);
  fields.Add("ended", ended);
}

void ReplayScreen::Start() { Refresh(); }

void ReplayScreen::PauseOrPlay() {
  if (ReplayPlayer* player = Player()) {
    player->SetPaused(!player->paused());
    Click();
  }
  Refresh();
}

void ReplayScreen::Speed() {
  if (ReplayPlayer* player = Player()) {
    player->NextSpeed();
    Click();
  }
  Refresh();
}

void ReplayScreen::Leave() {
  Click();
  if (ReplayPlayer* player = Player()) player->Leave();
}

void ReplayScreen::Again() {
  Click();
  if (ReplayPlayer* player = Player()) player->Again();
}

void ReplayScreen::PlayLevel() {
  Click();
  if (ReplayPlayer* player = Player()) player->PlayLevel();
}

void ReplayScreen::FrameStep() {
  if (const TimeCount* timer = TimeCount::Instance()) {
    // This is the live timer's count of level steps, not the time since the replay opened, so it
    // stands still whenever the timer does.
    if (Text* text = timeText.Get()) text->text = FormatRunTime(timer->countedSteps);
  }
  Refresh();
}

void ReplayScreen::OnFocus(bool hasFocus) {
  ReplayPlayer* player = Player();
  // Losing focus holds the replay, but regaining it does not play it on; that takes the button.
  if (!hasFocus && player && !player->paused()) {
    player->SetPaused(true);
    Refresh();
  }
}

void ReplayScreen::Refresh() {
  const ReplayPlayer* player = Player();
  if (!player) return;
  // The icon shows what a press would do: "Play" while held, "Pause" while playing.
  if (Image* icon = pauseIcon.Get()) icon->sprite = player->paused() ? heldIcon : playingIcon;
  if (Text* text = speedText.Get()) text->text = std::to_string(player->speed()) + "x";
  using Ending_ = ReplayPlayer::Ending;
  const Ending_ ending = player->outcome().ending;
  // A finished replay waits for the throw to be over, while a stopped one shows its message at
  // once. Ending Left brings no message, as the scene is already on its way out.
  const bool over = (ending == Ending_::Finished && player->throwDone()) || ending == Ending_::Departed ||
                    ending == Ending_::RanOut;
  // Refresh runs again and again after the end; `ended` lets the controls be swapped for the
  // message a single time.
  if (!over || ended) return;
  ended = true;
  if (GameObject* row = controls.Get()) row->SetActive(false);
  if (GameObject* panel = message.Get()) panel->SetActive(true);
  Text* title = messageTitle.Get();
  Text* text = messageText.Get();
  if (ending == Ending_::Finished) {
    if (title) title->text = "REPLAY OVER";
    if (text) text->text = Ending(*player);
  } else {
    // Another run is not shown in its place.
    if (title) title->text = "REPLAY STOPPED";
    if (text) {
      text->text = ending == Ending_::Departed
                       ? "THE BALL LEFT THE PATH IT TOOK IN THIS RUN:\nTHE GAME HAS CHANGED SINCE IT WAS PLAYED."
                       : "THE RECORD OF THIS RUN ENDS\nBEFORE THE FINISH LINE.";
    }
  }
}

}  // namespace qv
