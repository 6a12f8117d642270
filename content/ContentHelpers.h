#pragma once
// Small building blocks shared by the scene and template recipes.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

namespace content {

// A child object of `parent` at a local position (a root when parent is null).
engine::GameObject& Child(engine::GameObject* parent, const std::string& name, glm::vec3 local);

// A child carrying a sprite of the named shared material (assets/resources/materials/).
engine::SpriteRenderer& SpriteChild(engine::GameObject* parent, const std::string& name,
                                    glm::vec3 local, const std::string& material);

}  // namespace content
