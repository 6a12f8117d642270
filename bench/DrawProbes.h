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

// The first of all subsystems in each phase (kFirst), or the last; two types, so a world can
// hold both.
template <bool kFirst>
class DrawProbe final : public engine::Subsystem {
 public:
  explicit DrawProbe(DrawProbes& probes) : probes_(probes) {}
  engine::SubsystemOrder order() const override {
    return engine::SubsystemOrder(kFirst ? std::numeric_limits<int>::min()
                                         : std::numeric_limits<int>::max());
  }
  void Draw() override { (kFirst ? probes_.atStart : probes_.atEnd) = probes_.Read(); }

 private:
  DrawProbes& probes_;
};
using DrawStartProbe = DrawProbe<true>;
using DrawEndProbe = DrawProbe<false>;

}  // namespace bench
