#pragma once
// Physics settings and queries of the current world, as game code writes them.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  static glm::vec2 gravity();
  static void setGravity(const glm::vec2& gravity);

  // The 32-layer collision matrix (symmetric; everything collides by default).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static void SetLayerCollisionMask(int layer, std::uint32_t mask);
  static std::uint32_t GetLayerCollisionMask(int layer);

  // Continuous collision of dynamic bodies against static and kinematic ones (on by default).
  static bool continuousCollision();
  static void setContinuousCollision(bool on);

  // Every simulated collider overlapping the circle on the layers of `layerMask`, triggers
  // included, in creation order. z is ignored.
  static int OverlapCircle(const glm::vec3& center, float radius, std::uint32_t layerMask,
                           std::vector<Collider*>& results);
};

// A mask of the given layers.
constexpr std::uint32_t LayerBit(int layer) {
  return 1u << static_cast<unsigned>(layer);
}

}  // namespace engine
