/*
 * Builds a static stage of coloured shapes in front of an orthographic camera, then switches on
 * the ad overlays over it. Registration only stores the recipe under its scene name; the objects
 * are made when that recipe runs, stage first and ads second.
 */
#include "content/AdsDemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneRegistry.h"
#include "monetization/VoAdMob.h"
#include "monetization/VoAdMobInitiator.h"

namespace content {
namespace {

using engine::GameObject;

// The shape callback sets the sprite's geometry after its colour. It is a plain function pointer,
// so the lambdas passed in cannot capture anything.
void Shape(const char* name, glm::vec3 at, const engine::Color& color,
           void (*shape)(engine::SpriteRenderer&)) {
  GameObject& go = GameObject::Create(name);
  go.transform().setPosition(at);
  auto& sprite = go.AddComponent<engine::SpriteRenderer>();
  sprite.setColor(color);
  shape(sprite);
}

void BuildStage() {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0.f, 0.f, -10.f});
  cameraObject.AddComponent<engine::Camera>().setOrthographicSize(5.f);

  Shape("Ground", {0.f, -4.f, 0.f}, {0.35f, 0.25f, 0.15f, 1.f}, [](engine::SpriteRenderer& s) {
    s.SetRect({18.f, 1.2f});
  });
  Shape("Left platform", {-6.f, -1.5f, 0.f}, {0.2f, 0.7f, 0.3f, 1.f},
        [](engine::SpriteRenderer& s) {
          s.SetRect({2.5f, 0.4f});
        });
  Shape("Right platform", {6.f, -0.5f, 0.f}, {0.2f, 0.7f, 0.3f, 1.f},
        [](engine::SpriteRenderer& s) {
          s.SetRect({2.5f, 0.4f});
        });
  // The heights make each fighter stand on its platform: the platform's top is -1.5 + 0.4 / 2 =
  // -1.3, and the capsule's bottom is -0.3 - 2 / 2 = -1.3.
  Shape("Left fighter", {-6.f, -0.3f, 0.f}, {0.9f, 0.3f, 0.3f, 1.f}, [](engine::SpriteRenderer& s) {
    s.SetCapsule({0.6f, 2.f});
  });
  Shape("Right fighter", {6.f, 0.7f, 0.f}, {0.3f, 0.4f, 0.9f, 1.f}, [](engine::SpriteRenderer& s) {
    s.SetCapsule({0.6f, 2.f});
  });
  Shape("Sun", {0.f, 2.5f, 0.f}, {1.f, 0.85f, 0.3f, 1.f},
        [](engine::SpriteRenderer& s) { s.SetCircle(1.2f); });
}

void StartAds() {
  // Shown on load for the demo only: the flags change in memory, the asset stays as it is.
  if (VoAdMob* ads = VoAdMob::instance()) {
    // Both flags are set before the initiator is added below, so they already hold when it starts.
    ads->showBannerBottomOnLoaded = true;
    ads->showInstertitialOnLoaded = true;
  }
  GameObject::Create("Ads").AddComponent<VoAdMobInitiator>();
}

}  // namespace

void RegisterAdsDemoScene() {
  engine::SceneRegistry::Register("AdsDemo", [] {
    BuildStage();
    StartAds();
  });
}

}  // namespace content
