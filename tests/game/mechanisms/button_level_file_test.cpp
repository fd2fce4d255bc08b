// The try-out course of buttons, lasers, barrels and activation platforms
// loads as a person opens it; mechanisms missing their parts are refused
// naming the object and the field; and the used-state flags and resets that
// the checkpoint restore relies on bring back exactly what was used after
// the checkpoint.

#include <fstream>
#include <sstream>

#include "button_course_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "game/mechanisms/activation_platform.h"
#include "game/mechanisms/barrel.h"
#include "game/mechanisms/black_button.h"
#include "game/mechanisms/laser_platform.h"
#include "game/mechanisms/rolling_barrel.h"
#include "game/mechanisms/security_camera.h"
#include "game/mechanisms/white_button.h"

namespace qv::testing {
namespace {

std::string CourseFile() {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/levels/tests/buttons.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ButtonCourseFile : public CourseTest {};

TEST_F(ButtonCourseFile, TheTryOutCourseHoldsEachMechanism) {
  ASSERT_TRUE(LoadLevelText(CourseFile())) << lastError();
  EXPECT_EQ(engine->FindObjectsOfType<BlackButton>().size(), 2u);
  EXPECT_EQ(engine->FindObjectsOfType<WhiteButton>().size(), 1u);
  EXPECT_EQ(engine->FindObjectsOfType<LaserPlatform>().size(), 1u);
  EXPECT_EQ(engine->FindObjectsOfType<Barrel>().size(), 1u);
  EXPECT_EQ(engine->FindObjectsOfType<RollingBarrel>().size(), 1u);
  EXPECT_EQ(engine->FindObjectsOfType<ActivationPlatform>().size(), 1u);
  EXPECT_EQ(engine->FindObjectsOfType<SecurityCamera>().size(), 1u);
  // The run controller finds the timed button by name.
  GameObject* timerButton = engine->Find("TimerButton");
  ASSERT_NE(timerButton, nullptr);
  Transform* red = timerButton->transform().FindChild("RedButton");
  ASSERT_NE(red, nullptr);
  ASSERT_NE(red->gameObject().GetComponent<BlackButton>(), nullptr);
  EXPECT_TRUE(red->gameObject().GetComponent<BlackButton>()->timer);
  EXPECT_EQ(Get<SecurityCamera>("cam").playerBall.Get(), &ball->transform());
}

struct Refusal {
  const char* objects;
  const char* expected;  // in the error, with the object's name
};

class BrokenMechanism : public CourseTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BrokenMechanism, IsRefusedNamingTheObjectAndTheField) {
  EXPECT_FALSE(Load(GetParam().objects));
  EXPECT_NE(lastError().find(GetParam().expected), std::string::npos) << lastError();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenMechanism,
    ::testing::Values(
        Refusal{R"({"name": "gate", "prefab": "BlackButton"})",
                R"(components.BlackButton.cylinders: object "RedButton")"},
        Refusal{
            R"({"name": "gate", "prefab": "BlackButton", "overrides": {"RedButton": {"components": {"BlackButton":
                  {"cylinders": "gate/cylinders", "redLight": "gate/redLight"}}}}})",
            R"(components.BlackButton.greenLight: object "RedButton")"},
        Refusal{
            R"({"name": "gate", "prefab": "TimedBlackButton", "overrides": {"RedButton": {"components": {"BlackButton":
                  {"cylinders": "gate/cylinders", "redLight": "gate/redLight", "greenLight": "gate/greenLight"}}}}})",
            R"(components.BlackButton.timerText: object "RedButton")"},
        Refusal{R"({"name": "lift", "prefab": "WhiteButton"})",
                R"(components.WhiteButton.redLight: object "button")"},
        Refusal{R"({"name": "roller", "components": {"RollingBarrel": {}}})",
                R"(components.RollingBarrel.barrelB: object "roller")"},
        Refusal{
            R"({"name": "roller", "prefab": "RollingBarrel", "components": {"RollingBarrel": {"timer": 0}}})",
            R"(components.RollingBarrel.timer: object "roller")"},
        Refusal{R"({"name": "pad", "prefab": "ActivationPlatform"})",
                R"(components.ActivationPlatform.laser: object "receiver")"},
        Refusal{R"({"name": "cam", "components": {"SecurityCamera": {}}})",
                R"(components.SecurityCamera.cameraHead: object "cam")"}));

// The run controller's side of a checkpoint, over the mechanisms of the
// course: at the checkpoint it forgets those already used (by the flags),
// at the restore it resets those it still lists.
class CheckpointRestore : public CourseTest {
 protected:
  void Collect() {
    std::erase_if(lasers, [](const Handle<LaserPlatform>& l) { return !l || l->touchedLaser; });
    std::erase_if(barrels, [](const Handle<Barrel>& b) { return !b || !b->_mesh->enabled(); });
    std::erase_if(whites, [](const Handle<WhiteButton>& w) { return !w || w->pressed; });
    std::erase_if(blacks, [](const Handle<BlackButton>& b) { return !b || b->pressed; });
  }
  void Restore() {
    for (auto& l : lasers) l->EnableLaser();
    for (auto& b : barrels) b->EnableBarrel();
    for (auto& w : whites) w->ResetWhiteButton();
    for (auto& b : blacks) b->ResetBlackButton();
  }
  template <class T>
  static std::vector<Handle<T>> Gather(Engine& e) {
    std::vector<Handle<T>> list;
    for (T* t : e.FindObjectsOfType<T>()) list.emplace_back(t);
    return list;
  }
  void Use(const Vec3& at, double seconds = 0.4) {
    BallBody().useGravity = true;
    PutBall(at);
    RunSeconds(seconds);
    ParkBall();
    RunFrames(2);
  }
  std::vector<Handle<LaserPlatform>> lasers;
  std::vector<Handle<Barrel>> barrels;
  std::vector<Handle<WhiteButton>> whites;
  std::vector<Handle<BlackButton>> blacks;
};

TEST_F(CheckpointRestore, MechanismsUsedBeforeTheCheckpointStayUsedAndThoseUsedAfterComeBack) {
  ASSERT_TRUE(LoadLevelText(CourseFile())) << lastError();
  ParkBall();
  RunFrames(2);
  lasers = Gather<LaserPlatform>(*engine);
  barrels = Gather<Barrel>(*engine);
  whites = Gather<WhiteButton>(*engine);
  blacks = Gather<BlackButton>(*engine);

  // Before the checkpoint: the plain black button and the laser floor.
  Use(Object("gate").transform().position() + Vec3(0, 0.17f, 0));
  Use(Object("laser_1").transform().position() + Vec3(0, 0.2f, 0));
  Collect();
  // After it: the barrel, the white button and the timed button.
  Use(Object("barrel_1").transform().position());
  Use(Object("liftButton").transform().position() + Vec3(0, 0.17f, 0));
  Use(Object("timedGate").transform().position() + Vec3(0, 0.17f, 0));
  RunSeconds(5);
  Get<BlackButton>("timedGate/RedButton").ResetTimer();
  Restore();
  RunSeconds(3);

  EXPECT_FALSE(Object("laser_1").activeSelf());  // used before: still gone
  EXPECT_TRUE(Get<BlackButton>("gate/RedButton").pressed);
  EXPECT_NEAR(Object("gate/cylinders").transform().localPosition().y, BlackButton::bollardsDown, 1e-4f);
  EXPECT_TRUE(Get<MeshRenderer>("barrel_1").enabled());  // used after: back
  EXPECT_TRUE(Object("liftButton/redLight").activeSelf());
  EXPECT_FALSE(Get<FlyPlatform>("lift").enabled());
  EXPECT_FLOAT_EQ(Object("timedGate/cylinders").transform().localPosition().y, BlackButton::bollardsUp);
  EXPECT_TRUE(Object("timedGate/redLight").activeSelf());
}

}  // namespace
}  // namespace qv::testing
