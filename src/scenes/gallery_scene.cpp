/*
 * Builds a fixed showcase in two independent halves that share no objects. BuildWorld sets up the
 * camera, a patch of sequin quads that share one material, and a particle fountain; BuildInterface
 * lays out a panel of widgets by hand under its own root. Small helpers create and size the
 * widgets, and the pictures can be generated in code. After building, the only custom behaviour is
 * SheenSweep, which turns the shared material's sheen, and ClickCounter, which the first button
 * calls.
 */
#include "scenes/gallery_scene.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"
#include "platform/ui/ui_toggle.h"

namespace scenes {
namespace {

using namespace platform;

const Color kInk(0.17f, 0.2f, 0.3f);
const Color kPanel(1.0f, 0.98f, 0.95f);
const Color kAccent(0.98f, 0.42f, 0.55f);
const Color kMint(0.3f, 0.8f, 0.62f);
const Color kSky(0.36f, 0.62f, 0.98f);

// T has to be a component with SetSize, such as the widget classes used below. The position is
// relative to the parent, with z set to zero.
template <class T>
T* Add(const char* name, Transform* parent, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform.SetLocalPosition({position.x, position.y, 0});
  T* w = go->AddComponent<T>();
  w->SetSize(size);
  return w;
}

// A sliced sprite keeps its borders unstretched, so one small picture serves for pills and panels
// of very different sizes.
UISprite* Sliced(const char* name, Transform* parent, Vector2 pos, Vector2 size, const char* sprite, Color c) {
  auto* s = Add<UISprite>(name, parent, pos, size);
  s->SetSprite(Resources::Load<Sprite>(sprite));
  s->SetType(SpriteType::Sliced);
  s->SetColor(c);
  return s;
}

UILabel* Label(const char* name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text,
               int fontSize, Color c = kInk) {
  auto* l = Add<UILabel>(name, parent, pos, size);
  l->SetText(text);
  l->SetFontSize(fontSize);
  l->SetColor(c);
  return l;
}

// The background's own object carries the button and the text is its child, so scaling the button
// scales both. The text box is 40 narrower and 20 lower than the pill: 400 by 130 gives 360 by
// 110.
UIButton* Button(const char* name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text, Color c) {
  auto* bg = Sliced(name, parent, pos, size, "UI/ButtonPill", c);
  Label("Label", bg->transform, {0, 4}, {size.x - 40, size.y - 20}, text, 46, Color::White());
  auto* b = bg->gameObject->AddComponent<UIButton>();
  return b;
}

// A picture for the sequins: a warm-to-cool diagonal gradient with soft rings.
std::shared_ptr<Texture2D> GalleryPicture() {
  auto t = std::make_shared<Texture2D>(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // Dividing by 127 and not 128 makes the last pixel exactly 1, so the gradient reaches both
      // end colours in opposite corners.
      float u = x / 127.0f, v = y / 127.0f;
      // The sine is moved from -1..1 to 0..1. The distance from the centre is at most about 0.707,
      // times 30 gives 21.2 radians, so a little over three rings fit between the centre and a
      // corner.
      float ring = 0.5f + 0.5f * std::sin(std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 30.0f);
      Color a(1.0f, 0.55f, 0.25f), b(0.35f, 0.3f, 0.95f);
      Color c = Color::Lerp(a, b, (u + v) * 0.5f);
      // At most 15 percent white is mixed in, which keeps the rings soft over the gradient.
      c = Color::Lerp(c, Color::White(), ring * 0.15f);
      t->SetPixel(x, y, c);
    }
  t->Apply();
  return t;
}

std::shared_ptr<Texture2D> DiscMask() {
  // The mask from the assets is preferred; the disc drawn below stands in when it cannot be
  // loaded.
  if (auto mask = Resources::Load<Texture2D>("Masks/Mask00")) return mask;
  auto t = std::make_shared<Texture2D>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Samples pixel centres, so the disc is symmetric: x = 0 gives -0.984 and x = 63 gives
      // 0.984.
      float dx = (x + 0.5f) / 32 - 1, dy = (y + 0.5f) / 32 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // Only alpha varies. It is full up to a distance of about 0.878 and zero from 0.92, a ramp a
      // little over one pixel wide that smooths the rim. A distance of 0.9 gives 0.48.
      t->SetPixel(x, y, Color(1, 1, 1, math::Clamp01((0.92f - d) * 24.0f)));
    }
  t->Apply();
  return t;
}

// Makes a unit square that shows one cell of a picture divided into cols by rows. Column 2 of 6
// covers u from 0.333 to 0.5. The casts to float matter, as whole number division would give 0 for
// nearly every cell.
std::shared_ptr<Mesh> Quad(int col, int row, int cols, int rows) {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}});
  float u0 = float(col) / cols, u1 = float(col + 1) / cols, v0 = float(row) / rows, v1 = float(row + 1) / rows;
  m->SetUV({{u0, v0}, {u0, v1}, {u1, v0}, {u1, v1}});
  // Both triangles wind the same way round and share the diagonal between corners 1 and 2, so the
  // normals computed next agree.
  m->SetTriangles({0, 1, 2, 3, 2, 1});
  m->RecalculateNormals();
  return m;
}

// Slowly turns the sheen of the gallery's sequins so the highlight visibly travels.
class SheenSweep : public Component {
 public:
  // Must be set before the first Update, which uses it without a check; BuildWorld does so right
  // after adding the component.
  std::shared_ptr<Material> material;

 protected:
  void Update() override {
    float t = Time::time;
    // Swings up to 25 degrees about x and 35 about z. The two rates differ, so the highlight
    // wanders instead of going back and forth on one line. The matrix is written into the shared
    // material and so reaches all the pieces at once.
    material->SetMatrix("_Rotation", Matrix4x4::Rotate(Quaternion::Euler(25 * std::sin(t * 0.9f), 0, 35 * std::cos(t * 0.7f))));
  }
};

// Counts the clicks on the "Tap me" button in its label (tests read it).
class ClickCounter : public Component {
 public:
  Ref<UILabel> label;
  int clicks = 0;
  // The count goes up even if the label is gone; only the text update depends on it.
  void Count() {
    ++clicks;
    if (label) label->SetText("Taps: " + std::to_string(clicks));
  }
};

void BuildWorld() {
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->tag = "MainCamera";
  camObject->transform.SetPosition({0, 0, -10});
  Camera* cam = camObject->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = Color(0.93f, 0.9f, 0.97f);

  // A 6 x 3 patch of two-sided pieces, tilted like a stroke went half over them.
  auto mat = Material::Create("Sequin");
  mat->SetTexture("_MainTex", DiscMask());
  // Each quad covers a sixth of u and a third of v, so this scale fits the whole mask onto every
  // piece. The second texture is left unscaled and spreads one picture across the patch.
  mat->SetTextureScale("_MainTex", {6, 3});
  mat->SetTexture("_SecondTex", GalleryPicture());
  mat->SetColor("_Color", Color::White());
  GameObject* patch = GameObject::Create("Sequins");
  // Six columns 0.54 apart span 2.7 from first to last centre, so starting at -1.35 centres the
  // patch on x = 0.
  patch->transform.SetPosition({-1.35f, -3.35f, 0});
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 6; ++c) {
      GameObject* piece = GameObject::Create("Sequin", &patch->transform);
      // The step of 0.54 is smaller than the piece size of 0.6, so neighbours overlap slightly, as
      // scales do.
      piece->transform.SetLocalPosition({c * 0.54f, r * 0.54f, 0});
      piece->transform.SetLocalScale({0.6f, 0.6f, 0.6f});
      // The tilt grows by column from -20 to 25 degrees and passes zero between the third and
      // fourth, so both leanings can be seen in one row.
      piece->transform.SetLocalEulerAngles({c * 9.0f - 20.0f, 0, 0});
      // Every piece needs its own mesh, because its cell of the picture is stored in the mesh's
      // texture coordinates.
      piece->AddComponent<MeshFilter>()->sharedMesh = Quad(c, r, 6, 3);
      piece->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    }
  patch->AddComponent<SheenSweep>()->material = mat;

  GameObject* fountain = GameObject::Create("Sparkles");
  fountain->transform.SetPosition({2.2f, -4.1f, -1});
  // Turns the emitter's forward axis upwards, so the sparkles rise before gravity slows them.
  fountain->transform.SetEulerAngles({-90, 0, 0});
  auto* ps = fountain->AddComponent<ParticleSystem>();
  // A fixed seed gives the same sparkles in every run, which matters for comparing screenshots.
  ps->randomSeed = 7;
  ps->startLifetime = {1.2f, 1.8f};
  ps->startSpeed = {2.0f, 3.0f};
  ps->startSize = {0.12f, 0.25f};
  ps->startColor = kAccent;
  ps->startColor2 = Color(1.0f, 0.85f, 0.3f);
  ps->gravityModifier = 0.4f;
  // At 40 a second and a life of at most 1.8 seconds, no more than about 72 particles are alive
  // together.
  ps->rateOverTime = 40;
  ps->angle = 18;
  ps->radius = 0.1f;
  ps->colorOverLifetime = true;
  // The end colour has zero alpha, so particles fade out instead of vanishing suddenly.
  ps->colorOverLifetimeEnd = Color(1, 1, 1, 0);
}

void BuildInterface() {
  GameObject* rootObject = GameObject::Create("UI Root");
  rootObject->AddComponent<UIRoot>();
  Transform* root = &rootObject->transform;

  // Positions on the panel count from its centre, which leaves 590 above and below. The tile strip
  // at -500, 170 high, ends at -585 and so just fits.
  auto* panel = Sliced("Panel", root, {0, 330}, {980, 1180}, "UI/Panel", kPanel);
  Transform* p = panel->transform;
  Label("Title", p, {0, 500}, {900, 110}, "Gallery", 84);
  // One line mixes Cyrillic and Latin letters with a colour code closed by [-], so missing glyphs
  // or unparsed markup show at once.
  Label("Cyrillic", p, {0, 410}, {900, 70}, "Блёстки · Paillette · [ff5a8c]sequins[-]", 44);

  auto* tap = Button("TapMe", p, {-230, 280}, {400, 130}, "Tap me", kAccent);
  auto* counter = rootObject->AddComponent<ClickCounter>();
  counter->label = Label("Taps", p, {230, 280}, {400, 90}, "Taps: 0", 48);
  // The handler holds a plain pointer: the counter sits on the root object, above the button that
  // calls it.
  tap->onClick.Add([counter] { counter->Count(); });
  auto* disabled = Button("Disabled", p, {230, 150}, {400, 110}, "Disabled", Color(0.7f, 0.72f, 0.78f));
  disabled->SetIsEnabled(false);

  // A pulsing button: a running ping-pong tween.
  auto* pulse = Button("Pulse", p, {-230, 150}, {400, 110}, "Pulse", kMint);
  auto* tween = pulse->gameObject->AddComponent<TweenScale>();
  tween->from = {1, 1, 1};
  tween->to = {1.08f, 1.08f, 1};
  // Each direction takes 0.8 seconds, so a full pulse lasts 1.6.
  tween->duration = 0.8f;
  tween->style = TweenStyle::PingPong;

  // Radial, horizontal and vertical fills.
  const FillMethod methods[] = {FillMethod::Radial360, FillMethod::Horizontal, FillMethod::Vertical};
  // Matched to the methods above by index; a further fill needs an entry in both arrays, a higher
  // loop limit and a place in the row.
  const char* names[] = {"Radial", "Horizontal", "Vertical"};
  for (int i = 0; i < 3; ++i) {
    auto* s = Add<UISprite>(names[i], p, {-300.0f + i * 300.0f, 0}, {150, 150});
    s->SetSprite(Resources::Load<Sprite>("UI/Circle"));
    s->SetType(SpriteType::Filled);
    s->SetFillMethod(methods[i]);
    s->SetFillAmount(0.7f);
    s->SetColor(i == 0 ? kSky : i == 1 ? kAccent : kMint);
  }

  // Progress bar and slider.
  auto* barBg = Sliced("Progress", p, {0, -140}, {800, 50}, "UI/ButtonPill", Color(0.85f, 0.87f, 0.92f));
  auto* barFg = Sliced("Fill", barBg->transform, {0, 0}, {800, 50}, "UI/ButtonPill", kSky);
  // The pivot goes to the left edge and the sprite moves to -400, half the bar's width, so the
  // fill grows from the left. At 0.65 it covers 520 of 800 units. The slider's fill below is set
  // up the same way.
  barFg->SetPivot({0, 0.5f});
  barFg->transform->SetLocalPosition({-400, 0, 0});
  auto* bar = barBg->gameObject->AddComponent<UIProgressBar>();
  bar->foreground = barFg;
  bar->SetValue(0.65f);

  auto* sliderBg = Sliced("Slider", p, {0, -230}, {800, 40}, "UI/ButtonPill", Color(0.85f, 0.87f, 0.92f));
  // The slider has to receive touches itself; the progress bar above only displays a value and
  // leaves this unset.
  sliderBg->raycastTarget = true;
  auto* sliderFg = Sliced("Fill", sliderBg->transform, {0, 0}, {800, 40}, "UI/ButtonPill", kAccent);
  sliderFg->SetPivot({0, 0.5f});
  sliderFg->transform->SetLocalPosition({-400, 0, 0});
  auto* thumb = Add<UISprite>("Thumb", sliderBg->transform, {0, 0}, {80, 80});
  thumb->SetSprite(Resources::Load<Sprite>("UI/Circle"));
  auto* slider = sliderBg->gameObject->AddComponent<UISlider>();
  slider->foreground = sliderFg;
  slider->thumb = thumb->gameObject;
  // Set after the fill and the thumb are assigned, so the starting value can be applied to both.
  slider->SetValue(0.4f);

  // Toggle and text field.
  auto* toggleBox = Sliced("Toggle", p, {-330, -350}, {90, 90}, "UI/Panel", Color(0.85f, 0.87f, 0.92f));
  toggleBox->raycastTarget = true;
  auto* check = Add<UISprite>("Check", toggleBox->transform, {0, 0}, {70, 70});
  check->SetSprite(Resources::Load<Sprite>("UI/Check"));
  check->SetColor(kMint);
  auto* toggle = toggleBox->gameObject->AddComponent<UIToggle>();
  toggle->checkmark = check;
  // Comes after the checkmark is assigned, so the starting state has a picture to act on.
  toggle->SetValue(true);
  Label("ToggleLabel", p, {-170, -350}, {220, 70}, "Sound", 44);

  auto* field = Sliced("Input", p, {200, -350}, {460, 100}, "UI/Panel", Color::White());
  field->raycastTarget = true;
  auto* fieldLabel = Label("Text", field->transform, {0, 0}, {420, 80}, "", 42);
  auto* input = field->gameObject->AddComponent<UIInput>();
  input->label = fieldLabel;
  input->defaultText = "Your name";

  // A scrolling grid of tiles.
  auto* viewport = Add<Widget>("Tiles", p, {0, -500}, {900, 170});
  auto* scroll = viewport->gameObject->AddComponent<UIScrollView>();
  scroll->movement = ScrollMovement::Horizontal;
  // The grid goes on the scroll view's content object and not on the viewport, so the tiles move
  // while the viewport stays put.
  GameObject* content = scroll->Content();
  auto* grid = content->AddComponent<UIGrid>();
  grid->cellWidth = 170;
  grid->cellHeight = 170;
  grid->pivot = {0, 0.5f};
  content->transform.SetLocalPosition({-450 + 85, 0, 0});  // cells are placed by their centres
  const Color tileColors[] = {kAccent, kSky, kMint, Color(1.0f, 0.78f, 0.3f), Color(0.62f, 0.45f, 0.95f)};
  // Ten cells of 170 make 1700 units in a viewport 900 wide, so there is something to scroll.
  for (int i = 0; i < 10; ++i) {
    auto* tile = Sliced("Tile", &content->transform, {0, 0}, {150, 150}, "UI/Tile", tileColors[i % 5]);
    tile->raycastTarget = true;
    Label("Number", tile->transform, {0, 0}, {120, 80}, std::to_string(i + 1), 52, Color::White());
  }
  // The tiles were all created at the same point; this spreads them out and has to follow the last
  // one.
  grid->Reposition();

  // A texture widget showing the sequins' picture.
  auto* thumbPicture = Add<UITexture>("Picture", root, {-380, -760}, {180, 180});
  thumbPicture->SetTexture(GalleryPicture());
}

}  // namespace

void BuildGallery() {
  BuildWorld();
  BuildInterface();
}

}  // namespace scenes
