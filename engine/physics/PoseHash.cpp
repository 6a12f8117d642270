#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include <box2d/b2_body.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// FNV-1a over the bytes of 32-bit words (kNoBodiesHash is its offset basis): cheap, and
// order-sensitive, which the creation order makes stable.
constexpr std::uint64_t kPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, std::uint32_t word) {
  for (int byte = 0; byte < 4; ++byte) {
    hash ^= (word >> (8 * byte)) & 0xffu;
    hash *= kPrime;
  }
}

void Mix(std::uint64_t& hash, float value) {
  Mix(hash, std::bit_cast<std::uint32_t>(value));
}

}  // namespace

std::uint64_t PhysicsWorld::PoseHash() const {
  // The active list is in the order bodies were switched on, which a pool's reuse reorders;
  // creation order is the same in every run of the same match.
  std::vector<const Rigidbody*> bodies(bodies_.begin(), bodies_.end());
  std::sort(bodies.begin(), bodies.end(),
            [](const Rigidbody* a, const Rigidbody* b) { return a->serial_ < b->serial_; });
  std::uint64_t hash = kNoBodiesHash;
  for (const Rigidbody* rb : bodies) {
    if (!rb->body_) continue;
    const b2Vec2& p = rb->body_->GetPosition();
    Mix(hash, p.x);
    Mix(hash, p.y);
    Mix(hash, rb->body_->GetAngle());
  }
  return hash;
}

}  // namespace engine
