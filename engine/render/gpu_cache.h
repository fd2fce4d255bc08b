#pragma once
// The GPU copies of generated meshes (by MeshRecipe key) and textures (by
// material texture name: "surface:Tiles", "ball:Football", "sprite:Halo"),
// made on first use and kept until the renderer goes. Unknown names are
// reported once in the log and drawn as plain white / a box.

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/gpu_mesh.h"
#include "engine/render/gpu_texture.h"
#include "engine/render/mesh_recipe.h"

namespace qv {

class GpuCache {
 public:
  GpuCache();
  ~GpuCache();

  const GpuMesh& Mesh(const MeshRecipe& recipe);
  // The mesh when it is made already; null otherwise.
  const GpuMesh* MadeMesh(const MeshRecipe& recipe) const;
  // Null for an empty name.
  const GpuTexture* Texture(const std::string& name);
  // Whether the texture of this name is made (or there is none to make).
  bool HasTexture(const std::string& name) const { return name.empty() || textures_.contains(name); }
  // Makes every one of these not made yet, at once.
  void MakeTextures(const std::vector<std::string>& names);
  // Makes them one after another until `until` has passed; true when
  // every one is made.
  bool MakeTextures(const std::vector<std::string>& names, std::chrono::steady_clock::time_point until);
  const GpuTexture& White() const { return *white_; }
  // Nine-slice border in pixels of a sprite texture ("sprite:Panel").
  int SpriteBorder(const std::string& spriteName);
  int SpriteSize() const { return spriteSize; }

  // Quality preset 1 filters textures trilinear and anisotropic.
  void SetHighQuality(bool high);
  std::size_t meshCount() const { return meshes_.size(); }
  std::size_t textureCount() const { return textures_.size(); }

  static constexpr int spriteSize = 128;
  static constexpr int surfaceSize = 256;
  static constexpr int ballSize = 512;

 private:
  struct Picture {
    Bitmap bitmap;
    TextureOptions options;
    bool known = false;
    std::string problem;  // a picture file that could not be read
  };
  // Thread-safe: paints or reads the picture a texture name stands for.
  Picture MakePicture(const std::string& name) const;
  std::unique_ptr<GpuTexture> Upload(const std::string& name, const Picture& picture);
  // The names not made yet, each once, in order.
  std::vector<std::string> Missing(const std::vector<std::string>& names) const;

  std::unordered_map<std::string, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<std::string, std::unique_ptr<GpuTexture>> textures_;
  std::unique_ptr<GpuTexture> white_;
  std::set<std::string> reported_;
  bool highQuality_ = false;
};

}  // namespace qv
