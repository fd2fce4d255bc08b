// Explosive barrels through the real prefab: the ball, an activation ball or
// a cube sets one off once, with the burst, the bang (only with sound on),
// the blast and the "explosions" counter; EnableBarrel brings it back.

#include "game/mechanisms/barrel.h"

#include "button_course_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"

namespace qv::testing {
namespace {

constexpr const char* barrelAt0 = R"({"name": "keg", "prefab": "Barrel", "position": [0, 0.25, 0]})";

class BarrelTest : public CourseTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Load(barrelAt0)) << lastError();
    ParkBall();
    RunFrames(1);
  }
  Barrel& Keg() { return Get<Barrel>("keg"); }
  bool Exploded() { return !Keg()._mesh->enabled(); }
  AudioSource& Bang() { return Get<AudioSource>("keg"); }

  // A floating body of `tag` placed just beside the barrel's side, at its
  // middle height, so the blast pushes it straight along -z.
  Rigidbody& Toucher(const std::string& tag) {
    GameObject& thing = engine->CreateObject("thing_" + tag);
    thing.SetTag(tag);
    thing.transform().SetPosition({0, 0.25f, -0.3f});
    thing.AddComponent<SphereCollider>()->radius = 0.1f;
    Rigidbody& body = *thing.AddComponent<Rigidbody>();
    body.useGravity = false;
    return body;
  }
};

class WhoSetsItOff : public BarrelTest, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(WhoSetsItOff, OnlyTheBallActivationBallsAndCubesSetItOff) {
  const auto [tag, explodes] = GetParam();
  const int before = pref::explosions.Get();
  Toucher(tag);
  RunFrames(4);
  EXPECT_EQ(Exploded(), explodes) << tag;
  EXPECT_EQ(pref::explosions.Get(), before + (explodes ? 1 : 0)) << tag;
}

INSTANTIATE_TEST_SUITE_P(Table, WhoSetsItOff,
                         ::testing::Values(std::pair{"Player", true}, std::pair{"ActivationBall", true},
                                           std::pair{"Cube", true}, std::pair{"Untagged", false},
                                           std::pair{"Star", false}));

TEST_F(BarrelTest, AnExplosionHidesTheBarrelBurstsBangsAndBlastsTheToucherAway) {
  Rigidbody& body = Toucher("Cube");
  RunUntil([&] { return Exploded(); }, 0.2);
  const Vec3 centre = Object("keg").transform().position();
  EXPECT_FALSE(Keg()._collider->enabled());
  EXPECT_TRUE(Get<ParticleBurst>("keg/explosion").isPlaying());
  EXPECT_TRUE(Bang().enabled());
  EXPECT_TRUE(Sounding("barrelExplosion"));
  EXPECT_TRUE(Keg().soundOn);
  RunFrames(3);
  // 500 N for one step, weakened with the distance out of 5 m, on 1 kg.
  const float distance = glm::length(Vec3(0, 0.25f, -0.3f) - centre);
  const float expected = Barrel::blastForce * (1 - distance / Barrel::blastRadius) * step;
  EXPECT_NEAR(body.velocity.z, -expected, expected * 0.05f);
  EXPECT_NEAR(body.velocity.x, 0, 1e-3f);
}

TEST_F(BarrelTest, WithTheSoundSettingOffItExplodesSilentlyAndItsSourceStaysOff) {
  game->SetSound(false);
  Toucher("Player");
  RunFrames(4);
  EXPECT_TRUE(Exploded());
  EXPECT_FALSE(Keg().soundOn);
  EXPECT_FALSE(Bang().enabled());
  EXPECT_FALSE(Sounding("barrelExplosion"));
}

TEST_F(BarrelTest, ItExplodesOnceUntilEnabledAgainThenExplodesAndCountsAgain) {
  const int before = pref::explosions.Get();
  Rigidbody& first = Toucher("Cube");
  RunFrames(4);
  engine->Destroy(first.gameObject());
  RunFrames(1);
  Toucher("Player");
  RunFrames(4);
  EXPECT_EQ(pref::explosions.Get(), before + 1);

  Keg().EnableBarrel();
  EXPECT_FALSE(Exploded());
  EXPECT_TRUE(Keg()._collider->enabled());
  EXPECT_FALSE(Get<ParticleBurst>("keg/explosion").isPlaying());
  EXPECT_FALSE(Bang().enabled());
  RunFrames(4);  // the toucher still inside sets it off anew
  EXPECT_TRUE(Exploded());
  EXPECT_EQ(pref::explosions.Get(), before + 2);
}

TEST_F(BarrelTest, AnIntactBarrelStaysQuietAndWhole) {
  RunSeconds(2);
  EXPECT_FALSE(Exploded());
  EXPECT_FALSE(Bang().enabled());
  EXPECT_FALSE(Sounding("barrelExplosion"));
  Keg().EnableBarrel();  // a restore of a barrel never used leaves it as it is
  EXPECT_FALSE(Exploded());
  EXPECT_TRUE(Keg()._collider->enabled());
}

}  // namespace
}  // namespace qv::testing
