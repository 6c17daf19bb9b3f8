#pragma once
// The designer's chart of the timed simulation: boards reached (median and the 10th to
// 90th percentile band) and how runs end (on the clock or with no moves left), per pace,
// one row of panels for each simulated player.
#include <string>
#include <vector>

#include "tools/tables/TimedSimulation.h"

namespace SimulationChart {

// `perPace` holds each player's summaries in pace order, one player after the other. Writes a
// PNG to `path` (through a temporary file); false with a message naming what failed.
bool Write(const std::vector<TimedSimulation::Summary>& perPace, const std::string& title,
           const std::string& path, std::string& error);

}  // namespace SimulationChart
