// The player's own picture: any picture grouped into a chosen number of colours on the grid,
// saved under the next photo index, and the pictures folder it is chosen from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "cbn_fixture.h"
#include "platform/store/pictures_folder.h"
#include "puzzles/colors_by_numbers/photo_picture.h"

namespace cbntest {
namespace {

using cbn::PhotoPicture;

// A "photo": six soft bands of colour with a little grain, 300 x 200 (wider than the board).
platform::Texture2D Photo() {
  platform::Texture2D t(300, 200);
  const Color bands[] = {{0.9f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.7f, 0.3f, 1.0f}, {0.2f, 0.3f, 0.9f, 1.0f},
                         {0.95f, 0.85f, 0.2f, 1.0f}, {0.5f, 0.2f, 0.6f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) {
      // Rows are cut into bands 34 high: y / 34 runs from 0 to 5 for rows 0 to 199, so the last
      // band (170 to 199) is 30 rows high and % 6 does not wrap.
      const Color& b = bands[(y / 34) % 6];
      // The grain runs from 0 to 10 / 200 = 0.05. Added to red and green and taken from blue, it
      // keeps the channels within 0 to 1 (0.95 + 0.05 at the top, 0.1 - 0.05 at the bottom).
      const float grain = static_cast<float>((x * 7 + y * 13) % 11) / 200.0f;
      t.SetPixel(x, y, {b.r + grain, b.g + grain, b.b - grain, 1.0f});
    }
  return t;
}

// Counts colours as the board tells them apart: both sides are rounded to tenths before comparing,
// so 0.61 and 0.58 count as one.
int DistinctColours(const platform::Texture2D& t) {
  std::vector<Color> seen;
  for (const Color& c : t.GetPixels()) {
    bool known = false;
    for (const Color& s : seen) known = known || cbn::SameColor(cbn::RoundColor(s), cbn::RoundColor(c));
    if (!known) seen.push_back(c);
  }
  return static_cast<int>(seen.size());
}

using ColorsByNumbersPhoto = CbnFixture;

TEST_F(ColorsByNumbersPhoto, AnyPictureBecomesTheChosenNumberOfColoursOnTheGrid) {
  // Fewer than, as many as and more than the six bands.
  for (int asked : {4, 6, 12}) {
    SCOPED_TRACE(asked);
    auto picture = PhotoPicture::Make(Photo(), asked);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), PhotoPicture::kWidth);
    EXPECT_EQ(picture->Height(), PhotoPicture::kHeight);
    const int n = DistinctColours(*picture);
    // Groups that round to the same grid colour count once, so fewer than asked is allowed; for
    // these three inputs the lower bound is 4.
    EXPECT_LE(n, asked);
    EXPECT_GE(n, std::min(asked, 4));
    // Every colour sits on the grid (to the byte), so the board's rounding keeps it as it is.
    for (const Color& c : picture->GetPixels()) {
      const Color r = cbn::RoundColor(c);
      // A byte step is 1/255, about 0.0039, and storing a tenth as a byte moves it by at most half
      // of that, so 0.003 allows for storage but not for a full step more.
      ASSERT_NEAR(r.r, c.r, 0.003f);
      ASSERT_NEAR(r.g, c.g, 0.003f);
      ASSERT_NEAR(r.b, c.b, 0.003f);
    }
  }
  platform::Texture2D empty;
  EXPECT_FALSE(PhotoPicture::Make(empty, 8));
}

TEST_F(ColorsByNumbersPhoto, ASavedPhotoTakesTheNextPlaceStartsCleanAndNumbersLikeAnyPicture) {
  auto picture = PhotoPicture::Make(Photo(), 6);
  ASSERT_TRUE(picture);
  // What an earlier picture at the first free place left behind does not carry over.
  const int second = kPhoto + 1;
  platform::Prefs::SetInt(std::string(ColorsByNumbers::kPrizeKey) + std::to_string(second), 1);
  EXPECT_EQ(PhotoPicture::Save(*picture), kPhoto);
  EXPECT_EQ(PhotoPicture::Save(*picture), second);
  EXPECT_FALSE(platform::Prefs::HasKey(std::string(ColorsByNumbers::kPrizeKey) + std::to_string(second)));
  EXPECT_EQ(PhotoPicture::Saved(), (std::vector<int>{kPhoto, second}));

  platform::Prefs::SetInt(ColorsByNumbers::kIndexKey, second);
  GameObject* camObject = GameObject::Create("Main Camera");
  camera = camObject->AddComponent<platform::Camera>();
  board::BoardSetup::Build(camera, nullptr);
  GameObject* holder = GameObject::Create("ColorsByNumbers");
  // Inactive while it is wired up, so the index and mainCam are set before the mode starts.
  holder->SetActive(false);
  mode = holder->AddComponent<ColorsByNumbers>();
  mode->mainCam = camera;
  holder->SetActive(true);
  Step(2);
  EXPECT_GE(mode->colors.size(), 4u);
  EXPECT_LE(mode->colors.size(), 6u);
  EXPECT_GT(mode->ColourableCount(), 1000);
}

TEST(ColorsByNumbersPicturesFolder, OffersItsPicturesNewestFirstAndReadsNothingElse) {
  testsupport::TempDir dir;
  platform::PicturesFolder::SetRoot(dir.Path());
  // The contents are not images: only names, sizes and times matter here.
  auto write = [&](const char* name, std::size_t bytes) {
    std::ofstream(dir.Path() / name, std::ios::binary) << std::string(bytes, 'x');
  };
  write("old.png", 10);
  // Set back two hours so the order does not hang on the clock's resolution. The other two are
  // written moments apart, so only the last place is checked.
  std::filesystem::last_write_time(dir.Path() / "old.png",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
  write("new.JPG", 10);
  write("notes.txt", 10);
  write("big.jpeg", 5000);
  std::filesystem::create_directories(dir.Path() / "inner");
  write("inner/deep.png", 10);
  // Really exists one level up, so the refusal of "../outside.png" below is due to its path and
  // not to a missing file.
  std::ofstream(dir.Path().parent_path() / "outside.png") << "x";

  const auto names = platform::PicturesFolder::List(10);
  // old.png, new.JPG and big.jpeg: the extension's case does not matter, and the size limit
  // applies to Read, not to List.
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names.back(), "old.png");
  EXPECT_EQ(platform::PicturesFolder::List(1).size(), 1u);
  EXPECT_TRUE(platform::PicturesFolder::Read("old.png", 100));
  for (const char* refused : {"../outside.png", "inner/deep.png", "notes.txt", "", "..", "/etc/passwd"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(platform::PicturesFolder::Read(refused, 100));
  }
  EXPECT_FALSE(platform::PicturesFolder::Read("big.jpeg", 100));  // over the size limit
  platform::PicturesFolder::SetRoot(dir.Path() / "missing");
  EXPECT_TRUE(platform::PicturesFolder::List(10).empty());
  // The root outlives this test, so it must not stay pointed at the temporary folder.
  platform::PicturesFolder::SetRoot({});
  std::filesystem::remove(dir.Path().parent_path() / "outside.png");
}

}  // namespace
}  // namespace cbntest
