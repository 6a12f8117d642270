#pragma once
// Object templates: recipes that build one copy of a scene object (with its children and
// components) each time they are instantiated. Pools copy them once, at start-up.

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;

using ObjectRecipe = std::function<GameObject&()>;

class TemplateRegistry {
 public:
  static void Register(const std::string& name, ObjectRecipe recipe);
  static const ObjectRecipe* Find(const std::string& name);
};

// A reference to a registered template, as authored values name it.
struct ObjectTemplate {
  std::string name;
  bool empty() const { return name.empty(); }
};

// Builds a copy: a new root object of the active scene. Its created and enabled hooks run
// when the recipe has finished. An unknown template logs an error and gives nullptr.
GameObject* Instantiate(const ObjectTemplate& source);
GameObject* Instantiate(const std::string& templateName);

void to_json(nlohmann::json& j, const ObjectTemplate& t);
void from_json(const nlohmann::json& j, ObjectTemplate& t);

}  // namespace engine
