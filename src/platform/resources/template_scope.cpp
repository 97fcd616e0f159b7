/*
 * Resolves object paths from the template's root, labels messages with the file and runs the steps
 * queued for the finished tree.
 */
#include "platform/resources/template_scope.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace platform {

GameObject* TemplateScope::FindObject(const std::string& path, const std::string& key) const {
  if (!root) return nullptr;
  if (path.empty() || path == ".") return root;
  if (Transform* t = root->transform.Find(path)) return t->gameObject;
  Error(key, "no object at '" + path + "' in the template");
  return nullptr;
}

void TemplateScope::Error(const std::string& key, const std::string& reason) const {
  Log::Error(file + ": " + key + ": " + reason);
}

void TemplateScope::Warning(const std::string& key, const std::string& reason) const {
  Log::Warning(file + ": " + key + ": " + reason);
}

void TemplateScope::RunDeferred() {
  // Moved out first, so a step that calls Defer does not grow the vector being walked; its new
  // step waits for the next RunDeferred.
  auto steps = std::move(deferred);
  deferred.clear();
  for (auto& step : steps) step();
}

}  // namespace platform
