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
    b2AABB box;                                    // around all of the collider's shapes
    std::array<b2AABB, kMaxColliderShapes> parts;  // around each shape
    Collider* collider = nullptr;
    const b2Body* body = nullptr;
    int layer = 0;
    bool trigger = false;
    bool isStatic = false;
  };

  SensorSweep() {
    entries_.reserve(256);
    order_.reserve(256);
  }

  void Clear() {
    entries_.clear();
    order_.clear();
    triggers_ = 0;
  }
  // Adds a simulated collider on an enabled non-dynamic body.
  void Add(Collider& collider, const b2Body& body, int layer, bool trigger, bool isStatic);

  // Calls `pair(a, b)` for every two entries whose boxes overlap, at least one of them a
  // trigger, on different bodies and not both static. Each pair once.
  template <typename Pair>
  void ForEachPair(Pair&& pair) {
    if (triggers_ == 0) return;
    Sort();
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
      const Entry& a = entries_[order_[i].index];
      const float maxX = a.box.upperBound.x;
      for (size_t k = i + 1; k < n && order_[k].minX <= maxX; ++k) {
        const Entry& b = entries_[order_[k].index];
        if (!a.trigger && !b.trigger) continue;
        if (a.body == b.body || (a.isStatic && b.isStatic)) continue;
        if (b.box.lowerBound.y > a.box.upperBound.y || a.box.lowerBound.y > b.box.upperBound.y)
          continue;
        pair(a, b);
      }
    }
  }

  size_t size() const { return entries_.size(); }

 private:
  struct Key {
    float minX;
    std::uint32_t index;
  };

  void Sort();

  std::vector<Entry> entries_;
  std::vector<Key> order_;
  size_t triggers_ = 0;
};

}  // namespace engine
