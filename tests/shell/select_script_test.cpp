// The carousel base of the shop-like screens.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "shell/select_script.h"

namespace {

using platform::GameObject;

// Test fixture for one carousel. The engine is declared first because members are initialised in
// declaration order, and the default initialisers below already create game objects.
struct Carousel {
  platform::Engine engine;
  std::vector<GameObject*> items;
  GameObject* select = GameObject::Create("Select");
  GameObject* play = GameObject::Create("Play");
  GameObject* help = GameObject::Create("Help");
  shell::SelectScript* script = nullptr;

  Carousel(int count, bool withHelp, bool helpOnStart) {
    GameObject* holder = GameObject::Create("Carousel");
    holder->SetActive(false);  // wired before it wakes, as a scene does
    // Items start hidden, so an item that shows later was switched on by the script.
    for (int i = 0; i < count; ++i) {
      items.push_back(GameObject::Create("Item" + std::to_string(i)));
      items.back()->SetActive(false);
    }
    script = holder->AddComponent<shell::SelectScript>();
    for (GameObject* i : items) script->items.push_back(i);
    script->selectContainer = select;
    script->gameContainer = play;
    // The help object exists either way and only the link is optional, so Containers() can reveal
    // whether the script touched an object it was not given.
    if (withHelp) script->helpContainer = help;
    script->openHelpOnStart = helpOnStart;
    holder->SetActive(true);
    engine.Step(1.0f / 60.0f);
  }
  // Joins the names of all active items, so two showing at once would give "Item0Item1" and fail a
  // comparison with a single name.
  std::string Shown() const {
    std::string out;
    for (GameObject* i : items)
      if (i->ActiveSelf()) out += i->name;
    return out;
  }
  std::string Containers() const {
    return std::string(select->ActiveSelf() ? "S" : "-") + (play->ActiveSelf() ? "G" : "-") +
           (help->ActiveSelf() ? "H" : "-");
  }
};

TEST(ShellSelectScript, SwitchesWrapAroundShowingOneItem) {
  Carousel c(3, false, false);
  EXPECT_EQ(c.script->maxIndex, 2);
  EXPECT_EQ(c.Shown(), "Item0");
  // Starting at index 0, left wraps to 2 and then counts down to 0; right climbs to 2 and wraps to
  // 0.
  const std::pair<bool, const char*> steps[] = {
      {false, "Item2"}, {false, "Item1"}, {false, "Item0"}, {true, "Item1"}, {true, "Item2"}, {true, "Item0"}};
  for (auto [right, shown] : steps) {
    SCOPED_TRACE(shown);
    int before = c.script->levelIndex;
    if (right)
      c.script->SwitchRight();
    else
      c.script->SwitchLeft();
    EXPECT_EQ(c.Shown(), shown);
    EXPECT_EQ(c.script->prevIndex, before);
  }
}

TEST(ShellSelectScript, ContainersSwitchAsAWholeAndHelpNeedsItsContainer) {
  Carousel withHelp(2, true, true);
  EXPECT_EQ(withHelp.Containers(), "--H");  // help on the first frame
  withHelp.script->ShowGame();
  EXPECT_EQ(withHelp.Containers(), "-G-");
  withHelp.script->Close();
  EXPECT_EQ(withHelp.Containers(), "S--");
  withHelp.script->Load();
  EXPECT_EQ(withHelp.Containers(), "-G-");

  Carousel noHelp(2, false, true);
  // With no help container the request to open on start is dropped whole: select and play stay
  // active as created, rather than being hidden with nothing in their place.
  EXPECT_EQ(noHelp.Containers(), "SGH");  // nothing was switched
  noHelp.script->OpenHelp();
  EXPECT_EQ(noHelp.Containers(), "SGH");
  noHelp.script->ShowSelect();
  EXPECT_EQ(noHelp.Containers(), "S-H");  // the help object is not this screen's
}

TEST(ShellSelectScript, EmptyCarouselDoesNothing) {
  Carousel c(0, false, false);
  // maxIndex is the item count minus one, so an empty list gives -1, and both switches must leave
  // levelIndex at 0.
  EXPECT_EQ(c.script->maxIndex, -1);
  c.script->SwitchLeft();
  c.script->SwitchRight();
  EXPECT_EQ(c.script->levelIndex, 0);
}

}  // namespace
