// The advertising start: ADSManager passes the consent as "gdpr" metadata
// whether or not the device supports advertising, initialises the service
// only where it is supported, and keeps one instance.

#include "engine/scene/game_object.h"
#include "engine/services/ads_client.h"
#include "game/services/ads_manager.h"
#include "game/services/service_settings.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

class AdsManagerTest : public EngineTest {
 protected:
  // Each call makes a new object. While an earlier manager lives, the new one destroys its own
  // object, so the returned reference is usable only if no other manager exists.
  ADSManager& Create(const std::string& name = "ADSManager") {
    return *engine->CreateObject(name).AddComponent<ADSManager>();
  }
  AdsClient& ads() { return AdsClient::For(*engine); }
};

TEST_F(AdsManagerTest, TheConsentReachesTheServiceAsGdprMetadataOnEveryDevice) {
  struct Case {
    bool supported;
    bool consent;
    std::vector<std::string> calls;
  };
  const std::string id = services::adsGameId;
  // The lists fix the order as well as the calls: the support check, then initialize where
  // supported, then the metadata.
  for (const Case& c : {Case{false, true, {"isSupported false", "metadata gdpr consent=true"}},
                        Case{false, false, {"isSupported false", "metadata gdpr consent=false"}},
                        Case{true, true, {"isSupported true", "initialize " + id + " testMode=false",
                                          "metadata gdpr consent=true"}}}) {
    SCOPED_TRACE(std::to_string(c.supported) + " " + std::to_string(c.consent));
    // Set before Initialize, which asks for it and decides by the answer whether to initialise the
    // service.
    ads().supported = c.supported;
    ADSManager& manager = Create();
    manager.Initialize(c.consent);
    // Taking the calls also clears them, so each case compares only its own.
    EXPECT_EQ(ads().TakeRecent(), c.calls);
    // The latest record is read, so those of earlier cases do not matter.
    EXPECT_EQ(ads().metaData().back().category, "gdpr");
    EXPECT_EQ(ads().metaData().back().Get("consent"), c.consent ? "true" : "false");
    // Otherwise the next case's manager would count as a second one and remove itself.
    engine->DestroyImmediate(manager.gameObject());
  }
}

TEST_F(AdsManagerTest, ASecondManagerDestroysItsOwnObjectWhileTheFirstLives) {
  ADSManager& first = Create("first");
  Create("second");
  EXPECT_EQ(ADSManager::Instance(), &first);
  EXPECT_EQ(engine->Find("second"), nullptr);
  engine->DestroyImmediate(first.gameObject());
  // Destroying the holder clears the instance, which lets the next manager take its place.
  EXPECT_EQ(ADSManager::Instance(), nullptr);
  ADSManager& next = Create("next");
  EXPECT_EQ(ADSManager::Instance(), &next);
}

TEST(AdsMetaData, AKeySetTwiceKeepsTheLaterValueAndAnUnsetKeyReadsEmpty) {
  AdsMetaData record("gdpr");
  record.Set("consent", "false");
  record.Set("consent", "true");
  EXPECT_EQ(record.values.size(), 1u);
  EXPECT_EQ(record.Get("consent"), "true");
  EXPECT_EQ(record.Get("other"), "");
}

}  // namespace
}  // namespace qv::testing
