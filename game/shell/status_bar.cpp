/*
 * Connects the coin balance to the menu's two labels: Start registers a callback with GameManager,
 * then hands it the stored balance.
 */
#include "game/shell/status_bar.h"

#include <cmath>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"

namespace qv {

Handle<StatusBar> StatusBar::instance;

void StatusBar::DeclareFields(FieldList& fields) {
  fields.Add("countCoins", countCoins);
  fields.Add("menuCountCoins", menuCountCoins);
}

void StatusBar::OnCreate() {
  if (StatusBar* live = Instance(); live && live != this) {
    gameObject().engine().DestroyImmediate(gameObject());
    return;
  }
  instance = this;
}

void StatusBar::Start() {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  // The callback holds a handle, not a bare pointer, so a call after this bar is gone does
  // nothing.
  Handle<StatusBar> self(this);
  game->SetCoinTextReceiver(*this, [self](int coins) {
    if (self) self->SetCoins(coins);
  });
  // The balance is kept as a float; nearbyint rounds halves to even.
  game->SetCoins(static_cast<int>(std::nearbyint(pref::coins.Get())));
}

void StatusBar::OnDestroy() {
  // A rejected duplicate must not clear the handle to the bar that is still live.
  if (Instance() == this) instance.Reset();
}

void StatusBar::SetCoins(int value) {
  const std::string shown = std::to_string(value);
  if (countCoins) countCoins->text = shown;
  if (menuCountCoins) menuCountCoins->text = shown;
}

}  // namespace qv
