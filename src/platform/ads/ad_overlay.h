#pragma once
// Draws the ad network's house adverts on an interface root of its own, above everything else:
// the full-screen advert (the promotional art with the game's name and a tagline, a touch
// blocker behind it; an interstitial's close button after its close delay; a rewarded
// advert's countdown, progress bar and a close button that may end it early) and the banner
// strips at the bottom or top centre. Its own texts come from the game's text table in the
// network's language. It also ticks the network once per frame. Made by the
// network on first use; its end resets the network.
//
// Object names, for scripts and dumps: "AdFullscreen" (with "AdClose", "AdCountdown",
// "AdTitle", "AdTagline") and "AdBanner" (with "AdBannerBackground" and "AdBannerArt").
#include <map>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {

class GameObject;
class Sprite;
class UILabel;
class UIRoot;
class UISprite;
class Widget;

class AdOverlay : public Component {
 public:
  // Above the game's own interface, its fades and its loading screen.
  static constexpr int kSortingOrder = 30000;
  // The banner strip's height in reference pixels (1080 x 1920): a layout that keeps its
  // bottom edge free of buttons leaves this much.
  static constexpr float kBannerHeight = 150.0f;

  UIRoot* Root() const { return root.Get(); }
  GameObject* FullscreenView() const { return fullscreen.Get(); }
  GameObject* CloseButton() const { return closeButton.Get(); }
  GameObject* BannerView(const std::string& adUnitId) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Banner {
    Ref<Widget> strip;
    Ref<UISprite> background;
    Ref<UISprite> art;
    Ref<UILabel> title;
    Ref<UILabel> tagline;
    Ref<UILabel> mark;
    int creative = -1;
    int position = -1;
  };

  void BuildFullscreen();
  Banner& MakeBanner(const std::string& adUnitId);
  void Sync();
  void SyncFullscreen();
  void SyncBanners();
  // The art of that path, or null (warned once per path; the view then shows a plain colour).
  std::shared_ptr<Sprite> Art(const std::string& path);

  Ref<UIRoot> root;
  Ref<GameObject> bannerLayer;
  Ref<GameObject> fullscreen;
  Ref<UISprite> art;
  Ref<UILabel> badge, title, tagline, countdown;
  Ref<UISprite> progress;
  Ref<GameObject> closeButton;
  int shownCreative = -1;
  double shownStartedAt = -1.0;
  int shownCountdown = -2;
  int textLanguage = -1;  // the language the texts on the views are in  // seconds left on the label; -1 once a reward is earned
  bool fullscreenActive = false;
  std::map<std::string, Banner> banners;
  std::map<std::string, std::shared_ptr<Sprite>> artCache;
};

}  // namespace platform
