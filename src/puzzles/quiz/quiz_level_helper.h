#pragma once
// One quiz category's content: its display name and its pictures in level order. It sits on the
// object template "QuizPrefabs/QuizCategory" + resource index:
//
//   {"version": 1, "root": {"components": [{"type": "QuizLevelHelper",
//       "currentLvlType": {"name": "Animals", "lvl": ["QuizPictures/Animals/Panda", ...]}}]}}
//
// A picture's resource name ("Panda") is the answer of its level.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace platform {
class Texture2D;
}

namespace quiz {

struct LvlType {
  std::string name;
  std::vector<std::shared_ptr<platform::Texture2D>> lvl;
};

class QuizLevelHelper : public platform::Component {
 public:
  LvlType currentLvlType;

  // Makes the type known to object templates; safe to call more than once.
  static void Register();
};

// What a category template holds, read without decoding a picture: how many of its listed
// pictures exist and whether their answers are all different. The category lists use it to
// show a broken category as unavailable instead of opening it.
struct QuizContentCheck {
  bool found = false;      // the template file is there and readable
  int pictures = 0;        // listed pictures that exist
  bool uniqueAnswers = true;
  std::string problem;     // empty when the category is playable

  bool Playable() const { return problem.empty(); }
};

// Fewest pictures a category needs: one right and three wrong answers.
inline constexpr int kMinimumPictures = 4;

QuizContentCheck CheckQuizContent(const std::string& path);

}  // namespace quiz
