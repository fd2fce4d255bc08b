#pragma once
// One program per set of switches of a shader source (the #define lines a
// set gives), each built the first time it is drawn with, so that a pixel
// pays only for what it shows. Owned by the renderer; needs its GL context
// current.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_api.h"
#include "engine/render/shader_program.h"
#include "engine/render/shader_sources.h"

namespace qv {

class ShaderVariants {
 public:
  struct Family {
    const shaders::Source* source;
    unsigned sets;                         // sets are numbered 0 .. sets - 1
    std::string (*defines)(unsigned set);  // the switches of a set
    bool (*exists)(unsigned set);          // whether a number names a set
    const char* setWord;                   // what a set is called in errors
  };

  ShaderVariants(GraphicsApi api, const Family& family);

  // The program for `set`, built now if it is the first time; null when it
  // does not build or no such set exists, which is reported once.
  ShaderProgram* For(unsigned set);
  // Builds the program for `set` unless it is built; false with `error`
  // naming it and the compiler's log when it does not build.
  bool Prepare(unsigned set, std::string& error);
  // Builds every set now; false with `error` naming the first that failed.
  bool BuildAll(std::string& error);

 private:
  bool Known(unsigned set) const { return set < family_.sets && family_.exists(set); }

  GraphicsApi api_;
  Family family_;
  std::vector<std::unique_ptr<ShaderProgram>> programs_;
  std::vector<bool> failed_;
};

}  // namespace qv
