/*
 * Keeps sprites by name and fills them from JSON, either from an asset on first lookup or from a
 * definition in code. Both ways parse into a separate sprite first, so a failed read never leaves
 * a half-filled one in the registry. Pointers handed out stay good while the entry remains, since
 * each sprite has its own heap allocation.
 */
#include "engine/ui/Sprite.h"

#include <map>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace engine {
namespace {

// A name that could not be had maps to nullptr, so it is reported once.
struct Registry {
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
};

WorldLocal<Registry> g_registry;

glm::vec2 ReadPair(const nlohmann::json& j, const char* what) {
  const auto v = j.get<std::vector<float>>();
  // Lists of the wrong length are refused here; entries that are not numbers already throw in the
  // conversion above.
  if (v.size() != 2) throw std::invalid_argument(std::string(what) + " needs 2 numbers");
  return {v[0], v[1]};
}

ShapeKind ReadKind(const std::string& text) {
  if (text == "rect") return ShapeKind::Rect;
  if (text == "circle") return ShapeKind::Circle;
  if (text == "capsule") return ShapeKind::Capsule;
  if (text == "polygon") return ShapeKind::Polygon;
  throw std::invalid_argument("unknown shape '" + text + "' (rect, circle, capsule or polygon)");
}

}  // namespace

// Clears the layers before reading, so a throw midway leaves the sprite partly filled; callers
// pass one they can discard. List order is kept, as it is the drawing order.
void from_json(const nlohmann::json& j, Sprite& sprite) {
  sprite.layers.clear();
  const nlohmann::json& layers = j.at("layers");
  if (!layers.is_array()) throw std::invalid_argument("layers must be a list");
  for (const nlohmann::json& l : layers) {
    SpriteLayer layer;
    layer.kind = ReadKind(l.at("shape").get<std::string>());
    if (l.contains("at")) layer.at = ReadPair(l.at("at"), "at");
    if (l.contains("size")) layer.size = ReadPair(l.at("size"), "size");
    if (l.contains("color")) layer.color = l.at("color").get<Color>();
    // Points are required for a polygon and ignored for other shapes. Fewer than three enclose no
    // area.
    if (layer.kind == ShapeKind::Polygon) {
      for (const nlohmann::json& p : l.at("points")) layer.points.push_back(ReadPair(p, "a point"));
      if (layer.points.size() < 3) throw std::invalid_argument("a polygon needs 3 points or more");
    }
    sprite.layers.push_back(std::move(layer));
  }
}

const Sprite* Sprite::Find(const std::string& name) {
  auto& sprites = g_registry.get().sprites;
  // A hit may hold nullptr from an earlier failure, which is returned without trying the asset
  // again.
  if (auto it = sprites.find(name); it != sprites.end()) return it->second.get();
  const std::string asset = "sprites/" + name;
  std::unique_ptr<Sprite> sprite;
  AssetError error;
  if (auto json = Resources::TryLoadJson(asset, error)) {
    auto read = std::make_unique<Sprite>(name);
    try {
      from_json(*json, *read);
      sprite = std::move(read);
    } catch (const std::exception& e) {
      // A parse error ends here as a log entry, so Find() reports bad content as nullptr where
      // Define() lets the exception through.
      Log::Error("Sprite asset " + Resources::PathOf(asset).string() + ": " + e.what());
    }
  } else {
    Log::Error(error.notFound ? "No asset for the sprite '" + name + "' (" + error.path.string() +
                                    "); it is drawn as a plain colour"
                              : error.logLine);
  }
  // Taken before the move below empties `sprite`.
  const Sprite* found = sprite.get();
  sprites.emplace(name, std::move(sprite));
  return found;
}

// A throw while parsing leaves the registry as it was, with any earlier sprite of that name
// intact.
const Sprite& Sprite::Define(const std::string& name, const nlohmann::json& json) {
  Sprite read(name);
  from_json(json, read);
  // A replaced sprite keeps its address: images that show it draw the new layers.
  std::unique_ptr<Sprite>& slot = g_registry.get().sprites[name];
  // The slot is empty for a new name and also for one whose lookup failed before; defining it
  // makes later lookups succeed, but a nullptr already handed out stays one.
  if (slot)
    *slot = std::move(read);
  else
    slot = std::make_unique<Sprite>(std::move(read));
  return *slot;
}

}  // namespace engine
