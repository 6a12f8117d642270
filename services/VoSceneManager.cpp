/*
 * Loads the scenes in one routine and afterwards answers lookups by name or index. Each name
 * passes through loadedScenesHandler: the routine queues it, waits for the load, and expects the
 * scene's VoScene to have taken it out by then. Sorting, reparenting and the two events come after
 * the last load, so a lookup made earlier finds only the scenes in so far, in arrival order.
 */
#include "services/VoSceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/routine/Wait.h"
#include "engine/scene/SceneManager.h"

VoSceneManager::OnSceneLoaded::OnSceneLoaded() {
  Add([] { engine::Log::Info("All Scenes Loading Completed!"); }, "log");
}

VoSceneManager::OnScenesLoadedCallback::OnScenesLoadedCallback() {
  Add([] { engine::Log::Info("All Scenes Callback Was Triggered"); }, "log");
}

void VoSceneManager::OnStart() {
  StartRoutine(LoadingScenes());
}

engine::Routine VoSceneManager::LoadingScenes() {
  loadedScenesHandler.clear();
  openingScenes.clear();
  loadedScenes.clear();
  for (size_t i = 0; i < voScenes.size(); ++i) {
    // A copy, because voScenes can change while the routine is suspended below.
    const std::string name = voScenes[i];
    auto load = engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
    // Queued before the routine first yields, so the name is waiting when the scene's VoScene has
    // its first frame.
    loadedScenesHandler.push_back(name);
    while (!load->isDone) co_await engine::NextFrame{};
    if (!load->succeeded) {
      // The engine said why; drop the name so it does not pair with the next scene's root.
      loadedScenesHandler.pop_back();
      continue;
    }
    // The scene's VoScene has had its first frame by now and claimed the name.
    if (!loadedScenesHandler.empty()) {
      engine::Log::Error("Scene " + name + " holds no VoScene at its root; it is left as loaded");
      loadedScenesHandler.pop_back();
    }
    engine::Log::Info("Scene " + name + " was loaded.");
  }
  engine::Log::Info("Sorting Scenes...");
  std::vector<VoScene*> sorted = loadedScenes;
  // Stable, so scenes with equal canvasOrder keep their arrival order: A, B, C with orders 1, 0, 1
  // become B, A, C.
  std::stable_sort(sorted.begin(), sorted.end(), [](const VoScene* a, const VoScene* b) {
    return a->canvasOrder < b->canvasOrder;
  });
  loadedScenes = std::move(sorted);
  engine::Transform* ui = canvas ? canvas.get() : &transform();
  for (VoScene* scene : loadedScenes)
    if (engine::Transform* sceneCanvas = scene->canvas.get()) sceneCanvas->SetParent(ui);
  onSceneLoaded();
  onScenesLoadedCallback();
}

VoScene* VoSceneManager::Find(const std::string& name) const {
  for (VoScene* scene : loadedScenes)
    if (scene->loadedScene == name) return scene;
  return nullptr;
}

VoScene& VoSceneManager::operator[](const std::string& name) {
  VoScene* scene = Find(name);
  if (!scene) {
    engine::Log::Error("Scene not found, " + name);
    throw std::out_of_range("no loaded scene is named " + name);
  }
  return *scene;
}

VoScene& VoSceneManager::operator[](int index) {
  // The cast to long keeps the upper bound readable for an empty list: it prints 0..-1 instead of
  // a wrapped size_t.
  if (index < 0 || static_cast<size_t>(index) >= loadedScenes.size())
    throw std::out_of_range("scene index " + std::to_string(index) + " is outside 0.." +
                            std::to_string(static_cast<long>(loadedScenes.size()) - 1));
  return *loadedScenes[static_cast<size_t>(index)];
}

// Loads nothing: it shows a scene that is already in. An unknown name is only logged, where
// operator[] would also throw.
void VoSceneManager::Load(const std::string& scene) {
  if (VoScene* found = Find(scene))
    found->Show();
  else
    engine::Log::Error("Scene not found, " + scene);
}

void VoSceneManager::Unload(const std::string& scene) {
  if (VoScene* found = Find(scene))
    found->Hide();
  else
    engine::Log::Error("Scene not found, " + scene);
}
