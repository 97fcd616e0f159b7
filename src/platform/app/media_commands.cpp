/*
 * Turns script lines into injected input and screenshot requests. A handler runs when ScriptRunner
 * reaches its line: it checks the arguments and appends steps, which Tick runs afterwards. A
 * failed check goes through Fail, which ends the script, and the handler returns false. A step
 * that injects input waits one frame, so the engine handles it before the script goes on; a drag
 * instead waits on a condition that makes its own moves.
 */
#include "platform/app/media_commands.h"

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/script_runner.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"

namespace platform {
namespace {

bool ArgCount(ScriptRunner& r, const ScriptLine& l, std::size_t min, std::size_t max) {
  // The first word is the command itself, so "tap 10" has one argument and fails with "tap:
  // expected 2 arguments, got 1". Tokenize drops lines without words, so the subtraction cannot
  // wrap.
  std::size_t n = l.words.size() - 1;
  if (n < min || n > max)
    return r.Fail(l.words[0] + ": expected " +
                  (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                  " arguments, got " + std::to_string(n));
  return true;
}

// One injected pointer event; the frame that handles it passes before the next command.
ScriptStep PointerStep(int id, PointerPhase phase, Vector2 at) {
  // Captured by value, since the step runs after the handler that built it has returned.
  return [=](ScriptRunner&) {
    InputSystem::InjectPointer(id, phase, at);
    return ScriptWait::Frames(1);
  };
}

}  // namespace

void RegisterMediaCommands(ScriptRunner& runner) {
  auto pointer = [](PointerPhase phase) {
    return [phase](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
      if (!ArgCount(r, l, 3, 3)) return false;
      auto id = r.Integer(l, 1);
      // Integer has already reported the problem, so a bare false is enough here.
      if (!id) return false;
      if (*id < 0) return r.Fail(l.words[0] + ": a pointer id is 0 or more");
      auto at = r.Point(l, 2);
      if (!at) return false;
      s.push_back(PointerStep(*id, phase, *at));
      return true;
    };
  };
  runner.RegisterCommand("down", pointer(PointerPhase::Down));
  runner.RegisterCommand("move", pointer(PointerPhase::Move));
  runner.RegisterCommand("up", pointer(PointerPhase::Up));

  runner.RegisterCommand("drag", [](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    // The words are the id, x1, y1, x2, y2 and the number of moves; a point takes two words, hence
    // the indexes 2, 4 and 6.
    if (!ArgCount(r, l, 6, 6)) return false;
    auto id = r.Integer(l, 1);
    if (!id) return false;
    auto from = r.Point(l, 2);
    if (!from) return false;
    auto to = r.Point(l, 4);
    if (!to) return false;
    auto n = r.Integer(l, 6);
    if (!n) return false;
    if (*id < 0 || *n < 1) return r.Fail("drag: needs a pointer id of 0 or more and at least 1 move");
    if (*n > ScriptRunner::kMaxFrames)
      return r.Fail("drag: at most " + std::to_string(ScriptRunner::kMaxFrames) + " moves");
    s.push_back(PointerStep(*id, PointerPhase::Down, *from));
    // The moves are made as the frames pass, one a frame, not queued up front.
    s.push_back([id = *id, a = *from, b = *to, n = *n](ScriptRunner&) {
      // The count is shared through a pointer because the condition is stored as a copy and a
      // non-mutable lambda cannot change what it captured by value.
      auto done = std::make_shared<int>(0);
      // With n = 4, successive calls move the pointer to 0.25, 0.5, 0.75 and 1.0 of the way; the
      // fifth call injects nothing and ends the wait. The last move thus lands on the end point,
      // and Up comes in a later frame.
      return ScriptWait::Until([=] {
        if (*done == n) return true;
        ++*done;
        const float t = static_cast<float>(*done) / static_cast<float>(n);
        InputSystem::InjectPointer(id, PointerPhase::Move, a + (b - a) * t);
        return false;
      });
    });
    s.push_back(PointerStep(*id, PointerPhase::Up, *to));
    return true;
  });

  runner.RegisterCommand("tap", [](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!ArgCount(r, l, 2, 2)) return false;
    auto at = r.Point(l, 1);
    if (!at) return false;
    // Down and Up are separate steps with a frame between them, so the press is handled before the
    // release arrives.
    s.push_back(PointerStep(0, PointerPhase::Down, *at));
    s.push_back(PointerStep(0, PointerPhase::Up, *at));
    return true;
  });

  runner.RegisterCommand("key", [](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!ArgCount(r, l, 1, 2)) return false;
    std::string name = l.words[1];
    // Checked here rather than in the step, so a misspelt key fails before a press is queued.
    if (InputSystem::KeyFromName(name) == KeyCode::None) return r.Fail("key: unknown key '" + name + "'");
    std::string how = l.words.size() > 2 ? l.words[2] : "";
    if (!how.empty() && how != "down" && how != "up") return r.Fail("key: say down or up, not '" + how + "'");
    auto press = [name](bool down) {
      return ScriptStep([name, down](ScriptRunner&) {
        InputSystem::InjectKey(name, down);
        return ScriptWait::Frames(1);
      });
    };
    // Without a third word both steps are queued, the press and a frame later the release. "down"
    // queues the press alone and leaves the release to a later line.
    if (how != "up") s.push_back(press(true));
    if (how != "down") s.push_back(press(false));
    return true;
  });

  // Text as the keyboard types it into the field that has the focus.
  runner.RegisterCommand("type", [](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    // A text with spaces has to be quoted in the script to count as one argument.
    if (!ArgCount(r, l, 1, 1)) return false;
    std::string text = l.words[1];
    s.push_back(ScriptStep([text](ScriptRunner&) {
      InputSystem::InjectText(text);
      return ScriptWait::Frames(1);
    }));
    return true;
  });

  runner.RegisterCommand("wheel", [](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!ArgCount(r, l, 1, 1)) return false;
    auto notches = r.Number(l, 1);
    if (!notches) return false;
    float y = static_cast<float>(*notches);
    s.push_back(ScriptStep([y](ScriptRunner&) {
      InputSystem::InjectWheel({0.0f, y});
      return ScriptWait::Frames(1);
    }));
    return true;
  });

  auto vectorCommand = [](bool tilt) {
    return [tilt](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
      if (!ArgCount(r, l, 3, 3)) return false;
      // A word is read only if the one before it parsed, so a bad line is reported once and z
      // alone tells whether all three are there.
      auto x = r.Number(l, 1), y = x ? r.Number(l, 2) : std::nullopt, z = y ? r.Number(l, 3) : std::nullopt;
      if (!z) return false;
      Vector3 v(*x, *y, *z);
      s.push_back([tilt, v](ScriptRunner&) {
        if (tilt)
          InputSystem::SetGyroAttitude(v);
        else
          InputSystem::SetAcceleration(v);
        return ScriptWait::Frames(1);
      });
      return true;
    };
  };
  runner.RegisterCommand("tilt", vectorCommand(true));
  runner.RegisterCommand("accel", vectorCommand(false));

  runner.RegisterCommand("screenshot", [](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!ArgCount(r, l, 1, 1)) return false;
    std::string path = l.words[1];
    s.push_back([path](ScriptRunner& run) {
      if (!RenderSystem::Current()) {
        run.Fail("screenshot: nothing is rendered in this run");
        return ScriptWait::None();
      }
      std::error_code ec;
      // An old picture at this path would satisfy the existence check in the next step even if
      // nothing new was written.
      std::filesystem::remove(path, ec);
      auto parent = std::filesystem::path(path).parent_path();
      // A bare file name has no parent folder to create. If the folder cannot be created, the next
      // step reports the missing picture.
      if (!parent.empty()) std::filesystem::create_directories(parent, ec);
      RenderSystem::RequestScreenshot(path);
      // The frame drawn now is written during this frame's render phase.
      return ScriptWait::Frames(1);
    });
    s.push_back([path](ScriptRunner& run) {
      if (!std::filesystem::exists(path)) run.Fail("screenshot: " + path + " was not written");
      return ScriptWait::None();
    });
    return true;
  });
}

}  // namespace platform
