#pragma once
// Two probe subsystems around every other subsystem's Draw, so a benchmark can tell the heap
// calls made while drawing from those made in the rest of the frame. Install the start probe
// before the scene is built and the end probe once every subsystem exists.

#include <cstddef>
#include <limits>

#include "AllocationCounter.h"
#include "engine/core/Subsystem.h"

namespace bench {

// Reads the live counter where it runs: first and last of all subsystems' Draw.
struct DrawProbes {
  const testing_support::AllocationCounter* counter = nullptr;
  std::size_t atStart = 0, atEnd = 0;
  std::size_t Read() const { return counter ? counter->count() : 0; }
  std::size_t drawn() const { return atEnd - atStart; }
};

class DrawStartProbe final : public engine::Subsystem {
 public:
  explicit DrawStartProbe(DrawProbes& probes) : probes_(probes) {}
  // Before every other subsystem in each phase.
  engine::SubsystemOrder order() const override {
    return engine::SubsystemOrder(std::numeric_limits<int>::min());
  }
  void Draw() override { probes_.atStart = probes_.Read(); }

 private:
  DrawProbes& probes_;
};

class DrawEndProbe final : public engine::Subsystem {
 public:
  explicit DrawEndProbe(DrawProbes& probes) : probes_(probes) {}
  // After every other subsystem in each phase.
  engine::SubsystemOrder order() const override {
    return engine::SubsystemOrder(std::numeric_limits<int>::max());
  }
  void Draw() override { probes_.atEnd = probes_.Read(); }

 private:
  DrawProbes& probes_;
};

}  // namespace bench
