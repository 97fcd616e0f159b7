#pragma once
// A frame animator: steps through textures or sprites at frameRate frames a second (backwards
// for a negative rate, still at 0) on the widget or renderer of its kind, looping or stopping at
// the last frame. It runs on real time, so a paused game's screens still animate.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Sprite;
class SpriteRenderer;
class Texture2D;
class UISprite;
class UITexture;
}  // namespace platform

namespace promo {

enum class CVAC_RendererType { SpriteRenderer = 0, UITexture = 1, UI2DSprite = 2, UISprite = 3 };

class SpriteAnimation : public platform::Component {
 public:
  CVAC_RendererType rendererType = CVAC_RendererType::UITexture;
  bool applyTypeOnStart = false;
  int frameRate = 30;
  bool loop = true;
  std::vector<std::shared_ptr<platform::Texture2D>> framesTexture2D;
  std::vector<std::shared_ptr<platform::Sprite>> framesSprite;
  int currentFrame = 0;
  platform::Ref<platform::SpriteRenderer> spriteRenderer;
  platform::Ref<platform::UITexture> uiTexture;
  platform::Ref<platform::UISprite> ui2DSprite, uiSprite;
  float mUpdate = 0.0f;

  // Binds to the renderer of rendererType on this object.
  void Init();
  void SetRendererType(CVAC_RendererType type);
  int FrameCount() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowFrame();
};

}  // namespace promo
