#pragma once
// The candidates of the binding's own overlap pass: the colliders on non-dynamic bodies, each
// with the box around its shapes where its body is now, swept along x. Only these colliders
// take part (Box2D handles every pair with a dynamic body), so sweeping them is far cheaper
// than querying Box2D's tree, which also holds every flying arrow.

#include <array>
#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>

#include "engine/physics/ColliderShape.h"

class b2Body;

namespace engine {

class Collider;

class SensorSweep {
 public:
  struct Entry {
    std::array<b2AABB, kMaxColliderShapes> parts;  // around each shape
    b2AABB box;                                    // around all of them
    Collider* collider = nullptr;
    const b2Body* body = nullptr;
    std::uint64_t id = 0;
    std::uint64_t shapeStamp = 0;
  };

  // Two entries whose boxes overlap; `a` is the one of the lower collider id.
  struct Candidate {
    std::uint64_t lo, hi;
    std::uint32_t a, b;
  };

  SensorSweep() {
    entries_.reserve(256);
    keys_.reserve(256);
    candidates_.reserve(512);
  }

  void Clear() {
    entries_.clear();
    keys_.clear();
    candidates_.clear();
    triggers_ = 0;
  }
  // Adds a simulated collider on an enabled non-dynamic body.
  void Add(Collider& collider, const b2Body& body, int layer, int group, bool trigger,
           bool isStatic);

  // The pairs of entries whose boxes overlap, at least one of them a trigger, on different
  // bodies, not both static, not in one group and on layers that `masks` lets collide; in
  // (lo, hi) order.
  const std::vector<Candidate>& FindPairs(const std::array<std::uint32_t, 32>& masks);

  const Entry& entry(std::uint32_t index) const { return entries_[index]; }
  size_t size() const { return entries_.size(); }

 private:
  // What the sweep reads, kept together.
  struct Key {
    b2AABB box;
    const b2Body* body;
    std::uint32_t index;
    std::uint32_t layer;
    std::uint32_t layerBit;
    std::uint32_t collidesWith;  // filled by FindPairs from the layer matrix
    std::uint32_t flags;
    int group;
  };
  static constexpr std::uint32_t kTrigger = 1, kStatic = 2;

  std::vector<Entry> entries_;
  std::vector<Key> keys_;
  std::vector<Candidate> candidates_;
  size_t triggers_ = 0;
};

}  // namespace engine
