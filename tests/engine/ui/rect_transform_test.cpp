/*
 * Tests where interface rectangles end up on screen. Most tests run a frame first so that the
 * canvas has its size, then change anchors, pivot, offsets, parent or rotation and read the result
 * straight away, without another frame. Expected rectangles are in pixels with the origin at the
 * bottom-left, while offsets are in canvas units, so the two differ by the scale factor on larger
 * screens. The last group derives anchors from a device's safe area and checks both the anchors
 * and the resulting rectangle.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/ui/safe_area.h"
#include "ui_fixture.h"

namespace qv::testing {
namespace {

// Allows a hundredth of a pixel per field, since the values pass through scaling in floats. The
// label tells the cases apart when one fails.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-2f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-2f) << what;
}

struct PlacementCase {
  const char* name;
  Vec2 screen;
  // The anchors are fractions of the parent and the pivot a fraction of the element itself. The
  // size is the anchor span plus `sizeDelta`, and `anchoredPosition` leads from the anchors to the
  // pivot.
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect onScreen;
};

class PlacementTest : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, AnchorsPivotAndOffsetsGiveTheScreenRectangle) {
  const PlacementCase& c = GetParam();
  Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
  // The canvas adopts the new screen size during a frame; without it the element would be placed
  // on the old one.
  RunFrames(1);
  RectTransform& rect = RectOf(MakeElement("element", *canvas, {0, 0}, {0, 0}, false));
  rect.SetAnchors(c.anchorMin, c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetSizeDelta(c.sizeDelta);
  rect.SetAnchoredPosition(c.anchoredPosition);
  ExpectRect(rect.ScreenRect(), c.onScreen, c.name);
  // World coordinates coincide with screen pixels here, so the centre can be compared directly
  // with that of the expected rectangle.
  const Vec3 centre = rect.WorldCenter();
  EXPECT_NEAR(centre.x, c.onScreen.center().x, 1e-2f);
  EXPECT_NEAR(centre.y, c.onScreen.center().y, 1e-2f);
}

const Vec2 fullHd{1920, 1080};
// Twice the reference size in both directions, so one canvas unit covers two pixels.
const Vec2 doubleHd{3840, 2160};

// In StretchedWithMargins the anchors span 1920x1080 and the size delta of (-100, -40) leaves
// 1820x1040, centred at (50, 20). In ScaledCanvasTopLeft the lower edge lies at 1080 - 50 - 600 =
// 430 units, which is 860 pixels at scale 2.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PlacementTest,
    ::testing::Values(
        PlacementCase{
            "Centred", fullHd, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        PlacementCase{
            "TopLeftCorner", fullHd, {0, 1}, {0, 1}, {0, 1}, {50, -50}, {600, 600}, {50, 430, 600, 600}},
        PlacementCase{
            "BottomRightPivot", fullHd, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1810, 10, 100, 50}},
        PlacementCase{"StretchedWithMargins",
                      fullHd,
                      {0, 0},
                      {1, 1},
                      {.5f, .5f},
                      {0, 0},
                      {-100, -40},
                      {50, 20, 1820, 1040}},
        PlacementCase{"TopBar", fullHd, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}, {0, 980, 1920, 100}},
        PlacementCase{"OffCentrePivotMoves",
                      fullHd,
                      {.5f, .5f},
                      {.5f, .5f},
                      {0, 0},
                      {0, 0},
                      {200, 100},
                      {960, 540, 200, 100}},
        PlacementCase{"ScaledCanvasTopLeft",
                      doubleHd,
                      {0, 1},
                      {0, 1},
                      {0, 1},
                      {50, -50},
                      {600, 600},
                      {100, 860, 1200, 1200}},
        PlacementCase{
            "SlidOffScreen", fullHd, {0, 0}, {1, 1}, {.5f, .5f}, {0, -1080}, {0, 0}, {0, -1080, 1920, 1080}}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiTest, AnchoredAndLocalPositionsMoveTogether) {
  RunFrames(1);
  RectTransform& rect = RectOf(MakeElement("panel", *canvas, {0, 0}, {400, 200}, false));
  // The local position counts from the parent's centre and the anchored one from its bottom-left
  // corner, so the two differ by (960, 540) from here on.
  rect.SetAnchors({0, 0}, {0, 0});
  EXPECT_EQ(rect.localPosition(), Vec3(-960, -540, 0)) << "anchored at the parent's bottom-left";
  // Setting either position must update the other: 0 + 960 and -800 + 540 give (960, -260).
  rect.SetLocalPosition({0, -800, 0});
  EXPECT_EQ(rect.anchoredPosition(), Vec2(960, -260));
  rect.SetAnchoredPosition({10, 20});
  EXPECT_EQ(rect.localPosition(), Vec3(-950, -520, 0));
}

TEST_F(UiTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes) {
  RunFrames(1);
  RectTransform& panel = RectOf(MakeElement("panel", *canvas, {0, 0}, {400, 200}, false));
  RectTransform& badge = RectOf(MakeElement("badge", panel.gameObject(), {-5, -5}, {20, 20}, false));
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetPivot({1, 1});
  // The panel grows about its centre, so its top-right corner moves to (1360, 740). The badge
  // stays 5 units inside it and is 20 wide and high, which puts its lower-left corner at (1335,
  // 715).
  panel.SetSizeDelta({800, 400});
  ExpectRect(badge.ScreenRect(), {1335, 715, 20, 20}, "badge in the panel's top-right corner");
  EXPECT_EQ(badge.anchoredPosition(), Vec2(-5, -5));
}

TEST_F(UiTest, ReparentingKeepsLocalValuesOrWorldPlacementAsAsked) {
  RunFrames(1);
  RectTransform& left = RectOf(MakeElement("left", *canvas, {-500, 0}, {200, 200}, false));
  RectTransform& item = RectOf(MakeElement("item", *canvas, {100, 0}, {50, 50}, false));
  const Rect before = item.ScreenRect();
  // With `true` the place on screen is kept and the offset recomputed: 100 - (-500) = 600.
  item.SetParent(&left, true);
  ExpectRect(item.ScreenRect(), before, "world placement kept");
  EXPECT_EQ(item.anchoredPosition(), Vec2(600, 0));
  // With `false` the offset of 600 is kept instead and now counts from the canvas centre, so the
  // element moves on screen.
  item.SetParent(&canvas->transform(), false);
  EXPECT_EQ(item.anchoredPosition(), Vec2(600, 0)) << "local values kept";
}

TEST_F(UiTest, RotatedElementContainsOnlyPointsInsideItsTurnedRectangle) {
  RunFrames(1);
  RectTransform& rect = RectOf(MakeElement("diamond", *canvas, {0, 0}, {100, 100}, false));
  rect.SetLocalEulerAngles({0, 0, 45});
  // Half the diagonal of a 100-unit square is 70.71, so a point 69 above the centre is just inside
  // the tip.
  EXPECT_TRUE(rect.ContainsScreenPoint({960, 540 + 69}));        // a tip of the diamond
  // The sum of the two offsets is 96, beyond the 70.71 that bounds the diamond, although each is
  // within the 50 of the unturned square.
  EXPECT_FALSE(rect.ContainsScreenPoint({960 + 48, 540 + 48}));  // a corner of the unturned square
  const auto corners = rect.GetWorldCorners();
  EXPECT_NEAR(corners[0].y, 540 - 70.71f, 1e-2f) << "bottom-left corner turned to the bottom";
}

struct SafeAreaCase {
  const char* name;
  Vec2 screen;
  // In screen pixels, given as position and size rather than as two corners.
  Rect area;
  Vec2 anchorMin, anchorMax;
};

class SafeAreaTest : public UiTest, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaTest, ContainerCoversExactlyTheSafeArea) {
  const SafeAreaCase& c = GetParam();
  // Each edge is divided by the screen size. With side notches the left edge is 132 / 2340 and the
  // right one (132 + 2076) / 2340 = 2208 / 2340.
  const AnchorPair anchors = SafeAreaAnchors(c.area, c.screen);
  EXPECT_NEAR(anchors.min.x, c.anchorMin.x, 1e-5f);
  EXPECT_NEAR(anchors.min.y, c.anchorMin.y, 1e-5f);
  EXPECT_NEAR(anchors.max.x, c.anchorMax.x, 1e-5f);
  EXPECT_NEAR(anchors.max.y, c.anchorMax.y, 1e-5f);

  Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
  RunFrames(1);
  // Starts with no size of its own, so the rectangle checked at the end comes from the fitting.
  RectTransform& container = RectOf(MakeElement("safe", *canvas, {0, 0}, {0, 0}, false));
  // Anchors are fractions of the parent, so the container matches the area in pixels whatever the
  // canvas scale is, as on the 2048x1536 screen.
  FitToSafeArea(container, c.area);
  ExpectRect(container.ScreenRect(), c.area, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SafeAreaTest,
    ::testing::Values(
        SafeAreaCase{"NoNotch", {1920, 1080}, {0, 0, 1920, 1080}, {0, 0}, {1, 1}},
        SafeAreaCase{
            "SideNotches", {2340, 1080}, {132, 0, 2076, 1080}, {132.0f / 2340, 0}, {2208.0f / 2340, 1}},
        SafeAreaCase{"HomeBar", {2048, 1536}, {0, 40, 2048, 1496}, {0, 40.0f / 1536}, {1, 1}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qv::testing
