// The quiz's content: every shipped category loads with at least twenty pictures whose answers
// are all different, and content that is missing or too small is a clear log line and a
// category shown as unavailable, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "puzzles/quiz/quiz_category_item.h"
#include "puzzles/quiz/quiz_level_helper.h"
#include "quiz_fixture.h"

namespace quiztest {
namespace {

namespace fs = std::filesystem;

using QuizContent = QuizFixture;

TEST_F(QuizContent, EveryShippedCategoryHasTwentyPicturesWithDifferentAnswers) {
  quiz::QuizLevelHelper::Register();
  std::set<int> indexes;
  for (QuizMode mode : quiz::kCategories) {
    const std::string path = QuizKeys::CategoryPath(QuizKeys::Value(mode));
    SCOPED_TRACE(path);
    indexes.insert(QuizKeys::ResourceIndex(QuizKeys::Value(mode)));
    quiz::QuizContentCheck check = quiz::CheckQuizContent(path);
    EXPECT_TRUE(check.Playable()) << check.problem;
    EXPECT_GE(check.pictures, 20);
    GameObject* object = platform::Resources::Load<GameObject>(path);
    ASSERT_NE(object, nullptr);
    auto* helper = object->GetComponent<quiz::QuizLevelHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_FALSE(helper->currentLvlType.name.empty());
    std::set<std::string> answers;
    for (const auto& picture : helper->currentLvlType.lvl) {
      ASSERT_NE(picture, nullptr);
      EXPECT_LE(picture->Width(), 256);
      answers.insert(picture->name);
    }
    EXPECT_EQ(answers.size(), helper->currentLvlType.lvl.size());
    EXPECT_EQ(static_cast<int>(answers.size()), check.pictures);
  }
  EXPECT_EQ(indexes.size(), 20u);
  EXPECT_EQ(*indexes.rbegin(), 19);
}

// A copy of the assets folder whose quiz categories are written by the test.
class QuizOwnContent : public QuizFixture {
 public:
  void SetUp() override {
    QuizFixture::SetUp();
    for (const auto& entry : fs::directory_iterator(PAILLETTE_ASSETS_DIR))
      if (entry.path().filename() != "QuizPrefabs") fs::create_directory_symlink(entry.path(), root.Path() / entry.path().filename());
    fs::create_directories(root.Path() / "QuizPrefabs");
    fs::create_directory_symlink(fs::path(PAILLETTE_ASSETS_DIR) / "QuizPrefabs/Pictures", root.Path() / "QuizPrefabs/Pictures");
    platform::Resources::SetRoot(root.Path().string());
  }
  // The category "QuizCategory" + index with the first n pictures of the shipped animals.
  void Write(int index, int n) {
    std::string list;
    int k = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(PAILLETTE_ASSETS_DIR) / "QuizPrefabs/Pictures/Animals")) {
      if (entry.path().extension() != ".png" || k == n) continue;
      list += std::string(k ? ", " : "") + "\"QuizPrefabs/Pictures/Animals/" + entry.path().stem().string() + "\"";
      ++k;
    }
    std::ofstream(root.Path() / ("QuizPrefabs/QuizCategory" + std::to_string(index) + ".prefab.json"))
        << "{\"version\": 1, \"root\": {\"components\": [{\"type\": \"QuizLevelHelper\", \"currentLvlType\": "
           "{\"name\": \"Test\", \"lvl\": [" + list + "]}}]}}";
  }
  testsupport::TempDir root;
};

TEST_F(QuizOwnContent, ACategoryOfFourPicturesOffersAllFour) {
  Write(0, 4);
  Play(QuizMode::Auto);
  ASSERT_TRUE(quiz->ContentReady());
  for (int level = 0; level < 4; ++level) {
    quiz->currentLevel = level;
    quiz->UpdateLevel();
    auto answers = Answers();
    EXPECT_EQ(std::set<std::string>(answers.begin(), answers.end()).size(), 4u);
  }
}

TEST_F(QuizOwnContent, MissingOrTooSmallContentIsLoggedAndShownUnavailable) {
  Write(0, 3);
  struct Case {
    QuizMode mode;
    const char* log;
  } cases[] = {{QuizMode::Auto, "has 3 pictures; a category needs at least 4"},
               {QuizMode::Sights, "no category template with a QuizLevelHelper at \"QuizPrefabs/QuizCategory12\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    platform::LogCapture log;
    Play(c.mode);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.log));
    EXPECT_FALSE(quiz->ContentReady());
    EXPECT_TRUE(Shown(quiz->unavailableNote) || !quiz->unavailableNote);
    for (const auto& label : quiz->answers) EXPECT_FALSE(label->transform->Parent()->gameObject->ActiveSelf());
    // Nothing to play, nothing stored, and no crash on a stray answer or a menu button.
    Stroke(5);
    quiz->CheckAnswer("anything", nullptr);
    quiz->SaveStars();
    Step(3);
    EXPECT_FALSE(Prefs::HasKey(QuizKeys::Stars(1, quiz->currentType)));
    EXPECT_EQ(quiz->counterTouches, 0);

    // The category list shows the same category as unavailable.
    quiz::QuizContentCheck check = quiz::CheckQuizContent(QuizKeys::CategoryPath(QuizKeys::Value(c.mode)));
    EXPECT_FALSE(check.Playable());
    Restart();
  }
}

}  // namespace
}  // namespace quiztest
