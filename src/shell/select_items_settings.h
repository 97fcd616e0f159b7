#pragma once
// The picture names of the catalogue, one entry per category index (0 = hard, 1 = easy, as
// Game::Mode): the resource folder of the category and, per tile index, the two pictures of
// the pair. They come from the categories of assets/Data/catalogue.json (its other sections
// serve other readers and are not read here):
//
//   {"version": 1,
//    "categories": [{"index": 0, "name": "Hard", "folder": "Pictures/Hard",
//                    "pairs": [{"id": "Farm", "firstSide": "Farm_1", "secondSide": "Farm_2", ...}, ...]},
//                   {"index": 1, "name": "Easy", "folder": "Pictures/Easy", "pairs": [...]}], ...}
//
// A tile index is a position in the store's lock catalogue as well, so a bad entry keeps its
// place: a category that is not an object stays empty, a pair that is not an object keeps
// empty names (that tile plays plain colours). A category without "index" takes its position.
// Problems are logged with the file and key.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace shell {

struct SelectItemSettings {
  // The two pictures of one tile (resource names inside the category's folder).
  struct Settings {
    std::string firstSide;
    std::string secondSide;
  };

  std::string name;  // resource folder of the category's pictures
  std::vector<Settings> settingsList;
};

class SelectItemsSettings : public platform::Component {
 public:
  static constexpr int kVersion = 1;
  static constexpr const char* kPath = "Data/catalogue";
  static constexpr int kMaxCategory = 15;

  std::vector<SelectItemSettings> selectItems;

  // Replaces selectItems with the file's; false (logged) when the file is missing or unusable,
  // which leaves the list empty.
  bool Load(std::string_view path = kPath);
};

}  // namespace shell
