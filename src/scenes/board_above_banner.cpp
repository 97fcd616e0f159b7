#include "scenes/board_above_banner.h"

#include <algorithm>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_root.h"

namespace scenes {

namespace {

// The no-ads purchase, as the advert back end keeps it.
constexpr const char* kNoAdsKey = "AdnetNoAds";

// Seconds the view takes to rise above a banner that has just appeared (or to come back down):
// the banner covers the strip at once, so the board glides rather than jumps under it.
constexpr float kGlideSeconds = 0.35f;

// The height of the banner strip as a fraction of the screen height while a banner shows; 0
// with no banner on screen (before it loads, ads removed), so the board fills the strip then.
float BannerTop() {
  if (platform::Prefs::HasKey(kNoAdsKey) || platform::Screen::height <= 0) return 0.0f;
  if (!platform::AdNetwork::IsBannerVisible()) return 0.0f;
  platform::AdOverlay* overlay = platform::AdNetwork::Overlay();
  platform::UIRoot* root = overlay ? overlay->Root() : nullptr;
  if (!root) return 0.0f;
  const float pixels = platform::AdOverlay::kBannerHeight * root->Scale();
  return std::clamp(pixels / static_cast<float>(platform::Screen::height), 0.0f, 0.5f);
}

}  // namespace

void BoardAboveBanner::LateUpdate() {
  auto* camera = GetComponent<platform::Camera>();
  if (!camera) return;
  const float target = BannerTop();
  float bottom = target;
  // The first frame takes the target as it is; later changes glide there.
  if (appliedBottom >= 0.0f && kGlideSeconds > 0.0f) {
    const float step = platform::Time::unscaledDeltaTime / kGlideSeconds * std::max(target, appliedBottom);
    bottom = target > appliedBottom ? std::min(target, appliedBottom + step) : std::max(target, appliedBottom - step);
  }
  if (bottom == appliedBottom) return;
  appliedBottom = bottom;
  camera->rect = platform::Rect{0.0f, bottom, 1.0f, 1.0f - bottom};
  if (backdrop) backdrop->SetActive(bottom > 0.0f);
}

}  // namespace scenes
