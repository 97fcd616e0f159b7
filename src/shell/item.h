#pragma once
// The tile and chooser button of the creative screens. One component serves several roles,
// each an operation bound to the button that carries it (see ItemButton):
//   catalogue tile        SetTextures: plays the tile's picture pair
//   mask chooser          SetMask: puts its sequin shape on the board and remembers it
//   colours-by-numbers    SaveIndex (picture tile), SetColor (palette button)
//   make chooser          SetTexture / SetTextureFromResources: one side's texture and colour
//   new design            OpenMakeMenu: both sides back to plain colour 0
//   own design tile       SetMakedTextures (play), SetMakedPreview, ShowCellDialog, RemoveItem
//   painter palette       SetBrushColor: the brush takes the button's colour
// UpdateLight moves a chooser group's highlight to this button.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "shell/game.h"
#include "shell/mask_source.h"

namespace platform {
class GameObject;
class Sprite;
class Texture2D;
class UILabel;
class UITexture;
}  // namespace platform

namespace shell {

class Item : public platform::Component, public IMaskSource {
 public:
  static constexpr const char* kColorsByNumbersIndexKey = "ColorsByNumbersIndex";
  static constexpr const char* kColorsByNumbersPrizeKey = "ColorsByNumbersPrize";
  static constexpr const char* kColorsByNumbersProcentKey = "ColorsByNumbersProcent";
  // Design textures and the preview's stand-in for a side without one.
  static constexpr const char* kDesignTextureFolder = "Color";
  static constexpr const char* kDefaultPreviewTexture = "default";
  // The preview palette index shown as plain white.
  static constexpr int kWhitePreviewColor = 7;

  Game::Mode itemCategory = Game::Mode::Hard;
  platform::Color color = platform::Color::White();  // a painter brush colour
  // Colour index of a chooser, mask number, colours-by-numbers picture or palette number.
  int indexColor = 0;
  int side = 1;      // the board side a chooser sets
  int makedNum = 0;  // design number of an own design tile (key index + 1)
  Game::ObjectList lght;  // this chooser's highlight objects
  std::string folder;
  std::string firstSide, secondSide;
  platform::Ref<platform::UITexture> side1, side2;  // an own design's two-sided preview
  std::shared_ptr<platform::Texture2D> mask, mask2, shadow;
  bool colorsByNumbersItem = false;
  std::shared_ptr<platform::Sprite> successSprite;
  int procent = 0;
  platform::Ref<platform::GameObject> procentObj;
  platform::Ref<platform::UILabel> procentLable;
  // The highlight group of a side-1 chooser: 1 = Game::pickers, 0 = Game::selectColorBtns.
  int flag = 0;

  // ---- catalogue and chooser roles ----
  void SetTextures();
  void SetMask();
  void SaveIndex();
  void SetColor();
  void UpdateLight();
  void SetBrushColor();

  // ---- make mode ----
  void SetTexture();
  // texName empty = no texture (the side shows the chooser's plain colour).
  void SetTextureFromResources(const std::string& texName);
  void OpenMakeMenu();
  void SetMakedTextures();
  void SetMakedPreview();
  void ShowCellDialog();
  void RemoveItem();

  // IMaskSource
  MaskSet Masks() const override { return {mask, mask2, shadow}; }

 protected:
  void Start() override;
  void OnCloned(const platform::CloneMap& map) override;

 private:
  void ShowColorsByNumbersProgress();
};

}  // namespace shell
