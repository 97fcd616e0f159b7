/*
 * Queues requested scene loads and works them off from the front, at most one per call of
 * ProcessLoads. Both kinds of request share one static state with the registered builders and the
 * active name, and LoadNow does the actual switch, with or without the queue. A scene has to be
 * registered before it is requested: an unknown name logs an error and queues nothing.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {
namespace {

struct PendingLoad {
  std::string name;
  std::shared_ptr<AsyncOperation> operation;  // null for a synchronous load
  int framesWaited = 0;
};

struct SceneState {
  std::unordered_map<std::string, SceneManager::Builder> builders;
  std::vector<PendingLoad> pending;
  std::string active;
};

SceneState& State() {
  // Created on first use, so scenes can be registered from static initialisers in other files.
  static SceneState s;
  return s;
}

// Frames an asynchronous load takes before its scene is built; long enough for a loading
// screen to show a frame, short enough to feel instant.
constexpr int kAsyncFrames = 2;

}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  State().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return State().builders.count(name) > 0; }

std::vector<std::string> SceneManager::SceneNames() {
  std::vector<std::string> names;
  for (auto& [n, b] : State().builders) names.push_back(n);
  // The map has no stable order; sorting gives callers the same list each time.
  std::sort(names.begin(), names.end());
  return names;
}

void SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return;
  }
  State().pending.push_back(PendingLoad{name, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  State().pending.push_back(PendingLoad{name, op, 0});
  return op;
}

bool SceneManager::IsLoading() { return !State().pending.empty(); }

const std::string& SceneManager::ActiveSceneName() { return State().active; }

bool SceneManager::LoadNow(const std::string& name) {
  auto& s = State();
  auto it = s.builders.find(name);
  if (it == s.builders.end()) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return false;
  }
  // The old objects go before the builder runs, so it does not build among them.
  if (World* w = World::Current()) w->DestroyNonSurvivors();
  s.active = name;
  Builder builder = it->second;  // the builder may register scenes
  builder();
  sceneLoaded.Invoke(name);
  return true;
}

void SceneManager::ProcessLoads() {
  auto& s = State();
  if (s.pending.empty()) return;
  PendingLoad& load = s.pending.front();
  if (load.operation) {
    ++load.framesWaited;
    // With two frames to wait, progress reads 0.45, then 0.9, and stays there while activation is
    // held back. Later requests wait behind this one.
    load.operation->SetProgress(std::min(0.9f, 0.9f * load.framesWaited / kAsyncFrames));
    if (load.framesWaited < kAsyncFrames || !load.operation->allowSceneActivation) return;
  }
  // Copied and taken off the queue before the load, because the builder may request another scene
  // and so move the vector's elements.
  PendingLoad done = load;
  s.pending.erase(s.pending.begin());
  // A later synchronous request replaces this one, as the last request wins.
  LoadNow(done.name);
  if (done.operation) done.operation->Complete();
}

void SceneManager::Reset() {
  auto& s = State();
  s.pending.clear();
  s.active.clear();
}

}  // namespace platform
