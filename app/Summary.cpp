/*
 * Gathers a finished run's figures from the runtime and its world into one JSON object, then lets
 * the registered providers add theirs.
 */
#include "app/Summary.h"

#include <cmath>

#include "engine/app/RunSummary.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"

namespace app {
namespace {

// Six decimals, so 1.23456789 becomes 1.234568.
double Rounded(double value) {
  return std::round(value * 1e6) / 1e6;
}

}  // namespace

std::string PoseHashText(std::uint64_t hash) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(16, '0');
  // Fills from the right, four bits a digit, so leading zeros stay: 0x1f becomes
  // "000000000000001f".
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = kHex[hash & 0xf];
  return text;
}

nlohmann::ordered_json SummaryOf(engine::Runtime& runtime, std::uint64_t seed, bool saved) {
  engine::World& world = runtime.world();
  nlohmann::ordered_json summary;
  summary["scene"] = runtime.startedScene();
  summary["headless"] = runtime.headless();
  summary["frames"] = runtime.framesRun();
  summary["seed"] = seed;
  summary["time"] = Rounded(world.time().time);
  summary["objects"] = world.objectCount();
  summary["components"] = world.componentCount();
  summary["routines"] = world.routines().activeCount();
  summary["saved"] = saved;
  // Where every body stands at the end: two runs that played the same match agree on it.
  const engine::PhysicsWorld* physics = world.Find<engine::PhysicsWorld>();
  // A world without physics gets the hash that stands for no bodies, so the field is there for
  // scenes of either kind.
  summary["poseHash"] =
      PoseHashText(physics ? physics->PoseHash() : engine::PhysicsWorld::kNoBodiesHash);
  engine::RunSummary::Fill(summary);
  return summary;
}

}  // namespace app
