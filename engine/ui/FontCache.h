#pragma once
// Opened fonts by pixel size. The game uses one face, DejaVu Sans: a copy under
// assets/fonts/ when there is one, else the system's (Debian package fonts-dejavu-core).

#include <filesystem>
#include <map>
#include <string>

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for it
typedef struct _TTF_Font TTF_Font;  // NOLINT(modernize-use-using): matches SDL_ttf

namespace engine {

class FontCache {
 public:
  explicit FontCache(bool available);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font at that size, or nullptr (logged once) when no font file can be opened.
  TTF_Font* Get(int pixelSize);
  static std::filesystem::path FontPath();

 private:
  bool available_;
  bool reported_ = false;
  std::string face_;  // the font file's bytes, which every opened size reads from
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace engine
