// What lands where on screen: placement and handedness, opaque over
// background, transparency order, tint blocks, and the interface over the
// 3D view in the order the event system hits it.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/render/drop_shadow.h"
#include "engine/render/material_library.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/bitmap.h"
#include "engine/render/png_writer.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "render_fixture.h"

namespace qv::testing {
namespace {

constexpr Color black{0, 0, 0, 1};
constexpr Color blue{0, 0, 1, 1};

// Unlit, so the colour reaches the frame without shading and can be checked by value. The library
// is global: a definition outlives the test, and defining the same name again before each test
// sets it back.
void DefineFlat(const std::string& name, const Color& color, BlendMode blend = BlendMode::Opaque) {
  Material m;
  m.name = name;
  m.color = color;
  m.lit = false;
  m.blend = blend;
  MaterialLibrary::Global().Define(m);
}

// The material is passed on by name without a check, which the test of unknown names relies on.
// The renderer is returned so that a test can tint it or change its mesh.
MeshRenderer& AddBox(Engine& engine, const std::string& material, Vec3 position, Vec3 size = {1, 1, 1}) {
  GameObject& object = engine.CreateObject(material + "Box");
  object.transform().SetLocalPosition(position);
  auto* renderer = object.AddComponent<MeshRenderer>("box", material);
  renderer->size = size;
  return *renderer;
}

class RenderScene : public RenderTest {
 protected:
  void SetUp() override {
    Open();
    DefineFlat("testRed", Color(1, 0, 0));
    DefineFlat("testWhite", Color(1, 1, 1));
    DefineFlat("testGreenGlass", Color(0, 1, 0, 0.5f), BlendMode::Transparent);
    DefineFlat("testRedGlass", Color(1, 0, 0, 0.5f), BlendMode::Transparent);
  }
};

TEST_F(RenderScene, ABoxAheadOfTheCameraFillsTheCentreAndTheBackgroundStaysClear) {
  if (!engine) return;
  AddCamera(blue);
  AddBox(*engine, "testRed", {0, 0, 5});
  const FramePixels frame = Draw();
  ASSERT_EQ(frame.width, frameWidth);
  ASSERT_EQ(frame.height, frameHeight);
  // The box's near face is 4.5 m away, so it reaches (0.5 / 4.5) / tan 30° = 0.19 of the half
  // height, about 17 pixels from the centre. The corner sampled below is far outside it.
  const Rgb centre = At(frame, frameWidth / 2, frameHeight / 2);
  EXPECT_GT(centre.r, 240);
  EXPECT_LT(centre.g + centre.b, 20);
  const Rgb corner = At(frame, 2, 2);
  EXPECT_LT(corner.r, 10);
  EXPECT_GT(corner.b, 245);
}

// Left-handed: +x is to the right of a camera looking along +z, +y is up.
TEST_F(RenderScene, WorldRightAndUpAreScreenRightAndUp) {
  if (!engine) return;
  AddCamera(blue);
  AddBox(*engine, "testRed", {2, 0, 6}, {0.8f, 0.8f, 0.8f});
  AddBox(*engine, "testWhite", {0, 1.5f, 6}, {0.8f, 0.8f, 0.8f});
  const FramePixels frame = Draw();
  // 2 m right at 6 m with a 60° vertical view at 16:9: ndc x = (2 / 6) /
  // (tan 30° × 16 / 9); 1.5 m up: ndc y = (1.5 / 6) / tan 30°. Rows are read top first.
  const float ndcX = (2.0f / 6.0f) / (std::tan(30 * Deg2Rad) * frameWidth / frameHeight);
  const float ndcY = (1.5f / 6.0f) / std::tan(30 * Deg2Rad);
  // With the 320 by 180 frame, ndc x is 0.325, giving column 211 and its mirror 109; ndc y is
  // 0.433, giving row 51 and its mirror 129. The mirrored points must show background, so a
  // flipped axis fails on both sides.
  const int rightX = static_cast<int>((ndcX * 0.5f + 0.5f) * frameWidth);
  const int leftX = frameWidth - rightX;
  const int topY = static_cast<int>((0.5f - ndcY * 0.5f) * frameHeight);
  const Rgb right = MeanAround(frame, rightX, frameHeight / 2, 2);
  const Rgb left = MeanAround(frame, leftX, frameHeight / 2, 2);
  const Rgb top = MeanAround(frame, frameWidth / 2, topY, 2);
  const Rgb bottom = MeanAround(frame, frameWidth / 2, frameHeight - topY, 2);
  // Red tells the red box from the blue background. The white box is told by its green, since the
  // background has blue as well.
  EXPECT_GT(right.r, 240);
  EXPECT_LT(left.r, 10);
  EXPECT_GT(top.g, 240);
  EXPECT_LT(bottom.g, 10);
}

TEST_F(RenderScene, TransparentObjectsAreDrawnFarthestFirstWhateverTheirOrderInTheScene) {
  if (!engine) return;
  AddCamera(black);
  // The near pane is created first, so drawing in scene order would be wrong.
  AddBox(*engine, "testGreenGlass", {0, 0, 4}, {2, 2, 0.1f});
  // Larger as well as farther, so it still lies behind the near pane at the centre pixel.
  AddBox(*engine, "testRedGlass", {0, 0, 8}, {6, 6, 0.1f});
  // Blending in scene order would swap the two results: green would be halved twice to 0.25 and
  // red would end at 0.5.
  const Rgb c = At(Draw(), frameWidth / 2, frameHeight / 2);
  // Red over black, then green over that: green 0.5, red 0.25.
  EXPECT_NEAR(c.g, 128, 6);
  EXPECT_NEAR(c.r, 64, 6);
}

TEST_F(RenderScene, TheTintBlockMultipliesTheRenderersColourWithoutChangingTheMaterial) {
  if (!engine) return;
  AddCamera(black);
  MeshRenderer& tinted = AddBox(*engine, "testWhite", {-1, 0, 5});
  AddBox(*engine, "testWhite", {1, 0, 5});
  MaterialPropertyBlock block;
  // Times white this gives 255, 128 and 0, so each channel checks a different factor.
  block.SetColor(MaterialPropertyBlock::tintColor, Color(1, 0.5f, 0));
  tinted.SetPropertyBlock(block);
  const FramePixels frame = Draw();
  // A fifth of the height is 36 pixels. The near faces span about 17 to 52 pixels either side of
  // the centre, so both samples fall well inside their boxes.
  const Rgb left = MeanAround(frame, frameWidth / 2 - frameHeight / 5, frameHeight / 2, 1);
  const Rgb right = MeanAround(frame, frameWidth / 2 + frameHeight / 5, frameHeight / 2, 1);
  EXPECT_GT(left.r, 245);
  EXPECT_NEAR(left.g, 128, 4);
  EXPECT_LT(left.b, 5);
  // The second box shares the material, so its full blue shows that the tint stayed with the one
  // renderer.
  EXPECT_GT(right.b, 245);
}

TEST_F(RenderScene, TheInterfaceCoversTheViewAndTheTopmostImageIsTheOneThePointerHits) {
  if (!engine) return;
  AddCamera(black);
  AddBox(*engine, "testRed", {0, 0, 5}, {4, 4, 1});
  GameObject& canvasObject = engine->CreateObject("Canvas", nullptr, std::make_unique<RectTransform>());
  canvasObject.AddComponent<Canvas>();
  auto addPanel = [&](const std::string& name, Transform* parent, Vec2 size, Color color) -> GameObject& {
    GameObject& o = engine->CreateObject(name, parent, std::make_unique<RectTransform>());
    auto& rect = static_cast<RectTransform&>(o.transform());
    rect.SetSizeDelta(size);
    o.AddComponent<Image>()->SetColor(color);
    return o;
  };
  GameObject& back = addPanel("back", &canvasObject.transform(), {120, 120}, Color(0, 0, 1));
  // A child of the blue panel, so it is drawn over its parent and must also be hit before it.
  GameObject& front = addPanel("front", &back.transform(), {40, 40}, Color(0, 1, 0));
  // A later sibling root canvas with a lower sorting order stays underneath.
  GameObject& under = engine->CreateObject("UnderCanvas", nullptr, std::make_unique<RectTransform>());
  under.AddComponent<Canvas>()->sortingOrder = -1;
  // Big enough to lie under both sampled points, and white, so drawing it on top would add red and
  // blue at the centre.
  addPanel("under", &under.transform(), {300, 300}, Color(1, 1, 1));
  const FramePixels frame = Draw();
  const Rgb centre = At(frame, frameWidth / 2, frameHeight / 2);
  EXPECT_GT(centre.g, 245);
  EXPECT_LT(centre.r + centre.b, 10);
  // 40 pixels from the centre is outside the green panel, which reaches 20, and inside the blue
  // one, which reaches 60.
  const Rgb ring = At(frame, frameWidth / 2 + 40, frameHeight / 2);
  EXPECT_GT(ring.b, 245);
  const Vec2 middle{frameWidth / 2.0f, frameHeight / 2.0f};
  Graphic* hit = engine->GetSystem<EventSystem>()->RaycastTopmost(middle);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(&hit->gameObject(), &front);
  // The same two points are used for the pixels and for the hits, so what is seen and what is hit
  // are checked against each other.
  Graphic* ringHit = engine->GetSystem<EventSystem>()->RaycastTopmost(middle + Vec2(40, 0));
  ASSERT_NE(ringHit, nullptr);
  EXPECT_EQ(&ringHit->gameObject(), &back);
}

TEST_F(RenderScene, ADropShadowDarkensTheGroundUnderItsObject) {
  if (!engine) return;
  GameObject& camera = AddCamera(black);
  camera.transform().SetLocalPosition({0, 6, 0});
  // Aimed a centimetre off straight down, because a view exactly along the up axis leaves the
  // camera's roll undefined.
  camera.transform().LookAt({0, 0, 0.01f});
  // Centred at -0.5 and 1 m thick, so the ground's top is at y = 0.
  AddBox(*engine, "testWhite", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& ball = engine->CreateObject("Ball");
  ball.transform().SetLocalPosition({0, 0.5f, 0});
  // The ball has no mesh, so any darkening at the centre comes from the shadow. The drop equals
  // its height of 0.5 above the ground.
  ball.AddComponent<DropShadow>()->fallbackDrop = 0.5f;
  const FramePixels frame = Draw();
  const Rgb under = At(frame, frameWidth / 2, frameHeight / 2);
  // 60 pixels aside is about 60 / 90 * tan 30° * 6 = 2.3 m along the ground, where it must still
  // be plain white.
  const Rgb aside = At(frame, frameWidth / 2 + frameHeight / 3, frameHeight / 2);
  EXPECT_GT(aside.r, 245);
  EXPECT_LT(under.r, 200);
}

TEST_F(RenderScene, AnUnknownMeshOrMaterialIsReportedOnceByNameAndDrawnAsAWhiteBox) {
  if (!engine) return;
  Log::SetEcho(false);
  // Empties the log, so that lines from the setup or from earlier tests are not counted.
  Log::TakeRecent();
  AddCamera(black);
  MeshRenderer& renderer = AddBox(*engine, "noSuchMaterial", {0, 0, 5});
  renderer.mesh = "noSuchMesh";
  // Two frames, so that a report made on each frame would be counted twice.
  Draw(2);
  const std::vector<std::string> lines = Log::TakeRecent();
  auto mentions = [&](const std::string& word) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(word) != std::string::npos; });
  };
  EXPECT_EQ(mentions("\"noSuchMesh\""), 1);
  EXPECT_EQ(mentions("\"noSuchMaterial\""), 1);
  // The local variable hides the fixture's renderer, hence the "this".
  const Rgb centre = At(this->renderer->ReadFrame(), frameWidth / 2, frameHeight / 2);
  EXPECT_GT(centre.r + centre.g + centre.b, 3 * 100);
}

// A picture drawn far smaller than it is reads its smaller levels: a fine
// red and blue checker becomes their mean, not one of them or black.
TEST_F(RenderScene, APictureDrawnSixteenTimesSmallerShowsTheMeanOfItsTexels) {
  if (!engine) return;
  AddCamera(black);
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "quorvel-checker-64.png";
  Bitmap checker(64, 64);
  for (int y = 0; y < 64; ++y) {
    // Neighbours differ along both axes, so every 2 by 2 block holds two red and two blue texels
    // and already has the mean of the whole picture.
    for (int x = 0; x < 64; ++x) checker.SetPixel(x, y, (x + y) % 2 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
  }
  std::string error;
  ASSERT_TRUE(WritePng(file, checker, error)) << error;
  GameObject& canvasObject = engine->CreateObject("Canvas", nullptr, std::make_unique<RectTransform>());
  canvasObject.AddComponent<Canvas>();
  GameObject& picture = engine->CreateObject("picture", &canvasObject.transform(), std::make_unique<RectTransform>());
  // 64 texels over 4 pixels make the sixteenfold reduction.
  static_cast<RectTransform&>(picture.transform()).SetSizeDelta({4, 4});
  picture.AddComponent<Image>("file:" + file.string());
  const Rgb centre = At(Draw(), frameWidth / 2, frameHeight / 2);
  // Half of 255 is expected, so the mean is taken over the stored values; a mean in linear light
  // would come out near 188.
  EXPECT_NEAR(centre.r, 128, 4);
  EXPECT_NEAR(centre.b, 128, 4);
  EXPECT_LT(centre.g, 4);
  // Only after the frame is drawn, since the image names the file by its path.
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace qv::testing
