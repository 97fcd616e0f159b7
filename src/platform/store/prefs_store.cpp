/*
 * Serves typed preferences from an in-memory map and queues the changes for a writer that owns the
 * database. A setter or delete updates `values` first, then records the key's newest state in
 * `pending`, where an empty optional means a delete. EndFrame passes `pending` and `clearAll` to
 * the writer, and Flush waits on the number of that hand-over. Reads look only at `values`, so a
 * change must reach both maps or memory and file drift apart.
 */
#include "platform/store/prefs_store.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>

namespace platform {
namespace {

// Floats compare by bits so NaN equals itself and -0 differs from 0.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  // A type change counts as a change even when the numbers agree: int 1 and float 1 differ here,
  // so Set stores the new type.
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& path, const PrefsCheckpointOptions& options) {
  std::unique_ptr<PrefsStore> store(new PrefsStore());
  PrefsOpenMode mode = PrefsOpenMode::Memory;
  auto database = PrefsDatabase::Open(path, options, store->values, mode);
  if (mode != PrefsOpenMode::Memory) store->path = path;
  store->readOnly = mode == PrefsOpenMode::ReadOnly;
  // Without a database there is no writer, and EndFrame then just empties the queue.
  if (database) store->writer = std::make_unique<PrefsWriter>(std::move(database), options.commitInterval);
  return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

PrefsStore::~PrefsStore() {
  // Must come before the reset: the writer's destructor commits only what has already been handed
  // to it.
  EndFrame();
  // The writer's last round commits what was handed over.
  writer.reset();
}

void PrefsStore::Set(std::string_view key, PrefValue value) {
  auto it = values.find(key);
  if (it != values.end()) {
    // Writing what is already there changes nothing on disk: skip the queue.
    if (SameValue(it->second, value)) return;
    // Copied, because the queue entry below takes the value by move.
    it->second = value;
  } else {
    values.emplace(std::string(key), value);
  }
  // One entry per key: setting "a" to 1 and then 2 in one frame hands over only 2.
  auto queued = pending.find(key);
  if (queued != pending.end())
    queued->second = std::move(value);
  else
    pending.emplace(std::string(key), std::move(value));
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, PrefValue(value)); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, PrefValue(value)); }
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Set(key, PrefValue(std::in_place_type<std::string>, value));
}

// The pointer leads into `values`, so use it before the next change to the store.
const PrefValue* PrefsStore::Find(std::string_view key) const {
  auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  const PrefValue* v = Find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const PrefValue* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const PrefValue* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values.find(key);
  // What memory lacks, the file (with the queue applied) lacks too.
  if (it == values.end()) return;
  values.erase(it);
  // The delete is queued even for a key first set this frame, since a queued set may have replaced
  // an older value in the file.
  auto queued = pending.find(key);
  if (queued != pending.end())
    queued->second.reset();
  else
    pending.emplace(std::string(key), std::nullopt);
}

// The clear comes before whatever is in `pending`, so older queued changes can go. Set a,
// DeleteAll, Set b hands over the clear plus b alone.
void PrefsStore::DeleteAll() {
  values.clear();
  pending.clear();
  clearAll = true;
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values.size());
  for (const auto& entry : values) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

PrefType PrefsStore::Type(std::string_view key) const {
  const PrefValue* v = Find(key);
  return v ? TypeOf(*v) : PrefType::None;
}

std::optional<std::string> PrefsStore::ValueText(std::string_view key) const {
  const PrefValue* v = Find(key);
  if (!v) return std::nullopt;
  if (const int* i = std::get_if<int>(v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(v)) {
    char text[32];
    // The shortest form of a float needs about 15 characters at most, so 32 are enough. No
    // terminator is written; `result.ptr` marks the end.
    auto result = std::to_chars(text, text + sizeof text, *f);
    return std::string(text, result.ptr);
  }
  return std::get<std::string>(*v);
}

void PrefsStore::EndFrame() {
  if (pending.empty() && !clearAll) return;
  if (writer) {
    // Submit takes both by reference and leaves them empty and false, ready for the next frame.
    lastHandover = writer->Submit(clearAll, pending);
  } else {
    // Nothing keeps them: memory already holds every change.
    pending.clear();
    clearAll = false;
  }
}

bool PrefsStore::Flush() {
  EndFrame();
  // With nothing new queued this still waits for the previous hand-over, which may not be
  // committed yet.
  return !writer || writer->Wait(lastHandover);
}

int PrefsStore::CheckpointCount() const { return writer ? writer->Database().CheckpointCount() : 0; }
bool PrefsStore::LogCopiedBack() const { return writer && writer->Database().LogCopiedBack(); }
int PrefsStore::WriterCheckpointCount() const { return writer ? writer->Database().WriterCheckpointCount() : 0; }

}  // namespace platform
