/*
 * Pages through the chosen set of pictures beside a drawing canvas and keeps the buttons in step.
 * SetCurrentPictures picks a set by number, clears the canvas and returns to the first slide;
 * NextSlide and PrevSlide then move within it, and ShowCurrent puts the slide on screen. The set
 * numbers are filled in at Start, so a set asked for before that is not found and changes nothing.
 */
#include "painter/picture_manager.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_texture.h"

namespace painter {

using platform::Log;

namespace {

void Show(const platform::Ref<platform::GameObject>& o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void PictureManager::Awake() {
  Instance = this;
  if (drawTexture)
    eraseBuffer.assign(static_cast<std::size_t>(drawTexture->Width()) * drawTexture->Height(),
                       platform::Color32(0, 0, 0, 0));
}

void PictureManager::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void PictureManager::Start() {
  ClearMainTexture();
  results = {{0, pictureSet1}, {1, pictureSet2}, {2, pictureSet3}, {3, pictureSet4},
             {4, pictureSet5}, {5, pictureSet6}, {6, pictureSet7}};
}

void PictureManager::ClearTexture(const std::shared_ptr<platform::Texture2D>& texture) {
  if (!texture || texture->Empty()) return;
  // The buffer was sized once in Awake from drawTexture; a match in pixel count is enough, as all
  // its entries are the same.
  if (eraseBuffer.size() == static_cast<std::size_t>(texture->Width()) * texture->Height()) {
    texture->SetPixels32(eraseBuffer);
  } else {
    // The buffer is sized for drawTexture; a canvas of another size is still cleared whole.
    Log::Warning("PictureManager: canvas '" + texture->name + "' is not the reference canvas's size; cleared by fill");
    texture->Fill(platform::Color32(0, 0, 0, 0));
  }
  texture->Apply();
}

void PictureManager::ClearMainTexture() { ClearTexture(drawTexture); }

void PictureManager::SetCurrentPictures(int index) {
  auto it = results.find(index);
  if (it == results.end()) {
    Log::Warning("PictureManager: no picture set " + std::to_string(index) + "; the slides stay");
    return;
  }
  ClearMainTexture();
  currentPicture = 0;
  currentPictureSet = it->second;
  // A set chosen after another was browsed to its end starts with its own buttons.
  const bool single = currentPictureSet.size() <= 1;
  // With one slide or none there is nothing to page to, so saving is offered at once.
  Show(prevButton, false);
  Show(nextButton, !single);
  Show(saveButton, single);
  ShowCurrent();
}

void PictureManager::NextSlide() {
  // An empty set gives last = -1, so the check below returns; with three slides, going from 1 to 2
  // swaps the next button for the save button.
  const int last = static_cast<int>(currentPictureSet.size()) - 1;
  if (currentPicture >= last) return;  // already at the end of the set
  currentPicture += 1;
  if (currentPicture == last) {
    Show(saveButton, true);
    Show(nextButton, false);
  }
  Show(prevButton, true);
  ShowCurrent();
}

void PictureManager::PrevSlide() {
  if (currentPicture <= 0) return;
  currentPicture -= 1;
  if (currentPicture == 0) Show(prevButton, false);
  Show(nextButton, true);
  ShowCurrent();
}

void PictureManager::ShowCurrent() {
  if (!questionImage) return;
  // An empty set shows no picture rather than reading past its end.
  const bool has = currentPicture >= 0 && currentPicture < static_cast<int>(currentPictureSet.size());
  questionImage->SetTexture(has ? currentPictureSet[static_cast<std::size_t>(currentPicture)] : nullptr);
}

}  // namespace painter
