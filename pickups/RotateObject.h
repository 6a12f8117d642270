#pragma once
// Keeps a sprite spinning about z. The rate in degrees a second is the square of the authored
// value: 100 with the default of 10. The x and y angles are held at 0.

#include "engine/core/Component.h"

class RotateObject : public engine::Component {
 public:
  float speedRotaion() const { return _speedRotaion; }
  void setSpeedRotaion(float value) { _speedRotaion = value; }

 protected:
  void OnUpdate() override;

 private:
  float _speedRotaion = 10.f;
};
