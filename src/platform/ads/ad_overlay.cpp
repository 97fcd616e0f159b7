/*
 * Turns the ad network's state into widgets, frame by frame. Awake creates the root, the banner
 * layer and a hidden full-screen view; after that Update ticks the network and calls Sync, which
 * compares the network's state with what was last drawn to decide which sprites and texts to set
 * again. The remembered values (creative, start time, countdown, banner position) start at numbers
 * that force a first fill, and resetting the creatives is how a language change refreshes the
 * texts. Control returns to the network through the close button and when the overlay is
 * destroyed.
 */
#include "platform/ads/ad_overlay.h"

#include <cmath>
#include <set>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_network_state.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/localization/localized_text.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace platform {
namespace {

constexpr const char* kCloseArt = "Ads/Close";
const Color kInk{0.08f, 0.04f, 0.12f, 0.85f};
const Color kGold{1.0f, 0.82f, 0.3f, 1.0f};
const Color kMissingArt{0.35f, 0.16f, 0.45f, 1.0f};
constexpr float kBannerWidth = 960.0f;

// Depth decides what covers what among the widgets of one view: in the full-screen advert the
// blocker is 0, the art 1, the texts 3 and the close button 5.
template <class T>
T* MakeWidget(const char* name, Transform* parent, Vector2 position, Vector2 size, int depth) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform.SetLocalPosition({position.x, position.y, 0.0f});
  T* w = go->AddComponent<T>();
  w->SetSize(size);
  w->SetDepth(depth);
  return w;
}

// A long translation shrinks to fit its box, down to a third of the font size but not below 12:
// 170 may shrink to 56, while 26 would give 8 and stops at 12.
UILabel* MakeLabel(const char* name, Transform* parent, Vector2 position, Vector2 size, int fontSize, int depth) {
  UILabel* label = MakeWidget<UILabel>(name, parent, position, size, depth);
  label->SetFontSize(fontSize);
  label->SetMinFontSize(std::max(12, fontSize / 3));
  label->SetOverflow(LabelOverflow::ShrinkContent);
  label->SetEffect(LabelEffect::Outline, kInk, {3, -3});
  return label;
}

// The index wraps around the list: with 3 creatives, index 4 picks the second one (4 % 3 = 1).
// Null means the list is empty, and both callers then show a plain colour and the title from the
// text table.
const AdCreative* CreativeAt(int index) {
  const auto& list = AdNetwork::Settings().creatives;
  if (list.empty()) return nullptr;
  return &list[static_cast<std::size_t>(index) % list.size()];
}

// A creative without a Russian tagline falls back to the English one, even when the network's
// language is Russian.
std::string Tagline(const AdCreative& c) {
  return AdNetwork::Language() == SystemLanguage::Russian && !c.taglineRu.empty() ? c.taglineRu : c.tagline;
}

// A text of the game's table in the network's language, "{0}" replaced by the argument; the
// English one when that language has none. A missing key shows as itself (logged once).
std::string Text(std::string_view key, const std::string& argument = "") {
  // Loaded on the first call and kept until the program ends.
  static const std::vector<std::shared_ptr<const LocalizedText>> table = LocalizedText::LoadTable();
  std::string value;
  bool found = false;
  for (const auto& text : table) {
    if (!text || text->name != key) continue;
    const std::string* v = text->Find(AdNetwork::Language());
    if (!v) v = text->Find(SystemLanguage::English);
    if (v) value = *v, found = true;
    // The first entry with this name ends the search, even when it has neither language; the key
    // itself is then shown.
    break;
  }
  if (!found) {
    // Remembers the keys already reported. Without it a missing countdown text would be logged
    // again at each new second.
    static std::set<std::string, std::less<>> missing;
    if (missing.emplace(key).second)
      Log::Error("AdNetwork: text '" + std::string(key) + "' is not in the text table; showing its name");
    value = std::string(key);
  }
  // Only the first "{0}" is replaced; with no argument given, the marker is simply removed.
  if (auto at = value.find("{0}"); at != std::string::npos) value.replace(at, 3, argument);
  return value;
}

}  // namespace

// Null until SyncBanners has built a strip for this unit. A hidden strip is still returned.
GameObject* AdOverlay::BannerView(const std::string& adUnitId) const {
  auto it = banners.find(adUnitId);
  return it != banners.end() && it->second.strip ? it->second.strip->gameObject : nullptr;
}

void AdOverlay::Awake() {
  root = gameObject->AddComponent<UIRoot>();
  root->sortingOrder = kSortingOrder;
  // Banners first in the tree, so a full-screen advert is drawn over them and takes the touches.
  bannerLayer = GameObject::Create("AdBanners", transform);
  BuildFullscreen();
}

void AdOverlay::BuildFullscreen() {
  GameObject* view = GameObject::Create("AdFullscreen", transform);
  fullscreen = view;
  Transform* t = &view->transform;

  // Full screen and taking every touch, so nothing under the advert reacts.
  auto* blocker = MakeWidget<UISprite>("AdBlocker", t, {0, 0}, {1080, 1920}, 0);
  blocker->AnchorStretch();
  blocker->SetColor(Color::Black());
  blocker->raycastTarget = true;

  art = MakeWidget<UISprite>("AdArt", t, {0, 0}, {1080, 1920}, 1);

  title = MakeLabel("AdTitle", t, {0, 430}, {1000, 230}, 170, 3);
  tagline = MakeLabel("AdTagline", t, {0, 230}, {940, 170}, 62, 3);

  badge = MakeLabel("AdBadge", t, {0, 0}, {240, 64}, 36, 3);
  badge->SetAlignment(HorizontalAlign::Left);
  // An anchor is a fraction of the parent's side plus an offset: 0 and 40 is 40 units in from the
  // left, 1 and -40 is 40 units below the top.
  badge->SetAnchor(WidgetEdge::Left, 0.0f, 40.0f);
  badge->SetAnchor(WidgetEdge::Top, 1.0f, -40.0f);

  countdown = MakeLabel("AdCountdown", t, {0, 0}, {640, 80}, 46, 3);
  countdown->SetAnchor(WidgetEdge::Top, 1.0f, -50.0f);

  progress = MakeWidget<UISprite>("AdProgress", t, {0, 0}, {0, 18}, 3);
  progress->SetColor(kGold);
  // The pivot in the lower left corner keeps the bar's left end in place while SyncFullscreen
  // widens it; a centred pivot would make it grow both ways.
  progress->SetPivot({0.0f, 0.0f});
  progress->SetAnchor(WidgetEdge::Left, 0.0f, 0.0f);
  progress->SetAnchor(WidgetEdge::Bottom, 0.0f, 0.0f);

  auto* close = MakeWidget<UISprite>("AdClose", t, {0, 0}, {120, 120}, 5);
  close->SetAnchor(WidgetEdge::Right, 1.0f, -36.0f);
  close->SetAnchor(WidgetEdge::Top, 1.0f, -36.0f);
  // Without its art the button becomes a dark square with an X, so the player can still find it.
  if (auto sprite = Art(kCloseArt)) {
    close->SetSprite(std::move(sprite));
  } else {
    close->SetColor(kInk);
    MakeLabel("AdCloseMark", &close->gameObject->transform, {0, 0}, {120, 120}, 70, 1)->SetText("X");
  }
  auto* button = close->gameObject->AddComponent<UIButton>();
  // The click only asks the network to close. The view is hidden by SyncFullscreen once the
  // network no longer reports an active advert.
  button->onClick.Add([] { AdNetwork::Close(); });
  closeButton = close->gameObject;

  // Must agree with fullscreenActive, which starts false: SyncFullscreen deactivates the view only
  // when that flag is set.
  view->SetActive(false);
}

// Call this only for an id that has no entry yet, as SyncBanners does; a second call would build
// another strip and lose the first. The returned reference stays valid when more banners are
// added, because map elements do not move.
AdOverlay::Banner& AdOverlay::MakeBanner(const std::string& adUnitId) {
  Banner& b = banners[adUnitId];
  // A plain container: children inherit a widget's alpha, so the background colour (often
  // fully transparent) lives on a widget of its own.
  auto* strip = MakeWidget<Widget>("AdBanner", &bannerLayer->transform, {0, 0}, {1080, kBannerHeight}, 0);
  strip->SetAnchor(WidgetEdge::Left, 0.0f, 0.0f);
  strip->SetAnchor(WidgetEdge::Right, 1.0f, 0.0f);
  Transform* t = &strip->gameObject->transform;
  b.strip = strip;
  b.background = MakeWidget<UISprite>("AdBannerBackground", t, {0, 0}, {1080, kBannerHeight}, 0);
  b.background->AnchorStretch();
  b.background->SetColor(Color::Clear());
  b.art = MakeWidget<UISprite>("AdBannerArt", t, {0, 0}, {kBannerWidth, kBannerHeight}, 1);
  b.art->raycastTarget = true;  // a tap on the banner is the banner's, not the game's
  // The two boxes sit side by side within the 960 wide art: the title covers -460 to -40 and the
  // tagline -25 to 455.
  b.title = MakeLabel("AdBannerTitle", t, {-250, 0}, {420, 120}, 66, 2);
  b.tagline = MakeLabel("AdBannerTagline", t, {215, 0}, {480, 120}, 32, 2);
  // Like the full-screen advert, the banner says that it is one.
  b.mark = MakeLabel("AdBannerMark", t, {-kBannerWidth / 2 + 70, kBannerHeight / 2 - 24}, {120, 40}, 26, 3);
  b.mark->SetAlignment(HorizontalAlign::Left);
  strip->gameObject->SetActive(false);
  return b;
}

// A failed load is cached as null too, so a missing path costs one attempt and one warning. An
// empty path skips the load and is handled the same way. Entries are kept as long as the overlay
// lives.
std::shared_ptr<Sprite> AdOverlay::Art(const std::string& path) {
  if (auto it = artCache.find(path); it != artCache.end()) return it->second;
  std::shared_ptr<Sprite> sprite = path.empty() ? nullptr : Resources::Load<Sprite>(path);
  if (!sprite) Log::Warning("AdNetwork: no advert art at '" + path + "'; showing a plain colour");
  artCache[path] = sprite;
  return sprite;
}

void AdOverlay::Update() {
  // The tick comes first so that Sync draws this frame's state; the other order would show its
  // changes a frame late.
  AdNetwork::Tick();
  Sync();
}

void AdOverlay::Sync() {
  // A new language (the player chose one): every text is set again.
  if (const int language = static_cast<int>(AdNetwork::Language()); language != textLanguage) {
    textLanguage = language;
    // Only the remembered creatives are reset; the two calls below then see a difference and fill
    // in the texts. As textLanguage starts at -1, the first Sync comes through here as well.
    shownCreative = -1;
    for (auto& [id, b] : banners) b.creative = -1;
  }
  SyncFullscreen();
  SyncBanners();
}

void AdOverlay::SyncFullscreen() {
  const auto& showing = ads_detail::State().showing;
  if (!fullscreen) return;
  if (!showing.active) {
    if (fullscreenActive) fullscreen->SetActive(false);
    fullscreenActive = false;
    return;
  }
  // A new advert (one may follow another within a frame): set up its art and texts.
  if (!fullscreenActive || shownCreative != showing.creative || shownStartedAt != showing.startedAt) {
    shownCreative = showing.creative;
    // The start time tells two showings of the same creative apart; comparing the creative alone
    // would skip the setup for the second.
    shownStartedAt = showing.startedAt;
    const AdCreative* c = CreativeAt(showing.creative);
    std::shared_ptr<Sprite> sprite = c ? Art(c->art) : nullptr;
    art->SetSprite(sprite);
    art->SetColor(sprite ? Color::White() : kMissingArt);
    title->SetText(c ? c->title : Text("Locale_Text_Title"));
    tagline->SetText(c ? Tagline(*c) : "");
    badge->SetText(Text("Locale_Text_Ad"));
    fullscreen->SetActive(true);
    fullscreenActive = true;
    // Matches neither a number of seconds (0 or more) nor the -1 of an earned reward, so the label
    // is set again below.
    shownCountdown = -2;
  }

  const AdSettings& settings = AdNetwork::Settings();
  const float seconds = AdNetwork::ShowingSeconds();
  const bool rewarded = showing.format == AdFormat::Rewarded;
  const float length = rewarded ? settings.rewardedLength : settings.interstitialCloseDelay;
  // Rounded up, so 0 appears only when the time is over: 4.2 s into a 5 s delay leaves 0.8, shown
  // as 1. The clamp keeps later frames at 0, clear of the special keys -1 and -2.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, length - seconds)));
  // The text changes once a second: built only then.
  const int countdownKey = rewarded && showing.rewarded ? -1 : left;
  if (countdownKey != shownCountdown) {
    shownCountdown = countdownKey;
    std::string text;
    if (rewarded)
      text = showing.rewarded ? Text("Locale_Text_AdRewardEarned") : Text("Locale_Text_AdRewardIn", std::to_string(left));
    else if (left > 0)
      text = Text("Locale_Text_AdCloseIn", std::to_string(left));
    // For an interstitial past its delay the text is still empty, which clears the label.
    countdown->SetText(text);
  }

  progress->gameObject->SetActive(rewarded);
  if (rewarded) {
    // A length of zero counts as complete, which avoids the division. With 15 s, 6 s gives 0.4 of
    // the visible width, which is read each frame so the bar follows a resized view.
    float fraction = length > 0.0f ? std::min(1.0f, seconds / length) : 1.0f;
    progress->SetWidth(root->VisibleRect().width * fraction);
  }
  const bool canClose = AdNetwork::CanClose();
  if (closeButton->ActiveSelf() != canClose) closeButton->SetActive(canClose);
}

void AdOverlay::SyncBanners() {
  for (const auto& [key, unit] : ads_detail::State().units) {
    if (unit.format != AdFormat::Banner || !unit.created) continue;
    auto it = banners.find(unit.id);
    Banner& b = it != banners.end() ? it->second : MakeBanner(unit.id);
    if (!b.strip) continue;
    const bool visible = unit.shown && unit.ready;
    GameObject* go = b.strip->gameObject;
    if (go->ActiveSelf() != visible) go->SetActive(visible);
    // Changes made while a strip is hidden wait here; the comparisons below pick them up in the
    // same pass that shows it again.
    if (!visible) continue;
    if (b.position != static_cast<int>(unit.position)) {
      b.position = static_cast<int>(unit.position);
      const bool top = unit.position == BannerPosition::TopCenter;
      // The old edge is released first, or the strip would be held at both the top and the bottom.
      // The stored position starts at -1, so the first visible pass sets an anchor.
      b.strip->ClearAnchor(top ? WidgetEdge::Bottom : WidgetEdge::Top);
      b.strip->SetAnchor(top ? WidgetEdge::Top : WidgetEdge::Bottom, top ? 1.0f : 0.0f, 0.0f);
    }
    if (!(b.background->GetColor() == unit.background)) b.background->SetColor(unit.background);
    if (b.creative != unit.creative) {
      b.creative = unit.creative;
      const AdCreative* c = CreativeAt(unit.creative);
      std::shared_ptr<Sprite> sprite = c ? Art(c->banner) : nullptr;
      b.art->SetSprite(sprite);
      b.art->SetColor(sprite ? Color::White() : kMissingArt);
      b.title->SetText(c ? c->title : Text("Locale_Text_Title"));
      b.tagline->SetText(c ? Tagline(*c) : "");
      b.mark->SetText(Text("Locale_Text_Ad"));
    }
  }
}

void AdOverlay::OnDestroy() { AdNetwork::Reset(); }

}  // namespace platform
