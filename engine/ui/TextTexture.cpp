#include "engine/ui/TextTexture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FontCache.h"

namespace engine {

TextTexture::~TextTexture() {
  Release();
}

void TextTexture::Release() {
  // A texture dies with its renderer; only destroy it while that renderer is still in use.
  if (texture_ && !owner_.expired()) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  if (image_) SDL_FreeSurface(image_);
  image_ = nullptr;
  owner_.reset();
  width_ = height_ = 0;
}

bool TextTexture::Prepare(RenderSystem& render, const std::string& text, int pixelSize) {
  const bool ours = !owner_.expired() && owner_.lock() == render.textureOwner().lock();
  const bool asImage = render.drawsIntoSurface();
  const bool fresh = ours && (asImage ? image_ != nullptr : texture_ != nullptr);
  if (fresh && text == text_ && pixelSize == pixelSize_) return true;
  if (!ours) {
    texture_ = nullptr;  // belonged to a renderer that has gone
    owner_.reset();
  }
  Release();
  text_ = text;
  pixelSize_ = pixelSize;
  if (text.empty()) return false;
  SDL_Renderer* renderer = asImage ? nullptr : render.renderer();
  TTF_Font* font = render.fonts().Get(pixelSize);
  if ((!asImage && !renderer) || !font) return false;
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  ++renders_;
  if (!surface) {
    Log::Warning(std::string("Cannot render text: ") + TTF_GetError());
    return false;
  }
  width_ = surface->w;
  height_ = surface->h;
  if (asImage) {
    image_ = surface;
    owner_ = render.textureOwner();
    return true;
  }
  texture_ = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  owner_ = render.textureOwner();
  return true;
}

void TextTexture::Draw(RenderContext& context, float x, float y, const Color& color,
                       bool mirrorX) const {
  if (owner_.expired()) return;
  const SDL_Color c = RenderContext::ToSdl(color);
  if (image_) {
    context.DrawImage(*image_, x, y, c, mirrorX);
    return;
  }
  if (!texture_) return;
  context.Flush();
  SDL_SetTextureColorMod(texture_, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture_, c.a);
  const SDL_FRect dst{x, y, static_cast<float>(width_), static_cast<float>(height_)};
  SDL_RenderCopyExF(context.renderer(), texture_, nullptr, &dst, 0.0, nullptr,
                    mirrorX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

}  // namespace engine
