// Floor buttons pressed the way a player presses them: by rolling over them.
// The ball rolls along the floor at every speed a player reaches, up to the
// fastest ball at full tilt and beyond, straight over the cap or off its
// centre, and each black and white button is pressed on the way.

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "button_course_fixture.h"
#include "game/control/controller.h"
#include "game/mechanisms/black_button.h"
#include "game/mechanisms/white_button.h"

namespace qv::testing {
namespace {

constexpr const char* blackGate = R"({"name": "gate", "prefab": "BlackButton", "position": [0, 0, 0],
  "overrides": {"RedButton": {"components": {"BlackButton": {"cylinders": "gate/cylinders",
    "redLight": "gate/redLight", "greenLight": "gate/greenLight", "timerText": "gate/timerText"}}},
    "cylinders": {"position": [0, 0, 6]}}})";
constexpr const char* timedGate = R"({"name": "gate", "prefab": "TimedBlackButton", "position": [0, 0, 0],
  "overrides": {"RedButton": {"components": {"BlackButton": {"cylinders": "gate/cylinders",
    "redLight": "gate/redLight", "greenLight": "gate/greenLight", "timerText": "gate/timerText"}}},
    "cylinders": {"position": [0, 0, 6]}}})";
constexpr const char* whiteLift = R"({"name": "gate", "prefab": "WhiteButton", "position": [0, 0, 0],
  "overrides": {"button": {"components": {"WhiteButton": {"redLight": "gate/redLight",
    "greenLight": "gate/greenLight"}}}}})";

struct Pass {
  const char* button;
  const char* objects;
  float speed;     // m/s as the ball reaches the button
  float sideways;  // how far off the cap's centre the ball rolls over it
};

std::string PassName(const ::testing::TestParamInfo<Pass>& info) {
  char name[64];
  std::snprintf(name, sizeof name, "%s_%dcm_s_%dmm_aside", info.param.button,
                static_cast<int>(info.param.speed * 100 + 0.5f), static_cast<int>(info.param.sideways * 1000 + 0.5f));
  return name;
}

class RollingOverAButton : public CourseTest, public ::testing::WithParamInterface<Pass> {
 protected:
  bool Pressed() {
    if (WhiteButton* white = Object("gate").GetComponentInChildren<WhiteButton>()) return white->pressed;
    return Object("gate").GetComponentInChildren<BlackButton>()->pressed;
  }
};

TEST_P(RollingOverAButton, PressesIt) {
  const Pass& pass = GetParam();
  ASSERT_TRUE(Load(pass.objects)) << lastError();
  ParkBall();
  RunFrames(2);
  // Rolling along the floor a little before the plate, spinning as it rolls.
  BallBody().useGravity = true;
  PutBall({pass.sideways, BallFeel::radius, -0.55f});
  BallBody().velocity = {0, 0, pass.speed};
  BallBody().angularVelocity = {pass.speed / BallFeel::radius, 0, 0};
  float highest = 0;
  const bool pressed = RunUntil(
      [&] {
        highest = std::max(highest, ball->transform().position().y);
        return Pressed() || ball->transform().position().z > 1.5f;
      },
      4);
  EXPECT_TRUE(pressed && Pressed()) << "rolled past at z " << ball->transform().position().z
                                     << ", its centre rose to " << highest;
  // Over the button it stays a rolling ball, not a launched one.
  EXPECT_LT(highest, BallFeel::radius + 0.05f);
}

std::vector<Pass> Passes() {
  std::vector<Pass> passes;
  // Walking pace to the fastest ball at full tilt (8.6 m/s on the flat) and
  // a little past it, downhill.
  const float speeds[] = {0.5f, 1, 2, 3, 4.1f, 5, 6.1f, 7, 8, 8.6f, 10, 12};
  for (const auto& [name, objects] : {std::pair{"black", blackGate}, std::pair{"timed", timedGate},
                                      std::pair{"white", whiteLift}}) {
    for (float speed : speeds) {
      for (float sideways : {0.0f, 0.12f}) passes.push_back({name, objects, speed, sideways});
    }
  }
  return passes;
}

INSTANTIATE_TEST_SUITE_P(Table, RollingOverAButton, ::testing::ValuesIn(Passes()), PassName);

// Every button the courses hold, rolled over along its road (the way its
// bollards stand, local +z) from a little before it, in its own level.
class RollingOverTheLevelsButtons : public CourseTest, public ::testing::WithParamInterface<int> {
 protected:
  static std::string LevelText(int level) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/levels/level_" + std::to_string(level) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Rolls the ball over `button` at `speed`; true once it is pressed.
  bool RollOver(const Transform& root, const std::function<bool()>& pressed, float speed, float& highest) {
    const Vec3 along = glm::normalize(Vec3(root.forward().x, 0, root.forward().z));
    const Vec3 start = root.position() - along * 0.55f + Vec3(0, BallFeel::radius, 0);
    BallBody().useGravity = true;
    PutBall(start);
    BallBody().velocity = along * speed;
    BallBody().angularVelocity = glm::cross(Up, along) * (speed / BallFeel::radius);
    highest = start.y;
    return RunUntil(
        [&] {
          highest = std::max(highest, ball->transform().position().y);
          return pressed() || glm::dot(ball->transform().position() - root.position(), along) > 1.0f;
        },
        2) &&
           pressed();
  }
};

TEST_P(RollingOverTheLevelsButtons, EachIsPressedAtEverySpeedAPlayerReaches) {
  ASSERT_TRUE(LoadLevelText(LevelText(GetParam()))) << lastError();
  ParkBall();
  RunFrames(2);
  const float speeds[] = {2, 4.1f, 6.1f, 8.6f};
  ASSERT_FALSE(engine->FindObjectsOfType<BlackButton>().empty() && engine->FindObjectsOfType<WhiteButton>().empty());
  for (BlackButton* button : engine->FindObjectsOfType<BlackButton>()) {
    const Transform& root = *button->transform().parent()->parent();
    for (float speed : speeds) {
      float highest = 0;
      EXPECT_TRUE(RollOver(root, [&] { return button->pressed; }, speed, highest))
          << root.gameObject().name() << " at " << speed << " m/s";
      EXPECT_LT(highest - root.position().y, BallFeel::radius + 0.05f)
          << root.gameObject().name() << " at " << speed << " m/s";
      ParkBall();
      button->ResetTimer();
      button->pressed = false;
      RunFrames(2);
    }
  }
  for (WhiteButton* button : engine->FindObjectsOfType<WhiteButton>()) {
    const Transform& root = *button->transform().parent()->parent();
    for (float speed : speeds) {
      float highest = 0;
      EXPECT_TRUE(RollOver(root, [&] { return button->pressed; }, speed, highest))
          << root.gameObject().name() << " at " << speed << " m/s";
      EXPECT_LT(highest - root.position().y, BallFeel::radius + 0.05f)
          << root.gameObject().name() << " at " << speed << " m/s";
      ParkBall();
      button->ResetWhiteButton();
      button->pressed = false;
      RunFrames(2);
    }
  }
}

std::vector<int> LevelsWithButtons() {
  std::vector<int> levels;
  for (int level = 1; level <= pref::levelCount; ++level) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/levels/level_" + std::to_string(level) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find("Button\"") != std::string::npos) levels.push_back(level);
  }
  return levels;
}

INSTANTIATE_TEST_SUITE_P(Levels, RollingOverTheLevelsButtons, ::testing::ValuesIn(LevelsWithButtons()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level_" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace qv::testing
