/*
 * Turns a type and a resource path into a shared, cached object. A load cleans the path, answers
 * from the cache when it can, picks a file by the type's extensions and runs the registered
 * loader, remembering the result or the failure. All of it works on one State object, whose root,
 * type table and caches the static methods share. Entry points that need the type table register
 * the built-in loaders first. Loaders may call back in while they run, so state is looked up again
 * after them.
 */
#include "platform/resources/resources.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/core/log.h"
#include "platform/resources/builtin_loaders.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// The order of extensions decides which file wins: FindFileFor takes the first one that exists, so
// with ".png" before ".jpg" a folder holding both gives the .png.
struct TypeEntry {
  std::vector<std::string> extensions;  // in order of preference
  Resources::AnyLoader loader;
};

// Cache, loading and failed share one key, the type with the cleaned path. One picture loaded as
// Texture2D and as Sprite therefore makes two separate entries.
struct State {
  std::string root = Resources::DefaultRoot();
  std::map<std::type_index, TypeEntry> types;
  std::set<std::string> reserved;
  std::map<std::pair<std::type_index, std::string>, Resources::Loaded> cache;
  std::set<std::pair<std::type_index, std::string>> loading;
  // Files that failed to load, by what they were when they failed: asking again is answered
  // at once and silently until the file changes.
  std::map<std::pair<std::type_index, std::string>, std::string> failed;
  bool builtinsRegistered = false;
};

// The file's name, size and modification time: what must change before a failed load is tried
// again.
std::string FileStamp(const std::string& file) {
  // The error_code overloads keep a file that vanishes meanwhile from throwing; the stamp is then
  // the bare name, which differs from a full "name|size|time" stamp.
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return file;
  const auto time = fs::last_write_time(file, ec);
  if (ec) return file;
  return file + "|" + std::to_string(size) + "|" + std::to_string(time.time_since_epoch().count());
}

// Built on first use, so code running during static initialization can already register types. The
// default root is worked out at that moment.
State& S() {
  static State state;
  return state;
}

void EnsureBuiltins() {
  State& s = S();
  if (s.builtinsRegistered) return;
  // Set before the call: a registration made inside it comes back here through RegisterAny and
  // would otherwise recurse without end.
  s.builtinsRegistered = true;
  RegisterBuiltinLoaders();
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Cleans a resource path: '\' as '/', no empty or "." parts, no trailing slash. Paths that
// could leave the assets folder ("..", absolute) are refused with an error line.
bool NormalizePath(std::string_view in, std::string& out, bool allowEmpty) {
  std::string text(in);
  std::replace(text.begin(), text.end(), '\\', '/');
  // Tested after the backslashes are replaced, so "\Masks" is refused like "/Masks".
  if (!text.empty() && text.front() == '/') {
    Log::Error("Resources: refused path '" + text + "': absolute paths are not resources");
    return false;
  }
  // System calls end a name at the NUL, so the file opened would not be the one whose extension
  // was checked.
  if (text.find('\0') != std::string::npos) {
    Log::Error("Resources: refused a path with a NUL character");
    return false;
  }
  std::string clean;
  std::size_t start = 0;
  // The <= lets the part after a trailing slash, which is empty, pass through the loop once and
  // end it. "Masks//./Mask00/" splits into "Masks", "", ".", "Mask00" and "", and comes out as
  // "Masks/Mask00".
  while (start <= text.size()) {
    std::size_t slash = text.find('/', start);
    if (slash == std::string::npos) slash = text.size();
    std::string_view part(text.data() + start, slash - start);
    // Only a whole part counts, so a name such as "a..b" is accepted.
    if (part == "..") {
      Log::Error("Resources: refused path '" + text + "': it leaves the assets folder");
      return false;
    }
    if (!part.empty() && part != ".") {
      if (!clean.empty()) clean += '/';
      clean += part;
    }
    start = slash + 1;
  }
  // Refused without a log line, unlike the cases above. LoadAllAny passes allowEmpty because ""
  // means the assets folder itself.
  if (clean.empty() && !allowEmpty) return false;
  out = std::move(clean);
  return true;
}

std::string LastPart(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The longest registered extension the file name ends with ("" when none).
std::string OwningExtension(const std::string& fileName) {
  const State& s = S();
  std::string best;
  auto consider = [&](const std::string& ext) {
    // The name must be longer than the extension, so a file called just ".json" belongs to no
    // type. For "Level.prefab.json" both ".json" and ".prefab.json" match and the longer one is
    // kept.
    if (ext.size() > best.size() && fileName.size() > ext.size() && EndsWith(fileName, ext)) best = ext;
  };
  for (const auto& [type, entry] : s.types)
    for (const std::string& ext : entry.extensions) consider(ext);
  // Reserved suffixes compete by the same rule, which takes a file away from a type that loads a
  // shorter ending.
  for (const std::string& ext : s.reserved) consider(ext);
  return best;
}

bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::string FindFileFor(const TypeEntry& entry, const std::string& cleanPath) {
  if (S().root.empty()) return {};  // no assets folder: never fall back to the current folder
  const std::string name = LastPart(cleanPath);
  for (const std::string& ext : entry.extensions) {
    // Keeps a path from reaching a file of another type: "Level.prefab" asked for with ".json"
    // would give "Level.prefab.json", which ".prefab.json" owns.
    if (OwningExtension(name + ext) != ext) continue;
    fs::path candidate = fs::path(S().root) / (cleanPath + ext);
    if (IsRegularFile(candidate)) return candidate.string();
  }
  return {};
}

}  // namespace

std::string Resources::TypeName(std::type_index type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates with malloc, hence free; on failure the pointer is null, which free
  // accepts.
  std::free(demangled);
  // Strip namespaces outside any template arguments.
  std::size_t depth = 0, cut = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>' && depth > 0) --depth;
    // Remembers the start of the last part outside angle brackets: "a::B<c::D>" sets cut to 3 and
    // gives "B<c::D>".
    if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
  }
  return name.substr(cut);
}

void Resources::SetRoot(std::string folder) {
  State& s = S();
  s.root = std::move(folder);
  // Both maps are keyed by paths relative to the root, so their entries would answer for the old
  // folder.
  s.cache.clear();
  s.failed.clear();
}

std::string Resources::Root() { return S().root; }

std::string Resources::RootBesideProgram(const std::string& programFile) {
  std::error_code ec;
  // Resolves symbolic links, so a program started through a link still finds the folder beside its
  // real file. "/opt/game/bin/app" leads to a folder under "/opt/game/share".
  fs::path program = fs::weakly_canonical(programFile, ec);
  if (ec || program.empty()) return {};
  fs::path candidate = (program.parent_path() / ".." / "share" / "paillette").lexically_normal();
  if (!fs::is_directory(candidate, ec)) return {};
  return candidate.string();
}

std::string Resources::DefaultRoot() {
  std::error_code ec;
  // On Linux this link names the running executable. If it cannot be read the root stays empty and
  // FindFileFor finds nothing.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : RootBesideProgram(self.string());
}

void Resources::RegisterAny(std::type_index type, std::vector<std::string> extensions, AnyLoader loader) {
  // The built-in loaders must go in first, or their later registration would overwrite a loader
  // the caller sets here.
  EnsureBuiltins();
  TypeEntry& entry = S().types[type];
  entry.extensions = std::move(extensions);
  entry.loader = std::move(loader);
  // A replaced loader must not keep serving resources made by the old one.
  std::erase_if(S().cache, [&](const auto& item) { return item.first.first == type; });
}

void Resources::ReserveExtension(std::string extension) { S().reserved.insert(std::move(extension)); }

std::string Resources::FindFileAny(std::type_index type, std::string_view path) {
  EnsureBuiltins();
  auto it = S().types.find(type);
  std::string clean;
  if (it == S().types.end() || !NormalizePath(path, clean, false)) return {};
  return FindFileFor(it->second, clean);
}

bool Resources::Exists(std::string_view path) {
  EnsureBuiltins();
  std::string clean;
  if (!NormalizePath(path, clean, false)) return false;
  for (const auto& [type, entry] : S().types)
    if (!FindFileFor(entry, clean).empty()) return true;
  return false;
}

Resources::Loaded Resources::LoadAny(std::type_index type, std::string_view path) {
  EnsureBuiltins();
  State& s = S();
  auto entryIt = s.types.find(type);
  if (entryIt == s.types.end()) {
    Log::Error("Resources: no loader for type " + TypeName(type) + " ('" + std::string(path) + "')");
    return {};
  }
  std::string clean;
  if (!NormalizePath(path, clean, false)) return {};
  auto key = std::make_pair(type, clean);
  if (auto cached = s.cache.find(key); cached != s.cache.end()) {
    // A template entry holds a Ref and not ownership, so it can turn empty while it sits in the
    // cache; it is then loaded afresh.
    if (cached->second) return cached->second;
    s.cache.erase(cached);  // a template whose world has ended
  }
  const TypeEntry& entry = entryIt->second;
  std::string file = FindFileFor(entry, clean);
  if (file.empty()) return {};
  // Taken before the loader runs: if the file changes during a failing load, the stored stamp no
  // longer matches and the next request tries again.
  std::string stamp = FileStamp(file);
  if (auto failed = s.failed.find(key); failed != s.failed.end() && failed->second == stamp) return {};
  // Catches a loader that asks, directly or through other resources, for the key it is still
  // building. The type is part of the key, so a Sprite loader may load the Texture2D of the same
  // path.
  if (s.loading.count(key)) {
    Log::Error("Resources: '" + clean + "' refers to itself while loading (" + file + ")");
    return {};
  }
  s.loading.insert(key);
  AnyLoader loader = entry.loader;  // the loader may register types and move the map entry
  Loaded loaded = loader(file, LastPart(clean), clean);
  S().loading.erase(key);
  if (!loaded) {
    Log::Warning("Resources: cannot load '" + clean + "' from " + file + " (not tried again until it changes)");
    S().failed[key] = std::move(stamp);
    return {};
  }
  S().failed.erase(key);
  S().cache[key] = loaded;
  return loaded;
}

std::vector<Resources::Loaded> Resources::LoadAllAny(std::type_index type, std::string_view folder) {
  EnsureBuiltins();
  std::vector<Loaded> out;
  auto entryIt = S().types.find(type);
  std::string clean;
  if (entryIt == S().types.end() || S().root.empty() || !NormalizePath(folder, clean, true)) return out;
  // A copy, so the scan does not depend on the map entry.
  const std::vector<std::string> extensions = entryIt->second.extensions;
  std::set<std::string> names;  // sorted, one per name whatever the extension
  std::error_code ec;
  // A missing folder sets ec, the loop does not run and the result is empty.
  fs::directory_iterator it(fs::path(S().root) / clean, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    std::string fileName = it->path().filename().string();
    std::string ext = OwningExtension(fileName);
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
    // "Mask00.png" and "Mask00.jpg" both become "Mask00"; LoadAny then chooses the file by
    // extension order. Loading waits until the scan is over.
    names.insert(fileName.substr(0, fileName.size() - ext.size()));
  }
  for (const std::string& name : names)
    if (Loaded loaded = LoadAny(type, clean.empty() ? name : clean + "/" + name)) out.push_back(loaded);
  return out;
}

void Resources::UnloadUnused() {
  // Sprites hold their textures: repeat until nothing more is released.
  bool released = true;
  while (released) {
    released = false;
    for (auto it = S().cache.begin(); it != S().cache.end();) {
      const Loaded& l = it->second;
      // A count of 1 is the cache's own pointer. When a texture is visited before the sprite that
      // holds it, its count is still 2; the sprite goes in this pass and the texture in the next.
      bool unused = l.shared ? l.shared.use_count() == 1 : !l.object;
      if (unused) {
        it = S().cache.erase(it);
        released = true;
      } else {
        ++it;
      }
    }
  }
}

void Resources::ClearCache() {
  S().cache.clear();
  // Also lets files that failed be tried again although they have not changed.
  S().failed.clear();
}

std::size_t Resources::CachedCount() { return S().cache.size(); }

bool Resources::ReadFile(const std::string& file, std::string& out, std::string& reason) {
  // Opened at the end so that tellg gives the size.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) {
    reason = "cannot open the file";
    return false;
  }
  std::streamoff size = in.tellg();
  if (size < 0) {
    reason = "cannot read the file";
    return false;
  }
  std::string data(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  // An empty file skips the read and succeeds with an empty string. The caller's out is written
  // only after a complete read.
  if (size > 0 && !in.read(data.data(), size)) {
    reason = "read error";
    return false;
  }
  out = std::move(data);
  return true;
}

}  // namespace platform
