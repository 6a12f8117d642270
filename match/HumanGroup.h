#pragma once
// The root of a platform template: one platform with its floor, its surfaces and its fighter.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class Ground;
class Group;
class Human;

class HumanGroup : public engine::Component {
 public:
  engine::Transform* ground = nullptr;  // the floor; off while its dead fighter falls
  std::vector<Ground*> grounds;

  Group* group() const { return group_; }
  void setGroup(Group* g) { group_ = g; }

  // The fighter among the children, found on first access (also while the platform is off)
  // and kept.
  Human* human();

 protected:
  void OnStart() override;

 private:
  Group* group_ = nullptr;
  Human* human_ = nullptr;
};
