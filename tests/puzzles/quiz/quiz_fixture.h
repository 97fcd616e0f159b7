#pragma once
// The quiz in a real engine: the real board (fine layout) under an interface root, the quiz
// with plain objects for its labels and dialogs, the currency store and the economy fixture's
// preference file, stepped clock and test ad back end. Strokes are played on the sequins
// directly: a finger on the controller and sequins turned to their picture face.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/board_setup.h"
#include "board/finger.h"
#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "economy/economy_fixture.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "puzzles/quiz/quiz.h"
#include "puzzles/quiz/quiz_keys.h"

namespace quiztest {

using platform::GameObject;
using platform::Prefs;
using quiz::Quiz;
using quiz::QuizKeys;
using quiz::QuizMode;

class QuizFixture : public economytest::EconomyFixture {
 public:
  // Builds the scene for the category (or for the text storedName under "QuizMode") and lets
  // its first frame run.
  void Play(QuizMode mode = QuizMode::Auto, int maxSequins = 40, std::uint64_t seed = 5, const char* storedName = nullptr) {
    Prefs::SetString("QuizMode", storedName ? std::string(storedName) : QuizKeys::Name(mode));
    platform::Random::Seed(seed);
    platform::Screen::width = 1080;
    platform::Screen::height = 1920;
    store = MakeStore([](economy::RewardedVideoController& s) {
      s.noLockItems = true;
      s.lockItems.clear();
    });
    GameObject* uiObject = GameObject::Create("UI Root");
    uiObject->AddComponent<platform::UIRoot>();
    GameObject* camObject = GameObject::Create("Main Camera");
    auto* camera = camObject->AddComponent<platform::Camera>();
    auto* rect = GameObject::Create("BoardInput", &uiObject->transform)->AddComponent<platform::Widget>();
    rect->AnchorStretch();
    board::BoardSetup::Build(camera, rect);

    GameObject* holder = GameObject::Create("Quiz");
    holder->SetActive(false);
    quiz = holder->AddComponent<Quiz>();
    quiz->maxSequins = maxSequins;
    for (int i = 0; i < 4; ++i) {
      GameObject* button = GameObject::Create("Answer" + std::to_string(i));
      button->AddComponent<platform::Widget>()->raycastTarget = true;
      quiz->answers.emplace_back(Label("Label", &button->transform));
    }
    quiz->levelLable = Label("LevelLabel");
    quiz->winDialog = Hidden("WinDialog");
    quiz->congratsDialog = Hidden("CongratsDialog");
    for (int i = 0; i < 3; ++i) {
      quiz->winStars.emplace_back(Hidden("WinStar"));
      quiz->congratsStars.emplace_back(Hidden("CongratsStar"));
    }
    quiz->winNextButton = GameObject::Create("Next");
    quiz->winMenuButton = Hidden("ToLevels");
    quiz->losebg = Hidden("LockCover");
    quiz->attemptsObj = GameObject::Create("Attempts")->AddComponent<platform::UISprite>();
    quiz->attemptsLabel = Label("AttemptsLabel");
    quiz->attemptsTime = Label("AttemptsTime");
    quiz->attemptsTime->gameObject->SetActive(false);
    quiz->adSprite = Hidden("VideoSign");
    quiz->loseGlow = Hidden("Glow");
    quiz->attemptsDialogAd = Hidden("VideoDialog");
    quiz->categoryRewardLabel = Label("Reward");
    quiz->categoryRewardContainer = GameObject::Create("RewardContainer");
    holder->SetActive(true);
    Step();
  }

  board::SequinsController& Controller() const { return *board::SequinsController::I; }

  // A finger on the board, and sequins still at rest turned to their picture face.
  void Touch() {
    platform::PointerEventData e;
    e.pointerId = 0;
    Controller().fingers.push_back(std::make_shared<board::Finger>(e, platform::Vector3()));
  }
  void Lift() { Controller().ClearFingers(); }
  // Turns up to n resting sequins, as a stroke would while canRotate holds; returns how many.
  int Uncover(int n) {
    int turned = 0;
    for (auto& o : Controller().objs) {
      if (turned == n || !Controller().canRotate) break;
      if (o->transform.Rotation().z >= 0.0f) continue;
      o->transform.SetRotation(platform::Quaternion(0.0f, 1.0f, 0.3f, 0.0f));
      ++turned;
    }
    return turned;
  }
  // One stroke: touch, uncover n sequins over a few frames, lift.
  void Stroke(int n) {
    Touch();
    Step();
    for (int left = n; left > 0; left -= 10) {
      Uncover(left < 10 ? left : 10);
      Step();
    }
    Lift();
    Step();
  }

  // The answer labels' texts.
  std::vector<std::string> Answers() const {
    std::vector<std::string> out;
    for (const auto& l : quiz->answers) out.push_back(l->Text());
    return out;
  }
  std::string WrongAnswer() const {
    for (const auto& l : quiz->answers)
      if (l->Text() != quiz->CorrectAnswer() && l->transform->Parent()->gameObject->ActiveSelf()) return l->Text();
    return {};
  }
  GameObject* ButtonWith(const std::string& text) const {
    for (const auto& l : quiz->answers)
      if (l->Text() == text) return l->transform->Parent()->gameObject;
    return nullptr;
  }
  void Answer(const std::string& text) { quiz->CheckAnswer(text, ButtonWith(text)); }
  // Solves the level with one stroke and waits for the dialog.
  void SolveLevel(int strokes = 1) {
    for (int i = 0; i < strokes; ++i) Stroke(12);
    Answer(quiz->CorrectAnswer());
    StepSeconds(4.0f);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f)); }

  std::string Key(const std::string& suffix) const { return suffix + quiz->CategoryName(); }
  bool Shown(const platform::Ref<GameObject>& o) const { return o && o->ActiveSelf(); }

  GameObject* Hidden(const char* name) {
    GameObject* o = GameObject::Create(name);
    o->SetActive(false);
    return o;
  }

  economy::RewardedVideoController* store = nullptr;
  Quiz* quiz = nullptr;
};

}  // namespace quiztest
