/*
 * Reads clips from JSON and tweens transforms and colours with them. Play resolves each track's
 * target and start value into live_; each animation frame then goes through Advance to Apply,
 * which mixes start and end values and hands them to Write. live_ runs parallel to the playing
 * clip's tracks, and playing_ indexes clips_, with -1 when idle. When the time is up, Advance goes
 * idle, raises clipEnded and then calls the end event's handler.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Packs every property into one vec4 so that a single formula can blend them all: colours fill r,
// g, b, a, while positions and scales use the first three.
glm::vec4 ReadVec(const nlohmann::json& j, ClipProperty property) {
  if (property == ClipProperty::Color) {
    Color c = j.get<Color>();
    return {c.r, c.g, c.b, c.a};
  }
  auto v = j.get<std::vector<float>>();
  if (v.size() < 2 || v.size() > 3)
    throw std::invalid_argument("a position or scale needs 2 or 3 numbers");
  // A missing z becomes 1 for a scale and 0 for a position: [2, 3] gives (2, 3, 1) or (2, 3, 0). A
  // zero default for scale would flatten the object.
  return {v[0], v[1], v.size() == 3 ? v[2] : (property == ClipProperty::Scale ? 1.f : 0.f), 0.f};
}

}  // namespace

void from_json(const nlohmann::json& j, AnimationClip& clip) {
  clip = AnimationClip{};
  clip.name = j.at("name").get<std::string>();
  clip.length = j.value("length", 0.5f);
  const std::string ease = j.value("ease", "linear");
  if (ease != "linear" && ease != "smooth")
    throw std::invalid_argument("clip '" + clip.name + "': ease must be linear or smooth");
  clip.ease = ease == "smooth" ? ClipEase::Smooth : ClipEase::Linear;
  clip.endEvent = j.value("endEvent", "");
  for (const auto& t : j.at("tracks")) {
    ClipTrack track;
    // Not t.value("path", ""): GCC 12 at -O3 inlines that into a false -Wnull-dereference.
    if (t.contains("path")) track.path = t.at("path").get<std::string>();
    const std::string property = t.at("property").get<std::string>();
    if (property == "position")
      track.property = ClipProperty::Position;
    else if (property == "scale")
      track.property = ClipProperty::Scale;
    else if (property == "color")
      track.property = ClipProperty::Color;
    else
      throw std::invalid_argument("clip '" + clip.name + "': unknown property '" + property + "'");
    // The property has to be known by now, because it decides how ReadVec reads the numbers.
    if (t.contains("from")) track.from = ReadVec(t.at("from"), track.property);
    track.to = ReadVec(t.at("to"), track.property);
    clip.tracks.push_back(std::move(track));
  }
}

// A clip of the same name is replaced in its slot, so names stay unique and the other clips keep
// their indexes.
void ClipPlayer::AddClip(AnimationClip clip) {
  for (AnimationClip& existing : clips_)
    if (existing.name == clip.name) {
      existing = std::move(clip);
      return;
    }
  clips_.push_back(std::move(clip));
}

// The pointer goes into clips_, so do not hold it across AddClip, which may move the elements.
const AnimationClip* ClipPlayer::GetClip(const std::string& clipName) const {
  for (const AnimationClip& clip : clips_)
    if (clip.name == clipName) return &clip;
  return nullptr;
}

bool ClipPlayer::IsPlaying(const std::string& clipName) const {
  return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == clipName;
}

void ClipPlayer::SetEventHandler(const std::string& eventName, std::function<void()> handler) {
  for (auto& [key, existing] : handlers_)
    if (key == eventName) {
      existing = std::move(handler);
      return;
    }
  handlers_.emplace_back(eventName, std::move(handler));
}

bool ClipPlayer::Play(const std::string& clipName) {
  const AnimationClip* clip = GetClip(clipName);
  if (!clip) {
    Log::Warning("ClipPlayer on '" + name() + "': no clip named '" + clipName + "'");
    return false;
  }
  // Kept as an index because, unlike the pointer, it still names the same clip after clips_ grows.
  playing_ = static_cast<int>(clip - clips_.data());
  time_ = 0.f;
  live_.clear();
  for (const ClipTrack& track : clip->tracks) {
    Live live;
    Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
    live.target = target;
    if (!target)
      Log::Warning("Clip '" + clipName + "' on '" + name() + "': no transform at '" + track.path +
                   "'");
    else
      live.from = track.from ? *track.from : Read(*target, track.property);
    // An entry is added even when the target was not found, so that live_[i] keeps matching
    // tracks[i]; Apply skips the empty ones.
    live_.push_back(live);
  }
  // Shows the start values right away instead of on the next frame. It comes after the loop so
  // that all omitted "from" values are read before anything is written.
  Apply(0.f);
  return true;
}

// Targets stay where the tween left them, and neither clipEnded nor the end event is raised.
void ClipPlayer::Stop() {
  playing_ = -1;
}

// Must pick the same component as Write, in the same order, or a track without "from" would start
// from a value it does not animate. A target with no graphic or sprite reads as white.
glm::vec4 ClipPlayer::Read(Transform& t, ClipProperty p) const {
  switch (p) {
    case ClipProperty::Position:
      if (auto* rt = t.gameObject().GetComponent<RectTransform>())
        return {rt->anchoredPosition, t.localPosition().z, 0.f};
      return {t.localPosition(), 0.f};
    case ClipProperty::Scale:
      return {t.localScale(), 0.f};
    case ClipProperty::Color:
      if (auto* g = t.gameObject().GetComponent<Graphic>())
        return {g->color().r, g->color().g, g->color().b, g->color().a};
      if (auto* s = t.gameObject().GetComponent<SpriteRenderer>())
        return {s->color().r, s->color().g, s->color().b, s->color().a};
      return glm::vec4(1.f);
  }
  return glm::vec4(0.f);
}

void ClipPlayer::Write(Transform& t, ClipProperty p, const glm::vec4& v) const {
  switch (p) {
    case ClipProperty::Position:
      if (auto* rt = t.gameObject().GetComponent<RectTransform>())
        rt->anchoredPosition = {v.x, v.y};
      else
        t.setLocalPosition({v.x, v.y, v.z});
      break;
    case ClipProperty::Scale:
      t.setLocalScale({v.x, v.y, v.z});
      break;
    case ClipProperty::Color:
      if (auto* g = t.gameObject().GetComponent<Graphic>())
        g->setColor({v.x, v.y, v.z, v.w});
      else if (auto* s = t.gameObject().GetComponent<SpriteRenderer>())
        s->setColor({v.x, v.y, v.z, v.w});
      break;
  }
}

// Needs a playing clip, since playing_ is used as an index unchecked. `t` is the fraction of the
// clip that has passed.
void ClipPlayer::Apply(float t) {
  const AnimationClip& clip = clips_[static_cast<size_t>(playing_)];
  float k = std::clamp(t, 0.f, 1.f);
  // Smooth easing starts and ends slowly: 0.25 becomes 0.15625, 0.5 stays 0.5, and 0 and 1 are
  // unchanged.
  if (clip.ease == ClipEase::Smooth) k = k * k * (3.f - 2.f * k);
  for (size_t i = 0; i < live_.size(); ++i)
    if (Transform* target = live_[i].target.get())
      Write(*target, clip.tracks[i].property,
            live_[i].from + (clip.tracks[i].to - live_[i].from) * k);
}

void ClipPlayer::OnAnimate() {
  Advance(gameObject().world().time().deltaTime);
}

void ClipPlayer::Advance(float dt) {
  if (playing_ < 0) return;
  const AnimationClip& clip = clips_[static_cast<size_t>(playing_)];
  time_ += dt;
  // A zero or negative length jumps to the end values and finishes on the first Advance, with no
  // division by zero.
  const float length = std::max(clip.length, 0.f);
  // 0.3 seconds into a 0.4 second clip gives 0.75. The final step may exceed 1, which Apply
  // clamps, so the end values are written before the clip finishes.
  Apply(length > 0.f ? time_ / length : 1.f);
  if (time_ < length) return;
  // Copied because a listener may add clips or change the list, which could leave the `clip`
  // reference dangling.
  const std::string clipName = clip.name, endEvent = clip.endEvent;
  // Cleared before the callbacks so that a listener can Play the next clip without it being reset
  // here afterwards.
  playing_ = -1;
  clipEnded.Invoke(clipName);
  if (endEvent.empty()) return;
  for (auto& [key, handler] : handlers_)
    if (key == endEvent) {
      // Registering an empty function is a way to accept the end event silently: nothing is called
      // and no warning is logged.
      if (handler) handler();
      return;
    }
  Log::Warning("Clip '" + clipName + "' on '" + name() + "': no handler for its end event '" +
               endEvent + "'");
}

}  // namespace engine
