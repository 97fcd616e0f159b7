#include "scenes/board_above_banner.h"

#include <algorithm>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_root.h"

namespace scenes {

namespace {

// The no-ads purchase, as the advert back end keeps it.
constexpr const char* kNoAdsKey = "AdnetNoAds";

// The height of the banner strip as a fraction of the screen height, kept free from the start
// so the board does not jump when the banner arrives; 0 once ads are removed.
float BannerTop() {
  if (platform::Prefs::HasKey(kNoAdsKey) || platform::Screen::height <= 0) return 0.0f;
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
  const float bottom = BannerTop();
  if (bottom == appliedBottom) return;
  appliedBottom = bottom;
  camera->rect = platform::Rect{0.0f, bottom, 1.0f, 1.0f - bottom};
  if (backdrop) backdrop->SetActive(bottom > 0.0f);
}

}  // namespace scenes
