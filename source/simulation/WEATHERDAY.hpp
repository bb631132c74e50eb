#pragma once
#include "state/RunState.hpp"

namespace znk {

// Reads the 24 hourly weather records of one simulated day from the weather
// file left open and positioned by FINDTMY, and fills the current-day arrays,
// the year-long hourly arrays and the wind and freezing-hour tables. month is
// the simulated month 1-12; iday the day of the month in a 365-day run (the
// typical day in a 12-day run). Nothing is read with nflag(35) or nflag(36).
// A file that ends or cannot be read stops the run's simulation: itemy is 42
// and nflag(80) false on return, the file rewound.
void WEATHERDAY(RunState& g, int month, int iday);

}  // namespace znk
