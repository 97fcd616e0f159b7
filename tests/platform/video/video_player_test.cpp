// Video into a texture: the promotion clip's pictures reach the texture and change as the clock
// runs, it loops, the same clip plays from a local web server, and addresses of other kinds are
// refused.
#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/video/video_player.h"

namespace {

using platform::VideoPlayer;

// Time is fed to the player by hand, so what it shows depends on the number of frames asked for.
// The engine is a member initialiser, so it already exists when SetUp creates the player's object.
class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = platform::Resources::Root();
    platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
    // A static switch that outlives the test, so TearDown turns it off again.
    VideoPlayer::syncToClock = true;
    player = platform::GameObject::Create("Video")->AddComponent<VideoPlayer>();
  }
  void TearDown() override {
    // The engine goes first, while the asset root and clock setting it ran with are still in
    // place.
    engine.reset();
    VideoPlayer::syncToClock = false;
    platform::Resources::SetRoot(previousRoot);
  }
  // Rounds to whole frames of 1/30 s: 0.2 s is 6 calls and 1.8 s is 54. Present is called
  // directly, without stepping the engine, so the unscaled frame time has to be set here too.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 30.0f + 0.5f); ++i) {
      platform::Time::unscaledDeltaTime = 1.0f / 30.0f;
      player->Present(1.0f / 30.0f);
    }
  }
  // The colour in the middle of the picture's upper half.
  platform::Color32 Probe() const {
    const auto& t = *player->targetTexture;
    // Row 0 is the bottom of the picture, so three quarters of the height lies in the upper half.
    return t.RawPixels()[static_cast<size_t>(t.Height() * 3 / 4) * t.Width() + t.Width() / 2];
  }

  std::string previousRoot;
  std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
  VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, TheClipsPicturesReachTheTextureAsTheClockRunsAndItLoops) {
  player->clip = platform::VideoClip::Load("Promo/Promo");
  ASSERT_TRUE(player->clip);
  EXPECT_FALSE(platform::VideoClip::Load("Promo/NoSuchClip"));
  int loops = 0;
  player->onLoopPointReached.Add([&] { ++loops; });
  player->Play();
  Seconds(0.2f);
  ASSERT_TRUE(player->IsPrepared());
  ASSERT_TRUE(player->targetTexture);
  EXPECT_EQ(player->targetTexture->Width(), 540);
  EXPECT_EQ(player->targetTexture->Height(), 960);
  platform::Color32 early = Probe();
  std::uint64_t version = player->targetTexture->Version();
  Seconds(1.8f);  // the wave has turned the upper half from pink to teal
  platform::Color32 later = Probe();
  EXPECT_GT(player->targetTexture->Version(), version);
  EXPECT_GT(early.r, later.r + 60) << "pink at first";
  EXPECT_GT(later.g, early.g) << "teal later";
  // By now 60 frames of time have passed. The range leaves some room for start-up and rounding.
  EXPECT_GE(player->FramesShown(), 55);
  EXPECT_LE(player->FramesShown(), 61);
  // Brings the total to 4.5 s, enough to reach the clip's end once but not twice.
  Seconds(2.5f);
  EXPECT_EQ(loops, 1);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_FALSE(player->HasFailed());
}

TEST_F(VideoPlayerTest, AClipFromAWebServerPlaysAndOtherAddressesAreRefused) {
  std::ifstream in(std::string(PAILLETTE_ASSETS_DIR) + "/Promo/Promo.mp4", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string body = bytes.str();
  // A missing file would give an empty body. Stopping here is possible because the server thread
  // has not been started yet; once it runs, returning without join() would end the program.
  ASSERT_GT(body.size(), 1000u);
  httplib::Server server;
  server.Get("/promo.mp4", [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "video/mp4"); });
  // Binding before the thread starts makes the free port known in time for the address below.
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });

  player->source = platform::VideoSource::Url;
  player->url = "http://127.0.0.1:" + std::to_string(port) + "/promo.mp4";
  player->Play();
  Seconds(0.5f);
  EXPECT_TRUE(player->IsPrepared());
  EXPECT_GE(player->FramesShown(), 14);
  player->Stop();
  // Ends listen_after_bind, without which join() would wait forever.
  server.stop();
  serving.join();

  platform::LogCapture log;
  std::string why;
  for (const char* refused : {"concat:a.mp4|b.mp4", "ftp://example.org/a.mp4", "subfile,,start,0,end,9,,:a.mp4"}) {
    SCOPED_TRACE(refused);
    int errors = 0;
    player->url = refused;
    // The handler refers to a counter local to this pass of the loop, so it must be removed before
    // the pass ends.
    auto h = player->onError.Add([&](const std::string&) { ++errors; });
    player->Play();
    // Three frames, yet the error may be reported just once.
    Seconds(0.1f);
    player->onError.Remove(h);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(player->HasFailed());
    EXPECT_EQ(player->FramesShown(), 0);
  }
  EXPECT_TRUE(VideoPlayer::AllowedLocation("/data/promo.mp4", why));
  EXPECT_TRUE(VideoPlayer::AllowedLocation("https://example.org/promo.mp4", why));
}

}  // namespace
