// Frames that keep the pixels nothing changed: only what moved is drawn
// again, and the picture is the one a whole redraw gives.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/frame_damage.h"
#include "engine/render/material_library.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mobile_bloom.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "render_fixture.h"

namespace qv::testing {
namespace {

class RenderRedraw : public RenderTest {
 protected:
  void SetUp() override {
    Open();
    if (!engine) return;
    Material lit;
    lit.name = "redrawLit";
    lit.color = Color(0.9f, 0.4f, 0.2f);
    lit.texture = "surface:Tiles";
    MaterialLibrary::Global().Define(lit);
    Material glass = lit;
    glass.name = "redrawGlass";
    glass.texture.clear();
    glass.color = Color(0.2f, 0.5f, 1, 0.5f);
    glass.blend = BlendMode::Transparent;
    MaterialLibrary::Global().Define(glass);
    camera = &AddCamera(Color(0.1f, 0.2f, 0.3f));
    ground = AddBox("ground", "redrawLit", {0, -1.5f, 8}, {10, 0.4f, 10});
    mover = AddBox("mover", "redrawLit", {-1.5f, 0, 6}, {0.6f, 0.6f, 0.6f});
    farMover = AddBox("farMover", "redrawGlass", {4.5f, 2.2f, 6}, {0.4f, 0.4f, 0.4f});
    AddBox("pane", "redrawGlass", {0.5f, 0, 5}, {1, 1, 0.1f});
    GameObject& canvasObject = engine->CreateObject("Canvas", nullptr, std::make_unique<RectTransform>());
    canvasObject.AddComponent<Canvas>();
    GameObject& panel = engine->CreateObject("panel", &canvasObject.transform(), std::make_unique<RectTransform>());
    static_cast<RectTransform&>(panel.transform()).SetSizeDelta({60, 30});
    panel.transform().SetLocalPosition({-100, 50, 0});
    image = panel.AddComponent<Image>("Panel");
  }

  GameObject* AddBox(const std::string& name, const std::string& material, Vec3 position, Vec3 size) {
    GameObject& object = engine->CreateObject(name);
    object.transform().SetLocalPosition(position);
    object.AddComponent<MeshRenderer>("box", material)->size = size;
    return &object;
  }

  // The frame as drawn whole from the same scene.
  FramePixels DrawnWhole() {
    renderer->keepUnchangedPixels = false;
    renderer->DrawFrame();
    renderer->keepUnchangedPixels = true;
    return renderer->ReadFrame();
  }

  long long WholeFrame() const { return static_cast<long long>(frameWidth) * frameHeight; }

  GameObject* camera = nullptr;
  GameObject* ground = nullptr;
  GameObject* mover = nullptr;
  GameObject* farMover = nullptr;
  Image* image = nullptr;
};

TEST_F(RenderRedraw, AFrameRedrawsOnlyWhatChangedAndShowsWhatAWholeRedrawShows) {
  if (!engine) return;
  struct Case {
    std::string change;
    std::function<void()> apply;
    double share;  // of the frame drawn again: 1 the whole frame, else less than this
  };
  const std::vector<Case> cases = {
      {"the small box turns", [&] { mover->transform().SetEulerAngles({0, 30, 10}); }, 0.25},
      {"the small box moves across the screen, leaving its old place",
       [&] { mover->transform().SetLocalPosition({1.8f, 0.3f, 6}); }, 0.25},
      {"the small box is tinted",
       [&] {
         MaterialPropertyBlock block;
         block.SetColor(MaterialPropertyBlock::tintColor, Color(0.2f, 1, 0.2f, 1));
         mover->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
       },
       0.25},
      {"two small boxes far apart turn",
       [&] {
         mover->transform().SetEulerAngles({0, 60, 10});
         farMover->transform().SetEulerAngles({20, 0, 40});
       },
       0.08},
      {"the small box moves behind the glass", [&] { mover->transform().SetLocalPosition({0.6f, 0, 7}); }, 0.25},
      {"the small box is switched off", [&] { mover->GetComponent<MeshRenderer>()->SetEnabled(false); }, 1},
      {"the camera moves", [&] { camera->transform().SetLocalPosition({0, 0.2f, 0}); }, 1},
      {"an interface image changes colour", [&] { image->SetColor(Color(1, 0, 0, 1)); }, 1},
      {"the material of the ground (and the box left) changes colour",
       [&] {
         Material m = *MaterialLibrary::Global().Find("redrawLit");
         m.color = Color(0.3f, 0.9f, 0.3f);
         MaterialLibrary::Global().Define(m);
       },
       0.9},
  };
  Draw(2);
  for (const Case& c : cases) {
    c.apply();
    const FramePixels kept = Draw();
    const long long redrawn = renderer->stats().redrawnPixels;
    if (c.share >= 1) {
      EXPECT_EQ(redrawn, WholeFrame()) << c.change;
    } else {
      EXPECT_GT(redrawn, 0) << c.change;
      EXPECT_LT(static_cast<double>(redrawn), static_cast<double>(WholeFrame()) * c.share) << c.change;
    }
    EXPECT_EQ(kept.rgba, DrawnWhole().rgba) << c.change;
    // The whole redraw leaves the same picture, so the next frame keeps it all.
    const FramePixels still = Draw();
    EXPECT_EQ(renderer->stats().redrawnPixels, 0) << c.change;
    EXPECT_EQ(still.rgba, kept.rgba) << c.change;
  }
}

// Boxes far apart stay apart (one box around both would redraw the space
// between); overlapping or nearly joined ones become one; no more than the
// limit remain, and every pixel of the input stays covered.
TEST(RedrawBoxes, BoxesFarApartStayApartAndTheRestAreJoinedUpToTheLimit) {
  struct Case {
    std::string name;
    std::vector<PixelRect> in;
    std::size_t most;
    std::size_t expected;
  };
  const std::vector<Case> cases = {
      {"far apart", {{0, 0, 10, 10}, {100, 100, 110, 110}}, 4, 2},
      {"overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}}, 4, 1},
      {"side by side", {{0, 0, 10, 10}, {10, 0, 20, 10}}, 4, 1},
      {"one inside the other", {{0, 0, 50, 50}, {10, 10, 20, 20}}, 4, 1},
      {"empty ones dropped", {{0, 0, 0, 10}, {5, 5, 5, 5}, {0, 0, 4, 4}}, 4, 1},
      {"six scattered, at most three", {{0, 0, 5, 5}, {50, 0, 55, 5}, {100, 0, 105, 5}, {0, 50, 5, 55},
                                         {50, 50, 55, 55}, {100, 50, 105, 55}}, 3, 3},
  };
  for (const Case& c : cases) {
    const std::vector<PixelRect> out = CoveringBoxes(c.in, c.most);
    EXPECT_EQ(out.size(), c.expected) << c.name;
    for (const PixelRect& r : c.in) {
      for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
          const bool covered = std::any_of(out.begin(), out.end(), [&](const PixelRect& o) {
            return x >= o.x0 && x < o.x1 && y >= o.y0 && y < o.y1;
          });
          ASSERT_TRUE(covered) << c.name << ": " << x << "," << y;
        }
      }
    }
  }
}

// A loading screen: a flat opaque image over the whole screen hides the
// scene, which is then drawn only a few items a frame into a corner the
// image paints over; the picture is the interface's alone. Anything less
// than such a cover lets the scene show as before.
TEST_F(RenderRedraw, AnOpaqueImageOverTheWholeScreenShowsAloneAndAnythingLessLetsTheSceneShow) {
  if (!engine) return;
  struct Case {
    std::string cover;
    Vec2 size;
    float angle;
    Color color;
    bool hides;
  };
  const Color sky{0.3f, 0.6f, 0.9f, 1};
  const std::vector<Case> cases = {
      {"opaque over the whole screen", {320, 180}, 0, sky, true},
      {"larger than the screen", {400, 260}, 0, sky, true},
      {"nearly opaque", {320, 180}, 0, Color(0.3f, 0.6f, 0.9f, 0.98f), false},
      {"short of the left edge", {300, 180}, 0, sky, false},
      {"turned a little", {320, 180}, 2, sky, false},
  };
  GameObject& canvasObject = engine->CreateObject("CoverCanvas", nullptr, std::make_unique<RectTransform>());
  canvasObject.AddComponent<Canvas>()->sortingOrder = 5;
  GameObject& cover = engine->CreateObject("cover", &canvasObject.transform(), std::make_unique<RectTransform>());
  Image* coverImage = cover.AddComponent<Image>();
  for (const Case& c : cases) {
    static_cast<RectTransform&>(cover.transform()).SetSizeDelta(c.size);
    cover.transform().SetLocalEulerAngles({0, 0, c.angle});
    coverImage->SetColor(c.color);
    cover.SetActive(true);
    const FramePixels frame = Draw(3);
    EXPECT_EQ(renderer->stats().sceneHidden, c.hides) << c.cover;
    // Held still, a cover is not drawn again (but for the corner the hidden scene is drawn into).
    if (c.hides) {
      EXPECT_LE(renderer->stats().redrawnPixels, 16) << c.cover;
    }
    EXPECT_EQ(frame.rgba, DrawnWhole().rgba) << c.cover;
    if (c.hides) {
      const Rgb corner = At(frame, 1, frameHeight - 2);
      EXPECT_NEAR(corner.r, 77, 1) << c.cover;
      EXPECT_NEAR(corner.b, 230, 1) << c.cover;
      coverImage->SetColor(Color(0.9f, 0.6f, 0.3f, 1));
      const FramePixels changed = Draw();
      EXPECT_EQ(renderer->stats().redrawnPixels, WholeFrame()) << c.cover;
      EXPECT_EQ(changed.rgba, DrawnWhole().rgba) << c.cover;
    }
    // Once it is gone, the scene shows as a whole redraw draws it.
    cover.SetActive(false);
    const FramePixels shown = Draw();
    EXPECT_FALSE(renderer->stats().sceneHidden) << c.cover;
    EXPECT_EQ(renderer->stats().redrawnPixels, WholeFrame()) << c.cover;
    EXPECT_EQ(shown.rgba, DrawnWhole().rgba) << c.cover;
  }
}

// Once the hidden scene has been drawn under the cover, the driver may let
// its shader compiler go; a kind of material first met after that still
// gets its program.
TEST_F(RenderRedraw, AMaterialOfANewKindAfterTheHiddenSceneWarmedUpStillDraws) {
  if (!engine) return;
  GameObject& canvasObject = engine->CreateObject("CoverCanvas", nullptr, std::make_unique<RectTransform>());
  canvasObject.AddComponent<Canvas>()->sortingOrder = 5;
  GameObject& cover = engine->CreateObject("cover", &canvasObject.transform(), std::make_unique<RectTransform>());
  static_cast<RectTransform&>(cover.transform()).SetSizeDelta({320, 180});
  cover.AddComponent<Image>()->SetColor(Color(0.3f, 0.6f, 0.9f, 1));
  Draw(30);
  ASSERT_TRUE(renderer->stats().sceneHidden);

  Material flat;
  flat.name = "redrawFlatGreen";
  flat.lit = false;
  flat.color = Color(0, 1, 0);
  MaterialLibrary::Global().Define(flat);
  AddBox("late", "redrawFlatGreen", {2.2f, 0.9f, 5}, {0.6f, 0.6f, 0.6f});
  cover.SetActive(false);
  const FramePixels frame = Draw();
  EXPECT_FALSE(renderer->stats().sceneHidden);
  const Vec2 screen(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
  const Vec3 p = camera->GetComponent<Camera>()->WorldToScreenPoint({2.2f, 0.9f, 4.7f}, screen);
  const Rgb green = MeanAround(frame, static_cast<int>(p.x), frameHeight - 1 - static_cast<int>(p.y), 1);
  EXPECT_EQ(green.r, 0);
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(green.b, 0);
  EXPECT_EQ(frame.rgba, DrawnWhole().rgba);
}

TEST_F(RenderRedraw, AResizedFrameIsDrawnWholeOnce) {
  if (!engine) return;
  Draw(2);
  renderer->SetFrameSize(frameWidth / 2, frameHeight / 2);
  Draw();
  EXPECT_EQ(renderer->stats().redrawnPixels, WholeFrame() / 4);
  Draw();
  EXPECT_EQ(renderer->stats().redrawnPixels, 0);
}

// Bloom reads the whole picture and spreads light past what changed.
TEST_F(RenderRedraw, WithAnImageEffectEveryFrameIsDrawnWhole) {
  if (!engine) return;
  camera->AddComponent<MobileBloom>();
  Draw(2);
  EXPECT_TRUE(renderer->stats().bloom);
  EXPECT_EQ(renderer->stats().redrawnPixels, WholeFrame());
  camera->GetComponent<MobileBloom>()->SetEnabled(false);
  Draw();
  EXPECT_EQ(renderer->stats().redrawnPixels, WholeFrame());
  const FramePixels kept = Draw();
  EXPECT_EQ(renderer->stats().redrawnPixels, 0);
  EXPECT_EQ(kept.rgba, DrawnWhole().rgba);
}

}  // namespace
}  // namespace qv::testing
