// Draws the picture quiz's content into the assets folder: every category's pictures, its
// object template "QuizPrefabs/QuizCategory" + index, its list icon, and the level grid's lock.
//
//   quiz_art [--assets DIR] [--emoji FILE] [--font FILE]
//
// The same fonts give the same bytes on every run: the drawing is seeded by the answers, uses no
// clock and no platform random numbers.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content.h"
#include "draw.h"

namespace fs = std::filesystem;
using namespace quizart;

namespace {

constexpr int kPictureSize = 256;
constexpr int kIconSize = 128;
// Counts only pictures that were drawn. A category below this is reported and makes the run fail,
// but its prefab is still written.
constexpr int kMinimumPictures = 20;
const char* kSidecar = "{\"version\": 1, \"mipmaps\": true, \"wrapMode\": \"Clamp\", \"filterMode\": \"Bilinear\"}\n";

// Binary mode keeps each "\n" as one byte on every platform, so the output does not depend on
// where the tool runs.
bool WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// The extensions are appended with += because replace_extension would cut a name at its last dot:
// "Mt. Fuji" has to become "Mt. Fuji.png". The sidecar is written only once the PNG has succeeded.
bool WritePicture(const pics::Image& img, const fs::path& noExt) {
  fs::create_directories(noExt.parent_path());
  fs::path png = noExt, side = noExt;
  png += ".png";
  side += ".texture.json";
  bool ok = img.WritePng(png.string()) && WriteText(side, kSidecar);
  if (!ok) std::fprintf(stderr, "cannot write %s\n", png.string().c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = QUIZ_ART_DEFAULT_ASSETS;
  std::string emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  std::string textFont;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i];
    if (key == "--assets") assets = argv[i + 1];
    else if (key == "--emoji") emojiFont = argv[i + 1];
    else if (key == "--font") textFont = argv[i + 1];
    else {
      std::fprintf(stderr, "unknown option %s\n", key.c_str());
      return 2;
    }
  }
  // Resolved after the loop, so the default font follows --assets wherever that option stands on
  // the command line.
  if (textFont.empty()) textFont = assets + "/Fonts/DejaVuSans-Bold.ttf";
  Fonts fonts;
  // Both fonts must open before anything is deleted below; a wrong font path then leaves the
  // existing pictures untouched.
  if (!fonts.emoji.Open(emojiFont) || !fonts.text.Open(textFont)) return 1;

  const fs::path root = fs::path(assets) / "QuizPrefabs";
  // Whatever the tool owns is drawn again from nothing, so a renamed answer leaves no file behind.
  fs::remove_all(root / "Pictures");
  fs::remove_all(root / "Icons");
  // Errors are collected here instead of ending the run, so one pass reports them all and the exit
  // code still becomes 1.
  bool ok = true;
  int total = 0;
  // The quiz's tile in the mini-games list: six category pictures under a question mark.
  pics::Canvas tile(400, 560);
  tile.Gradient({{0.0f, pics::Hex("#FFE5EF")}, {tile.H(), pics::Hex("#E6DDFF")}});
  int tilePictures = 0;
  for (const Category& cat : Categories()) {
    // Answers need to be unique only within a category, because each category writes to its own
    // folder.
    std::set<std::string> answers;
    nlohmann::json lvl = nlohmann::json::array();
    for (size_t i = 0; i < cat.entries.size(); ++i) {
      const Entry& e = cat.entries[i];
      // Two equal answers would share one file name, and the later picture would overwrite the
      // earlier one.
      if (!answers.insert(e.answer).second) {
        std::fprintf(stderr, "%s: \"%s\" twice\n", cat.enumName.c_str(), e.answer.c_str());
        ok = false;
      }
      pics::Canvas canvas(kPictureSize, kPictureSize);
      // A picture that fails is left out of the prefab's list and of the total, and the loop goes
      // on with the next entry.
      if (!DrawPicture(canvas, fonts, cat, e, static_cast<int>(i))) {
        ok = false;
        continue;
      }
      canvas.img.Clamp();
      // Relative to the assets folder and without extension; the same string names the file and
      // goes into the prefab, so the two cannot drift apart.
      const std::string resource = "QuizPrefabs/Pictures/" + cat.enumName + "/" + e.answer;
      // The write stands left of && so that it still runs after an earlier failure; the other way
      // round, the first error would stop all further output.
      ok = WritePicture(canvas.img, fs::path(assets) / resource) && ok;
      if (i == 0 && tilePictures < 6 && cat.resourceIndex % 3 == 1) {
        pics::Image small = canvas.img.Resampled(0, 0, kPictureSize, kPictureSize, 150, 150);
        // Fills two columns and three rows from the top left. The fourth picture (tilePictures 3)
        // gets column 1, row 1 and lands at x 215, y 210; the right column ends at 365, which
        // leaves the same 35 pixel margin as on the left.
        const int col = tilePictures % 2, row = tilePictures / 2;
        tile.img.Composite(small, 35 + col * 180, 40 + row * 170);
        ++tilePictures;
      }
      if (i == 0) {
        pics::Image icon = canvas.img.Resampled(0, 0, kPictureSize, kPictureSize, kIconSize, kIconSize);
        ok = WritePicture(icon, root / "Icons" / cat.enumName) && ok;
      }
      lvl.push_back(resource);
      ++total;
    }
    if (static_cast<int>(lvl.size()) < kMinimumPictures) {
      std::fprintf(stderr, "%s: only %zu pictures\n", cat.enumName.c_str(), lvl.size());
      ok = false;
    }
    // The explicit array call keeps "components" a JSON array although it holds a single object.
    // The library sorts object keys, so the order written here does not show in the file.
    nlohmann::json doc = {
        {"version", 1},
        {"root",
         {{"name", "QuizCategory" + std::to_string(cat.resourceIndex)},
          {"components",
           nlohmann::json::array({{{"type", "QuizLevelHelper"},
                                   {"currentLvlType", {{"name", cat.displayName}, {"lvl", lvl}}}}})}}}};
    ok = WriteText(root / ("QuizCategory" + std::to_string(cat.resourceIndex) + ".prefab.json"), doc.dump(2) + "\n") && ok;
  }
  // Painted after the loop so that the disc and the question mark lie on top of the six pictures.
  tile.Shape(pics::Circle(0.5f, tile.H() * 0.5f, 0.16f), {0, 0, 1, tile.H()}, pics::Hex("#F25B8F"));
  fonts.text.Draw(tile, "?", 0.5f, tile.H() * 0.5f, 0.18f, pics::Hex("#FFFFFF"), 0.3f);
  tile.img.Clamp();
  ok = WritePicture(tile.img, root / "UI" / "Tile") && ok;
  pics::Canvas lock(kIconSize, kIconSize);
  DrawLock(lock);
  lock.img.Clamp();
  ok = WritePicture(lock.img, root / "UI" / "Lock") && ok;
  std::printf("%d pictures in %zu categories%s\n", total, Categories().size(), ok ? "" : " (with errors)");
  return ok ? 0 : 1;
}
