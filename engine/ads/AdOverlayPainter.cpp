/*
 * Turns the overlay state into filled shapes and cached text textures. Rectangles arrive with a
 * bottom-left origin and go through ToTarget first, after which the layout works in top-left
 * pixels. Paint goes from the lowest layer to the highest, so later fills cover earlier ones, and
 * it flushes once at the end. A text is placed by its own width and height, so its Prepare has to
 * succeed first; if it fails, that text is left out and the rest is still painted.
 */
#include "engine/ads/AdOverlayPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"

namespace engine::ads {
namespace {

constexpr SDL_Color kBannerFill{245, 245, 245, 255};
constexpr SDL_Color kBannerEdge{120, 120, 120, 255};
constexpr SDL_Color kBadgeFill{250, 190, 20, 255};
constexpr SDL_Color kCloseFill{60, 60, 60, 255};
constexpr SDL_Color kCloseCross{255, 255, 255, 255};
constexpr SDL_Color kLightCloseFill{235, 235, 235, 255};
constexpr SDL_Color kLightCloseCross{40, 40, 40, 255};
constexpr SDL_Color kDim{0, 0, 0, 150};
constexpr SDL_Color kCardFill{250, 250, 250, 255};
constexpr SDL_Color kVideoFill{18, 18, 30, 240};
constexpr SDL_Color kBarBack{70, 70, 90, 255};
constexpr SDL_Color kBarFill{250, 190, 20, 255};
const Color kDarkText{0.15f, 0.15f, 0.15f, 1.f};
const Color kLightText{1.f, 1.f, 1.f, 1.f};

// Target pixels (top-left origin) of a rectangle given bottom-left up.
struct Box {
  float x, y, w, h;
};
// The source y is the lower edge and the result's y the upper one, so the height is subtracted as
// well: on a target 720 pixels high, y 670 with height 50 becomes 720 - 670 - 50 = 0, the top row.
Box ToTarget(const RenderContext& context, const AdRect& r) {
  return {r.x, static_cast<float>(context.height()) - r.y - r.height, r.width, r.height};
}

void Fill(RenderContext& context, const Box& b, SDL_Color color) {
  context.FillRect(b.x, b.y, b.w, b.h, color);
}

void Line(RenderContext& context, glm::vec2 a, glm::vec2 b, float thickness, SDL_Color color) {
  glm::vec2 d = b - a;
  const float length = glm::length(d);
  // The next step divides by the length.
  if (length <= 0.f) return;
  // The unit normal is scaled to half the thickness, so the stroke is centred on the segment. The
  // corners then run around the outline in order, which keeps the quad convex for FillConvex.
  const glm::vec2 n = glm::vec2(-d.y, d.x) / length * (thickness * 0.5f);
  const glm::vec2 quad[4] = {a + n, b + n, b - n, a - n};
  context.FillConvex(quad, 4, color);
}

// Dark on the light banners; light on the dimmed full-screen ads.
void CloseButton(RenderContext& context, const AdRect& rect, bool light) {
  const Box b = ToTarget(context, rect);
  if (b.w <= 0.f || b.h <= 0.f) return;
  // The painted square is smaller than the area that takes presses: a 40-pixel button gets an
  // inset of 4.8 and a fill of 30.4.
  const float inset = std::max(2.f, b.w * 0.12f);
  Fill(context, {b.x + inset, b.y + inset, b.w - 2.f * inset, b.h - 2.f * inset},
       light ? kLightCloseFill : kCloseFill);
  const float m = b.w * 0.32f, t = std::max(2.f, b.w * 0.08f);
  const SDL_Color cross = light ? kLightCloseCross : kCloseCross;
  Line(context, {b.x + m, b.y + m}, {b.x + b.w - m, b.y + b.h - m}, t, cross);
  Line(context, {b.x + b.w - m, b.y + m}, {b.x + m, b.y + b.h - m}, t, cross);
}

// Rounds to a whole size between 8 and 96: 15.75 gives 16, and 3 gives 8.
int TextSize(float pixels) {
  return std::clamp(static_cast<int>(std::lround(pixels)), 8, 96);
}

// Draws a prepared text centred on (cx, cy).
void Centred(RenderContext& context, const TextTexture& text, float cx, float cy,
             const Color& color) {
  text.Draw(context, std::round(cx - static_cast<float>(text.width()) * 0.5f),
            std::round(cy - static_cast<float>(text.height()) * 0.5f), color);
}

// An "Ad" badge with its top-left corner at (x, y); returns its width.
float Badge(RenderContext& context, RenderSystem& render, TextTexture& text, float x, float y,
            float height) {
  // Prepared first, since the badge's width comes from the text's; the padding adds a quarter of
  // the height on each side.
  if (!text.Prepare(render, "Ad", TextSize(height * 0.7f))) return 0.f;
  const float width = static_cast<float>(text.width()) + height * 0.5f;
  context.FillRect(x, y, width, height, kBadgeFill);
  Centred(context, text, x + width * 0.5f, y + height * 0.5f, kDarkText);
  return width;
}

}  // namespace

void AdOverlayPainter::Paint(RenderContext& context, RenderSystem& render,
                             const AdOverlayState& state) {
  if (state.empty()) return;
  // Captions are cached per screen edge, so banners at the same edge share one pair of textures.
  for (const BannerOverlay& banner : state.banners)
    PaintBanner(context, render, banner, banners_[banner.position == AdPosition::Top ? 0 : 1]);
  // Full-screen ads lie above the banners; the video above the interstitial.
  if (state.interstitial.showing) PaintInterstitial(context, render, state.interstitial);
  if (state.rewardedVideo.showing) PaintRewarded(context, render, state.rewardedVideo);
  context.Flush();
}

void AdOverlayPainter::PaintBanner(RenderContext& context, RenderSystem& render,
                                   const BannerOverlay& banner, BannerText& text) {
  const Box b = ToTarget(context, banner.rect);
  if (b.w <= 0.f || b.h <= 0.f) return;
  // The edge colour fills the whole strip and the lighter fill covers all but one pixel on each
  // side, which leaves the border.
  Fill(context, b, kBannerEdge);
  Fill(context, {b.x + 1.f, b.y + 1.f, b.w - 2.f, b.h - 2.f}, kBannerFill);
  const float pad = std::max(2.f, b.h * 0.15f);
  Badge(context, render, text.badge, b.x + pad, b.y + pad, b.h * 0.45f);
  if (text.label.Prepare(render, "Test ad", TextSize(b.h * 0.4f)))
    Centred(context, text.label, b.x + b.w * 0.5f, b.y + b.h * 0.5f, kDarkText);
  CloseButton(context, banner.closeButton, false);
}

void AdOverlayPainter::PaintInterstitial(RenderContext& context, RenderSystem& render,
                                         const FullScreenOverlay& ad) {
  const Box screen = ToTarget(context, ad.rect);
  Fill(context, screen, kDim);
  const Box card{screen.x + screen.w * 0.15f, screen.y + screen.h * 0.15f, screen.w * 0.7f,
                 screen.h * 0.7f};
  Fill(context, card, kCardFill);
  // Sizes follow the shorter side, in portrait and landscape alike. A 1280 by 720 screen gives a
  // card of 896 by 504, so unit is 504 and the title size 70.56, rounded to 71.
  const float unit = std::min(card.w, card.h);
  Badge(context, render, cardBadge_, card.x + unit * 0.04f, card.y + unit * 0.04f, unit * 0.08f);
  if (cardTitle_.Prepare(render, "Test ad", TextSize(unit * 0.14f)))
    Centred(context, cardTitle_, card.x + card.w * 0.5f, card.y + card.h * 0.45f, kDarkText);
  if (cardUnit_.Prepare(render, ad.adUnitId, TextSize(unit * 0.045f)))
    Centred(context, cardUnit_, card.x + card.w * 0.5f, card.y + card.h * 0.65f, kDarkText);
  CloseButton(context, ad.closeButton, true);
}

void AdOverlayPainter::PaintRewarded(RenderContext& context, RenderSystem& render,
                                     const RewardedOverlay& ad) {
  const Box screen = ToTarget(context, ad.rect);
  Fill(context, screen, kVideoFill);
  const float unit = std::min(screen.w, screen.h);
  const float cx = screen.x + screen.w * 0.5f, cy = screen.y + screen.h * 0.5f;
  // Rounded up, so 4.2 seconds left shows 5 and the last second shows 1; the title changes only
  // when nothing is left.
  const int seconds = static_cast<int>(std::ceil(std::max(0.f, ad.remaining)));
  const char* title = seconds > 0 ? "Rewarded video" : "Reward earned";
  if (rewardTitle_.Prepare(render, title, TextSize(unit * 0.07f)))
    Centred(context, rewardTitle_, cx, cy - unit * 0.2f, kLightText);
  countText_ = std::to_string(seconds);
  if (rewardCount_.Prepare(render, countText_, TextSize(unit * 0.25f)))
    Centred(context, rewardCount_, cx, cy + unit * 0.02f, kLightText);
  // The filled share of the bar: with 5 seconds in all and 4 left it is 0.2. A duration of zero
  // counts as fully played, which avoids the division.
  const float played =
      ad.duration > 0.f ? 1.f - std::clamp(ad.remaining / ad.duration, 0.f, 1.f) : 1.f;
  const Box bar{screen.x + screen.w * 0.2f, cy + unit * 0.25f, screen.w * 0.6f,
                std::max(4.f, unit * 0.02f)};
  Fill(context, bar, kBarBack);
  if (played > 0.f) Fill(context, {bar.x, bar.y, bar.w * played, bar.h}, kBarFill);
  CloseButton(context, ad.closeButton, true);
}

// LocalAdNetwork::Shutdown calls this after removing its overlay, so no later paint from there
// prepares the textures again.
void AdOverlayPainter::Release() {
  for (BannerText& text : banners_) {
    text.badge.Release();
    text.label.Release();
  }
  cardBadge_.Release();
  cardTitle_.Release();
  cardUnit_.Release();
  rewardTitle_.Release();
  rewardCount_.Release();
}

}  // namespace engine::ads
