#pragma once
// Clears canvases and shows slides of reference pictures: seven sets, each a few steps of how
// to draw one picture, browsed with the previous and next buttons; the last step of a set shows
// the save button instead of next.
#include <map>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace platform {
class GameObject;
class Texture2D;
class UITexture;
}  // namespace platform

namespace painter {

class PictureManager : public platform::Component {
 public:
  using PictureSet = std::vector<std::shared_ptr<platform::Texture2D>>;
  static constexpr int kSetCount = 7;

  static inline platform::Ref<PictureManager> Instance;

  std::shared_ptr<platform::Texture2D> drawTexture;  // the canvas the erase buffer is sized for
  platform::Ref<platform::UITexture> questionImage;
  platform::Ref<platform::GameObject> saveButton, prevButton, nextButton;
  PictureSet pictureSet1, pictureSet2, pictureSet3, pictureSet4, pictureSet5, pictureSet6, pictureSet7;
  int currentPicture = 0;
  PictureSet currentPictureSet;
  std::map<int, PictureSet> results;

  void SetCurrentPictures(int index);
  void NextSlide();
  void PrevSlide();
  void ClearMainTexture();
  // Makes every pixel fully transparent and publishes it.
  void ClearTexture(const std::shared_ptr<platform::Texture2D>& texture);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowCurrent();
  std::vector<platform::Color32> eraseBuffer;
};

}  // namespace painter
