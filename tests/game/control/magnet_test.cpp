// Magnets through real trigger volumes: a pull (or push) of 2 × |force| / d
// along the line to the magnet's centre, on the ball only, and nothing at
// the very centre.

#include <cmath>

#include "ball_fixture.h"
#include "engine/core/engine.h"
#include "game/control/magnet.h"

namespace qv::testing {
namespace {

// Away from the world origin, so a pull towards the origin instead of the magnet would show up in
// y.
constexpr Vec3 magnetAt{0, 50, 0};

class MagnetTest : public BallTest {
 protected:
  Magnet& MakeMagnet(float force = -5, float reach = 3) {
    BatchScope batch(*engine);
    GameObject& object = engine->CreateObject("Magnet");
    object.transform().SetPosition(magnetAt);
    auto* volume = object.AddComponent<SphereCollider>();
    volume->radius = reach;
    volume->isTrigger = true;
    Magnet& magnet = *object.AddComponent<Magnet>();
    magnet.force = force;
    return magnet;
  }
  // Velocity gained in one physics step once the magnet holds the ball.
  Vec3 GainOverOneStep() {
    // Three frames let the trigger pick the ball up; taking the difference afterwards leaves out
    // the speed gained so far.
    RunFrames(3);
    const Vec3 before = body->velocity;
    Step();
    return body->velocity - before;
  }
};

struct PullCase {
  float force;
  float d;  // the ball's distance from the centre, along +x
};

class Pull : public MagnetTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(Pull, TheForceIsTwiceTheStrengthOverTheDistanceAlongTheLineToTheCentre) {
  Magnet& magnet = MakeMagnet(GetParam().force);
  FloatingBall(magnetAt + Vec3{GetParam().d, 0, 0});
  const Vec3 gain = GainOverOneStep();
  // Negative force pulls (towards -x here), positive pushes.
  const float expected = 2 * GetParam().force / GetParam().d * step;
  // For force -5 at d = 2 this is 2 × -5 / 2 = -5, times step. The 3 % allows for the ball having
  // drifted during the frames before.
  EXPECT_NEAR(gain.x, expected, 0.03f * std::abs(expected));
  EXPECT_NEAR(gain.y, 0, 1e-5f);
  EXPECT_NEAR(gain.z, 0, 1e-5f);
  // distance holds half of d, which is where the factor 2 comes from: d = 2 gives 1, and force2 =
  // -5 / 1.
  EXPECT_NEAR(magnet.distance, GetParam().d / 2, 0.02f * GetParam().d);
  EXPECT_NEAR(magnet.force2, GetParam().force / magnet.distance, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, Pull,
                         ::testing::Values(PullCase{-5, 1}, PullCase{-5, 2}, PullCase{-5, 2.5f}, PullCase{-10, 2},
                                           PullCase{5, 2}, PullCase{-5, 0.5f}));

TEST_F(MagnetTest, TheDirectionFollowsTheBallAroundTheMagnet) {
  MakeMagnet(-5);
  const Vec3 offset = glm::normalize(Vec3{1, -1, 2}) * 2.0f;
  FloatingBall(magnetAt + offset);
  const Vec3 gain = GainOverOneStep();
  // A dot product of 0.999 allows about 2.6 degrees off the line to the centre.
  EXPECT_GT(glm::dot(glm::normalize(gain), -glm::normalize(offset)), 0.999f);
  EXPECT_NEAR(glm::length(gain), 5 * step, 0.03f * 5 * step);
}

TEST_F(MagnetTest, ThePullDrawsTheBallInToTheCentre) {
  MakeMagnet(-5);
  FloatingBall(magnetAt + Vec3{2.5f, 0, 0});
  // The pull starts at 4 and grows on the way in; even held at 4 it would cover 0.5 × 4 × 0.8^2 =
  // 1.28, leaving 1.22, under the 1.8 allowed.
  RunSeconds(0.8);
  EXPECT_LT(glm::length(Position() - magnetAt), 1.8f);
  EXPECT_LT(body->velocity.x, -0.5f);
}

TEST_F(MagnetTest, NothingHappensOutsideTheVolume) {
  MakeMagnet(-5, 3);
  FloatingBall(magnetAt + Vec3{3.5f, 0, 0});
  RunSeconds(0.5);
  EXPECT_LT(glm::length(body->velocity), 1e-5f);
}

TEST_F(MagnetTest, AtTheVeryCentreThereIsNoDirectionAndNoForce) {
  Magnet& magnet = MakeMagnet(-5);
  FloatingBall(magnetAt);
  RunSeconds(0.2);
  EXPECT_LT(glm::length(body->velocity), 1e-5f);
  // With d = 0 both the division and the direction are undefined, and a NaN reaching the body
  // would spread to its position.
  EXPECT_TRUE(std::isfinite(magnet.force2));
  EXPECT_TRUE(std::isfinite(Position().x));
}

TEST_F(MagnetTest, OnlyTheBallIsPulled) {
  MakeMagnet(-5);
  GameObject& cube = engine->CreateObject("ActivationBall");
  cube.SetTag("ActivationBall");
  cube.transform().SetPosition(magnetAt + Vec3{2, 0, 0});
  cube.AddComponent<SphereCollider>()->radius = 0.2f;
  Rigidbody& other = *cube.AddComponent<Rigidbody>();
  // With gravity off, any speed must come from the magnet, whose reach of 3 covers this body at 2.
  other.useGravity = false;
  RunSeconds(0.5);
  EXPECT_LT(glm::length(other.velocity), 1e-5f);
}

}  // namespace
}  // namespace qv::testing
