#pragma once
// Shows one of the menu's backgrounds (background.backgrounds), picked at random on the first
// frame, in the image on its own object.

#include "engine/core/Component.h"

namespace engine {
class Image;
}

class Background : public engine::Component {
 public:
  engine::Image* img() const { return img_; }

 protected:
  void OnStart() override;

 private:
  engine::Image* img_ = nullptr;
};
