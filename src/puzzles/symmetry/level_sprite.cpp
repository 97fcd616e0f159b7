/*
 * Turns a level object's stored look into a live widget on the same object. GetWidget creates the
 * widget from the fields once, either from Awake or from an earlier caller, and later calls return
 * the same one. StoreAnchors goes the other way and copies the widget's present state back into
 * the fields.
 */
#include "puzzles/symmetry/level_sprite.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/resources/component_registry.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"

namespace puzzles {

using platform::UISprite;
using platform::Widget;
using platform::WidgetEdge;

void LevelSprite::Register() {
  if (platform::ComponentRegistry::Find(typeid(LevelSprite))) return;
  platform::ComponentRegistry::Register<LevelSprite>("LevelSprite")
      .Field("sprite", &LevelSprite::sprite)
      .Field("size", &LevelSprite::size)
      .Field("color", &LevelSprite::color)
      .Field("depth", &LevelSprite::depth)
      .Field("anchored", &LevelSprite::anchored)
      .Field("anchors", &LevelSprite::anchors);
}

void LevelSprite::Awake() { GetWidget(); }

Widget* LevelSprite::GetWidget() {
  if (auto* w = GetComponent<Widget>()) return w;
  // The kind is settled here: an object without a picture path gets a plain Widget, and a later
  // SetSprite then only records the path.
  Widget* w = sprite.empty() ? gameObject->AddComponent<Widget>() : gameObject->AddComponent<UISprite>();
  w->SetSize(size);
  w->SetColor(color);
  w->SetDepth(depth);
  if (anchored) {
    // The four anchors are stored as x left, y bottom, z right and w top, the order StoreAnchors
    // writes them in.
    w->SetAnchor(WidgetEdge::Left, anchors.x, 0.0f);
    w->SetAnchor(WidgetEdge::Bottom, anchors.y, 0.0f);
    w->SetAnchor(WidgetEdge::Right, anchors.z, 0.0f);
    w->SetAnchor(WidgetEdge::Top, anchors.w, 0.0f);
  }
  if (!sprite.empty()) SetSprite(sprite);
  return w;
}

void LevelSprite::SetSprite(const std::string& path) {
  sprite = path;
  auto* picture = GetComponent<UISprite>();
  if (!picture) return;
  auto loaded = platform::Resources::Load<platform::Sprite>(path);
  // A picture that fails to load is only warned about, and the empty result is still assigned, so
  // the previous picture does not stay.
  if (!loaded) platform::Log::Warning("LevelSprite \"" + gameObject->name + "\": no picture \"" + path + "\"");
  picture->SetSprite(loaded);
}

void LevelSprite::StoreAnchors() {
  auto* w = GetComponent<Widget>();
  if (!w) return;
  size = w->Size();
  color = w->GetColor();
  anchored = w->IsAnchored();
  // An unanchored widget leaves the old anchors values in place; GetWidget ignores them while
  // anchored is false. Depth and sprite are not read back.
  if (!anchored) return;
  anchors = {w->Anchor(WidgetEdge::Left).relative, w->Anchor(WidgetEdge::Bottom).relative,
             w->Anchor(WidgetEdge::Right).relative, w->Anchor(WidgetEdge::Top).relative};
}

}  // namespace puzzles
