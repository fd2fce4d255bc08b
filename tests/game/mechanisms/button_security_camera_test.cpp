// The security camera through its prefab: its light is off for the first
// 0.8 s and then blinks 0.8 s on, 0.8 s off; its head turns after the ball,
// gradually, by the frame's delta time times `damping`.

#include "button_course_fixture.h"
#include "game/mechanisms/security_camera.h"

namespace qv::testing {
namespace {

class SecurityCameraTest : public CourseTest {
 protected:
  void Camera(int damping = 1) {
    ASSERT_TRUE(Load(R"({"name": "cam", "prefab": "SecurityCamera", "position": [0, 0, 0],
      "components": {"SecurityCamera": {"damping": )" +
                     std::to_string(damping) + "}}}"))
        << lastError();
    ball->GetComponent<Rigidbody>()->useGravity = false;
    PutBall({3, 0.72f, 0});  // level with the head, to its right
  }
  bool LightOn() { return Object("cam/redLight").activeSelf(); }
  // Degrees between where the head looks and the direction to the ball.
  float Miss() {
    const Transform& head = Object("cam/cameraHead").transform();
    const Vec3 towards = glm::normalize(ball->transform().position() - head.position());
    return glm::degrees(std::acos(std::clamp(glm::dot(head.forward(), towards), -1.0f, 1.0f)));
  }
};

TEST_F(SecurityCameraTest, TheLightIsOffForTheFirstBlinkThenBlinksEveryPointEightSeconds) {
  Camera();
  const double t0 = Now();  // the camera started in the load's frame
  std::vector<std::pair<double, bool>> changes;
  bool last = LightOn();
  while (Now() < t0 + 4.1) {
    RunFrames(1);
    if (LightOn() != last) changes.emplace_back(Now() - t0, last = LightOn());
  }
  ASSERT_GE(changes.size(), 4u);
  EXPECT_FALSE(changes[0].second);  // put out at once …
  EXPECT_LT(changes[0].first, 0.05);
  for (std::size_t i = 1; i < changes.size(); ++i) {  // … then on and off by turns
    EXPECT_EQ(changes[i].second, i % 2 == 1) << i;
    EXPECT_NEAR(changes[i].first - changes[i - 1].first, SecurityCamera::blinkPeriod, 0.02) << i;
  }
}

TEST_F(SecurityCameraTest, TheHeadTurnsGraduallyUntilItLooksAtTheBall) {
  Camera();
  const float start = Miss();
  ASSERT_GT(start, 60);
  RunFrames(1);
  const float afterOneFrame = Miss();
  EXPECT_LT(afterOneFrame, start);
  EXPECT_GT(afterOneFrame, start * 0.9f);  // a sixtieth of the way, not a snap
  RunSeconds(6);
  EXPECT_LT(Miss(), 1.0f);
  // It keeps following when the ball moves on.
  PutBall({-2, 0.72f, 2});
  RunSeconds(8);
  EXPECT_LT(Miss(), 1.0f);
}

TEST_F(SecurityCameraTest, HigherDampingTurnsFaster) {
  ASSERT_TRUE(Load(R"({"name": "slow", "prefab": "SecurityCamera", "position": [0, 0, -1]},
    {"name": "fast", "prefab": "SecurityCamera", "position": [0, 0, 1], "components": {"SecurityCamera": {"damping": 4}}})"))
      << lastError();
  ball->GetComponent<Rigidbody>()->useGravity = false;
  PutBall({20, 0.72f, 0});  // far to the side, so both start nearly as far off
  auto miss = [&](const std::string& camera) {
    const Transform& head = Object(camera + "/cameraHead").transform();
    const Vec3 towards = glm::normalize(ball->transform().position() - head.position());
    return glm::degrees(std::acos(std::clamp(glm::dot(head.forward(), towards), -1.0f, 1.0f)));
  };
  ASSERT_NEAR(miss("slow"), miss("fast"), 10.0f);
  RunSeconds(0.5);
  EXPECT_LT(miss("fast"), miss("slow") * 0.5f);
}

}  // namespace
}  // namespace qv::testing
