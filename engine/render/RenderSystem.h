#pragma once
// Draws the frame (frame step 6): the world through each enabled camera, then every canvas,
// then the registered overlay drawers (ads and other things that sit above the UI). Drawing
// only reads the world, so skipping a frame changes nothing but its picture.
//
// With a window the drawing goes to the platform's renderer, into the part of it the window's
// letterbox gives the picture, at the renderer's own pixels (sharp on high-density displays);
// the bars around it get the letterbox colour. Without one (headless runs, tests) it goes to a
// surface the size of the screen, which can be read back pixel by pixel or saved as PNG. A surface,
// and a window that SDL draws in software at its own size, are drawn into directly (SurfaceRaster);
// other renderers get SDL's geometry calls.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Subsystem.h"
#include "engine/render/RenderContext.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Camera;
class Renderer;
class Canvas;
class FontCache;

struct OverlayHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class RenderSystem final : public Subsystem {
 public:
  using OverlayDrawer = std::function<void(RenderContext&)>;

  RenderSystem();
  ~RenderSystem() override;

  // Draw into this renderer (the window's); nullptr draws into the offscreen surface.
  void SetTarget(SDL_Renderer* renderer);
  // The part of the renderer's output the frame goes into (pixels, top-left origin), the
  // screen's size; an empty one: all of it.
  void SetTargetArea(const SDL_Rect& area) { area_ = area; }
  bool offscreen() const { return external_ == nullptr; }
  // The renderer in use (the offscreen one is made on first need).
  SDL_Renderer* renderer();
  // The offscreen surface, or nullptr when drawing to a window.
  SDL_Surface* surface() const { return surface_; }
  // Whether frames are drawn straight into a surface (the offscreen one, or a window's that
  // SDL draws in software) rather than through the renderer's own calls.
  bool drawsIntoSurface();

  SubsystemOrder order() const override { return SubsystemOrder::Render; }
  // A paused game stays on screen, under whatever the platform shows in front of it.
  bool runsWhilePaused() const override { return true; }
  void Draw() override;
  void Shutdown() override;
  std::uint64_t framesDrawn() const { return framesDrawn_; }

  // Whether the frame loop's Draw paints the frame. On by default; headless runs switch it
  // off for the frames nobody will look at.
  void setDrawing(bool drawing) { drawing_ = drawing; }
  bool drawing() const { return drawing_; }
  // Paints the world as it is now, whatever `drawing` says.
  void DrawNow();
  // The world's frame number when it was last painted (0: never).
  std::uint64_t lastDrawnFrame() const { return lastDrawnFrame_; }

  // The last frame's pixel at (x, y), top-left origin; transparent black outside.
  Color32 ReadPixel(int x, int y);
  // Saves the last frame as PNG; false with `error` set when it cannot.
  bool SaveScreenshot(const std::string& path, std::string& error);

  // Colour of the bars around a letterboxed camera picture, and around the window's picture.
  Color letterboxColor = Color::Black();

  // Overlays draw after the UI, lowest order first (same order: first added first).
  OverlayHandle AddOverlay(OverlayDrawer drawer, int order = 0);
  bool RemoveOverlay(OverlayHandle handle);
  size_t overlayCount() const { return overlays_.size(); }

  // Registration, done by the components themselves when enabled and disabled.
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  Camera* mainCamera() const;
  void AddRenderer(Renderer& renderer);
  void RemoveRenderer(Renderer& renderer);
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  FontCache& fonts();
  // Textures belong to a renderer; a holder destroys its texture only while this is alive.
  std::weak_ptr<void> textureOwner() const { return textureOwner_; }
  SDL_Renderer* currentRenderer() const { return active_; }

 private:
  bool PrepareTarget(int width, int height);
  void PrepareWindow(int width, int height);
  // A surface viewing `area` of `screen`'s pixels (the window's, drawn in software); nullptr
  // when it cannot be had.
  SDL_Surface* AreaOf(SDL_Surface* screen, const SDL_Rect& area);
  void ReleaseOffscreen();
  void DrawWorld(Camera& camera);
  // The target pixels a camera draws into, as a clip rectangle.
  SDL_Rect ClipOf(const Camera& camera) const;
  // Paints the letterbox colour wherever `covered` (what the first camera paints) is not.
  void ClearAround(const SDL_Rect& covered);

  SDL_Renderer* external_ = nullptr;
  SDL_Renderer* offscreenRenderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* active_ = nullptr;
  // What the frame is drawn into directly: surface_, a software window's surface, or nullptr.
  SDL_Surface* rasterTarget_ = nullptr;
  SDL_Rect area_{0, 0, 0, 0};
  SDL_Surface* areaView_ = nullptr;
  std::shared_ptr<void> textureOwner_;
  std::unique_ptr<FontCache> fonts_;
  bool ttfStarted_ = false;

  RenderContext context_;
  std::vector<Camera*> cameras_, cameraOrder_;
  std::vector<Renderer*> renderers_, drawList_;
  std::vector<Canvas*> canvases_, canvasOrder_;
  struct Overlay {
    std::uint64_t id;
    int order;
    OverlayDrawer drawer;
  };
  std::vector<Overlay> overlays_;
  std::uint64_t nextOverlay_ = 1;
  std::uint64_t nextRegistration_ = 1;
  std::uint64_t framesDrawn_ = 0;
  std::uint64_t lastDrawnFrame_ = 0;
  bool drawing_ = true;
};

}  // namespace engine
