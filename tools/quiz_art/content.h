#pragma once
// What the quiz's twenty categories show: for each, in level order, the answer (the picture's
// resource name, shown verbatim on the answer buttons) and how its picture is drawn. Brand-like
// categories hold invented names whose badges the logo painter invents; the others hold plain
// common names drawn from emoji, currency signs or flag stripes.
#include <string>
#include <vector>

namespace quizart {

enum class Kind {
  Emoji,     // a colour emoji on a soft backdrop
  Flag,      // a drawn national flag
  Currency,  // a coin with the currency's sign
  Logo,      // an invented badge of the category's family
};

// The badge families of the brand-like categories.
enum class Family {
  Cars, Football, Footwear, Apps, FastFood, Drinks, Clothes, Computers, Appliances, Groceries,
  Basketball, Phones, Hockey,
};

struct Entry {
  std::string answer;
  char32_t emoji = 0;     // Kind::Emoji, and the symbol inside some badges
  std::string sign;       // Kind::Currency: the sign; Kind::Flag: the flag's recipe name
};

struct Category {
  int resourceIndex = 0;    // QuizCategory + this
  std::string enumName;     // Game.QuizMode's name: the folder of its pictures
  std::string displayName;  // LvlType.name
  Kind kind = Kind::Emoji;
  Family family = Family::Cars;
  unsigned backdrop = 0;    // the emoji backdrop's hue family
  std::vector<Entry> entries;
};

std::vector<Category> Categories();

}  // namespace quizart
