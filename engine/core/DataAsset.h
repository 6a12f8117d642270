#pragma once
// Bases for authored data: configuration assets loaded by name, and markers on their fields.

namespace engine {

// A data asset: a plain object filled from an asset file, not part of any scene.
class DataAsset {
 public:
  virtual ~DataAsset() = default;

 protected:
  DataAsset() = default;
  DataAsset(const DataAsset&) = default;
  DataAsset& operator=(const DataAsset&) = default;
};

// Base of markers that tell tools how to show a field. They change nothing at run time.
class FieldAttribute {
 public:
  virtual ~FieldAttribute() = default;
};

}  // namespace engine
