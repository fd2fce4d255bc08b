/*
 * Checks the easing curves against a table of precomputed values. One loop walks the table and,
 * for each curve in it, tests both ends, five points between them, and the round trip from value
 * to name and back. The table is the only list of curves here, so a curve without a row goes
 * untested.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/easing.h"

namespace qv {
namespace {

// Position matters in `expected`: entry i belongs to entry i of `samples` in the test, so the two
// must be resized or reordered together.
struct EaseCase {
  Ease ease;
  std::array<float, 5> expected;  // at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

// Reference values of the standard curves, computed independently.
const EaseCase cases[] = {
    {Ease::Linear, {0.100000f, 0.250000f, 0.500000f, 0.750000f, 0.900000f}},
    {Ease::InSine, {0.012312f, 0.076120f, 0.292893f, 0.617317f, 0.843566f}},
    {Ease::OutSine, {0.156434f, 0.382683f, 0.707107f, 0.923880f, 0.987688f}},
    {Ease::InOutSine, {0.024472f, 0.146447f, 0.500000f, 0.853553f, 0.975528f}},
    {Ease::InQuad, {0.010000f, 0.062500f, 0.250000f, 0.562500f, 0.810000f}},
    {Ease::OutQuad, {0.190000f, 0.437500f, 0.750000f, 0.937500f, 0.990000f}},
    {Ease::InOutQuad, {0.020000f, 0.125000f, 0.500000f, 0.875000f, 0.980000f}},
    {Ease::InCubic, {0.001000f, 0.015625f, 0.125000f, 0.421875f, 0.729000f}},
    {Ease::OutCubic, {0.271000f, 0.578125f, 0.875000f, 0.984375f, 0.999000f}},
    {Ease::InOutCubic, {0.004000f, 0.062500f, 0.500000f, 0.937500f, 0.996000f}},
    {Ease::InQuart, {0.000100f, 0.003906f, 0.062500f, 0.316406f, 0.656100f}},
    {Ease::OutQuart, {0.343900f, 0.683594f, 0.937500f, 0.996094f, 0.999900f}},
    {Ease::InOutQuart, {0.000800f, 0.031250f, 0.500000f, 0.968750f, 0.999200f}},
    {Ease::InQuint, {0.000010f, 0.000977f, 0.031250f, 0.237305f, 0.590490f}},
    {Ease::OutQuint, {0.409510f, 0.762695f, 0.968750f, 0.999023f, 0.999990f}},
    {Ease::InOutQuint, {0.000160f, 0.015625f, 0.500000f, 0.984375f, 0.999840f}},
    {Ease::InExpo, {0.001953f, 0.005524f, 0.031250f, 0.176777f, 0.500000f}},
    {Ease::OutExpo, {0.500000f, 0.823223f, 0.968750f, 0.994476f, 0.998047f}},
    {Ease::InOutExpo, {0.001953f, 0.015625f, 0.500000f, 0.984375f, 0.998047f}},
    {Ease::InCirc, {0.005013f, 0.031754f, 0.133975f, 0.338562f, 0.564110f}},
    {Ease::OutCirc, {0.435890f, 0.661438f, 0.866025f, 0.968246f, 0.994987f}},
    {Ease::InOutCirc, {0.010102f, 0.066987f, 0.500000f, 0.933013f, 0.989898f}},
    {Ease::InBack, {-0.014314f, -0.064137f, -0.087698f, 0.182590f, 0.591172f}},
    {Ease::OutBack, {0.408828f, 0.817410f, 1.087697f, 1.064137f, 1.014314f}},
    {Ease::InOutBack, {-0.037519f, -0.099682f, 0.500000f, 1.099682f, 1.037519f}},
    {Ease::InElastic, {0.001953f, -0.005524f, -0.015625f, 0.088388f, -0.250000f}},
    {Ease::OutElastic, {1.250000f, 0.911612f, 1.015625f, 1.005524f, 0.998047f}},
    {Ease::InOutElastic, {0.000339f, 0.011969f, 0.500000f, 0.988031f, 0.999661f}},
    {Ease::InBounce, {0.011875f, 0.027344f, 0.234375f, 0.527344f, 0.924375f}},
    {Ease::OutBounce, {0.075625f, 0.472656f, 0.765625f, 0.972656f, 0.988125f}},
    {Ease::InOutBounce, {0.030000f, 0.117188f, 0.500000f, 0.882812f, 0.970000f}},
};

TEST(Easing, EveryCurveMatchesItsFormulaAndEndsAtZeroAndOne) {
  constexpr std::array<float, 5> samples = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
  for (const EaseCase& c : cases) {
    const std::string name(EaseName(c.ease));
    // The ends get a tighter tolerance than the samples. The textbook InExpo formula 2^(10(t-1))
    // gives about 0.000977 at 0, so such a curve passes only if its end is pinned to zero.
    EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6f) << name;
    EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6f) << name;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // Results are not confined to 0..1: OutBack at 0.5 is expected to be 1.087697. The tolerance
      // leaves room for the six-decimal table and for float rounding.
      EXPECT_NEAR(Evaluate(c.ease, samples[i]), c.expected[i], 2e-5f) << name << " at " << samples[i];
    }
    // A failed lookup gives an empty optional, which never equals a value, so it fails here.
    EXPECT_EQ(EaseFromName(name), c.ease);
  }
  // Begins with the valid name OutQuad, so a lookup that compared only that prefix would wrongly
  // find a curve.
  EXPECT_EQ(EaseFromName("OutQuadratic"), std::nullopt);
}

}  // namespace
}  // namespace qv
