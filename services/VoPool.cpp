/*
 * Builds fixed sets of inactive copies from the asset's declarations and finds them again by key.
 * Init gives poolList one entry per declaration and poolHolder the index for each key; FindPool
 * goes from key to index to slots for GetPool, CollectPool and Copies. Init has to run first,
 * since a lookup before it logs an error and returns null. A rejected declaration still leaves an
 * empty entry, which keeps the indexes aligned.
 */
#include "services/VoPool.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/scene/Template.h"

namespace {

engine::WorldLocal<bool> g_initialized;

void ConfigurationError(const std::string& text) {
  engine::Log::Error("VoPool: " + text);
}

}  // namespace

bool VoPool::initialized() {
  return *g_initialized;
}

void VoPool::initialized(bool value) {
  *g_initialized = value;
}

void VoPool::Init() {
  if (initialized()) return;
  initialized(true);  // first: a failure part-way leaves the pools as far as they got
  VoPool* pool = instance();
  if (!pool) {
    ConfigurationError("no pools are built: the VoPool asset could not be loaded");
    return;
  }
  pool->poolList.reserve(pool->initData.size());
  for (size_t i = 0; i < pool->initData.size(); ++i) {
    const PoolData& data = pool->initData[i];
    pool->poolList.emplace_back();  // one entry per declaration, at the same position
    // try_emplace leaves an existing key untouched, so a duplicate cannot redirect it. Keys A, B,
    // A map A to 0 and B to 1, while entry 2 stays empty and no key leads to it.
    if (!pool->poolHolder.try_emplace(data.key, static_cast<int>(i)).second) {
      ConfigurationError("the pool key \"" + data.key +
                         "\" is declared more than once; only its first declaration is built");
      continue;
    }
    if (data.poolAmount < 0) {
      ConfigurationError("the pool \"" + data.key + "\" declares a negative poolAmount (" +
                         std::to_string(data.poolAmount) + "); it stays empty");
      continue;
    }
    // A pool of zero copies needs no template, so its name is not looked up.
    if (data.poolAmount > 0 && !engine::TemplateRegistry::Find(data.source.name)) {
      ConfigurationError("the pool \"" + data.key + "\" names no known object template (\"" +
                         data.source.name + "\"); it stays empty");
      continue;
    }
    Slots& slots = pool->poolList.back();
    slots.reserve(static_cast<size_t>(data.poolAmount));
    for (int j = 0; j < data.poolAmount; ++j) {
      engine::GameObject* copy = engine::Instantiate(data.source);
      // A failed copy ends only this pool, which keeps the copies made so far; the next
      // declaration is still built.
      if (!copy) break;  // the template logged why
      pool->inst = copy;
      // GetPool treats an inactive copy as free, so a copy left on here would look lent from the
      // start.
      copy->SetActive(false);
      slots.emplace_back(copy);
      engine::DontDestroyOnLoad(*copy);
    }
  }
}

VoPool::Slots* VoPool::FindPool(std::string_view key) {
  VoPool* pool = instance();
  if (!pool) {
    ConfigurationError("no pool \"" + std::string(key) + "\": the VoPool asset is missing");
    return nullptr;
  }
  if (!initialized()) {
    ConfigurationError(
        "the pools are not built yet (no VoPoolInitiator has started); the request for \"" +
        std::string(key) + "\" yields nothing");
    return nullptr;
  }
  // The map's hash and comparison are transparent, so the string_view is looked up without
  // building a std::string.
  auto it = pool->poolHolder.find(key);
  if (it == pool->poolHolder.end()) {
    ConfigurationError("no pool is declared under the key \"" + std::string(key) +
                       "\"; the request yields nothing");
    return nullptr;
  }
  return &pool->poolList[static_cast<size_t>(it->second)];
}

engine::GameObject* VoPool::Slot(const Slots& pool, size_t index) {
  return pool[index].get();
}

const std::vector<engine::Ref<engine::GameObject>>* VoPool::Copies(std::string_view key) {
  return FindPool(key);
}

void VoPool::DisableAll() {
  VoPool* pool = instance();
  if (!pool) return;
  // Works on every pool regardless of initialized(); references that no longer resolve to an
  // object are skipped.
  for (Slots& slots : pool->poolList)
    for (auto& copy : slots)
      if (engine::GameObject* go = copy.get()) go->SetActive(false);
}

void from_json(const nlohmann::json& j, VoPool& pool) {
  if (!j.is_object()) throw RecordError("", "must hold a JSON object");
  // Only the declarations come from JSON; the key map and the slots are filled by Init.
  auto it = j.find("initData");
  if (it == j.end()) throw RecordError("", "missing field 'initData'");
  record_detail::Read(*it, pool.initData, "initData", RecordReading::Strict);
}
