/*
 * Keeps a table of shader programs indexed by set number and filled on demand. For and BuildAll
 * both build through Prepare, which marks a set in failed_ when its program does not build. For
 * checks that mark first, so a broken set drawn every frame is compiled and logged once.
 */
#include "engine/render/shader_variants.h"

#include "engine/core/log.h"

namespace qv {

ShaderVariants::ShaderVariants(GraphicsApi api, const Family& family)
    : api_(api), family_(family), programs_(family.sets), failed_(family.sets, false) {}

bool ShaderVariants::Prepare(unsigned set, std::string& error) {
  const std::string name = std::string(family_.source->name);
  if (!Known(set)) {
    error = "shader " + name + ": no such " + family_.setWord + " " + std::to_string(set);
    return false;
  }
  if (programs_[set]) return true;
  auto program = std::make_unique<ShaderProgram>();
  if (!program->Build(api_, name + " (" + std::to_string(set) + ")", family_.source->vertex, family_.source->fragment,
                      error, family_.defines(set))) {
    failed_[set] = true;
    return false;
  }
  programs_[set] = std::move(program);
  return true;
}

ShaderProgram* ShaderVariants::For(unsigned set) {
  if (!Known(set)) return nullptr;
  // A direct call to Prepare ignores the failure mark and does try again.
  if (!programs_[set] && !failed_[set]) {
    std::string error;
    if (!Prepare(set, error)) Log::Error("render: " + error);
  }
  return programs_[set].get();
}

bool ShaderVariants::BuildAll(std::string& error) {
  for (unsigned set = 0; set < family_.sets; ++set) {
    if (Known(set) && !Prepare(set, error)) return false;
  }
  return true;
}

}  // namespace qv
