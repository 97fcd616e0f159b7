/*
 * Turns a photo into a small picture of few flat colours and keeps such pictures in a fixed number
 * of numbered places. Make crops and averages the photo, groups its pixels by colour, rounds the
 * group colours to tenths and repaints each pixel with the nearest one left. Save writes the
 * result as a PNG under the first free index, which Saved lists and Load reads back.
 */
#include "puzzles/colors_by_numbers/photo_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/resources/texture2d.h"
#include "platform/store/data_folder.h"
#include "platform/store/prefs.h"
#include "puzzles/colors_by_numbers/colors_by_numbers.h"
#include "puzzles/colors_by_numbers/progress_file.h"
#include "util/load_from_file.h"

namespace cbn {

using platform::Color;

namespace {

// Squared distance in RGB: enough for comparing, and limits such as the 0.03 in Make are squared
// too.
float Dist2(const Color& a, const Color& b) {
  float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// Rounds to one decimal within 0 to 1, so 0.46 becomes 4.6, then 5, then 0.5.
float Tenth(float v) { return std::clamp(std::round(v * 10.0f) / 10.0f, 0.0f, 1.0f); }

// The palette must not be empty, as index 0 is returned unchecked; on a tie the earlier entry
// wins.
std::size_t Nearest(const Color& c, const std::vector<Color>& palette) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < palette.size(); ++i)
    if (Dist2(c, palette[i]) < Dist2(c, palette[best])) best = i;
  return best;
}

// The source cut to the board's shape around its middle and averaged down to w x h.
std::vector<Color> Shrink(const platform::Texture2D& source, int w, int h) {
  const int sw = source.Width(), sh = source.Height();
  const float want = static_cast<float>(h) / static_cast<float>(w);
  // Tries the full width first and falls back to the full height if that is too tall. For a square
  // target a 400 x 300 source gives 400 x 400, then 300 x 300 with x0 at 50.
  float cw = static_cast<float>(sw), ch = cw * want;
  if (ch > sh) {
    ch = static_cast<float>(sh);
    cw = ch / want;
  }
  const float x0 = (sw - cw) * 0.5f, y0 = (sh - ch) * 0.5f;
  std::vector<Color> out(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Each target pixel covers at least one source pixel, even when the source is smaller than
      // the target and the two edges round to the same place.
      const int ax = static_cast<int>(x0 + cw * x / w), bx = std::max(ax + 1, static_cast<int>(x0 + cw * (x + 1) / w));
      const int ay = static_cast<int>(y0 + ch * y / h), by = std::max(ay + 1, static_cast<int>(y0 + ch * (y + 1) / h));
      double r = 0, g = 0, b = 0;
      int n = 0;
      for (int yy = ay; yy < by && yy < sh; ++yy)
        for (int xx = ax; xx < bx && xx < sw; ++xx) {
          Color c = source.GetPixel(xx, yy);
          // Transparent parts count as white: they become background.
          r += c.r * c.a + (1.0f - c.a);
          g += c.g * c.a + (1.0f - c.a);
          b += c.b * c.a + (1.0f - c.a);
          ++n;
        }
      // Guards the division in case the bounds above let no source pixel through.
      if (n == 0) n = 1;
      out[static_cast<std::size_t>(y) * w + x] = Color(static_cast<float>(r / n), static_cast<float>(g / n),
                                                       static_cast<float>(b / n), 1.0f);
    }
  return out;
}

}  // namespace

std::shared_ptr<platform::Texture2D> PhotoPicture::Make(const platform::Texture2D& source, int colours) {
  if (source.Empty() || !source.isReadable) {
    platform::Log::Warning("Colours by numbers: the photo has no readable pixels; no picture made");
    return nullptr;
  }
  colours = std::clamp(colours, kMinColours, kMaxColours);
  const std::vector<Color> pixels = Shrink(source, kWidth, kHeight);

  // k-means from farthest-point seeds (the same picture always gives the same colours).
  std::vector<Color> centres{pixels[pixels.size() / 2]};
  // Each round adds the pixel that is farthest from its nearest centre, so small but distinct
  // areas of colour can get a seed as well.
  while (static_cast<int>(centres.size()) < colours) {
    std::size_t far = 0;
    float best = -1.0f;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      float d = Dist2(pixels[i], centres[Nearest(pixels[i], centres)]);
      if (d > best) {
        best = d;
        far = i;
      }
    }
    if (best <= 0.0f) break;  // fewer distinct colours than asked
    centres.push_back(pixels[far]);
  }
  // Each pass assigns every pixel to its nearest centre and moves the centres to the mean of their
  // pixels. A centre without pixels stays where it is, which also avoids dividing by zero.
  for (int iteration = 0; iteration < 10; ++iteration) {
    std::vector<std::array<double, 4>> sum(centres.size(), {0, 0, 0, 0});
    for (const Color& p : pixels) {
      auto& s = sum[Nearest(p, centres)];
      s[0] += p.r;
      s[1] += p.g;
      s[2] += p.b;
      s[3] += 1;
    }
    for (std::size_t c = 0; c < centres.size(); ++c)
      if (sum[c][3] > 0)
        centres[c] = Color(static_cast<float>(sum[c][0] / sum[c][3]), static_cast<float>(sum[c][1] / sum[c][3]),
                           static_cast<float>(sum[c][2] / sum[c][3]), 1.0f);
  }
  // On the grid, and far enough apart to tell at a glance.
  std::vector<Color> palette;
  // The earlier centre wins when two are close: 0.1 apart in one channel is 0.01 and is dropped,
  // 0.2 apart is 0.04 and stays. The first is always kept, so the palette is never empty, but it
  // can hold fewer colours than asked for.
  for (const Color& c : centres) {
    Color snapped(Tenth(c.r), Tenth(c.g), Tenth(c.b), 1.0f);
    bool near = false;
    for (const Color& o : palette) near = near || Dist2(o, snapped) < 0.03f;
    if (!near) palette.push_back(snapped);
  }
  auto picture = std::make_shared<platform::Texture2D>(kWidth, kHeight);
  picture->name = "ColorsByNumbersPhoto";
  picture->filterMode = platform::FilterMode::Point;
  picture->wrapMode = platform::TextureWrapMode::Clamp;
  std::vector<Color> out(pixels.size());
  // Matched against the final palette and not by the old groups, since rounding and dropping may
  // have made another colour the nearest.
  for (std::size_t i = 0; i < pixels.size(); ++i) out[i] = palette[Nearest(pixels[i], palette)];
  picture->SetPixels(out);
  picture->Apply();
  return picture;
}

// Returns the index of the place used, or -1 when writing fails or all places are taken. Places
// freed in between are filled first, so a higher index does not mean a newer picture.
int PhotoPicture::Save(const platform::Texture2D& picture) {
  for (int i = 0; i < kMaxPhotos; ++i) {
    const int index = ColorsByNumbers::kPhotoIndexBase + i;
    const std::string name = ColorsByNumbers::PhotoFileName(index);
    if (platform::DataFolder::Exists(name)) continue;
    // A free place starts clean, whatever an earlier picture there left behind.
    platform::DataFolder::Delete(ProgressFile::Name(ProgressFile::kPrefix, index));
    platform::Prefs::DeleteKey(ColorsByNumbers::kProcentKey + std::to_string(index));
    platform::Prefs::DeleteKey(ColorsByNumbers::kPrizeKey + std::to_string(index));
    auto png = picture.EncodeToPNG();
    if (png.empty() || !platform::DataFolder::WriteBytes(name, png)) {
      platform::Log::Error("Colours by numbers: the photo picture could not be saved");
      return -1;
    }
    return index;
  }
  platform::Log::Warning("Colours by numbers: every photo place is taken; the photo picture is not saved");
  return -1;
}

// Goes by the files that exist, in rising order of index; gaps between the places are fine.
std::vector<int> PhotoPicture::Saved() {
  std::vector<int> found;
  for (int i = 0; i < kMaxPhotos; ++i) {
    const int index = ColorsByNumbers::kPhotoIndexBase + i;
    if (platform::DataFolder::Exists(ColorsByNumbers::PhotoFileName(index))) found.push_back(index);
  }
  return found;
}

std::shared_ptr<platform::Texture2D> PhotoPicture::Load(int index) {
  return util::LoadFromFile::LoadTexture(ColorsByNumbers::PhotoFileName(index));
}

std::shared_ptr<platform::Texture2D> PhotoPicture::Decode(const std::vector<unsigned char>& bytes) {
  auto texture = std::make_shared<platform::Texture2D>();
  // Bytes that cannot be read as an image give null, so callers have to check before passing the
  // result to Make.
  if (!texture->LoadImage(bytes)) return nullptr;
  return texture;
}

}  // namespace cbn
