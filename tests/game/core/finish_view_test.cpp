// What the player sees of the finish: the ball rolled onto the line, fast or
// slow, with the tilt still held or let go, is thrown into the basket and
// stays there, and the camera keeps the basket and the ball in view through
// the throw, the fade and the slow circle behind the finish panel.

#include <cmath>

#include "engine/input/input_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "finish_fixture.h"
#include "game/control/controller.h"

namespace qv::testing {
namespace {

constexpr Vec2 screen{1920, 1080};
// Forward, as the flow scripts tilt the device.
constexpr Vec3 forwardTilt{0, 0.3f, -0.95f};
constexpr Vec3 flatTilt{0, 0, -1};

struct Arrival {
  float speed;  // m/s on the line
  bool tiltHeld;
};

class FinishView : public FinishTest, public ::testing::WithParamInterface<Arrival> {
 protected:
  // Rolls the ball onto the line at `speed`, as if it had rolled all the way.
  void RollOntoTheLine(float speed) {
    gameplay->SetStarsCollect(0);
    Rigidbody& body = *ball->GetComponent<Rigidbody>();
    const Vec3 line = Named("finishTrigger").transform().position();
    ball->transform().SetPosition({line.x, BallFeel::radius, line.z - 1.5f});
    body.velocity = {0, 0, speed};
    body.angularVelocity = {speed / BallFeel::radius, 0, 0};
    ASSERT_TRUE(RunUntilFinished(3));
  }
  bool RunUntilFinished(double seconds) {
    const double end = Time::time() + seconds;
    while (Time::time() < end) {
      RunFrames(1);
      if (!gameplay->playGame) {
        finishTime = Time::time();
        return true;
      }
    }
    return false;
  }
  // Where `point` lands on the screen, as a share of its width and height
  // from the centre (±0.5 at the edges); beyond 0.5 or behind: out of view.
  static Vec2 OnScreen(const Camera& camera, const Vec3& point, bool& inFront) {
    const Vec3 p = camera.WorldToScreenPoint(point, screen);
    inFront = p.z > camera.nearClip;
    return {p.x / screen.x - 0.5f, p.y / screen.y - 0.5f};
  }
};

TEST_P(FinishView, TheBasketAndTheBallStayInViewFromTheLineToLongAfterThePanelOpens) {
  OpenLevel(4, 0);
  TapToStart();
  InputSystem& input = *engine->GetSystem<InputSystem>();
  input.scripted().Tilt(GetParam().tiltHeld ? forwardTilt : flatTilt);
  RollOntoTheLine(GetParam().speed);
  const Camera& camera = *engine->FindObjectOfType<Camera>();
  const Transform& hoop = Named("waypoint3").transform();
  const Transform& net = Named("waypoint4").transform();

  // The watching camera needs a moment to turn from the road to the throw.
  constexpr double settle = 1.0;
  float widest = 0;
  double widestAt = 0;
  while (Time::time() - finishTime < 20) {
    RunFrames(1);
    const double since = Time::time() - finishTime;
    if (since < settle) continue;
    for (const Vec3& point : {hoop.position(), ball->transform().position()}) {
      bool inFront = false;
      const Vec2 at = OnScreen(camera, point, inFront);
      ASSERT_TRUE(inFront) << since << " s after the finish";
      const float off = std::max(std::abs(at.x), std::abs(at.y));
      if (off > widest) widest = off, widestAt = since;
    }
  }
  // Well inside the picture, not at its edge.
  EXPECT_LT(widest, 0.35f) << "at " << widestAt << " s after the finish";
  // The ball came to rest in the net.
  EXPECT_LT(glm::length(ball->transform().position() - net.position()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Table, FinishView,
                         ::testing::Values(Arrival{1.5f, false}, Arrival{1.5f, true}, Arrival{5, true},
                                           Arrival{9, true}, Arrival{9, false}));

TEST_F(FinishTest, BehindThePanelTheCameraCirclesTheBasketAtItsDistance) {
  OpenLevel(4, 0);
  TapToStart();
  ASSERT_TRUE(FinishWith(0));
  const Transform& view = engine->FindObjectOfType<Camera>()->transform();
  RunSeconds(3.6);  // the panel is open, the circling has begun
  const Vec3 net = Named("waypoint4").transform().position();
  const auto flat = [&](const Vec3& p) { return Vec2(p.x - net.x, p.z - net.z); };
  const Vec2 start = flat(view.position());
  const float height = view.position().y;
  RunSeconds(8);
  const Vec2 later = flat(view.position());
  // Round the vertical through the basket, at the same distance and height.
  EXPECT_NEAR(glm::length(later), glm::length(start), 1e-3f);
  EXPECT_NEAR(view.position().y, height, 1e-3f);
  const float turned = std::acos(glm::dot(glm::normalize(start), glm::normalize(later))) * Rad2Deg;
  EXPECT_GT(turned, 60);
}

}  // namespace
}  // namespace qv::testing
