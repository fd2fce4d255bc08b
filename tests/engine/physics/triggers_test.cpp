// Trigger volumes: enter once, stay on every physics step, exit once, to both
// sides; nothing between two pieces of static geometry; the other side hears
// of a collider that is disabled, deactivated or destroyed.

#include "engine/tween/tweens.h"
#include "physics_fixture.h"

namespace qv::testing {
namespace {

// Turns physics step numbers into seconds and back.
constexpr double stepLength = TimeState::fixedDeltaTime;

// Gate and ball carry logs that write to one shared journal, so a test reads the notifications of
// both sides in the order they came.
class Triggers : public PhysicsTest {
 protected:
  // The engine goes first: its last exits are still written to the journal.
  ~Triggers() override { engine.reset(); }

  // A static trigger box spanning x 4.5 .. 5.5 at the height of the balls.
  GameObject& Gate(const Vec3& at = {5, 50, 0}) {
    GameObject& gate = engine->CreateObject("Gate");
    gate.transform().SetPosition(at);
    auto* box = gate.AddComponent<BoxCollider>();
    box->isTrigger = true;
    gate.AddComponent<NotificationLog>(&journal);
    return gate;
  }
  // A ball of radius 0.25 gliding along +x at 5 m/s from x = 0, untouched by gravity.
  Rigidbody& Glider() {
    Rigidbody& ball = Ball({0, 50, 0});
    ball.useGravity = false;
    // Without drag or gravity the speed stays at 5 m/s, so the crossing times can be worked out
    // from distances alone.
    ball.drag = 0;
    ball.velocity = {5, 0, 0};
    ball.gameObject().AddComponent<NotificationLog>(&journal);
    return ball;
  }
  // Gives the time of the first matching entry, counted in physics steps since the engine began
  // rather than in frames.
  double TimeOf(const std::string& what) const {
    for (const auto& e : journal) {
      if (e.what == what) return static_cast<double>(e.step) * stepLength;
    }
    // A time no step can have, so a notification that never came fails the comparison with the
    // expected time.
    return -1;
  }

  // The logs hold a pointer to this vector. As a member of the derived class it would be destroyed
  // before the base's engine, hence the reset in the destructor.
  std::vector<NotificationLog::Entry> journal;
};

TEST_F(Triggers, EnterOnceStayEveryStepExitOnceOnBothSidesOnTime) {
  Gate();
  Glider();
  RunSeconds(2);
  EXPECT_EQ(WithoutStays(journal, "Gate"),
            (std::vector<std::string>{"Gate.triggerEnter:Ball", "Gate.triggerExit:Ball"}));
  EXPECT_EQ(WithoutStays(journal, "Ball"),
            (std::vector<std::string>{"Ball.triggerEnter:Gate", "Ball.triggerExit:Gate"}));
  // Its front reaches the gate at 0.85 s, its back leaves it at 1.15 s; the
  // step that sees the overlap reports it.
  const double frame = 1.0 / 60;
  // With the ball's radius of 0.25, the front has (4.5 - 0.25) / 5 = 0.85 s to go and the back
  // (5.5 + 0.25) / 5 = 1.15 s. One step is added for the report, and a 60 Hz frame is allowed
  // either way.
  EXPECT_NEAR(TimeOf("Gate.triggerEnter:Ball"), 0.85 + stepLength, frame);
  EXPECT_NEAR(TimeOf("Gate.triggerExit:Ball"), 1.15 + stepLength, frame);
  std::vector<std::uint64_t> staySteps;
  for (const auto& e : journal) {
    if (e.what == "Gate.triggerStay:Ball") staySteps.push_back(e.step);
  }
  // Rounding undoes the multiplication in TimeOf; a plain cast could land one step low.
  const auto enter = static_cast<std::uint64_t>(std::lround(TimeOf("Gate.triggerEnter:Ball") / stepLength));
  const auto exit = static_cast<std::uint64_t>(std::lround(TimeOf("Gate.triggerExit:Ball") / stepLength));
  // Stays fill the steps strictly between enter and exit: an enter at step 10 and an exit at step
  // 14 leave stays at 11, 12 and 13.
  ASSERT_EQ(staySteps.size(), exit - enter - 1);
  for (std::size_t i = 0; i < staySteps.size(); ++i) EXPECT_EQ(staySteps[i], enter + 1 + i);
}

// Remembers the tag of everything that comes in.
class TagReader : public Behaviour {
  QV_COMPONENT("TagReader")
 public:
  void OnTriggerEnter(Collider& other) override { tags.push_back(other.gameObject().tag()); }
  std::vector<std::string> tags;
};

TEST_F(Triggers, TriggersReportAnyColliderWithItsTagEvenToDisabledBehaviours) {
  GameObject& gate = Gate();
  auto* reader = gate.AddComponent<TagReader>();
  // Both behaviours on the gate are disabled, yet the checks below expect each to be called.
  reader->SetEnabled(false);
  gate.GetComponent<NotificationLog>()->SetEnabled(false);
  Rigidbody& ball = Glider();
  ball.gameObject().SetTag("Player");
  GameObject& pusher = engine->CreateObject("Pusher");
  pusher.SetTag("Pusher");
  pusher.transform().SetPosition({5, 47, 0});
  pusher.AddComponent<BoxCollider>();
  // The gate has no body, and two bodyless colliders do not notify each other, so the pusher needs
  // one to be noticed.
  pusher.AddComponent<Rigidbody>()->isKinematic = true;
  RunSeconds(0.3);
  // Starts at 0.3 s and ends at 0.8 s, before the ball's front arrives at 0.85 s; that fixes the
  // order of the tags.
  TweenLocalPosition(pusher.transform(), {5, 50, 0}, 0.5f);
  RunSeconds(2);
  EXPECT_EQ(reader->tags, (std::vector<std::string>{"Pusher", "Player"}));
  EXPECT_EQ(Count(journal, "Gate.triggerEnter:Ball"), 1);
}

TEST_F(Triggers, TwoBodylessCollidersNeverNotifyEachOtherEvenWhenOneIsMoved) {
  Gate();
  GameObject& wall = engine->CreateObject("Wall");
  // The wall stands inside the gate from the start and the slider is moved into both, so a resting
  // and a moving overlap are covered.
  wall.transform().SetPosition({5, 50, 0});
  wall.AddComponent<BoxCollider>();
  wall.AddComponent<NotificationLog>(&journal);
  GameObject& slider = engine->CreateObject("Slider");
  slider.transform().SetPosition({0, 50, 0});
  slider.AddComponent<SphereCollider>();
  slider.AddComponent<NotificationLog>(&journal);
  TweenLocalPosition(slider.transform(), {5, 50, 0}, 0.5f);
  RunSeconds(1);
  EXPECT_TRUE(journal.empty());
}

enum class Ending { Disable, Deactivate, Destroy, DestroyNow };
struct EndingCase {
  Ending ending;
  bool ballEnds;  // else the gate does
};

class OverlapEnds : public Triggers, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(OverlapEnds, TheOtherSideGetsItsExitOnceWhenAColliderLeavesTheWorld) {
  // The gate spans x 0 to 1 and the ball sits at x = 0, so they overlap from the first step.
  GameObject& gate = Gate({0.5f, 50, 0});
  Rigidbody& ball = Glider();
  // A ball at rest cannot leave by itself, so the exit can only come from the ending under test.
  ball.velocity = {0, 0, 0};
  RunSeconds(0.2);
  ASSERT_EQ(Count(journal, "Gate.triggerEnter:Ball"), 1);
  GameObject& leaving = GetParam().ballEnds ? ball.gameObject() : gate;
  const std::string stays = GetParam().ballEnds ? "Gate" : "Ball";
  const std::string goes = GetParam().ballEnds ? "Ball" : "Gate";
  // Drops the enter and the stays so far, leaving only what follows the ending.
  journal.clear();
  switch (GetParam().ending) {
    case Ending::Disable: leaving.GetComponent<Collider>()->SetEnabled(false); break;
    case Ending::Deactivate: leaving.SetActive(false); break;
    case Ending::Destroy: engine->Destroy(leaving); break;
    case Ending::DestroyNow: engine->DestroyImmediate(leaving); break;
  }
  RunSeconds(0.5);
  // Not filtered by object, so this also demands that the leaving side logs no exit of its own.
  EXPECT_EQ(WithoutStays(journal), (std::vector<std::string>{stays + ".triggerExit:" + goes}));
  EXPECT_EQ(Count(journal, stays + ".triggerStay:" + goes), 0);
  if (GetParam().ending == Ending::Disable) {
    journal.clear();
    // Nothing has moved, so the overlap is found again and must count as a new enter, not as a
    // stay.
    leaving.GetComponent<Collider>()->SetEnabled(true);
    RunSeconds(0.1);
    EXPECT_EQ(Count(journal, stays + ".triggerEnter:" + goes), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, OverlapEnds,
                         ::testing::Values(EndingCase{Ending::Disable, true}, EndingCase{Ending::Disable, false},
                                           EndingCase{Ending::Deactivate, true},
                                           EndingCase{Ending::Deactivate, false},
                                           EndingCase{Ending::Destroy, true}, EndingCase{Ending::Destroy, false},
                                           EndingCase{Ending::DestroyNow, true},
                                           EndingCase{Ending::DestroyNow, false}));

// A pickup that goes the moment something enters it, in each way a game might.
class Pickup : public Behaviour {
  QV_COMPONENT("Pickup")
 public:
  explicit Pickup(Ending ending) : ending_(ending) {}
  // The removal happens while the notification is still being delivered, before the other side has
  // necessarily been told.
  void OnTriggerEnter(Collider&) override {
    switch (ending_) {
      case Ending::Disable: GetComponent<Collider>()->SetEnabled(false); break;
      case Ending::Deactivate: gameObject().SetActive(false); break;
      case Ending::Destroy: gameObject().engine().Destroy(gameObject()); break;
      case Ending::DestroyNow: gameObject().engine().DestroyImmediate(gameObject()); break;
    }
  }

 private:
  Ending ending_;
};

class PickupEnds : public Triggers, public ::testing::WithParamInterface<Ending> {};

TEST_P(PickupEnds, ACallbackMayRemoveItsOwnObjectAndTheOtherSideStillHearsOnce) {
  // The gates are 1 m wide and 1 m apart, so they stand face to face and the ball meets them one
  // after another. They share a name, so the counts below add up all three.
  for (float x : {2.0f, 3.0f, 4.0f}) {
    GameObject& gate = Gate({x, 50, 0});
    gate.AddComponent<Pickup>(GetParam());
  }
  Glider();
  RunSeconds(1.5);
  EXPECT_EQ(Count(journal, "Gate.triggerEnter:Ball"), 3);
  // Each pickup is gone from its first contact on, so no later step finds an overlap to report.
  EXPECT_EQ(Count(journal, "Ball.triggerStay:Gate"), 0);
  // Compared with the enters rather than with 3, because this must hold even when the ball was
  // told of fewer.
  EXPECT_EQ(Count(journal, "Ball.triggerExit:Gate"), Count(journal, "Ball.triggerEnter:Gate"));
  // A pickup removed at once may go before the ball is told it came in; then
  // the ball hears nothing of it at all.
  if (GetParam() != Ending::DestroyNow) {
    EXPECT_EQ(Count(journal, "Ball.triggerEnter:Gate"), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, PickupEnds,
                         ::testing::Values(Ending::Disable, Ending::Deactivate, Ending::Destroy, Ending::DestroyNow));

TEST_F(Triggers, ATriggerOnAChildOfABodyTravelsWithItAndReportsToBothObjects) {
  Rigidbody& ball = Glider();
  GameObject& sensor = engine->CreateObject("Sensor", &ball.transform());
  auto* sphere = sensor.AddComponent<SphereCollider>();
  // The sensor reaches 1 m ahead of the ball's centre, so it touches the wall's face at x = 4.5
  // after (4.5 - 1) / 5 = 0.7 s.
  sphere->radius = 1;
  sphere->isTrigger = true;
  sensor.AddComponent<NotificationLog>(&journal);
  GameObject& wall = engine->CreateObject("Wall");
  wall.transform().SetPosition({5, 50, 0});
  wall.AddComponent<BoxCollider>();
  // By now the ball's centre is near x = 4 and its own front near 4.25, so the sensor is in the
  // wall but the solid ball has not struck it.
  RunSeconds(0.8);
  // The ball's log hears of the wall through its child's trigger, after the sensor itself. The
  // wall carries no log.
  EXPECT_EQ(WithoutStays(journal), (std::vector<std::string>{"Sensor.triggerEnter:Wall", "Ball.triggerEnter:Wall"}));
  EXPECT_EQ(sphere->attachedRigidbody(), &ball);
}

}  // namespace
}  // namespace qv::testing
