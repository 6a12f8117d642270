/*
 * Finds the collider pairs whose bounding boxes overlap and of which at least one is a trigger.
 * Each added collider gets an entry, which stays in place, and a compact key that points to it by
 * index. The search sorts the keys along x, sweeps them and answers candidates in id order. Boxes
 * are taken when a collider is added, so body poses must be final by then.
 */
#include "engine/physics/SensorSweep.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Collider.h"

namespace engine {

void SensorSweep::Add(Collider& collider, const b2Body& body, int layer, int group, bool trigger,
                      bool isStatic) {
  const auto index = static_cast<std::uint32_t>(entries_.size());
  Entry& e = entries_.emplace_back();
  e.collider = &collider;
  e.body = &body;
  e.id = collider.id();
  e.shapeStamp = collider.shapeStamp_;
  const b2Transform& xf = body.GetTransform();
  const int count = collider.fixtureCount_;
  for (int i = 0; i < count; ++i) {
    b2AABB& part = e.parts[static_cast<size_t>(i)];
    collider.fixtures_[static_cast<size_t>(i)]->GetShape()->ComputeAABB(&part, xf, 0);
    if (i == 0)
      e.box = part;
    else
      e.box.Combine(part);
  }
  // Masking keeps the shift below 32 bits: layer 33 counts as layer 1.
  const auto l = static_cast<std::uint32_t>(layer) & 31u;
  keys_.push_back({e.box, &body, index, l, 1u << l, 0u,
                   (trigger ? kTrigger : 0u) | (isStatic ? kStatic : 0u), group});
  if (trigger) ++triggers_;
}

const std::vector<SensorSweep::Candidate>& SensorSweep::FindPairs(
    const std::array<std::uint32_t, 32>& masks) {
  candidates_.clear();
  if (triggers_ == 0) return candidates_;
  // Masks are read here, after all keys are added; one direction is tested per pair, which relies
  // on a symmetric matrix.
  for (Key& k : keys_) k.collidesWith = masks[k.layer];
  // Ties keep the order of addition, so the sweep runs the same way every time.
  std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
    return a.box.lowerBound.x < b.box.lowerBound.x ||
           (a.box.lowerBound.x == b.box.lowerBound.x && a.index < b.index);
  });
  const size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    const Key& a = keys_[i];
    // Keys are sorted by left edge, so the first one starting beyond a's right edge ends the
    // search: with a from 0 to 2, a box starting at 2 is tested, one at 2.1 stops it.
    for (size_t k = i + 1; k < n && keys_[k].box.lowerBound.x <= a.box.upperBound.x; ++k) {
      const Key& b = keys_[k];
      // One branch for all the tests: most pairs fail one of them at random.
      const bool wanted = ((a.flags | b.flags) & kTrigger) != 0;
      const bool bothStatic = (a.flags & b.flags & kStatic) != 0;
      const bool apartY =
          b.box.lowerBound.y > a.box.upperBound.y || a.box.lowerBound.y > b.box.upperBound.y;
      const bool layers = (a.collidesWith & b.layerBit) != 0;
      // Group 0 means no group; equal nonzero groups never pair.
      const bool grouped = a.group != 0 && a.group == b.group;
      if (!(wanted & !bothStatic & !apartY & layers & !grouped & (a.body != b.body))) continue;
      const std::uint64_t idA = entries_[a.index].id, idB = entries_[b.index].id;
      if (idA < idB)
        candidates_.push_back({idA, idB, a.index, b.index});
      else
        candidates_.push_back({idB, idA, b.index, a.index});
    }
  }
  // Sweep order changes as colliders move; sorting by ids makes the result independent of it. The
  // next call overwrites the returned list.
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
    return x.lo < y.lo || (x.lo == y.lo && x.hi < y.hi);
  });
  return candidates_;
}

}  // namespace engine
