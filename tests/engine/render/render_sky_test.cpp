// The sky as drawn matches its gradient, sun disc and halo worked out here
// for every pixel, whichever way the camera looks (so also when the sun is
// off screen and the sky is drawn without it), graded or not; and the
// nearest the sun comes to the screen is found exactly.

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/brightness_contrast_gamma.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/post_effects.h"
#include "engine/render/sky.h"
#include "engine/scene/transform.h"
#include "render_fixture.h"

namespace qv::testing {
namespace {

Vec3 RgbOf(const Color& c) { return {c.r, c.g, c.b}; }

// The view ray through a point of the screen (-1..1 each way).
Vec3 RayAt(const Mat4& inverse, float x, float y) {
  const Vec4 far = inverse * Vec4(x, y, 1, 1);
  const Vec4 near = inverse * Vec4(x, y, -1, 1);
  return glm::normalize(Vec3(far) / far.w - Vec3(near) / near.w);
}

struct Look {
  Vec3 zenith, horizon, below;
  float sunGlow = 1;
  Vec3 sunDirection, sunColor;
  Vec3 gradeScale{1, 1, 1}, gradeOffset{0, 0, 0};
};

// The sky's colour along a view ray, as the player should see it.
Vec3 SkyColour(const Look& look, const Vec3& ray) {
  const float up = ray.y;
  const float height =
      up >= 0 ? std::pow(std::clamp(up, 0.0f, 1.0f), 0.4f) : std::pow(std::clamp(-up * 2, 0.0f, 1.0f), 0.7f);
  Vec3 rgb = glm::mix(look.horizon, up >= 0 ? look.zenith : look.below, height);
  const double sun = std::max(glm::dot(ray, look.sunDirection), 0.0f);
  rgb += look.sunColor * look.sunGlow *
         static_cast<float>(std::pow(sun, 400.0) * 0.6 + std::pow(sun, 12.0) * 0.12);
  return glm::clamp(glm::clamp(rgb, 0.0f, 1.0f) * look.gradeScale + look.gradeOffset, 0.0f, 1.0f);
}

class SkyTest : public RenderTest {
 protected:
  static constexpr int width = 320;
  static constexpr int height = 180;

  Camera& Build() {
    Open(GraphicsApi::OpenGL33, width, height);
    GameObject& camera = AddCamera({0, 0, 0, 1});
    camera.GetComponent<Camera>()->clearFlags = Camera::Clear::Sky;
    GameObject& sun = engine->CreateObject("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    light = sun.AddComponent<Light>();
    sky = engine->CreateObject("Sky").AddComponent<Sky>();
    sky->SetMountains();
    return *camera.GetComponent<Camera>();
  }

  Look LookOf() const {
    Look look;
    look.zenith = RgbOf(sky->zenith);
    look.horizon = RgbOf(sky->horizon);
    look.below = RgbOf(sky->below);
    look.sunGlow = sky->sunGlow;
    look.sunDirection = -glm::normalize(light->transform().forward());
    look.sunColor = RgbOf(light->color) * light->intensity;
    return look;
  }

  // The largest difference of any channel of every fourth pixel each way
  // from what the sky should show there.
  int WorstDifference(const Camera& camera, const Look& look) {
    const FramePixels frame = Draw(2);
    const Mat4 inverse =
        glm::inverse(camera.ProjectionMatrix(static_cast<float>(width) / height) * camera.ViewMatrix());
    int worst = 0;
    for (int y = 0; y < height; y += 4) {
      for (int x = 0; x < width; x += 4) {
        const Vec3 ray = RayAt(inverse, (static_cast<float>(x) + 0.5f) / width * 2 - 1,
                               (static_cast<float>(y) + 0.5f) / height * 2 - 1);
        const Vec3 expected = SkyColour(look, ray) * 255.0f;
        const Rgb drawn = At(frame, x, height - 1 - y);
        worst = std::max({worst, static_cast<int>(std::lround(std::abs(drawn.r - expected.x))),
                          static_cast<int>(std::lround(std::abs(drawn.g - expected.y))),
                          static_cast<int>(std::lround(std::abs(drawn.b - expected.z)))});
      }
    }
    return worst;
  }

  Light* light = nullptr;
  Sky* sky = nullptr;
};

// Camera angles against the sun at 50 degrees up (pitch, yaw): facing it, the
// halo reaching in from above, the halo fading out at the top edge,
// and the sun behind and beside the camera.
struct View {
  const char* what;
  Vec3 euler;
};
constexpr View views[] = {
    {"the sun in the middle", {-50, 150, 0}},
    {"the sun above the top edge", {-10, 150, 0}},
    {"the sun 34 degrees past the top edge, its halo faint there", {14, 150, 0}},
    {"the sun 55 degrees past the top edge", {35, 150, 0}},
    {"the sun 70 degrees past the top edge", {50, 150, 0}},
    {"the sun behind", {0, -30, 0}},
    {"the sun to the side", {0, 60, 0}},
};

TEST_F(SkyTest, TheSkyIsItsGradientWithTheSunsDiscAndHaloWhereverTheCameraLooks) {
  for (const View& view : views) {
    Camera& camera = Build();
    if (!engine) return;
    camera.transform().SetEulerAngles(view.euler);
    EXPECT_LE(WorstDifference(camera, LookOf()), 1) << view.what;
    TearDown();
  }
}

TEST_F(SkyTest, AGradedSkyAndColoursPastWhiteAreDrawnAsTheyShouldBe) {
  struct Case {
    const char* what;
    float brightness, contrast;
    Vec3 channels;
    Color horizon;
  };
  const Case cases[] = {
      {"darker, stronger contrast, less red", 0.8f, 1.4f, {0.7f, 1, 1}, Color::FromHex(0xD3EAF8)},
      {"brighter, flatter", 1.3f, 0.6f, {1, 1, 1.2f}, Color::FromHex(0xD3EAF8)},
      {"blue turned over, dim, strong contrast", 0.2f, 2, {1, 1, -1}, Color::FromHex(0xD3EAF8)},
      {"a horizon brighter than white", 1, 1, {1, 1, 1}, {1.6f, 1.2f, 0.9f, 1}},
      {"a horizon brighter than white, graded", 0.7f, 1.2f, {1, 0.9f, 1}, {1.6f, 1.2f, 0.9f, 1}},
  };
  for (const Case& c : cases) {
    for (const View& view : {views[0], views[4]}) {
      Camera& camera = Build();
      if (!engine) return;
      camera.transform().SetEulerAngles(view.euler);
      sky->horizon = c.horizon;
      auto* grading = camera.gameObject().AddComponent<BrightnessContrastGamma>();
      grading->brightness = c.brightness;
      grading->contrast = c.contrast;
      grading->redColor = c.channels.x;
      grading->greenColor = c.channels.y;
      grading->blueColor = c.channels.z;
      GradingSettings settings{true, c.brightness, c.contrast, c.channels, 1};
      Look look = LookOf();
      look.gradeScale = settings.Scale();
      look.gradeOffset = settings.Offset();
      EXPECT_LE(WorstDifference(camera, look), 1) << c.what << ", " << view.what;
      TearDown();
    }
  }
}

TEST(NearestCosineOnScreen, IsTheLargestCosineOfAnyViewRay) {
  Camera camera;
  const float aspect = 16.0f / 9.0f;
  const Vec3 directions[] = {glm::normalize(Vec3(-0.5f, 0.75f, -0.45f)),
                             {0, 1, 0},
                             {0, 0, 1},
                             {0, 0, -1},
                             glm::normalize(Vec3(1, 0.1f, 0.2f)),
                             glm::normalize(Vec3(0.3f, -0.8f, 0.5f))};
  const Vec3 turns[] = {{0, 0, 0}, {-50, 150, 0}, {35, 150, 0}, {20, -70, 10}, {-80, 0, 0}};
  for (const Vec3& turn : turns) {
    const Mat4 view =
        glm::inverse(glm::translate(Mat4(1), Vec3(3, 2, 1)) * glm::mat4_cast(EulerRotation(turn)));
    const Mat4 inverse = glm::inverse(camera.ProjectionMatrix(aspect) * view);
    for (const Vec3& direction : directions) {
      float sampled = -1;
      constexpr int steps = 200;
      for (int i = 0; i <= steps; ++i) {
        for (int j = 0; j <= steps; ++j) {
          const Vec3 ray =
              RayAt(inverse, static_cast<float>(i) / steps * 2 - 1, static_cast<float>(j) / steps * 2 - 1);
          sampled = std::max(sampled, glm::dot(ray, direction));
        }
      }
      const float found = NearestCosineOnScreen(inverse, direction);
      // Never less than any ray gives, and no more than the ray between samples could.
      EXPECT_GE(found, sampled - 1e-5f) << "turn " << turn.x << "," << turn.y << " direction " << direction.x
                                        << "," << direction.y << "," << direction.z;
      EXPECT_LE(found, sampled + 2e-4f) << "turn " << turn.x << "," << turn.y << " direction " << direction.x
                                        << "," << direction.y << "," << direction.z;
    }
  }
}

}  // namespace
}  // namespace qv::testing
