// The texture cache makes the textures a new frame needs together: the same
// pictures as made one by one, each name once, unknown names reported once.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gpu_cache.h"
#include "render_fixture.h"

namespace qv::testing {
namespace {

// Level 0 of a texture, read back through a framebuffer (as GL ES can).
std::vector<std::uint8_t> Texels(const GpuTexture& texture) {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.id(), 0);
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(texture.width()) * texture.height() * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  return texels;
}

class TextureCache : public RenderTest {
 protected:
  void SetUp() override { Open(); }
};

TEST_F(TextureCache, TexturesMadeTogetherAreTheOnesMadeOneByOne) {
  if (!engine) return;
  const std::vector<std::string> names = {"surface:Tiles", "ball:Football", "sprite:Panel", "sprite:Halo",
                                          "surface:Grass"};
  GpuCache together;
  std::vector<std::string> asked = names;
  asked.push_back("surface:Tiles");  // asked twice, made once
  asked.emplace_back();
  together.MakeTextures(asked);
  EXPECT_EQ(together.textureCount(), names.size());
  GpuCache single;
  for (const std::string& name : names) {
    const GpuTexture* made = together.Texture(name);
    const GpuTexture* alone = single.Texture(name);
    ASSERT_NE(made, &together.White()) << name;
    ASSERT_EQ(made->width(), alone->width()) << name;
    EXPECT_EQ(Texels(*made), Texels(*alone)) << name;
  }
  EXPECT_EQ(together.textureCount(), names.size());
}

TEST_F(TextureCache, AnUnknownOrUnreadableTextureAskedTogetherIsReportedOnceAndDrawnWhite) {
  if (!engine) return;
  Log::SetEcho(false);
  Log::TakeRecent();
  GpuCache cache;
  const std::string missingFile = "sprite:file:/nonexistent/quorvel-missing.png";
  cache.MakeTextures({"surface:NoSuchSurface", missingFile, "surface:NoSuchSurface"});
  cache.MakeTextures({"surface:NoSuchSurface", missingFile});
  EXPECT_EQ(cache.Texture("surface:NoSuchSurface"), &cache.White());
  EXPECT_EQ(cache.Texture(missingFile), &cache.White());
  const std::vector<std::string> lines = Log::TakeRecent();
  const auto mentions = [&](const std::string& word) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(word) != std::string::npos; });
  };
  EXPECT_EQ(mentions("\"surface:NoSuchSurface\""), 1);
  EXPECT_EQ(mentions("quorvel-missing.png"), 2);  // why it could not be read, and that it is drawn white
}

}  // namespace
}  // namespace qv::testing
