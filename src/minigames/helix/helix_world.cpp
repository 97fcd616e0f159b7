/*
 * Builds the helix scene in one pass and returns plain pointers to its main components. The
 * helpers make materials, particle systems and the blot, part and block templates; Build then
 * creates the objects and wires them to each other. The order matters where one piece needs
 * another: the death material comes before the colour schemes, the ball's default material before
 * its looks, the ball before the camera follower. The materials of the column and the crown are
 * also given to ColorsSettings, so a colour set there shows on them. Missing pictures and sounds
 * are logged and the build goes on.
 */
#include "minigames/helix/helix_world.h"

#include <memory>
#include <string>

#include "minigames/helix/block_generator.h"
#include "minigames/helix/blot.h"
#include "minigames/helix/colors_settings.h"
#include "minigames/helix/gradient_background.h"
#include "minigames/helix/helix_ball.h"
#include "minigames/helix/helix_block.h"
#include "minigames/helix/helix_camera.h"
#include "minigames/helix/helix_game.h"
#include "minigames/helix/helix_meshes.h"
#include "minigames/helix/helix_part.h"
#include "minigames/helix/part_mesh_builder.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/math/quaternion.h"
#include "platform/physics3d/mesh_collider.h"
#include "platform/physics3d/physics.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/physics3d/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/animation_curve.h"
#include "platform/ui/tween_scale.h"

namespace helix {

using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

namespace {

// Returns null when the picture is missing; Lit then leaves the texture unset and the blot
// template skips that sprite.
std::shared_ptr<platform::Texture2D> LoadTexture(const std::string& path) {
  auto texture = platform::Resources::Load<platform::Texture2D>(path);
  if (!texture) platform::Log::Warning("Helix: picture \"" + path + "\" is missing; plain colour is used");
  return texture;
}

std::shared_ptr<platform::AudioClip> LoadClip(const std::string& path) {
  auto clip = platform::Resources::Load<platform::AudioClip>(path);
  if (!clip) platform::Log::Warning("Helix: sound \"" + path + "\" is missing");
  return clip;
}

// Makes a new material on each call, so two objects change colour together only when they are
// given the same pointer.
std::shared_ptr<Material> Lit(const std::shared_ptr<platform::Texture2D>& texture, Color color) {
  auto m = Material::Create("Lit/Diffuse");
  if (texture) m->SetMainTexture(texture);
  m->SetColor(color);
  return m;
}

// The defaults emit nothing by themselves: no loop, no start on awake and a rate of zero, so a
// caller must add bursts or, like the trail, a rate. World space leaves particles where they were
// born when the emitter moves; the fireworks switch this to local.
platform::ParticleSystem* AddParticles(const char* name, platform::Transform* parent) {
  auto* go = GameObject::Create(name, parent);
  auto* p = go->AddComponent<platform::ParticleSystem>();
  p->playOnAwake = false;
  p->loop = false;
  p->rateOverTime = 0.0f;
  p->colorOverLifetime = true;
  p->sizeOverLifetime = true;
  p->sizeOverLifetimeEnd = 0.2f;
  p->simulationSpace = platform::ParticleSpace::World;
  return p;
}

GameObject* MakeBlotTemplate() {
  GameObject* blot = GameObject::CreateTemplate("Blot");
  blot->tag = Blot::kTag;
  auto* trigger = blot->AddComponent<platform::SphereCollider>();
  // Wider than the ball's travel in a few steps, so landing on a splash is noticed before the
  // contact that would paint another.
  trigger->SetRadius(0.3f);
  trigger->SetIsTrigger(true);
  auto* b = blot->AddComponent<Blot>();
  // Missing pictures are skipped, so blotSprites holds from none to four entries and its indexes
  // need not match the file numbers.
  for (int i = 0; i < 4; ++i)
    if (auto texture = LoadTexture("Helix/Blot" + std::to_string(i))) b->blotSprites.push_back(platform::Sprite::Create(texture));
  GameObject* splash = GameObject::Create("Splash", &blot->transform);
  // A sprite stands upright in its own x-y plane; the quarter turn about x lays it flat on the
  // platform.
  splash->transform.SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
  splash->transform.SetLocalScale({0.3f, 0.3f, 0.3f});
  auto* renderer = splash->AddComponent<platform::SpriteRenderer>();
  if (!b->blotSprites.empty()) renderer->sprite = b->blotSprites.front();
  b->spriteRenderer = renderer;
  return blot;
}

// Fits what PartMeshBuilder::GenerateMesh looks up: a filter, a renderer and a HelixPart on the
// object itself and a mesh collider on a child. The collider has its own child because
// GenerateMesh scales it separately from the visible mesh.
GameObject* MakePartTemplate() {
  GameObject* part = GameObject::CreateTemplate("Part");
  part->AddComponent<platform::MeshFilter>();
  part->AddComponent<platform::MeshRenderer>();
  auto* body = part->AddComponent<platform::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetMass(1.0f);
  body->SetAngularDrag(0.5f);
  auto* p = part->AddComponent<HelixPart>();
  // Out and up in the part's own frame (its wedge opens along +x and +z).
  p->vecForceMin = {60.0f, 60.0f, 60.0f};
  p->vecForceMax = {260.0f, 240.0f, 260.0f};
  p->destroyAlpha = 0.35f;
  GameObject* collider = GameObject::Create("Collider", &part->transform);
  auto* mc = collider->AddComponent<platform::MeshCollider>();
  // Friction is zero here and on the ball, so a turning platform does not drag at the ball resting
  // on it.
  mc->SetFriction(0.0f);
  return part;
}

GameObject* MakeBlockTemplate() {
  GameObject* block = GameObject::CreateTemplate("Block");
  auto* b = block->AddComponent<HelixBlock>();
  b->timeDestroy = 2.0f;
  platform::ParticleSystem* smash = AddParticles("Smash", &block->transform);
  smash->transform->SetLocalPosition({0.0f, 0.1f, 0.0f});
  smash->shape = platform::ParticleShape::Circle;
  smash->radius = 0.9f;
  smash->transform->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
  smash->startLifetime = {0.4f, 0.8f};
  smash->startSpeed = {2.0f, 5.0f};
  smash->startSize = {0.06f, 0.16f};
  smash->gravityModifier = 0.6f;
  smash->bursts = {platform::ParticleBurst{0.0f, 40, 1, 0.01f}};
  smash->duration = 1.0f;
  b->throwEffect = smash;
  return block;
}

}  // namespace

HelixWorld HelixWorld::Build() {
  HelixWorld w;
  // Gravity and the step below are global settings: they also hold for physics outside this scene.
  platform::Physics::SetGravity({0.0f, -kGravity, 0.0f});
  platform::Time::fixedDeltaTime = kFixedStep;  // one step per 60 Hz frame: the ball moves smoothly
  if (platform::RenderSystem* render = platform::RenderSystem::Current()) {
    render->lighting.direction = Vector3{0.45f, -0.8f, 0.6f}.Normalized();
    render->lighting.color = Color(0.78f, 0.76f, 0.72f);
    render->lighting.ambient = Color(0.42f, 0.42f, 0.48f);
  }

  auto partTexture = LoadTexture("Helix/PartTexture");
  auto white = Color::White();

  // ---- camera ----
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  w.camera = cameraObject->AddComponent<platform::Camera>();
  w.camera->fieldOfView = 52.0f;
  w.camera->nearClipPlane = 0.1f;
  w.camera->farClipPlane = 80.0f;
  // The start height is 1.25 + 2.35 = 3.6. From here the ball is 4.9 - 0.72 = 4.18 ahead and 2.35
  // below, about 29 degrees down, so the 25-degree tilt shows it a little under the middle of the
  // view.
  cameraObject->transform.SetPosition({0.0f, kBallStartHeight + 2.35f, -4.9f});
  cameraObject->transform.SetRotation(Quaternion::Euler(25.0f, 0.0f, 0.0f));
  // Each side is taken as at least 1, so a screen with no size yet gives neither a division by
  // zero nor a zero aspect.
  const float aspect = static_cast<float>(std::max(1, platform::Screen::width)) /
                       static_cast<float>(std::max(1, platform::Screen::height));
  GradientBackground* background = GradientBackground::Create(&cameraObject->transform, 60.0f, w.camera->fieldOfView, aspect);

  // ---- the game and its tower ----
  w.root = GameObject::Create("HelixWorld");
  GameObject* gameObject = GameObject::Create("HelixGame");
  w.game = gameObject->AddComponent<HelixGame>();
  w.game->helixGameObj = w.root;
  w.game->distanceBetweenBlocks = 1.4f;
  w.game->offsetCheckHeight = -0.3f;
  w.game->rotateSpeed = 30000.0f;
  w.game->maxRotateSpeed = 1800.0f;

  // The column and crown hang under the tower and turn with it; the ball hangs under root beside
  // it and does not.
  w.tower = GameObject::Create("Tower", &w.root->transform);
  w.game->rotateObject = w.tower;
  GameObject* column = GameObject::Create("Column", &w.tower->transform);
  w.game->cylinder = column;
  auto columnMaterial = Lit(nullptr, white);
  column->AddComponent<platform::MeshFilter>()->SetMesh(ColumnMesh(0.3f, 32));
  column->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(columnMaterial);
  // A sequin crown on the column's top.
  auto sequins = Lit(LoadTexture("Helix/BallSkin2"), white);
  GameObject* crown = GameObject::Create("Crown", &w.tower->transform);
  crown->transform.SetLocalPosition({0.0f, 0.2f, 0.0f});
  crown->transform.SetLocalScale({0.62f, 0.3f, 0.62f});
  crown->AddComponent<platform::MeshFilter>()->SetMesh(SphereMesh(10, 24));
  crown->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(sequins);

  // ---- generator and parts ----
  GameObject* generatorObject = GameObject::Create("BlockGenerator");
  w.generator = generatorObject->AddComponent<BlockGenerator>();
  // 36 units make a full ring. The part picture is laid out for 10-degree units and BuildGeometry
  // uses that figure for the texture, so another value here would part shape from picture.
  w.generator->anglePerUnit = 10;
  auto basic = Lit(partTexture, Color(0.36f, 0.55f, 1.0f));
  basic->name = "HelixBasic";
  auto deathTemplate = Lit(partTexture, Color(0.12f, 0.1f, 0.18f));
  deathTemplate->name = "HelixDeath";
  // A part's typePartIndex is a row of this table: GenerateMesh takes the kind and the material
  // from it. The empty kind has no material.
  w.generator->typePart_Properties[0] = {TypePart::Empty, 3, 5, nullptr};
  w.generator->typePart_Properties[1] = {TypePart::Basic, 3, 9, basic};
  w.generator->typePart_Properties[2] = {TypePart::Death, 2, 5, deathTemplate};
  w.generator->blockTemplate = MakeBlockTemplate();
  w.meshBuilder = generatorObject->AddComponent<PartMeshBuilder>();
  w.meshBuilder->partHeight = 0.22f;
  w.meshBuilder->partTemplate = MakePartTemplate();

  // ---- colour schemes ----
  w.colors = generatorObject->AddComponent<ColorsSettings>();
  w.colors->colorSettings = ColorsSettings::LoadSchemes(ColorsSettings::kDataPath, *deathTemplate);
  if (w.colors->colorSettings.empty()) {
    // The game stays playable in the built-in look.
    ColorSetting fallback{Color(1.0f, 0.37f, 0.5f), white, basic->GetColor(), deathTemplate,
                          Color(0.73f, 0.83f, 1.0f), Color(0.95f, 0.91f, 1.0f)};
    // From here on colorSettings has at least one entry.
    w.colors->colorSettings.push_back(fallback);
  }
  w.colors->cylinderTowerMaterial = columnMaterial;
  w.colors->backgroundGradientUI = background;
  auto glass = Lit(partTexture, white);
  // Alpha blending goes with the two settings below: drawing after the opaque objects gives it
  // something to blend with, and not writing depth keeps it from hiding what is drawn behind it
  // later.
  glass->blend = platform::BlendMode::Alpha;
  glass->zWrite = false;
  glass->renderQueue = platform::RenderQueue::Transparent;
  w.colors->basicTransparentMaterial = glass;
  w.colors->sequins = sequins;

  // ---- ball ----
  GameObject* ballObject = GameObject::Create("Ball", &w.root->transform);
  // On the camera's side of the tower. The parts reach to radius 1, so the ball's outer edge at
  // 0.72 + 0.13 = 0.85 stays over them.
  ballObject->transform.SetLocalPosition({0.0f, kBallStartHeight, -kBallRing});
  auto* body = ballObject->AddComponent<platform::Rigidbody>();
  body->SetMass(1.0f);
  // At a speed of 9, the value given to maxVelocityMagnitude, a step covers 9 / 60 = 0.15, more
  // than the ball's radius; continuous detection tests the path between steps, so a contact is not
  // skipped.
  body->SetContinuousCollision(true);
  // Only the height matters: the tower turns, the ball only falls and bounces.
  body->SetConstraints(platform::RigidbodyConstraints::FreezePositionX | platform::RigidbodyConstraints::FreezePositionZ |
                       platform::RigidbodyConstraints::FreezeRotation);
  auto* sphere = ballObject->AddComponent<platform::SphereCollider>();
  sphere->SetRadius(kBallRadius);
  sphere->SetFriction(0.0f);
  w.ball = ballObject->AddComponent<HelixBall>();
  w.ball->rb = body;
  w.ball->forceUp = 372.0f;
  w.ball->flyDistanceStartRed = 3.9f;
  w.ball->flyDistanceEndRed = 5.6f;
  w.ball->maxVelocityMagnitude = 9.0f;
  w.ball->pf_startSize = 1.0f;
  w.ball->pf_endSize = 2.4f;
  w.ball->defaultMaterial = Lit(nullptr, white);
  w.ball->blotTemplate = MakeBlotTemplate();
  w.game->ball = w.ball;

  // The squash scales this node rather than the ball object, so the rigidbody and sphere collider
  // keep their size.
  GameObject* squash = GameObject::Create("Body", &ballObject->transform);
  auto* tween = squash->AddComponent<platform::TweenScale>();
  tween->from = {1.0f, 1.0f, 1.0f};
  tween->to = {1.22f, 0.72f, 1.22f};
  tween->duration = 0.16f;
  // The curve goes from 0 up to 1 at 0.35 of the run and back to 0, so a single run squashes the
  // ball and restores it: the flattest moment comes after 0.35 x 0.16 = 0.056 s.
  tween->animationCurve = platform::AnimationCurve{{0, 0, 0, 0}, {0.35f, 1, 0, 0}, {1, 0, 0, 0}};
  tween->SetEnabled(false);
  w.ball->tweenScale = tween;
  auto sphereMesh = SphereMesh(16, 32);
  // Only look 0, the plain ball, starts active. A look's place in ballLooks is also the number in
  // its skin's file name.
  for (int k = 0; k < 5; ++k) {
    GameObject* look = GameObject::Create("Look" + std::to_string(k), &squash->transform);
    // Twice the collider's radius, 0.26, so the visible ball keeps to kBallRadius when that
    // changes.
    look->transform.SetLocalScale({2.0f * kBallRadius, 2.0f * kBallRadius, 2.0f * kBallRadius});
    look->AddComponent<platform::MeshFilter>()->SetMesh(sphereMesh);
    look->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(w.ball->defaultMaterial);
    if (k > 0) {
      GameObject* skin = GameObject::Create("Skin", &look->transform);
      // The shell is 2 % larger than the ball; at equal size the two surfaces would coincide and
      // flicker.
      skin->transform.SetLocalScale({1.02f, 1.02f, 1.02f});
      skin->AddComponent<platform::MeshFilter>()->SetMesh(sphereMesh);
      auto cutout = Material::Create("Unlit/Cutout");
      cutout->SetMainTexture(LoadTexture("Helix/BallSkin" + std::to_string(k)));
      // Pixels with alpha under 0.5 are dropped, and the ball's own colour shows through there.
      cutout->SetFloat("_Cutoff", 0.5f);
      cutout->SetColor(Color(1.0f, 1.0f, 1.0f));
      skin->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(cutout);
    }
    look->SetActive(k == 0);
    w.ballLooks.push_back(look);
  }

  // Turns the helper's defaults round to emit without pause. The particles have no speed and live
  // in world space, so it is the ball's movement that draws them into a trail; about 45 x 0.32 =
  // 14 are alive at once.
  platform::ParticleSystem* trail = AddParticles("Trail", &ballObject->transform);
  trail->loop = true;
  trail->playOnAwake = true;
  trail->rateOverTime = 45.0f;
  trail->startLifetime = 0.32f;
  trail->startSpeed = 0.0f;
  trail->startSize = 0.2f;
  trail->shape = platform::ParticleShape::Sphere;
  trail->radius = 0.02f;
  trail->colorOverLifetimeEnd = Color(1, 1, 1, 0);
  w.ball->particleFly = trail;

  platform::ParticleSystem* hit = AddParticles("HitSplash", &w.root->transform);
  hit->shape = platform::ParticleShape::Circle;
  hit->transform->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
  hit->radius = 0.05f;
  hit->startLifetime = {0.25f, 0.45f};
  hit->startSpeed = {1.2f, 2.4f};
  hit->startSize = {0.05f, 0.1f};
  hit->gravityModifier = 0.3f;
  hit->bursts = {platform::ParticleBurst{0.0f, 14, 1, 0.01f}};
  hit->duration = 0.5f;
  w.ball->particleHit = hit;

  // ---- camera follow ----
  w.helixCamera = cameraObject->AddComponent<HelixCamera>();
  w.helixCamera->ball = ballObject;
  // Equals the camera's start height above the ball, 3.6 - 1.25; change both places together.
  w.helixCamera->heightOffset = 2.35f;

  // ---- fireworks, in front of the camera so they show wherever it is ----
  const Color fireworkColours[2][2] = {{Color(1.0f, 0.85f, 0.3f), Color(1.0f, 0.35f, 0.55f)},
                                       {Color(0.45f, 0.8f, 1.0f), Color(0.6f, 1.0f, 0.6f)}};
  for (int i = 0; i < 2; ++i) {
    platform::ParticleSystem* f = AddParticles(i == 0 ? "FireworksLeft" : "FireworksRight", &cameraObject->transform);
    f->transform->SetLocalPosition({i == 0 ? -1.1f : 1.1f, -0.6f, 4.0f});
    f->transform->SetLocalRotation(Quaternion::Euler(-70.0f, i == 0 ? 15.0f : -15.0f, 0.0f));
    f->shape = platform::ParticleShape::Cone;
    f->angle = 28.0f;
    f->radius = 0.05f;
    f->startLifetime = {0.9f, 1.5f};
    f->startSpeed = {3.0f, 5.5f};
    f->startSize = {0.06f, 0.14f};
    f->startColor = fireworkColours[i][0];
    f->startColor2 = fireworkColours[i][1];
    f->gravityModifier = 0.35f;
    // The parent camera moves; local space carries the sparks with it instead of leaving them
    // behind in the world.
    f->simulationSpace = platform::ParticleSpace::Local;
    f->bursts = {platform::ParticleBurst{0.0f, 60, 3, 0.35f}};
    f->duration = 2.0f;
    w.game->fireworksParticles.emplace_back(f);
  }

  // ---- sounds ----
  GameObject* audio = GameObject::Create("HelixAudio", &w.root->transform);
  // Each sound gets a source of its own, so one starting does not cut off another.
  auto source = [&](const char* name, const char* clip, float volume) {
    auto* s = GameObject::Create(name, &audio->transform)->AddComponent<platform::AudioSource>();
    s->playOnAwake = false;
    s->clip = LoadClip(clip);
    s->volume = volume;
    return s;
  };
  w.ball->soundHit = source("Bounce", "Sounds/HelixBounce", 0.6f);
  w.game->soundThrowBlock = source("Throw", "Sounds/HelixThrow", 0.7f);
  w.game->soundImmortalBallDestroy = source("Smash", "Sounds/HelixSmash", 0.9f);
  w.game->soundWin = source("Win", "Sounds/HelixWin", 0.9f);
  platform::AudioSource* music = source("Music", "Helix/HelixMusic0", 0.45f);
  music->loop = true;
  w.game->musicAudioSource = music;
  // Only tracks that load are listed, so musicClips may hold two, one or none.
  for (const char* clip : {"Helix/HelixMusic0", "Helix/HelixMusic1"})
    if (auto c = LoadClip(clip)) w.game->musicClips.push_back(c);
  return w;
}

}  // namespace helix
