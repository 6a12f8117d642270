/*
 * Collects coloured triangles into a batch and draws them through an SDL renderer or, when drawing
 * into a surface, through the software raster. Begin sets the target and empties the buffers, and
 * SetCamera supplies the matrix for WorldToPixel. Shapes pile up until the opacity changes or
 * another kind of drawing is asked for; Flush then draws them, which keeps everything in the order
 * it was requested. Textured quads gather in buffers of their own until DrawQuads.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderContext::RenderContext() {
  // Room for a busy frame from the start, so that the first frames that draw more than the
  // ones before them do not go to the heap.
  vertices_.reserve(4096);
  indices_.reserve(8192);
  fans_.reserve(1024);
  quadVertices_.reserve(1024);
  quadIndices_.reserve(1536);
  for (auto* scratch : {&scratchA_, &scratchB_, &scratchC_}) scratch->reserve(256);
}

void RenderContext::Begin(SDL_Renderer* renderer, SDL_Surface* surface, int width, int height) {
  renderer_ = renderer;
  raster_.Target(surface);
  width_ = width;
  height_ = height;
  camera_ = nullptr;
  // Shapes still pending from before are dropped, not drawn, so a frame must end with a flush.
  vertices_.clear();
  indices_.clear();
  fans_.clear();
  quadVertices_.clear();
  quadIndices_.clear();
}

void RenderContext::SetCamera(const Camera* camera, const glm::mat4& worldToPixel) {
  camera_ = camera;
  worldToPixel_ = worldToPixel;
}

glm::vec2 RenderContext::WorldToPixel(const glm::vec3& world) const {
  glm::vec4 p = worldToPixel_ * glm::vec4(world, 1.f);
  // There is no division by w, so the matrix must be affine, as an orthographic view is.
  return {p.x, p.y};
}

SDL_Color RenderContext::ToSdl(const Color& c) {
  Color32 c32 = ToColor32(c);
  return SDL_Color{c32.r, c32.g, c32.b, c32.a};
}

// Call before adding a shape's vertices: a batch has one blend mode, and a change flushes it,
// which would make indices already handed out stale.
void RenderContext::BeginShape(bool opaque) {
  if (opaque == opaque_) return;
  Flush();
  opaque_ = opaque;
}

int RenderContext::AddVertex(glm::vec2 pixel, SDL_Color color) {
  SDL_Vertex v;
  v.position = SDL_FPoint{pixel.x, pixel.y};
  v.color = color;
  v.tex_coord = SDL_FPoint{0.f, 0.f};
  vertices_.push_back(v);
  // The index is valid only until the next flush empties the buffer.
  return static_cast<int>(vertices_.size()) - 1;
}

void RenderContext::AddTriangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

// Splits the polygon into a fan around its first point: 4 points give triangles (0, 1, 2) and (0,
// 2, 3). This covers the outline correctly only if it is convex.
void RenderContext::FillConvex(const glm::vec2* points, size_t count, SDL_Color color) {
  if (count < 3 || color.a == 0) return;
  BeginShape(color.a == 255);
  int first = AddVertex(points[0], color);
  // Records where the polygon's indices will start, so it must come before the triangles are
  // added. Flush uses this to pass the polygon to the raster whole.
  fans_.push_back(Fan{first, static_cast<int>(count), indices_.size()});
  for (size_t i = 1; i < count; ++i) AddVertex(points[i], color);
  for (size_t i = 1; i + 1 < count; ++i)
    AddTriangle(first, first + static_cast<int>(i), first + static_cast<int>(i) + 1);
}

void RenderContext::FillRect(float x, float y, float w, float h, SDL_Color color) {
  const glm::vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  FillConvex(corners, 4, color);
}

void RenderContext::SetClip(const SDL_Rect* rect) {
  // Pending shapes were added under the old clip and must be drawn with it.
  Flush();
  if (drawsIntoSurface())
    raster_.SetClip(rect);
  else if (renderer_)
    SDL_RenderSetClipRect(renderer_, rect);
}

void RenderContext::Fill(const SDL_Rect& rect, SDL_Color color) {
  Flush();
  if (drawsIntoSurface()) {
    raster_.Fill(rect, color);
  } else if (renderer_) {
    // Blending is off, so the colour and its alpha replace what is there.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
  }
}

void RenderContext::DrawImage(const SDL_Surface& image, float x, float y, SDL_Color tint,
                              bool mirrorX) {
  Flush();
  constexpr float kFar = 1e9f;
  // Converting a float outside int's range is undefined; the negated test also turns away NaN and
  // infinities.
  if (!(std::fabs(x) < kFar && std::fabs(y) < kFar)) return;
  // Placed on the pixel its corner falls in, as SDL places a copied texture.
  raster_.Blit(image, static_cast<int>(x), static_cast<int>(y), tint, mirrorX);
}

void RenderContext::DrawCoverage(const std::uint8_t* coverage, int pitch, int width, int height,
                                 int x, int y, SDL_Color color, bool mirrorX) {
  // Pending shapes go first, so that the coverage lands on top of them.
  Flush();
  raster_.BlendCoverage(coverage, pitch, width, height, x, y, color, mirrorX);
}

void RenderContext::AddQuad(const SDL_FRect& to, const SDL_FRect& uv, SDL_Color color) {
  // Indices are relative to the whole quad buffer, so the second quad starts at 4.
  const int first = static_cast<int>(quadVertices_.size());
  const SDL_FPoint corners[4] = {
      {to.x, to.y}, {to.x + to.w, to.y}, {to.x + to.w, to.y + to.h}, {to.x, to.y + to.h}};
  const SDL_FPoint texels[4] = {
      {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
  for (int i = 0; i < 4; ++i) quadVertices_.push_back(SDL_Vertex{corners[i], color, texels[i]});
  for (int corner : {0, 1, 2, 0, 2, 3}) quadIndices_.push_back(first + corner);
}

void RenderContext::DrawQuads(SDL_Texture* texture) {
  // Draws pending shapes beneath the quads, even those added after AddQuad was called.
  Flush();
  if (renderer_ && texture && !quadIndices_.empty())
    SDL_RenderGeometry(renderer_, texture, quadVertices_.data(),
                       static_cast<int>(quadVertices_.size()), quadIndices_.data(),
                       static_cast<int>(quadIndices_.size()));
  // Emptied even if nothing could be drawn, so these quads cannot turn up later with another
  // texture.
  quadVertices_.clear();
  quadIndices_.clear();
}

void RenderContext::Flush() {
  // With no target the batch is discarded, which keeps it from growing without end.
  if (indices_.empty() || (!renderer_ && !drawsIntoSurface())) {
    vertices_.clear();
    indices_.clear();
    fans_.clear();
    return;
  }
  if (drawsIntoSurface()) {
    // In the batch's order: the triangles added one by one between the polygons, and each
    // polygon as one.
    const SDL_Vertex* v = vertices_.data();
    const int vertexCount = static_cast<int>(vertices_.size());
    // Counts the indices already drawn. With one loose triangle, a 4-point polygon and another
    // loose triangle, it goes from 0 to 9: indices 0-2 are drawn loose, 3-8 as the polygon, and
    // 9-11 after the loop.
    std::size_t done = 0;
    for (const Fan& fan : fans_) {
      if (fan.firstIndex > done)
        raster_.FillTriangles(v, vertexCount, indices_.data() + done, fan.firstIndex - done,
                              !opaque_);
      // An n-point fan has n - 2 triangles of three indices, matching what FillConvex added; the
      // subtraction cannot go below 1 because it refuses fewer than 3 points.
      const std::size_t triangles = static_cast<std::size_t>(fan.vertexCount - 2) * 3;
      raster_.FillConvex(v, vertexCount, fan.firstVertex, fan.vertexCount,
                         indices_.data() + fan.firstIndex, triangles, !opaque_);
      done = fan.firstIndex + triangles;
    }
    if (indices_.size() > done)
      raster_.FillTriangles(v, vertexCount, indices_.data() + done, indices_.size() - done,
                            !opaque_);
    vertices_.clear();
    indices_.clear();
    fans_.clear();
    return;
  }
  // Set for each batch, since Fill changes the renderer's blend mode in between.
  SDL_SetRenderDrawBlendMode(renderer_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
  fans_.clear();
}

}  // namespace engine
