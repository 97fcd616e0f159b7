/*
 * Builds the whole glass game in code: camera, backdrop, templates, sounds, water, glasses, spout,
 * drawing and controller, linked to one another and returned as one struct. Helpers make the
 * sprites, children and templates, and Build assembles them in order of need. Components that do
 * work on waking are put on inactive objects, given their links and settings, and only then
 * switched on. The controller comes last because it refers to the parts made before it. Pictures
 * or sounds that fail to load give a warning and the build goes on.
 */
#include "minigames/glass/glass_world.h"

#include <string>

#include "minigames/glass/aqua_colors.h"
#include "minigames/glass/aqua_controller.h"
#include "minigames/glass/aqua_draw.h"
#include "minigames/glass/aqua_glass.h"
#include "minigames/glass/aqua_level.h"
#include "minigames/glass/aqua_tube.h"
#include "minigames/glass/aqua_water.h"
#include "minigames/glass/aqua_water_view.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/composite_collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"

namespace glass {

using platform::Color;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// The result may be null; callers pass it on, so the object is still made, only without a picture.
std::shared_ptr<platform::Sprite> Art(const std::string& path) {
  auto sprite = platform::Resources::Load<platform::Sprite>(path);
  if (!sprite) platform::Log::Warning("Glass: picture \"" + path + "\" is missing");
  return sprite;
}

std::shared_ptr<platform::AudioClip> Clip(const std::string& path) {
  auto clip = platform::Resources::Load<platform::AudioClip>(path);
  if (!clip) platform::Log::Warning("Glass: sound \"" + path + "\" is missing");
  return clip;
}

// Higher orders are drawn over lower ones. The values passed in this file stack the segments at 10
// and 11, the glass skin at 30, the spout at 40 to 42, the gray line at 55 and the pen at 60.
platform::SpriteRenderer* AddSprite(GameObject* go, const std::shared_ptr<platform::Sprite>& sprite, Vector2 size,
                                    Color color, int order) {
  auto* r = go->AddComponent<platform::SpriteRenderer>();
  r->sprite = sprite;
  r->drawMode = platform::SpriteDrawMode::Sliced;
  r->size = size;
  r->color = color;
  r->sortingOrder = order;
  return r;
}

GameObject* Child(const char* name, GameObject* parent, Vector3 local) {
  GameObject* go = GameObject::Create(name, &parent->transform);
  go->transform.SetLocalPosition(local);
  return go;
}

// A kinematic body does not fall and a trigger does not push, so a line can be drawn through the
// level without disturbing it. The density is there for the automatic mass.
GameObject* MakeCurveTemplate() {
  GameObject* curve = GameObject::CreateTemplate("Curve");
  curve->tag = Aqua_Draw::kCurveTag;
  curve->layer = kLayerCurve;
  auto* rb = curve->AddComponent<platform::Rigidbody2D>();
  rb->SetBodyType(platform::RigidbodyType2D::Kinematic);
  rb->SetUseAutoMass(true);
  rb->SetAngularDrag(0.5f);
  auto* composite = curve->AddComponent<platform::CompositeCollider2D>();
  composite->SetIsTrigger(true);
  composite->SetDensity(1.0f);
  platform::PhysicsMaterial2D m;
  m.friction = 0.7f;
  composite->SetMaterial(m);
  return curve;
}

// The collider and the stroke sprite are both one unit square, so scaling the segment stretches
// the two alike.
GameObject* MakeSegmentTemplate() {
  GameObject* seg = GameObject::CreateTemplate("Segment");
  seg->layer = kLayerCurve;
  seg->AddComponent<platform::BoxCollider2D>()->SetSize({1.0f, 1.0f});
  auto* mel = seg->AddComponent<Aqua_Mel>();
  auto box = Art("Glass/Box");
  mel->stroke = AddSprite(seg, box, {1.0f, 1.0f}, Color::White(), 10);
  auto circle = Art("Glass/Circle");
  // The crumbs roughen the stroke's long edges: one centred at y = 0.45 and 0.55 high reaches
  // 0.725, past the stroke's own edge at 0.5.
  const Vector3 crumbs[3] = {{-0.3f, 0.45f, 0.0f}, {0.05f, -0.45f, 0.0f}, {0.32f, 0.4f, 0.0f}};
  for (int i = 0; i < 3; ++i) {
    GameObject* c = Child(("Crumb" + std::to_string(i)).c_str(), seg, crumbs[i]);
    mel->parts.emplace_back(AddSprite(c, circle, {0.28f, 0.55f}, Color::White(), 11));
  }
  return seg;
}

// Low friction and no bounce let drops slide past each other and come to rest, which the fill test
// and the end of an attempt depend on.
GameObject* MakeDropTemplate() {
  GameObject* drop = GameObject::CreateTemplate("Drop");
  drop->layer = kLayerDrop;
  auto* rb = drop->AddComponent<platform::Rigidbody2D>();
  rb->SetUseAutoMass(true);
  rb->SetFreezeRotation(false);  // rolling drops flow and level out
  auto* circle = drop->AddComponent<platform::CircleCollider2D>();
  circle->SetRadius(GlassWorld::kDropRadius);
  platform::PhysicsMaterial2D m;
  m.friction = 0.02f;
  m.bounciness = 0.0f;
  circle->SetMaterial(m);
  circle->SetDensity(1.0f);
  // The drop's colour lives on its sprite; the liquid is drawn by the water view, not by it.
  GameObject* look = Child("Sprite", drop, {});
  auto* r = AddSprite(look, Art("Glass/Circle"), {0.17f, 0.17f}, Color::White(), 5);
  // Switched off but kept, because the water controller writes its colour and the water view reads
  // it back for the mesh.
  r->SetEnabled(false);
  return drop;
}

Aqua_Glass* MakeGlass(const char* name, GameObject* parent, const std::vector<std::shared_ptr<platform::Sprite>>& skins) {
  GameObject* go = GameObject::Create(name, &parent->transform);
  // Inactive while it is put together, so its components wake with the walls, check points and
  // links in place.
  go->SetActive(false);
  go->layer = kLayerLevel;
  auto* rb = go->AddComponent<platform::Rigidbody2D>();
  rb->SetUseAutoMass(true);
  rb->SetBodyType(platform::RigidbodyType2D::Static);
  auto* coll = go->AddComponent<platform::CompositeCollider2D>();
  coll->SetDensity(2.5f);
  platform::PhysicsMaterial2D m;
  m.friction = 0.8f;
  coll->SetMaterial(m);
  struct Wall {
    const char* name;
    Vector2 at, size;
  };
  // Inside: 1.0 wide, from y = -0.55 up; the rim at 0.65.
  const Wall walls[3] = {{"Bottom", {0.0f, -0.6f}, {1.2f, 0.1f}},
                         {"Left", {-0.55f, 0.0f}, {0.1f, 1.3f}},
                         {"Right", {0.55f, 0.0f}, {0.1f, 1.3f}}};
  // The side walls sit at 0.55 and are 0.1 thick, so their inner faces are at 0.5 either side and
  // their outer ones at 0.6, level with the ends of the bottom.
  for (const Wall& w : walls) {
    GameObject* wall = Child(w.name, go, {w.at.x, w.at.y, 0.0f});
    wall->layer = kLayerLevel;
    auto* box = wall->AddComponent<platform::BoxCollider2D>();
    box->SetSize(w.size);
    // Joins the three boxes into the parent's composite, which holds the density and friction for
    // the whole glass.
    box->SetUsedByComposite(true);
  }
  auto* glass = go->AddComponent<Aqua_Glass>();
  glass->rb = rb;
  glass->coll = coll;
  // With the fill distance of 0.15 set in Build, the two low points accept drop centres from y =
  // -0.53 to -0.23 and the upper one from -0.33 to -0.03. The floor is at -0.55, so a thin layer
  // wets the low points but cannot win: some drop must rest at least 0.22 above the floor near the
  // middle.
  const Vector3 checks[3] = {{-0.25f, -0.38f, 0.0f}, {0.25f, -0.38f, 0.0f}, {0.0f, -0.18f, 0.0f}};
  for (int i = 0; i < 3; ++i) glass->checkPoints.emplace_back(Child(("Check" + std::to_string(i)).c_str(), go, checks[i]));
  GameObject* skin = Child("Skin", go, {0.0f, 0.02f, -0.3f});
  // With no skins loaded the glass has no picture but keeps its physics.
  glass->spriteRendererSkin = AddSprite(skin, skins.empty() ? nullptr : skins.front(), {1.32f, 1.46f}, Color::White(), 30);
  glass->spriteRendererSkin->drawMode = platform::SpriteDrawMode::Sliced;
  glass->skins = skins;
  glass->border = {3.0f, 5.6f};
  go->SetActive(true);
  return glass;
}

}  // namespace

// With startController false the controller is left inactive, so the caller can still change it
// and must activate its object to start the game.
GlassWorld GlassWorld::Build(bool startController) {
  GlassWorld w;
  Aqua_Level::RegisterComponents();
  // This and the query switch below are global settings; they outlast the world and affect other
  // physics in the process.
  platform::Time::fixedDeltaTime = Aqua_Controller::kFixedStep;
  // The line being drawn is a trigger: no query may see it.
  platform::Physics2D::SetQueriesHitTriggers(false);

  w.root = GameObject::Create("GlassWorld");

  // ---- camera ----
  GameObject* cameraObject = GameObject::Create("GlassCamera", &w.root->transform);
  // From z = -10 the clip planes cover z from -9.9 to 20, which takes in the backdrop at 5. An
  // orthographic size of 5 shows ten units from bottom to top.
  cameraObject->transform.SetPosition({0.0f, 0.0f, -10.0f});
  w.camera = cameraObject->AddComponent<platform::Camera>();
  w.camera->orthographic = true;
  w.camera->orthographicSize = 5.0f;
  w.camera->nearClipPlane = 0.1f;
  w.camera->farClipPlane = 30.0f;
  w.camera->backgroundColor = Color(0.89f, 0.95f, 0.99f);
  w.camera->cullingMask = ~(1u << 5);  // not the interface layer

  // A soft backdrop behind the level, lighter towards the top.
  {
    GameObject* back = Child("Backdrop", w.root, {0.0f, 0.0f, 5.0f});
    auto mesh = std::make_shared<platform::Mesh>();
    // The corners run bottom left, top left, top right, bottom right, and the colour array below
    // must keep that order for the gradient to run upwards.
    mesh->SetVertices({{-8.0f, -8.0f, 0.0f}, {-8.0f, 8.0f, 0.0f}, {8.0f, 8.0f, 0.0f}, {8.0f, -8.0f, 0.0f}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    const Color bottom(0.80f, 0.90f, 0.97f), top(0.97f, 0.99f, 1.0f);
    const Color c[4] = {bottom, top, top, bottom};
    mesh->SetColors(std::span<const Color>(c, 4));
    mesh->RecalculateBounds();
    back->AddComponent<platform::MeshFilter>()->SetMesh(mesh);
    auto material = platform::Material::Create("Unlit/Color");
    material->cull = platform::CullMode::Off;
    // Drawn first and without writing depth, so it cannot hide what comes after it.
    material->zWrite = false;
    material->renderQueue = platform::RenderQueue::Background;
    back->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
  }

  // ---- templates (kept under the world so they go with it) ----
  GameObject* curveTemplate = MakeCurveTemplate();
  GameObject* segmentTemplate = MakeSegmentTemplate();
  GameObject* dropTemplate = MakeDropTemplate();

  // ---- sounds ----
  GameObject* audio = Child("GlassAudio", w.root, {});
  // Sources made here stay silent until some component plays them. The looping ones also need a
  // stop, as ResetWater gives the pour.
  auto source = [&](const char* name, const char* clip, float volume, bool loop) {
    auto* s = GameObject::Create(name, &audio->transform)->AddComponent<platform::AudioSource>();
    s->playOnAwake = false;
    s->clip = Clip(clip);
    s->volume = volume;
    s->loop = loop;
    return s;
  };

  // ---- water ----
  GameObject* dropsParent = Child("Drops", w.root, {0.0f, 60.0f, 0.0f});
  GameObject* waterObject = Child("Water", w.root, {});
  // Waking creates the pool from dropTemplate, dropsParent and maxDrop, so the object stays
  // inactive until these are set.
  waterObject->SetActive(false);
  w.water = waterObject->AddComponent<Aqua_WaterController>();
  w.water->dropTemplate = dropTemplate;
  // The parent is at y = 60, far above the view, and pooled drops rest at its origin. That also
  // keeps them out of reach of the glasses' check points, which are tested against the whole pool.
  w.water->dropsParent = dropsParent;
  w.water->maxDrop = kDropPool;
  // The drop's mass is its area (about 0.023): this starts it at about 2 units a second.
  w.water->pourForce = 9.0f;
  w.water->checkFillSqrMagn = 0.15f * 0.15f;
  // The position in this list is the index SetColor takes. Five colours is the most a preset can
  // hold, since a tube stripe rejects longer lists.
  w.water->colorsPresets = {Aqua_Colors{{Color(0.22f, 0.58f, 0.98f)}},
                            Aqua_Colors{{Color(0.15f, 0.80f, 0.75f), Color(0.20f, 0.65f, 0.95f)}},
                            Aqua_Colors{{Color(0.98f, 0.42f, 0.62f), Color(0.90f, 0.35f, 0.85f)}},
                            Aqua_Colors{{Color(1.0f, 0.35f, 0.35f), Color(1.0f, 0.75f, 0.25f), Color(0.35f, 0.85f, 0.45f),
                                         Color(0.30f, 0.60f, 1.0f), Color(0.70f, 0.45f, 1.0f)}}};
  w.water->curColors = w.water->colorsPresets.front().colors;
  w.water->soundWater = source("Pour", "Sounds/GlassPour", 0.5f, true);
  // The controller wakes here, fills its pool and colours it from curColors, which is why the
  // colours are assigned first.
  waterObject->SetActive(true);

  GameObject* viewObject = Child("WaterView", w.root, {0.0f, 0.0f, -0.05f});
  w.waterView = viewObject->AddComponent<Aqua_WaterView>();
  w.waterView->water = w.water;
  w.waterView->mesh = std::make_shared<platform::Mesh>();
  // The field of a drop reaches about three times as far as its body, so drops that lie close
  // together melt into one surface.
  w.waterView->settings.radius = kDropRadius * 3.1f;
  w.waterView->settings.cell = 0.04f;
  // The view and the filter share one mesh: what Rebuild writes is what the renderer shows, with
  // no copying.
  viewObject->AddComponent<platform::MeshFilter>()->SetMesh(w.waterView->mesh);
  {
    auto material = platform::Material::Create("Unlit/Color");
    material->cull = platform::CullMode::Off;
    viewObject->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
  }

  // ---- glasses ----
  std::vector<std::shared_ptr<platform::Sprite>> skins;
  // Pictures that fail to load are left out and the list closes up, so with the second one
  // missing, index 1 is the third picture.
  for (int i = 0; i < 4; ++i)
    if (auto s = Art("Glass/GlassSkin" + std::to_string(i))) skins.push_back(s);
  w.glass = MakeGlass("Glass", w.root, skins);
  w.glass2 = MakeGlass("Glass2", w.root, skins);
  for (Aqua_Glass* g : {w.glass, w.glass2}) g->transform->SetPosition(Aqua_Glass::kParked);

  // ---- spout ----
  GameObject* tubeObject = Child("Tube", w.root, {});
  w.tube = tubeObject->AddComponent<Aqua_Tube>();
  {
    auto box = Art("Glass/Box");
    GameObject* pipe = Child("Pipe", tubeObject, {0.0f, 0.1f, 0.0f});
    AddSprite(pipe, box, {0.46f, 1.3f}, Color(0.36f, 0.38f, 0.48f), 40);
    for (int i = 0; i < 3; ++i) {
      // The stripes land at y = -0.25, 0.05 and 0.35, within the pipe, which spans -0.55 to 0.75,
      // and slightly in front of it.
      GameObject* stripe = Child(("Stripe" + std::to_string(i)).c_str(), tubeObject, {0.0f, -0.25f + 0.3f * i, -0.01f});
      auto* sprite = AddSprite(stripe, box, {0.46f, 0.1f}, w.water->curColors.front(), 41);
      auto* ts = stripe->AddComponent<Aqua_TubeSprite>();
      ts->spriteRenderer = sprite;
      // Steps of 0.5, 0.6 and 0.7 seconds let the stripes drift apart and not change colour
      // together. SetColors copies the value into its tweens, so it must be set before the first
      // colouring.
      ts->stepDuration = 0.5f + 0.1f * i;
      w.tube->tubeSprites.emplace_back(ts);
    }
    GameObject* mouth = Child("Mouth", tubeObject, {0.0f, 0.74f, -0.02f});
    auto* glow = AddSprite(mouth, Art("Glass/Circle"), {0.5f, 0.22f}, Color(0.6f, 0.85f, 1.0f, 0.0f), 42);
    // The glow is created with alpha 0 and fades to 0.8 in 0.4 seconds once the tube animation
    // starts.
    w.tube->tweensAlpha.push_back({platform::Ref<platform::SpriteRenderer>(glow), 0.8f, 0.4f});
  }
  w.water->tube = w.tube;
  // Needs the tube link from the line above, because SetColor passes the colours on to the
  // stripes. The pool is coloured a second time by this call.
  w.water->SetColor(0);

  // ---- drawing ----
  GameObject* drawObject = Child("Draw", w.root, {});
  // Held inactive for the same reason as the water: the templates, ink and colours must be there
  // when it wakes.
  drawObject->SetActive(false);
  w.draw = drawObject->AddComponent<Aqua_Draw>();
  w.draw->curveTemplate = curveTemplate;
  w.draw->segmentTemplate = segmentTemplate;
  w.draw->curvesParent = Child("Lines", w.root, {});
  w.draw->maxDistance = kInk;
  // Equal to maxDistance, so drawing starts with the full amount of ink.
  w.draw->curDistance = kInk;
  w.draw->colorsPresets = {Aqua_Colors{{Color(0.30f, 0.24f, 0.42f)}},
                           Aqua_Colors{{Color(0.95f, 0.36f, 0.56f), Color(0.98f, 0.55f, 0.35f)}},
                           Aqua_Colors{{Color(0.20f, 0.62f, 0.45f), Color(0.30f, 0.75f, 0.40f), Color(0.15f, 0.50f, 0.40f)}},
                           Aqua_Colors{{Color(1.0f, 0.35f, 0.35f), Color(1.0f, 0.75f, 0.25f), Color(0.35f, 0.85f, 0.45f),
                                        Color(0.30f, 0.60f, 1.0f), Color(0.70f, 0.45f, 1.0f)}}};
  w.draw->curColors = w.draw->colorsPresets.front().colors;
  GameObject* pen = Child("Pen", w.root, {});
  auto* penSprite = pen->AddComponent<platform::SpriteRenderer>();
  penSprite->sprite = Art("Glass/Pen");
  penSprite->drawMode = platform::SpriteDrawMode::Sliced;
  penSprite->size = {0.9f, 0.9f};
  penSprite->sortingOrder = 60;
  pen->SetActive(false);
  w.draw->pen = pen;
  GameObject* gray = Child("GrayLine", w.root, {});
  AddSprite(gray, Art("Glass/Box"), {1.0f, 1.0f}, Color(0.45f, 0.45f, 0.5f, 0.75f), 55);
  // The pen and the gray line start hidden; the drawing component gets references to both.
  gray->SetActive(false);
  w.draw->grayLine = gray;
  w.draw->soundMel = source("Scribble", "Sounds/GlassScribble", 0.35f, true);
  drawObject->SetActive(true);

  // ---- controller ----
  GameObject* controllerObject = Child("Aqua_Controller", w.root, {});
  // Kept asleep until the glasses, tube, camera, sounds and fireworks are linked; the last lines
  // of Build decide whether it wakes.
  controllerObject->SetActive(false);
  w.controller = controllerObject->AddComponent<Aqua_Controller>();
  w.controller->maxLevel = kLevelCount;
  w.controller->glass = w.glass;
  w.controller->glass2 = w.glass2;
  w.controller->tube = w.tube;
  w.controller->camerasForResize.emplace_back(w.camera);
  w.controller->soundCollision = source("Knock", "Sounds/GlassKnock", 0.6f, false);
  w.controller->fireworksSound = source("Win", "Sounds/GlassWin", 0.8f, false);
  const Color fireworkColours[2][2] = {{Color(1.0f, 0.85f, 0.3f), Color(1.0f, 0.35f, 0.55f)},
                                       {Color(0.45f, 0.8f, 1.0f), Color(0.6f, 1.0f, 0.6f)}};
  for (int i = 0; i < 2; ++i) {
    // Placed relative to the camera: nine units ahead of it is z = -1 in the world, nearer than
    // the level, and y = -3 is two units above the lower edge of the view.
    GameObject* fo = Child(i == 0 ? "FireworksLeft" : "FireworksRight", cameraObject, {i == 0 ? -1.6f : 1.6f, -3.0f, 9.0f});
    fo->SetActive(false);  // configured before it wakes, or it would fire at once
    auto* f = fo->AddComponent<platform::ParticleSystem>();
    f->playOnAwake = false;
    f->loop = false;
    // With no steady rate the particles come from the bursts alone, so a system gives off nothing
    // until it is played.
    f->rateOverTime = 0.0f;
    f->colorOverLifetime = true;
    f->sizeOverLifetime = true;
    f->sizeOverLifetimeEnd = 0.2f;
    // The two systems lean 15 degrees to opposite sides.
    fo->transform.SetLocalRotation(platform::Quaternion::Euler(-90.0f + (i == 0 ? 0.0f : 0.0f), 0.0f, i == 0 ? -15.0f : 15.0f));
    f->shape = platform::ParticleShape::Cone;
    f->angle = 25.0f;
    f->radius = 0.05f;
    f->startLifetime = {0.9f, 1.5f};
    f->startSpeed = {5.0f, 8.0f};
    f->startSize = {0.12f, 0.26f};
    f->startColor = fireworkColours[i][0];
    f->startColor2 = fireworkColours[i][1];
    f->gravityModifier = 0.6f;
    f->simulationSpace = platform::ParticleSpace::World;
    f->bursts = {platform::ParticleBurst{0.0f, 60, 3, 0.35f}};
    f->duration = 2.0f;
    fo->SetActive(true);
    w.controller->fireworksParticles.emplace_back(f);
  }
  if (startController) controllerObject->SetActive(true);
  return w;
}

}  // namespace glass
