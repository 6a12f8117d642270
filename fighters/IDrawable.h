#pragma once
// Something that owns an aim indicator.

class IDrawer;

class IDrawable {
 public:
  virtual ~IDrawable() = default;
  virtual IDrawer* drawer() const = 0;
  virtual void setDrawer(IDrawer* value) = 0;
};
