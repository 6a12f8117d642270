#pragma once
// Pools of pre-made copies of object templates, one pool per key, built once at start-up by
// the VoPoolInitiator and never grown or shrunk. Lending a copy switches its object on;
// whoever switches it off has given it back. A copy is free while its own active flag is off.
//
//   Arrow* arrow = VoPool::GetPool<Arrow>("Arrow");              // nullptr when none is free
//   Arrow* a = VoPool::GetPool<Arrow>("Arrow", true, 3,
//                                     [](Arrow& a) { return !a.released; });  // reclaim
//   arrow->gameObject().SetActive(false);                         // back to the pool
//
// A request for a key that is not declared, or a pool whose declaration was rejected,
// logs one error naming the key and yields nothing.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "foundation/EditorSingleton.h"
#include "services/PoolData.h"

class VoPool : public EditorSingleton<VoPool> {
 public:
  std::vector<PoolData> initData;

  static bool initialized();
  static void initialized(bool value);

  // Builds every pool once; later calls do nothing.
  static void Init();

  // The first free copy's T, switched on when `active` (left off otherwise, so it stays
  // free). With a reusePredicate and no free copy, first takes back up to reuseAmount copies
  // that it does not spare (CollectPool), then asks once more.
  template <typename T, typename Predicate = std::nullptr_t>
  static T* GetPool(std::string_view key, bool active = true, int reuseAmount = 5,
                    Predicate&& reusePredicate = nullptr);

  // Switches off up to `amount` copies from slot 0, sparing those `exclude` answers true
  // for; each spared copy that is on widens the window by one slot.
  template <typename T, typename Predicate>
  static void CollectPool(std::string_view key, int amount, Predicate&& exclude);

  static void DisableAll();

  // The copies of a pool, in slot order; nullptr (logged) for an unknown key.
  static const std::vector<engine::Ref<engine::GameObject>>* Copies(std::string_view key);

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Slots = std::vector<engine::Ref<engine::GameObject>>;

  static Slots* FindPool(std::string_view key);
  static engine::GameObject* Slot(const Slots& pool, size_t index);

  template <typename Predicate>
  static bool IsNone(const Predicate& predicate) {
    if constexpr (std::is_same_v<std::remove_cvref_t<Predicate>, std::nullptr_t>)
      return true;
    else if constexpr (std::is_constructible_v<bool, const Predicate&>)
      return !static_cast<bool>(predicate);
    else
      return false;
  }

  // A copy without a T is never spared.
  template <typename Predicate, typename T>
  static bool Spares(Predicate&& exclude, T* component) {
    if constexpr (std::is_same_v<std::remove_cvref_t<Predicate>, std::nullptr_t>) {
      return false;
    } else {
      if (!component || IsNone(exclude)) return false;
      return static_cast<bool>(exclude(*component));
    }
  }

  std::unordered_map<std::string, int, KeyHash, std::equal_to<>> poolHolder;
  std::vector<Slots> poolList;
  engine::Ref<engine::GameObject> inst;
};

void from_json(const nlohmann::json& j, VoPool& pool);

template <typename T, typename Predicate>
T* VoPool::GetPool(std::string_view key, bool active, int reuseAmount, Predicate&& reusePredicate) {
  Slots* pool = FindPool(key);
  if (!pool) return nullptr;
  for (size_t s = 0; s < pool->size(); ++s) {
    engine::GameObject* copy = Slot(*pool, s);
    if (!copy || copy->activeSelf()) continue;
    copy->SetActive(active);
    return copy->template GetComponent<T>();
  }
  if constexpr (std::is_same_v<std::remove_cvref_t<Predicate>, std::nullptr_t>) {
    return nullptr;
  } else {
    if (IsNone(reusePredicate)) return nullptr;
    CollectPool<T>(key, reuseAmount, reusePredicate);
    return GetPool<T>(key, active);
  }
}

template <typename T, typename Predicate>
void VoPool::CollectPool(std::string_view key, int amount, Predicate&& exclude) {
  Slots* pool = FindPool(key);
  if (!pool) return;
  const size_t n = pool->size();
  if (amount < 1) return;
  size_t limit = std::min(static_cast<size_t>(amount), n);
  for (size_t s = 0; s < limit; ++s) {
    engine::GameObject* copy = Slot(*pool, s);
    if (!copy || !copy->activeSelf()) continue;  // a free copy still counts toward the window
    if (Spares(exclude, copy->template GetComponent<T>())) {
      limit = std::min(limit + 1, n);
      continue;
    }
    copy->SetActive(false);
  }
}
