// The ball's look and sound: one shared ball list in the shop's order,
// the selected ball's model and skin (with the rubber only on ball 0), the
// bounce cue by the force of the hit, and the shadow following unturned.

#include <algorithm>

#include "ball_fixture.h"
#include "engine/render/ball_skins.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_recipe.h"
#include "game/control/blob_shadow.h"
#include "game/control/player_manager.h"
#include "game/core/ball_list.h"

namespace qv::testing {
namespace {

// The ASSERT on the sizes must come first, since the loop uses one index for both lists and would
// read past the end of a shorter BallList(). The order is part of the contract: the selected ball
// is kept as an index into this list, so moving an entry changes which ball a stored index means.
TEST(BallList, ListsTheSkinsInTheShopOrderWithTheBasketballAndFootballFirst) {
  const std::vector<std::string_view> skins = BallSkinNames();
  ASSERT_EQ(BallList().size(), skins.size());
  EXPECT_GE(BallCount(), 10);
  for (std::size_t i = 0; i < skins.size(); ++i) EXPECT_EQ(BallList()[i].ballName, skins[i]) << i;
  EXPECT_EQ(BallList()[0].ballName, "Basketball");
  EXPECT_EQ(BallList()[1].ballName, "Football");
}

// BuildMesh reports its failure through `error`, which is added to the message. Prices need only
// be non-negative up to index 2; the last loop starts at 3 and compares each price with the one
// before, so the first three balls have no order among themselves.
TEST(BallList, EveryBallHasAMeshAMaterialAndAPrice) {
  std::string error;
  for (const BallEntry& ball : BallList()) {
    MeshRecipe recipe;
    recipe.mesh = std::string(ball.model);
    EXPECT_TRUE(BuildMesh(recipe, error).has_value()) << ball.ballName << ": " << error;
    EXPECT_NE(MaterialLibrary::Global().Find(ball.skin), nullptr) << ball.ballName;
    EXPECT_GE(ball.price, 0) << ball.ballName;
  }
  EXPECT_NE(MaterialLibrary::Global().Find(ballRubberMaterial), nullptr);
  // The balls one has to buy cost something, dearer further along the shop.
  for (int i = 3; i < BallCount(); ++i) EXPECT_GT(BallList()[i].price, BallList()[i - 1].price) << i;
}

class BallLook : public BallTest {
 protected:
  // The ball of a level: renderer, controller and player manager.
  PlayerManager& DressedBall(int selectedBall, const Vec3& at = {0, BallFeel::radius, 0}) {
    // The selection is set before the PlayerManager is added, so it is in place whenever the
    // manager reads it.
    GameManager& settings = Settings(2);
    settings.SetSelectedBall(selectedBall);
    Ball(at);
    // The names "ball" and "default" mark the undressed state; StaleIndex looks for them to prove
    // that nothing was replaced.
    renderer = body->gameObject().AddComponent<MeshRenderer>("ball", "default");
    PlayerManager& manager = *body->gameObject().AddComponent<PlayerManager>();
    // One frame runs before returning, so that callers see the ball already dressed.
    RunFrames(1);
    return manager;
  }
  // Null until DressedBall has run; the component belongs to the ball object.
  MeshRenderer* renderer = nullptr;
};

TEST_F(BallLook, TheLevelBallHasOneEntryPerBallOfTheCollectionInItsOrder) {
  PlayerManager& manager = DressedBall(0);
  ASSERT_EQ(manager.ball.size(), BallList().size());
  for (std::size_t i = 0; i < manager.ball.size(); ++i) EXPECT_EQ(manager.ball[i].skin, BallList()[i].skin);
}

class Dressing : public BallLook, public ::testing::WithParamInterface<int> {};

TEST_P(Dressing, TheSelectedBallGetsItsModelAndSkinAndOnlyBallZeroItsRubber) {
  const int index = GetParam();
  PlayerManager& manager = DressedBall(index);
  EXPECT_EQ(manager.selectedBall, index);
  EXPECT_EQ(manager.ballRenderer.Get(), renderer);
  EXPECT_EQ(renderer->mesh, BallList()[index].model);
  EXPECT_EQ(renderer->MaterialName(0), BallList()[index].skin);
  EXPECT_EQ(renderer->material2, index == 0 ? std::string(ballRubberMaterial) : std::string());
}

// Range leaves out its upper end, so the cases run from 0 to the last valid index and grow with
// the list.
INSTANTIATE_TEST_SUITE_P(EveryBall, Dressing, ::testing::Range(0, static_cast<int>(BallList().size())));

class StaleIndex : public BallLook, public ::testing::WithParamInterface<int> {};

// The index is kept as stored, neither clamped nor reset, while the renderer stays untouched.
TEST_P(StaleIndex, AStoredIndexWithoutABallLeavesTheBallAsBuilt) {
  PlayerManager& manager = DressedBall(GetParam());
  EXPECT_EQ(manager.selectedBall, GetParam());
  EXPECT_EQ(renderer->MaterialName(0), "default");
  EXPECT_EQ(renderer->mesh, "ball");
}

// One below the first index, exactly one past the last (the off-by-one case), and far outside.
INSTANTIATE_TEST_SUITE_P(OutOfRange, StaleIndex, ::testing::Values(-1, BallCount(), 99));

// A fall from height h lands at sqrt(2gh): with g = 9.81, 0.225 m gives about 2.1 m/s, which picks
// the band from 1.5 to 2.5.
struct BounceCase {
  float dropHeight;  // of the ball's lowest point above the floor
  std::string clip;  // the band the impact speed falls in
};

class Bounce : public BallLook, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(Bounce, HittingTheGroundPlaysTheBounceOfItsForce) {
  // Audio() comes first because it installs the output that records the cues and empties that
  // record before the ball can land.
  Audio();
  Floor();
  DressedBall(0, {0, BallFeel::radius + GetParam().dropHeight, 0});
  RunSeconds(1.5);
  const std::vector<std::string> cues = Cues();
  // The ball may bounce again, more weakly, within the 1.5 s, so only the first bounce is compared
  // with the table.
  const auto first = std::find(cues.begin(), cues.end(), "cue BounceBall");
  ASSERT_NE(first, cues.end());
  // The clip that sounded is recorded just before the cue's name.
  ASSERT_NE(first, cues.begin());
  EXPECT_EQ(*(first - 1), "cue " + GetParam().clip);
}

// Impact speeds of about 2.1, 4.1 and 4.6 m/s: inside the bands (1.5, 2.5),
// (3.5, 4.5) and (4.5, 5.5).
INSTANTIATE_TEST_SUITE_P(Table, Bounce,
                         ::testing::Values(BounceCase{0.225f, "bounceBall_6"}, BounceCase{0.857f, "bounceBall_4"},
                                           BounceCase{1.35f, "bounceBall_3"}),
                         [](const auto& info) { return info.param.clip; });

// A drop of 2 cm lands at about 0.6 m/s, well under the 1.5 m/s where the lowest band used in the
// table starts.
TEST_F(BallLook, AGentleTouchPlaysNoBounce) {
  Audio();
  Floor();
  DressedBall(0, {0, BallFeel::radius + 0.02f, 0});
  RunSeconds(1);
  const std::vector<std::string> cues = Cues();
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "cue BounceBall"), 0);
}

// The drop is more than twice the highest in the bounce table and lands after about 0.8 s, so the
// silence comes from the layer and not from a soft or late hit.
TEST_F(BallLook, HittingSomethingOnTheIgnoreBounceLayerPlaysNothing) {
  Audio();
  Floor().SetLayer(Layers::IgnoreBounce);
  DressedBall(0, {0, BallFeel::radius + 2.87f, 0});
  RunSeconds(1.5);
  const std::vector<std::string> cues = Cues();
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "cue BounceBall"), 0);
}

TEST_F(BallLook, TheShadowLeavesTheBallAndFollowsItWithoutTurning) {
  Floor();
  Camera(30);
  Ball();
  GameObject& shadow = engine->CreateObject("BlobShadow", &body->transform());
  shadow.transform().SetLocalPosition({0, -0.1f, 0});
  auto& follow = *shadow.AddComponent<BlobShadow>();
  // Stick() writes to the controller, so Ball() has to run before it.
  Stick().inputVector = {0.5f, 0.8f};
  RunFrames(1);
  EXPECT_EQ(shadow.transform().parent(), nullptr);
  EXPECT_EQ(follow.target.Get(), &body->transform());
  for (int i = 0; i < 6; ++i) {
    RunSeconds(0.25);
    // The shadow keeps 0.6 above the ball's centre in world space; the local offset of -0.1 it was
    // created with no longer counts.
    const Vec3 expected = Position() + Vec3{0, 0.6f, 0};
    EXPECT_LT(glm::length(shadow.transform().position() - expected), 1e-5f);
    EXPECT_LT(AngleBetween(shadow.transform().rotation(), IdentityRotation()), 1e-3f);
  }
  // Guards the check above: had the ball itself not turned, an unturned shadow would prove
  // nothing.
  EXPECT_GT(AngleBetween(body->transform().rotation(), IdentityRotation()), 10.0f);
}

TEST_F(BallLook, TheShadowStaysWhereItWasOnceTheBallIsGone) {
  Ball();
  GameObject& shadow = engine->CreateObject("BlobShadow", &body->transform());
  shadow.AddComponent<BlobShadow>();
  // These frames let the shadow leave its parent before the ball object is destroyed.
  RunFrames(2);
  const Vec3 last = shadow.transform().position();
  engine->DestroyImmediate(body->gameObject());
  RunFrames(2);
  EXPECT_EQ(shadow.transform().position(), last);
}

}  // namespace
}  // namespace qv::testing
