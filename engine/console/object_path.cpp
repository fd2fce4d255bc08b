#include "engine/console/object_path.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/engine.h"

namespace qv {
namespace {

std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    names.push_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return names;
}

void CollectDescendants(const Transform& parent, std::string_view name, std::vector<GameObject*>& out) {
  for (Transform* child : parent.children()) {
    if (child->gameObject().name() == name) out.push_back(&child->gameObject());
    CollectDescendants(*child, name, out);
  }
}

std::string ListMatches(const std::vector<GameObject*>& matches) {
  std::string list;
  for (std::size_t i = 0; i < matches.size(); ++i) {
    if (i) list += ", ";
    list += FullPath(*matches[i]);
  }
  return list;
}

}  // namespace

std::string FullPath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    path = t->gameObject().name() + "/" + path;
  }
  return path;
}

PathLookup FindByPath(const Engine& engine, std::string_view path) {
  const auto names = SplitPath(path);
  std::vector<GameObject*> matches;
  for (GameObject* object : engine.LiveObjects()) {
    if (object->name() == names.front()) matches.push_back(object);
  }
  // Every candidate so far narrows the next name, so "Canvas/pause" finds
  // the one pause even when several objects are called Canvas.
  for (std::size_t i = 1; i < names.size() && !matches.empty(); ++i) {
    std::vector<GameObject*> next;
    for (GameObject* candidate : matches) CollectDescendants(candidate->transform(), names[i], next);
    if (next.empty()) {
      return {nullptr, "no object \"" + std::string(names[i]) + "\" under " + ListMatches(matches)};
    }
    // Nested candidates find the same descendant twice. Keep the order of
    // discovery, not of addresses, so that an error lists the same matches
    // in the same order on every build.
    std::unordered_set<const GameObject*> seen;
    std::erase_if(next, [&seen](const GameObject* o) { return !seen.insert(o).second; });
    matches = std::move(next);
  }
  if (matches.empty()) return {nullptr, "no object named \"" + std::string(names.front()) + "\""};
  if (matches.size() > 1) {
    return {nullptr, "\"" + std::string(path) + "\" matches " + std::to_string(matches.size()) +
                         " objects: " + ListMatches(matches)};
  }
  return {matches.front(), {}};
}

}  // namespace qv
