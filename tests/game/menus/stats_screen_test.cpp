// The statistics screen: nine counters read once per menu entry, integers
// as digits and floats in the general format, behind the menu's panel
// convention.

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/menus/statistic.h"
#include "menu_fixture.h"

namespace qv::testing {
namespace {

class StatsTest : public MenuTest {
 protected:
  Statistic& screen() { return Find<Statistic>(); }
  // The text object is named after its counter, so "falls" is looked up as "fallsText" under the
  // statistic panel.
  std::string Shown(const char* counter) {
    return Under("statistic", std::string(counter) + "Text").GetComponent<Text>()->text;
  }
};

// These names serve both as keys in the store and as the first part of the text objects' names, so
// their spelling has to match both exactly.
const char* const counters[] = {"starsCollected",
                                "checkpointCollected",
                                "checkpointActicated",
                                "explosions",
                                "falls",
                                "jumping",
                                "buttons",
                                "throwsToBasket",
                                "crashes"};

TEST_F(StatsTest, AFreshProfileShowsZeroForEveryCounter) {
  EnterIdleMenu();
  for (const char* counter : counters) EXPECT_EQ(Shown(counter), "0") << counter;
}

// A double holds the integer and the float samples alike; the test casts the value to the stored
// type before writing it.
struct Stored {
  const char* key;
  bool isFloat;
  double value;
  const char* shown;
};

// The number 12345678 appears with both types to tell the formats apart: as an integer it keeps
// its eight digits, as a float it is rounded to seven and becomes 1.234568E+07. The store is
// filled before the menu is entered, because that is when the counters are read.
TEST_F(StatsTest, EachCounterIsReadWithItsTypeAndShownInItsFormat) {
  const Stored cases[] = {
      {"starsCollected", false, 1234567, "1234567"},
      {"checkpointCollected", false, 12345678, "12345678"},
      {"checkpointActicated", false, 7, "7"},
      {"explosions", false, 1000, "1000"},
      {"falls", true, 1234567, "1234567"},
      {"jumping", true, 12345678, "1.234568E+07"},
      {"buttons", true, 0.5, "0.5"},
      {"throwsToBasket", true, 42, "42"},
      {"crashes", true, 9999999, "9999999"},
  };
  for (const Stored& c : cases) {
    if (c.isFloat) {
      store().SetFloat(c.key, static_cast<float>(c.value));
    } else {
      store().SetInt(c.key, static_cast<int>(c.value));
    }
  }
  EnterIdleMenu();
  for (const Stored& c : cases) EXPECT_EQ(Shown(c.key), c.shown) << c.key;
}

struct General {
  float value;
  const char* shown;
};

// The cases surround the switch to an exponent: 1234567 has seven digits and stays plain, while
// 10000000 has eight and becomes 1E+07, without trailing zeros. 0.0001 is still written out.
TEST(StatisticFormat, FloatsUseTheGeneralFormatWithSevenSignificantDigits) {
  const General cases[] = {
      {0, "0"},
      {3, "3"},
      {1234567, "1234567"},
      {10000000, "1E+07"},
      {12345678, "1.234568E+07"},
      {2.5f, "2.5"},
      {0.0001f, "0.0001"},
      {123456.7f, "123456.7"},
  };
  for (const General& c : cases) EXPECT_EQ(Statistic::FormatGeneral(c.value), c.shown) << c.value;
}

// The ten frames would expose a screen that polls the store. Both types are changed, so neither
// reading path can refresh early unnoticed.
TEST_F(StatsTest, CountersRaisedWhileTheMenuStaysLoadedShowOnlyAfterTheNextEntry) {
  store().SetInt("starsCollected", 3);
  EnterIdleMenu();
  store().SetInt("starsCollected", 4);
  store().SetFloat("falls", 2);
  RunFrames(10);
  EXPECT_EQ(Shown("starsCollected"), "3");
  EXPECT_EQ(Shown("falls"), "0");
  EnterIdleMenu();
  EXPECT_EQ(Shown("starsCollected"), "4");
  EXPECT_EQ(Shown("falls"), "2");
}

// The first press, at 0.2 s, falls before the handover and is ignored. At 0.35 s the state is
// statistic and the panel rests at y 0; closing takes it back to -1080 and returns the key to the
// exit box.
TEST_F(StatsTest, TheBackKeyClosesTheScreenFromPointThreeSecondsAfterOpening) {
  EnterIdleMenu();
  Tap(Object("Statistic"));
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"StatisticMenu"});
  RunSeconds(0.2);
  PressBack();
  EXPECT_EQ(State(), BackState::none);
  RunSeconds(0.15);
  EXPECT_EQ(State(), BackState::statistic);
  EXPECT_NEAR(Object("statistic").transform().localPosition().y, 0, 1e-3);
  EXPECT_FALSE(Object("mainMenu").activeSelf());
  PressBack();
  RunSeconds(0.35);
  EXPECT_EQ(State(), BackState::openExit);
  EXPECT_FALSE(Object("statistic").activeSelf());
  EXPECT_TRUE(Object("mainMenu").activeSelf());
  EXPECT_NEAR(Object("statistic").transform().localPosition().y, -1080, 1e-3);
}

}  // namespace
}  // namespace qv::testing
