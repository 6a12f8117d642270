#pragma once
// The look of a sprite: a colour and named float properties that the sprite drawer reads.
//
// Shared materials live in a registry by name for the whole run; every renderer that uses one
// points at the same object, so changing its colour changes all of them at once. A renderer
// that needs its own copy (a health bar's fill) asks for an instance instead.
//
// Properties the drawer understands:
//   "_Fill"  0..1: only that part of the shape is drawn, from its left edge along x
//   "_Fade"  scales the alpha of the colour

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "Material", Color color = Color::White());

  // The shared material of that name. The first request makes it: from the asset
  // resources/materials/<name>.json when there is one, else white with one warning.
  static Material& Shared(const std::string& name);
  static Material* FindShared(const std::string& name);
  // Registers (or updates) a shared material from its JSON form and returns it.
  static Material& DefineShared(const nlohmann::json& json);

  // Interned property names, so drawers compare numbers rather than strings.
  static int PropertyToID(std::string_view name);
  static int FillId();
  static int FadeId();

  const std::string& name() const { return name_; }
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }

  void SetFloat(std::string_view property, float value) { SetFloat(PropertyToID(property), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view property, float fallback = 0.f) const;
  float GetFloat(int id, float fallback = 0.f) const;
  bool HasProperty(std::string_view property) const;

  // A separate copy with the same values (not registered).
  std::unique_ptr<Material> Clone() const;

 private:
  static Material& Make(const std::string& name, bool warnWithoutAsset);

  std::string name_;
  Color color_;
  std::vector<std::pair<int, float>> floats_;
};

// JSON: {"name": "Red", "color": "#ff0000", "floats": {"_Fill": 1}}; name and floats optional.
void from_json(const nlohmann::json& j, Material& m);
void to_json(nlohmann::json& j, const Material& m);

}  // namespace engine
