/*
 * Fills an engine with a fixed scene in four steps: camera, light and surroundings, then the
 * course with its props, then the balls, then the interface. Solid things are described by a
 * MeshRecipe and placed through CreateProp, whose returned object can take further components such
 * as glows and shadows. Interface elements go through one helper that anchors a rectangle to its
 * parent, and images or texts are then added to it. The objects live in the engine; nothing is
 * remembered here.
 */
#include "engine/render/render_showcase.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/antialiasing.h"
#include "engine/render/brightness_contrast_gamma.h"
#include "engine/render/camera.h"
#include "engine/render/drop_shadow.h"
#include "engine/render/fog.h"
#include "engine/render/halo.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mobile_bloom.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sky.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

// Turns its object about the world's up axis, like the pickups in a level.
class DemoSpinner : public Behaviour {
  QV_COMPONENT("DemoSpinner")
 public:
  // Scaling by the frame's duration keeps the speed independent of the frame rate: at 90 degrees a
  // second a 0.02 s frame turns 1.8 degrees, and a full turn takes four seconds.
  void FrameStep() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}, true); }
  float degreesPerSecond = 90;
};

// The parameters are positional, so the star passes height 1 merely to reach thickness.
MeshRecipe Round(std::string mesh, float radius, float height = 1, float thickness = 0.1f) {
  MeshRecipe s;
  s.mesh = std::move(mesh);
  s.radius = radius;
  s.height = height;
  s.thickness = thickness;
  return s;
}

// A road piece: a warm stone slab on a darker body, with light trims.
void Road(Engine& engine, const std::string& name, Vec3 centre, Vec3 size, float yaw = 0) {
  // The centre given is that of the walking surface, not of the body: the slab is 0.08 thick and
  // lowered by 0.04, so its top lies exactly at centre.y.
  CreateProp(engine, name, MeshRecipe::Box({size.x, 0.08f, size.z}), "road", centre + Vec3(0, -0.04f, 0),
             {0, yaw, 0});
  // Hangs from the slab's underside: a size.y of 0.7 reaches from 0.08 to 0.78 below the surface.
  // Being 0.02 narrower, its sides stay 0.01 behind the slab's instead of sharing a plane with
  // them.
  CreateProp(engine, name + "Body", MeshRecipe::Box({size.x - 0.02f, size.y, size.z - 0.02f}), "roadSide",
             centre + Vec3(0, -0.08f - size.y / 2, 0), {0, yaw, 0});
  const Quat turn = EulerRotation({0, yaw, 0});
  for (float side : {-1.0f, 1.0f}) {
    // The offset is in the piece's own axes, so it is turned by the yaw to stay on the edge. For a
    // width of 4 the trim's centre is 2 - 0.07 = 1.93 out, which puts its outer side flush at 2.
    CreateProp(engine, name + "Trim", MeshRecipe::Box({0.14f, 0.1f, size.z}), "trim",
               centre + turn * Vec3(side * (size.x / 2 - 0.07f), 0.05f, 0), {0, yaw, 0});
  }
}

void World(Engine& engine) {
  GameObject& camera = engine.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetLocalPosition({0, 3.4f, -6.5f});
  // Comes after the position is set, since the direction to the target depends on where the camera
  // stands.
  camera.transform().LookAt({0, 0.2f, 6});
  camera.AddComponent<Camera>()->fieldOfView = 60;
  // With brightness, channels and gamma at 1, this gives a grading scale of 1.04 and an offset of
  // 0.5 - 0.52 = -0.02, so middle grey stays put.
  camera.AddComponent<BrightnessContrastGamma>()->contrast = 1.04f;
  // Bloom or anti-aliasing, when enabled, moves the grading out of the scene's shaders into the
  // full-screen pass.
  camera.AddComponent<MobileBloom>();
  camera.AddComponent<Antialiasing>();

  GameObject& sun = engine.CreateObject("Sun");
  // The inner vector points up and back to the camera's side; negated, it makes the object face
  // down along the course.
  sun.transform().SetLocalRotation(LookRotation(-glm::normalize(Vec3(-0.5f, 0.75f, -0.45f))));
  sun.AddComponent<Light>();
  GameObject& environment = engine.CreateObject("Environment");
  environment.AddComponent<Sky>()->SetMountains();
  environment.AddComponent<Fog>();
  MeshRecipe mountains;
  mountains.mesh = "mountains";
  mountains.radius = 150;
  mountains.size = {230, 0, 0};
  mountains.height = 45;
  CreateProp(engine, "Backdrop", mountains, "backdrop", {0, -30, 40});
}

void Course(Engine& engine) {
  // The three pieces join end to end: the road covers z -6 to 26, the ramp 26 to 32 and the
  // platform 32 to 40. The ramp climbs 2.2, the platform's height, so changing one means moving
  // the others.
  Road(engine, "Road", {0, 0, 10}, {4, 0.7f, 32});
  Road(engine, "Platform", {0, 2.2f, 36}, {6, 0.7f, 8});
  CreateProp(engine, "Ramp",
             [] {
               MeshRecipe s;
               s.mesh = "ramp";
               s.size = {4, 2.2f, 6};
               return s;
             }(),
             "road", {0, 1.1f, 29});
  CreateProp(engine, "JumpPad", MeshRecipe::Box({1.6f, 0.08f, 1.6f}), "jumpPad", {-1, 0.04f, 12});
  MeshRecipe chevron;
  chevron.mesh = "chevron";
  chevron.size = {1.2f, 0.03f, 0.6f};
  chevron.thickness = 0.18f;
  // Set at 0.09, just above the pad's top at 0.08, so that the pad does not hide it.
  CreateProp(engine, "JumpPadChevron", chevron, "trim", {-1, 0.09f, 11.9f});
  // The barrel's y is half its 1.1 height, as for a mesh centred on its origin; the bollards and
  // the button get y 0, as for meshes that start at their foot.
  CreateProp(engine, "Barrel", Round("barrel", 0.4f, 1.1f), "vertexColor", {1.3f, 0.55f, 8});
  CreateProp(engine, "Bollard", Round("bollard", 0.14f, 0.8f), "vertexColor", {-1.7f, 0, 5});
  CreateProp(engine, "Bollard", Round("bollard", 0.14f, 0.8f), "vertexColor", {1.7f, 0, 5});
  CreateProp(engine, "ButtonRed", Round("button", 0.35f, 0.15f), "vertexColor", {1.2f, 0, 15}, {0, 0, 0},
             "magnetRed");
  GameObject& countdown = engine.CreateObject("Countdown");
  countdown.transform().SetLocalPosition({1.2f, 1.1f, 15});
  auto* text = countdown.AddComponent<TextMesh>();
  text->text = "3";
  text->characterSize = 0.8f;
  text->color = Color::FromHex(0xFF3B6B);

  for (int i = 0; i < 3; ++i) {
    // The stars run diagonally across the road: (-0.6, 4), (0, 6.5) and (0.6, 9) in x and z.
    GameObject& star =
        CreateProp(engine, "Star", Round("star", 0.42f, 1, 0.14f), "star",
                   {-0.6f + 0.6f * static_cast<float>(i), 0.9f, 4.0f + 2.5f * static_cast<float>(i)});
    // Round has no parameter for the inner radius, so it is set on the renderer afterwards.
    star.GetComponent<MeshRenderer>()->innerRadius = 0.19f;
    star.SetTag("Star");
    star.AddComponent<Halo>()->size = 1.5f;
    star.AddComponent<DemoSpinner>();
  }
  GameObject& checkpoint = CreateProp(engine, "Checkpoint", Round("torus", 0.7f, 1, 0.07f), "checkpoint",
                                      {-1.1f, 1.1f, 19}, {90, 0, 0});
  checkpoint.AddComponent<Halo>()->color = Color::FromHex(0x35D3DE, 0.5f);
  GameObject& sparkle = engine.CreateObject("Sparkle");
  // The same point as the checkpoint's centre; move the two together.
  sparkle.transform().SetLocalPosition({-1.1f, 1.1f, 19});
  auto* burst = sparkle.AddComponent<ParticleBurst>();
  burst->emitRate = 30;
  burst->playOnStart = true;
  burst->color = Color::FromHex(0x7FF0F7);
  burst->size = 0.18f;
  burst->speed = 1.6f;
  burst->gravity = 1;

  for (float side : {-1.0f, 1.0f}) {
    CreateProp(engine, "LaserPost", Round("cylinder", 0.08f, 1.0f), "metal", {side * 1.9f, 0.5f, 22});
  }
  MeshRecipe beam;
  beam.mesh = "laserBeam";
  beam.size = {3.8f, 0, 0};
  beam.thickness = 0.1f;
  // The beam's length of 3.8 is the distance between the posts at x -1.9 and 1.9.
  CreateProp(engine, "Laser", beam, "laser", {0, 0.6f, 22});

  // The finish: a chequered arch with the basket beyond it.
  for (float side : {-1.0f, 1.0f})
    CreateProp(engine, "ArchPost", MeshRecipe::Box({0.3f, 3, 0.3f}), "checker", {side * 2.8f, 3.7f, 36});
  // The posts' outer sides are at 2.8 + 0.15 = 2.95, so a width of 5.9 ends flush with them. They
  // rise from the platform at 2.2 to 5.2, where this bar is centred and covers their ends.
  CreateProp(engine, "ArchTop", MeshRecipe::Box({5.9f, 0.5f, 0.3f}), "checker", {0, 5.2f, 36});
  CreateProp(engine, "Basket", Round("basket", 0), "vertexColor", {0, 4.2f, 39});
}

void Ball(Engine& engine) {
  MeshRecipe ball;
  ball.mesh = "ball";
  ball.radius = 0.5f;
  GameObject& object =
      CreateProp(engine, "Ball", ball, "ball:Basketball", {-0.3f, 0.5f, 2.2f}, {10, 30, 0}, "ballShine");
  object.SetTag("Player");
  auto* shadow = object.AddComponent<DropShadow>();
  // Equals the height of the ball's centre above the road: radius 0.5, resting on y = 0.
  shadow->fallbackDrop = 0.5f;
  // The showcase's balls are a metre across.
  shadow->size = 1.9f;
  MeshRecipe football = ball;
  CreateProp(engine, "Football", football, "ball:Football", {1.2f, 0.5f, 3}, {0, 60, 0}, "ballShine")
      .AddComponent<DropShadow>()
      ->size = 1.9f;
}

GameObject& UiObject(Engine& engine, const std::string& name, Transform* parent, Vec2 anchor, Vec2 position,
                     Vec2 size) {
  GameObject& object = engine.CreateObject(name, parent, std::make_unique<RectTransform>());
  // Valid only because the object was just created with a RectTransform.
  auto& rect = static_cast<RectTransform&>(object.transform());
  rect.SetAnchors(anchor, anchor);
  // Pivot and anchor are the same point, so a position is the gap between matching corners: anchor
  // (1, 1) with (-40, -40) sets the top-right corner 40 in from the parent's. With both anchors
  // equal, the size delta is the size itself.
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

Image& AddImage(GameObject& object, const std::string& sprite, const Color& color) {
  auto* image = object.AddComponent<Image>(sprite);
  image->SetColor(color);
  return *image;
}

Text& AddText(GameObject& object, const std::string& content, int size, TextAnchor alignment) {
  auto* text = object.AddComponent<Text>(content, size);
  text->alignment = alignment;
  // Labels lie over their button or panel; left out of raycasts, they do not take its hits.
  text->raycastTarget = false;
  return *text;
}

void Button(Engine& engine, Transform* parent, const std::string& name, const std::string& label,
            const std::string& icon, Vec2 position, unsigned color) {
  GameObject& button = UiObject(engine, name, parent, {0.5f, 0.5f}, position, {520, 130});
  AddImage(button, "Button", Color::FromHex(color));
  GameObject& glyph = UiObject(engine, name + "Icon", &button.transform(), {0, 0.5f}, {40, 4}, {72, 72});
  AddImage(glyph, icon, Color(1, 1, 1));
  // Shifted 30 to the right to leave room for the icon at the left edge.
  GameObject& text = UiObject(engine, name + "Label", &button.transform(), {0.5f, 0.5f}, {30, 6}, {380, 100});
  AddText(text, label, 56, TextAnchor::MiddleCenter);
}

void Interface(Engine& engine) {
  GameObject& canvasObject = engine.CreateObject("Canvas", nullptr, std::make_unique<RectTransform>());
  canvasObject.AddComponent<Canvas>();
  canvasObject.AddComponent<CanvasScaler>();
  Transform* root = &canvasObject.transform();

  GameObject& stars = UiObject(engine, "starsPanel", root, {0, 1}, {40, -40}, {300, 110});
  AddImage(stars, "Panel", Color::FromHex(0x1B2A41, 0.9f));
  GameObject& starIcon = UiObject(engine, "starIcon", &stars.transform(), {0, 0.5f}, {20, 0}, {80, 80});
  AddImage(starIcon, "Star", Color::FromHex(0xFFC83D));
  GameObject& count = UiObject(engine, "starsCount", &stars.transform(), {1, 0.5f}, {-24, 4}, {180, 90});
  AddText(count, "3/12", 60, TextAnchor::MiddleRight);

  GameObject& pause = UiObject(engine, "pause", root, {1, 1}, {-40, -40}, {120, 120});
  AddImage(pause, "Circle", Color::FromHex(0x1B2A41, 0.9f));
  GameObject& pauseIcon = UiObject(engine, "pauseIcon", &pause.transform(), {0.5f, 0.5f}, {0, 0}, {70, 70});
  AddImage(pauseIcon, "Pause", Color(1, 1, 1));

  GameObject& panel = UiObject(engine, "menuPanel", root, {0.5f, 0}, {0, 60}, {1200, 330});
  AddImage(panel, "Panel", Color::FromHex(0x1B2A41, 0.9f));
  GameObject& title = UiObject(engine, "title", &panel.transform(), {0.5f, 1}, {0, -20}, {1100, 110});
  AddText(title, "QUORVEL", 96, TextAnchor::MiddleCenter).SetColor(Color::FromHex(0xFFC83D));
  // The panel reaches 600 to either side of its middle. Buttons 520 wide at -290 and 290 cover 30
  // to 550 on each side, leaving a gap of 60 between them and margins of 50.
  Button(engine, &panel.transform(), "Play", "PLAY", "Play", {-290, -50}, 0xFF8A00);
  Button(engine, &panel.transform(), "Settings", "SETTINGS", "Settings", {290, -50}, 0x2E86DE);
  for (int i = 0; i < 4; ++i) {
    static const char* icons[] = {"SoundOn", "MusicOn", "Leaderboard", "Coin"};
    // Stacks upwards from the bottom-left corner at y 40, 170, 300 and 430; with a height of 110
    // that leaves 20 between circles.
    GameObject& icon =
        UiObject(engine, icons[i], root, {0, 0}, {40, 40 + 130.0f * static_cast<float>(i)}, {110, 110});
    AddImage(icon, "Circle", Color::FromHex(0x2E86DE));
    GameObject& glyph =
        UiObject(engine, std::string(icons[i]) + "Glyph", &icon.transform(), {0.5f, 0.5f}, {0, 0}, {66, 66});
    // Index 3, the coin, takes the gold of the star icon and the title; the other glyphs are
    // white.
    AddImage(glyph, icons[i], i == 3 ? Color::FromHex(0xFFC83D) : Color(1, 1, 1));
  }
}

}  // namespace

// Only adds objects and removes none, so call it once on an empty scene. The steps share no
// objects, but the balls rely on the road's surface being at y = 0.
void BuildRenderShowcase(Engine& engine) {
  World(engine);
  Course(engine);
  Ball(engine);
  Interface(engine);
}

}  // namespace qv
