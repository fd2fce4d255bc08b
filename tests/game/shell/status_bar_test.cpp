// The coin counter: it loads the stored balance into GameManager when it
// starts, shows each change while no level is loaded, and a second counter
// removes itself.

#include "game/shell/status_bar.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "quality_fixture.h"

namespace qv::testing {
namespace {

class StatusBarTest : public QualityTest {
 protected:
  StatusBar& Create(const std::string& name = "statusBar") {
    GameObject& object = engine->CreateObject(name);
    auto* bar = object.AddComponent<StatusBar>();
    // The text can be assigned after AddComponent because the counter first needs it in the frame
    // the tests run next.
    bar->countCoins = object.AddComponent<Text>("", 40);
    return *bar;
  }
  std::string Shown(StatusBar& bar) { return bar.countCoins->text; }
};

TEST_F(StatusBarTest, TheStoredBalanceIsRoundedToTheNearestCoinOnStart) {
  const struct {
    float stored;
    int balance;
  } cases[] = {{120.4f, 120}, {120.6f, 121}, {0, 0}, {16777216, 16777216}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    store().SetFloat("saveCoins", c.stored);
    GameManager& game = GameInstance();
    StatusBar& bar = Create();
    RunFrames(1);
    EXPECT_EQ(game.Coins(), c.balance);
    EXPECT_EQ(Shown(bar), std::to_string(c.balance));
    // The rounded balance is also written back: 120.6 in the store becomes 121.
    EXPECT_EQ(store().GetFloat("saveCoins"), static_cast<float>(c.balance));
    // The counter has to be gone before the next case, or the new one would find an instance and
    // remove itself.
    engine->Destroy(bar.gameObject());
    RunFrames(1);
  }
}

TEST_F(StatusBarTest, ChangesOfTheBalanceShowWhileNoLevelIsLoaded) {
  GameManager& game = GameInstance();
  StatusBar& bar = Create();
  RunFrames(1);
  game.SetCoins(48);
  EXPECT_EQ(Shown(bar), "48");
  // With a level set, the new balance is stored but the shown text stays at 48.
  game.currentLevel = 3;
  game.SetCoins(60);
  EXPECT_EQ(Shown(bar), "48");
  EXPECT_EQ(store().GetFloat("saveCoins"), 60);
}

TEST_F(StatusBarTest, ASecondCounterDestroysItselfAndTheFirstStaysTheInstance) {
  GameInstance();
  StatusBar& first = Create("first");
  RunFrames(1);
  GameObject& second = engine->CreateObject("second");
  second.SetActive(false);
  second.AddComponent<StatusBar>();
  // The handle is taken while the object is still inactive, because activation destroys it.
  // Afterwards the handle tests false, whereas the reference must no longer be used.
  const Handle<GameObject> secondHandle(&second);
  second.SetActive(true);
  EXPECT_FALSE(secondHandle);
  EXPECT_EQ(StatusBar::Instance(), &first);
}

}  // namespace
}  // namespace qv::testing
