#pragma once
// The running game: every scene object, the scenes they belong to, time, randomness, input,
// frame routines and the subsystems, and the frame loop that drives them. Building scenes
// from their recipes is the scene loader's (engine/scene/SceneLoader.h).
//
// One world is current at a time (the app's, or a test's); the engine's static facades
// (Time, Random, Input, SceneManager, ...) reach it through World::Current(). Several worlds
// may live at once: a frame, a load or the teardown of one makes it current while it runs, and
// the game's static state (WorldLocal) is held per world, so worlds never see each other's.
//
// While the application is paused (the platform sent the game to the background, or put a
// full-screen ad in front of it) the game stands still as it does on a phone: game time does
// not advance and phases 2 to 8 run only for what keeps running behind a paused game (the
// subsystems that say so, such as the ad network and drawing, and components that stand in
// for a person); platform events, deferred destruction and loads go on.
//
// The frame, in order (subsystems join phases 1, 2, 4 and 7 in their declared order):
//   1. input: apply this frame's platform events (ad overlays claim their presses there);
//      deliver pause, resume and quit; subsystems' Input (UI presses) before any game code
//   2. fixed physics steps (subsystems' FixedStep)
//   3. first-frame hooks of newly enabled components
//   4. per-frame hooks (OnUpdate), in creation order; then subsystems' Update (clocks of the
//      platform stand-ins)
//   5. routines waiting for the next frame, for seconds or on a predicate
//   6. animation (OnAnimate of animators and clip players), then late per-frame hooks
//      (OnLateUpdate: IK, aim targets, anything that must see this frame's final poses)
//   7. drawing (subsystems' Draw)
//   8. routines waiting for the end of the frame
//   9. deferred destruction, then subsystems' EndOfFrame (requested scene loads)

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FramePhaseTimes.h"
#include "engine/core/HookList.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"
#include "engine/input/Input.h"

namespace engine {

class GameObject;
class Component;
class Transform;

enum class LoadSceneMode { Single, Additive };

// A loaded scene: a name and its root objects. Objects marked to survive loads live in the
// persistent scene.
struct Scene {
  std::string name;
  int handle = 0;
  bool persistent = false;
  std::vector<Transform*> roots;
};

struct WorldOptions {
  std::uint64_t seed = 1;
  int screenWidth = 1280;
  int screenHeight = 720;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* TryCurrent();

  // Runs one frame of `dt` seconds (steps 1 to 8).
  void Frame(float dt);
  bool inFrame() const { return inFrame_; }
  // Benchmarks: while set, every frame writes how long each of its phases took there.
  void SetPhaseTimes(FramePhaseTimes* times) { phaseTimes_ = times; }

  TimeState& time() { return time_; }
  RandomGenerator& random() { return random_; }
  InputState& input() { return input_; }
  RoutineScheduler& routines() { return routines_; }
  // The values of the game's world-local statics.
  detail::LocalStore& locals() { return locals_; }

  // Platform lifecycle, delivered at the start of the next frame (or at once with `Notify`).
  enum class AppEvent : std::uint8_t { Pause, Resume, Quit };
  // Who pauses the application: the platform itself, or something it shows in front of the
  // game (a full-screen ad). The application is paused while either holds it; components hear a
  // pause when the first source pauses and a resume when the last resumes.
  enum class PauseSource : std::uint8_t { Platform = 1, Overlay = 2 };
  void PostAppEvent(AppEvent event, PauseSource source = PauseSource::Platform) {
    appEvents_.push_back({event, source});
  }
  void PostApplicationPause(bool paused, PauseSource source = PauseSource::Platform) {
    PostAppEvent(paused ? AppEvent::Pause : AppEvent::Resume, source);
  }
  void PostApplicationQuit() { PostAppEvent(AppEvent::Quit); }
  bool applicationPaused() const { return pausedBy_ != 0; }
  // Sees each of the platform's lifecycle events as a frame delivers it (a recording of the
  // run; an overlay's pauses follow from the game itself); an empty tap removes it.
  void SetAppEventTap(std::function<void(AppEvent)> tap) { appEventTap_ = std::move(tap); }
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();
  bool quitRequested() const { return quitRequested_; }
  bool quitNotified() const { return quitNotified_; }
  void RequestQuit() { quitRequested_ = true; }

  // Subsystems: made on first request, called in their declared order (Subsystem.h).
  template <typename T>
  T& Get();
  template <typename T>
  T* Find() const;
  template <typename T, typename... Args>
  T& Install(Args&&... args);

  // Scenes.
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene* FindScene(const std::string& name) const;
  std::vector<Transform*>& RootsOf(Scene* scene);
  // A new, empty scene; SetActiveScene makes it the one new roots land in.
  Scene& NewScene(const std::string& name);
  void SetActiveScene(Scene& scene);
  // Destroys every object of the scene, now.
  void UnloadScene(Scene& scene);
  // Forgets an unloaded scene; when it was the active one, the newest other loaded scene
  // (or a new empty one) takes over.
  void RemoveScene(Scene& scene);
  // Builds a registered scene at once (start-up and tests); false when it cannot be built.
  // Defined with the scene loader it hands the work to (engine/scene/SceneLoader.cpp).
  bool LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

  // Recipes run inside a build: the created and enabled hooks of what they make wait until
  // the outermost build ends, so a recipe wires its objects before any of them wakes up.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }
  // Marks where the objects made from now on begin; AbandonSince frees what was made after
  // the mark inside a build, running no hooks (a recipe that failed).
  std::size_t objectMark() const { return objects_.size(); }
  void AbandonSince(std::size_t mark);

  // Objects.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  // Applies the destructions asked for so far (the end of every frame does).
  void ApplyDestroys();
  void DontDestroyOnLoad(GameObject& object);
  size_t objectCount() const { return liveObjects_; }
  size_t componentCount() const { return liveComponents_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct PostedAppEvent {
    AppEvent event;
    PauseSource source;
  };

  // Called by GameObject, Component and Transform.
  GameObject& CreateObject(std::string name);
  void AttachComponent(GameObject& object, Component& component);
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);
  // Brings the subtree's effective switches in line with its own and its parent's, running
  // the hooks that takes (after SetActive and SetParent).
  void RefreshHierarchy(GameObject& object);
  void MoveToScene(GameObject& object, Scene* scene);

  // Brings a component's live state in line with its flags, running the hooks that takes.
  void Reconcile(Component& component);
  // A component goes live (its subscriptions resume, then OnEnable) or leaves play (its
  // subscriptions are taken back, then OnDisable).
  void GoLive(Component& component);
  void LeavePlay(Component& component);
  void RefreshActive(GameObject& object, bool parentActive, std::vector<GameObject*>& changed);
  void ReconcileSubtreeOf(std::vector<GameObject*>& changed);
  void RunStarts();
  enum class Hook : std::uint8_t { Update, Animate, LateUpdate };
  // With `paused`, only the components that update while the application is paused.
  void RunHook(Hook hook, bool paused = false);
  void PausedFrame(float dt, FramePhaseClock& phases);
  // Brings the component's places in the hook lists in line with its flags and live state.
  void RefreshHooks(Component& component);
  void ApplyEndOfFrame();
  void FreeSubtree(GameObject& object);
  void Unregister(Component& component);
  void DeliverAppEvents();
  Scene& NewScene(const std::string& name, bool persistent);
  Subsystem* FindSubsystem(std::type_index type) const;
  void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem);
  void InsertInOrder(std::type_index type, std::unique_ptr<Subsystem> subsystem);
  template <typename Call>
  void ForEachSubsystem(Call&& call);
  std::vector<GameObject*>& Scratch();
  void ReleaseScratch();
  // Held while hooks run over a list of objects; frees deferred meanwhile happen at its end.
  class WalkScope {
   public:
    explicit WalkScope(World& world) : world_(world) { ++world_.walkDepth_; }
    ~WalkScope();
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

   private:
    World& world_;
  };

  FramePhaseTimes* phaseTimes_ = nullptr;
  TimeState time_;
  RandomGenerator random_;
  InputState input_;
  RoutineScheduler routines_;
  detail::LocalStore locals_;

  std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems_;  // in order
  std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> addedDuringPhase_;
  bool walkingSubsystems_ = false;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;
  int nextSceneHandle_ = 1;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once freed
  std::vector<Component*> components_;                // creation order; null once freed
  size_t liveObjects_ = 0, liveComponents_ = 0;
  size_t freedSinceCompact_ = 0;
  std::uint64_t nextSerial_ = 1;

  std::array<HookList, 3> hooks_;  // the live components of each Hook, in creation order
  std::vector<Component*> startQueue_, startScratch_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;

  int buildDepth_ = 0;
  std::vector<Component*> deferred_;
  std::deque<std::vector<GameObject*>>
      scratch_;  // a deque: nested switches keep their lists in place
  size_t scratchDepth_ = 0;
  int walkDepth_ = 0;
  std::vector<GameObject*> pendingFrees_;  // destroyed objects whose memory waits for a walk

  std::vector<PostedAppEvent> appEvents_;
  std::function<void(AppEvent)> appEventTap_;
  std::uint8_t pausedBy_ = 0;  // the PauseSource bits holding the application paused
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  bool inFrame_ = false;
  bool shuttingDown_ = false;
};

// Makes a world current for a scope (a frame, a load, the teardown) and restores the one that
// was current before, unless that one ended meanwhile.
class CurrentScope {
 public:
  explicit CurrentScope(World& world);
  ~CurrentScope();
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

 private:
  World* outer_;
};

// Free-standing forms, as game code writes them.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);

template <typename T>
T& World::Get() {
  if (T* found = Find<T>()) return *found;
  return Install<T>();
}

template <typename T>
T* World::Find() const {
  return static_cast<T*>(FindSubsystem(std::type_index(typeid(T))));
}

template <typename T, typename... Args>
T& World::Install(Args&&... args) {
  auto subsystem = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *subsystem;
  AddSubsystem(std::type_index(typeid(T)), std::move(subsystem));
  return ref;
}
}  // namespace engine
