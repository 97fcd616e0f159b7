// Draws the picture catalogue and the design-making content into the assets folder.
//
//   pictures_catalogue [--assets DIR] [--font FILE] [--jobs N] [--only ID,ID...]
//
// Every run with the same font gives the same bytes: the drawing is seeded, uses no clock and
// no platform random numbers, and every file is written whole by one worker.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.h"
#include "emoji_font.h"
#include "make_textures.h"
#include "scenes.h"

namespace fs = std::filesystem;
using namespace pics;

namespace {

constexpr int kTileWidth = 256;
constexpr int kTileHeight = 460;
constexpr int kJpegQuality = 92;  // above 90 the encoder keeps full colour resolution
constexpr int kSwatchSize = 128;
constexpr int kMaskButtonSize = 160;
const char* kSidecar = "{\"version\": 1, \"mipmaps\": true, \"wrapMode\": \"Clamp\", \"filterMode\": \"Bilinear\"}\n";

// Held while a line is printed, so messages from different workers do not mix.
std::mutex logMutex;

void Say(const std::string& text) {
  std::lock_guard<std::mutex> lock(logMutex);
  std::fprintf(stdout, "%s\n", text.c_str());
}

// Binary mode keeps each newline as a single byte on every platform. A file that cannot be opened
// leaves the stream failed, and the result is false.
bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// Writes a picture (JPEG for opaque art, PNG where alpha matters) and its texture settings.
bool WriteTexture(const Image& img, const fs::path& pathNoExt, bool png) {
  // The image writers open files but do not create folders, so the parent must exist first.
  fs::create_directories(pathNoExt.parent_path());
  fs::path file = pathNoExt;
  // Appending with += extends the file name itself; the / operator would start a new path
  // component.
  file += png ? ".png" : ".jpg";
  bool ok = png ? img.WritePng(file.string()) : img.WriteJpeg(file.string(), kJpegQuality);
  fs::path side = pathNoExt;
  side += ".texture.json";
  // WriteText stands left of && so the settings are written even when the picture failed.
  ok = WriteText(side, kSidecar) && ok;
  if (!ok) Say("cannot write " + file.string());
  return ok;
}

// Removes what an earlier run left in a folder this tool owns, so renamed entries leave no
// stale files; only picture and settings files are touched.
void ClearFolder(const fs::path& dir) {
  // A folder that does not exist yet has nothing to clear. The loop below does not descend into
  // subfolders.
  if (!fs::is_directory(dir)) return;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::string name = entry.path().filename().string();
    // Compares whole suffixes because extension() would report only ".json" for a settings file,
    // and other JSON files have to stay.
    auto ends = [&](const std::string& s) { return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0; };
    if (ends(".jpg") || ends(".png") || ends(".texture.json")) fs::remove(entry.path());
  }
}

// Empty items are dropped, so "a,,b" gives a and b.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

// Counts regular files at every depth, settings files included; a missing folder counts as 0.
uintmax_t FolderBytes(const fs::path& dir) {
  uintmax_t total = 0;
  if (!fs::exists(dir)) return 0;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) total += e.file_size();
  return total;
}

}  // namespace

// Checks the arguments, the assets folder and the font before changing anything, then clears old
// output on a full run, queues the jobs, lets the workers drain the queue and finally writes the
// JSON files. Returns 2 for bad usage, 1 when a check or a job failed, 0 otherwise.
int main(int argc, char** argv) {
#ifdef PICTURES_CATALOGUE_DEFAULT_ASSETS
  std::string assets = PICTURES_CATALOGUE_DEFAULT_ASSETS;
#else
  std::string assets = "assets";
#endif
  std::string font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  // hardware_concurrency may report 0, so the default is held between 1 and 8. A --jobs value has
  // the lower limit only.
  unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::set<std::string> only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Advances i past the value it returns, so the loop does not read that value as an option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--assets") assets = value();
    else if (a == "--font") font = value();
    else if (a == "--jobs") jobs = static_cast<unsigned>(std::max(1, std::atoi(value().c_str())));
    else if (a == "--only") for (auto& id : Split(value())) only.insert(id);
    else {
      std::fprintf(stderr, "usage: %s [--assets DIR] [--font FILE] [--jobs N] [--only ID,ID...]\n", argv[0]);
      return 2;
    }
  }
  const fs::path root(assets);
  // Masks/ holds input for the mask buttons and also identifies the folder. The test must stay
  // ahead of ClearFolder, or a mistyped path could lose its pictures.
  if (!fs::is_directory(root / "Masks")) {
    std::fprintf(stderr, "%s is not the assets folder (no Masks/ in it)\n", assets.c_str());
    return 1;
  }
  {
    // Tries the font once before any output is deleted; the workers open their own copies later.
    EmojiFont probe;
    if (!probe.Open(font)) return 1;
  }

  PriceLadder ladder;
  std::vector<CategoryOut> cats(2);
  cats[0] = {0, "Hard", "Pictures/Hard", "SelectTextures/Hard", HardPairs(), {}};
  cats[1] = {1, "Easy", "Pictures/Easy", "SelectTextures/Easy", EasyPairs(), {}};
  for (CategoryOut& c : cats) c.locks = PlanLocks(c.pairs.size(), ladder);
  const std::vector<TextureDef> textures = MakeTextures();
  const std::vector<MaskDef> masks = Masks();

  // With --only, just the named pairs are redrawn: no clearing, textures, mask buttons or
  // catalogue. An id that matches no pair adds no job, and a list holding only commas leaves the
  // set empty, which means a full run.
  const bool full = only.empty();
  if (full)
    for (const char* dir : {"Pictures/Hard", "Pictures/Easy", "SelectTextures/Hard", "SelectTextures/Easy", "Color", "ColorButtons", "MaskButtons"})
      ClearFolder(root / dir);

  // Every job is one whole pair or one texture: workers share nothing but the job counter.
  std::vector<std::function<bool(EmojiFont&)>> work;
  for (const CategoryOut& cat : cats)
    for (const PairDef& pair : cat.pairs) {
      if (!full && !only.count(pair.id)) continue;
      // Jobs keep pointers into cats, textures and masks, so those vectors must not be changed or
      // destroyed before the workers are joined.
      const CategoryOut* c = &cat;
      const PairDef* p = &pair;
      work.push_back([c, p, root](EmojiFont& f) {
        Canvas first(kPictureWidth, kPictureHeight), second(kPictureWidth, kPictureHeight);
        // Both pictures come from one draw function; the last argument, 0 or 1, tells it which of
        // the two to draw.
        p->draw(first, f, 0);
        p->draw(second, f, 1);
        // Clamping comes before writing because TilePicture reads the same two images.
        first.img.Clamp();
        second.img.Clamp();
        bool ok = WriteTexture(first.img, root / c->folder / (p->id + "_1"), false);
        // The write comes before && so one failed file does not stop the remaining ones from being
        // tried.
        ok = WriteTexture(second.img, root / c->folder / (p->id + "_2"), false) && ok;
        ok = WriteTexture(TilePicture(first.img, second.img, kTileWidth, kTileHeight), root / c->tileFolder / p->id, false) && ok;
        Say(c->name + "/" + p->id);
        return ok;
      });
    }
  if (full) {
    for (const TextureDef& tex : textures) {
      const TextureDef* t = &tex;
      work.push_back([t, root](EmojiFont&) {
        Canvas c(kPictureWidth, kPictureHeight);
        t->draw(c);
        c.img.Clamp();
        bool ok = WriteTexture(c.img, root / "Color" / t->name, false);
        // The swatch is a PNG because its round corners need alpha; the full texture goes out as
        // JPEG.
        ok = WriteTexture(Swatch(c.img, kSwatchSize), root / "ColorButtons" / t->name, true) && ok;
        Say("Color/" + t->name);
        return ok;
      });
    }
    work.push_back([root](EmojiFont&) {
      Canvas c(256, 460);
      DrawDefaultTexture(c);
      c.img.Clamp();
      return WriteTexture(c.img, root / "default", true);
    });
    for (const MaskDef& mask : masks) {
      const MaskDef* m = &mask;
      work.push_back([m, root](EmojiFont&) {
        // Number 3 reads Masks/Mask03.png and Masks/Mask03_shadow.png.
        std::string base = "Mask0" + std::to_string(m->number);
        Image shape = ReadPng((root / "Masks" / (base + ".png")).string());
        Image shadow = ReadPng((root / "Masks" / (base + "_shadow.png")).string());
        Image button = MaskButton(shape, shadow, m->number, kMaskButtonSize);
        // An unreadable mask arrives as an empty image and MaskButton hands back an empty one. An
        // unreadable shadow is no error: the button is drawn without it.
        if (button.Empty()) {
          Say("cannot read the mask " + base);
          return false;
        }
        return WriteTexture(button, root / "MaskButtons" / base, true);
      });
    }
  }

  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < jobs; ++w)
    pool.emplace_back([&] {
      // Each worker owns its font object, so drawing needs no lock around it.
      EmojiFont f;
      if (!f.Open(font)) {
        ++failures;
        return;
      }
      // next++ is atomic, so each index goes to exactly one worker; an index past the end stops
      // that worker.
      for (size_t i = next++; i < work.size(); i = next++)
        if (!work[i](f)) ++failures;
      // A non-zero Missing() makes the whole run report failure, even when every file was written.
      failures += f.Missing();
    });
  // The workers refer to local variables of main, and the JSON step should follow finished jobs,
  // so all are joined here.
  for (std::thread& t : pool) t.join();

  if (full) {
    fs::create_directories(root / "Data");
    bool ok = WriteText(root / "Data" / "catalogue.json", CatalogueJson(cats, ladder, textures, masks).dump(2) + "\n");
    for (const CategoryOut& c : cats)
      ok = WriteText(root / ("SelectTextures" + std::to_string(c.index) + ".prefab.json"), TileSpritesJson(c).dump(2) + "\n") && ok;
    if (!ok) ++failures;
    uintmax_t bytes = 0;
    // SelectTextures is listed once because FolderBytes descends into its Hard and Easy
    // subfolders.
    for (const char* dir : {"Pictures/Hard", "Pictures/Easy", "SelectTextures", "Color", "ColorButtons", "MaskButtons"}) bytes += FolderBytes(root / dir);
    std::printf("%zu hard pairs, %zu easy pairs, %zu textures, %zu mask buttons; %.1f MB of pictures\n", cats[0].pairs.size(),
                cats[1].pairs.size(), textures.size(), masks.size(), static_cast<double>(bytes) / 1e6);
  }
  if (failures > 0) {
    std::fprintf(stderr, "%d problem(s); see the messages above\n", failures.load());
    return 1;
  }
  return 0;
}
