/*
 * Checks which bodies a travelling platform carries, and how their parent link is made, dropped
 * and restored. Each test starts with a lift that rests at x 0 until 2 s and reaches x 6 at 5 s,
 * then adds its own riders. Riding is read from the transform hierarchy, where the deck becomes
 * the rider's parent, and mostly also from the rider's x. RunUntil takes absolute scaled time, so
 * 0.5 is still in the first rest, 3.5 is half way and 5 is the arrival.
 */
#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "game/control/back_position.h"
#include "game/mechanisms/fly_platform.h"
#include "game/mechanisms/parent_trigger.h"
#include "platform_fixture.h"

namespace qv::testing {
namespace {

// Resting on the deck: top at 0.15, the ball's radius 0.15.
constexpr float onDeck = 0.3f;
// How far a carried ball may lag behind where the platform took it.
constexpr float carrySlack = 0.25f;

class CarryTest : public MechanismTest {
 protected:
  CarryTest() {
    Build([&] {
      GameObject& end = Empty("liftEnd", {6, 0, 0});
      platform = &MovingPlatform<FlyPlatform>("lift", {0, 0, 0});
      platform->platformB = &end;
      platform->timer = 3;
      platform->pauseTimer = 2;
      platform->EaseType = AnimationType::Linear;
    });
  }
  Transform& Deck() { return platform->transform(); }
  // Set by the constructor's build batch, so it is valid in each test body. The object belongs to
  // the engine; this only points to it.
  FlyPlatform* platform = nullptr;
};

TEST_F(CarryTest, OnlyTheBallAndActivationBallsRideATravellingPlatform) {
  struct Case {
    const char* tag;
    bool rides;
  };
  const Case cases[] = {{"Player", true}, {"ActivationBall", true}, {"Cube", false}, {"", false}};
  std::vector<GameObject*> balls;
  // Balls stand 0.7 apart at z -1, -0.3, 0.4 and 1.1: clear of each other at radius 0.15, and all
  // within the trigger zone, which reaches 1.4 either way.
  float z = -1;
  for (const Case& c : cases) {
    balls.push_back(&Ball(std::string("ball_") + c.tag, {0, onDeck, z}, c.tag));
    z += 0.7f;
  }
  // The lift is still resting, so the parent must be set by standing on it, not by its departure.
  RunUntil(0.5);
  for (std::size_t i = 0; i < balls.size(); ++i) {
    EXPECT_EQ(balls[i]->transform().parent() == &Deck(), cases[i].rides) << "tag \"" << cases[i].tag << "\"";
  }
  RunUntil(5);
  for (std::size_t i = 0; i < balls.size(); ++i) {
    if (!cases[i].rides) continue;
    EXPECT_NEAR(balls[i]->transform().position().x, 6, carrySlack) << "carried to B: " << cases[i].tag;
  }
}

TEST_F(CarryTest, ARiderThatLeavesBecomesTopLevelWhateverHeldItBefore) {
  GameObject& ball = Ball("playerBall", {0, onDeck, 0});
  GameObject& holder = Empty("holder", {10, 0, 0});
  RunUntil(0.5);
  ASSERT_EQ(ball.transform().parent(), &Deck());
  // Something else takes the ball off the platform's volume.
  ball.transform().SetParent(&holder.transform());
  // The ball is now outside the zone but still a child of `holder`. Leaving has to clear even that
  // parent, not just the deck.
  ball.transform().SetPosition({10, 5, 0});
  RunFrames(2);
  EXPECT_EQ(ball.transform().parent(), nullptr);
}

TEST_F(CarryTest, TheBallsOwnTriggerVolumeStaysOnTheBall) {
  GameObject& ball = Ball("playerBall", {0, onDeck, 0});
  // Tagged Player and inside the platform's zone, this child would be torn off the ball if the tag
  // alone decided who rides.
  GameObject& pickup = engine->CreateObject("pickupVolume", &ball.transform());
  pickup.SetTag("Player");
  auto* volume = pickup.AddComponent<SphereCollider>();
  volume->radius = 0.3f;
  volume->isTrigger = true;
  RunUntil(0.5);
  EXPECT_EQ(ball.transform().parent(), &Deck());
  EXPECT_EQ(pickup.transform().parent(), &ball.transform());
}

TEST_F(CarryTest, AnObjectWithParentTriggerRidesWhatIsTaggedPlatform) {
  // The crate's underside is at 0.4 - 0.25 = 0.15, exactly the deck's top. The sensor below spans
  // 0.10 to 0.20 and so reaches into the deck.
  GameObject& crate = Empty("crate", {1, 0.4f, 0});
  crate.AddComponent<Rigidbody>();
  crate.AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  GameObject& feet = engine->CreateObject("crateFeet", &crate.transform());
  feet.transform().SetLocalPosition({0, -0.25f, 0});
  auto* sensor = feet.AddComponent<BoxCollider>();
  sensor->size = {0.4f, 0.1f, 0.4f};
  sensor->isTrigger = true;
  crate.AddComponent<ParentTrigger>();
  RunUntil(0.5);
  ASSERT_EQ(crate.transform().parent(), &Deck()) << "the deck is tagged Platform";
  RunUntil(5);
  // A box slides on a little when the linear trip stops dead.
  EXPECT_NEAR(crate.transform().position().x, 7, 2 * carrySlack);
  crate.transform().SetPosition({20, 5, 0});
  RunFrames(2);
  EXPECT_EQ(crate.transform().parent(), nullptr);
}

TEST_F(CarryTest, ARiderRecordedAtACheckpointReturnsToThePlatformWhereverItIsNow) {
  GameObject& ball = Ball("activationBall", {0, onDeck, 0}, "ActivationBall");
  auto* back = ball.AddComponent<BackPosition>();
  RunUntil(0.5);
  back->SetPosition();  // the checkpoint is taken while it rides
  // The deck is now half way, near x 3, while the checkpoint was taken at x 0.
  RunUntil(3.5);
  ball.transform().SetPosition({0, -20, 30});  // knocked off, falling
  RunFrames(2);
  ASSERT_EQ(ball.transform().parent(), nullptr);
  back->UpdatePosition();  // the ball is put back at the checkpoint
  EXPECT_EQ(ball.transform().parent(), &Deck());
  // The ball returns to its place on the deck, near x 3, not to the world position it had when
  // recorded.
  EXPECT_NEAR(ball.transform().position().x, Deck().position().x, 0.01f);
  RunUntil(5);
  EXPECT_EQ(ball.transform().parent(), &Deck());
  EXPECT_NEAR(ball.transform().position().x, 6, carrySlack);
  // A white button reset disables the platform: it returns to A with its rider.
  platform->SetEnabled(false);
  // Checked without running a frame: the platform jumps to A when disabled, and the ball moves
  // with it as its child.
  EXPECT_NEAR(ball.transform().position().x, 0, carrySlack);
}

}  // namespace
}  // namespace qv::testing
