// Contacts between solid colliders: enter, stay, exit to both objects with
// the relative velocity at first contact; no tunnelling through thin roads;
// bodies that never fall asleep.

#include <cmath>

#include "engine/physics/mesh_collider.h"
#include "physics_fixture.h"

namespace qv::testing {
namespace {

class Contacts : public PhysicsTest {
 protected:
  // The engine goes first: its last exits are still written to the journal.
  ~Contacts() override { engine.reset(); }

  std::vector<NotificationLog::Entry> journal;

  const NotificationLog::Entry* First(const std::string& what) const {
    for (const auto& e : journal) {
      if (e.what == what) return &e;
    }
    return nullptr;
  }
};

TEST_F(Contacts, ADroppedBallTouchesTheFloorOnTimeAndBothHearTheImpactSpeed) {
  GameObject& floor = Floor();
  floor.AddComponent<NotificationLog>(&journal);
  Rigidbody& ball = Ball({0, 1.25f + 0.25f, 0});
  ball.drag = 0;
  ball.gameObject().AddComponent<NotificationLog>(&journal);
  RunSeconds(1.5);
  EXPECT_EQ(WithoutStays(journal, "Ball"), (std::vector<std::string>{"Ball.contactEnter:Floor"}));
  EXPECT_EQ(WithoutStays(journal, "Floor"), (std::vector<std::string>{"Floor.contactEnter:Ball"}));
  const auto* ballSide = First("Ball.contactEnter:Floor");
  const auto* floorSide = First("Floor.contactEnter:Ball");
  ASSERT_TRUE(ballSide && floorSide);
  // 1.25 m of free fall: 0.505 s, 4.95 m/s.
  const double touched = static_cast<double>(ballSide->step) * TimeState::fixedDeltaTime;
  EXPECT_NEAR(touched, std::sqrt(2 * 1.25 / 9.81), 1.0 / 60 + TimeState::fixedDeltaTime);
  const float impact = std::sqrt(2 * 9.81f * 1.25f);
  EXPECT_NEAR(ballSide->contact.relativeVelocity.y, impact, 0.25f);
  EXPECT_NEAR(floorSide->contact.relativeVelocity.y, -impact, 0.25f);
  EXPECT_EQ(ballSide->contact.rigidbody, nullptr);
  EXPECT_EQ(floorSide->contact.rigidbody, &ball);
  ASSERT_GE(ballSide->contact.pointCount, 1u);
  EXPECT_NEAR(ballSide->contact.points[0].normal.y, 1, 1e-3f);
  EXPECT_NEAR(floorSide->contact.points[0].normal.y, -1, 1e-3f);
  EXPECT_NEAR(ballSide->contact.points[0].point.y, 0, 0.02f);
  // Resting, it stays in contact on every step, and keeps the impact speed.
  const auto stays = Count(journal, "Ball.contactStay:Floor");
  EXPECT_GE(stays, 45);
  EXPECT_NEAR(journal.back().contact.relativeVelocity.y, ballSide->contact.relativeVelocity.y, 1e-6f);

  journal.clear();
  ball.AddForce({0, 5, 0}, ForceMode::VelocityChange);
  RunSeconds(0.2);
  EXPECT_EQ(WithoutStays(journal, "Ball"), (std::vector<std::string>{"Ball.contactExit:Floor"}));
  EXPECT_EQ(WithoutStays(journal, "Floor"), (std::vector<std::string>{"Floor.contactExit:Ball"}));
}

TEST_F(Contacts, AChildCollidersContactReachesItsOwnObjectAndItsBodysObject) {
  Floor();
  GameObject& body = engine->CreateObject("Body");
  body.transform().SetPosition({0, 2, 0});
  body.AddComponent<Rigidbody>();
  body.AddComponent<NotificationLog>(&journal);
  GameObject& foot = engine->CreateObject("Foot", &body.transform());
  foot.AddComponent<BoxCollider>()->size = {1, 0.5f, 1};
  foot.AddComponent<NotificationLog>(&journal);
  RunSeconds(1.5);
  EXPECT_EQ(WithoutStays(journal),
            (std::vector<std::string>{"Foot.contactEnter:Floor", "Body.contactEnter:Floor"}));
}

TEST_F(Contacts, DisablingATouchingColliderEndsTheContactForTheOtherSide) {
  GameObject& floor = Floor();
  floor.AddComponent<NotificationLog>(&journal);
  Rigidbody& ball = RestingBall();
  ball.gameObject().AddComponent<NotificationLog>(&journal);
  RunFrames(3);
  journal.clear();
  floor.GetComponent<Collider>()->SetEnabled(false);
  RunSeconds(0.3);
  EXPECT_EQ(WithoutStays(journal), (std::vector<std::string>{"Ball.contactExit:Floor"}));
  EXPECT_LT(Position(ball).y, 0);  // nothing holds it up any more
}

struct RoadCase {
  bool triangleMesh;
  float speed;
};

class NoTunnelling : public Contacts, public ::testing::WithParamInterface<RoadCase> {};

// A road 0.1 thick whose top lies at y = 0, as a box or as two triangles
// on top and two below.
GameObject& Road(Engine& engine, bool triangleMesh) {
  GameObject& road = engine.CreateObject("Road");
  if (!triangleMesh) {
    road.transform().SetPosition({0, -0.05f, 0});
    road.AddComponent<BoxCollider>()->size = {6, 0.1f, 6};
    return road;
  }
  auto* mesh = road.AddComponent<MeshCollider>();
  mesh->vertices = {{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3},
                    {-3, -0.1f, -3}, {3, -0.1f, -3}, {3, -0.1f, 3}, {-3, -0.1f, 3}};
  mesh->indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7};
  return road;
}

TEST_P(NoTunnelling, AFastSmallBallNeverPassesThroughAThinRoad) {
  Road(*engine, GetParam().triangleMesh);
  for (float x : {-2.0f, -0.7f, 0.0f, 1.3f}) {
    // Starting at several heights so the road falls at every point of a step.
    Rigidbody& ball = Ball({x, 1.0f + 0.13f * (x + 2), x * 0.5f}, 0.25f);
    ball.useGravity = false;
    ball.drag = 0;
    ball.velocity = {0, -GetParam().speed, 0};
  }
  RunSeconds(0.5);
  for (Rigidbody* ball : engine->FindObjectsOfType<Rigidbody>()) {
    EXPECT_GT(Position(*ball).y, 0.2f) << ball->gameObject().name() << " at x " << Position(*ball).x;
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, NoTunnelling,
                         ::testing::Values(RoadCase{false, 40}, RoadCase{true, 40}, RoadCase{false, 60},
                                           RoadCase{true, 60}));

TEST_F(Contacts, ABallLeftAloneForALongTimeStillAnswersAPush) {
  Floor();
  Rigidbody& ball = RestingBall();
  RunSeconds(10);
  EXPECT_NEAR(glm::length(ball.velocity), 0, 1e-3f);
  ball.AddForce({0.5f, 0, 0}, ForceMode::Force);
  RunFrames(1, TimeState::fixedDeltaTime);
  EXPECT_GT(ball.velocity.x, 0.001f);
  ball.velocity = {1, 0, 0};
  RunSeconds(0.5);
  EXPECT_GT(Position(ball).x, 0.3f);
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

// The speed at first contact is the approach speed, however hard the hit and
// however the solver has already answered it within the step.
class ImpactSpeed : public PhysicsTest, public ::testing::WithParamInterface<float> {
 protected:
  ~ImpactSpeed() override { engine.reset(); }
  std::vector<NotificationLog::Entry> journal;
};

TEST_P(ImpactSpeed, FirstContactCarriesTheApproachSpeed) {
  const float impact = GetParam();
  const float radius = 0.15f;
  Floor();
  Rigidbody& ball = Ball({0, radius + impact * impact / (2 * 9.81f), 0}, radius);
  ball.drag = 0;
  ball.gameObject().GetComponent<SphereCollider>()->material.bounciness = 0.25f;
  ball.gameObject().AddComponent<NotificationLog>(&journal);
  RunSeconds(2.5);
  const auto enter = std::find_if(journal.begin(), journal.end(),
                                  [](const auto& e) { return e.what == "Ball.contactEnter:Floor"; });
  ASSERT_NE(enter, journal.end());
  EXPECT_NEAR(enter->contact.relativeVelocity.y, impact, 0.15f * impact + 0.2f) << impact << " m/s";
}

INSTANTIATE_TEST_SUITE_P(Speeds, ImpactSpeed, ::testing::Values(2.0f, 4.5f, 6.4f, 9.0f));

}  // namespace
}  // namespace qv::testing
