// The camera service: format conversion of fixed buffers (YUYV, Motion-JPEG without its
// Huffman tables), the virtual cameras' moving pictures, mirroring, and the settings that
// grant or refuse the camera.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/camera/camera_settings.h"
#include "platform/camera/pixel_convert.h"
#include "platform/camera/web_cam_texture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/image_codec.h"
#include "platform/resources/texture2d.h"

namespace {

using namespace platform;

// Checks red, green and blue separately against tol, and does not look at alpha. The tolerance is
// needed because YUV conversion and JPEG coding both round, so exact colours cannot be expected.
bool Near(Color32 a, Color32 b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST(CameraConvert, YuyvGivesStudioRangeColoursBottomRowFirstAndMirrors) {
  // Two rows of four pixels: top row black, white (Y 16, 235, neutral chroma); then a red pair
  // and a blue pair (BT.601 values of pure red and blue).
  const std::vector<std::uint8_t> yuyv = {
      16, 128, 16, 128, 235, 128, 235, 128,  // top row
      81, 90, 81, 240, 41, 240, 41, 110,     // bottom row: red, red, blue, blue
  };
  struct Case {
    bool mirrored;
    int x, y;
    Color32 want;
  };
  // Row y 0 is the bottom one, although the buffer starts with the top row. Mirroring swaps
  // columns only: x 0 of the top row is black as sent and white when mirrored, and the row stays
  // the same.
  const Case cases[] = {
      {false, 0, 1, {0, 0, 0, 255}},   {false, 3, 1, {255, 255, 255, 255}}, {false, 0, 0, {255, 0, 0, 255}},
      {false, 3, 0, {0, 0, 255, 255}}, {true, 0, 1, {255, 255, 255, 255}},  {true, 3, 0, {255, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mirrored " << c.mirrored << " at " << c.x << "," << c.y);
    CameraFrame frame;
    ASSERT_TRUE(ConvertYuyv(yuyv, 4, 2, 0, c.mirrored, frame));
    ASSERT_EQ(frame.pixels.size(), 8u);
    // Pixels lie row after row, four to a row: x 3, y 1 is index 1 * 4 + 3 = 7, the last of the
    // eight.
    EXPECT_TRUE(Near(frame.pixels[c.y * 4 + c.x], c.want, 3));
  }
  // Rows padded to a wider stride read the same.
  std::vector<std::uint8_t> padded(24, 9);
  // Each 8-byte row goes to the start of a 12-byte one, so the second row moves from offset 8 to
  // 12 and the 4 bytes after each row keep the filler 9. A converter that ignored the stride would
  // take filler for the second row's first pixels.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 8; ++i) padded[static_cast<std::size_t>(row * 12 + i)] = yuyv[static_cast<std::size_t>(row * 8 + i)];
  CameraFrame a, b;
  // Stride 0 goes with tightly packed rows, here 4 pixels of 2 bytes, or 8 bytes each.
  ASSERT_TRUE(ConvertYuyv(yuyv, 4, 2, 0, false, a));
  ASSERT_TRUE(ConvertYuyv(padded, 4, 2, 12, false, b));
  EXPECT_EQ(a.pixels, b.pixels);
  // Short buffers, odd widths and silly sizes are refused, never read past.
  CameraFrame c;
  // 4 x 2 pixels of 2 bytes need 16 bytes, so 15 is one short.
  EXPECT_FALSE(ConvertYuyv({yuyv.data(), 15}, 4, 2, 0, false, c));
  // In YUYV two neighbouring pixels share one pair of chroma bytes, so a row of three has no
  // complete last pair.
  EXPECT_FALSE(ConvertYuyv(yuyv, 3, 2, 0, false, c));
  // A stride of 6 is smaller than the 8 bytes that one row fills, so the rows would overlap.
  EXPECT_FALSE(ConvertYuyv(yuyv, 4, 2, 6, false, c));
  EXPECT_FALSE(ConvertYuyv(yuyv, 0, 2, 0, false, c));
}

// Drops every DHT segment of a JPEG, as webcams send Motion-JPEG frames.
std::vector<std::uint8_t> WithoutHuffmanTables(const std::vector<std::uint8_t>& jpeg) {
  // The two bytes of the start-of-image marker carry no length, so they are copied before the walk
  // over segments begins. The input must hold at least these two bytes.
  std::vector<std::uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
  std::size_t i = 2;
  while (i + 4 <= jpeg.size()) {
    const std::uint8_t marker = jpeg[i + 1];
    // 0xDA starts the scan. The compressed data behind it is not divided into segments with
    // lengths, so the walk stops here and the rest is copied whole below.
    if (marker == 0xDA) break;
    // The length is big-endian and counts its own two bytes but not the two marker bytes, hence
    // the extra 2 in each step: bytes 0x01 0xA2 give 418, and i moves on by 420.
    const std::size_t length = (jpeg[i + 2] << 8) | jpeg[i + 3];
    if (marker != 0xC4) out.insert(out.end(), jpeg.begin() + i, jpeg.begin() + i + 2 + length);
    i += 2 + length;
  }
  out.insert(out.end(), jpeg.begin() + i, jpeg.end());
  return out;
}

TEST(CameraConvert, MotionJpegWithoutHuffmanTablesDecodesAsTheFullPicture) {
  std::vector<Color32> pixels;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x)
      pixels.emplace_back(static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 10), 90, 255);
  const std::vector<std::uint8_t> jpeg = ImageCodec::EncodeJpg(32, 24, pixels, 90);
  ASSERT_FALSE(jpeg.empty());
  const std::vector<std::uint8_t> bare = WithoutHuffmanTables(jpeg);
  // Shows that tables were really removed. Without this, the comparisons below could pass on two
  // identical files.
  ASSERT_LT(bare.size(), jpeg.size()) << "the encoder wrote its tables";

  Image plain;
  std::string reason;
  EXPECT_FALSE(ImageCodec::TryDecode(bare, plain, reason)) << "a plain decoder needs the tables";
  CameraFrame full, fromBare, mirrored;
  ASSERT_TRUE(DecodeMjpeg(jpeg, false, full, reason)) << reason;
  ASSERT_TRUE(DecodeMjpeg(bare, false, fromBare, reason)) << reason;
  EXPECT_EQ(fromBare.width, 32);
  EXPECT_EQ(fromBare.height, 24);
  // Equality is exact, without a tolerance: both files hold the same compressed data, so a
  // difference could only come from the tables the decoder supplies.
  EXPECT_EQ(fromBare.pixels, full.pixels);
  EXPECT_TRUE(Near(fromBare.pixels[0], pixels[0], 12)) << "bottom row first: the encoder got it bottom first too";
  ASSERT_TRUE(DecodeMjpeg(bare, true, mirrored, reason));
  // Mirroring sends column x to 31 - x, so the first pixel must be the last one of the same
  // 32-pixel row.
  EXPECT_EQ(mirrored.pixels[0], fromBare.pixels[31]);

  // Three broken inputs: nothing at all, a scan header with no picture before it, and a real frame
  // cut off after a third of its bytes.
  for (const auto& junk : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xDA, 0, 2},
                           std::vector<std::uint8_t>(bare.begin(), bare.begin() + bare.size() / 3)}) {
    CameraFrame f;
    EXPECT_FALSE(DecodeMjpeg(junk, false, f, reason));
  }
}

class CameraService : public ::testing::Test {
 protected:
  // The virtual picture depends on the clock, so each test starts from a reset one. With virtual
  // cameras only, the device list is the same two entries whatever hardware the machine has.
  void SetUp() override {
    Time::Reset();
    CameraSettings s;
    s.virtualOnly = true;
    s.virtualCameras = 2;
    CameraPermission::SetSettings(s);
  }
  // The settings are shared by the whole process, so they are loaded again here to keep later
  // tests from seeing two virtual cameras.
  void TearDown() override {
    CameraPermission::ReloadSettings();
    Time::Reset();
  }
  Engine engine;
};

TEST_F(CameraService, TheVirtualCameraMovesWithTheClockTheSameWayEveryRun) {
  const auto devices = WebCamTexture::Devices();
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_TRUE(devices[0].isVirtual);
  EXPECT_NE(devices[0].name, devices[1].name);

  WebCamTexture cam(devices[0].name, 160, 120, 24);
  cam.Play();
  EXPECT_TRUE(cam.IsPlaying());
  engine.Step(1.0f / 60.0f);  // the frame hook takes the first picture
  ASSERT_TRUE(cam.DidUpdateThisFrame());
  EXPECT_EQ(cam.Width(), 160);
  const std::vector<Color32> first = cam.Texture()->GetPixels32();
  engine.Step(1.0f / 60.0f);
  // At 24 pictures a second one lasts about 0.042 s, but only about 0.017 s has passed since the
  // first was taken.
  EXPECT_FALSE(cam.DidUpdateThisFrame()) << "24 pictures a second, not 60";
  engine.StepFrames(90);
  EXPECT_NE(cam.Texture()->GetPixels32(), first) << "the scene moves";
  // More than 30 pictures at 24 a second take at least 1.25 s of game time.
  EXPECT_GT(cam.FramesReceived(), 30);

  // Another camera at the same moment shows the same picture.
  Time::Reset();
  WebCamTexture again(devices[0].name, 160, 120, 24);
  again.Play();
  // After the reset this step brings the clock to the same 1/60 s at which the first picture was
  // taken, so the two can be compared pixel for pixel.
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(again.Texture()->GetPixels32(), first);

  // Mirroring turns the picture on show at once.
  again.SetMirrored(true);
  // Read without another engine step in between. Column 0 of row 60 must now hold that row's last
  // pixel, index 60 * 160 + 159 = 9759 of the unmirrored picture.
  EXPECT_EQ(again.Texture()->GetPixel32(0, 60), first[60 * 160 + 159]);
  cam.Stop();
  const std::uint64_t version = cam.Texture()->Version();
  engine.StepFrames(30);
  EXPECT_EQ(cam.Texture()->Version(), version) << "a stopped camera leaves its texture alone";
}

TEST_F(CameraService, AnUnknownCameraNameIsNotFoundAndLogged) {
  // The capture has to exist before Play, or a message logged there would be missed.
  LogCapture log;
  WebCamTexture cam("No such camera", 160, 120, 24);
  cam.Play();
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(cam.Status(), CameraStatus::NotFound);
  EXPECT_FALSE(cam.DidUpdateThisFrame());
  EXPECT_TRUE(log.Contains("no camera named \"No such camera\""));
}

TEST(CameraSettingsFile, PermissionAndCountsComeFromTheFileAndBadValuesKeepTheDefaults) {
  struct Case {
    const char* json;
    bool permitted;
    int cameras;
    bool error;
  };
  // A field left out takes its default, so the first row expects one camera. A bad value is
  // refused, not clamped: 9 cameras gives the default 1, and "maybe" leaves the camera permitted,
  // each with an error counted.
  const Case cases[] = {
      {R"({"version": 1, "camera": "denied"})", false, 1, false},
      {R"({"version": 1, "camera": "allowed", "virtualCameras": 2})", true, 2, false},
      {R"({"version": 1, "camera": "maybe"})", true, 1, true},
      {R"({"version": 1, "virtualCameras": 9})", true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    nlohmann::json json;
    std::string reason;
    ASSERT_TRUE(DataReader::Parse(c.json, json, reason));
    DataReader reader(json, "camera.json");
    CameraSettings s;
    s.Apply(reader);
    EXPECT_EQ(s.permitted, c.permitted);
    EXPECT_EQ(s.virtualCameras, c.cameras);
    EXPECT_EQ(reader.ErrorCount() > 0, c.error);
  }
}

TEST(CameraSettingsFile, APermissionIsHeldOnlyOnceAskedFor) {
  CameraSettings denied;
  denied.permitted = false;
  CameraPermission::SetSettings(denied);
  CameraPermission::Request();
  EXPECT_FALSE(CameraPermission::Granted());
  // The request made above must not carry over: the next check expects a state in which nobody has
  // asked, even though the new settings would allow the camera.
  CameraPermission::ReloadSettings();
  CameraPermission::SetSettings(CameraSettings{});
  EXPECT_FALSE(CameraPermission::Granted()) << "not asked yet";
  CameraPermission::Request();
  EXPECT_TRUE(CameraPermission::Granted());
  CameraPermission::ReloadSettings();
}

}  // namespace

namespace {

// A capture device that is not there, or a node that is no camera: the status says so and the
// main thread never waits for it.
TEST(CameraDevice, AMissingOrWrongDeviceReportsWithoutBlocking) {
  struct Case {
    const char* path;
    platform::CameraStatus want;
  };
  // The first path cannot be opened because it does not exist. The second opens but is no capture
  // device, so it must end in a different status.
  for (Case c : {Case{"/dev/video-none", platform::CameraStatus::NotFound},
                 Case{"/dev/null", platform::CameraStatus::FormatRefused}}) {
    SCOPED_TRACE(c.path);
    auto source = platform::MakeV4l2Camera(c.path, 1.0f);
    source->Start(320, 240, 24);
    platform::CameraFrame frame;
    // Waits at most 200 * 5 ms = 1 s. A source stuck in Starting then fails the status check
    // instead of hanging the test.
    for (int i = 0; i < 200 && source->Status() == platform::CameraStatus::Starting; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(source->Status(), c.want) << source->Reason();
    EXPECT_FALSE(source->TakeFrame(frame, 0.0));
    source->Stop();
  }
}

}  // namespace
