#include "engine/physics/SensorSweep.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/Collider.h"

namespace engine {

void SensorSweep::Add(Collider& collider, const b2Body& body, int layer, bool trigger,
                      bool isStatic) {
  Entry& e = entries_.emplace_back();
  e.collider = &collider;
  e.body = &body;
  e.layer = layer;
  e.trigger = trigger;
  e.isStatic = isStatic;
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
  order_.push_back({e.box.lowerBound.x, static_cast<std::uint32_t>(entries_.size() - 1)});
  if (trigger) ++triggers_;
}

void SensorSweep::Sort() {
  // Ties keep the order of addition, so the pairs come in the same order every run.
  std::sort(order_.begin(), order_.end(), [](const Key& a, const Key& b) {
    return a.minX < b.minX || (a.minX == b.minX && a.index < b.index);
  });
}

}  // namespace engine
