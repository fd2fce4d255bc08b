/*
 * Makes meshes and textures on first request and keeps them by key, so later requests are lookups.
 * A texture takes two steps: MakePicture paints or reads the pixels without GL, so it can run on
 * worker threads, and Upload creates the GPU texture on the calling thread. A name that gives no
 * picture is stored as a null texture, which Texture answers with white and does not try again.
 * Both MakeTextures fill the same map ahead of Texture.
 */
#include "engine/render/gpu_cache.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/parallel_for.h"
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

// A recipe that fails gets the default recipe's mesh under its own key, so it is not built again
// on the next request. Meshes are held by pointer, so a returned reference stays valid while the
// map grows.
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

const GpuMesh* GpuCache::MadeMesh(const MeshRecipe& recipe) const {
  auto it = meshes_.find(recipe.Key());
  return it != meshes_.end() ? it->second.get() : nullptr;
}

// Changes no member, because ParallelFor runs it for several names at once. `known` becomes true
// only at the end; the early returns leave it false, which Upload turns into a null texture.
GpuCache::Picture GpuCache::MakePicture(const std::string& name) const {
  Picture made;
  made.options.highQuality = highQuality_;
  if (StartsWith(name, "surface:") && HasSurfaceTexture(name.substr(8))) {
    made.bitmap = MakeSurfaceTexture(name.substr(8), surfaceSize);
  } else if (StartsWith(name, "ball:") && HasBallSkin(name.substr(5))) {
    made.bitmap = MakeBallSkin(name.substr(5), ballSize);
    made.options.repeat = true;
    // A ball is seen face on but for its rim, where anisotropic filtering
    // adds little, and at some turns of a ball the software renderer's
    // anisotropic filter spent tens of milliseconds on a few of its pixels:
    // a stall of a frame in the middle of a run.
    made.options.anisotropic = false;
  } else if (StartsWith(name, "sprite:") && HasSprite(name.substr(7))) {
    made.bitmap = MakeSprite(name.substr(7), spriteSize);
    made.options.repeat = false;
  } else if (StartsWith(name, "sprite:file:")) {
    // A picture file; what follows a '#' only tells versions of it apart.
    std::string file = name.substr(12);
    // Cuts at the last '#': "a.png#2" reads a.png but is cached under its full name. Without a
    // '#', rfind gives npos and the whole name is kept.
    file = file.substr(0, file.rfind('#'));
    if (!ReadPng(file, made.bitmap, made.problem)) {
      made.bitmap = {};
      return made;
    }
    made.options.repeat = false;
  } else {
    return made;
  }
  made.known = true;
  return made;
}

std::unique_ptr<GpuTexture> GpuCache::Upload(const std::string& name, const Picture& picture) {
  if (!picture.problem.empty()) Log::Warning("render: " + picture.problem);
  if (!picture.known) {
    // insert tells whether the name is new, which limits the warning to once per name.
    if (reported_.insert(name).second) {
      Log::Warning("render: unknown texture \"" + name + "\", drawing white");
    }
    return nullptr;
  }
  auto texture = std::make_unique<GpuTexture>();
  texture->UploadRgba(picture.bitmap.width, picture.bitmap.height, picture.bitmap.rgba.data(), picture.options);
  return texture;
}

const GpuTexture* GpuCache::Texture(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = textures_.find(name);
  // A null entry means the name was tried and gave no picture.
  if (it != textures_.end()) return it->second ? it->second.get() : white_.get();
  std::unique_ptr<GpuTexture> texture = Upload(name, MakePicture(name));
  // Taken before the move below empties `texture`.
  const GpuTexture* ref = texture ? texture.get() : white_.get();
  textures_.emplace(name, std::move(texture));
  return ref;
}

std::vector<std::string> GpuCache::Missing(const std::vector<std::string>& names) const {
  std::vector<std::string> missing;
  for (const std::string& name : names) {
    if (HasTexture(name)) continue;
    // A repeated name would be painted twice, only for emplace to drop the second texture.
    if (std::find(missing.begin(), missing.end(), name) == missing.end()) missing.push_back(name);
  }
  return missing;
}

void GpuCache::MakeTextures(const std::vector<std::string>& names) {
  const std::vector<std::string> missing = Missing(names);
  if (missing.empty()) return;
  // The pictures are painted side by side (a new scene's first frame wants
  // a dozen at once); the GL uploads stay on this thread.
  std::vector<Picture> pictures(missing.size());
  // The vector already has its full size and each call writes only its own element, so the workers
  // need no lock.
  ParallelFor(static_cast<int>(missing.size()), [&](int i) {
    pictures[static_cast<std::size_t>(i)] = MakePicture(missing[static_cast<std::size_t>(i)]);
  });
  for (std::size_t i = 0; i < missing.size(); ++i) textures_.emplace(missing[i], Upload(missing[i], pictures[i]));
}

bool GpuCache::MakeTextures(const std::vector<std::string>& names, std::chrono::steady_clock::time_point until) {
  for (const std::string& name : Missing(names)) {
    // Checked before each texture, not during one, so a call can overrun by the time one texture
    // takes. A later call carries on with the names still missing.
    if (std::chrono::steady_clock::now() >= until) return false;
    textures_.emplace(name, Upload(name, MakePicture(name)));
  }
  return true;
}

int GpuCache::SpriteBorder(const std::string& spriteName) { return NineSliceBorder(spriteName, spriteSize); }

void GpuCache::SetHighQuality(bool high) {
  if (high == highQuality_) return;
  highQuality_ = high;
  // Only textures already made need the change; later ones get the setting from MakePicture. Null
  // entries have nothing to set.
  for (auto& [name, texture] : textures_) {
    if (texture) texture->SetQuality(high);
  }
}

}  // namespace qv
