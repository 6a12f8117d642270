#pragma once
// Marks a field that the game computes at run time and an author must not set. Tools may show
// such a field without letting it change; it has no effect in the running game.

#include "engine/core/DataAsset.h"

class ReadOnlyAttribute : public engine::FieldAttribute {
 public:
  ReadOnlyAttribute() = default;
};
