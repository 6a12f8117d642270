#pragma once
// A text label: its text drawn in DejaVu Sans at `fontSize` canvas units times `scale`, in its
// colour, aligned inside its rect. The text is laid out from the glyph atlas of its pixel size
// only when it (or the pixel size, after a window resize) changes; colour is applied when
// drawing. Setting a text reuses the label's storage, so a score that counts up touches no
// heap once its glyphs have been drawn.

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextTexture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class Text final : public Graphic {
 public:
  Text();

  const std::string& text() const { return text_; }
  void setText(std::string_view text) { text_.assign(text); }
  float fontSize = 32.f;
  float scale = 1.f;
  TextAlign alignment = TextAlign::Center;
  TextVAlign verticalAlignment = TextVAlign::Middle;

  // Times the text has been laid out.
  std::uint64_t renderCount() const { return texture_.renderCount(); }
  // Size of the rendered text in target pixels (after the last draw).
  int renderedWidth() const { return texture_.width(); }
  int renderedHeight() const { return texture_.height(); }

  void DrawGraphic(RenderContext& context, const Canvas& canvas, const UiRect& pixels) override;

 protected:
  void OnDestroy() override { texture_.Release(); }

 private:
  std::string text_;
  TextTexture texture_;
};

}  // namespace engine
