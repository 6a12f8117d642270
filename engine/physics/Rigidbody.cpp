#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseMath.h"

namespace engine {

using physics_detail::Near;
using physics_detail::Same;
using physics_detail::ToB2;
using physics_detail::ToVec3;
using physics_detail::ZAngle;
using physics_detail::ZRot;
using physics_detail::ZRotation;

Rigidbody::Rigidbody() {
  setReceivesUpdates(false);
  colliders_.reserve(4);
}

Rigidbody::~Rigidbody() {
  if (!physics_) return;
  ReleaseColliders();
  physics_->Unregister(*this);
  if (body_) physics_->box2d().DestroyBody(body_);
}

PhysicsWorld& Rigidbody::physics() {
  if (!physics_) physics_ = &gameObject().world().Get<PhysicsWorld>();
  return *physics_;
}

void Rigidbody::EnsureBody() {
  if (body_) return;
  const Transform& t = transform();
  b2BodyDef def;
  def.type = kinematic_ ? b2_kinematicBody : b2_dynamicBody;
  def.position = ToB2(t.position());
  def.angle = ZAngle(t.rotation());
  def.gravityScale = gravityScale_;
  def.bullet = continuous_;
  def.fixedRotation = freezeRotation_;
  def.linearDamping = linearDamping_;
  def.angularDamping = angularDamping_;
  def.enabled = isActiveAndEnabled() && simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = physics().box2d().CreateBody(&def);
  synced_ = body_->GetTransform();
  syncedVersion_ = t.worldVersion();
}

void Rigidbody::OnEnable() {
  EnsureBody();
  rejoin_ = false;
  // Take the transform's pose, wherever the object was moved meanwhile, and again at the next
  // step: a pooled copy is often placed right after it is switched on.
  syncedVersion_ = 0;
  if (simulated_) {
    PushPose(0.f);
    place_ = true;
    body_->SetEnabled(true);
    physics().Register(*this);
  }
  // Colliders below that rode a body further up, or their own static body, ride this one now.
  auto& found = physics().scratch();
  found.clear();
  gameObject().GetComponentsInChildren<Collider>(found);
  for (Collider* c : found)
    if (c->body_ && c->rigidbody_ != this && c->FindRigidbody() == this) {
      c->Detach();
      c->Attach();
    }
  found.clear();
}

void Rigidbody::OnDisable() {
  rejoin_ = false;
  if (body_) body_->SetEnabled(false);
  for (Collider* c : colliders_) physics().Forget(*c);
  physics().Unregister(*this);
}

void Rigidbody::OnDestroy() {
  ReleaseColliders();
}

void Rigidbody::ReleaseColliders() {
  releasing_ = true;
  while (!colliders_.empty()) {
    Collider* c = colliders_.back();
    c->Detach();
    // Onto a rigid body further up, or its own static body.
    if (c->isActiveAndEnabled()) c->Attach();
  }
}

void Rigidbody::setSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  // Off an object that is switched off, the flag waits for OnEnable.
  if (!body_ || !isActiveAndEnabled()) return;
  if (simulated) {
    rejoin_ = true;
    physics().Register(*this);
    return;
  }
  rejoin_ = false;
  if (driven_) StopDriving();
  body_->SetEnabled(false);  // ends its contacts; their pairs go at the next step
  physics().Unregister(*this);
}

void Rigidbody::Rejoin() {
  rejoin_ = false;
  const Transform& t = gameObject().transform();
  syncedVersion_ = t.worldVersion();
  parentVersion_ = t.parentVersion();
  place_ = false;
  Place(ToB2(t.position()), ZRot(t.rotation()));
  synced_ = body_->GetTransform();
  body_->SetEnabled(true);
  body_->SetAwake(true);
  // Its colliders followed nothing while it was out: they catch up before this step.
  for (Collider* c : colliders_) c->syncedVersion_ = 0;
  physics().rejoined_.push_back(this);
}

void Rigidbody::PushPose(float dt) {
  if (rejoin_) return Rejoin();
  const Transform& t = gameObject().transform();
  const bool step = dt > 0.f;
  bool place = !step || place_;
  if (step) place_ = false;
  std::uint64_t version = t.worldVersion();
  if (version == syncedVersion_) {
    if (step && driven_) StopDriving();  // the transform stands still
    return;
  }
  syncedVersion_ = version;
  if (t.parentVersion() != parentVersion_) {
    place = true;
    parentVersion_ = t.parentVersion();
  }
  b2Vec2 p = ToB2(t.position());
  b2Rot rot = ZRot(t.rotation());
  // A velocity the binding did not set is the game's: such a body moves by it, and a move by
  // code puts it somewhere else without stopping it, as with a dynamic body.
  const bool ownVelocity =
      !driven_ && (body_->GetLinearVelocity() != b2Vec2_zero || body_->GetAngularVelocity() != 0.f);
  if (place || ownVelocity || body_->GetType() != b2_kinematicBody)
    Place(p, rot);
  else
    Drive(p, rot, dt);
}

void Rigidbody::Drive(const b2Vec2& p, const b2Rot& rot, float dt) {
  const b2Transform& xf = body_->GetTransform();
  if (Near(xf, p, rot)) {
    if (driven_) StopDriving();
    return;
  }
  b2Vec2 move = p - xf.p;
  // The shorter way round: from 179 to -179 degrees is a turn of 2, not of -358.
  float angle = body_->GetAngle();
  float turn = std::remainder(std::atan2(rot.s, rot.c) - angle, 2.f * b2_pi);
  // Written so that a pose that is not a number is placed (as before), never driven.
  if (!(move.LengthSquared() <= kPlaceDistance * kPlaceDistance) ||
      !(std::abs(turn) <= kPlaceAngle)) {
    Place(p, rot);
    return;
  }
  // Box2D keeps the angle unbounded; a body that turns on and on would lose precision.
  if (std::abs(angle) > 4.f * b2_pi) body_->SetTransform(xf.p, std::remainder(angle, 2.f * b2_pi));
  body_->SetLinearVelocity((1.f / dt) * move);
  body_->SetAngularVelocity(turn / dt);
  body_->SetAwake(true);
  driven_ = true;
}

void Rigidbody::Place(const b2Vec2& p, const b2Rot& rot) {
  if (driven_) StopDriving();
  if (Near(body_->GetTransform(), p, rot)) return;
  body_->SetTransform(p, std::atan2(rot.s, rot.c));
  body_->SetAwake(true);
  synced_ = body_->GetTransform();
}

void Rigidbody::StopDriving() {
  driven_ = false;
  body_->SetLinearVelocity(b2Vec2_zero);
  body_->SetAngularVelocity(0.f);
}

bool Rigidbody::PullPose() {
  if (!body_->IsEnabled() || Same(body_->GetTransform(), synced_)) return false;
  if (driven_) {  // it went where its transform says; the transform stays the one to follow
    synced_ = body_->GetTransform();
    return false;
  }
  WritePose();
  return true;
}

void Rigidbody::WritePose() {
  Transform& t = gameObject().transform();
  const b2Transform& xf = body_->GetTransform();
  t.SetPositionAndRotation(ToVec3(xf.p, t.position().z), ZRotation(body_->GetAngle()));
  synced_ = xf;
  syncedVersion_ = t.worldVersion();
}

void Rigidbody::setIsKinematic(bool kinematic) {
  kinematic_ = kinematic;
  if (!body_) return;
  b2BodyType type = kinematic ? b2_kinematicBody : b2_dynamicBody;
  if (body_->GetType() == type) return;
  body_->SetType(type);
  // Turned dynamic, the body carries on with the motion it was driven by.
  driven_ = false;
  // A kinematic body moves only where its transform or an explicit velocity takes it; what
  // it carried as a dynamic body would make it drift away. It is usually put back somewhere
  // (nailed, re-parented into a skeleton), so it is placed there, not swept.
  if (kinematic) {
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0.f);
    place_ = true;
  }
}

void Rigidbody::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  if (scale != 0.f) body_->SetAwake(true);
}

void Rigidbody::setContinuous(bool continuous) {
  continuous_ = continuous;
  if (body_) body_->SetBullet(continuous);
}

void Rigidbody::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_) body_->SetFixedRotation(freeze);
}

void Rigidbody::setLinearDamping(float damping) {
  linearDamping_ = damping;
  if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody::setAngularDamping(float damping) {
  angularDamping_ = damping;
  if (body_) body_->SetAngularDamping(damping);
}

glm::vec3 Rigidbody::velocity() const {
  return body_ ? ToVec3(body_->GetLinearVelocity()) : glm::vec3(0.f);
}

void Rigidbody::setVelocity(const glm::vec3& velocity) {
  EnsureBody();
  // The game's velocity from now on: nothing of the binding's drive stays behind.
  if (driven_) StopDriving();
  body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() : 0.f;
}

void Rigidbody::setAngularVelocity(float radiansPerSecond) {
  EnsureBody();
  if (driven_) StopDriving();
  body_->SetAngularVelocity(radiansPerSecond);
}

void Rigidbody::AddForce(const glm::vec3& force) {
  EnsureBody();
  body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position) {
  EnsureBody();
  body_->ApplyForce(ToB2(force), ToB2(position), true);
}

void Rigidbody::AddTorque(float torque) {
  EnsureBody();
  body_->ApplyTorque(torque, true);
}

float Rigidbody::mass() const {
  if (!body_) return 0.f;
  float total = 0.f;
  for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData data;
    f->GetMassData(&data);
    total += data.mass;
  }
  return total;
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
  return body_ ? ToVec3(body_->GetWorldCenter(), transform().position().z) : transform().position();
}

bool Rigidbody::IsSleeping() const {
  return body_ && !body_->IsAwake();
}

void Rigidbody::WakeUp() {
  if (body_) body_->SetAwake(true);
}

b2Body* Rigidbody::body() {
  EnsureBody();
  return body_;
}

}  // namespace engine
