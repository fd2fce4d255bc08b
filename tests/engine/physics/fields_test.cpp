// What the console's `print` shows of the physics components: their declared
// fields, pointing at the live values.

#include "engine/physics/capsule_collider.h"
#include "engine/physics/hinge_joint.h"
#include "physics_fixture.h"

namespace qv::testing {
namespace {

// The fields are declared afresh on each call, and an unknown name yields text starting with "<no
// field " instead of a crash, so a test can tell a missing field by that prefix.
std::string Printed(Component& component, std::string_view field) {
  FieldList fields;
  component.DeclareFields(fields);
  const FieldEntry* entry = fields.Find(field);
  return entry ? FormatField(*entry) : "<no field " + std::string(field) + ">";
}

TEST_F(PhysicsTest, ARigidBodyPrintsItsLiveVelocityAngularVelocityKinematicFlagAndDrag) {
  Rigidbody& ball = Ball({0, 10, 0});
  ball.useGravity = false;
  ball.drag = 0.5f;
  ball.velocity = {1, 0, 0};
  ball.angularVelocity = {0, 2, 0};
  // One frame exactly as long as a physics step, so the drag has a step in which to act on the
  // velocity.
  RunFrames(1, TimeState::fixedDeltaTime);
  EXPECT_EQ(Printed(ball, "velocity"), FormatVec3(ball.velocity));
  EXPECT_NE(ball.velocity, Vec3(1, 0, 0));  // drag took its share: the print follows
  EXPECT_EQ(Printed(ball, "angularVelocity"), FormatVec3(ball.angularVelocity));
  EXPECT_EQ(Printed(ball, "isKinematic"), "false");
  EXPECT_EQ(Printed(ball, "drag"), FormatFloat(0.5f));
  for (const char* name : {"mass", "angularDrag", "useGravity", "maxAngularVelocity"}) {
    // rfind from position 0 matches only at the very start, so npos means the field was found; its
    // value is not checked here.
    EXPECT_EQ(Printed(ball, name).rfind("<no field", 0), std::string::npos) << name;
  }
}

TEST_F(PhysicsTest, CollidersAndHingesPrintTheirShapeMaterialAndSpring) {
  GameObject& thing = engine->CreateObject("Thing");
  auto* capsule = thing.AddComponent<CapsuleCollider>();
  capsule->isTrigger = true;
  capsule->material.bounciness = 0.25f;
  thing.AddComponent<Rigidbody>();
  auto* hinge = thing.AddComponent<HingeJoint>();
  // A member of the nested spring struct, looked up below under the flat name "springTargetAngle",
  // just as the material's bounciness is.
  hinge->spring.targetAngle = 30;
  EXPECT_EQ(Printed(*capsule, "isTrigger"), "true");
  EXPECT_EQ(Printed(*capsule, "bounciness"), FormatFloat(0.25f));
  // The height is not set in this test, so 2 is the value the collider starts with.
  EXPECT_EQ(Printed(*capsule, "height"), FormatFloat(2));
  EXPECT_EQ(Printed(*hinge, "springTargetAngle"), FormatFloat(30));
  EXPECT_EQ(Printed(*hinge, "connectedBody"), "none");
}

}  // namespace
}  // namespace qv::testing
