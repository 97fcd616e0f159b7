// The shell's screen memory across scene changes, the list switching it drives and the menu
// button that leads back from every screen.
#include <gtest/gtest.h>

#include "shell_scene.h"

namespace shelltest {
namespace {

using platform::Prefs;
using Mode = Game::Mode;
using QuizMode = Game::QuizMode;
using State = Game::MenuState;

// Falls back to "absent" so that a key that was never written can be told apart from one stored as
// "0"; the cases below depend on that difference.
std::string PrefText(const char* key) { return Prefs::ValueText(key).value_or("absent"); }

// Each row stores a memory, rebuilds the lists once and compares the result. MenuState 2, 7 and 9
// lead straight to a list, while 6 defers to MenuMode: 6 with 1 opens EasyGrid and asks for refill
// 1, and 6 without a MenuMode falls back to HardGrid and refill 0.
TEST(ShellMenuMemory, UpdateSelectModeReopensTheRememberedListOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> ints;
    const char* quizMode;  // stored "QuizMode", or null
    const char* panels;    // list panels showing afterwards
    Mode mode;
    // A stored value ends as "0" whether or not it named a list, but on a first launch the key
    // stays absent, so the rebuild must not write it when there was nothing to use up.
    const char* menuStateAfter;
    std::vector<int> pictureLists;  // refills asked of the catalogue
  } cases[] = {
      {"first launch", {}, nullptr, "HardGrid", Mode::Hard, "absent", {0}},
      {"zero is no list", {{"MenuState", 0}}, nullptr, "HardGrid", Mode::Hard, "0", {0}},
      {"own designs", {{"MenuState", 2}}, nullptr, "MakeGrid", Mode::Make, "0", {}},
      {"symmetry, easy list", {{"MenuState", 6}, {"MenuMode", 1}}, nullptr, "EasyGrid", Mode::Easy, "0", {1}},
      {"symmetry, make list", {{"MenuState", 6}, {"MenuMode", 2}}, nullptr, "MakeGrid", Mode::Make, "0", {}},
      {"symmetry, no mode", {{"MenuState", 6}}, nullptr, "HardGrid", Mode::Hard, "0", {0}},
      {"symmetry, quiz levels opens nothing", {{"MenuState", 6}, {"MenuMode", 4}}, nullptr, "", Mode::ColorsByNumbers,
       "0", {}},
      {"quiz categories", {{"MenuState", 7}}, "Drinks", "QuizCategoriesGrid", Mode::Quiz, "0", {}},
      {"colours by numbers", {{"MenuState", 9}}, nullptr, "ColorsByNumbersGrid", Mode::ColorsByNumbers, "0", {}},
      {"unknown value", {{"MenuState", 42}}, nullptr, "", Mode::ColorsByNumbers, "0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs an empty store, or keys left by the row before would choose its list. The
    // values go in before the scene is built because the shell already reads some of them while it
    // starts.
    Prefs::Close();
    for (auto [key, value] : c.ints) Prefs::SetInt(key, value);
    if (c.quizMode) Prefs::SetString("QuizMode", c.quizMode);
    ShellScene s;
    // A mode no case reopens, so "nothing opened" is visible.
    s.game->mode = Mode::ColorsByNumbers;
    s.game->UpdateSelectMode();
    EXPECT_EQ(s.OpenPanels(), c.panels);
    EXPECT_EQ(s.game->mode, c.mode);
    EXPECT_EQ(PrefText("MenuState"), c.menuStateAfter);
    EXPECT_EQ(s.calls->pictureLists, c.pictureLists);
    // No row sets ModeToggle, so even the row with a saved "Drinks" category must stop at the
    // categories and never ask for a level list.
    EXPECT_TRUE(s.calls->levelLists.empty());
  }
}

// Differs from the "quiz categories" row above by ModeToggle 1, which carries the return one step
// further, from the categories into the levels of the saved one.
TEST(ShellMenuMemory, QuizReturnOpensTheSavedCategoryLevelsAndClearsTheToggle) {
  Prefs::Close();
  Prefs::SetInt("MenuState", 7);
  Prefs::SetInt("ModeToggle", 1);
  Prefs::SetString("QuizMode", "currency");  // stored names are read ignoring case
  ShellScene s;
  // Checked before UpdateSelectMode runs: the category comes from the store during start-up, and
  // the rebuild then relies on quizMode being set.
  EXPECT_EQ(s.game->quizMode, QuizMode::Currency);
  s.game->UpdateSelectMode();

  EXPECT_EQ(s.game->mode, Mode::QuizLevels);
  EXPECT_EQ(s.OpenPanels(), "");  // categories closed; the level list fills its own panel
  EXPECT_TRUE(s.Shown(s.game->backBtn));
  EXPECT_FALSE(s.Shown(s.game->menuBtn));
  EXPECT_EQ(s.OnTab(), "quiz");
  ASSERT_EQ(s.calls->levelLists.size(), 1u);
  // The scene has no button for this category, so the level count is the default of 30.
  EXPECT_EQ(s.calls->levelLists[0], std::make_pair(QuizMode::Currency, 30));
  EXPECT_EQ(PrefText("ModeToggle"), "0");
  EXPECT_EQ(PrefText("MenuState"), "0");
  // Opening the levels writes its own memory: MenuMode becomes 4, the value of QuizLevels, and the
  // category is stored again under its exact name, turning "currency" into "Currency".
  EXPECT_EQ(PrefText("MenuMode"), "4");
  EXPECT_EQ(PrefText("QuizMode"), "Currency");

  // The memory is used once: a second rebuild opens the hard pictures.
  s.game->UpdateSelectMode();
  EXPECT_EQ(s.OpenPanels(), "HardGrid");
  // Still one entry, so the second rebuild did not ask for the category's levels again.
  EXPECT_EQ(s.calls->levelLists.size(), 1u);
}

// The catalogue finishes its tiles a few frames after the lists open; a player quick enough
// to choose a picture before that keeps the play screen's back button, and the list they
// chose from comes back with them.
TEST(ShellMenuMemory, ListsReadyAfterAPictureWasChosenLeaveThePlayScreenAlone) {
  Prefs::Close();
  Prefs::SetInt("MenuState", 2);  // a remembered list that must not override the choice
  ShellScene s;
  s.game->ShowMain(true);
  s.game->OpenEasyMenu();
  s.game->ShowGame(true);
  // Stands for the late rebuild, arriving when the play screen is already up. It must leave the
  // buttons as ShowGame set them.
  s.game->UpdateSelectMode();
  EXPECT_TRUE(s.Shown(s.game->backBtn));
  EXPECT_FALSE(s.Shown(s.game->menuBtn));
  // The memory is used up even though it was not followed. Left at 2, it would pull a later
  // rebuild to the player's own designs.
  EXPECT_EQ(PrefText("MenuState"), "0");

  s.game->ShowMain(true);
  // EasyGrid is the list chosen by hand; MakeGrid here would mean that the remembered 2 had won.
  EXPECT_EQ(s.OpenPanels(), "EasyGrid");
}

TEST(ShellMenuMemory, UnknownStoredCategoryKeepsTheDefaultAndSaysSo) {
  Prefs::Close();
  Prefs::SetString("QuizMode", "Spaceships");
  // The capture has to exist before the scene, since the stored category is read, and the warning
  // logged, while the scene is being built.
  platform::LogCapture log;
  ShellScene s;
  EXPECT_EQ(s.game->quizMode, QuizMode::Auto);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Spaceships"));
}

// Text is accepted either as a name in any letter case or as a whole number, with an optional plus
// sign, that belongs to a category: "110" gives Currency, but "55" gives nothing because no
// category has that value. Trailing characters spoil both forms, as "Auto " and "12abc" show.
TEST(ShellMenuMemory, QuizModeNamesParseIgnoringCaseOrByValue) {
  struct Case {
    const char* text;
    std::optional<QuizMode> value;
  } cases[] = {
      {"auto", QuizMode::Auto},        {"Auto", QuizMode::Auto},         {"HOCKEYCLUBS", QuizMode::HockeyClubs},
      {"110", QuizMode::Currency},     {"+7", QuizMode::Computers},      {"Appilances", QuizMode::Appilances},
      {"55", std::nullopt},            {"-1", std::nullopt},             {"", std::nullopt},
      {"Auto ", std::nullopt},         {"12abc", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Game::ParseQuizMode(c.text), c.value);
  }
  // The way back from value to text must give the exact name, because that text is what gets
  // stored and parsed at the next start.
  EXPECT_EQ(Game::QuizModeName(QuizMode::PhoneBrands), "PhoneBrands");
}

TEST(ShellLists, EachListShowsOnlyItsPanelAndTab) {
  Prefs::Close();
  ShellScene s;
  struct Case {
    const char* name;
    void (Game::*open)();
    const char* panels;
    const char* tab;
    Mode mode;
    bool back, menu;
  } cases[] = {
      {"hard", &Game::OpenHardMenu, "HardGrid", "hard", Mode::Hard, false, true},
      {"easy", &Game::OpenEasyMenu, "EasyGrid", "easy", Mode::Easy, false, true},
      {"make", &Game::OpenMakeMenu, "MakeGrid", "make", Mode::Make, false, true},
      {"quiz", &Game::OpenQuizMenu, "QuizCategoriesGrid", "quiz", Mode::Quiz, true, false},
      {"mini-games", &Game::OpenMiniGamesMenu, "MiniGamesGrid", "quiz", Mode::MiniGames, false, true},
      {"hard again", &Game::OpenHardMenu, "HardGrid", "hard", Mode::Hard, false, true},
  };
  // All rows run on one scene in this order, so each call must also close the panel and tab left
  // by the row before. The last row returns to the hard list to prove that nothing from the
  // mini-games lingers.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (s.game->*c.open)();
    EXPECT_EQ(s.OpenPanels(), c.panels);
    EXPECT_EQ(s.OnTab(), c.tab);
    EXPECT_EQ(s.game->mode, c.mode);
    // Of these lists only the quiz categories show the back button; the others show the menu
    // button, and the two are never on screen together.
    EXPECT_EQ(s.Shown(s.game->backBtn), c.back);
    EXPECT_EQ(s.Shown(s.game->menuBtn), c.menu);
  }
  // Six lists were opened but only three refills were asked for: hard, easy and hard again. The
  // make, quiz and mini-games lists do not go through the picture catalogue.
  EXPECT_EQ(s.calls->pictureLists, (std::vector<int>{0, 1, 0}));

  // Colours by numbers: the mode stays as it was (only the panel and the tab change).
  s.game->ShowColorsByNumbersGrid();
  EXPECT_EQ(s.OpenPanels(), "ColorsByNumbersGrid");
  EXPECT_EQ(s.OnTab(), "colours");
  EXPECT_EQ(s.game->mode, Mode::Hard);
}

TEST(ShellLists, QuizCategoryLevelCountComesFromTheLastButtonNamedLikeIt) {
  Prefs::Close();
  ShellScene s;
  // Puts a named child into the categories grid. With a count of 0 the child gets no
  // CategoryButton at all, so a lookup finds the name but no number.
  auto button = [&](const char* name, int levels) {
    GameObject* b = GameObject::Create(name, &s.game->quizCategoriesGrid->transform);
    if (levels > 0) b->AddComponent<CategoryButton>()->levels = levels;
  };
  button("Sights", 12);
  button("Animals", 5);
  // Same name as the first button but a different count. The 18 must win over the 12, so the
  // search may not stop at its first match.
  button("Sights", 18);
  button("Plants", 0);  // a button that does not tell its count

  s.game->OpenQuizMenu();
  s.game->OpenQuizCategory("sights");
  s.game->OpenQuizCategory("Plants");
  s.game->OpenQuizCategory("Fruits");  // no button at all
  using P = std::pair<QuizMode, int>;
  // "sights" finds the buttons named "Sights" and takes 18 from the later one. Plants has a button
  // without a count and Fruits has no button, so both get the default of 30.
  EXPECT_EQ(s.calls->levelLists,
            (std::vector<P>{{QuizMode::Sights, 18}, {QuizMode::Plants, 30}, {QuizMode::Fruits, 30}}));
  EXPECT_EQ(s.game->mode, Mode::QuizLevels);
  EXPECT_FALSE(s.Shown(s.game->quizCategoriesGrid));
  EXPECT_EQ(PrefText("QuizMode"), "Fruits");
  EXPECT_EQ(PrefText("MenuMode"), "4");

  // A name that is no category changes nothing.
  platform::LogCapture log;
  // Reopening the categories first sets the mode to Quiz; without this it would still be
  // QuizLevels and the check below could not show that the bad name was refused.
  s.game->OpenQuizMenu();
  s.game->OpenQuizCategory("Spaceships");
  EXPECT_EQ(s.game->mode, Mode::Quiz);
  EXPECT_TRUE(s.Shown(s.game->quizCategoriesGrid));
  EXPECT_EQ(s.calls->levelLists.size(), 3u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Spaceships"));
}

// Each row brings the shell to a screen, presses the visible button once and checks where it
// leads. The numbers stored on leaving a screen, 2, 6, 7 and 9, are the ones UpdateSelectMode
// reads to reopen the matching list.
TEST(ShellMenuButton, StepsBackFromEveryScreen) {
  struct Case {
    const char* name;
    State state;
    // May be null when the starting state alone is enough; the loop tests it before calling.
    std::function<void(Game&)> before;
    std::function<void(ShellScene&)> check;
  } cases[] = {
      {"inside a quiz category: back to the categories", State::Main,
       [](Game& g) {
         g.OpenQuizMenu();
         g.OpenQuizCategory("Drinks");
       },
       [](ShellScene& s) {
         EXPECT_EQ(s.game->mode, Mode::Quiz);
         EXPECT_EQ(s.OpenPanels(), "QuizCategoriesGrid");
         EXPECT_TRUE(s.Shown(s.game->backBtn));
         EXPECT_FALSE(s.Shown(s.game->menuBtn));
       }},
      {"in the categories: on to the mini-games", State::Main, [](Game& g) { g.OpenQuizMenu(); },
       [](ShellScene& s) {
         EXPECT_EQ(s.game->mode, Mode::MiniGames);
         EXPECT_EQ(s.OpenPanels(), "MiniGamesGrid");
         EXPECT_FALSE(s.Shown(s.game->backBtn));
         EXPECT_TRUE(s.Shown(s.game->menuBtn));
       }},
      {"a picture list: stays", State::Main, [](Game& g) { g.OpenEasyMenu(); },
       [](ShellScene& s) {
         EXPECT_EQ(s.OpenPanels(), "EasyGrid");
         EXPECT_EQ(s.game->menuState, State::Main);
       }},
      {"play: back to the lists", State::Main, [](Game& g) { g.ShowGame(true); },
       [](ShellScene& s) {
         EXPECT_EQ(s.game->menuState, State::Main);
         EXPECT_TRUE(s.Shown(s.game->menuObjs));
         EXPECT_FALSE(s.Shown(s.game->gameObjs));
         // No list was opened before play in this row, so the return falls back to the hard
         // pictures.
         EXPECT_EQ(s.OpenPanels(), "HardGrid");
         EXPECT_TRUE(s.Shown(s.game->menuBtn));
         EXPECT_FALSE(s.Shown(s.game->backBtn));
         EXPECT_EQ(s.calls->counter, std::vector<shell::TimeCounterType>{shell::TimeCounterType::None});
       }},
      {"make screen", State::Make, nullptr, [](ShellScene&) { EXPECT_EQ(PrefText("MenuState"), "2"); }},
      {"symmetry", State::Symmetry, nullptr, [](ShellScene&) { EXPECT_EQ(PrefText("MenuState"), "6"); }},
      {"quiz", State::Quiz, nullptr,
       [](ShellScene& s) {
         EXPECT_EQ(PrefText("MenuState"), "7");
         EXPECT_EQ(s.calls->savedStars, 1);
       }},
      {"colours by numbers", State::ColorsByNumbers, nullptr,
       [](ShellScene&) { EXPECT_EQ(PrefText("MenuState"), "9"); }},
      {"title menu", State::Menu, nullptr,
       [](ShellScene& s) {
         // Leaving the title has no list to remember, so the key must not even be created.
         EXPECT_EQ(PrefText("MenuState"), "absent");
         EXPECT_EQ(s.game->menuState, State::Menu);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::Close();
    ShellScene s(false, c.state);
    if (c.before) c.before(*s.game);
    s.calls->loopStops.clear();  // the shell's first frame stops the loop too
    // Whichever of the two buttons is on screen leads back (both run the same steps).
    GameObject* shown = s.Shown(s.game->backBtn) ? s.game->backBtn.Get() : s.game->menuBtn.Get();
    // Some starting states may show neither button. The choice above then falls to the menu
    // button, which is switched on here so that it can be pressed.
    shown->SetActive(true);
    shown->GetComponent<platform::UIButton>()->onClick.Invoke();
    c.check(s);
    // Unlike loopStops, this count is not cleared after the set-up, so it covers the whole row:
    // one advert in total, even for the row that went through the play screen.
    EXPECT_EQ(s.calls->interstitials, 1);
    EXPECT_EQ(s.calls->loopStops, std::vector<std::string>{""});
  }
}

// Quiz is a demanding state for this, because leaving it also saves the stars, as the table above
// shows.
TEST(ShellMenuButton, WorksWithoutAnyCollaborator) {
  Prefs::Close();
  ShellScene s(false, State::Quiz);
  // Removes the object that records the shell's outside calls. From here on s.calls must not be
  // touched, so the only thing left to check is the stored state.
  platform::DestroyImmediate(s.calls->gameObject);
  s.game->menuBtn->SetActive(true);
  s.Menu(s.game->menuBtn)->UpdateMenu();
  EXPECT_EQ(PrefText("MenuState"), "7");
}

}  // namespace
}  // namespace shelltest
