#pragma once
// The statistics screen of the menu scene: a navy window titled
// "STATISTICS" with one row per lifetime counter (caption and value) and a
// `Close` button. Built in two steps: the component first, so the main page
// can offer its button, then the panel once the main page exists.

#include "engine/core/engine.h"

namespace qv {

class Statistic;
struct MenuPage;

// The object "StatisticScreen" with the Statistic screen and its button lock.
Statistic& CreateStatisticScreen(Engine& engine);
void BuildStatisticScreen(Engine& engine, Statistic& statistic, const MenuPage& page);

}  // namespace qv
