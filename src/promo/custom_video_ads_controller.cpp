/*
 * Drives one promotion from its set-up to its closing. Awake hides the container and checks the
 * configuration, and any gap clears canShowAd; Start then works out from the show type whether the
 * promotion counts as already shown. ShowAd opens it only when those flags and the launch-wide qq
 * allow it, and CloseAd records the showing according to the show type. The Set methods change the
 * kind of content at run time by running InitContent again, so the set-up has to cope with being
 * repeated.
 */
#include "promo/custom_video_ads_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/resources/texture2d.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"
#include "platform/video/video_player.h"
#include "promo/sprite_animation.h"

namespace promo {

using platform::Log;

void CustomVideoAdsController::Awake() {
  if (adContainer) adContainer->SetActive(false);
  InitContent();
  InitLinkButton();
}

void CustomVideoAdsController::Start() {
  switch (showType) {
    case CVAC_ShowType::None:
      isShown = true;
      break;
    case CVAC_ShowType::EveryTime:
    case CVAC_ShowType::OncePerLaunch:
      isShown = false;
      break;
    case CVAC_ShowType::OnceAtAll:
      // The only show type whose state outlives the process: SetShownState writes 1 under this
      // name when the promotion is closed.
      isShown = platform::Prefs::GetInt(shownPrefName, 0) != 0;
      break;
  }
  // Has to follow the switch, because ShowAd reads isShown.
  if (showOnStart) ShowAd();
}

void CustomVideoAdsController::OnDestroy() {
  // The handler captures this, so it must not stay registered once the component is gone.
  if (errorSource) errorSource->onError.Remove(errorHandle);
}

void CustomVideoAdsController::InitContent() {
  // Starts out optimistic; the checks that follow only ever clear it.
  canShowAd = true;
  switch (contentType) {
    case CVAC_ContentType::Video:
      InitVideo();
      break;
    case CVAC_ContentType::StaticBanner:
      InitBanner(true);
      break;
    case CVAC_ContentType::AnimatedBanner:
      InitBanner(false);
      break;
  }
}

void CustomVideoAdsController::InitLinkButton() {
  if (linkButtonLabel) {
    linkButtonLabel->SetText(linkButtonText);
  } else {
    canShowAd = false;
    Log::Error("LinkButton not set in Inspector!!!");
  }
  if (linkButtonURL.empty()) {
    canShowAd = false;
    Log::Error("LinkButtonURL not set in Inspector!!!");
  }
}

void CustomVideoAdsController::InitVideo() {
  platform::VideoPlayer* player = videoPlayer.Get();
  if (!player) {
    canShowAd = false;
    Log::Error("VideoPlayer not set in Inspector!!!");
    return;
  }
  // InitBanner may have disabled the player during an earlier set-up.
  player->SetEnabled(true);
  // Playback is started by ShowAd, so the player must not begin by itself while the container is
  // hidden.
  player->playOnAwake = false;
  if (videoSource == 1) {
    player->source = platform::VideoSource::Url;
    if (!videoUrl.empty()) {
      player->url = videoUrl;
    } else {
      canShowAd = false;
      Log::Error("VideoURL not set in Inspector!!!");
      return;
    }
  } else {
    player->source = platform::VideoSource::VideoClip;
    if (videoClip) {
      player->clip = videoClip;
    } else {
      canShowAd = false;
      Log::Error("VideoClip not set in Inspector!!!");
      return;
    }
  }
  // The pictures go to the banner widget; a video that cannot be opened takes the promotion off.
  if (!player->targetTexture) player->targetTexture = std::make_shared<platform::Texture2D>();
  // The widget and the player share one texture object, so later pictures appear without another
  // SetTexture.
  if (bannerTexture) bannerTexture->SetTexture(player->targetTexture);
  // Drops the handler of an earlier set-up first; otherwise switching the video twice would report
  // one error several times.
  if (errorSource) errorSource->onError.Remove(errorHandle);
  errorSource = player;
  errorHandle = player->onError.Add([this](const std::string& why) { OnVideoError(why); });
  // Comes last, when the source, the texture and the error handler are in place. It also lets the
  // first picture be decoded before the promotion is shown.
  player->Prepare();
}

void CustomVideoAdsController::OnVideoError(const std::string& why) {
  // An error can arrive after the content was switched to a banner, which must not be blocked by
  // it.
  if (contentType != CVAC_ContentType::Video) return;
  canShowAd = false;
  Log::Error(videoSource == 1 ? "VideoURL not set in Inspector!!!" : "VideoClip not set in Inspector!!!");
  Log::Warning("CustomVideoAdsController: the video cannot be played (" + why + ")");
  // Already on screen when the stream broke: take it down without counting it as shown.
  if (Showing()) adContainer->SetActive(false);
}

void CustomVideoAdsController::InitBanner(bool still) {
  if (videoPlayer) {
    // Stopped and disabled so that no video goes on behind the banner.
    videoPlayer->Stop();
    videoPlayer->SetEnabled(false);
  }
  if (bannerSprites.empty() || !bannerSprites.front()) {
    canShowAd = false;
    Log::Error("Banner sprites not set in Inspector!!!");
    return;
  }
  if (!bannerTexture) {
    canShowAd = false;
    Log::Error("BannerTexture not set in Inspector!!!");
    return;
  }
  bannerTexture->SetTexture(bannerSprites.front());
  auto* anim = bannerTexture->gameObject->GetComponent<SpriteAnimation>();
  // Added only when absent, so repeated set-ups reuse one animation component.
  if (!anim) anim = bannerTexture->gameObject->AddComponent<SpriteAnimation>();
  anim->SetRendererType(CVAC_RendererType::UITexture);
  // The first picture is already on the widget, so the animation's next step leads to index 1.
  anim->currentFrame = 0;
  anim->SetEnabled(true);
  if (still) {
    // A rate of 0 makes SpriteAnimation::Update return at once, which keeps the first picture in
    // place even when the component was animating before.
    anim->frameRate = 0;
  } else {
    anim->loop = true;
    anim->frameRate = animationFPS;
    anim->framesTexture2D = bannerSprites;
  }
}

bool CustomVideoAdsController::Showing() const { return adContainer && adContainer->ActiveSelf(); }

void CustomVideoAdsController::ShowAd() {
  // isShown belongs to this promotion, canShowAd to its configuration, and qq to all controllers
  // together: once it is set, it holds back promotions of every show type.
  if (isShown || !canShowAd || qq) return;
  if (adContainer) adContainer->SetActive(true);
  if (contentType == CVAC_ContentType::Video && videoPlayer && videoPlayer->Enabled()) videoPlayer->Play();
}

void CustomVideoAdsController::CloseAd() {
  // Paused rather than stopped, and only then hidden. The showing is recorded here and not in
  // ShowAd, so a promotion taken down by a video error does not count.
  if (videoPlayer) videoPlayer->Pause();
  if (adContainer) adContainer->SetActive(false);
  SetShownState();
}

void CustomVideoAdsController::SetShownState() {
  switch (showType) {
    case CVAC_ShowType::EveryTime:
      // Stays false, so the next ShowAd may open it again.
      isShown = false;
      break;
    case CVAC_ShowType::OncePerLaunch:
      // Static, so closing this one also silences the other controllers until one of the Set
      // methods clears it.
      qq = true;
      isShown = true;
      break;
    case CVAC_ShowType::None:
      isShown = true;
      break;
    case CVAC_ShowType::OnceAtAll:
      isShown = true;
      platform::Prefs::SetInt(shownPrefName, 1);
      break;
  }
}

void CustomVideoAdsController::OpenUrl() {
  platform::Device::OpenURL(linkButtonURL);
  // Following the link counts as closing: under OnceAtAll it also writes the stored flag.
  CloseAd();
}

void CustomVideoAdsController::SetLocalVideo() {
  contentType = CVAC_ContentType::Video;
  videoSource = 0;
  InitContent();
  // Choosing new content lifts the launch-wide block for all controllers, not just for this one.
  qq = false;
  isShown = false;
}

void CustomVideoAdsController::SetUrlVideo() {
  contentType = CVAC_ContentType::Video;
  videoSource = 1;
  InitContent();
  qq = false;
  isShown = false;
}

void CustomVideoAdsController::SetStaticBanner() {
  contentType = CVAC_ContentType::StaticBanner;
  InitContent();
  qq = false;
}

void CustomVideoAdsController::SetAnimatedBanner() {
  contentType = CVAC_ContentType::AnimatedBanner;
  InitContent();
  qq = false;
  isShown = false;
}

}  // namespace promo
