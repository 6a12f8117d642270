/*
 * Creates objects placed relative to a parent, and builds sprite objects on top of that by adding
 * a renderer with a shared material.
 */
#include "content/ContentHelpers.h"

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

engine::GameObject& Child(engine::GameObject* parent, const std::string& name, glm::vec3 local) {
  engine::GameObject& go = engine::GameObject::Create(name);
  // Parenting comes first so that the position below is taken relative to the parent; without one
  // it places a root.
  if (parent) go.transform().SetParent(&parent->transform(), false);
  go.transform().setLocalPosition(local);
  return go;
}

engine::SpriteRenderer& SpriteChild(engine::GameObject* parent, const std::string& name,
                                    glm::vec3 local, const std::string& material) {
  auto& sprite = Child(parent, name, local).AddComponent<engine::SpriteRenderer>();
  sprite.setSharedMaterial(&engine::Material::Shared(material));
  return sprite;
}

}  // namespace content
