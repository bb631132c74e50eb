#pragma once
// The hourly photovoltaic driver.
#include "state/RunState.hpp"

namespace znk {

using PvYear = Dbl<D<8760>>;
using PvText = FixedText<1000>;

// Runs the array over the hours TimeStart..TimeEnd of the year. beam and
// horiz are W/sq m, tAmb C, wndSpd m/s. Fills pvHourly (W) for the hours run
// and areaPanel (sq m); status is 0, or -1 with the reason in text, in which
// case pvHourly and areaPanel are left as they were.
void PVMAIN(RunState& g, int& invRow, int& pvRow, double& slope, double& azimuth, int& NS, int& NP, int& TimeStart,
            int& TimeEnd, double& latitude, double& longitude, int& tmzone, int& timeFlag, const PvYear& beam,
            const PvYear& horiz, const PvYear& tAmb, const PvYear& wndSpd, const PvText& invLktPath,
            const PvText& pvLktPath, PvYear& pvHourly, double& areaPanel, const PvText& locLKTcnvrt, int& status,
            PvText& text);
// Allocates the model's arrays and loads PAR from the parameter record.
void SETSTATS(RunState& g);
// Loads the model's inputs for hour t.
void SETINPUT(RunState& g, int t, double GT, double Gb, double Gd, double Gg, double theta, double thetaZ);

}  // namespace znk
