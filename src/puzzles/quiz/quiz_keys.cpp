#include "puzzles/quiz/quiz_keys.h"

namespace quiz {

std::string QuizKeys::CategoryPath(int value, std::string_view locationsPath, std::string_view itemPrefix) {
  return std::string(locationsPath) + std::string(itemPrefix) + std::to_string(ResourceIndex(value));
}

// The level number and the category value are joined as decimal text; read back as one
// integer they print the same, since neither has leading zeros.
std::string QuizKeys::Stars(int n, int value) { return "Stars" + std::to_string(n) + std::to_string(value); }
std::string QuizKeys::State(int n, int value) { return "State" + std::to_string(n) + std::to_string(value); }

}  // namespace quiz
