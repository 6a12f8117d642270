#pragma once
// Helpers for the physics suites: a component that writes the contacts it hears of into the
// journal ("a.trigger:b"), and a fixture that builds bodies of each kind.

#include <functional>
#include <string>

#include "TestWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace testing_support {

class ContactLog : public engine::Component {
 public:
  ContactLog(Journal& j, std::string l) : journal(&j), label(std::move(l)) {}
  Journal* journal;
  std::string label;
  std::function<void(engine::Collider&)> onTrigger, onCollision;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    journal->push_back(label + ".trigger:" + other.gameObject().name());
    if (onTrigger) onTrigger(other);
  }
  void OnCollisionEnter(engine::Collider& other) override {
    journal->push_back(label + ".collision:" + other.gameObject().name());
    if (onCollision) onCollision(other);
  }
};

enum class Kind { Dynamic, Kinematic, Static };

class PhysicsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Physics::setGravity({0.f, 0.f});
  }

  engine::PhysicsWorld& physics() { return world().Get<engine::PhysicsWorld>(); }

  // A 1 x 1 box of the given kind at `at` that logs its contacts under its name; Static has
  // no rigid body.
  engine::GameObject& Body(const std::string& name, Kind kind, bool trigger, glm::vec2 at,
                           glm::vec2 size = {1.f, 1.f}) {
    engine::GameObject& go = Make(name);
    go.transform().setPosition({at.x, at.y, 0.f});
    if (kind != Kind::Static)
      go.AddComponent<engine::Rigidbody>().setIsKinematic(kind == Kind::Kinematic);
    go.AddComponent<engine::BoxCollider>(size).setIsTrigger(trigger);
    go.AddComponent<ContactLog>(journal_, name);
    return go;
  }

  static engine::Rigidbody& Rb(engine::GameObject& go) {
    return *go.GetComponent<engine::Rigidbody>();
  }
  static engine::Collider& Col(engine::GameObject& go) {
    return *go.GetComponent<engine::Collider>();
  }
  static glm::vec2 BodyPosition(engine::GameObject& go) {
    b2Vec2 p = Rb(go).body()->GetPosition();
    return {p.x, p.y};
  }
};

}  // namespace testing_support
