#include "engine/ui/FontCache.h"

#include <algorithm>

#include "engine/app/AtomicFile.h"
#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/TtfLibrary.h"

namespace engine {
namespace {

// Far beyond any font face; a larger file is not one.
constexpr std::size_t kMaxFontBytes = 32u << 20;

}  // namespace

FontCache::FontCache(bool available) {
  std::string error;
  if (available) ttf_ = TtfLibrary::Get(error);
  if (available && !ttf_) Log::Error("Text is unavailable: " + error);
}

FontCache::~FontCache() {
  for (auto& [size, face] : faces_) {
    face.atlas.reset();
    ttf_->CloseFont(face.font);
  }
}

std::filesystem::path FontCache::FontPath() {
  std::error_code ec;
  auto bundled = Resources::assetRoot() / "fonts" / "DejaVuSans.ttf";
  if (std::filesystem::exists(bundled, ec)) return bundled;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TTF_Font* FontCache::Get(int pixelSize) {
  Face* face = Open(pixelSize);
  return face ? face->font : nullptr;
}

GlyphAtlas* FontCache::Atlas(int pixelSize) {
  Face* face = Open(pixelSize);
  if (!face) return nullptr;
  if (!face->atlas) face->atlas = std::make_unique<GlyphAtlas>(*ttf_, face->font);
  return face->atlas.get();
}

FontCache::Face* FontCache::Open(int pixelSize) {
  if (!ttf_) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  auto it = faces_.find(pixelSize);
  if (it != faces_.end()) return &it->second;
  const std::string path = FontPath().string();
  auto fail = [&](const std::string& why) -> Face* {
    if (!reported_)
      Log::Error("Cannot open the font " + path + " (" + why +
                 "); install fonts-dejavu-core or put DejaVuSans.ttf in assets/fonts");
    reported_ = true;
    return nullptr;
  };
  // Read once, as every asset is: a regular file of a sane size, never waited on (a pipe in
  // its place would hold the game in open() for ever). Each size opens the same bytes.
  if (face_.empty()) {
    std::string error;
    switch (AtomicFile::Read(path, face_, kMaxFontBytes, error)) {
      case AtomicFile::ReadStatus::Ok:
        break;
      case AtomicFile::ReadStatus::Missing:
        return fail("no such file");
      case AtomicFile::ReadStatus::TooLarge:
        face_.clear();
        return fail("larger than any font");
      case AtomicFile::ReadStatus::Failed:
        face_.clear();
        return fail(error);
    }
  }
  SDL_RWops* bytes = SDL_RWFromConstMem(face_.data(), static_cast<int>(face_.size()));
  TTF_Font* font = bytes ? ttf_->OpenFontRW(bytes, 1, pixelSize) : nullptr;
  if (!font) return fail(SDL_GetError());
  return &faces_.emplace(pixelSize, Face{font, nullptr}).first->second;
}

}  // namespace engine
