/*
 * Runs the fixed physics step and turns what touched in it into enter events. FixedStep pushes
 * transforms into the Box2D bodies, steps the world, writes body poses back and then looks for the
 * overlaps Box2D does not report, those between non-dynamic bodies. Both sources meet in pairs_,
 * which the sweep reads to queue new pairs in enters_; component hooks run only after that, in
 * Deliver. The layer masks are shared with the contact filter by reference, and a change to them
 * reaches existing fixtures at the next push.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>

#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

Collider* ColliderOf(b2Fixture* fixture) {
  // Box2D keeps user data as an integer; it holds the Collider the fixture was made for.
  return reinterpret_cast<Collider*>(  // NOLINT(performance-no-int-to-ptr)
      fixture->GetUserData().pointer);
}

// Guards both the index into masks_ and the shift in LayerBit, which is undefined for 32 or more.
bool ValidLayer(int layer) {
  if (layer >= 0 && layer < 32) return true;
  Log::Warning("Physics: layer " + std::to_string(layer) + " is outside 0..31");
  return false;
}

// Pairs of nested dynamic bodies written back in the wrong order are fixed within this many
// extra passes (one per level of nesting).
constexpr int kMaxPullPasses = 4;

}  // namespace

// Box2D's contacts begin and end inside the step; they only count into the pair table here,
// nothing is called back until the step is over.
class PhysicsWorld::Listener final : public b2ContactListener {
 public:
  explicit Listener(ContactPairs& pairs) : pairs_(pairs) {}

  void BeginContact(b2Contact* contact) override {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    // Contacts are counted per fixture pair, and a collider may have up to three fixtures. If two
    // shapes of one collider touch a single-shape one, the count is 2, and the pair is still held
    // when one of them parts.
    if (a && b && a != b) ++pairs_.Touch(*a, *b).contacts;
  }

  void EndContact(b2Contact* contact) override {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    // Forget drops a pair whatever its count, so a contact can end with no entry left, or with a
    // fresh one at 0; the count must not go negative.
    if (ContactPair* pair = pairs_.Find(*a, *b); pair && pair->contacts > 0) --pair->contacts;
  }

 private:
  ContactPairs& pairs_;
};

// Box2D's filter bits are 16 wide; the 32-layer matrix decides instead. Each fixture carries
// its collider's layer as its filter's categoryBits (Box2D's own bit test is not used), so
// the filter reads nothing outside the two fixtures.
class PhysicsWorld::LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const std::array<std::uint32_t, 32>& masks) : masks_(masks) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    // Any shared non-zero group keeps two fixtures apart. Box2D's default filter differs: there a
    // shared positive index forces a collision.
    if (fa.groupIndex != 0 && fa.groupIndex == fb.groupIndex) return false;
    const unsigned layerA = fa.categoryBits & 31u;
    const unsigned layerB = fb.categoryBits & 31u;
    // One lookup is enough because the masks are kept symmetric.
    return (masks_[layerA] & (1u << layerB)) != 0;
  }

 private:
  const std::array<std::uint32_t, 32>& masks_;
};

class PhysicsWorld::CircleQuery final : public b2QueryCallback {
 public:
  CircleQuery(const b2CircleShape& circle, std::uint32_t mask, std::vector<Collider*>& hits)
      : circle_(circle), mask_(mask), hits_(hits) {}

  bool ReportFixture(b2Fixture* fixture) override {
    Collider* collider = ColliderOf(fixture);
    // Returning true goes on with the query, false would end it, so a fixture on an unwanted layer
    // is skipped this way. The layer is read from the object itself, not from the collider's
    // stored layer_.
    if ((mask_ & LayerBit(collider->gameObject().layer())) == 0) return true;
    b2Transform identity;
    identity.SetIdentity();
    // The circle's centre is already in world coordinates, hence the identity transform. A
    // collider made of several shapes can be pushed more than once; OverlapCircle removes the
    // repeats.
    if (b2TestOverlap(&circle_, 0, fixture->GetShape(), 0, identity,
                      fixture->GetBody()->GetTransform()))
      hits_.push_back(collider);
    return true;
  }

 private:
  const b2CircleShape& circle_;
  std::uint32_t mask_;
  std::vector<Collider*>& hits_;
};

// The fixtures of other colliders whose shapes overlap one fixture, on layers that collide.
class PhysicsWorld::OverlapQuery final : public b2QueryCallback {
 public:
  OverlapQuery(PhysicsWorld& physics, Collider& self, const b2Fixture& fixture)
      : physics_(physics), self_(self), fixture_(fixture) {}

  bool ReportFixture(b2Fixture* fixture) override {
    Collider* other = ColliderOf(fixture);
    if (!other || other == &self_ || fixture->GetBody() == fixture_.GetBody()) return true;
    if (!physics_.LayersCollide(self_.layer_, other->layer_)) return true;
    if (b2TestOverlap(fixture_.GetShape(), 0, fixture->GetShape(), 0,
                      fixture_.GetBody()->GetTransform(), fixture->GetBody()->GetTransform()))
      physics_.pairs_.Touch(self_, *other).reported = true;
    return true;
  }

 private:
  PhysicsWorld& physics_;
  Collider& self_;
  const b2Fixture& fixture_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))),
      listener_(std::make_unique<Listener>(pairs_)),
      filter_(std::make_unique<LayerFilter>(masks_)) {
  // The filter holds a reference to masks_, so this fill and later edits need no hand-over.
  masks_.fill(Physics::kAllLayers);
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  colliders_.reserve(512);
  triggers_.reserve(128);
  bodies_.reserve(256);
  pulled_.reserve(256);
  rejoined_.reserve(64);
  enters_.reserve(256);
  scratch_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // Box2D keeps raw pointers to the listener and the filter. They are taken out before the members
  // are destroyed, so the world cannot call one that is already gone.
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
}

void PhysicsWorld::Shutdown() {
  shutDown_ = true;
  enters_.clear();
}

glm::vec2 PhysicsWorld::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::setGravity(const glm::vec2& gravity) {
  world_->SetGravity({gravity.x, gravity.y});
  // Box2D does not integrate sleeping bodies, so without waking them a resting body would ignore
  // the new gravity.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// ---------------------------------------------------------------------------------------------
// Layers

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  if (collide) {
    // Both rows are written to keep the matrix symmetric: switching off 3 against 5 clears bit 5
    // of masks_[3] and bit 3 of masks_[5].
    masks_[a] |= LayerBit(b);
    masks_[b] |= LayerBit(a);
  } else {
    masks_[a] &= ~LayerBit(b);
    masks_[b] &= ~LayerBit(a);
  }
  // Only flagged here, so the 32 calls made by SetCollisionMask cost one pass over the colliders
  // at the next push.
  filtersDirty_ = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  return (masks_[static_cast<size_t>(a)] & LayerBit(b)) != 0;
}

std::uint32_t PhysicsWorld::CollisionMask(int layer) const {
  return ValidLayer(layer) ? masks_[static_cast<size_t>(layer)] : 0u;
}

void PhysicsWorld::SetCollisionMask(int layer, std::uint32_t mask) {
  if (!ValidLayer(layer)) return;
  // Each bit is mirrored into the other layer's row, so this overrides what those layers had set
  // for this one. A mask of 1 for layer 2 leaves it colliding with layer 0 alone, and clears bit 2
  // in every other row.
  for (int other = 0; other < 32; ++other)
    SetLayerCollision(layer, other, (mask & LayerBit(other)) != 0);
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Register(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  colliders_.push_back(&c);
  if (c.isTrigger_) triggers_.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
  // The list must agree with isTrigger_ at this point: if the flag had changed without a call to
  // TriggerChanged, the search could return end(), which erase does not accept.
  if (c.isTrigger_) triggers_.erase(std::find(triggers_.begin(), triggers_.end(), &c));
}

// Call it once isTrigger_ has its new value. It does nothing when the list already agrees, and an
// unregistered collider needs no work because Register reads the flag.
void PhysicsWorld::TriggerChanged(Collider& c) {
  if (!c.registered_) return;
  auto at = std::find(triggers_.begin(), triggers_.end(), &c);
  if (c.isTrigger_ && at == triggers_.end()) triggers_.push_back(&c);
  if (!c.isTrigger_ && at != triggers_.end()) triggers_.erase(at);
}

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.registered_) return;
  rb.registered_ = true;
  bodies_.push_back(&rb);
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (!rb.registered_) return;
  rb.registered_ = false;
  bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &rb));
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::FixedStep(float dt) {
  if (shutDown_) return;
  PushPoses(dt);
  world_->Step(dt, velocityIterations, positionIterations);
  ++stepCount_;
  // Advanced before the sensor pass, so the pairs seen there carry the value the sweep compares
  // with and those of earlier steps do not.
  ++stamp_;
  PullPoses();
  // What hangs below a dynamic body (a nailed arrow, a limb's collider) goes along at once,
  // so the sensor pass and the event handlers see one consistent pose.
  if (carried_) PushPoses(0.f);
  SensorPass();
  pairs_.Sweep(
      stamp_, [&](const ContactPair& pair) { return StillOverlaps(*pair.a, *pair.b); },
      [&](const ContactPair& pair) {
        // Only queued here, because a handler that changed the pair table would disturb the sweep
        // still walking it. The trigger flag is fixed now, so a handler that flips isTrigger_ does
        // not change which hook the queued event calls.
        enters_.push_back({pair.a, pair.b, pair.a->isTrigger_ || pair.b->isTrigger_});
      });
  Deliver();
}

void PhysicsWorld::PushPoses(float dt) {
  if (filtersDirty_) {
    filtersDirty_ = false;
    for (Collider* c : colliders_) c->ApplyFilter();
  }
  for (Rigidbody* rb : bodies_) rb->PushPose(dt);
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->Sync();
  // Done after all colliders are synced, so overlaps are tested at the poses the step starts from.
  for (Rigidbody* rb : rejoined_) TouchQuietly(*rb);
  rejoined_.clear();
}

// Enters the current overlaps of the body's colliders as already reported. When Box2D begins the
// contact during the step, Touch finds that entry and only its count goes up, so no enter is
// raised for it.
void PhysicsWorld::TouchQuietly(Rigidbody& rb) {
  for (Collider* c : rb.colliders_)
    for (int i = 0; i < c->fixtureCount_; ++i) {
      const b2Fixture& fixture = *c->fixtures_[static_cast<size_t>(i)];
      OverlapQuery query(*this, *c, fixture);
      // Circles and polygons have a single child, so index 0 covers the whole shape. The box only
      // narrows the search; the query object runs the exact test.
      world_->QueryAABB(&query, fixture.GetAABB(0));
    }
}

// Box2D makes a contact only if at least one of the two bodies is dynamic, so a trigger on a
// static or kinematic body would miss others of that kind. This pass finds those overlaps and
// stamps their pairs.
void PhysicsWorld::SensorPass() {
  sweep_.Clear();
  // Most steps no trigger rides a non-dynamic body, and the pass has nothing to find.
  auto outsideBox2d = [](const Collider* c) {
    return c->fixtureCount_ > 0 && c->body_->GetType() != b2_dynamicBody && c->body_->IsEnabled();
  };
  if (std::none_of(triggers_.begin(), triggers_.end(), outsideBox2d)) {
    overlaps_.Clear();
    return;
  }
  // Solid colliders are added as well, since a trigger has to find them. Those on dynamic bodies
  // stay out because Box2D already counts their contacts.
  for (Collider* c : colliders_) {
    if (c->fixtureCount_ == 0) continue;
    const b2Body* body = c->body_;
    if (body->GetType() == b2_dynamicBody || !body->IsEnabled()) continue;
    sweep_.Add(*c, *body, c->layer_, c->group_, c->isTrigger_, body->GetType() == b2_staticBody);
  }
  // Carried from one touch to the next. This relies on candidates arriving sorted by (lo, hi),
  // with entry `a` holding the lower id.
  size_t at = 0;
  overlaps_.Update(
      sweep_, sweep_.FindPairs(masks_),
      [&](const SensorSweep::Candidate& c) {
        return Overlap(sweep_.entry(c.a), sweep_.entry(c.b));
      },
      [&](const SensorSweep::Candidate& c) {
        pairs_.TouchInOrder(*sweep_.entry(c.a).collider, *sweep_.entry(c.b).collider, at)
            .seenStamp = stamp_;
      });
}

// Goes from cheap to exact: a part of `a` against the whole box of `b`, then part against part,
// then the real shapes. The first hit ends it; at worst 3 by 3 parts give nine exact tests. Index
// i must mean the same shape in parts and in fixtures_.
bool PhysicsWorld::Overlap(const SensorSweep::Entry& a, const SensorSweep::Entry& b) const {
  const Collider& ca = *a.collider;
  const Collider& cb = *b.collider;
  const b2Transform& xa = a.body->GetTransform();
  const b2Transform& xb = b.body->GetTransform();
  for (int i = 0; i < ca.fixtureCount_; ++i) {
    const b2AABB& partA = a.parts[static_cast<size_t>(i)];
    if (!b2TestOverlap(partA, b.box)) continue;
    for (int k = 0; k < cb.fixtureCount_; ++k)
      if (b2TestOverlap(partA, b.parts[static_cast<size_t>(k)]) &&
          b2TestOverlap(ca.fixtures_[static_cast<size_t>(i)]->GetShape(), 0,
                        cb.fixtures_[static_cast<size_t>(k)]->GetShape(), 0, xa, xb))
        return true;
  }
  return false;
}

void PhysicsWorld::PullPoses() {
  pulled_.clear();
  carried_ = false;
  for (Rigidbody* rb : bodies_)
    if (rb->PullPose()) {
      pulled_.push_back(rb);
      // One moved body with children is enough to make FixedStep push poses a second time.
      carried_ = carried_ || rb->gameObject().transform().childCount() > 0;
    }
  // A dynamic body under another one that was written after it has been carried along;
  // write it again.
  for (int pass = 0; pass < kMaxPullPasses; ++pass) {
    bool again = false;
    // A version other than syncedVersion_ means the transform moved after its body's pose was
    // written. With C under B under A, listed in that order, the first pass rewrites C and B, the
    // second rewrites C, which B had moved again, and the third finds nothing and stops.
    for (Rigidbody* rb : pulled_)
      if (rb->gameObject().transform().worldVersion() != rb->syncedVersion_) {
        rb->WritePose();
        again = true;
      }
    if (!again) break;
  }
}

// The sweep asks this only for pairs with neither a contact nor a fresh stamp. The tests before
// the shapes repeat the conditions under which Box2D or the sensor pass could hold the pair;
// otherwise a pair that neither can take over would stay in the table.
bool PhysicsWorld::StillOverlaps(const Collider& a, const Collider& b) const {
  // Comes before any use of body_, which starts as null.
  if (a.fixtureCount_ == 0 || b.fixtureCount_ == 0) return false;
  const b2Body* bodyA = a.body_;
  const b2Body* bodyB = b.body_;
  if (bodyA == bodyB || !bodyA->IsEnabled() || !bodyB->IsEnabled()) return false;
  if (bodyA->GetType() == b2_staticBody && bodyB->GetType() == b2_staticBody) return false;
  // Two solids touch only while one of them is dynamic (Box2D's contact is back next step).
  if (!a.isTrigger_ && !b.isTrigger_ && bodyA->GetType() != b2_dynamicBody &&
      bodyB->GetType() != b2_dynamicBody)
    return false;
  if (!LayersCollide(a.layer_, b.layer_)) return false;
  if (a.group_ != 0 && a.group_ == b.group_) return false;
  for (int i = 0; i < a.fixtureCount_; ++i)
    for (int k = 0; k < b.fixtureCount_; ++k)
      if (b2TestOverlap(a.fixtures_[static_cast<size_t>(i)]->GetShape(), 0,
                        b.fixtures_[static_cast<size_t>(k)]->GetShape(), 0, bodyA->GetTransform(),
                        bodyB->GetTransform()))
        return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Events

void PhysicsWorld::Deliver() {
  // Entries are queued in id order with the lower id in `a`, so for colliders 4 and 9 the object
  // of 4 hears first. Both sides are checked again before the second call, because the first
  // handler may have switched either of them off.
  auto live = [](Collider* c) { return c && c->isActiveAndEnabled(); };
  for (size_t i = 0; i < enters_.size() && !shutDown_; ++i) {
    if (!live(enters_[i].a.get()) || !live(enters_[i].b.get())) continue;
    DeliverTo(*enters_[i].a, *enters_[i].b, enters_[i].trigger);
    if (!live(enters_[i].a.get()) || !live(enters_[i].b.get())) continue;
    DeliverTo(*enters_[i].b, *enters_[i].a, enters_[i].trigger);
  }
  enters_.clear();
}

// When the body sits on the collider's own object, that object hears once; when it sits on another
// object, the collider's object hears first and then the body's.
void PhysicsWorld::DeliverTo(Collider& self, Collider& other, bool trigger) {
  GameObject& object = self.gameObject();
  Rigidbody* rb = self.rigidbody_;
  DeliverToObject(object, other, trigger);
  // The body's object hears of its colliders' contacts too.
  if (rb && &rb->gameObject() != &object && self.isActiveAndEnabled())
    DeliverToObject(rb->gameObject(), other, trigger);
}

void PhysicsWorld::DeliverToObject(GameObject& object, Collider& other, bool trigger) {
  const auto& components = object.components();
  // Goes by index and reads the size each round, because a handler may add components while the
  // loop runs; those appended are reached too.
  for (size_t k = 0; k < components.size(); ++k) {
    Component* c = components[k].get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // Once a handler has switched the other collider off, the remaining components hear nothing of
    // it.
    if (!other.isActiveAndEnabled()) return;
    const char* hook = trigger ? "OnTriggerEnter" : "OnCollisionEnter";
    // Caught per component, so one failing handler is logged and the next ones still run.
    try {
      if (trigger)
        c->OnTriggerEnter(other);
      else
        c->OnCollisionEnter(other);
    } catch (const std::exception& e) {
      Log::Error(c->name() + "." + hook + " failed: " + e.what());
    } catch (...) {
      Log::Error(c->name() + "." + hook + " failed");
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

int PhysicsWorld::OverlapCircle(const glm::vec2& center, float radius, std::uint32_t layerMask,
                                std::vector<Collider*>& results) {
  results.clear();
  // Written as a negation so that NaN is turned away along with negative values. The results are
  // already cleared by then, so the caller never sees old hits.
  if (!(radius >= 0.f)) return 0;
  b2CircleShape circle;
  circle.m_p.Set(center.x, center.y);
  circle.m_radius = radius;
  b2AABB box;
  box.lowerBound.Set(center.x - radius, center.y - radius);
  box.upperBound.Set(center.x + radius, center.y + radius);
  CircleQuery query(circle, layerMask, results);
  world_->QueryAABB(&query, box);
  std::sort(results.begin(), results.end(),
            [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
  // Sorting by id puts the repeats of a several-shape collider side by side, which unique needs:
  // ids 7, 9, 7 become 7, 7, 9 and then 7, 9.
  results.erase(std::unique(results.begin(), results.end()), results.end());
  return static_cast<int>(results.size());
}

}  // namespace engine
