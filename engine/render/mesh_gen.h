#pragma once
// Generators of every mesh the game draws, built in code as CPU-side data.
// Each returns a fresh MeshData (named, bounds computed) that the caller owns.
// All follow the winding rule of mesh_data.h, with outward unit normals.
// Sizes are in metres; shapes are centred on the origin unless said otherwise,
// and round shapes turn about the y axis (they reach their full width on x
// and z when the segment counts are multiples of four). Vertex colours are white unless the
// shape has parts of its own colours (barrel, basket, backdrop, ...), so that a
// material tint gives plain shapes their colour.

#include <cstdint>

#include "engine/render/mesh_data.h"

namespace qv {

// Basic solids ---------------------------------------------------------------

MeshData Box(const Vec3& size);
// A box whose edges and corners are rounded with `radius` (kept within half
// the smallest side), `segments` steps across each rounded edge.
MeshData RoundedBox(const Vec3& size, float radius, int segments = 4);
// Wedge over size.x by size.z: the bottom is flat, the slope rises along +z
// from the front edge (z = -size.z / 2) to the full height at the back wall.
MeshData Ramp(const Vec3& size);
// A slab size.x wide and size.y thick whose centre line is an arc of
// size.z metres: it starts at the origin heading along +z and bends towards
// +x for a positive `radius` (towards -x for a negative one), the centre of
// the circle at (radius, 0, 0). `segments` steps along the arc.
MeshData CurvedBox(float radius, const Vec3& size, int segments);
// The point of such a curve `along` metres down its centre line, `across`
// metres to the right of it (+x at the start), at height `up`.
Vec3 CurvePoint(float radius, float along, float across, float up);
// Steps a curve of `length` metres takes so that none turns more than 7.5°.
int CurveSegments(float radius, float length);
// Flat grid in the x-z plane facing +y, `columns` by `rows` cells.
MeshData Plane(float width, float length, int columns = 1, int rows = 1);
// Upright quad in the x-y plane facing -z, towards a camera looking forward.
MeshData Quad(float width, float height);

// Round solids, axis y -------------------------------------------------------

MeshData Cylinder(float radius, float height, int segments = 24, bool capped = true);
// Base disc at y = -height / 2, apex at height / 2.
MeshData Cone(float radius, float height, int segments = 24);
// `rings` bands from pole to pole, `segments` around. UVs are equirectangular:
// u turns around y from +x towards +z (0..1), v runs from the top pole (0) to
// the bottom pole (1); a repeated seam column keeps u continuous.
MeshData Sphere(float radius, int rings = 16, int segments = 32);
// The ball mesh: a sphere with two material slots over the same triangles,
// the skin (slot 0) and the shine layer drawn over it (slot 1).
MeshData Ball(float radius, int rings = 24, int segments = 48);
// Ring around y in the x-z plane; u around the ring, v around the tube.
MeshData Torus(float majorRadius, float minorRadius, int majorSegments = 32, int minorSegments = 12);
// `height` is the whole length including both hemispheres (at least 2 × radius).
MeshData Capsule(float radius, float height, int segments = 24, int capRings = 6);

// Course pieces and props ----------------------------------------------------

// Pickup star standing in the x-y plane, facing -z, `depth` thick; one point
// straight up.
MeshData Star(float outerRadius, float innerRadius, float depth, int points = 5);
// Flat chevron for jump pads: lies in x-z, `thickness` high from y = 0, and
// points along +z. `barWidth` is the width of each arm measured along z.
MeshData Chevron(float width, float length, float barWidth, float thickness);
// Fan rotor turning about y: a hub and `bladeCount` thin blades, each tilted
// by `pitchDegrees` about its own length.
MeshData FanBlades(float radius, int bladeCount = 4, float pitchDegrees = 25, float hubRadius = 0.12f);
// Bollard standing on y = 0: a post with a domed top and a red band.
MeshData Bollard(float radius, float height, int segments = 20);
// Red barrel with two yellow hoops; `radius` is the outer radius of the hoops.
MeshData Barrel(float radius, float height, int segments = 24);
// Floor button standing on y = 0: a dark base (slot 0) and a cap in
// `capColor` on top of it (slot 1), `height` in total.
MeshData Button(float radius, float height, const Color& capColor = Color(1, 1, 1), int segments = 24);
// Laser beam along x from -length / 2 to length / 2: two crossed ribbons,
// each with a face on both sides, `width` across. u runs 0..length (metres,
// for scrolling pulses), v 0..1 across the ribbon (for a soft-edged texture).
MeshData LaserBeam(float length, float width);
// Security camera head: a body looking along +z with a lens at the front.
// The origin is the pivot it turns about, behind the body; the blinking
// light is an object of its own.
MeshData SecurityCameraHead(float length);

// Finish arch standing in the x-y plane on y = 0, facing -z: two posts and a
// round top, `width` and `height` overall, of square section `thickness`
// across by `depth` along z. u runs along the arch in metres (for the chequer
// pattern), v 0..1 across each face.
MeshData Arch(float width, float height, float thickness, float depth, int segments = 24);
// Horseshoe magnet shaped like the arch: a red half and a blue half with
// silver pole tips at the feet.
MeshData Magnet(float width, float height, float thickness, float depth, int segments = 16);

// Finish basket --------------------------------------------------------------

// Proportions of the basket: an orange hoop, a white tapering net hanging
// from it and a white backboard behind it. The basket faces -z: the ball
// arrives from -z and the backboard stands at +z. The origin is the centre of
// the hoop.
struct BasketShape {
  float hoopRadius = 0.45f;
  float hoopTube = 0.03f;
  float netDepth = 0.6f;
  float netBottomRadius = 0.28f;
  int netStrips = 12;
  Vec2 boardSize{1.8f, 1.2f};
  float boardThickness = 0.06f;
  float boardGap = 0.15f;  // from the back of the hoop to the board
};

// Points of the throw into the basket, in the basket's own space: the ball
// passes `aboveHoop`, drops through `hoopCentre` and comes to rest at
// `insideNet`. A level adds its own first point (where the throw starts).
struct BasketPoints {
  Vec3 aboveHoop;
  Vec3 hoopCentre;
  Vec3 insideNet;
};

MeshData Basket(const BasketShape& shape = {});
BasketPoints BasketThrowPoints(const BasketShape& shape = {});

// Distant backdrop -----------------------------------------------------------

enum class BackdropStyle { Mountains, Canyon };

// A low-poly heightfield ring around the course, flat-shaded, facing up. The
// ground is at y = 0 along both the inner and outer edge; peaks stay below
// `peakHeight`. Mountains are blue-grey with white caps; the canyon has
// flat-topped red-orange mesas with bands of strata.
struct BackdropShape {
  BackdropStyle style = BackdropStyle::Mountains;
  float innerRadius = 150;
  float outerRadius = 230;
  float peakHeight = 45;
  int segments = 96;
  int rows = 8;
  std::uint32_t seed = 1;
};

MeshData Backdrop(const BackdropShape& shape = {});

}  // namespace qv
