#include "fighters/Shield.h"

// Stub: to be completed.
engine::SpriteRenderer* Shield::rendering() {
  return rendering_;
}
void Shield::OnTriggerEnter(engine::Collider&) {}
