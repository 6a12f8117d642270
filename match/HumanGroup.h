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

  // The team that fielded it; empty once that team's scene is gone (the platform is pooled).
  Group* group() const { return group_.get(); }
  void setGroup(Group* g);

  // The fighter among the children, found on first access (also while the platform is off)
  // and kept.
  Human* human();

 protected:
  void OnStart() override;

 private:
  engine::Ref<Group> group_;
  Human* human_ = nullptr;
};
