/*
 * Holds the scene recipes in one map shared by all worlds.
 */
#include "engine/scene/SceneRegistry.h"

#include <map>

namespace engine {
namespace {
// Built on first call, so registering during static initialization works in whatever order source
// files are initialized.
std::map<std::string, SceneRecipe>& Recipes() {
  static std::map<std::string, SceneRecipe> recipes;
  return recipes;
}
}  // namespace

void SceneRegistry::Register(const std::string& name, SceneRecipe recipe) {
  Recipes()[name] = std::move(recipe);
}

// The pointer survives later registrations, since map entries don't move.
const SceneRecipe* SceneRegistry::Find(const std::string& name) {
  auto& recipes = Recipes();
  auto it = recipes.find(name);
  return it == recipes.end() ? nullptr : &it->second;
}

}  // namespace engine
