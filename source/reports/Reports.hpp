#pragma once
#include "state/RunState.hpp"

namespace znk {

void BARHR(RunState& g);                      // bar-chart values of the heat items
void SORT(RunState& g, int hour, int month);  // orders the heat items of one hour for the chart
void BARCHT3D(RunState& g);                   // comparison chart series
void KEEPXML(RunState& g);                    // compliance export and its instruction text
void KEEPCCL(RunState& g);                    // cclink file
void KEEPCSV(RunState& g);                    // CSV report

}  // namespace znk
