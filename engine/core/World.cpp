/*
 * Runs one world: it owns the scenes, objects and subsystems and drives them through the phases of
 * a frame. Attaching, switching and reparenting lead to Reconcile, which compares a component's
 * flags with its state and calls the create, enable and disable hooks; first starts are queued for
 * RunStarts. Destroy only queues; the end of the frame applies it, and DestroyImmediate releases
 * memory when the outermost WalkScope ends. Freed registry slots stay null until ApplyEndOfFrame
 * compacts them, so walks by index hold. The current world is a process-wide pointer that Frame
 * and the destructor set for their own duration.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

World* g_current = nullptr;

// Every live world in creation order; when the current one ends, the newest left takes over.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

bool IsLive(World* world) {
  auto& worlds = LiveWorlds();
  return std::find(worlds.begin(), worlds.end(), world) != worlds.end();
}

// Runs one hook; an exception ends that hook only and is logged, as it would end one handler.
template <typename Call>
void Guarded(Component& c, const char* hook, Call&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(c.name() + "." + hook + " failed: " + e.what());
  } catch (...) {
    Log::Error(c.name() + "." + hook + " failed");
  }
}

// Lets a fixed step run when rounding leaves the accumulator a hair short: 5e-10 seconds below the
// step still counts as full, and Frame then sets the tiny negative rest to zero.
constexpr double kStepSlack = 1e-9;

}  // namespace

CurrentScope::CurrentScope(World& world) : outer_(g_current) {
  g_current = &world;
}

CurrentScope::~CurrentScope() {
  // The outer world may have ended inside the scope, so its pointer is looked up among the live
  // worlds before it is used.
  if (outer_ && IsLive(outer_))
    g_current = outer_;
  else
    g_current = LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

World::World(WorldOptions options) : random_(options.seed) {
  LiveWorlds().push_back(this);
  // Not a scope: the new world stays current after construction.
  g_current = this;
  input_.SetScreenSize(options.screenWidth, options.screenHeight);
  // Both scenes must exist before the first object, since CreateObject uses activeScene_ without a
  // check.
  persistentScene_ = &NewScene("DontDestroyOnLoad", true);
  activeScene_ = &NewScene("Untitled", false);
  components_.reserve(1024);
  objects_.reserve(1024);
  startQueue_.reserve(256);
  startScratch_.reserve(256);
  destroyQueue_.reserve(64);
  appEvents_.reserve(8);
}

World::~World() {
  {
    CurrentScope scope(*this);  // hooks run during teardown reach this world's state
    shuttingDown_ = true;
    // Subsystems let go of the objects while these still exist. They are deleted only after the
    // scenes are empty, so the objects' last hooks can still reach them.
    ForEachSubsystem([](Subsystem& s) { s.Shutdown(); });
    routines_.StopEverything();
    // Destroy every scene's objects, the persistent ones last.
    for (auto& scene : scenes_)
      if (!scene->persistent) UnloadScene(*scene);
    UnloadScene(*persistentScene_);
    // Once more, for routines that the objects' last hooks started.
    routines_.StopEverything();
    subsystems_.clear();
    // The game's static state goes last: the objects' last hooks may still read it.
    locals_.Clear();
    auto& worlds = LiveWorlds();
    // Taken off the list while the scope is still open, so that the scope's end cannot make this
    // world current again.
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
  }
  if (g_current == this) g_current = LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

World& World::Current() {
  if (!g_current) throw std::logic_error("no world is running");
  return *g_current;
}

World* World::TryCurrent() {
  return g_current;
}

namespace detail {

LocalStore& CurrentLocalStore() {
  // Without a world, values go to a store of the process, and a world created later uses its own
  // instead.
  if (World* world = g_current) return world->locals();
  static LocalStore* process = new LocalStore;  // never destroyed: read until the very end
  return *process;
}

const InputState& CurrentInput() {
  return World::Current().input();
}

std::uint32_t NewLocalKey() {
  static std::atomic<std::uint32_t> next{1};  // 0 means "no key yet"
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace detail

Scene& World::NewScene(const std::string& name, bool persistent) {
  auto scene = std::make_unique<Scene>();
  scene->name = name;
  scene->handle = nextSceneHandle_++;
  scene->persistent = persistent;
  scene->roots.reserve(64);
  Scene& ref = *scene;
  // Scenes are held by pointer, so references to them stay valid when scenes_ grows.
  scenes_.push_back(std::move(scene));
  return ref;
}

// The persistent scene is passed over, and of several scenes with one name the oldest wins.
Scene* World::FindScene(const std::string& name) const {
  for (const auto& scene : scenes_)
    if (scene->name == name && !scene->persistent) return scene.get();
  return nullptr;
}

std::vector<Transform*>& World::RootsOf(Scene* scene) {
  return scene ? scene->roots : activeScene_->roots;
}

Scene& World::NewScene(const std::string& name) {
  return NewScene(name, false);
}

void World::SetActiveScene(Scene& scene) {
  activeScene_ = &scene;
}

// DestroyImmediate takes the root off this list, so the front is read afresh each time, and roots
// that hooks add meanwhile go too.
void World::UnloadScene(Scene& scene) {
  while (!scene.roots.empty()) DestroyImmediate(scene.roots.front()->gameObject());
}

// Drops the scene's record only. Its objects must be gone by now, since their scene_ would be left
// pointing at freed memory.
void World::RemoveScene(Scene& scene) {
  const bool wasActive = activeScene_ == &scene;
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                               [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; }),
                scenes_.end());
  if (!wasActive) return;
  // Another loaded scene takes over, the newest; with none left, an empty one.
  activeScene_ = nullptr;
  for (auto& s : scenes_)
    if (!s->persistent) activeScene_ = s.get();
  if (!activeScene_) activeScene_ = &NewScene("Untitled", false);
}

// ---------------------------------------------------------------------------------------------
// Subsystems

Subsystem* World::FindSubsystem(std::type_index type) const {
  for (const auto& [t, subsystem] : subsystems_)
    if (t == type) return subsystem.get();
  // Those waiting for the phase to end count too, so a subsystem is found at once and cannot be
  // installed twice.
  for (const auto& [t, subsystem] : addedDuringPhase_)
    if (t == type) return subsystem.get();
  return nullptr;
}

void World::AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem) {
  if (FindSubsystem(type)) throw std::logic_error("subsystem installed twice");
  subsystem->world_ = this;
  // One made while the subsystems run joins them after the phase, so the walk stays valid.
  if (walkingSubsystems_) {
    addedDuringPhase_.emplace_back(type, std::move(subsystem));
    return;
  }
  InsertInOrder(type, std::move(subsystem));
}

void World::InsertInOrder(std::type_index type, std::unique_ptr<Subsystem> subsystem) {
  const int order = static_cast<int>(subsystem->order());
  // Goes before the first entry of a higher order, so equal orders keep the sequence of insertion.
  // With 100 and 400 present, 200 lands between them.
  auto at = std::find_if(subsystems_.begin(), subsystems_.end(), [&](const auto& entry) {
    return static_cast<int>(entry.second->order()) > order;
  });
  subsystems_.emplace(at, type, std::move(subsystem));
}

template <typename Call>
void World::ForEachSubsystem(Call&& call) {
  // Only the outermost walk inserts the waiting subsystems; a nested one doing so would shift the
  // vector under the outer loop.
  const bool outer = walkingSubsystems_;
  walkingSubsystems_ = true;
  for (auto& entry : subsystems_) call(*entry.second);
  walkingSubsystems_ = outer;
  if (outer) return;
  while (!addedDuringPhase_.empty()) {
    auto entry = std::move(addedDuringPhase_.back());
    addedDuringPhase_.pop_back();
    InsertInOrder(entry.first, std::move(entry.second));
  }
}

// ---------------------------------------------------------------------------------------------
// Objects and components

GameObject& World::CreateObject(std::string name) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& ref = *object;
  ref.serial_ = nextSerial_++;
  ref.scene_ = activeScene_;
  ref.registryIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  ++liveObjects_;
  // The transform is placed by hand, not through AttachComponent: it is absent from components_,
  // and Reconcile and FreeSubtree treat it apart.
  auto transform = std::make_unique<Transform>();
  Transform& t = *transform;
  ref.transform_ = &t;
  t.gameObject_ = &ref;
  t.created_ = true;
  ref.components_.push_back(std::move(transform));
  activeScene_->roots.push_back(&t);
  return ref;
}

void World::AttachComponent(GameObject& object, Component& component) {
  component.gameObject_ = &object;
  component.serial_ = nextSerial_++;
  component.registryIndex_ = components_.size();
  components_.push_back(&component);
  ++liveComponents_;
  // Inside a build the hooks are held back until the objects are put together; the outermost
  // EndBuild runs them.
  if (buildDepth_ > 0) {
    component.deferred_ = true;
    deferred_.push_back(&component);
    return;
  }
  Reconcile(component);
}

void World::EndBuild() {
  if (buildDepth_ == 0) throw std::logic_error("EndBuild without BeginBuild");
  if (--buildDepth_ > 0) return;
  // Hooks may build again (a pool instantiating copies); take this build's list first.
  std::vector<Component*> built;
  built.swap(deferred_);
  // All flags are cleared before the first hook runs, because Reconcile ignores a deferred
  // component and a hook may switch on a later one of the same build.
  for (Component* c : built) c->deferred_ = false;
  for (Component* c : built)
    if (!c->gameObject().destroyRequested_) Reconcile(*c);
}

// mark is an index into objects_, and everything from it on counts as made by the recipe. That
// holds only if no compaction has moved the entries since the mark was taken.
void World::AbandonSince(std::size_t mark) {
  // Nothing the failed recipe made has woken: drop its components from the held-back list,
  // then free its objects (no hooks run for components that were never created).
  auto madeByIt = [&](const Component* c) { return c->gameObject_->registryIndex_ >= mark; };
  deferred_.erase(std::remove_if(deferred_.begin(), deferred_.end(), madeByIt), deferred_.end());
  for (size_t i = mark; i < objects_.size(); ++i) {
    GameObject* made = objects_[i].get();
    if (!made) continue;
    // Its topmost ancestor that the recipe made too (it may hang below an older object).
    Transform* top = made->transform_;
    while (top->parent_ && top->parent_->gameObject().registryIndex_ >= mark) top = top->parent_;
    DestroyImmediate(top->gameObject());
  }
}

// Brings one component in line with its flags; with nothing to change it calls no hook. Dying
// objects are left out, as DestroyImmediate switches their components off itself.
void World::Reconcile(Component& c) {
  GameObject& go = *c.gameObject_;
  if (c.deferred_ || &c == go.transform_ || go.dying_) return;
  const bool active = go.activeInHierarchy_;
  // Creation needs only an active object: a disabled component gets OnCreate too, but not
  // OnEnable.
  if (active && !c.created_) {
    c.created_ = true;
    Guarded(c, "OnCreate", [&] { c.OnCreate(); });
  }
  // Read from the fields again, since OnCreate may have switched the object or the component off.
  const bool shouldLive = go.activeInHierarchy_ && c.enabled_ && c.created_;
  if (shouldLive && !c.live_) {
    GoLive(c);
    // A component switched off and on again before its start is still in the queue; startQueued_
    // keeps it from entering twice.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  } else if (!shouldLive && c.live_) {
    LeavePlay(c);
  }
  // Routines end when the object goes inactive; a component that is merely disabled keeps them.
  if (!go.activeInHierarchy_) routines_.StopAll(c);
}

void World::GoLive(Component& c) {
  // Set before the hook, so that a Reconcile set off by OnEnable sees the new state and does not
  // enable twice.
  c.live_ = true;
  RefreshHooks(c);
  c.ResumeListening();
  Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::LeavePlay(Component& c) {
  c.live_ = false;
  RefreshHooks(c);
  c.PauseListening();
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::RefreshHooks(Component& c) {
  // The order must be that of Hook, because RunHook picks the list by the enum's value. Remove is
  // also called for components that are in no list, so it has to accept that.
  const bool flags[] = {c.updates_, c.animates_, c.lateUpdates_};
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (c.live_ && flags[i])
      hooks_[i].Add(c, c.serial_);
    else
      hooks_[i].Remove(c, c.serial_);
  }
}

std::vector<GameObject*>& World::Scratch() {
  // Lists are reused by depth: a hook that starts another walk takes the next one. Callers hold a
  // reference meanwhile, so scratch_ must keep its lists in place when it grows, and they must be
  // released in reverse order.
  if (scratchDepth_ == scratch_.size()) {
    scratch_.emplace_back();
    scratch_.back().reserve(64);
  }
  auto& list = scratch_[scratchDepth_++];
  list.clear();
  return list;
}

void World::ReleaseScratch() {
  --scratchDepth_;
}

void World::RefreshActive(GameObject& object, bool parentActive,
                          std::vector<GameObject*>& changed) {
  // A child keeps its own switch while its parent is off, so one that was switched off stays off
  // when the parent comes back.
  bool active = parentActive && object.activeSelf_;
  if (active != object.activeInHierarchy_) {
    object.activeInHierarchy_ = active;
    changed.push_back(&object);
  }
  for (Transform* child : object.transform_->children_)
    RefreshActive(child->gameObject(), active, changed);
}

void World::ReconcileSubtreeOf(std::vector<GameObject*>& changed) {
  // Flags of the whole subtree are settled first; then the hooks run, parents before children.
  // Each component is brought in line with the flags as they are when its turn comes, so a
  // hook that switches something back is respected.
  for (size_t i = 0; i < changed.size(); ++i) {
    GameObject& go = *changed[i];
    // While this is set SetActive refuses the object, so its own hooks cannot flip it halfway
    // through its components. The loop goes by index because a hook may add a component.
    go.changingActive_ = true;
    for (size_t k = 0; k < go.components_.size(); ++k) Reconcile(*go.components_[k]);
    go.changingActive_ = false;
  }
}

void World::SetActive(GameObject& object, bool active) {
  // Tested first, so a call that asks for the present state passes without a warning.
  if (object.activeSelf_ == active) return;
  if (object.changingActive_) {
    Log::Warning(object.name() + ": SetActive ignored while it is being switched");
    return;
  }
  object.activeSelf_ = active;
  RefreshHierarchy(object);
}

void World::RefreshHierarchy(GameObject& object) {
  Transform* parent = object.transform_->parent_;
  bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
  // Keeps objects that a hook destroys in memory until the changed list has been walked.
  WalkScope walk(*this);
  auto& changed = Scratch();
  RefreshActive(object, parentActive, changed);
  ReconcileSubtreeOf(changed);
  ReleaseScratch();
}

void World::SetEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  Reconcile(component);
}

// Changes scene_ throughout the subtree; the root lists are the caller's to update.
void World::MoveToScene(GameObject& object, Scene* scene) {
  object.scene_ = scene;
  for (Transform* child : object.transform_->children_) MoveToScene(child->gameObject(), scene);
}

void World::Destroy(GameObject& object) {
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  // Queued as a checked handle, so an object freed before the end of the frame is skipped. Only
  // the object itself is flagged: its children go on taking hooks until ApplyDestroys.
  destroyQueue_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (&component == component.gameObject_->transform_) {
    Log::Warning("A transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  destroyComponentQueue_.emplace_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
  Transform& root = object.transform_->root();
  GameObject& rootObject = root.gameObject();
  if (rootObject.scene_ == persistentScene_) return;
  // The list is found through the old scene_, so it must be edited before MoveToScene overwrites
  // that.
  auto& roots = RootsOf(rootObject.scene_);
  roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
  persistentScene_->roots.push_back(&root);
  MoveToScene(rootObject, persistentScene_);
}

void World::DestroyImmediate(GameObject& object) {
  // Every component of the subtree leaves play first (OnDisable), then is told it goes
  // (OnDestroy), then the memory is released. A hook that destroys an object of the subtree
  // again changes nothing; and while any switch or destruction is walking its lists (this
  // call came from one of their hooks), the memory is released only when the walk ends.
  if (object.dying_) return;
  WalkScope walk(*this);
  auto& subtree = Scratch();
  subtree.push_back(&object);
  // The list grows while it is walked, parents before children. The whole subtree is marked dying
  // before any hook runs, which is what turns a nested call into a no-op.
  for (size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->destroyRequested_ = true;
    subtree[i]->dying_ = true;
    for (Transform* child : subtree[i]->transform_->children_)
      subtree.push_back(&child->gameObject());
  }
  for (size_t i = 0; i < subtree.size(); ++i) {
    GameObject& go = *subtree[i];
    for (size_t k = 0; k < go.components_.size(); ++k) {
      Component& c = *go.components_[k];
      if (c.live_) LeavePlay(c);
      // Reconcile ignores dying objects, so routines are stopped here directly, and again below
      // for those that a hook started.
      routines_.StopAll(c);
    }
  }
  for (size_t i = 0; i < subtree.size(); ++i) {
    GameObject& go = *subtree[i];
    for (size_t k = 0; k < go.components_.size(); ++k) {
      Component& c = *go.components_[k];
      if (c.created_ && &c != go.transform_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
      routines_.StopAll(c);
    }
  }
  ReleaseScratch();
  // Done after the hooks, which may still look at the parent. If an ancestor is waiting to be
  // freed too, it no longer lists this object, so FreeSubtree reaches it once and not twice.
  object.transform_->DetachFromParent();
  pendingFrees_.push_back(&object);
}

World::WalkScope::~WalkScope() {
  if (--world_.walkDepth_ > 0) return;
  // The outermost walk is over: nothing holds the dying objects any more.
  while (!world_.pendingFrees_.empty()) {
    GameObject* object = world_.pendingFrees_.back();
    // Off the list before it is freed: a destructor that destroys something opens a walk of its
    // own, whose end drains this same list.
    world_.pendingFrees_.pop_back();
    world_.FreeSubtree(*object);
  }
}

void World::FreeSubtree(GameObject& object) {
  // Children first; the list is copied because each child detaches itself as it goes.
  while (!object.transform_->children_.empty()) {
    Transform* child = object.transform_->children_.back();
    object.transform_->children_.pop_back();
    child->parent_ = nullptr;
    FreeSubtree(child->gameObject());
  }
  for (auto& c : object.components_)
    if (c.get() != object.transform_) Unregister(*c);
  // The slot is emptied but kept, so the indices of the others stay right. The object no longer
  // exists after this line.
  objects_[object.registryIndex_].reset();
  --liveObjects_;
  ++freedSinceCompact_;
}

void World::Unregister(Component& c) {
  // The component must have left play before, for nothing here takes it out of the hook lists.
  components_[c.registryIndex_] = nullptr;
  --liveComponents_;
  ++freedSinceCompact_;
  if (c.startQueued_) {
    // This list is not being walked, so the entry can be erased; RunStarts walks the other by
    // index, so there it becomes null.
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), &c), startQueue_.end());
    // It may also wait in the list of the starts now running.
    std::replace(startScratch_.begin(), startScratch_.end(), &c, static_cast<Component*>(nullptr));
  }
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::Frame(float dt) {
  // Static accessors such as Time read this world for the whole frame, even if another was current
  // before.
  CurrentScope scope(*this);
  inFrame_ = true;
  FramePhaseClock phases(phaseTimes_);

  ++time_.frameCount;
  // 1. Input, lifecycle, UI presses.
  input_.BeginFrame();
  DeliverAppEvents();
  // A paused application's game stands still: no game time passes in its frames.
  const bool running = !applicationPaused();
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = running ? dt : 0.f;
  if (running) time_.time += static_cast<double>(dt);
  routines_.BeginFrame(time_.frameCount, time_.time);
  ForEachSubsystem([&](Subsystem& s) {
    if (running || s.runsWhilePaused()) s.Input();
  });
  phases.End(FramePhase::InputAndUi);

  if (!running) {
    PausedFrame(dt, phases);
    return;
  }

  // 2. Fixed steps.
  time_.fixedAccumulator += static_cast<double>(dt);
  const double step = static_cast<double>(time_.fixedDeltaTime);
  int steps = 0;
  // At a step of 1/60, a frame of 1/30 second runs two steps. One of 0.5 second would need thirty:
  // eight run, and the remaining 0.367 or so is cut to one step, so the debt does not burden the
  // following frames.
  while (time_.fixedAccumulator + kStepSlack >= step && steps < time_.maxFixedStepsPerFrame) {
    ForEachSubsystem([&](Subsystem& s) { s.FixedStep(time_.fixedDeltaTime); });
    time_.fixedAccumulator -= step;
    ++steps;
  }
  if (steps == time_.maxFixedStepsPerFrame)
    time_.fixedAccumulator = std::min(time_.fixedAccumulator, step);
  if (time_.fixedAccumulator < 0.0) time_.fixedAccumulator = 0.0;
  phases.End(FramePhase::FixedPhysics);
  phases.FixedSteps(steps);

  // 3. and 4.
  RunStarts();
  RunHook(Hook::Update);
  ForEachSubsystem([&](Subsystem& s) { s.Update(dt); });
  phases.End(FramePhase::StartsAndUpdates);

  // 5. and 6.
  routines_.ResumeFrameWaits();
  phases.End(FramePhase::FrameRoutines);
  RunHook(Hook::Animate);
  RunHook(Hook::LateUpdate);
  phases.End(FramePhase::AnimationAndLate);

  // 7. and 8.
  ForEachSubsystem([](Subsystem& s) { s.Draw(); });
  phases.End(FramePhase::Draw);
  routines_.ResumeEndOfFrame();
  phases.End(FramePhase::EndOfFrameRoutines);

  // 9.
  ApplyEndOfFrame();
  phases.End(FramePhase::DestructionAndLoads);

  inFrame_ = false;
}

// The rest of a frame of a paused application: what keeps running behind the game updates
// and draws with the frame's real length; the game's hooks, physics and routines wait.
void World::PausedFrame(float dt, FramePhaseClock& phases) {
  // Phases without work are still ended, in the order of a running frame, so the clock sees the
  // same sequence.
  phases.End(FramePhase::FixedPhysics);
  phases.FixedSteps(0);
  // RunStarts is not called in a paused frame, so this reaches only components that started
  // earlier and have updatesWhilePaused_ set.
  RunHook(Hook::Update, true);
  ForEachSubsystem([&](Subsystem& s) {
    if (s.runsWhilePaused()) s.Update(dt);
  });
  phases.End(FramePhase::StartsAndUpdates);
  phases.End(FramePhase::FrameRoutines);
  phases.End(FramePhase::AnimationAndLate);
  ForEachSubsystem([](Subsystem& s) {
    if (s.runsWhilePaused()) s.Draw();
  });
  phases.End(FramePhase::Draw);
  phases.End(FramePhase::EndOfFrameRoutines);
  ApplyEndOfFrame();
  phases.End(FramePhase::DestructionAndLoads);
  inFrame_ = false;
}

void World::DeliverAppEvents() {
  for (size_t i = 0; i < appEvents_.size(); ++i) {
    // Copied, since a handler may post another event and make the vector reallocate; the index
    // loop then delivers that one in this pass too.
    const PostedAppEvent posted = appEvents_[i];
    if (appEventTap_ && posted.source == PauseSource::Platform) appEventTap_(posted.event);
    const auto bit = static_cast<std::uint8_t>(posted.source);
    const bool wasPaused = applicationPaused();
    switch (posted.event) {
      case AppEvent::Pause:
        // One bit for each source. If two sources pause, the second changes nothing to announce,
        // and the game resumes only when both bits are cleared. Repeated pauses from one source
        // need a single resume.
        pausedBy_ |= bit;
        break;
      case AppEvent::Resume:
        pausedBy_ &= static_cast<std::uint8_t>(~bit);
        break;
      case AppEvent::Quit:
        NotifyApplicationQuit();
        continue;
    }
    if (applicationPaused() == wasPaused) continue;
    const bool paused = applicationPaused();
    ForEachSubsystem([paused](Subsystem& s) { s.ApplicationPause(paused); });
    NotifyApplicationPause(paused);
  }
  appEvents_.clear();
}

void World::NotifyApplicationPause(bool paused) {
  // By index, since a hook may add components; slots freed since the last compaction are null.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->live_) Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

void World::NotifyApplicationQuit() {
  quitRequested_ = true;
  if (quitNotified_) return;  // quitting happens once
  quitNotified_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->live_) Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

void World::RunStarts() {
  // Starts may enable further components; those start in this pass too.
  while (!startQueue_.empty()) {
    startScratch_.clear();
    startScratch_.swap(startQueue_);
    for (size_t i = 0; i < startScratch_.size(); ++i) {
      Component* c = startScratch_[i];
      if (!c) continue;  // freed by an earlier start
      c->startQueued_ = false;
      if (c->started_) continue;
      // Dropped, not kept waiting: started_ is still false, so Reconcile queues the component
      // again when it next goes live.
      if (!c->live_ || c->destroyRequested_ || c->gameObject_->destroyRequested_) continue;
      // Set before the call, so a start that throws is logged once and not repeated.
      c->started_ = true;
      Guarded(*c, "OnStart", [&] { c->OnStart(); });
    }
  }
  // Unregister does not look here for a component whose turn has passed, so no such pointer may
  // stay behind.
  startScratch_.clear();
}

void World::RunHook(Hook hook, bool paused) {
  // Only the components that take this hook; those made during the walk have not started and
  // wait a frame.
  hooks_[static_cast<size_t>(hook)].Walk([&](Component& c) {
    // Checked at each turn, as an earlier component's hook may have switched this one off or asked
    // for its destruction.
    if (!c.live_ || !c.started_) return;
    if (paused && !c.updatesWhilePaused_) return;
    if (c.destroyRequested_ || c.gameObject_->destroyRequested_) return;
    switch (hook) {
      case Hook::Update:
        Guarded(c, "OnUpdate", [&] { c.OnUpdate(); });
        break;
      case Hook::Animate:
        Guarded(c, "OnAnimate", [&] { c.OnAnimate(); });
        break;
      case Hook::LateUpdate:
        Guarded(c, "OnLateUpdate", [&] { c.OnLateUpdate(); });
        break;
    }
  });
}

void World::ApplyDestroys() {
  // Hooks may queue more while these run, so each pass takes the lists away and the loop ends once
  // nothing new has come.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyQueue_);
    for (auto& ref : objects)
      if (GameObject* go = ref.get()) DestroyImmediate(*go);
    // Taken after the objects: a component that was freed with its object has an empty handle by
    // now.
    std::vector<Ref<Component>> components;
    components.swap(destroyComponentQueue_);
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      GameObject& go = *c->gameObject_;
      if (c->live_) LeavePlay(*c);
      routines_.StopAll(*c);
      if (c->created_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
      routines_.StopAll(*c);
      // The registry and the start lists let go first; erasing the owning pointer below deletes
      // the component.
      Unregister(*c);
      auto owned = std::find_if(go.components_.begin(), go.components_.end(),
                                [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
      if (owned != go.components_.end()) go.components_.erase(owned);
    }
  }
}

// Destruction runs on both sides of the subsystems' turn: what the frame asked to destroy goes
// before scenes load, and what the loading asked to destroy still goes in this frame.
void World::ApplyEndOfFrame() {
  ApplyDestroys();
  ForEachSubsystem([](Subsystem& s) { s.EndOfFrame(); });  // requested scene loads
  ApplyDestroys();
  // Left until here so that indices hold during the frame. Order is kept: of A, null, C the last
  // moves from index 2 to 1, and its registryIndex_ must follow, since freeing uses it to find the
  // slot.
  if (freedSinceCompact_ > 0) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr),
                      components_.end());
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->registryIndex_ = i;
    freedSinceCompact_ = 0;
  }
}

void Destroy(GameObject& object) {
  object.world().Destroy(object);
}
void Destroy(Component& component) {
  component.gameObject().world().Destroy(component);
}
void DontDestroyOnLoad(GameObject& object) {
  object.world().DontDestroyOnLoad(object);
}

}  // namespace engine
