#pragma once
// Opened fonts by pixel size, each with the atlas its glyphs are drawn from. The game uses one
// face, DejaVu Sans: a copy under assets/fonts/ when there is one, else the system's (Debian
// package fonts-dejavu-core).

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/ui/GlyphAtlas.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for it
typedef struct _TTF_Font TTF_Font;  // NOLINT(modernize-use-using): matches SDL_ttf

namespace engine {

struct TtfLibrary;

class FontCache {
 public:
  // `available`: whether SDL2_ttf has been started; without it no font opens.
  explicit FontCache(bool available);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font at that size, or nullptr (logged once) when no font file can be opened.
  TTF_Font* Get(int pixelSize);
  // The glyph atlas of the font at that size, or nullptr as for Get.
  GlyphAtlas* Atlas(int pixelSize);
  // Lives as long as this cache: what holds one of its atlases checks it first.
  std::weak_ptr<void> lifetime() const { return lifetime_; }
  static std::filesystem::path FontPath();

 private:
  struct Face {
    TTF_Font* font = nullptr;
    std::unique_ptr<GlyphAtlas> atlas;
  };
  Face* Open(int pixelSize);

  const TtfLibrary* ttf_ = nullptr;
  bool reported_ = false;
  std::string face_;  // the font file's bytes, which every opened size reads from
  std::map<int, Face> faces_;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace engine
