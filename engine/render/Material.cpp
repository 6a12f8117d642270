/*
 * Keeps one shared material per name in a per-world registry, while property ids come from a
 * single table used by all worlds. Shared and DefineShared both go through Make, which returns the
 * registered material or creates and registers one. from_json fills in colour and floats for
 * either path but never the name, which the callers set themselves.
 */
#include "engine/render/Material.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace engine {
namespace {

struct Registry {
  // Held by pointer, so references handed out by Shared stay valid as the map grows.
  std::map<std::string, std::unique_ptr<Material>, std::less<>> materials;
};

// Shared materials belong to the world that loaded them.
WorldLocal<Registry> g_registry;

Registry& TheRegistry() {
  return g_registry.get();
}

// Property ids stay valid for the run; names never leave the table.
std::unordered_map<std::string, int>& PropertyIds() {
  static std::unordered_map<std::string, int> ids;
  return ids;
}

}  // namespace

Material::Material(std::string name, Color color) : name_(std::move(name)), color_(color) {}

int Material::PropertyToID(std::string_view name) {
  auto& ids = PropertyIds();
  auto it = ids.find(std::string(name));
  if (it != ids.end()) return it->second;
  // Ids count up from 1 in order of first use, so they can differ between runs and should not be
  // saved.
  int id = static_cast<int>(ids.size()) + 1;
  ids.emplace(std::string(name), id);
  return id;
}

int Material::FillId() {
  // Looked up once; later calls skip the string search.
  static const int id = PropertyToID("_Fill");
  return id;
}

int Material::FadeId() {
  static const int id = PropertyToID("_Fade");
  return id;
}

// Only looks: it neither creates a material nor loads an asset.
Material* Material::FindShared(const std::string& name) {
  auto& materials = TheRegistry().materials;
  auto it = materials.find(name);
  return it == materials.end() ? nullptr : it->second.get();
}

Material& Material::Shared(const std::string& name) {
  return Make(name, true);
}

// Finds or creates the material. It is registered even when its asset is absent or unreadable, so
// loading is tried once per name in a world and the caller always gets a usable reference.
Material& Material::Make(const std::string& name, bool warnWithoutAsset) {
  if (Material* found = FindShared(name)) return *found;
  auto material = std::make_unique<Material>(name);
  const std::string asset = "materials/" + name;
  AssetError error;
  if (auto json = Resources::TryLoadJson(asset, error)) {
    // Whatever the file holds, the material stays usable: what could not be read keeps its
    // value on creation.
    try {
      // Colour is applied before the floats, so a bad float still leaves the file's colour in
      // place.
      from_json(*json, *material);
    } catch (const std::exception& e) {
      Log::Error("Material asset " + Resources::PathOf(asset).string() + ": " + e.what());
    } catch (...) {
      Log::Error("Material asset " + Resources::PathOf(asset).string() + ": cannot be read");
    }
  } else if (!error.notFound) {
    Log::Error(error.logLine);
  } else if (warnWithoutAsset) {
    // Said once: the material is registered below, so later requests find it.
    Log::Warning("No asset for the material '" + name + "' (" + error.path.string() +
                 "); it is drawn white");
  }
  // Taken before the move below, which leaves the local pointer null.
  Material& ref = *material;
  // The registry name wins over a differing name inside the file.
  ref.name_ = name;
  TheRegistry().materials.emplace(name, std::move(material));
  return ref;
}

Material& Material::DefineShared(const nlohmann::json& json) {
  // Throws if the name is missing or not a string, before anything is registered.
  const std::string name = json.at("name").get<std::string>();
  Material& material = Make(name, false);  // the JSON defines it; no asset needed
  // Applied over whatever the material already holds: keys absent from the JSON keep their values,
  // and renderers pointing at the material see the change.
  from_json(json, material);
  material.name_ = name;
  return material;
}

// A linear search through a flat list; an existing entry is overwritten, so each id occurs at most
// once.
void Material::SetFloat(int id, float value) {
  for (auto& [key, v] : floats_)
    if (key == id) {
      v = value;
      return;
    }
  floats_.emplace_back(id, value);
}

float Material::GetFloat(int id, float fallback) const {
  for (const auto& [key, v] : floats_)
    if (key == id) return v;
  return fallback;
}

float Material::GetFloat(std::string_view property, float fallback) const {
  // Interning means that even asking for an unknown property gives its name an id.
  return GetFloat(PropertyToID(property), fallback);
}

bool Material::HasProperty(std::string_view property) const {
  int id = PropertyToID(property);
  for (const auto& entry : floats_)
    if (entry.first == id) return true;
  return false;
}

std::unique_ptr<Material> Material::Clone() const {
  // The copy is owned by the caller, and changing it leaves the shared material untouched.
  auto copy = std::make_unique<Material>(name_ + " (Instance)", color_);
  copy->floats_ = floats_;
  return copy;
}

// Colour and floats are both optional. Floats are set one by one, so those read before a bad entry
// remain when this throws.
void from_json(const nlohmann::json& j, Material& m) {
  if (!j.is_object()) throw std::invalid_argument("a material must be a JSON object");
  if (auto it = j.find("color"); it != j.end()) m.setColor(it->get<Color>());
  auto floats = j.find("floats");
  if (floats == j.end()) return;
  if (!floats->is_object()) throw std::invalid_argument("floats must be an object of numbers");
  for (const auto& [key, value] : floats->items()) {
    if (!value.is_number()) throw std::invalid_argument("floats." + key + " must be a number");
    // Narrowing a double that no float holds is undefined.
    const double d = value.get<double>();
    // Negated so that NaN, which fails every comparison, is rejected along with values that are
    // too large.
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
      throw std::invalid_argument("floats." + key +
                                  " is out of range (a float holds at most 3.4e38)");
    m.SetFloat(key, static_cast<float>(d));
  }
}

void to_json(nlohmann::json& j, const Material& m) {
  j = nlohmann::json{{"name", m.name()}, {"color", m.color()}};
}

}  // namespace engine
