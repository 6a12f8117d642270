/*
 * Keeps the table of collider pairs sorted by (lower id, higher id), so a pair has one entry
 * whichever side is named first. Single lookups use a binary search, a run of ordered pairs walks
 * the table once, and new entries go in at their sorted place. Inserting or erasing moves entries,
 * so a returned reference or pointer holds only until the table next changes.
 */
#include "engine/physics/ContactPairs.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine {
namespace {

std::vector<ContactPair>::iterator LowerBound(std::vector<ContactPair>& pairs, std::uint64_t lo,
                                              std::uint64_t hi) {
  return std::partition_point(pairs.begin(), pairs.end(), [&](const ContactPair& p) {
    return p.lo < lo || (p.lo == lo && p.hi < hi);
  });
}

}  // namespace

ContactPair& ContactPairs::Touch(Collider& x, Collider& y) {
  Collider* a = &x;
  Collider* b = &y;
  if (b->id() < a->id()) std::swap(a, b);
  auto at = LowerBound(pairs_, a->id(), b->id());
  if (at != pairs_.end() && at->lo == a->id() && at->hi == b->id()) return *at;
  ContactPair pair;
  pair.lo = a->id();
  pair.hi = b->id();
  pair.a = a;
  pair.b = b;
  return *pairs_.insert(at, pair);
}

ContactPair& ContactPairs::TouchInOrder(Collider& lo, Collider& hi, size_t& from) {
  const std::uint64_t a = lo.id(), b = hi.id();
  size_t at = std::min(from, pairs_.size());
  while (at < pairs_.size() && (pairs_[at].lo < a || (pairs_[at].lo == a && pairs_[at].hi < b)))
    ++at;
  // The next pair sorts after this one, so the walk resumes one past it, whether the entry was
  // found or is inserted below. With entries (1,2) and (3,4), asking for (2,5) stops at 1, inserts
  // there and leaves `from` at 2, on (3,4).
  from = at + 1;
  if (at < pairs_.size() && pairs_[at].lo == a && pairs_[at].hi == b) return pairs_[at];
  ContactPair pair;
  pair.lo = a;
  pair.hi = b;
  pair.a = &lo;
  pair.b = &hi;
  return *pairs_.insert(pairs_.begin() + static_cast<std::ptrdiff_t>(at), pair);
}

ContactPair* ContactPairs::Find(const Collider& x, const Collider& y) {
  std::uint64_t lo = std::min(x.id(), y.id());
  std::uint64_t hi = std::max(x.id(), y.id());
  auto at = LowerBound(pairs_, lo, hi);
  if (at != pairs_.end() && at->lo == lo && at->hi == hi) return &*at;
  return nullptr;
}

void ContactPairs::Forget(const Collider& c) {
  std::uint64_t id = c.id();
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [&](const ContactPair& p) { return p.lo == id || p.hi == id; }),
               pairs_.end());
}

}  // namespace engine
