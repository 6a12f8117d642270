/*
 * Adds the squared rate times the frame time to z, so the field's sign has no effect.
 */
#include "pickups/RotateObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateObject::OnUpdate() {
  engine::Transform& t = transform();
  const float z = t.eulerAngles().z;
  t.setEulerAngles({0.f, 0.f, z + _speedRotaion * engine::Time::deltaTime() * _speedRotaion});
}
