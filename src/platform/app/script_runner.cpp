/*
 * Reads an automation script and plays it frame by frame. LoadText splits the text into lines of
 * words and rejects unknown commands; Tick, called once a frame, then takes the lines in order.
 * Expand has the line's command check its arguments and fill the step list, and Tick runs those
 * steps until one asks to wait. Fail and Quit share the finished flag and the exit status, which
 * is how a step ends the run. Commands have to be registered before the script is loaded.
 */
#include "platform/app/script_runner.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/store/clock.h"
#include "platform/store/date_time.h"
#include "platform/store/prefs.h"

namespace platform {
namespace {

using json = nlohmann::json;

// Replaces the file at path. Returns false after reporting through Fail, so the script has already
// ended when a caller sees false.
bool WriteJson(ScriptRunner& r, const std::string& path, const json& value) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return r.Fail("cannot write " + path);
  out << value.dump(2) << "\n";
  return static_cast<bool>(out) || r.Fail("cannot write " + path);
}

json PrefsAsJson() {
  json all = json::object();
  for (const std::string& key : Prefs::Keys()) {
    std::string type = Prefs::TypeName(key);
    json value;
    // Types other than int and float are read as strings. The type is written beside the value, as
    // in {"type": "int", "value": 5}, so a reader need not infer it from the number.
    if (type == "int")
      value = Prefs::GetInt(key);
    else if (type == "float")
      value = Prefs::GetFloat(key);
    else
      value = Prefs::GetString(key);
    all[key] = json{{"type", type}, {"value", value}};
  }
  return all;  // nlohmann keeps object keys sorted
}

std::string PathOf(const GameObject* o) {
  std::string path = o->name;
  // Walks up to the root and puts each parent's name in front, giving for instance
  // "Menu/Panel/Play".
  for (const Transform* t = o->transform.Parent(); t; t = t->Parent())
    path = t->gameObject->name + "/" + path;
  return path;
}

// Calls itself for the children, so one call yields the whole subtree, nested as in the hierarchy.
// Components that are no longer alive are left out.
json ObjectAsJson(const GameObject* o) {
  Vector3 p = o->transform.Position();
  Quaternion q = o->transform.Rotation();
  json components = json::array();
  components.push_back("Transform");
  for (auto& c : o->Components())
    if (c->IsAlive()) components.push_back(c->TypeName());
  json children = json::array();
  for (Transform* c : o->transform.Children()) children.push_back(ObjectAsJson(c->gameObject));
  return json{{"name", o->name},
              {"path", PathOf(o)},
              {"tag", o->tag},
              {"layer", o->layer},
              {"active", o->ActiveInHierarchy()},
              {"position", {p.x, p.y, p.z}},
              {"rotation", {q.x, q.y, q.z, q.w}},
              {"components", components},
              {"children", children}};
}

}  // namespace

void SceneManagerLoadAsync(const std::string& name) { SceneManager::LoadSceneAsync(name); }

ScriptRunner::ScriptRunner() { RegisterCoreCommands(); }

// Splits the text at spaces and tabs. Quotes keep spaces and '#' inside a word, have no escape,
// and may start mid-word: a"b c"d is the single word ab cd. An unclosed quote discards all lines
// and sets the error. Success clears the error, which is how a caller tells an empty script from a
// broken one.
std::vector<ScriptLine> ScriptRunner::Tokenize(const std::string& text, std::string* error,
                                               int* errorLine) {
  std::vector<ScriptLine> out;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted too, so reported numbers match the file.
    ++number;
    // getline leaves the carriage return of Windows line endings, which would otherwise become
    // part of the last word.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    ScriptLine line;
    line.number = number;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      char ch = raw[i];
      if (quoted) {
        if (ch == '"') {
          quoted = false;
        } else {
          word += ch;
        }
        continue;
      }
      // A word in progress is kept: "frames 5#x" still yields "frames" and "5".
      if (ch == '#') break;
      if (ch == '"') {
        quoted = true;
        // Set even if nothing stands between the quotes, so "" counts as an empty argument instead
        // of vanishing.
        inWord = true;
        continue;
      }
      if (ch == ' ' || ch == '\t') {
        if (inWord) line.words.push_back(word);
        word.clear();
        inWord = false;
        continue;
      }
      word += ch;
      inWord = true;
    }
    if (quoted) {
      if (error) *error = "unclosed quote";
      if (errorLine) *errorLine = number;
      return {};
    }
    if (inWord) line.words.push_back(word);
    // Lines without words are dropped here; the rest of the class relies on that when it reads
    // words[0] unchecked.
    if (!line.words.empty()) out.push_back(std::move(line));
  }
  if (error) error->clear();
  return out;
}

bool ScriptRunner::LoadText(const std::string& text) {
  std::string error;
  int errorLine = 0;
  lines = Tokenize(text, &error, &errorLine);
  if (!error.empty()) {
    // Fail takes its line number from current, and a failed Tokenize returns no lines, so a
    // temporary line carries the number. The pointer is cleared afterwards because that line is a
    // local.
    ScriptLine fake;
    fake.number = errorLine;
    current = &fake;
    Fail(error);
    current = nullptr;
    return false;
  }
  // Unknown commands are reported before anything runs.
  for (const ScriptLine& line : lines)
    if (!commands.count(line.words[0])) {
      current = &line;
      Fail("unknown command '" + line.words[0] + "'");
      current = nullptr;
      return false;
    }
  nextLine = 0;
  finished = false;
  exitStatus = 0;
  return true;
}

bool ScriptRunner::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "script:0: cannot read %s\n", path.c_str());
    // Set as Fail would set them, so Application::Run finds the script finished and returns 3
    // rather than its general start failure, 2.
    finished = true;
    exitStatus = 3;
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return LoadText(buffer.str());
}

// Registering a name again replaces the earlier command.
void ScriptRunner::RegisterCommand(const std::string& name, ScriptCommand command) {
  commands[name] = std::move(command);
}

// Reports the failure and ends the script with status 3. The result is false in every case, so a
// command can write "return r.Fail(...)". Without a current line the number is 0.
bool ScriptRunner::Fail(const std::string& message) {
  std::string text = "script:" + std::to_string(current ? current->number : 0) + ": " + message;
  // Exactly this line on stderr: testers and tools read it.
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  finished = true;
  exitStatus = 3;
  return false;
}

// Sets the flag without interrupting anything: the running step finishes first, and Tick stops
// after it.
void ScriptRunner::Quit(int status) {
  finished = true;
  exitStatus = status;
}

// Arguments are parsed here, when the line's turn comes, and not at load time. A bad argument on a
// late line is therefore reported after the earlier lines have run. The current pointer stays set
// while the steps run, so their failures carry this line's number.
bool ScriptRunner::Expand(const ScriptLine& line) {
  current = &line;
  steps.clear();
  nextStep = 0;
  auto it = commands.find(line.words[0]);
  if (it == commands.end()) return Fail("unknown command '" + line.words[0] + "'");
  return it->second(*this, line, steps);
}

// Returns true while the script needs more frames and false once it has ended. Steps that do not
// wait run one after another within the same call.
bool ScriptRunner::Tick() {
  if (finished) return false;
  // Frames(3) set in one call makes the next two calls return here, with 2 and 1 left; the third
  // reaches 0 and goes on. Frames(1) therefore resumes at the very next call.
  if (wait.frames > 0 && --wait.frames > 0) return true;
  if (wait.until) {
    if (!wait.until()) return true;
    wait.until = nullptr;
  }
  while (!finished) {
    if (nextStep < steps.size()) {
      ScriptWait w = steps[nextStep++](*this);
      // The step may have called Fail or Quit, in which case the wait it returned no longer
      // matters.
      if (finished) break;
      if (w.frames > 0 || w.until) {
        wait = std::move(w);
        // A condition that already holds costs no frame: the next step runs in this same call.
        if (wait.frames == 0 && wait.until && wait.until()) {
          wait.until = nullptr;
          continue;
        }
        return true;
      }
      continue;
    }
    if (nextLine >= lines.size()) {
      Quit(0);  // the end of the file is quit 0
      break;
    }
    if (!Expand(lines[nextLine++])) break;
  }
  return false;
}

// The index counts from the command word, so 1 is the first argument.
std::optional<float> ScriptRunner::Number(const ScriptLine& line, std::size_t index) {
  if (index >= line.words.size()) {
    Fail(line.words[0] + ": missing argument " + std::to_string(index));
    return std::nullopt;
  }
  const std::string& w = line.words[index];
  char* end = nullptr;
  float v = std::strtof(w.c_str(), &end);
  // The empty word needs its own test because strtof stops at its terminator, as it does after a
  // good number. "5px" fails on the leftover text, and "inf", "nan" or an overflowing "1e999" fail
  // the finite test.
  if (w.empty() || *end != '\0' || !std::isfinite(v)) {
    Fail(line.words[0] + ": '" + w + "' is not a number");
    return std::nullopt;
  }
  return v;
}

std::optional<int> ScriptRunner::Integer(const ScriptLine& line, std::size_t index) {
  if (index >= line.words.size()) {
    Fail(line.words[0] + ": missing argument " + std::to_string(index));
    return std::nullopt;
  }
  const std::string& w = line.words[index];
  int v = 0;
  auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // Both tests are needed: the error code catches words without digits and values too large for an
  // int, the end pointer catches leftovers such as the ".5" in "12.5". A leading '+' is refused
  // too.
  if (ec != std::errc() || ptr != w.data() + w.size()) {
    Fail(line.words[0] + ": '" + w + "' is not a whole number");
    return std::nullopt;
  }
  return v;
}

// A trailing '%' makes the value a share of the screen's width or height: "50%" as x on a screen
// 1280 pixels wide gives 640. Other words are plain numbers.
std::optional<float> ScriptRunner::Coordinate(const ScriptLine& line, std::size_t index, bool isX) {
  if (index < line.words.size() && !line.words[index].empty() && line.words[index].back() == '%') {
    // Number refuses the '%', so it gets a copy of the line without it. The script's own line
    // stays as it was.
    ScriptLine copy = line;
    copy.words[index].pop_back();
    auto v = Number(copy, index);
    if (!v) return std::nullopt;
    Vector2 size = screenSize();
    return *v / 100.0f * (isX ? size.x : size.y);
  }
  return Number(line, index);
}

// Takes the words at index and index + 1. The two are read independently, so "50% 20" mixes a
// share and a plain number.
std::optional<Vector2> ScriptRunner::Point(const ScriptLine& line, std::size_t index) {
  auto x = Coordinate(line, index, true);
  if (!x) return std::nullopt;
  auto y = Coordinate(line, index + 1, false);
  if (!y) return std::nullopt;
  return Vector2(*x, *y);
}

GameObject* ScriptRunner::FindObject(const std::string& name) {
  // "text:Play" passes "Play" to findByText; if no such finder is set, the result is null, as for
  // an object that does not exist.
  if (name.rfind("text:", 0) == 0) return findByText ? findByText(name.substr(5)) : nullptr;
  return GameObject::Find(name);
}

void ScriptRunner::RegisterCoreCommands() {
  auto expectArgs = [](ScriptRunner& r, const ScriptLine& l, std::size_t min, std::size_t max) {
    if (l.words.size() - 1 < min || l.words.size() - 1 > max)
      return r.Fail(l.words[0] + ": expected " +
                    (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                    " arguments, got " + std::to_string(l.words.size() - 1));
    return true;
  };

  RegisterCommand("frames", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 1, 1)) return false;
    auto n = r.Integer(l, 1);
    if (!n) return false;
    if (*n < 0) return r.Fail("frames: a negative count");
    if (*n > kMaxFrames) return r.Fail("frames: at most " + std::to_string(kMaxFrames) + " frames");
    int count = *n;
    // A count of 0 asks for no wait, so the script goes on in the same frame.
    s.push_back([count](ScriptRunner&) { return ScriptWait::Frames(count); });
    return true;
  });

  RegisterCommand("seconds", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 1, 1)) return false;
    auto secs = r.Number(l, 1);
    if (!secs) return false;
    double seconds = *secs;
    if (seconds > kMaxSeconds) return r.Fail("seconds: at most " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds");
    s.push_back([seconds](ScriptRunner&) {
      double target = Time::timeExact + seconds;
      // The small tolerance absorbs rounding in the summed time: a clock at 0.9999999 still meets
      // a target of 1.0 instead of costing one more frame. For zero or negative seconds the
      // condition holds at once.
      return ScriptWait::Until([target] { return Time::timeExact + 1e-6 >= target; });
    });
    return true;
  });

  RegisterCommand("clock", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 1, 1)) return false;
    auto moment = DateTime::ParseIso(l.words[1]);
    if (!moment) return r.Fail("clock: '" + l.words[1] + "' is not an ISO-8601 date and time");
    DateTime m = *moment;
    // Parsing happens above, so a malformed date fails before the clock is touched.
    s.push_back([m](ScriptRunner&) {
      Clock::Set(m);
      return ScriptWait::None();
    });
    return true;
  });

  RegisterCommand("clock+", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 1, 1)) return false;
    auto secs = r.Number(l, 1);
    if (!secs) return false;
    double seconds = *secs;
    s.push_back([seconds](ScriptRunner&) {
      Clock::Shift(seconds);
      return ScriptWait::None();
    });
    return true;
  });

  RegisterCommand("pref-set", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 3, 3)) return false;
    // The value has to parse as the named type before the step is queued, so a bad one leaves the
    // preference as it was. A string is stored just as the script wrote it.
    std::string type = l.words[1], key = l.words[2], value = l.words[3];
    if (type == "int") {
      auto v = r.Integer(l, 3);
      if (!v) return false;
      int iv = *v;
      s.push_back([key, iv](ScriptRunner&) {
        Prefs::SetInt(key, iv);
        return ScriptWait::None();
      });
    } else if (type == "float") {
      auto v = r.Number(l, 3);
      if (!v) return false;
      float fv = *v;
      s.push_back([key, fv](ScriptRunner&) {
        Prefs::SetFloat(key, fv);
        return ScriptWait::None();
      });
    } else if (type == "string") {
      s.push_back([key, value](ScriptRunner&) {
        Prefs::SetString(key, value);
        return ScriptWait::None();
      });
    } else {
      return r.Fail("pref-set: type must be int, float or string, not '" + type + "'");
    }
    return true;
  });

  RegisterCommand("pref-del", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 1, 1)) return false;
    std::string key = l.words[1];
    s.push_back([key](ScriptRunner&) {
      Prefs::DeleteKey(key);
      return ScriptWait::None();
    });
    return true;
  });

  RegisterCommand("pref-clear", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 0, 0)) return false;
    s.push_back([](ScriptRunner&) {
      Prefs::DeleteAll();
      return ScriptWait::None();
    });
    return true;
  });

  RegisterCommand("expect-pref", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 2, 2)) return false;
    std::string key = l.words[1], want = l.words[2];
    s.push_back([key, want](ScriptRunner& run) {
      // The comparison is between texts, so the expected word must be spelled exactly as ValueText
      // gives it. An absent key is a failure of its own, even if the expected text is empty.
      auto got = Prefs::ValueText(key);
      if (!got)
        run.Fail("expect-pref " + key + ": the key is absent, expected '" + want + "'");
      else if (*got != want)
        run.Fail("expect-pref " + key + ": got '" + *got + "', expected '" + want + "'");
      return ScriptWait::None();
    });
    return true;
  });

  RegisterCommand("expect-no-pref", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 1, 1)) return false;
    std::string key = l.words[1];
    s.push_back([key](ScriptRunner& run) {
      if (auto got = Prefs::ValueText(key))
        run.Fail("expect-no-pref " + key + ": the key holds '" + *got + "'");
      return ScriptWait::None();
    });
    return true;
  });

  RegisterCommand("expect-active", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 2, 2)) return false;
    std::string name = l.words[1], flag = l.words[2];
    if (flag != "true" && flag != "false") return r.Fail("expect-active: say true or false");
    bool want = flag == "true";
    s.push_back([name, want](ScriptRunner& run) {
      GameObject* o = nullptr;
      // A name can take three forms: a plain name, "text:" with a label, or a path with slashes. A
      // "text:" label may itself contain a slash and is still not taken for a path.
      if (name.find('/') == std::string::npos && name.rfind("text:", 0) != 0) {
        // Inactive objects are not found by Find; look through the whole tree by name.
        if (World* w = World::Current())
          w->ForEachObject([&](GameObject* g) {
            // Keeps the first match of the walk; if FindObject then returns an object, that one
            // takes its place.
            if (!o && g->name == name) o = g;
          });
        if (GameObject* active = run.FindObject(name)) o = active;
      } else if (name.rfind("text:", 0) == 0) {
        o = run.FindObject(name);
      } else {
        // "Menu/Play/Icon" looks for a root named "Menu" and asks its transform for "Play/Icon".
        // If several roots share the name, the search goes on until one of them has the rest of
        // the path.
        auto slash = name.find('/');
        if (World* w = World::Current())
          for (GameObject* root : w->Roots())
            if (root->name == name.substr(0, slash))
              if (Transform* t = root->transform.Find(name.substr(slash + 1))) {
                o = t->gameObject;
                break;
              }
      }
      // A missing object counts as not active, so "expect-active X false" passes both when X is
      // inactive and when there is no X.
      bool active = o && o->ActiveInHierarchy();
      if (!o && want)
        run.Fail("expect-active " + name + ": no such object");
      else if (o && active != want)
        run.Fail("expect-active " + name + ": the object is " + (active ? "active" : "inactive"));
      return ScriptWait::None();
    });
    return true;
  });

  RegisterCommand("expect-log", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 1, 1)) return false;
    std::string text = l.words[1];
    s.push_back([text](ScriptRunner& run) {
      // Searches the kept log history, which Application::Start switches on before the script
      // runs.
      if (!Log::HistoryContains(text)) run.Fail("expect-log: no log line contains '" + text + "'");
      return ScriptWait::None();
    });
    return true;
  });

  RegisterCommand("dump-prefs", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 1, 1)) return false;
    std::string path = l.words[1];
    s.push_back([path](ScriptRunner& run) {
      // The result can be ignored: on failure WriteJson has called Fail, and Tick stops after this
      // step.
      WriteJson(run, path, PrefsAsJson());
      return ScriptWait::None();
    });
    return true;
  });

  RegisterCommand("dump-objects", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 1, 2)) return false;
    std::string path = l.words[1];
    std::string root = l.words.size() > 2 ? l.words[2] : "";
    s.push_back([path, root](ScriptRunner& run) {
      // The file holds an array in either case: one entry for a named object, otherwise one for
      // each root, and an empty array if there is no current world.
      json all = json::array();
      if (!root.empty()) {
        GameObject* o = run.FindObject(root);
        if (!o) {
          run.Fail("dump-objects: no active object '" + root + "'");
          return ScriptWait::None();
        }
        all.push_back(ObjectAsJson(o));
      } else if (World* w = World::Current()) {
        for (GameObject* o : w->Roots()) all.push_back(ObjectAsJson(o));
      }
      WriteJson(run, path, all);
      return ScriptWait::None();
    });
    return true;
  });

  RegisterCommand("scene", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 1, 1)) return false;
    std::string name = l.words[1];
    // Tested when the line is reached, because Application::Start loads the script before the game
    // registers its scenes.
    if (!SceneManager::HasScene(name)) return r.Fail("scene: no scene named '" + name + "'");
    s.push_back([name](ScriptRunner& run) {
      run.sceneLoader(name);
      return ScriptWait::Until([] { return !SceneManager::IsLoading(); });
    });
    s.push_back([](ScriptRunner&) { return ScriptWait::Frames(1); });  // let the scene start
    return true;
  });

  RegisterCommand("log", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 1, 1)) return false;
    std::string text = l.words[1];
    s.push_back([text](ScriptRunner&) {
      Log::Info(text);
      return ScriptWait::None();
    });
    return true;
  });

  RegisterCommand("quit", [=](ScriptRunner& r, const ScriptLine& l, std::vector<ScriptStep>& s) {
    if (!expectArgs(r, l, 0, 1)) return false;
    int status = 0;
    if (l.words.size() > 1) {
      auto v = r.Integer(l, 1);
      if (!v) return false;
      status = *v;
    }
    // Lines after this one are not run, since Tick leaves its loop once the script is finished.
    s.push_back([status](ScriptRunner& run) {
      run.Quit(status);
      return ScriptWait::None();
    });
    return true;
  });
}

}  // namespace platform
