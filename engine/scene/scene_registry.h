#pragma once
// A scene catalog of named builder functions; a builder creates the scene's
// objects on the engine it is given and may throw to refuse a broken scene.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace qv {

class SceneRegistry : public SceneCatalog {
 public:
  using Builder = std::function<void(Engine&)>;

  void Add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
  bool Has(std::string_view name) const override { return builders_.find(name) != builders_.end(); }
  void Build(Engine& engine, std::string_view name) override { builders_.find(name)->second(engine); }

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace qv
