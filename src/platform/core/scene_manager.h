#pragma once
// Scenes are C++ builders registered by name. Loading one destroys the objects of the current
// scene (survivors stay) and runs the builder. A synchronous load happens at the end of the
// frame that asked for it; an asynchronous one over the following frames, with progress.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/async_operation.h"
#include "platform/core/event.h"

namespace platform {

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);
  static std::vector<std::string> SceneNames();

  static void LoadScene(const std::string& name);
  // Null (with an error line) when the scene is not registered.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static bool IsLoading();
  static const std::string& ActiveSceneName();

  // Raised after a scene's builder ran, with the scene's name.
  static inline Event<const std::string&> sceneLoaded;

  // Engine side: applies due loads; called once per frame after late update.
  static void ProcessLoads();
  // Loads at once, outside any frame (start-up and tests).
  static bool LoadNow(const std::string& name);
  static void Reset();
};

}  // namespace platform
