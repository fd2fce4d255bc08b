#pragma once
// A section of road that turns upside down and back at random moments: after
// each drawn delay it waits that delay again and flips half a turn about its
// own X or Z axis (even chance) over 4 s. Runs from level start for ever.

#include <cstdint>
#include <random>

#include "engine/scene/component.h"

namespace qv {

class UpturnedRoad : public Behaviour {
  QV_COMPONENT("UpturnedRoad")
 public:
  static constexpr float flipTime = 4;

  void DeclareFields(FieldList& fields) override;
  void Start() override;

  float minSec = 3;       // shortest delay before a flip
  float maxSec = 8;       // longest delay before a flip
  float timer = 0;        // the delay drawn last
  Vec3 vectorX{0, 0, 0};  // half a turn about the road's own X axis; set on start
  Vec3 vectorZ{0, 0, 0};  // half a turn about the road's own Z axis; set on start

 private:
  void InitilizeTimer();
  void Upturning();
  // Half a turn about the road's own axes over flipTime, added to any turn
  // already under way.
  void Flip(const Vec3& turn);
  // Seeded from the road's name, so a scripted run flips the same way twice.
  std::mt19937 random_;
};

}  // namespace qv
