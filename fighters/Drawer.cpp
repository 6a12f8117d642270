/*
 * Shows, moves and colours two markers and a line over the course of a drag. BeginDrag reveals
 * them at the start point, Drag moves the far end and recolours them by what WouldFire answers,
 * and Release or Deactive hides them. Each part is optional and checked for null before use.
 */
#include "fighters/Drawer.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/IHuman.h"
#include "weapons/Equipment.h"

void Drawer::OnCreate() {
  Deactive();
}

void Drawer::Show(bool shown) {
  // The line is switched as a component, the markers as whole objects.
  if (line) line->setEnabled(shown);
  if (init) init->gameObject().SetActive(shown);
  if (current) current->gameObject().SetActive(shown);
}

void Drawer::SetLine(const glm::vec3& from, const glm::vec3& to) {
  if (!line) return;
  line->setPositionCount(2);
  line->SetPosition(0, from);
  line->SetPosition(1, to);
}

void Drawer::BeginDrag(const glm::vec3& start) {
  Show(true);
  if (current) current->transform().setPosition(start);
  if (init) init->transform().setPosition(start);
  SetLine(start, current ? current->transform().position() : start);
  // The new drag keeps the colour the last one ended in until its first move.
  if (line && init) line->startColor = line->endColor = init->color();
}

// Without a player there is neither launcher nor cooldown to ask, so the answer is true.
bool Drawer::WouldFire(const glm::vec3& start, const glm::vec3& at) const {
  const Equipment* launcher = player ? player->weapon() : nullptr;
  if (launcher) return launcher->WouldFire(start, at);
  // No launcher, no minimum drag: only the cooldown counts.
  return !(player && player->cooldown());
}

void Drawer::Drag(const glm::vec3& start, const glm::vec3& at) {
  if (current) current->transform().setPosition(at);
  SetLine(start, at);
  const engine::Color& color = WouldFire(start, at) ? validColor : errorColor;
  if (current) current->setColor(color);
  if (init) init->setColor(color);
  // The line takes its colour from the start marker; without `init` it still moves but keeps its
  // old colour.
  if (line && init) line->startColor = line->endColor = init->color();
}

void Drawer::Release(const glm::vec3& /*start*/, const glm::vec3& /*current*/) {
  Show(false);
}

void Drawer::Deactive() {
  Show(false);
}
