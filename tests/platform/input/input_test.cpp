/*
 * Drives the input system with injected pointers, keys and poses and with hand-built SDL events,
 * then reads the results through Input. Whatever is queued takes effect on the next Step, so each
 * test alternates between queuing and stepping before it checks anything. Flags such as
 * GetMouseButtonDown and the list behind Events() describe the latest frame alone. Positions are
 * in pixels from the bottom left, while SDL events count from the top left and are converted on
 * the way in.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Gives each test its own engine with the input system installed and a 540 by 960 screen. The size
// matters for SDL events: a finger's 0 to 1 range spans 539 by 959 pixels, and y is flipped
// against the height.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>();
    InputSystem::Install(*engine);
    InputSystem::SetScreenSize(540, 960);
  }
  void Step(int frames = 1) { engine->StepFrames(frames, kFrame); }
  const std::vector<PointerEvent>& Events() { return InputSystem::FramePointerEvents(); }

  std::unique_ptr<Engine> engine;
};

// A `which` of 0 is an ordinary mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from
// a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from its top left corner, not as pixels.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Each row is one frame: inject the event if there is one, step, then compare. A finger stays
// listed for the frame in which it ends, so the "up" row still counts one touch and the "after"
// row none.
TEST_F(InputTest, PointerFlagsAndTouchPhasesFollowTheFrames) {
  struct Frame {
    const char* what;
    std::optional<PointerPhase> inject;
    Vector2 at;
    bool held, down, up;
    int touchCount;
    TouchPhase phase;
  };
  const Frame frames[] = {
      {"down", PointerPhase::Down, {100, 200}, true, true, false, 1, TouchPhase::Began},
      {"move", PointerPhase::Move, {110, 230}, true, false, false, 1, TouchPhase::Moved},
      {"still", std::nullopt, {}, true, false, false, 1, TouchPhase::Stationary},
      {"up", PointerPhase::Up, {110, 230}, false, false, true, 1, TouchPhase::Ended},
      {"after", std::nullopt, {}, false, false, false, 0, TouchPhase::Ended},
  };
  for (const auto& f : frames) {
    SCOPED_TRACE(f.what);
    if (f.inject) InputSystem::InjectPointer(0, *f.inject, f.at);
    Step();
    EXPECT_EQ(Input::GetMouseButton(0), f.held);
    EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
    EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
    ASSERT_EQ(Input::touchCount, f.touchCount);
    // With no touches there is no phase to read, so the phase in the "after" row is only a filler.
    if (f.touchCount) {
      EXPECT_EQ(Input::GetTouch(0).phase, f.phase);
      EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    }
  }
  // The position survives the release. Injected coordinates already count from the bottom, so they
  // come back without a flip.
  EXPECT_EQ(Input::mousePosition, Vector3(110, 230, 0));
}

// A release that arrives in the same frame as its press is put off to the next one, so that
// polling code sees both. The four queued events therefore spread over three frames: pointer down,
// then pointer up with Escape down, then Escape up.
TEST_F(InputTest, PressAndReleaseQueuedInOneFrameAreSeenInTwo) {
  InputSystem::InjectPointer(0, PointerPhase::Down, {50, 50});
  InputSystem::InjectPointer(0, PointerPhase::Up, {50, 50});
  InputSystem::InjectKey("Escape", true);
  InputSystem::InjectKey("Escape", false);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].phase, PointerPhase::Down);
  // The key press queued behind the deferred release waits too, keeping the order.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].phase, PointerPhase::Up);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount, 0);
}

TEST_F(InputTest, EveryMoveOfAFrameReachesThePointerStream) {
  InputSystem::InjectPointer(2, PointerPhase::Down, {10, 10});
  Step();
  InputSystem::InjectPointer(2, PointerPhase::Move, {20, 10});
  InputSystem::InjectPointer(2, PointerPhase::Move, {20, 40});
  InputSystem::InjectPointer(2, PointerPhase::Move, {20, 40});  // no movement: no event
  // The release is 5 pixels right and 5 up from the last move, so it yields a Move to (25, 45)
  // followed by the Up. The press was a frame earlier, so nothing is deferred here.
  InputSystem::InjectPointer(2, PointerPhase::Up, {25, 45});    // the last stretch is a move
  Step();
  const auto& ev = Events();
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].phase, PointerPhase::Move);
  EXPECT_EQ(ev[0].delta, Vector2(10, 0));
  EXPECT_EQ(ev[1].delta, Vector2(0, 30));
  EXPECT_EQ(ev[2].phase, PointerPhase::Move);
  EXPECT_EQ(ev[2].position, Vector2(25, 45));
  EXPECT_EQ(ev[3].phase, PointerPhase::Up);
  for (const auto& e : ev) EXPECT_EQ(e.id, 2);
  ASSERT_EQ(Input::touchCount, 1);
  // The touch sums up the whole frame: 10 + 0 + 5 across and 0 + 30 + 5 up.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, 35));
}

// SDL can report one press twice, as a mouse event and as a finger event. The echo is recognised
// by its special device id and must not create a second pointer.
TEST_F(InputTest, OnePhysicalPressIsOnePointer) {
  // The mouse with its finger echo.
  InputSystem::HandleEvent(MouseButton(true, 100, 100));
  // Dividing by 539 and 959 puts the echo on the same pixel as the mouse, since those are the
  // largest coordinates on this screen.
  InputSystem::HandleEvent(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 100 / 539.f, 100 / 959.f));
  Step();
  ASSERT_EQ(Input::touchCount, 1);
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].id, 0);
  InputSystem::HandleEvent(MouseButton(false, 100, 100));
  InputSystem::HandleEvent(Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 100 / 539.f, 100 / 959.f));
  // The first frame reports the ended touch and the second one drops it.
  Step(2);
  EXPECT_EQ(Input::touchCount, 0);

  // A real touch screen: two fingers with their mouse echo for the first one.
  InputSystem::HandleEvent(Finger(SDL_FINGERDOWN, 7, 31, 0.25f, 0.5f));
  InputSystem::HandleEvent(MouseButton(true, 135, 480, SDL_TOUCH_MOUSEID));
  InputSystem::HandleEvent(Finger(SDL_FINGERDOWN, 7, 32, 0.75f, 0.5f));
  Step();
  ASSERT_EQ(Input::touchCount, 2);
  // Pointers get small ids of their own, 0 and 1, instead of SDL's finger ids 31 and 32.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first finger drives the mouse queries
  // The finger lies at 0.25 * 539 = 134.75, while its mouse echo said 135. The tight tolerance
  // shows that the echo was ignored.
  EXPECT_NEAR(Input::mousePosition.x, 0.25f * 539, 1e-3f);
  InputSystem::HandleEvent(Finger(SDL_FINGERMOTION, 7, 32, 0.75f, 0.25f));
  Step();
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].id, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
}

// The expected y is the pixel height minus 1 minus the scaled window y. In the "hidpi" case the
// window point (10, 0) becomes (20, 1919) at two pixels per point on a screen 1920 pixels high.
TEST_F(InputTest, WindowCoordinatesAreFlippedToPixelsFromTheBottom) {
  struct Case {
    const char* what;
    int w, h;
    float ppp;
    SDL_Event event;
    Vector2 want;
  };
  const Case cases[] = {
      {"top row", 540, 960, 1, MouseMotion(10, 0), {10, 959}},
      {"bottom row", 540, 960, 1, MouseMotion(10, 959), {10, 0}},
      {"hidpi", 1080, 1920, 2, MouseMotion(10, 0), {20, 1919}},
      {"finger top left", 540, 960, 1, Finger(SDL_FINGERDOWN, 3, 1, 0, 0), {0, 959}},
      {"finger bottom right", 540, 960, 1, Finger(SDL_FINGERDOWN, 3, 2, 1, 1), {539, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the reset, the finger from one case would still be down in the next and GetTouch(0)
    // could return the wrong one.
    Input::ResetAll();
    InputSystem::SetScreenSize(c.w, c.h, c.ppp);
    InputSystem::HandleEvent(c.event);
    Step();
    // Mouse motion with no button held makes no touch, so those cases read the mouse position
    // instead.
    Vector2 got = c.event.type == SDL_MOUSEMOTION ? Input::mousePosition.ToVector2()
                                                  : Input::GetTouch(0).position;
    EXPECT_EQ(got, c.want);
  }
}

TEST_F(InputTest, TouchesDriveTheMouseOnlyWhenSimulated) {
  Input::simulateMouseWithTouches = false;
  InputSystem::HandleEvent(Finger(SDL_FINGERDOWN, 7, 1, 0.5f, 0.5f));
  Step();
  EXPECT_EQ(Input::touchCount, 1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The script's pointer 0 stands for the mouse whatever the option says.
  InputSystem::InjectPointer(0, PointerPhase::Down, {5, 5});
  Step();
  EXPECT_EQ(Input::touchCount, 1) << "pointer 0 is taken by the finger, the injection is refused";
  InputSystem::HandleEvent(Finger(SDL_FINGERUP, 7, 1, 0.5f, 0.5f));
  // One frame reports the release and the next frees pointer 0, after which the injection is
  // accepted.
  Step(2);
  InputSystem::InjectPointer(0, PointerPhase::Down, {5, 5});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

// A finger refused at its press stays refused: its later move and release must not show up as
// events without a beginning.
TEST_F(InputTest, SingleTouchModeIgnoresExtraFingersToTheirEnd) {
  Input::multiTouchEnabled = false;
  InputSystem::InjectPointer(0, PointerPhase::Down, {1, 1});
  InputSystem::InjectPointer(1, PointerPhase::Down, {2, 2});
  Step();
  EXPECT_EQ(Input::touchCount, 1);
  InputSystem::InjectPointer(1, PointerPhase::Move, {3, 3});
  InputSystem::InjectPointer(1, PointerPhase::Up, {3, 3});
  Step();
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

// Each tap takes two frames, about 33 ms, so the count climbs from 1 to 3. The 60 idle frames last
// a second, after which counting starts again at 1.
TEST_F(InputTest, QuickTapsCountUp) {
  for (int tap = 1; tap <= 3; ++tap) {
    InputSystem::InjectPointer(0, PointerPhase::Down, {200, 200});
    Step();
    EXPECT_EQ(Input::GetTouch(0).tapCount, tap);
    InputSystem::InjectPointer(0, PointerPhase::Up, {200, 200});
    Step();
  }
  Step(60);  // too late for a double tap
  InputSystem::InjectPointer(0, PointerPhase::Down, {200, 200});
  Step();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, KeysByCodeNameAndSdlEvent) {
  EXPECT_TRUE(InputSystem::InjectKey("F11", true));
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F11));
  // Key names are found in lower case as well as in the form used for the injection.
  EXPECT_TRUE(Input::GetKey("f11"));
  EXPECT_TRUE(Input::anyKey);
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::F11));
  EXPECT_TRUE(Input::GetKey(KeyCode::F11));

  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.keysym.scancode = SDL_SCANCODE_F11;
  InputSystem::HandleEvent(up);
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
  InputSystem::HandleEvent(back);
  // The repeat adds a second backspace to the typed text, which is why inputString starts with two
  // of them.
  back.key.repeat = 1;
  InputSystem::HandleEvent(back);
  InputSystem::InjectText("é!");
  Step();
  EXPECT_TRUE(Input::GetKeyUp("F11"));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
  EXPECT_EQ(Input::inputString, "\b\bé!");
  Step();
  // Typed text lasts for one frame, like the down and up flags.
  EXPECT_EQ(Input::inputString, "");

  LogCapture log;
  EXPECT_FALSE(InputSystem::InjectKey("NoSuchKey", true));
  EXPECT_FALSE(Input::GetKey("NoSuchKey"));
  // The injection and the query both fail on the same unknown name, yet they leave a single record
  // between them.
  EXPECT_EQ(log.Count("unknown key name 'NoSuchKey'"), 1);
}

// A window without focus may not receive the matching releases, so a finger or key that is down
// must be ended at once or it would stay held. The finger ends as Cancel, not Up, so it does not
// pass for a finished press.
TEST_F(InputTest, FocusLossCancelsFingersAndReleasesKeys) {
  InputSystem::InjectPointer(0, PointerPhase::Down, {1, 1});
  InputSystem::InjectKey("Left", true);
  Step();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  InputSystem::HandleEvent(focus);
  Step();
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].phase, PointerPhase::Cancel);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Left));
  EXPECT_FALSE(Input::anyKey);
}

TEST_F(InputTest, InstallingTwiceRunsOneUpdatePerFrame) {
  // SetUp has already installed the system on this engine, so this is the second installation.
  InputSystem::Install(*engine);
  InputSystem::InjectKey("H", true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::H)) << "a second update would have cleared the flag";
}

// Held arrow keys tilt an emulated device that eases towards its full angle and returns to rest
// once they are released. Gravity is one unit long and points to (0, -1, 0) at rest.
TEST_F(InputTest, ArrowKeysTiltTheEmulatedDeviceAndItSettlesBack) {
  Input::gyro.enabled = true;
  Step();
  EXPECT_EQ(Input::gyro.attitude, Quaternion::Identity());
  EXPECT_EQ(Input::acceleration, Vector3(0, -1, 0));

  InputSystem::InjectKey("Right", true);
  Step();
  float first = Input::acceleration.x;
  EXPECT_GT(first, 0.0f) << "dipping the right edge pulls gravity to the right";
  EXPECT_LT(first, 0.2f) << "the tilt eases in";
  Step(60);
  // Turning a gravity vector of length one by the tilt angle leaves the sine of that angle along
  // x.
  float full = std::sin(InputSystem::emulatedTiltDegrees * math::Deg2Rad);
  EXPECT_NEAR(Input::acceleration.x, full, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Input::gyro.attitude, Quaternion::Identity()),
              InputSystem::emulatedTiltDegrees, 0.1f);

  InputSystem::InjectKey("Right", false);
  InputSystem::InjectKey("Up", true);
  Step(60);
  EXPECT_NEAR(Input::acceleration.x, 0.0f, 1e-3f);
  // A quaternion and its negative are the same rotation. The product of x and w has the same sign
  // for both, so the check does not depend on which one is returned.
  EXPECT_GT(Input::gyro.attitude.x * Input::gyro.attitude.w, 0.0f) << "a turn about +x";
  InputSystem::InjectKey("Up", false);
  Step(120);
  EXPECT_EQ(Input::gyro.attitude, Quaternion::Identity());
  EXPECT_NEAR(Input::gyro.rotationRate.Magnitude(), 0.0f, 1e-3f);

  // A right-button drag to the left tips the device like the left arrow.
  InputSystem::HandleEvent(MouseButton(true, 300, 300, 0, SDL_BUTTON_RIGHT));
  // The drag goes 100 pixels to the left and the button is still held during the steps, so the
  // tilt lasts.
  InputSystem::HandleEvent(MouseMotion(200, 300));
  Step(60);
  EXPECT_LT(Input::acceleration.x, -0.1f);
  EXPECT_EQ(Input::touchCount, 0) << "the right button is no pointer";
}

TEST_F(InputTest, InjectedPoseAndAccelerationHoldUntilReplaced) {
  Input::gyro.enabled = true;
  InputSystem::SetGyroAttitude({10, 20, 30});
  Step();
  EXPECT_EQ(Input::gyro.attitude, Quaternion::Euler(10, 20, 30));
  // World gravity is turned by the inverse of the pose to express it in the device's own axes.
  EXPECT_EQ(Input::acceleration, Quaternion::Euler(10, 20, 30).Inverse() * Vector3(0, -1, 0));

  InputSystem::SetAcceleration({0.5f, -0.5f, 0});
  Step(10);
  EXPECT_EQ(Input::acceleration, Vector3(0.5f, -0.5f, 0));
  EXPECT_EQ(Input::gyro.attitude, Quaternion::Euler(10, 20, 30)) << "the rest pose does not drift";

  // A new pose also replaces the acceleration injected above, which is derived from the attitude
  // again.
  InputSystem::SetGyroAttitude({0, 0, 0});
  Step();
  EXPECT_EQ(Input::acceleration, Vector3(0, -1, 0));

  Input::gyro.enabled = false;
  InputSystem::SetGyroAttitude({45, 0, 0});
  Step();
  EXPECT_EQ(Input::gyro.attitude, Quaternion::Identity()) << "a disabled gyroscope reads neutral";
}

// Input is read through static members that outlive an engine. A finger and a key are still down
// when the first engine goes away, and neither may carry over.
TEST_F(InputTest, ANewEngineStartsFromACleanState) {
  InputSystem::InjectPointer(0, PointerPhase::Down, {1, 1});
  InputSystem::InjectKey("A", true);
  Step();
  engine.reset();
  engine = std::make_unique<Engine>();
  InputSystem::Install(*engine);
  Step();
  EXPECT_EQ(Input::touchCount, 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  InputSystem::InjectKey("A", true);
  Step();
  // If A were still remembered as held, this press would not count as a new one.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

// With no touches even index 0 is out of range; the caller gets a touch whose finger id is -1
// along with a logged error.
TEST_F(InputTest, GetTouchOutOfRangeLogsAndReturnsNoFinger) {
  LogCapture log;
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "out of range"));
}

}  // namespace
}  // namespace platform
