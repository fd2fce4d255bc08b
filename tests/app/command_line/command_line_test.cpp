// The window size on the command line: WIDTHxHEIGHT in pixels, refused with
// the value quoted when it is anything else.

#include <gtest/gtest.h>

#include "app/command_line.h"

namespace qv::testing {
namespace {

struct WindowCase {
  const char* value;
  int width, height;  // 0: refused
};

class WindowOption : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowOption, IsReadAsWidthByHeightOrRefusedNamingTheValue) {
  const WindowCase& c = GetParam();
  const ParseResult parsed = ParseCommandLine({"--window", c.value});
  if (c.width == 0) {
    EXPECT_NE(parsed.error.find("--window"), std::string::npos) << parsed.error;
    EXPECT_NE(parsed.error.find(std::string("\"") + c.value + "\""), std::string::npos) << parsed.error;
    EXPECT_FALSE(parsed.options.windowWidth);
    return;
  }
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.windowWidth, c.width);
  EXPECT_EQ(parsed.options.windowHeight, c.height);
}

INSTANTIATE_TEST_SUITE_P(Values, WindowOption,
                         ::testing::Values(WindowCase{"800x600", 800, 600}, WindowCase{"3840x2160", 3840, 2160},
                                           WindowCase{"1x1", 1, 1}, WindowCase{"800", 0, 0},
                                           WindowCase{"800x", 0, 0}, WindowCase{"x600", 0, 0},
                                           WindowCase{"0x600", 0, 0}, WindowCase{"800x600x2", 0, 0},
                                           WindowCase{"-800x600", 0, 0}, WindowCase{"99999x600", 0, 0},
                                           WindowCase{"800 x 600", 0, 0}));

TEST(WindowOption, NeedsAValue) {
  EXPECT_NE(ParseCommandLine({"--window"}).error.find("needs a value"), std::string::npos);
}

}  // namespace
}  // namespace qv::testing
