/*
 * Edits level templates as JSON trees: a level is read whole, nodes are found by component type or
 * by the name path a reference gives, changed in place, and the whole is written back. Read lets
 * through only an object with a root object, which later steps such as Renumber rely on. Pointers
 * into a tree hold only until an array they run through grows, so a search is repeated after an
 * insertion. Fix, GetHintLines and SetHintLines work in memory alone, while FixAll, RecordHint and
 * Renumber touch the disk. New contents go through Write, which swaps in a finished temporary
 * file.
 */
#include "minigames/glass/tools/aqua_level_file.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/core/log.h"

namespace glass {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::Log;

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The first component of that type, or null; the pointer goes into node itself, so writing through
// it changes the level.
json* FindComponent(json& node, const char* type) {
  if (!node.is_object() || !node.contains("components") || !node["components"].is_array()) return nullptr;
  for (json& c : node["components"])
    if (c.is_object() && c.value("type", std::string()) == type) return &c;
  return nullptr;
}

// Every node of the tree, the root first.
void Walk(json& node, const std::function<void(json&)>& visit, int depth = 0) {
  // Nodes more than 64 levels below the root are not visited, which bounds the recursion on a
  // malformed file.
  if (!node.is_object() || depth > 64) return;
  visit(node);
  if (node.contains("children") && node["children"].is_array())
    for (json& child : node["children"]) Walk(child, visit, depth + 1);
}

// A node by the path a template reference names ("Hint", "Markers/Spout"), from the root.
json* FindByPath(json& root, const std::string& path) {
  // An empty path names the root itself. Among siblings of the same name the first wins, and a
  // child without a name counts as GameObject.
  json* node = &root;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (!node->contains("children") || !(*node)["children"].is_array()) return nullptr;
    json* next = nullptr;
    for (json& child : (*node)["children"])
      if (child.is_object() && child.value("name", std::string("GameObject")) == part) {
        next = &child;
        break;
      }
    if (!next) return nullptr;
    node = next;
  }
  return node;
}

json* ReferencedNode(json& root, const json& level, const char* field) {
  if (!level.contains(field) || !level[field].is_string()) return nullptr;
  return FindByPath(root, level[field].get<std::string>());
}

json ColorJson(const platform::Color& c) { return json::array({c.r, c.g, c.b, c.a}); }

// Needs two finite numbers up front and ignores further elements, so a 3D position works too. When
// the shape is wrong, x and y keep the caller's values, which Fix uses as defaults.
bool Vec2Of(const json& value, float& x, float& y) {
  if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) return false;
  x = value[0].get<float>();
  y = value[1].get<float>();
  return std::isfinite(x) && std::isfinite(y);
}

}  // namespace

fs::path AquaLevelFile::PathOf(const fs::path& folder, int number) {
  return folder / (std::string(kFilePrefix) + std::to_string(number) + kFileExtension);
}

std::optional<int> AquaLevelFile::NumberOf(const fs::path& file) {
  const std::string name = file.filename().string();
  const std::string prefix = kFilePrefix, extension = kFileExtension;
  // The length test comes first, so the subtractions below cannot wrap round and at least one
  // character is left for the number.
  if (name.size() <= prefix.size() + extension.size() || !StartsWith(name, kFilePrefix) ||
      name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
    return std::nullopt;
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
  // A leading zero is refused, so a number has just one file name: Aqua_Level_7.prefab.json gives
  // 7 and Aqua_Level_07.prefab.json gives nothing. At most six digits keep stoi within int.
  if (digits.empty() || digits.size() > 6 || digits[0] == '0') return std::nullopt;
  for (char ch : digits)
    if (ch < '0' || ch > '9') return std::nullopt;
  return std::stoi(digits);
}

std::optional<json> AquaLevelFile::Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error(file.string() + ": cannot be read");
    return std::nullopt;
  }
  json level = json::parse(in, nullptr, false);
  if (level.is_discarded() || !level.is_object()) {
    Log::Error(file.string() + ": not a JSON object");
    return std::nullopt;
  }
  if (!level.contains("root") || !level["root"].is_object()) {
    Log::Error(file.string() + ": root: missing");
    return std::nullopt;
  }
  return level;
}

bool AquaLevelFile::Write(const fs::path& file, const json& level) {
  // Beside the target, so the rename stays in one directory, and the added ending keeps NumberOf
  // from taking it for a level.
  fs::path temporary = file;
  temporary += ".writing";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      Log::Error(file.string() + ": cannot be written");
      return false;
    }
    out << level.dump(1) << '\n';
    // Flushed before the check, so that a full disk shows up here, while the old file is still in
    // place.
    out.flush();
    if (!out) {
      Log::Error(file.string() + ": writing failed; the level is unchanged");
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) {
    Log::Error(file.string() + ": cannot be replaced (" + ec.message() + "); the level is unchanged");
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

HintLines AquaLevelFile::GetHintLines(const json& level) {
  HintLines out;
  if (!level.contains("root")) return out;
  // Walk and FindComponent take a mutable node, so the const level is searched through this copy;
  // hint points into it and must not outlive it.
  json copy = level["root"];
  const json* hint = nullptr;
  Walk(copy, [&](json& node) {
    if (!hint) hint = FindComponent(node, "Aqua_Hint");
  });
  if (!hint || !hint->contains("lines") || !(*hint)["lines"].is_array()) return out;
  for (const json& line : (*hint)["lines"]) {
    std::vector<platform::Vector2> points;
    if (line.is_array())
      for (const json& p : line) {
        float x = 0, y = 0;
        // A malformed point is dropped, but its line stays, even when empty, so the count of lines
        // matches the file's.
        if (Vec2Of(p, x, y)) points.push_back({x, y});
      }
    out.push_back(std::move(points));
  }
  return out;
}

bool AquaLevelFile::SetHintLines(json& level, const HintLines& lines) {
  if (!level.contains("root") || !level["root"].is_object()) return false;
  json& root = level["root"];
  // Looked up before anything changes: a level without an Aqua_Level is refused with its JSON
  // untouched.
  json* levelComponent = nullptr;
  Walk(root, [&](json& node) {
    if (!levelComponent) levelComponent = FindComponent(node, "Aqua_Level");
  });
  if (!levelComponent) {
    Log::Error("level file: no Aqua_Level to hold the hint");
    return false;
  }
  json points = json::array();
  for (const auto& line : lines) {
    json l = json::array();
    for (const auto& p : line) l.push_back(json::array({p.x, p.y}));
    points.push_back(std::move(l));
  }
  json* hint = nullptr;
  Walk(root, [&](json& node) {
    if (!hint) hint = FindComponent(node, "Aqua_Hint");
  });
  if (hint) {
    (*hint)["lines"] = std::move(points);
    return true;
  }
  // No hint yet: a child of the root that the level points at.
  if (!root.contains("children") || !root["children"].is_array()) root["children"] = json::array();
  std::string name = kHintName;
  // References find a node by name and take the first match, so a name already used by a child of
  // the root would lead to the wrong node: Hint is tried, then Hint2, Hint3 and so on.
  for (int k = 2; FindByPath(root, name); ++k) name = std::string(kHintName) + std::to_string(k);
  root["children"].push_back({{"name", name}, {"components", json::array({{{"type", "Aqua_Hint"}, {"lines", points}}})}});
  // The push may have moved the level's component: find it again.
  levelComponent = nullptr;
  Walk(root, [&](json& node) {
    if (!levelComponent) levelComponent = FindComponent(node, "Aqua_Level");
  });
  (*levelComponent)["hintObject"] = name;
  return true;
}

bool AquaLevelFile::RecordHint(const fs::path& record, int number, const HintLines& lines) {
  json all = json::object();
  std::error_code ec;
  if (fs::exists(record, ec)) {
    std::ifstream in(record, std::ios::binary);
    all = json::parse(in, nullptr, false);
    if (all.is_discarded() || !all.is_object()) {
      // Not overwritten: the hints kept there would be lost.
      Log::Error(record.string() + ": not a JSON object; the drawn hint is not recorded there");
      return false;
    }
  }
  json l = json::array();
  for (const auto& line : lines) {
    json points = json::array();
    for (const auto& p : line) points.push_back(json::array({p.x, p.y}));
    l.push_back(std::move(points));
  }
  // Replaces only this level's entry; those of other levels are written back as they were read.
  all[std::to_string(number)] = std::move(l);
  return Write(record, all);
}

// What a level needs to look like every other: markers shown, the spout's nozzle at its origin
// and in the spout colour, hints in the hint colour, the size of boxes, platforms and triangles
// in their piece's size rather than in the object's scale, circles unturned.
std::vector<std::string> AquaLevelFile::Fix(json& level, int number, const FixSettings& settings) {
  std::vector<std::string> notes;
  const std::string label = std::string(kFilePrefix) + std::to_string(number);
  if (!level.contains("root") || !level["root"].is_object()) return notes;
  json& root = level["root"];
  json* levelComponent = nullptr;
  Walk(root, [&](json& node) {
    if (!levelComponent) levelComponent = FindComponent(node, "Aqua_Level");
  });
  if (levelComponent) {
    const json levelCopy = *levelComponent;
    if (json* spout = ReferencedNode(root, levelCopy, "waterSpawn")) {
      (*spout)["active"] = true;
      if (spout->contains("children") && (*spout)["children"].is_array() && !(*spout)["children"].empty()) {
        json& nozzle = (*spout)["children"][0];
        float x = 0, y = 0;
        float z = 0;
        if (nozzle.contains("position") && Vec2Of(nozzle["position"], x, y)) {
          if (nozzle["position"].size() > 2 && nozzle["position"][2].is_number()) z = nozzle["position"][2].get<float>();
          // Compared as a squared distance: an offset of about 0.00001 units or more is reported,
          // and the position is left as it is.
          if (x * x + y * y + z * z >= 1e-10f) notes.push_back(label + ": the spout's first child is not at the spout");
        }
        if (json* sprite = FindComponent(nozzle, "SpriteRenderer")) (*sprite)["color"] = ColorJson(settings.spoutColor);
      }
    }
    for (const char* marker : {"glass", "glass2"})
      if (json* node = ReferencedNode(root, levelCopy, marker)) (*node)["active"] = true;
  }
  Walk(root, [&](json& node) {
    const std::string name = node.value("name", std::string("GameObject"));
    if (name.size() < 5) return;
    if (StartsWith(name, "Hint")) {
      if (json* hint = FindComponent(node, "Aqua_Hint")) (*hint)["color"] = ColorJson(settings.hintColor);
      return;
    }
    json* piece = FindComponent(node, "Aqua_Piece");
    if (!piece) return;
    if (StartsWith(name, "Circ") || StartsWith(name, "Cric")) {
      node.erase("rotation");
      return;
    }
    if (!StartsWith(name, "Cube") && !StartsWith(name, "Plat") && !StartsWith(name, "Trian")) return;
    float sx = 1, sy = 1;
    // A scale that is already 1 by 1 ends here, so running the fix again does not enlarge a size
    // twice.
    if (!node.contains("scale") || !Vec2Of(node["scale"], sx, sy) || (sx == 1.0f && sy == 1.0f)) return;
    // Used for a piece that has no size. A size of [2, 0.2] with a scale of [3, 1] becomes size
    // [6, 0.2] and scale [1, 1]; a third scale element is kept.
    float w = 1.0f, h = 0.2f;
    if (piece->contains("size")) Vec2Of((*piece)["size"], w, h);
    (*piece)["size"] = json::array({w * sx, h * sy});
    json scale = node["scale"];
    scale[0] = 1.0f;
    scale[1] = 1.0f;
    node["scale"] = scale;
  });
  return notes;
}

int AquaLevelFile::FixAll(const fs::path& folder, const FixSettings& settings) {
  int written = 0;
  for (int n = 1; n <= kMaxLevelNumber; ++n) {
    const fs::path file = PathOf(folder, n);
    std::error_code ec;
    if (!fs::exists(file, ec)) continue;
    std::optional<json> level = Read(file);
    // An unreadable level is skipped, Read having logged why, and the remaining levels are still
    // fixed.
    if (!level) continue;
    for (const std::string& note : Fix(*level, n, settings)) Log::Info(note);
    // Counts each level written back, whether or not Fix changed it.
    if (Write(file, *level)) ++written;
  }
  return written;
}

// Reads and checks everything before the first rename, so a missing, unreadable or doubly listed
// file stops it with the folder as it was. Levels 2, 5 and 9 become 1, 2 and 3: the name with 2 is
// taken, but by a listed file, which is allowed.
bool AquaLevelFile::Renumber(const fs::path& folder, const std::vector<fs::path>& files) {
  std::set<fs::path> seen;
  std::vector<json> levels;
  for (const fs::path& file : files) {
    // Canonical paths make different spellings of one file count as the same, here and in the
    // check of the new names.
    if (!seen.insert(fs::weakly_canonical(file)).second) {
      Log::Error(file.string() + ": listed twice; nothing renumbered");
      return false;
    }
    std::optional<json> level = Read(file);
    if (!level) return false;
    levels.push_back(std::move(*level));
  }
  // A new name may only be one of the listed files or free: an unlisted level is never replaced.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path target = PathOf(folder, static_cast<int>(i) + 1);
    std::error_code ec;
    if (fs::exists(target, ec) && !seen.count(fs::weakly_canonical(target))) {
      Log::Error(target.string() + ": an unlisted level has this name; nothing renumbered");
      return false;
    }
  }
  // Every listed file first moves aside, so a new name never overwrites a level not yet read.
  std::vector<fs::path> moved;
  for (std::size_t i = 0; i < files.size(); ++i) {
    fs::path aside = files[i];
    aside += ".renumbering";
    std::error_code ec;
    fs::rename(files[i], aside, ec);
    if (ec) {
      Log::Error(files[i].string() + ": cannot be moved (" + ec.message() + "); renumbering undone");
      // moved[k] is files[k] under its temporary name, so the files already moved get their own
      // names back.
      for (std::size_t k = 0; k < moved.size(); ++k) fs::rename(moved[k], files[k], ec);
      return false;
    }
    moved.push_back(aside);
  }
  bool ok = true;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    levels[i]["root"]["name"] = std::string(kFilePrefix) + std::to_string(number);
    if (!Write(PathOf(folder, number), levels[i])) ok = false;
  }
  std::error_code ec;
  if (ok) {
    // The set-aside originals are deleted only once every new file has been written.
    for (const fs::path& aside : moved) fs::remove(aside, ec);
  } else {
    // After a failed write the originals take their old names again, replacing a new file that has
    // one of them.
    for (std::size_t k = 0; k < moved.size(); ++k) fs::rename(moved[k], files[k], ec);
  }
  return ok;
}

}  // namespace glass
