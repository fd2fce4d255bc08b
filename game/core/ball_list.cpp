#include "game/core/ball_list.h"

namespace qv {

const std::vector<BallEntry>& BallList() {
  // Skins are the "ball:" materials painted for each name; the preview angles
  // turn each ball's most recognisable side towards the shop's camera.
  static const std::vector<BallEntry> balls = {
      {"Basketball", 0, "ball", "ball:Basketball", {0, 0, 0}},
      {"Football", 0, "ball", "ball:Football", {0, 30, 0}},
      {"Tennis", 150, "ball", "ball:Tennis", {0, 90, 20}},
      {"Volleyball", 250, "ball", "ball:Volleyball", {20, 0, 0}},
      {"Beach Ball", 350, "ball", "ball:Beach Ball", {30, 0, 0}},
      {"Bowling", 450, "ball", "ball:Bowling", {-30, 200, 0}},
      {"Eight Ball", 550, "ball", "ball:Eight Ball", {0, 180, 0}},
      {"Golf", 650, "ball", "ball:Golf", {0, 0, 0}},
      {"Baseball", 750, "ball", "ball:Baseball", {0, 60, 0}},
      {"Neon", 900, "ball", "ball:Neon", {0, 0, 0}},
      {"Metal", 1100, "ball", "ball:Metal", {0, 0, 0}},
      {"Planet", 1400, "ball", "ball:Planet", {-20, 0, 15}},
  };
  return balls;
}

int BallCount() { return static_cast<int>(BallList().size()); }

}  // namespace qv
