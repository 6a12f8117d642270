#pragma once
// Scene recipes by name. A recipe builds a scene's objects; the world runs it inside a build
// when the scene is loaded, with the new scene active, so every root it creates lands there.

#include <functional>
#include <string>

namespace engine {

using SceneRecipe = std::function<void()>;

class SceneRegistry {
 public:
  // A second registration under a name replaces the first.
  static void Register(const std::string& name, SceneRecipe recipe);
  static const SceneRecipe* Find(const std::string& name);
};

}  // namespace engine
