/*
 * Builds objects from recipes registered by name. Instantiate looks the recipe up and runs it
 * inside a build of the current world; the ObjectTemplate overload and the JSON functions deal
 * only in the name.
 */
#include "engine/scene/Template.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, ObjectRecipe>& Recipes() {
  static std::map<std::string, ObjectRecipe> recipes;
  return recipes;
}
}  // namespace

void TemplateRegistry::Register(const std::string& name, ObjectRecipe recipe) {
  Recipes()[name] = std::move(recipe);
}

const ObjectRecipe* TemplateRegistry::Find(const std::string& name) {
  auto& recipes = Recipes();
  auto it = recipes.find(name);
  return it == recipes.end() ? nullptr : &it->second;
}

GameObject* Instantiate(const std::string& templateName) {
  const ObjectRecipe* recipe = TemplateRegistry::Find(templateName);
  if (!recipe) {
    Log::Error("No object template named \"" + templateName + "\"");
    return nullptr;
  }
  World& world = World::Current();
  world.BeginBuild();
  GameObject* root = nullptr;
  try {
    root = &(*recipe)();
  } catch (...) {
    // The build has to be closed on this path too, or the world would stay in it. The exception
    // then goes on to the caller.
    world.EndBuild();
    throw;
  }
  world.EndBuild();
  return root;
}

GameObject* Instantiate(const ObjectTemplate& source) {
  return Instantiate(source.name);
}

void to_json(nlohmann::json& j, const ObjectTemplate& t) {
  j = t.name;
}
// A template is a bare JSON string; another JSON type throws. The name isn't looked up here, so an
// unknown one shows only at Instantiate.
void from_json(const nlohmann::json& j, ObjectTemplate& t) {
  t.name = j.get<std::string>();
}

}  // namespace engine
