#include "platform/store/pictures_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/core/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path& Override() {
  static fs::path root;
  return root;
}

bool IsPictureName(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == "png" || ext == "jpg" || ext == "jpeg";
}

}  // namespace

void PicturesFolder::SetRoot(const fs::path& root) { Override() = root; }

fs::path PicturesFolder::Root() {
  if (!Override().empty()) return Override();
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return fs::path(xdg);
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / "Pictures";
  return {};
}

std::vector<std::string> PicturesFolder::List(std::size_t limit) {
  std::vector<std::pair<fs::file_time_type, std::string>> found;
  std::error_code ec;
  const fs::path root = Root();
  if (root.empty() || !fs::is_directory(root, ec)) return {};
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc) || fileEc) continue;
    const std::string name = it->path().filename().string();
    if (!IsPictureName(name)) continue;
    auto when = it->last_write_time(fileEc);
    found.emplace_back(fileEc ? fs::file_time_type{} : when, name);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < found.size() && names.size() < limit; ++i) names.push_back(found[i].second);
  return names;
}

std::optional<std::vector<std::uint8_t>> PicturesFolder::Read(std::string_view name, std::size_t maxBytes) {
  const std::string text(name);
  if (text.empty() || text.find('/') != std::string::npos || text.find('\\') != std::string::npos || text == "." ||
      text == ".." || !IsPictureName(text)) {
    Log::Warning("Pictures folder: \"" + text + "\" is not a picture of the folder; not read");
    return std::nullopt;
  }
  const fs::path path = Root() / text;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || !fs::is_regular_file(path, ec)) {
    Log::Warning("Pictures folder: cannot read \"" + text + "\"");
    return std::nullopt;
  }
  if (size > maxBytes) {
    Log::Warning("Pictures folder: \"" + text + "\" is larger than " + std::to_string(maxBytes) + " bytes; not read");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    Log::Warning("Pictures folder: cannot read \"" + text + "\"");
    return std::nullopt;
  }
  return bytes;
}

}  // namespace platform
