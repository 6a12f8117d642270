#pragma once
// The pairs of colliders that overlap or touch, kept across steps so that each pair reports
// its enter once. Box2D's contacts count in as they begin and end; the binding's own sensor
// pass stamps the pairs it sees. A pair that neither holds after a step is dropped, so a body
// switching kind (a Box2D contact ends, the sensor pass takes over) does not report again.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;

struct ContactPair {
  std::uint64_t lo = 0, hi = 0;  // the colliders' ids, lo < hi
  Collider* a = nullptr;         // the one with id lo
  Collider* b = nullptr;
  int contacts = 0;             // Box2D contacts of the pair that touch
  std::uint32_t seenStamp = 0;  // the last step in which the sensor pass saw them overlap
  bool reported = false;
};

class ContactPairs {
 public:
  ContactPairs() { pairs_.reserve(1024); }

  ContactPair& Touch(Collider& x, Collider& y);
  // The same for pairs that come in (lo, hi) order, `lo` the lower id: `from` carries the
  // place of the last one, so a run of them costs one walk over the table.
  ContactPair& TouchInOrder(Collider& lo, Collider& hi, size_t& from);
  ContactPair* Find(const Collider& x, const Collider& y);
  // Drops every pair of `c` (switched off or destroyed), so switching it on reports again.
  void Forget(const Collider& c);

  // Drops the pairs that ended and calls `enter(pair)` for the new ones, in id order. A pair
  // that neither Box2D nor the sensor pass holds this step is kept when `stillOverlaps` says
  // so: a body that just changed kind gets its Box2D contact a step later.
  template <typename StillOverlaps, typename Enter>
  void Sweep(std::uint32_t stamp, StillOverlaps&& stillOverlaps, Enter&& enter) {
    size_t kept = 0;
    for (size_t i = 0; i < pairs_.size(); ++i) {
      ContactPair& p = pairs_[i];
      if (p.contacts <= 0 && p.seenStamp != stamp && !stillOverlaps(p)) continue;
      if (!p.reported) {
        p.reported = true;
        enter(p);
      }
      if (kept != i) pairs_[kept] = p;
      ++kept;
    }
    pairs_.resize(kept);
  }

  size_t size() const { return pairs_.size(); }
  void Clear() { pairs_.clear(); }

 private:
  std::vector<ContactPair> pairs_;  // sorted by (lo, hi)
};

}  // namespace engine
