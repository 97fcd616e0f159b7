#pragma once
// The player's own picture as a colouring picture: any picture (a photo from the camera or the
// pictures folder, or one made in code) is cut to the board's shape, shrunk, and its colours
// grouped into a chosen number of clearly distinct colours that sit on the grid of one decimal
// per channel, so the board's sampler numbers exactly those. Saved as a PNG in the data folder
// under the next free photo index (ColorsByNumbers::kPhotoIndexBase and up).
#include <memory>
#include <vector>

namespace platform {
class Texture2D;
}

namespace cbn {

class PhotoPicture {
 public:
  static constexpr int kWidth = 80, kHeight = 144;  // four pixels per cell of the board
  static constexpr int kMinColours = 2, kMaxColours = 12;
  static constexpr int kMaxPhotos = 100;

  // Null for an empty or unreadable source. Colours closer than the grid can tell apart are
  // merged, so a plain picture may give fewer than asked.
  static std::shared_ptr<platform::Texture2D> Make(const platform::Texture2D& source, int colours);
  // The index it was saved under, or -1 (logged) when it could not be written or every index
  // is taken.
  static int Save(const platform::Texture2D& picture);
  // The photo pictures in the data folder, lowest index first.
  static std::vector<int> Saved();
  // One of them, or null.
  static std::shared_ptr<platform::Texture2D> Load(int index);
  // A picture file's bytes (PNG or JPEG) as a readable texture, or null (logged).
  static std::shared_ptr<platform::Texture2D> Decode(const std::vector<unsigned char>& bytes);
};

}  // namespace cbn
