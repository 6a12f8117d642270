#include "screens/Background.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "match/GameConfig.h"

void Background::OnStart() {
  img_ = GetComponent<engine::Image>();
  const std::vector<std::string>& names = GameConfig::instance()->background.backgrounds;
  if (!img_ || names.empty()) return;
  const int k = engine::Random::Range(0, static_cast<int>(names.size()));
  // A name without a sprite asset is logged by the lookup; the image keeps its colour.
  img_->setSprite(engine::Sprite::Find(names[static_cast<size_t>(k)]));
}
