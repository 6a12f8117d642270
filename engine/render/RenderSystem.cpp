/*
 * Turns the registered cameras, renderers, canvases and overlays into one picture. DrawNow first
 * has PrepareTarget settle active_ and rasterTarget_, hands both to context_, then paints the
 * cameras by depth, the canvases by sorting order and the overlays. The camera, renderer and
 * canvas lists stay in registration order; each frame sorts copies of them. ReadPixel and
 * SaveScreenshot read back whatever was drawn last, so they need a prepared target. textureOwner_
 * is replaced when the renderer changes, which expires the weak pointers that texture holders
 * check.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/AtomicFile.h"
#include "engine/app/SharedLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/TtfLibrary.h"

namespace engine {
namespace {

// Keeps the order of the remaining entries, which ties in the frame's sorting and mainCamera
// depend on. A value that is not in the list is ignored, so removing twice does no harm.
template <typename T>
void EraseValue(std::vector<T*>& list, T* value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

// A growing byte buffer as an SDL stream, so a PNG is encoded whole in memory and only then
// written to disk through the atomic writer.
struct MemoryStream {
  std::string bytes;
  std::size_t at = 0;

  static MemoryStream& Of(SDL_RWops* rw) {
    return *static_cast<MemoryStream*>(rw->hidden.unknown.data1);
  }

  static Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(Of(rw).bytes.size()); }
  // Positions past the end are allowed: the next Write grows the buffer and the gap is filled with
  // zero bytes. With at = 10, an offset of -4 from RW_SEEK_CUR gives 6, while -11 is refused and
  // leaves the position alone.
  static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryStream& m = Of(rw);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                          : static_cast<Sint64>(m.bytes.size());
    if (offset < -base) return SDL_SetError("seek before the start of the stream");
    m.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(m.at);
  }
  static std::size_t Read(SDL_RWops* rw, void* to, std::size_t size, std::size_t count) {
    MemoryStream& m = Of(rw);
    if (size == 0 || m.at >= m.bytes.size()) return 0;
    // Only whole items are handed out: with 10 bytes left and size 4, n is 2 and 8 bytes are
    // copied.
    const std::size_t n = std::min(count, (m.bytes.size() - m.at) / size);
    SDL_memcpy(to, m.bytes.data() + m.at, n * size);
    m.at += n * size;
    return n;
  }
  static std::size_t Write(SDL_RWops* rw, const void* from, std::size_t size, std::size_t count) {
    MemoryStream& m = Of(rw);
    // Checked by division before size * count is formed, since the product could wrap round to a
    // small number.
    if (size == 0 || count > SIZE_MAX / size) return 0;
    const std::size_t n = size * count;
    try {
      // Grows only when the write passes the end; after a seek back, existing bytes are
      // overwritten in place. The exception is caught here because it must not travel through the
      // C encoder that makes the call.
      if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
    } catch (const std::bad_alloc&) {
      SDL_SetError("out of memory");
      return 0;
    }
    SDL_memcpy(m.bytes.data() + m.at, from, n);
    m.at += n;
    return count;
  }
  // Nothing to release: the bytes belong to the MemoryStream, and EncodePng takes them after
  // encoding.
  static int Close(SDL_RWops*) { return 0; }
};

// SDL2_image's PNG writer, loaded the first time a picture is saved: few runs save one.
struct PngWriter {
  // decltype takes the signature from the SDL_image header without calling the function or needing
  // to link against it.
  decltype(&IMG_SavePNG_RW) SavePNG_RW;
};

const PngWriter* LoadPngWriter(std::string& error) {
  return LoadSdlLibraryOnce<PngWriter>(
      "SDL2_image",
      [](SharedLibrary& so, PngWriter& api, std::string& failure) {
        return so.Bind(api.SavePNG_RW, "IMG_SavePNG_RW", failure);
      },
      error);
}

// The PNG file of `picture`; false with `error` set when it cannot be encoded.
bool EncodePng(SDL_Surface* picture, std::string& png, std::string& error) {
  const PngWriter* writer = LoadPngWriter(error);
  if (!writer) return false;
  MemoryStream stream;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  // The stream lives on this function's stack and the callbacks find it through this pointer, so
  // rw must not outlive the call.
  rw->hidden.unknown.data1 = &stream;
  rw->size = MemoryStream::Size;
  rw->seek = MemoryStream::Seek;
  rw->read = MemoryStream::Read;
  rw->write = MemoryStream::Write;
  rw->close = MemoryStream::Close;
  // The last argument, 0, tells the encoder not to free rw; that is done just below, on success
  // and failure alike.
  const bool encoded = writer->SavePNG_RW(picture, rw, 0) == 0;
  SDL_FreeRW(rw);
  if (!encoded) {
    error = SDL_GetError();
    return false;
  }
  png = std::move(stream.bytes);
  return true;
}

// Maps world points to the target's pixels (top-left origin) through the camera.
glm::mat4 WorldToPixel(const Camera& camera, const PixelRect& r, int targetHeight) {
  glm::mat4 viewport(1.f);
  // Clip space runs from -1 to 1 with y up, so y is scaled by a negative half height. For a full
  // 800 by 600 target the centre is (400, 300), and the clip corner (-1, 1) lands at 400 - 400 = 0
  // and 300 - 300 = 0, the top-left pixel.
  viewport = glm::translate(
      viewport, glm::vec3(r.x + r.width * 0.5f,
                          static_cast<float>(targetHeight) - r.y - r.height * 0.5f, 0.f));
  viewport = glm::scale(viewport, glm::vec3(r.width * 0.5f, -r.height * 0.5f, 1.f));
  return viewport * camera.projectionMatrix() * camera.worldToCameraMatrix();
}

// A stable insertion sort: the lists are short, and std::stable_sort would take a buffer
// from the heap every frame.
template <typename T, typename Less>
void SortStable(std::vector<T*>& list, Less less) {
  // Swaps only on a strict less, so cameras of equal depth and canvases of equal order stay in
  // registration order.
  for (size_t i = 1; i < list.size(); ++i)
    for (size_t j = i; j > 0 && less(list[j], list[j - 1]); --j) std::swap(list[j], list[j - 1]);
}

}  // namespace

RenderSystem::RenderSystem() : textureOwner_(std::make_shared<int>(0)) {
  canvases_.reserve(8);
  renderers_.reserve(256);
  drawList_.reserve(256);
}

// The fonts go before the library that opened them is shut down. ttfStarted_ is set only after Get
// returned a library and Init succeeded, so Get is not checked again and Quit pairs with that
// Init.
RenderSystem::~RenderSystem() {
  ReleaseOffscreen();
  if (areaView_) SDL_FreeSurface(areaView_);
  fonts_.reset();
  std::string error;
  if (ttfStarted_) TtfLibrary::Get(error)->Quit();
}

void RenderSystem::Shutdown() {
  // Components are destroyed after this; let their textures go with the renderer.
  textureOwner_.reset();
}

// Setting the same renderer again is a no-op, so existing textures stay valid. A new one expires
// the old owner token, and holders then leave their textures to the renderer they came from.
void RenderSystem::SetTarget(SDL_Renderer* renderer) {
  if (renderer == external_) return;
  external_ = renderer;
  ReleaseOffscreen();
  textureOwner_ = std::make_shared<int>(0);
  active_ = renderer;
}

void RenderSystem::ReleaseOffscreen() {
  rasterTarget_ = nullptr;
  if (offscreenRenderer_) {
    // Replaced before the renderer is destroyed, because SDL destroys a renderer's textures along
    // with it and holders must not do so a second time.
    textureOwner_ = std::make_shared<int>(0);
    SDL_DestroyRenderer(offscreenRenderer_);
    offscreenRenderer_ = nullptr;
  }
  if (surface_) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  // active_ may still hold the offscreen renderer just destroyed; null makes renderer() prepare a
  // target afresh.
  if (active_ != external_) active_ = nullptr;
}

// Built on first use. A failed start is logged once, because the cache is created all the same,
// with false, and later calls return it.
FontCache& RenderSystem::fonts() {
  if (!fonts_) {
    std::string error;
    const TtfLibrary* ttf = TtfLibrary::Get(error);
    if (ttf && ttf->Init() == 0) ttfStarted_ = true;
    if (ttf && !ttfStarted_) error = SDL_GetError();
    if (!ttfStarted_) Log::Error("Text is unavailable: " + error);
    fonts_ = std::make_unique<FontCache>(ttfStarted_);
  }
  return *fonts_;
}

void RenderSystem::PrepareWindow(int width, int height) {
  active_ = external_;
  rasterTarget_ = nullptr;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(external_, &ow, &oh);
  const SDL_Rect output{0, 0, ow, oh};
  SDL_Rect area = area_;
  // The viewport of the previous frame is still set; the bars need coordinates of the whole
  // output.
  SDL_RenderSetViewport(external_, nullptr);
  if (area.w <= 0 || area.h <= 0) {
    // No area given: the screen covers the whole output, scaled to its pixels.
    area = output;
    if (width > 0 && height > 0 && ow > 0 && oh > 0)
      SDL_RenderSetScale(external_, static_cast<float>(ow) / static_cast<float>(width),
                         static_cast<float>(oh) / static_cast<float>(height));
  } else {
    if (!SDL_IntersectRect(&area, &output, &area)) area = output;
    // One screen pixel is one pixel of the output. The bars around the picture are painted
    // here, and the frame draws inside the viewport as if it were the whole target.
    SDL_RenderSetScale(external_, 1.f, 1.f);
    const SDL_Color c = RenderContext::ToSdl(letterboxColor);
    SDL_SetRenderDrawBlendMode(external_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(external_, c.r, c.g, c.b, 255);
    // The top and bottom bars span the full width and the side bars only the picture's height, so
    // none overlap. An 800 by 600 area at (100, 0) in a 1000 by 600 output leaves two side bars
    // 100 wide; the other two have no height and are skipped.
    const SDL_Rect bars[4] = {{0, 0, ow, area.y},
                              {0, area.y + area.h, ow, oh - area.y - area.h},
                              {0, area.y, area.x, area.h},
                              {area.x + area.w, area.y, ow - area.x - area.w, area.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(external_, &bar);
    SDL_RenderSetViewport(external_, &area);
  }
  // SDL's software renderer draws into the window's surface; at one pixel per screen pixel
  // the frame can go straight into the picture's part of it.
  SDL_RendererInfo info;
  // Direct drawing has no scaling step, so the area must match the screen size exactly.
  if (area.w == width && area.h == height && SDL_GetRendererInfo(external_, &info) == 0 &&
      (info.flags & SDL_RENDERER_SOFTWARE)) {
    SDL_Window* window = SDL_RenderGetWindow(external_);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    // area was computed against the renderer's output, so it can only index a window surface of
    // that same size.
    if (SDL_Surface* view =
            screen && screen->w == ow && screen->h == oh ? AreaOf(screen, area) : nullptr) {
      // SDL may still hold the bar fills in its queue; they are carried out before pixels are
      // written behind its back.
      SDL_RenderFlush(external_);
      rasterTarget_ = view;
    }
  }
}

SDL_Surface* RenderSystem::AreaOf(SDL_Surface* screen, const SDL_Rect& area) {
  if (!SurfaceRaster::CanDrawInto(screen)) return nullptr;
  // Address of the area's first pixel. With a pitch of 3200 and 4 bytes a pixel, area (10, 2)
  // starts 2 * 3200 + 10 * 4 = 6440 bytes in.
  auto* first = static_cast<Uint8*>(screen->pixels) +
                static_cast<std::ptrdiff_t>(area.y) * screen->pitch +
                static_cast<std::ptrdiff_t>(area.x) * screen->format->BytesPerPixel;
  // The view is remade only when the window's surface or the area changed.
  if (areaView_ && areaView_->pixels == first && areaView_->w == area.w && areaView_->h == area.h &&
      areaView_->pitch == screen->pitch && areaView_->format->format == screen->format->format)
    return areaView_;
  if (areaView_) SDL_FreeSurface(areaView_);
  // The view borrows the window's pixels and keeps the full pitch, so rows step over what lies
  // beside the area. Freeing it leaves those pixels alone.
  areaView_ = SDL_CreateRGBSurfaceWithFormatFrom(
      first, area.w, area.h, screen->format->BitsPerPixel, screen->pitch, screen->format->format);
  return areaView_ && SurfaceRaster::CanDrawInto(areaView_) ? areaView_ : nullptr;
}

// With a window this reports success and makes no surface, so surface_ is non-null only when
// drawing offscreen. Otherwise the size is raised to at least 1 by 1, and surface and renderer are
// remade together when it changes, since the renderer draws into that one surface.
bool RenderSystem::PrepareTarget(int width, int height) {
  if (external_) {
    PrepareWindow(width, height);
    return true;
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (surface_ && (surface_->w != width || surface_->h != height)) ReleaseOffscreen();
  if (!surface_) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
      Log::Error(std::string("Cannot make the offscreen picture: ") + SDL_GetError());
      return false;
    }
    // Kept for what asks for an SDL renderer; the frame itself is drawn into the surface.
    offscreenRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!offscreenRenderer_) {
      Log::Error(std::string("Cannot make the software renderer: ") + SDL_GetError());
      SDL_FreeSurface(surface_);
      surface_ = nullptr;
      return false;
    }
  }
  active_ = offscreenRenderer_;
  rasterTarget_ = SurfaceRaster::CanDrawInto(surface_) ? surface_ : nullptr;
  return true;
}

// Reflects the last prepared target; with a window, that is settled anew in each PrepareWindow.
bool RenderSystem::drawsIntoSurface() {
  if (!active_) renderer();
  return rasterTarget_ != nullptr;
}

SDL_Renderer* RenderSystem::renderer() {
  if (!active_) {
    const InputState& input = world_->input();
    PrepareTarget(input.screenWidth(), input.screenHeight());
  }
  return active_;
}

void RenderSystem::Draw() {
  if (drawing_) DrawNow();
}

void RenderSystem::DrawNow() {
  const InputState& input = world_->input();
  const int width = input.screenWidth(), height = input.screenHeight();
  if (!PrepareTarget(width, height)) return;
  SDL_Renderer* r = active_;
  context_.Begin(r, rasterTarget_, width, height);
  context_.SetClip(nullptr);

  cameraOrder_.assign(cameras_.begin(), cameras_.end());
  SortStable(cameraOrder_,
             [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  // Only the area outside the lowest camera is cleared, as DrawWorld fills the inside with its
  // background. Without cameras the empty rectangle makes the whole screen letterbox colour.
  ClearAround(cameraOrder_.empty() ? SDL_Rect{0, 0, 0, 0} : ClipOf(*cameraOrder_.front()));
  for (Camera* camera : cameraOrder_) DrawWorld(*camera);
  // Canvases and overlays run outside the world pass and must find no camera.
  context_.SetCamera(nullptr, glm::mat4(1.f));

  canvasOrder_.assign(canvases_.begin(), canvases_.end());
  SortStable(canvasOrder_, [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  for (Canvas* canvas : canvasOrder_) canvas->DrawCanvas(context_);
  context_.Flush();

  for (const Overlay& overlay : overlays_) {
    overlay.drawer(context_);
    // Flushed after each overlay, so its batched shapes cannot end up above what a later one draws
    // by other means.
    context_.Flush();
  }
  if (offscreen()) SDL_RenderFlush(r);
  ++framesDrawn_;
  lastDrawnFrame_ = world_->time().frameCount;
}

SDL_Rect RenderSystem::ClipOf(const Camera& camera) const {
  const PixelRect rect = camera.PixelRectFor(context_.width(), context_.height());
  // Camera rectangles have a bottom-left origin, so y is flipped: in a target 600 high, y = 0 with
  // height 300 becomes 600 - 0 - 300 = 300, the lower half.
  return SDL_Rect{static_cast<int>(rect.x),
                  static_cast<int>(static_cast<float>(context_.height()) - rect.y - rect.height),
                  static_cast<int>(std::lround(rect.width)),
                  static_cast<int>(std::lround(rect.height))};
}

void RenderSystem::ClearAround(const SDL_Rect& covered) {
  const SDL_Color c = RenderContext::ToSdl(letterboxColor);
  const SDL_Color bars{c.r, c.g, c.b, 255};
  const int w = context_.width(), h = context_.height();
  const SDL_Rect screen{0, 0, w, h};
  SDL_Rect in;
  if (!SDL_IntersectRect(&covered, &screen, &in)) {
    context_.Fill(screen, bars);
    return;
  }
  const SDL_Rect around[4] = {{0, 0, w, in.y},
                              {0, in.y + in.h, w, h - in.y - in.h},
                              {0, in.y, in.x, in.h},
                              {in.x + in.w, in.y, w - in.x - in.w, in.h}};
  for (const SDL_Rect& bar : around)
    if (bar.w > 0 && bar.h > 0) context_.Fill(bar, bars);
}

void RenderSystem::DrawWorld(Camera& camera) {
  const SDL_Rect clip = ClipOf(camera);
  const PixelRect rect = camera.PixelRectFor(context_.width(), context_.height());
  context_.SetClip(&clip);
  context_.SetCamera(&camera, WorldToPixel(camera, rect, context_.height()));
  context_.Fill(clip, RenderContext::ToSdl(camera.backgroundColor()));

  drawList_.clear();
  for (Renderer* renderer : renderers_) {
    float depth = camera.DepthOf(renderer->transform().position());
    // Judged by the object's position alone, not its extent; a depth equal to either plane is
    // still drawn.
    if (depth < camera.nearClipPlane() || depth > camera.farClipPlane()) continue;
    drawList_.push_back(renderer);
  }
  // Layer decides first, then order, then larger z goes underneath. Registration numbers are
  // unique, so the result is the same every frame although std::sort is not stable.
  std::sort(drawList_.begin(), drawList_.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingLayer_ != b->sortingLayer_) return a->sortingLayer_ < b->sortingLayer_;
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    float za = a->transform().position().z, zb = b->transform().position().z;
    if (za != zb) return za > zb;
    return a->registration_ < b->registration_;
  });
  for (Renderer* renderer : drawList_) renderer->Render(context_);
  // The batch must be drawn while this camera's clip is still in force.
  context_.Flush();
  context_.SetClip(nullptr);
}

Color32 RenderSystem::ReadPixel(int x, int y) {
  if (!active_) return Color32{0, 0, 0, 0};
  SDL_RenderFlush(active_);
  if (surface_) {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color32{0, 0, 0, 0};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 pixel = 0;
    // Four bytes suit the surface's 32-bit format, and copying avoids reading through a cast
    // pointer.
    SDL_memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    Color32 c;
    SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  SDL_Rect one{x, y, 1, 1};
  Uint32 pixel = 0;
  if (SDL_RenderReadPixels(active_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4) != 0)
    return Color32{0, 0, 0, 0};
  Color32 c;
  SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
  SDL_GetRGBA(pixel, format, &c.r, &c.g, &c.b, &c.a);
  SDL_FreeFormat(format);
  return c;
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string& error) {
  if (!active_ || framesDrawn_ == 0) {
    error = "no frame has been drawn";
    return false;
  }
  SDL_RenderFlush(active_);
  // picture only borrows; readBack is the one surface this function owns and frees.
  SDL_Surface* picture = surface_;
  SDL_Surface* readBack = nullptr;
  if (!picture) {
    // The picture without the window's bars: what the viewport holds.
    SDL_Rect viewport;
    SDL_RenderGetViewport(active_, &viewport);
    const int w = viewport.w, h = viewport.h;
    readBack = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!readBack || SDL_RenderReadPixels(active_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                          readBack->pixels, readBack->pitch) != 0) {
      error = SDL_GetError();
      if (readBack) SDL_FreeSurface(readBack);
      return false;
    }
    picture = readBack;
  }
  std::string png;
  const bool encoded = EncodePng(picture, png, error);
  if (readBack) SDL_FreeSurface(readBack);
  return encoded && AtomicFile::Write(path, png, error);
}

OverlayHandle RenderSystem::AddOverlay(OverlayDrawer drawer, int order) {
  OverlayHandle handle{nextOverlay_++};
  // upper_bound places a newcomer behind its equals: adding order 0 to 0, 0, 5 inserts it at index
  // 2.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int o, const Overlay& e) { return o < e.order; });
  overlays_.insert(at, Overlay{handle.id, order, std::move(drawer)});
  return handle;
}

bool RenderSystem::RemoveOverlay(OverlayHandle handle) {
  auto it = std::find_if(overlays_.begin(), overlays_.end(),
                         [&](const Overlay& e) { return e.id == handle.id; });
  if (it == overlays_.end()) return false;
  overlays_.erase(it);
  return true;
}

void RenderSystem::AddCamera(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
    cameras_.push_back(&camera);
}
void RenderSystem::RemoveCamera(Camera& camera) {
  EraseValue(cameras_, &camera);
}

// The first registered camera with the tag wins, then the first registered of all, then nullptr.
Camera* RenderSystem::mainCamera() const {
  for (Camera* camera : cameras_)
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
  return cameras_.empty() ? nullptr : cameras_.front();
}

void RenderSystem::AddRenderer(Renderer& renderer) {
  if (std::find(renderers_.begin(), renderers_.end(), &renderer) != renderers_.end()) return;
  // Enabling again after a removal draws a new, higher number, which puts the renderer above
  // others that tie with it.
  renderer.registration_ = nextRegistration_++;
  renderers_.push_back(&renderer);
}
void RenderSystem::RemoveRenderer(Renderer& renderer) {
  EraseValue(renderers_, &renderer);
}

void RenderSystem::AddCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.push_back(&canvas);
}
void RenderSystem::RemoveCanvas(Canvas& canvas) {
  EraseValue(canvases_, &canvas);
}

}  // namespace engine
