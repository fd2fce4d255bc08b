// Analytics events: one event per operation, numbers appended to the name,
// every event appended to the log in the data folder and listed once by the
// console's `print events`.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/console/console.h"
#include "engine/console/service_commands.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/services/analytics_client.h"
#include "game/services/analytics_events.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

// Gives each test its own data folder and one AnalyticsEvents component. What was sent can then be
// checked in two independent places: the client's list of recent events and the log file.
class AnalyticsTest : public EngineTest {
 protected:
  AnalyticsTest() {
    // The folder is named after the running test. For a parameterised test that name contains a
    // slash, as in SendsExactlyOneEventUnderItsName/Play, so the path gains a level and
    // create_directories is needed.
    folder = std::filesystem::path(::testing::TempDir()) /
             ("quorvel-analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A log left by an interrupted run would add its old lines to the names read back.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine->AddSystem<PlatformSystem>(folder, "test");
    events = MakeEvents("AnalyticsEvents");
  }
  ~AnalyticsTest() override {
    // The engine goes first, so that nothing it owns still uses the folder while it is being
    // removed.
    engine.reset();
    std::filesystem::remove_all(folder);
  }

  AnalyticsEvents* MakeEvents(const char* name) { return engine->CreateObject(name).AddComponent<AnalyticsEvents>(); }
  std::vector<std::string> Sent() { return AnalyticsClient::For(*engine).TakeRecent(); }
  // Reads each line as two words, a stamp and a name, and keeps the name. This relies on neither
  // containing a blank. A log that cannot be opened gives an empty list.
  std::vector<std::string> LogNames() const {
    std::vector<std::string> names;
    std::ifstream log(folder / AnalyticsClient::logFileName);
    std::string stamp, name;
    while (log >> stamp >> name) names.push_back(name);
    return names;
  }

  std::filesystem::path folder;
  AnalyticsEvents* events = nullptr;
};

// The name is both the expected event and the suffix of the test's name, so it must be unique and
// consist of letters, digits and underscores, as GoogleTest requires.
struct EventCase {
  const char* name;
  std::function<void(AnalyticsEvents&)> send;
};

// The numbered events are tried with one and two digits and with 0, which shows that the number is
// appended without padding: 3 gives SelectedLevel_3 and 30 gives SelectedLevel_30.
const EventCase eventCases[] = {
    {"Play", [](AnalyticsEvents& e) { e.Play(); }},
    {"SelectedLevel_3", [](AnalyticsEvents& e) { e.SelectedLevel(3); }},
    {"SelectedLevel_30", [](AnalyticsEvents& e) { e.SelectedLevel(30); }},
    {"StartLevel_1", [](AnalyticsEvents& e) { e.StartLevel(1); }},
    {"StartLevel_12", [](AnalyticsEvents& e) { e.StartLevel(12); }},
    {"RestartLevel", [](AnalyticsEvents& e) { e.RestartLevel(); }},
    {"Falls", [](AnalyticsEvents& e) { e.Falls(); }},
    {"ActivateCheckpoint", [](AnalyticsEvents& e) { e.ActivateCheckpoint(); }},
    {"TiltCalibration", [](AnalyticsEvents& e) { e.TiltCalibration(); }},
    {"SelectTilt", [](AnalyticsEvents& e) { e.SelectTilt(); }},
    {"SelectJoystick", [](AnalyticsEvents& e) { e.SelectJoystick(); }},
    {"ChangeControl", [](AnalyticsEvents& e) { e.ChangeControl(); }},
    {"Share", [](AnalyticsEvents& e) { e.Share(); }},
    {"StatisticFinish", [](AnalyticsEvents& e) { e.StatisticFinish(); }},
    {"RateMeFinish", [](AnalyticsEvents& e) { e.RateMeFinish(); }},
    {"Balls", [](AnalyticsEvents& e) { e.Balls(); }},
    {"PurchaseBall_0", [](AnalyticsEvents& e) { e.PurchaseBall(0); }},
    {"PurchaseBall_9", [](AnalyticsEvents& e) { e.PurchaseBall(9); }},
    {"Settings", [](AnalyticsEvents& e) { e.Settings(); }},
    {"StatisticMenu", [](AnalyticsEvents& e) { e.StatisticMenu(); }},
    {"Info", [](AnalyticsEvents& e) { e.Info(); }},
    {"RateApp", [](AnalyticsEvents& e) { e.RateApp(); }},
    {"WebSite", [](AnalyticsEvents& e) { e.WebSite(); }},
    {"Authors", [](AnalyticsEvents& e) { e.Authors(); }},
    {"EpisodeInDevelop", [](AnalyticsEvents& e) { e.EpisodeInDevelop(); }},
};

class Event : public AnalyticsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(Event, SendsExactlyOneEventUnderItsName) {
  GetParam().send(*events);
  // Comparing whole lists catches an event sent twice as well as one that is missing or misnamed.
  EXPECT_EQ(Sent(), std::vector<std::string>{GetParam().name});
  EXPECT_EQ(LogNames(), std::vector<std::string>{GetParam().name});
}

INSTANTIATE_TEST_SUITE_P(Cases, Event, ::testing::ValuesIn(eventCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, ARestartOfLevelThreeSendsRestartThenStartAgain) {
  events->SelectedLevel(3);
  events->StartLevel(3);
  events->RestartLevel();
  events->StartLevel(3);
  // StartLevel_3 is expected twice: equal events are neither merged nor dropped, and the log keeps
  // the order of sending.
  const std::vector<std::string> expected = {"SelectedLevel_3", "StartLevel_3", "RestartLevel", "StartLevel_3"};
  EXPECT_EQ(Sent(), expected);
  EXPECT_EQ(LogNames(), expected);
}

TEST_F(AnalyticsTest, PrintEventsListsTheEventsSinceTheLastCall) {
  std::ostringstream out, err;
  Console console(*engine, out, err);
  RegisterServiceCommands(console);
  events->Play();
  events->SelectedLevel(1);
  // The second command prints nothing, because the first has already taken the events; the
  // expected output therefore holds each of them once.
  std::istringstream first("print events\nprint events\n");
  EXPECT_EQ(console.Run(first, "test"), 0);
  EXPECT_EQ(out.str(), "event Play\nevent SelectedLevel_1\n");
  std::istringstream wrong("print events now\n");
  // An extra word makes the command invalid: Run returns the error status and the usage goes to
  // the error stream, not to the output.
  EXPECT_EQ(console.Run(wrong, "test"), Console::errorStatus);
  EXPECT_NE(err.str().find("usage: print events"), std::string::npos);
}

TEST_F(AnalyticsTest, ALaterInstanceDoesNotTakeOverWhileTheFirstLives) {
  EXPECT_EQ(AnalyticsEvents::Instance(), events);
  AnalyticsEvents* later = MakeEvents("LaterAnalyticsEvents");
  EXPECT_EQ(AnalyticsEvents::Instance(), events);
  // Not being the instance does not silence a component; its events still reach the same client.
  later->Falls();
  EXPECT_EQ(Sent(), std::vector<std::string>{"Falls"});
  engine->DestroyImmediate(events->gameObject());
  // The later component is still alive but is not promoted, so there is no instance from here on.
  EXPECT_EQ(AnalyticsEvents::Instance(), nullptr);
}

TEST_F(AnalyticsTest, ALogThatCannotBeWrittenIsReportedOnceAndEventsStillCount) {
  // A directory of the log's name makes opening it for writing fail even for root, whom file
  // permissions would not stop.
  std::filesystem::create_directory(folder / AnalyticsClient::logFileName);  // a folder in the way
  events->Share();
  events->Info();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"Share", "Info"}));
  int reports = 0;
  // Counts only the messages that mention the log file, so other log lines cannot disturb the
  // result.
  for (const std::string& line : Log::TakeRecent()) {
    if (line.find("analytics.log") != std::string::npos) ++reports;
  }
  // Two events could not be written, yet the failure is reported at the first only.
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace qv::testing
