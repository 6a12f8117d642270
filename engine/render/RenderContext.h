#pragma once
// What a drawer works with during a frame: the SDL renderer, the mapping from world to target
// pixels of the camera being drawn, and one reusable batch of coloured triangles. Buffers keep
// their capacity from frame to frame, so steady drawing does not allocate.
//
// Where the target is a surface in memory (the offscreen picture, a window SDL draws in
// software) the batch is filled into it directly (SurfaceRaster); elsewhere it goes to
// SDL_RenderGeometry. Both cover the same pixels.
//
// Pixel coordinates here are the target's: origin top-left, y down.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL_render.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/SurfaceRaster.h"

namespace engine {

class Camera;

class RenderContext {
 public:
  RenderContext();

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The camera being drawn (world pass), else nullptr.
  const Camera* camera() const { return camera_; }
  const glm::mat4& worldToPixel() const { return worldToPixel_; }
  glm::vec2 WorldToPixel(const glm::vec3& world) const;

  // Starts a run of triangles that are all opaque or not. Opaque runs are drawn without
  // blending, which the software renderer does many times faster.
  void BeginShape(bool opaque);
  // Adds one vertex and returns its index in the batch.
  int AddVertex(glm::vec2 pixel, SDL_Color color);
  void AddTriangle(int a, int b, int c);
  // A convex polygon (pixels) in one colour, as a triangle fan.
  void FillConvex(const glm::vec2* points, size_t count, SDL_Color color);
  // An axis-aligned rectangle in pixels.
  void FillRect(float x, float y, float w, float h, SDL_Color color);
  // Draws the batch; needed before anything drawn another way (textures, images).
  void Flush();

  // Whether drawing goes straight into a surface rather than through an SDL renderer.
  bool drawsIntoSurface() const { return raster_.target() != nullptr; }
  // Blends `image` (32-bit pixels with alpha) with its top-left corner at (x, y) target
  // pixels, tinted, into the surface; nothing unless drawsIntoSurface().
  void DrawImage(const SDL_Surface& image, float x, float y, SDL_Color tint, bool mirrorX);
  // `color` through a coverage image (one byte a pixel, see SurfaceRaster::BlendCoverage)
  // with its top-left corner at (x, y) target pixels; nothing unless drawsIntoSurface().
  void DrawCoverage(const std::uint8_t* coverage, int pitch, int width, int height, int x, int y,
                    SDL_Color color, bool mirrorX);
  // Textured quads for the renderer: AddQuad gathers them (`uv` in texture coordinates; a
  // negative width turns the picture left for right), DrawQuads draws them all with one
  // texture after the shapes batched before.
  void AddQuad(const SDL_FRect& to, const SDL_FRect& uv, SDL_Color color);
  void DrawQuads(SDL_Texture* texture);

  // Working space for drawers (outlines, clipped outlines); contents are theirs until they return.
  std::vector<glm::vec2>& scratchA() { return scratchA_; }
  std::vector<glm::vec2>& scratchB() { return scratchB_; }
  std::vector<glm::vec2>& scratchC() { return scratchC_; }

  static SDL_Color ToSdl(const Color& c);

 private:
  friend class RenderSystem;
  // `surface`: the target to draw into directly, or nullptr to draw through `renderer`.
  void Begin(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height);
  void SetCamera(const Camera* camera, const glm::mat4& worldToPixel);
  // Limits drawing to `rect` (nullptr: the whole target).
  void SetClip(const SDL_Rect* rect);
  // Writes `color` over `rect` as it stands, alpha included.
  void Fill(const SDL_Rect& rect, SDL_Color color);

  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0, height_ = 0;
  const Camera* camera_ = nullptr;
  glm::mat4 worldToPixel_{1.f};
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  // The convex polygons in the batch, so that a surface fills each as one.
  struct Fan {
    int firstVertex, vertexCount;
    std::size_t firstIndex;
  };
  std::vector<Fan> fans_;
  std::vector<SDL_Vertex> quadVertices_;
  std::vector<int> quadIndices_;
  std::vector<glm::vec2> scratchA_, scratchB_, scratchC_;
  SurfaceRaster raster_;
  bool opaque_ = false;
};

}  // namespace engine
