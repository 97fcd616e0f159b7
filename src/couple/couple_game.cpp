/*
 * Plays the picture levels: loads one, judges each turn-back, pays for pairs and ends the level.
 * Start restores the stored level and hooks OnTurnBack to Couple's event; LoadLevel then resets
 * the board, the markers and the counts. OnTurnBack marks a matching pair as found, and once none
 * is left it sets winPending, which Update turns into the reward and the win panel after the
 * sweep. LateUpdate keeps the markers on their spots. The spot index is shared by found, stickers
 * and Couple's points and ignored lists, so these must be rebuilt together.
 */
#include "couple/couple_game.h"

#include <algorithm>
#include <limits>

#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "couple/couple.h"
#include "economy/currency_types.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/widget.h"

namespace couple {

using platform::GameObject;
using platform::Prefs;
using platform::Vector2;
using platform::Vector3;

namespace {

// "{0}" in a text replaced by a value.
std::string Format(std::string text, const std::string& a, const std::string& b = {}) {
  // Only the first place of each mark is filled: "{0}/{1}" with 3 and 12 gives "3/12". A text
  // without marks comes back as it was.
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, a);
  if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, b);
  return text;
}

// The spot's share of the board's width the sticker of a found pair covers.
constexpr float kStickerShare = 0.2f;
// The fine board's faces read their picture shifted by this share of the board (the first
// layer's texture offset), so a spot of the picture sits that much lower left on the board.
constexpr float kPictureShift = 0.02f;

}  // namespace

void CoupleGame::Awake() { platform::ClaimInstance(Instance, this, false); }

void CoupleGame::OnDestroy() {
  if (couple) couple->onTurnBack.Remove(turnBackHandle);
  // Clears the shared reference only if it points here, so another registered instance stays in
  // place.
  if (Instance.Get() == this) Instance = nullptr;
}

// Without a text source the key itself is shown.
std::string CoupleGame::T(std::string_view key) const { return text ? text(key) : std::string(key); }

void CoupleGame::Start() {
  if (levels.empty()) levels = CoupleLevels::Load();
  // Must come before LoadLevel. Otherwise Couple's own start could prepare the board later and
  // replace the level's pictures with plain colours.
  if (couple) couple->Prepare();
  if (couple) turnBackHandle = couple->onTurnBack.Add([this](const std::vector<int>& u) { OnTurnBack(u); });
  int stored = Prefs::GetInt(kLevelKey, 0);
  // Covers a level list that has become shorter: with 12 levels the valid range is 0 to 11, so a
  // stored 12 starts at 0.
  if (stored < 0 || stored >= static_cast<int>(levels.size())) {
    if (stored != 0) platform::Log::Warning("Couple: stored level " + std::to_string(stored) + " is out of range; level 1");
    stored = 0;
  }
  LoadLevel(stored);
}

const CoupleLevel* CoupleGame::Level() const {
  return current >= 0 && current < static_cast<int>(levels.size()) ? &levels[current] : nullptr;
}

void CoupleGame::LoadLevel(int index) {
  if (winPanel) winPanel->SetActive(false);
  winPending = false;
  if (levels.empty()) {
    platform::Log::Error("Couple: no levels to play");
    SetStatus(T("Couple_NoLevels"));
    return;
  }
  current = std::clamp(index, 0, static_cast<int>(levels.size()) - 1);
  const CoupleLevel& level = levels[current];
  found.assign(level.spots.size(), false);
  pairsFound = 0;

  auto cover = platform::Resources::Load<platform::Texture2D>(level.cover);
  beneath = platform::Resources::Load<platform::Texture2D>(level.beneath);
  if (!cover || !beneath)
    platform::Log::Error("Couple: level \"" + level.id + "\" is missing a picture; the board shows plain colours");
  if (board::Segmenting* board = board::Segmenting::I.Get()) {
    // With a picture the colour is white; without one, the side's plain colour is used, as in
    // Couple's Prepare.
    board->SetTexture(cover, 1, cover ? platform::Color::White() : (couple ? couple->side1Color : platform::Color::White()));
    board->SetTexture(beneath, 0, beneath ? platform::Color::White() : (couple ? couple->side2Color : platform::Color::White()));
  }
  if (auto* sc = board::SequinsController::I.Get()) {
    sc->RotateAllDown();
    // Also lifts the stop that the win of the level before has set.
    sc->canRotate = true;
  }

  // One marker widget per spot, with the sticker a found pair shows.
  if (markers) {
    for (platform::Transform* child : markers->transform.Children()) platform::Destroy(child->gameObject);
  }
  stickers.clear();
  if (couple) {
    couple->points.clear();
    // Drops a sweep still under way, so that it does not run on into the new level.
    couple->rotate = false;
  }
  // One pass per spot, adding to stickers and points in step, so that index i means the same spot
  // in both.
  for (size_t i = 0; i < level.spots.size(); ++i) {
    GameObject* go = GameObject::Create("Marker" + std::to_string(i), markers ? &markers->transform : nullptr);
    auto* w = go->AddComponent<platform::Widget>();
    w->raycastTarget = false;
    GameObject* s = GameObject::Create("Found", &go->transform);
    auto* sticker = s->AddComponent<platform::UITexture>();
    sticker->raycastTarget = false;
    const int friendId = level.spots[i].friendId;
    std::shared_ptr<platform::Texture2D> own;
    // An id outside the friends list is allowed: no picture is loaded, and the sticker shows a
    // piece of the picture beneath instead.
    if (friendId >= 0 && friendId < static_cast<int>(level.friends.size()))
      own = platform::Resources::Load<platform::Texture2D>(level.friends[friendId]);
    if (own) {
      sticker->SetTexture(own);
    } else {
      sticker->SetTexture(beneath);
      const float half = kStickerShare / 2.0f;
      // The piece is centred on the spot: x 0.5 and y 0.3 give a square from 0.4, 0.2 with sides
      // of 0.2.
      sticker->SetUvRect(platform::Rect(level.spots[i].x - half, level.spots[i].y - half, kStickerShare, kStickerShare));
    }
    s->SetActive(false);
    stickers.push_back(sticker);
    if (couple) couple->points.push_back(w);
  }
  if (couple) couple->ignored.assign(level.spots.size(), false);
  // The order matters here: CollectSequins looks up sequins by where the markers are on the
  // screen, so they have to be placed first.
  PlaceMarkers();
  if (couple) couple->CollectSequins();
  UpdateLabels();
  SetStatus(T("Couple_FindPairs"));
}

void CoupleGame::NextLevel() {
  // Wraps round after the last level: with 12 levels, 11 leads to 0. The number is stored before
  // loading, so a restart resumes at the new level.
  int next = levels.empty() ? 0 : (current + 1) % static_cast<int>(levels.size());
  Prefs::SetInt(kLevelKey, next);
  LoadLevel(next);
}

// The test for empty is needed because all_of is true for an empty list, and a level without spots
// would count as won.
bool CoupleGame::Won() const { return !found.empty() && std::all_of(found.begin(), found.end(), [](bool f) { return f; }); }

void CoupleGame::OnTurnBack(const std::vector<int>& uncovered) {
  const CoupleLevel* level = Level();
  if (!level) return;
  // Only a turn of exactly two spots counts: a sweep over many at once proves nothing.
  if (uncovered.size() == 2) {
    // These are marker indexes from Couple, checked against the present level's size before use.
    // Both spots must still be unfound and carry the same friendId.
    int a = uncovered[0], b = uncovered[1];
    if (a >= 0 && b >= 0 && a < static_cast<int>(found.size()) && b < static_cast<int>(found.size()) && !found[a] &&
        !found[b] && level->spots[a].friendId == level->spots[b].friendId) {
      found[a] = found[b] = true;
      if (couple) couple->ignored[a] = couple->ignored[b] = true;
      ShowSticker(a);
      ShowSticker(b);
      ++pairsFound;
      if (auto* store = economy::RewardedVideoController::Instance.Get())
        store->AddCurrency(coinsPerPair, economy::TypeOfCurrency::Coins, -1);
      platform::Log::Info("Couple: pair " + std::to_string(pairsFound) + " of " + std::to_string(level->Pairs()) +
                          " found in \"" + level->id + "\"");
      UpdateLabels();
      SetStatus(T("Couple_PairFound"));
      // Only noted here, because this call comes from inside Couple's Check, right after it has
      // set rotate and before the sweep has taken a step.
      if (Won()) winPending = true;
      return;
    }
  }
  // Reached by two spots with different friends and by any turn-back with more than two spots.
  SetStatus(T("Couple_NotAPair"));
}

void CoupleGame::ShowSticker(int spot) {
  if (spot < 0 || spot >= static_cast<int>(stickers.size()) || !stickers[spot]) return;
  stickers[spot]->gameObject->SetActive(true);
  // The burst where the spot lies in the world, between the board and its camera.
  if (pairEffect && couple && spot < static_cast<int>(couple->points.size()) && couple->points[spot])
    if (auto* sc = board::SequinsController::I.Get()) {
      // Uses the marker's present place on the screen, so the burst follows the board's view just
      // as the sticker does.
      Vector3 at = sc->BoardPoint(couple->points[spot]->LocalToScreen({0.0f, 0.0f}));
      pairEffect->transform->SetPosition({at.x, at.y, at.z - 1.0f});
      pairEffect->Emit(24);
    }
}

void CoupleGame::UpdateLabels() {
  const CoupleLevel* level = Level();
  if (!level) return;
  if (levelLabel)
    levelLabel->SetText(Format(T("Couple_Level"), std::to_string(current + 1), std::to_string(levels.size())));
  if (pairsLabel)
    pairsLabel->SetText(Format(T("Couple_Pairs"), std::to_string(pairsFound), std::to_string(level->Pairs())));
}

void CoupleGame::SetStatus(const std::string& value) {
  if (statusLabel) {
    statusLabel->SetText(value);
    statusLabel->gameObject->SetActive(true);
  }
  // Each new note starts the full time again, so a quick second note is not cut short by the
  // first.
  statusTimer = statusTime;
}

void CoupleGame::Update() {
  if (statusTimer > 0.0f) {
    statusTimer -= platform::Time::deltaTime;
    // After a win the title stays; otherwise the label goes back to the standing hint.
    if (statusTimer <= 0.0f && statusLabel && !Won()) statusLabel->SetText(T("Couple_FindPairs"));
  }
  // The win waits for the turn-back to end, so the board is at rest under the panel.
  if (winPending && couple && !couple->rotate) {
    // Cleared before paying, so the reward is given once per win. It comes on top of what each
    // pair has paid: three pairs at 10 coins give 30 while playing and 30 more here, 60 in all.
    winPending = false;
    const CoupleLevel* level = Level();
    int reward = level ? coinsPerPair * level->Pairs() : 0;
    if (auto* store = economy::RewardedVideoController::Instance.Get())
      store->AddCurrency(reward, economy::TypeOfCurrency::Coins, -1);
    if (winRewardLabel) winRewardLabel->SetText(Format(T("Couple_WinReward"), std::to_string(reward)));
    if (winPanel) winPanel->SetActive(true);
    SetStatus(T("Couple_WinTitle"));
    // Has to follow the sweep, whose last step sets canRotate to true. It stays off under the
    // panel until LoadLevel switches it on again.
    if (auto* sc = board::SequinsController::I.Get()) sc->canRotate = false;
    platform::Log::Info("Couple: level \"" + (level ? level->id : std::string()) + "\" complete");
  }
}

void CoupleGame::LateUpdate() { PlaceMarkers(); }

// The markers follow the board on screen (the board's view glides when a banner comes and goes).
void CoupleGame::PlaceMarkers() {
  const CoupleLevel* level = Level();
  auto* sc = board::SequinsController::I.Get();
  auto* board = board::Segmenting::I.Get();
  // Couple's camera comes first, and the controller's stands in when that is not set.
  platform::Camera* cam = couple && couple->mainCam ? couple->mainCam.Get() : (sc ? sc->cam.Get() : nullptr);
  if (!level || !sc || !board || !cam || !markers || sc->objs.empty()) return;
  platform::UIRoot* root = platform::UIRoot::Find(&markers->transform);
  if (!root) return;
  // Finds the lowest x and y among the sequins' centres, starting from the largest float so that
  // the first one replaces it.
  float minX = std::numeric_limits<float>::max(), minY = minX;
  for (const auto& o : sc->objs) {
    if (!o) continue;
    Vector3 p = o->transform.Position();
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
  }
  const float width = static_cast<float>(board::Segmenting::kColumns) * board->scale;
  // Positions are centres, so the board's edge lies half a sequin further out: with a scale of 0.2
  // and a lowest centre at -3.9, the edge is at -4.0.
  const float left = minX - board->scale / 2.0f, bottom = minY - board->scale / 2.0f;
  auto toRoot = [&](float fx, float fy) {
    // Turns a share of the picture into a point in interface space, by way of the world and the
    // screen. A share of 0.52 less the shift of 0.02 lands half the board's width from the left
    // edge. The same width serves for both axes.
    Vector3 s = cam->WorldToScreenPoint({left + (fx - kPictureShift) * width, bottom + (fy - kPictureShift) * width, board->z});
    return root->ScreenToRoot({s.x, s.y});
  };
  // The sticker's size is the distance between two projected points, so it follows the camera's
  // zoom. The shift is in both points and does not add to it.
  Vector2 a = toRoot(0.0f, 0.0f), b = toRoot(kStickerShare, kStickerShare);
  Vector2 stickerSize{std::abs(b.x - a.x), std::abs(b.y - a.y)};
  for (size_t i = 0; i < level->spots.size() && i < stickers.size(); ++i) {
    if (!stickers[i]) continue;
    Vector2 p = toRoot(level->spots[i].x, level->spots[i].y);
    // The parent is the marker widget that Couple holds in points, so moving it carries the
    // sticker along and keeps CollectSequins and the burst on the right spot.
    platform::Transform* marker = stickers[i]->transform->Parent();
    if (marker) marker->SetLocalPosition({p.x, p.y, 0.0f});
    stickers[i]->SetSize(stickerSize);
  }
}

}  // namespace couple
