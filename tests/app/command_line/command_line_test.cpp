// The window size on the command line: WIDTHxHEIGHT in pixels, refused with
// the value quoted when it is anything else; the options of measured runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace qv::testing {
namespace {

// Checks ParseCommandLine through its result alone: the error text and the parsed options. Tables
// of cases drive the two parameterised tests, and one field of each case tells whether the
// arguments should be accepted. Plain tests cover a missing value and the stored values the second
// table does not look at.
struct WindowCase {
  const char* value;
  int width, height;  // 0: refused
};

class WindowOption : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowOption, IsReadAsWidthByHeightOrRefusedNamingTheValue) {
  const WindowCase& c = GetParam();
  const ParseResult parsed = ParseCommandLine({"--window", c.value});
  // A refusal must name the option, quote the value as typed and leave the width unset: for 800x
  // the message has to contain "800x" in quotes.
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

// The refused values each break the form differently: a missing side, a zero, a third number, a
// minus sign, a size too large, spaces. The largest accepted width here is 3840 and 99999 is
// refused.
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

// The options of the measured runs: each with what it needs, or refused in words.
struct MeasureCase {
  std::vector<std::string> args;
  const char* error;  // "" when accepted
};

class MeasureOptions : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(MeasureOptions, AreAcceptedWithWhatTheyNeedOrRefusedSayingWhy) {
  const MeasureCase& c = GetParam();
  const ParseResult parsed = ParseCommandLine(c.args);
  // Acceptance needs its own branch: searching for an empty string succeeds in any text, so the
  // check below would pass even on an error.
  if (std::string(c.error).empty()) {
    EXPECT_EQ(parsed.error, "");
  } else {
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
}

// Options are tried alone and combined, since some depend on others: --visible is refused by
// itself but accepted with --script.
INSTANTIATE_TEST_SUITE_P(
    Values, MeasureOptions,
    ::testing::Values(MeasureCase{{"--stats"}, ""}, MeasureCase{{"--stats", "--quit-after", "2.5"}, ""},
                      MeasureCase{{"--script", "s.txt", "--visible", "--stats"}, ""},
                      MeasureCase{{"--visible"}, "--visible needs --script"},
                      MeasureCase{{"--headless", "--script", "s", "--visible", "--offscreen"}, "cannot be used together"},
                      MeasureCase{{"--quit-after", "0"}, "\"0\""}, MeasureCase{{"--quit-after", "soon"}, "\"soon\""},
                      MeasureCase{{"--headless", "--quit-after", "3"}, "--quit-after is for windowed runs"}));

TEST(MeasureOptions, QuitAfterKeepsItsSeconds) {
  // 2.5 is exact in binary, so comparing for equality is sound.
  EXPECT_EQ(ParseCommandLine({"--quit-after", "2.5"}).options.quitAfter, 2.5);
  EXPECT_TRUE(ParseCommandLine({"--stats"}).options.stats);
}

}  // namespace
}  // namespace qv::testing
