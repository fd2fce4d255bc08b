/*
 * Keeps a single live ads manager and passes the game id and the player's consent to the engine's
 * ads client.
 */
#include "game/services/ads_manager.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/services/ads_client.h"
#include "game/services/service_settings.h"

namespace qv {

Handle<ADSManager> ADSManager::instance;

void ADSManager::DeclareFields(FieldList& fields) { fields.Add("gameId", gameId); }

void ADSManager::OnCreate() {
  // A later duplicate destroys its own object and must return at once, leaving the first in place.
  if (ADSManager* live = Instance(); live && live != this) {
    gameObject().engine().DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  // An id already set is kept.
  if (gameId.empty()) gameId = services::adsGameId;
}

void ADSManager::OnDestroy() {
  // A destroyed duplicate must not clear the survivor's handle.
  if (Instance() == this) instance.Reset();
}

void ADSManager::Initialize(bool _consent) {
  AdsClient& client = AdsClient::For(gameObject().engine());
  // Test mode stays off: the consent is the player's own, not a test's.
  if (client.IsSupported()) client.Initialize(gameId, false);
  AdsMetaData record(consentCategory);
  record.Set(consentKey, _consent ? "true" : "false");
  client.SetMetaData(record);
}

}  // namespace qv
