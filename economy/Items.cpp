/*
 * Sets one absolute rotation on the price and stock labels of six items, so repeating a call with
 * the same flag changes nothing.
 */
#include "economy/Items.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace {

template <typename T>
void Turn(const glm::quat& rotation) {
  T* item = T::instance.get();
  // An item that is not in the scene is skipped, as is an unset label.
  if (!item) return;
  for (engine::Text* label : {item->priceText, item->currentStock})
    if (label) label->transform().setLocalRotation(rotation);
}

}  // namespace

void TurnItemLabels(bool flipX) {
  const glm::quat rotation =
      flipX ? glm::quat(glm::radians(glm::vec3(0.f, 180.f, 0.f))) : glm::quat(1.f, 0.f, 0.f, 0.f);
  Turn<HealthItem>(rotation);
  Turn<ArrowItem>(rotation);
  Turn<ShieldItem>(rotation);
  Turn<IceItem>(rotation);
  Turn<SuperArrowItem>(rotation);
  Turn<ArrowRainItem>(rotation);
}
