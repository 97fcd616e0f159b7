/*
 * Builds three promotion screens from one shared layout and puts each under a
 * CustomVideoAdsController. BuildPromo returns a controller whose object is still inactive; the
 * Add functions then set its content type, show rule and media, and activate the object last, so
 * the controller wakes with its settings in place. The title variant also gets a component that
 * counts untouched seconds on the title and asks for the promotion itself. The other two return
 * their controller, and the caller decides when to show it.
 */
#include "scenes/scene_promo.h"

#include <string>

#include "platform/ads/ad_overlay.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_texture.h"
#include "platform/video/video_player.h"
#include "promo/custom_video_ads_controller.h"
#include "services/ads_manager.h"
#include "shell/back_key_action.h"
#include "shell/game.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::WidgetEdge;
using promo::CustomVideoAdsController;

namespace {

using namespace kit;

constexpr const char* kStoreUrl = "https://paillette.example/get";
constexpr const char* kVideoClip = "Promo/Promo";

// Shows the title's promotion once the player has stayed on the title, untouched, for a while.
class PromoOnTitle : public platform::Component {
 public:
  platform::Ref<CustomVideoAdsController> promotion;
  float idleSeconds = 20.0f;

 protected:
  void Update() override {
    // The flag is not cleared again, so one instance asks at most once; a missing promotion simply
    // leaves the count unstarted.
    if (asked || !promotion) return;
    shell::Game* game = shell::Game::I.Get();
    bool touched = platform::Input::touchCount > 0 || platform::Input::GetMouseButton(0);
    // A full-screen advert counts as being away from the title, so the wait begins again from zero
    // once it closes.
    bool onTitle = game && game->menuState == shell::Game::MenuState::Menu &&
                   !services::AdsManager::IsFullscreenAdShowing();
    if (!onTitle || touched) {
      // The count restarts rather than pauses: 19 idle seconds and one tap mean another full 20
      // seconds of waiting.
      idle = 0.0f;
      return;
    }
    // Unscaled time keeps the count running at real speed even when the game's time scale is
    // slowed or zero.
    idle += platform::Time::unscaledDeltaTime;
    if (idle < idleSeconds) return;
    asked = true;
    promotion->ShowAd();
  }

 private:
  float idle = 0.0f;
  bool asked = false;
};

// The promotion's screen: a dimmed backdrop that takes every touch, the picture, the close
// button and the link button. Returns the controller, not yet awake (its object is inactive).
CustomVideoAdsController* BuildPromo(const char* name, Transform* root, platform::Vector2 pictureSize,
                                     const Art& art) {
  GameObject* holder = GameObject::Create(std::string(name) + "Promotion", root);
  // Must come before the controller is added below: on an active object it would wake with its
  // container, texts and media still unset.
  holder->SetActive(false);
  // The container keeps full alpha: the dimmed backdrop is a child of it, not its parent.
  auto* screen = AddWidget<platform::Widget>(name, root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  screen->AnchorStretch();
  screen->SetDepth(40);
  auto* backdrop = AddWidget<platform::UISprite>("Backdrop", screen->transform, {0.0f, 0.0f}, {1080.0f, 1920.0f});
  backdrop->AnchorStretch();
  backdrop->SetColor(Color(0.04f, 0.03f, 0.08f, 0.86f));
  backdrop->raycastTarget = true;
  // Another name for the container, not for the dimmed backdrop; widgets parented to it are the
  // backdrop's siblings and do not inherit its alpha of 0.86.
  auto* dim = screen;
  auto* picture = AddWidget<platform::UITexture>("Picture", dim->transform, {0.0f, 40.0f}, pictureSize);
  auto* caption = AddLabel("Caption", dim->transform, {0.0f, 0.0f}, {660.0f, 110.0f}, Text("Promo_Caption"), 50,
                           look::white, true);
  caption->SetAnchor(WidgetEdge::Top, 1.0f, -60.0f);
  caption->SetOverflow(platform::LabelOverflow::ShrinkContent);
  auto* link = AddSprite("Link", dim->transform, {0.0f, 0.0f}, {620.0f, 170.0f}, art.pill, look::play, true);
  // Raised by the banner's height plus 30 units, so a banner at the bottom of the screen does not
  // cover the button.
  link->SetAnchor(WidgetEdge::Bottom, 0.0f, platform::AdOverlay::kBannerHeight + 30.0f);
  auto* label = AddLabel("Label", link->transform, {0.0f, 6.0f}, {560.0f, 120.0f}, "", 64, look::white, true);
  label->SetOverflow(platform::LabelOverflow::ShrinkContent);
  platform::UIButton* close = AddRoundButton("Close", dim->transform, {0.0f, 0.0f}, "\u00d7", look::white, art);
  auto* disc = close->GetComponent<platform::UISprite>();
  disc->SetAnchor(WidgetEdge::Right, 1.0f, -40.0f);
  disc->SetAnchor(WidgetEdge::Top, 1.0f, -40.0f);

  auto* c = holder->AddComponent<CustomVideoAdsController>();
  c->adContainer = dim->gameObject;
  c->bannerTexture = picture;
  c->linkButtonLabel = label;
  c->linkButtonText = Text("Promo_Download");
  c->linkButtonURL = kStoreUrl;
  // The controller sits on the holder and the buttons under the screen, which are separate
  // objects, so a handler may outlive the controller. The Ref test turns such a press into
  // nothing.
  platform::Ref<CustomVideoAdsController> ref = c;
  MakeButton(link, 0.94f)->onClick.Add([ref] {
    if (ref) ref->OpenUrl();
  });
  close->onClick.Add([ref] {
    if (ref) ref->CloseAd();
  });
  // The back key closes the promotion, as its close button does, and nothing under it.
  auto* back = dim->gameObject->AddComponent<shell::BackKeyAction>();
  back->modal = true;
  back->onBack = [ref] {
    if (ref) ref->CloseAd();
  };
  return c;
}

}  // namespace

void AddTitlePromo(shell::Game& game, Transform* root, const Art& art) {
  (void)game;
  // The picture is 9:16 portrait, since 740 * 16 / 9 is about 1316.
  CustomVideoAdsController* c = BuildPromo("TitlePromo", root, {740.0f, 1316.0f}, art);
  c->contentType = promo::CVAC_ContentType::Video;
  // A rebuilt scene brings a new PromoOnTitle that may ask again; this rule is what keeps the
  // video to once per launch.
  c->showType = promo::CVAC_ShowType::OncePerLaunch;
  c->videoSource = 0;
  c->videoClip = platform::VideoClip::Load(kVideoClip);
  // The player stays awake with the controller, so a broken video is found before it is asked for.
  c->videoPlayer = c->gameObject->AddComponent<platform::VideoPlayer>();
  c->videoPlayer->isLooping = true;
  c->gameObject->AddComponent<PromoOnTitle>()->promotion = c;
  c->gameObject->SetActive(true);
}

CustomVideoAdsController* AddBannerPromo(Transform* root, const Art& art) {
  CustomVideoAdsController* c = BuildPromo("BannerPromo", root, {740.0f, 1316.0f}, art);
  c->contentType = promo::CVAC_ContentType::AnimatedBanner;
  c->showType = promo::CVAC_ShowType::OnceAtAll;
  c->animationFPS = 8;
  // Frames are appended in order and a missing one is skipped, so without Banner3 the list holds
  // seven frames with Banner4 at index 3. The full eight at 8 frames a second last one second.
  for (int k = 0; k < 8; ++k)
    if (auto frame = platform::Resources::Load<platform::Texture2D>("Promo/Banner" + std::to_string(k)))
      c->bannerSprites.push_back(frame);
  c->gameObject->SetActive(true);
  return c;
}

CustomVideoAdsController* AddStillPromo(Transform* root, const Art& art) {
  CustomVideoAdsController* c = BuildPromo("StillPromo", root, {740.0f, 1316.0f}, art);
  c->contentType = promo::CVAC_ContentType::StaticBanner;
  c->showType = promo::CVAC_ShowType::EveryTime;
  // If the picture is missing the list stays empty, and the controller is still activated and
  // returned.
  if (auto still = platform::Resources::Load<platform::Texture2D>("Promo/Banner")) c->bannerSprites.push_back(still);
  c->gameObject->SetActive(true);
  return c;
}

}  // namespace scenes
