#pragma once
// Plays named clips on its object: each clip tweens position, scale or colour of transforms
// below it over `length` seconds. Position means a widget's anchored position when the target
// has a RectTransform, else the local position. Colour goes to a UI graphic or a sprite.
//
// At the end of a clip the player raises `clipEnded` with the clip's name, then calls the
// handler registered under the clip's `endEvent` name (how a sliding panel reports it
// finished). A clip whose end event has no handler logs a warning.
//
// JSON of a clip:
// {"name": "OpenShop", "length": 0.4, "ease": "smooth", "endEvent": "OnAnimationComplete",
//  "tracks": [{"path": "", "property": "position", "from": [0, -300], "to": [0, 0]}]}
// "from" is optional (the value when the clip starts); colours are [r, g, b, a] or "#rrggbb".

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

enum class ClipProperty { Position, Scale, Color };
enum class ClipEase { Linear, Smooth };

struct ClipTrack {
  std::string path;  // "" = the player's own object
  ClipProperty property = ClipProperty::Position;
  std::optional<glm::vec4> from;
  glm::vec4 to{0.f};
};

struct AnimationClip {
  std::string name;
  float length = 0.5f;
  ClipEase ease = ClipEase::Linear;
  std::string endEvent;
  std::vector<ClipTrack> tracks;
};

void from_json(const nlohmann::json& j, AnimationClip& clip);

class ClipPlayer final : public Component {
 public:
  ClipPlayer() {
    setReceivesUpdates(false);
    setReceivesAnimation(true);
  }
  void AddClip(AnimationClip clip);
  const AnimationClip* GetClip(const std::string& name) const;

  // Starts the clip from its beginning (a playing clip is cut short, without its end
  // event); false, logged, when there is no clip of that name.
  bool Play(const std::string& name);
  void Stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(const std::string& name) const;

  void SetEventHandler(const std::string& eventName, std::function<void()> handler);
  Event<void(const std::string&)> clipEnded;

  // Advances by `dt` seconds (the frame calls this with the frame time).
  void Advance(float dt);

 protected:
  void OnAnimate() override;

 private:
  struct Live {
    Ref<Transform> target;
    glm::vec4 from{0.f};
  };
  glm::vec4 Read(Transform& t, ClipProperty p) const;
  void Write(Transform& t, ClipProperty p, const glm::vec4& v) const;
  void Apply(float t);

  std::vector<AnimationClip> clips_;
  std::vector<std::pair<std::string, std::function<void()>>> handlers_;
  std::vector<Live> live_;
  int playing_ = -1;
  float time_ = 0.f;
};

}  // namespace engine
