// Each kind of material draws through a program of its own: every such
// program builds for both APIs, and the pictures they draw are what the
// material asks for (lit or not, textured, vertex colours, highlights,
// added light), whichever program drew the frame before.

#include <string>

#include "engine/render/camera.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_programs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "render_fixture.h"

namespace qv::testing {
namespace {

// The background has no red, so red measured over it comes from the box, while its full blue shows
// whether the background survived.
constexpr Color blue{0, 0, 1, 1};

class MeshProgramsTest : public RenderTest {
 protected:
  // The renderer gets its material by name, so tests define the material in the library before
  // drawing.
  MeshRenderer& AddBox(const std::string& material, Vec3 position, Vec3 size = {1, 1, 1}) {
    GameObject& object = engine->CreateObject(material + "Box");
    object.transform().SetLocalPosition(position);
    auto* renderer = object.AddComponent<MeshRenderer>("box", material);
    renderer->size = size;
    return *renderer;
  }
  // Unlit, so the drawn colour can be compared with the given one without regard to lights.
  // Callers change single fields of the result to get their variants.
  static Material Flat(const std::string& name, const Color& color) {
    Material m;
    m.name = name;
    m.color = color;
    m.lit = false;
    return m;
  }
};

TEST_F(MeshProgramsTest, EveryFeatureSetBuildsForOpenGlAndForOpenGlEs) {
  for (GraphicsApi api : {GraphicsApi::OpenGL33, GraphicsApi::OpenGLES30}) {
    Open(api);
    if (!engine) return;
    MeshPrograms programs(api);
    std::string error;
    EXPECT_TRUE(programs.BuildAll(error)) << error;
    for (unsigned features = 0; features < shaders::meshFeatureSets; ++features) {
      // Highlights without light are left out, since FeaturesOf drops the specular bit for unlit
      // materials. Each remaining combination must have a program.
      const bool canonical = (features & shaders::meshLit) || !(features & shaders::meshSpecular);
      if (canonical) {
        EXPECT_NE(programs.For(features), nullptr) << "feature set " << features;
      }
    }
    // Closes this API's engine before the next pass opens another. GoogleTest calls TearDown again
    // after the test body, so it has to bear a second call.
    TearDown();
  }
}

TEST_F(MeshProgramsTest, AMaterialAsksOnlyForWhatItUses) {
  struct Case {
    const char* what;
    Material material;
    // Passed apart from the material because a texture name alone does not mean there is a texture
    // to sample: the last case names one and still expects no texture bit.
    bool textured;
    unsigned features;
  };
  Material lit;
  Material glossy;
  glossy.specular = 0.5f;
  Material glossyUnlit = glossy;
  glossyUnlit.lit = false;
  Material glow;
  glow.lit = false;
  // Blending is not part of the feature set: the glow is expected to ask for the texture bit
  // alone.
  glow.blend = BlendMode::Additive;
  glow.texture = "sprite:Halo";
  Material painted;
  painted.vertexColor = true;
  painted.texture = "surface:NoSuchSurface";
  const Case cases[] = {
      {"plain lit", lit, false, shaders::meshLit},
      {"highlights", glossy, false, shaders::meshLit | shaders::meshSpecular},
      {"highlights need light", glossyUnlit, false, 0},
      {"a glow", glow, true, shaders::meshTexture},
      {"a texture that does not exist is not sampled", painted, false, shaders::meshLit | shaders::meshVertexColor},
  };
  for (const Case& c : cases) EXPECT_EQ(MeshPrograms::FeaturesOf(c.material, c.textured), c.features) << c.what;
}

TEST_F(MeshProgramsTest, UnlitAddedAndLitMaterialsSideBySideEachDrawTheirOwnColour) {
  Open();
  if (!engine) return;
  const Camera& camera = *AddCamera(blue).GetComponent<Camera>();
  MaterialLibrary& library = MaterialLibrary::Global();
  library.Define(Flat("programsRed", Color(1, 0, 0)));
  Material glow = Flat("programsGlow", Color(1, 0, 0, 0.5f));
  glow.blend = BlendMode::Additive;
  glow.doubleSided = false;  // one face adds, not the front and the back
  library.Define(glow);
  Material lit = Flat("programsLit", Color(1, 1, 1));
  lit.lit = true;
  library.Define(lit);
  // Copied from the lit material so that the two white boxes differ only in their highlight
  // settings.
  Material shiny = lit;
  shiny.name = "programsShiny";
  shiny.specular = 1;
  shiny.shininess = 1;
  library.Define(shiny);
  // Left to right: flat red, a red glow added over the blue background, a
  // lit white box and the same with a broad highlight.
  AddBox("programsRed", {-3, 0, 8});
  AddBox("programsGlow", {-1, 0, 8});
  AddBox("programsLit", {1, 0, 8});
  AddBox("programsShiny", {3, 0, 8});
  const FramePixels frame = Draw(2);
  const Vec2 screen(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
  // Samples the front face: a box of size 1 centred at z = 8 has it at 7.5. The row is flipped
  // because the screen point and the frame count y from opposite ends.
  const auto at = [&](float x) {
    const Vec3 p = camera.WorldToScreenPoint({x, 0, 7.5f}, screen);
    return MeanAround(frame, static_cast<int>(p.x), frameHeight - 1 - static_cast<int>(p.y), 1);
  };
  const Rgb red = at(-3);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(red.b, 0);
  const Rgb added = at(-1);
  // Red 1 at alpha 0.5 adds 127.5 of 255 to a background without red, hence about 128.
  EXPECT_NEAR(added.r, 128, 3) << "half of the glow's red added";
  EXPECT_EQ(added.b, 255) << "over the background, which stays";
  const Rgb shaded = at(1);
  // Unlit white would give 255 and a box that got no light would be near 0, so the two limits rule
  // out both.
  EXPECT_LT(shaded.r, 250) << "light shades the white box";
  EXPECT_GT(shaded.r, 40);
  const Rgb highlighted = at(3);
  // The sum over three channels must rise by more than 30, an average of 10 per channel, so that
  // rounding cannot pass for a highlight.
  EXPECT_GT(highlighted.r + highlighted.g + highlighted.b, shaded.r + shaded.g + shaded.b + 30)
      << "the highlight brightens the shiny box";
}

}  // namespace
}  // namespace qv::testing
