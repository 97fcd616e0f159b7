/*
 * Loads two pictures by name, hands them to the board and switches the shell to play. The click
 * handler is added in Awake and taken off in OnDestroy. SetTextures does the whole job in one pass
 * and goes on with what it has when a picture, the board or the shell is absent.
 */
#include "shell/picture_pair_button.h"

#include "board/segmenting.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_button.h"
#include "shell/game.h"
#include "shell/time_counter_link.h"

namespace shell {

void PicturePairButton::Awake() {
  if (auto* button = GetComponent<platform::UIButton>())
    clickHandle = button->onClick.Add([this] { SetTextures(); });
  else
    platform::Log::Warning("PicturePairButton on \"" + gameObject->name + "\" has no UIButton to hear");
}

void PicturePairButton::OnDestroy() {
  if (auto* button = GetComponent<platform::UIButton>()) button->onClick.Remove(clickHandle);
}

namespace {

// An empty name counts as a plain side and gives null without a warning. Folder "Pets" and name
// "Cat" give "Pets/Cat", and with no folder just "Cat".
std::shared_ptr<platform::Texture2D> LoadPicture(const std::string& folder, const std::string& name) {
  if (name.empty()) return nullptr;
  std::string path = folder.empty() ? name : folder + "/" + name;
  auto tex = platform::Resources::Load<platform::Texture2D>(path);
  if (!tex) platform::Log::Warning("PicturePairButton: picture \"" + path + "\" is missing; that side stays plain");
  return tex;
}

}  // namespace

void PicturePairButton::SetTextures() {
  auto first = LoadPicture(folder, firstSide);
  auto second = LoadPicture(folder, secondSide);
  Game* game = platform::Require(Game::I, "PicturePairButton: the shell (Game) to play the picture");
  platform::Color tint = game ? game->grey : platform::Color::White();
  if (board::Segmenting* board = platform::Require(board::Segmenting::I, "PicturePairButton: the board (Segmenting)")) {
    // A null picture is passed on as well, so a click sets both sides of the board.
    board->SetTexture(first, 1, tint);
    board->SetTexture(second, 0, tint);
  }
  if (game) game->ShowGame(true);
  if (auto* counter = ITimeCounter::current.Get()) counter->ChangeType(TimeCounterType::AllModes);
}

}  // namespace shell
