#include "platform/store/prefs.h"

#include "platform/store/data_folder.h"

namespace platform {
namespace {

std::unique_ptr<PrefsStore>& Current() {
  static std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
  return store;
}

}  // namespace

bool Prefs::Open(const std::filesystem::path& path) {
  Use(PrefsStore::Open(path));
  return Store().IsPersistent();
}

bool Prefs::OpenInDataFolder() { return Open(DataFolder::Root() / FileName); }

void Prefs::Use(std::unique_ptr<PrefsStore> store) {
  // The old store is destroyed, and so flushed, before the new one takes over.
  Current() = store ? std::move(store) : PrefsStore::InMemory();
}

void Prefs::Close() { Use(nullptr); }

PrefsStore& Prefs::Store() { return *Current(); }

}  // namespace platform
