#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "game/core/gameplay.h"
#include "game/levels/course_routes.h"
#include "game/levels/course_run.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

// The ball counts as in the basket this close to the throw's last point.
constexpr float basketReach = 0.25f;

// Every course three ways by tilt, and three ways by the joystick.
std::vector<CourseCase> EveryCourse() {
  std::vector<CourseCase> cases;
  for (const Steering steering : {Steering::Tilt, Steering::Joystick}) {
    for (int level : LevelsWithCourses()) {
      cases.push_back(NormalRun(level, steering));
#ifndef QV_PLAY_EACH_COURSE_ONCE
      cases.push_back(CautiousRun(level, steering));
      cases.push_back(BriskRun(level, steering));
#endif
    }
#ifdef QV_PLAY_EACH_COURSE_ONCE
    break;
#endif
  }
  return cases;
}

class CoursePlaythrough : public EngineTest, public ::testing::WithParamInterface<CourseCase> {};

TEST_P(CoursePlaythrough, IsFinishedWithEveryStarWithoutAFall) {
  const CourseCase& course = GetParam();
  CourseRun run(*engine);
  const CourseOutcome outcome = run.Play(course);

  ASSERT_EQ(outcome.failure, "");
  EXPECT_EQ(outcome.stars, outcome.starsTotal) << "missed" << outcome.missed << "; " << outcome.atFinish;
  EXPECT_EQ(outcome.resumeState, Gameplay::resumeFinish) << outcome.atFinish;
  EXPECT_LT(outcome.nearestToBasket, basketReach) << "the throw missed the basket";
  EXPECT_TRUE(outcome.finishPanelShown);
  EXPECT_TRUE(outcome.threeMarksShown) << outcome.atFinish;
  EXPECT_EQ(outcome.progress, 4);
  EXPECT_EQ(outcome.falls, 0);
  EXPECT_EQ(outcome.checkpointRestores, 0);
  std::cout << course.name << ": " << outcome.timerSeconds << " s of play, " << outcome.waiting << " s waiting, "
            << outcome.stars << "/" << outcome.starsTotal << " stars\n";
}

INSTANTIATE_TEST_SUITE_P(Courses, CoursePlaythrough, ::testing::ValuesIn(EveryCourse()),
                         [](const ::testing::TestParamInfo<CourseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qv::testing
