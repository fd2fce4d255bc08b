#include "engine/render/gpu_cache.h"

#include "engine/core/log.h"
#include "engine/render/ball_skins.h"
#include "engine/render/bitmap.h"
#include "engine/render/surface_textures.h"
#include "engine/render/png_writer.h"
#include "engine/render/ui_sprites.h"

namespace qv {
namespace {

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

GpuCache::GpuCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = std::make_unique<GpuTexture>();
  white_->UploadRgba(1, 1, white, {false, false, false});
}

GpuCache::~GpuCache() = default;

const GpuMesh& GpuCache::Mesh(const MeshRecipe& recipe) {
  const std::string key = recipe.Key();
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return *it->second;
  std::string error;
  std::optional<MeshData> data = BuildMesh(recipe, error);
  if (!data) {
    if (reported_.insert(key).second) Log::Warning("render: " + error + ", drawing a box");
    data = BuildMesh(MeshRecipe{}, error);
  }
  auto mesh = std::make_unique<GpuMesh>(*data);
  const GpuMesh& ref = *mesh;
  meshes_.emplace(key, std::move(mesh));
  return ref;
}

std::unique_ptr<GpuTexture> GpuCache::MakeTexture(const std::string& name) {
  Bitmap picture;
  TextureOptions options;
  options.highQuality = highQuality_;
  if (StartsWith(name, "surface:") && HasSurfaceTexture(name.substr(8))) {
    picture = MakeSurfaceTexture(name.substr(8), surfaceSize);
  } else if (StartsWith(name, "ball:") && HasBallSkin(name.substr(5))) {
    picture = MakeBallSkin(name.substr(5), ballSize);
    options.repeat = true;
  } else if (StartsWith(name, "sprite:") && HasSprite(name.substr(7))) {
    picture = MakeSprite(name.substr(7), spriteSize);
    options.repeat = false;
  } else if (StartsWith(name, "sprite:file:")) {
    // A picture file; what follows a '#' only tells versions of it apart.
    std::string file = name.substr(12);
    file = file.substr(0, file.rfind('#'));
    std::string error;
    if (!ReadPng(file, picture, error)) {
      Log::Warning("render: " + error);
      return nullptr;
    }
    options.repeat = false;
  } else {
    return nullptr;
  }
  auto texture = std::make_unique<GpuTexture>();
  texture->UploadRgba(picture.width, picture.height, picture.rgba.data(), options);
  return texture;
}

const GpuTexture* GpuCache::Texture(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second ? it->second.get() : white_.get();
  std::unique_ptr<GpuTexture> texture = MakeTexture(name);
  if (!texture && reported_.insert(name).second) Log::Warning("render: unknown texture \"" + name + "\", drawing white");
  const GpuTexture* ref = texture ? texture.get() : white_.get();
  textures_.emplace(name, std::move(texture));
  return ref;
}

int GpuCache::SpriteBorder(const std::string& spriteName) { return NineSliceBorder(spriteName, spriteSize); }

void GpuCache::SetHighQuality(bool high) {
  if (high == highQuality_) return;
  highQuality_ = high;
  for (auto& [name, texture] : textures_) {
    if (texture) texture->SetQuality(high);
  }
}

}  // namespace qv
