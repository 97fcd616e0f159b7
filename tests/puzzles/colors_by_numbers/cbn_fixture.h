#pragma once
// Colours by numbers on the real default board: the board built by the real builder, the mode
// and its hints on one object with a small palette, the economy fixture's preference file,
// engine and test ad back end, and a data folder of its own. The picture is a photo file of
// 80 x 144 pixels in that folder, four per cell: the first layer's sequin at (column c, row r)
// reads near pixel (4c + 2, 4r + 2), the second layer's near (4c + 4, 4r + 4); Paint colours
// the 2 x 2 pixels around that point, so no sample sits on the edge of a painted patch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/board_setup.h"
#include "board/segmenting.h"
#include "board/sequin.h"
#include "board/sequins_controller.h"
#include "economy/economy_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/resources/texture2d.h"
#include "platform/store/data_folder.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "puzzles/colors_by_numbers/colors_by_numbers.h"
#include "puzzles/colors_by_numbers/colors_by_numbers_hints.h"
#include "shell/item.h"
#include "shell/item_button.h"

namespace cbntest {

using cbn::ColorsByNumbers;
using cbn::ColorsByNumbersHints;
using platform::Color;
using platform::GameObject;
using platform::Vector2;

constexpr int kPhoto = ColorsByNumbers::kPhotoIndexBase;
constexpr int kPixelsWide = 80, kPixelsHigh = 144;

class CbnFixture : public economytest::EconomyFixture {
 public:
  void SetUp() override {
    EconomyFixture::SetUp();
    platform::DataFolder::SetRoot(dir.Path() / "data");
    platform::Screen::width = 1080;
    platform::Screen::height = 1920;
    picture = std::vector<Color>(kPixelsWide * kPixelsHigh, Color::White());
  }
  void TearDown() override {
    // The mode saves as it goes: the engine ends while the test's data folder is still set.
    StopEngine();
    platform::DataFolder::SetRoot({});
    EconomyFixture::TearDown();
  }

  // The picture pixel a sequin of the given layer and cell reads.
  void Paint(int layer, int col, int row, Color c) {
    const int x0 = 4 * col + 1 + 2 * layer, y0 = 4 * row + 1 + 2 * layer;
    for (int y = y0; y < y0 + 2 && y < kPixelsHigh; ++y)
      for (int x = x0; x < x0 + 2 && x < kPixelsWide; ++x) picture[static_cast<size_t>(y) * kPixelsWide + x] = c;
  }
  // A block of cells on both layers.
  void PaintBlock(int col0, int row0, int cols, int rows, Color c) {
    for (int layer = 0; layer < 2; ++layer)
      for (int r = row0; r < row0 + rows; ++r)
        for (int col = col0; col < col0 + cols; ++col) Paint(layer, col, r, c);
  }
  void WritePicture(int index = kPhoto) {
    platform::Texture2D t(kPixelsWide, kPixelsHigh);
    ASSERT_TRUE(t.SetPixels(picture));
    auto png = t.EncodeToPNG();
    ASSERT_TRUE(platform::DataFolder::WriteBytes(ColorsByNumbers::PhotoFileName(index), png));
  }

  // Builds the board (once) and the mode on the written picture, and runs its first frame.
  void Open(int index = kPhoto) {
    WritePicture(index);
    platform::Prefs::SetInt(ColorsByNumbers::kIndexKey, index);
    if (!board::Segmenting::I) {
      GameObject* camObject = GameObject::Create("Main Camera");
      camera = camObject->AddComponent<platform::Camera>();
      camera->orthographic = true;
      board::BoardSetup::Build(camera, nullptr);
      controller = board::SequinsController::I.Get();
      Step();
    }
    GameObject* holder = GameObject::Create("ColorsByNumbers");
    holder->SetActive(false);
    mode = holder->AddComponent<ColorsByNumbers>();
    hints = holder->AddComponent<ColorsByNumbersHints>();
    hints->timer.hintTime = 20.0f;
    hints->timer.ShowHint4AdDelay = 30.0f;
    hints->timer.ShowHint4AdTime = 10.0f;
    mode->mainCam = camera;
    GameObject* grid = GameObject::Create("Palette");
    grid->AddComponent<platform::UIGrid>();
    mode->pickerGridObjs = {grid};
    mode->pickerTemplate = PaletteTemplate();
    hintButton = GameObject::Create("HintButton")->AddComponent<platform::UISprite>();
    hints->button = hintButton;
    hints->hintLable = GameObject::Create("HintCount")->AddComponent<platform::UILabel>();
    hints->timerLable = GameObject::Create("HintTimer")->AddComponent<platform::UILabel>();
    offer = GameObject::Create("HintForAd");
    offer->SetActive(false);
    hints->HintForAd = offer;
    holder->SetActive(true);
    Step();
  }
  // Leaves the mode as a scene change would and lets the frame end.
  void Leave() {
    if (mode) platform::Destroy(mode->gameObject);
    for (const char* name : {"Palette", "HintButton", "HintCount", "HintTimer", "HintForAd"})
      if (GameObject* o = GameObject::Find(name)) platform::Destroy(o);
    Step();
    mode = nullptr;
    hints = nullptr;
  }

  GameObject* PaletteTemplate() {
    GameObject* t = GameObject::CreateTemplate("PaletteButton");
    t->AddComponent<platform::UISprite>()->raycastTarget = true;
    GameObject::Create("Label", &t->transform)->AddComponent<platform::UILabel>();
    GameObject::Create("Frame", &t->transform)->SetActive(false);
    GameObject::Create("Done", &t->transform)->SetActive(false);
    GameObject* pattern = GameObject::Create("Pattern", &t->transform);
    pattern->AddComponent<platform::UILabel>();
    pattern->SetActive(false);
    t->AddComponent<platform::UIButton>();
    auto* item = t->AddComponent<shell::Item>();
    item->flag = 1;
    t->AddComponent<shell::ItemButton>()->action = shell::ItemAction::SetColor;
    return t;
  }

  // Colourable sequins of a number, in list order.
  std::vector<int> OfNumber(int number) const {
    std::vector<int> out;
    for (int i = 0; i < mode->ColourableCount(); ++i)
      if (mode->NumberOf(i) == number) out.push_back(i);
    return out;
  }

  platform::PointerEventData Pointer(int id, Vector2 p) const {
    platform::PointerEventData e;
    e.pointerId = id;
    e.position = p;
    return e;
  }
  void Down(int id, Vector2 p) { controller->OnPointerDown(Pointer(id, p)); }
  void Move(int id, Vector2 p) { controller->OnDrag(Pointer(id, p)); }
  void Up(int id, Vector2 p) { controller->OnPointerUp(Pointer(id, p)); }
  // A short tap: down and up in consecutive frames.
  void Tap(Vector2 p) {
    Down(0, p);
    Step();
    Up(0, p);
    Step();
  }
  void TapSequin(int i) { Tap(mode->ScreenPointOf(i)); }
  void Choose(int number) { mode->SetCurrent(mode->colors[number - 1], number); }

  std::vector<Color> picture;
  platform::Camera* camera = nullptr;
  board::SequinsController* controller = nullptr;
  ColorsByNumbers* mode = nullptr;
  ColorsByNumbersHints* hints = nullptr;
  platform::UISprite* hintButton = nullptr;
  GameObject* offer = nullptr;
};

}  // namespace cbntest
