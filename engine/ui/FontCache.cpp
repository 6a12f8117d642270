#include "engine/ui/FontCache.h"

#include <algorithm>

#include <SDL_ttf.h>

#include "engine/app/Resources.h"
#include "engine/core/Log.h"

namespace engine {

FontCache::FontCache(bool available) : available_(available) {}

FontCache::~FontCache() {
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

std::filesystem::path FontCache::FontPath() {
  std::error_code ec;
  auto bundled = Resources::assetRoot() / "fonts" / "DejaVuSans.ttf";
  if (std::filesystem::exists(bundled, ec)) return bundled;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TTF_Font* FontCache::Get(int pixelSize) {
  if (!available_) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  const std::string path = FontPath().string();
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    if (!reported_)
      Log::Error("Cannot open the font " + path + " (" + TTF_GetError() +
                 "); install fonts-dejavu-core or put DejaVuSans.ttf in assets/fonts");
    reported_ = true;
    return nullptr;
  }
  fonts_.emplace(pixelSize, font);
  return font;
}

}  // namespace engine
