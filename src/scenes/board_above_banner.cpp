#include "scenes/board_above_banner.h"

#include <algorithm>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/widget.h"

namespace scenes {

namespace {

// The top of a bottom banner on screen, as a fraction of the screen height; 0 without one.
float BannerTop() {
  if (!platform::AdNetwork::IsBannerVisible() || platform::Screen::height <= 0) return 0.0f;
  platform::AdOverlay* overlay = platform::AdNetwork::Overlay();
  platform::GameObject* view = overlay ? overlay->BannerView(platform::AdNetwork::Settings().bannerAdUnitId) : nullptr;
  auto* widget = view && view->ActiveInHierarchy() ? view->GetComponent<platform::Widget>() : nullptr;
  if (!widget) return 0.0f;
  platform::Rect r = widget->ScreenRect();
  if (r.y > 1.0f) return 0.0f;  // a banner at the top leaves the board alone
  return std::clamp((r.y + r.height) / static_cast<float>(platform::Screen::height), 0.0f, 0.5f);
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
