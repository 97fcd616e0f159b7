/*
 * Steps through a list of pictures at a fixed rate and puts the current one on a renderer or
 * widget of the same object. Init looks up the component that matches rendererType, Update
 * advances currentFrame when the next step is due, and ShowFrame hands the picture over. The
 * renderer type also decides which of the two frame lists is used, so the type, the list and the
 * looked-up component have to fit together.
 */
#include "promo/sprite_animation.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/sprite.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"

namespace promo {

void SpriteAnimation::Start() {
  if (applyTypeOnStart) Init();
}

void SpriteAnimation::SetRendererType(CVAC_RendererType type) {
  rendererType = type;
  // Looks the target up at once, so the type can be set without waiting for Start.
  Init();
}

void SpriteAnimation::Init() {
  switch (rendererType) {
    case CVAC_RendererType::SpriteRenderer:
      spriteRenderer = GetComponent<platform::SpriteRenderer>();
      break;
    case CVAC_RendererType::UITexture:
      uiTexture = GetComponent<platform::UITexture>();
      break;
    case CVAC_RendererType::UI2DSprite:
      ui2DSprite = GetComponent<platform::UISprite>();
      break;
    case CVAC_RendererType::UISprite:
      uiSprite = GetComponent<platform::UISprite>();
      break;
  }
}

int SpriteAnimation::FrameCount() const {
  // Must pick the same list as ShowFrame, which indexes it without a check of its own.
  return static_cast<int>(rendererType == CVAC_RendererType::UITexture ? framesTexture2D.size() : framesSprite.size());
}

void SpriteAnimation::Update() {
  // Zero means a still picture, and leaving here also keeps the division below from dividing by
  // zero.
  if (frameRate == 0) return;
  const float now = platform::Time::unscaledTime;
  if (now < mUpdate) return;
  mUpdate = now;
  const int n = FrameCount();
  if (n == 0) return;
  currentFrame += frameRate > 0 ? 1 : -1;
  if (loop) {
    // The added n brings negative remainders back into range when playing backwards: with 4
    // frames, -1 becomes 3, and 4 becomes 0.
    currentFrame = ((currentFrame % n) + n) % n;
  } else if (currentFrame < 0 || currentFrame >= n) {
    // Past either end the component switches itself off, and the last picture stays on screen.
    SetEnabled(false);
    return;
  }
  // Counted from now, not from the previous due time, so a long pause moves on by one picture
  // instead of catching up. At 24 the step is about 0.042 s.
  mUpdate = now + std::fabs(1.0f / static_cast<float>(frameRate));
  ShowFrame();
}

void SpriteAnimation::ShowFrame() {
  switch (rendererType) {
    case CVAC_RendererType::SpriteRenderer:
      if (spriteRenderer) spriteRenderer->sprite = framesSprite[currentFrame];
      break;
    case CVAC_RendererType::UITexture:
      if (uiTexture) uiTexture->SetTexture(framesTexture2D[currentFrame]);
      break;
    case CVAC_RendererType::UI2DSprite:
      if (ui2DSprite) ui2DSprite->SetSprite(framesSprite[currentFrame]);
      break;
    case CVAC_RendererType::UISprite:
      if (uiSprite) uiSprite->SetSprite(framesSprite[currentFrame]);
      break;
  }
}

}  // namespace promo
