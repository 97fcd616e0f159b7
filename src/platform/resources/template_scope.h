#pragma once
// The object template being built: references written as paths are looked up in it once the
// whole tree exists, and problems are reported as "<file>: <key>: <reason>".
#include <functional>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class TemplateScope {
 public:
  explicit TemplateScope(std::string file) : file(std::move(file)) {}

  const std::string& File() const { return file; }
  GameObject* Root() const { return root; }
  void SetRoot(GameObject* object) { root = object; }

  // "." or "" is the root; "Body/Wheel" a path of child names below it. Logs an error under
  // key when nothing is there.
  GameObject* FindObject(const std::string& path, const std::string& key) const;

  void Error(const std::string& key, const std::string& reason) const;
  void Warning(const std::string& key, const std::string& reason) const;

  // Steps that need the finished tree (reference lookups); run in order by RunDeferred.
  void Defer(std::function<void()> step) { deferred.push_back(std::move(step)); }
  void RunDeferred();

 private:
  std::string file;
  GameObject* root = nullptr;
  std::vector<std::function<void()>> deferred;
};

}  // namespace platform
