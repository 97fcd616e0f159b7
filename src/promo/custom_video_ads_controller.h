#pragma once
// The game's own full-screen promotion: a video, a still banner or an animated banner, with one
// link button that opens a store page and a close button. How often it may show is its show
// type: never, every time it is asked, once per launch (all promotions together), or once on
// this device (kept under shownPrefName). Any missing piece of its configuration, and a video
// that cannot be opened, clear canShowAd with a log line: the promotion then never shows.
//
// Configure it on an inactive object and then activate it: its set-up runs when it wakes.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class Texture2D;
class UILabel;
class UITexture;
class VideoPlayer;
struct VideoClip;
}  // namespace platform

namespace promo {

class SpriteAnimation;

enum class CVAC_ContentType { Video = 0, StaticBanner = 1, AnimatedBanner = 2 };
enum class CVAC_ShowType { None = 0, EveryTime = 1, OncePerLaunch = 2, OnceAtAll = 3 };

class CustomVideoAdsController : public platform::Component {
 public:
  // A promotion closed in this launch under OncePerLaunch: no promotion shows again.
  static inline bool qq = false;

  bool isShown = false;
  bool showOnStart = false;
  bool canShowAd = false;
  CVAC_ContentType contentType = CVAC_ContentType::Video;
  CVAC_ShowType showType = CVAC_ShowType::EveryTime;
  platform::Ref<platform::GameObject> adContainer;
  platform::Ref<platform::UITexture> bannerTexture;
  int animationFPS = 24;
  std::vector<std::shared_ptr<platform::Texture2D>> bannerSprites;
  platform::Ref<platform::VideoPlayer> videoPlayer;
  int videoSource = 0;  // 0 = the clip in the package, 1 = the address
  std::string videoUrl;
  std::shared_ptr<platform::VideoClip> videoClip;
  platform::Ref<platform::UILabel> linkButtonLabel;
  std::string linkButtonText = "DOWNLOAD";
  std::string linkButtonURL;
  std::string shownPrefName = "CVAC_AdShown";

  void ShowAd();
  void CloseAd();
  void OpenUrl();
  void SetLocalVideo();
  void SetUrlVideo();
  void SetStaticBanner();
  void SetAnimatedBanner();
  bool Showing() const;

  void InitContent();
  void InitLinkButton();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitVideo();
  void InitBanner(bool still);
  void SetShownState();
  void OnVideoError(const std::string& why);
  platform::EventHandle errorHandle;
  platform::Ref<platform::VideoPlayer> errorSource;
};

}  // namespace promo
