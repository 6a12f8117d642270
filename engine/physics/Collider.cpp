/*
 * Keeps a collider's Box2D fixtures in step with its object. Attach chooses the body, either the
 * nearest rigid body up the hierarchy or a static one the collider owns; ComputePose places the
 * shape relative to it, and CreateFixtures turns what the derived class's BuildShapes returns into
 * fixtures. Sync later compares version numbers and moves, rebuilds or re-attaches as needed.
 * Setters either patch the live fixtures or rebuild them through ShapeChanged. A null body_ marks
 * the detached state, in which setters just store their value for the next Attach.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::Near;
using physics_detail::ToB2;
using physics_detail::ZAngle;

namespace {

std::uint64_t g_nextColliderId = 1;
std::uint64_t g_nextShapeStamp = 1;

const Collider* ColliderOf(b2Fixture* fixture) {
  // Box2D keeps user data as an integer; it holds the Collider the fixture was made for.
  return reinterpret_cast<const Collider*>(  // NOLINT(performance-no-int-to-ptr)
      fixture->GetUserData().pointer);
}

// The tolerance absorbs rounding: the pose of a child collider is recomputed from world positions,
// and an exact test could rebuild its fixtures whenever the body merely moved.
bool SamePose(const ShapePose& a, const ShapePose& b) {
  constexpr float kEps = 1e-5f;
  return std::abs(a.offset.x - b.offset.x) <= kEps && std::abs(a.offset.y - b.offset.y) <= kEps &&
         std::abs(a.angle - b.angle) <= kEps && std::abs(a.scale.x - b.scale.x) <= kEps &&
         std::abs(a.scale.y - b.scale.y) <= kEps;
}

void Grow(Bounds& bounds, bool& any, const b2Vec2& lo, const b2Vec2& hi) {
  // The first box replaces the bounds instead of being merged, or the starting value would count
  // as part of the shape.
  if (!any) {
    bounds.min = {lo.x, lo.y, 0.f};
    bounds.max = {hi.x, hi.y, 0.f};
    any = true;
    return;
  }
  bounds.min.x = std::min(bounds.min.x, lo.x);
  bounds.min.y = std::min(bounds.min.y, lo.y);
  bounds.max.x = std::max(bounds.max.x, hi.x);
  bounds.max.y = std::max(bounds.max.y, hi.y);
}

// The shape's own outline, without Box2D's polygon skin.
void AddShape(Bounds& bounds, bool& any, const b2Shape& shape, const b2Transform& xf) {
  if (shape.GetType() == b2Shape::e_circle) {
    const auto& circle = static_cast<const b2CircleShape&>(shape);
    b2Vec2 c = b2Mul(xf, circle.m_p);
    b2Vec2 r(circle.m_radius, circle.m_radius);
    Grow(bounds, any, c - r, c + r);
    return;
  }
  const auto& polygon = static_cast<const b2PolygonShape&>(shape);
  for (int i = 0; i < polygon.m_count; ++i) {
    b2Vec2 v = b2Mul(xf, polygon.m_vertices[i]);
    Grow(bounds, any, v, v);
  }
}

}  // namespace

// Scales, then rotates, then shifts. With scale (2, 1), angle 90 degrees and no offset, local (1,
// 0) becomes (2, 0) and ends at (0, 2).
b2Vec2 ShapePose::Place(const glm::vec2& local) const {
  b2Vec2 scaled(local.x * scale.x, local.y * scale.y);
  return offset + b2Mul(b2Rot(angle), scaled);
}

// A circle cannot stretch, so the larger scale wins: radius 0.5 at scale (2, -3) gives 1.5.
float ShapePose::ScaleRadius(float radius) const {
  return std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
}

Collider::Collider() : id_(g_nextColliderId++) {
  setReceivesUpdates(false);
}

Collider::~Collider() {
  if (!physics_) return;
  // The fixtures go before the static body, since destroying a body frees its fixtures and would
  // leave fixtures_ dangling.
  Detach();
  physics_->Forget(*this);
  physics_->Unregister(*this);
  if (ownStatic_) physics_->box2d().DestroyBody(ownStatic_);
}

// Looked up on first use and then kept. The destructor and setIsTrigger take a null physics_ to
// mean there is nothing to undo or report.
PhysicsWorld& Collider::physics() {
  if (!physics_) physics_ = &gameObject().world().Get<PhysicsWorld>();
  return *physics_;
}

void Collider::OnEnable() {
  physics().Register(*this);
  Attach();
}

void Collider::OnDisable() {
  Detach();
  physics().Forget(*this);
  physics().Unregister(*this);
}

// Starts at the collider's own object, so a rigid body there wins over one on a parent. One that
// is releasing_ is passed over and the search goes on upwards.
Rigidbody* Collider::FindRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& component : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && !rb->releasing_) return rb;
  return nullptr;
}

void Collider::Attach() {
  if (body_) return;
  if (Rigidbody* rb = FindRigidbody()) {
    // Must come before body_ is copied from the rigid body below.
    rb->EnsureBody();
    rigidbody_ = rb;
    body_ = rb->body_;
    rb->colliders_.push_back(this);
  } else {
    // Detach leaves this body alive, so a collider that is enabled again reuses it; it is moved to
    // the current transform below because the object may have moved meanwhile.
    if (!ownStatic_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      ownStatic_ = physics().box2d().CreateBody(&def);
    }
    body_ = ownStatic_;
    const Transform& t = transform();
    ownStatic_->SetTransform(ToB2(t.position()), ZAngle(t.rotation()));
  }
  // CreateFixtures reads layer_, and ComputePose reads rigidbody_, so both are set by now.
  // Recording the versions keeps the next Sync from repeating this work.
  layer_ = gameObject().layer();
  syncedVersion_ = transform().worldVersion();
  attachedHierarchy_ = transform().hierarchyVersion();
  CreateFixtures(ComputePose());
}

void Collider::Detach() {
  if (!body_) return;
  // Needs body_, so it runs before the pointer is cleared.
  DestroyFixtures();
  if (rigidbody_) {
    auto& list = rigidbody_->colliders_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    rigidbody_ = nullptr;
  }
  body_ = nullptr;
}

ShapePose Collider::ComputePose() const {
  ShapePose pose;
  const Transform& t = gameObject().transform();
  glm::vec3 scale = t.lossyScale();
  pose.scale = {scale.x, scale.y};
  // On the body's own object, or on an own static body, the pose is just the scale. Otherwise the
  // world distance is turned back into the body's frame: body at (1, 0) turned 90 degrees, child
  // at (1, 2), gives offset (2, 0).
  if (rigidbody_ && &rigidbody_->gameObject() != &gameObject()) {
    const Transform& bt = rigidbody_->gameObject().transform();
    glm::vec3 bp = bt.position();
    glm::vec3 cp = t.position();
    float bodyAngle = ZAngle(bt.rotation());
    pose.offset = b2MulT(b2Rot(bodyAngle), b2Vec2(cp.x - bp.x, cp.y - bp.y));
    pose.angle = ZAngle(t.rotation()) - bodyAngle;
  }
  return pose;
}

void Collider::CreateFixtures(const ShapePose& pose) {
  pose_ = pose;
  // Local storage is enough, because CreateFixture clones the shape it is given.
  std::array<ColliderShape, kMaxColliderShapes> shapes;
  int count = std::min(BuildShapes(pose, shapes.data()), kMaxColliderShapes);
  for (int i = 0; i < count; ++i) {
    const ColliderShape& s = shapes[static_cast<size_t>(i)];
    b2FixtureDef def;
    def.shape = &s.shape();
    def.density = density_ * s.densityFactor;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    def.filter.categoryBits = static_cast<uint16>(layer_);  // what the layer filter reads
    def.filter.groupIndex = static_cast<int16>(group_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_[static_cast<size_t>(i)] = body_->CreateFixture(&def);
  }
  fixtureCount_ = count;
  // Each rebuild takes a new stamp, so a changed stamp tells that the fixtures were replaced.
  shapeStamp_ = g_nextShapeStamp++;
}

void Collider::DestroyFixtures() {
  for (int i = 0; i < fixtureCount_; ++i) {
    body_->DestroyFixture(fixtures_[static_cast<size_t>(i)]);
    fixtures_[static_cast<size_t>(i)] = nullptr;
  }
  fixtureCount_ = 0;
}

void Collider::ApplyFilter() {
  for (int i = 0; i < fixtureCount_; ++i) {
    b2Fixture* f = fixtures_[static_cast<size_t>(i)];
    // Starts from the current filter so that the group index and mask survive.
    b2Filter filter = f->GetFilterData();
    filter.categoryBits = static_cast<uint16>(layer_);
    f->SetFilterData(filter);  // refilters the fixture's contacts too
  }
}

void Collider::Sync() {
  // On a body out of the simulation it catches up as the body comes back.
  if (!body_ || !body_->IsEnabled()) return;
  // Checked ahead of the version test, which returns early when the transform has not changed.
  if (int layer = gameObject().layer(); layer != layer_) {
    layer_ = layer;
    ApplyFilter();
  }
  const Transform& t = gameObject().transform();
  std::uint64_t version = t.worldVersion();
  if (version == syncedVersion_) return;
  syncedVersion_ = version;
  // Moved in the hierarchy: a different rigid body may be the nearest one now.
  if (t.hierarchyVersion() != attachedHierarchy_ &&
      (!rigidbody_ || &rigidbody_->gameObject() != &gameObject())) {
    // Recorded even if the same body is still the nearest, so the walk up the parents is not
    // repeated until the hierarchy changes again.
    attachedHierarchy_ = t.hierarchyVersion();
    if (FindRigidbody() != rigidbody_) {
      Detach();
      Attach();
      // Attach has already rebuilt the fixtures with the current pose.
      return;
    }
  }
  // The static body itself follows the object, and its pose holds only the scale, so plain
  // movement rebuilds no fixtures.
  if (body_ == ownStatic_) {
    b2Vec2 p = ToB2(t.position());
    float angle = ZAngle(t.rotation());
    if (!Near(ownStatic_->GetTransform(), p, angle)) ownStatic_->SetTransform(p, angle);
  }
  ShapePose pose = ComputePose();
  if (!SamePose(pose, pose_)) ShapeChanged(pose);
}

void Collider::ShapeChanged() {
  if (body_) ShapeChanged(ComputePose());
}

void Collider::ShapeChanged(const ShapePose& pose) {
  if (!body_) return;
  DestroyFixtures();
  CreateFixtures(pose);
}

// Box2D mixes friction and restitution into a contact when the contact is made, so existing
// contacts would keep the old values. The body may carry other colliders, whose contacts are left
// alone.
void Collider::ResetContactMaterials() {
  if (!body_) return;
  for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
    b2Contact* contact = edge->contact;
    if (ColliderOf(contact->GetFixtureA()) == this || ColliderOf(contact->GetFixtureB()) == this) {
      contact->ResetFriction();
      contact->ResetRestitution();
    }
  }
}

void Collider::setGroup(int group) {
  group = std::clamp(group, -32768, 32767);  // Box2D keeps it in 16 bits
  if (group == group_) return;
  group_ = group;
  for (int i = 0; i < fixtureCount_; ++i) {
    b2Fixture* f = fixtures_[static_cast<size_t>(i)];
    b2Filter filter = f->GetFilterData();
    filter.groupIndex = static_cast<int16>(group);
    f->SetFilterData(filter);  // its contacts are filtered again at the next step
  }
}

void Collider::setIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // Called while the fixtures still have their old sensor state, though isTrigger_ is already the
  // new one.
  if (physics_) physics_->TriggerChanged(*this);
  for (int i = 0; i < fixtureCount_; ++i) fixtures_[static_cast<size_t>(i)]->SetSensor(trigger);
}

void Collider::setFriction(float friction) {
  friction_ = friction;
  for (int i = 0; i < fixtureCount_; ++i) fixtures_[static_cast<size_t>(i)]->SetFriction(friction);
  ResetContactMaterials();
}

void Collider::setBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (int i = 0; i < fixtureCount_; ++i)
    fixtures_[static_cast<size_t>(i)]->SetRestitution(bounciness);
  ResetContactMaterials();
}

void Collider::setDensity(float density) {
  density_ = std::max(density, 0.f);
  // Rebuilding makes Box2D recompute the body's mass, which setting the density on a fixture alone
  // does not do.
  ShapeChanged();
}

void Collider::setOffset(const glm::vec2& offset) {
  offset_ = offset;
  ShapeChanged();
}

// Builds the shapes anew with just the scale in the pose and lets xf supply world position and
// angle, so no body or fixtures are needed. A 2 x 1 box turned 90 degrees gives bounds 1 wide and
// 2 high.
Bounds Collider::bounds() const {
  // From the transform, which the physics world writes back after each step and which code
  // may have moved since.
  const Transform& t = transform();
  ShapePose pose;
  glm::vec3 scale = t.lossyScale();
  pose.scale = {scale.x, scale.y};
  std::array<ColliderShape, kMaxColliderShapes> shapes;
  int count = std::min(BuildShapes(pose, shapes.data()), kMaxColliderShapes);
  glm::vec3 position = t.position();
  b2Transform xf(ToB2(position), b2Rot(ZAngle(t.rotation())));
  Bounds out;
  // Without any shape the bounds stay a point at the object's position.
  out.min = out.max = position;
  bool any = false;
  for (int i = 0; i < count; ++i) AddShape(out, any, shapes[static_cast<size_t>(i)].shape(), xf);
  // Grow writes z as 0, so the object's z is put back here.
  out.min.z = out.max.z = position.z;
  return out;
}

// Measured against the bounding box, not the outline: for a disc of radius 1 at the origin, (1, 1,
// 0) comes back unchanged.
glm::vec3 Collider::ClosestPoint(const glm::vec3& position) const {
  return bounds().ClosestPoint(position);
}

}  // namespace engine
