#pragma once
// What the binding's own overlap pass found for each pair of candidate colliders last step,
// and where their bodies stood relative to each other then. Most such pairs move as one (an
// arrow nailed into a body part, the parts of one fighter), so their answer holds until the
// relative pose or one of the shapes changes, and the exact shape test is skipped.

#include <cstdint>
#include <utility>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include "engine/physics/SensorSweep.h"

namespace engine {

class OverlapCache {
 public:
  OverlapCache() {
    entries_.reserve(512);
    next_.reserve(512);
  }

  // Answers for this step's candidates (sorted by (lo, hi)): `overlap(candidate)` runs the
  // exact test where the remembered answer does not hold, `touch(candidate)` hears of each
  // pair that overlaps. Pairs that are no longer candidates are forgotten.
  template <typename Overlap, typename Touch>
  void Update(const SensorSweep& sweep, const std::vector<SensorSweep::Candidate>& candidates,
              Overlap&& overlap, Touch&& touch) {
    next_.clear();
    size_t old = 0;
    for (const SensorSweep::Candidate& c : candidates) {
      while (old < entries_.size() && Before(entries_[old], c)) ++old;
      const SensorSweep::Entry& a = sweep.entry(c.a);
      const SensorSweep::Entry& b = sweep.entry(c.b);
      const b2Transform relative = b2MulT(a.body->GetTransform(), b.body->GetTransform());
      Known k;
      if (old < entries_.size() && entries_[old].lo == c.lo && entries_[old].hi == c.hi &&
          Holds(entries_[old], a.shapeStamp, b.shapeStamp, relative)) {
        k = entries_[old];
      } else {
        k = {c.lo, c.hi, a.shapeStamp, b.shapeStamp, relative, overlap(c)};
      }
      next_.push_back(k);
      if (k.overlap) touch(c);
    }
    std::swap(entries_, next_);
  }

  // Forgets every pair (a step without candidates).
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Known {
    std::uint64_t lo = 0, hi = 0;            // the colliders' ids, lo < hi
    std::uint64_t shapeLo = 0, shapeHi = 0;  // their shapes' stamps when tested
    b2Transform relative{};                  // hi's body in lo's body frame when tested
    bool overlap = false;
  };

  static bool Before(const Known& k, const SensorSweep::Candidate& c) {
    return k.lo < c.lo || (k.lo == c.lo && k.hi < c.hi);
  }

  // The answer still holds when neither shape was rebuilt and the bodies stand where they
  // stood, within float noise far below Box2D's own slop.
  static bool Holds(const Known& k, std::uint64_t shapeLo, std::uint64_t shapeHi,
                    const b2Transform& relative) {
    constexpr float kEps = 1e-5f;
    return k.shapeLo == shapeLo && k.shapeHi == shapeHi &&
           b2Abs(k.relative.p.x - relative.p.x) <= kEps &&
           b2Abs(k.relative.p.y - relative.p.y) <= kEps &&
           b2Abs(k.relative.q.s - relative.q.s) <= kEps &&
           b2Abs(k.relative.q.c - relative.q.c) <= kEps;
  }

  std::vector<Known> entries_;  // sorted by (lo, hi)
  std::vector<Known> next_;
};

}  // namespace engine
