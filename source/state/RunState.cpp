/*
 * Builds and tears down a run's state, and gives each file role its fixed file number.
 */
#include "state/RunState.hpp"

#include <cstdio>

namespace znk {

RunState::RunState(Platform& host) : os(host) {}
RunState::~RunState() = default;

// Each role gets a distinct number within the record layer's units 1 to 50.
void setFileNumbers(RunState& g) {
    g.iuHetIn = 20;
    g.iuDatIn = 21;
    g.iuPV = 22;
    g.DISKFTMY = 23;
    g.iuFlagIn = 24;
    g.iuHetOut = 25;
    g.iuDatOut = 26;
    g.iuDisk = 32;
    g.iuTrace = 37;
    g.iuPrn = 38;
    g.iuExist = 39;
    g.iuXML = 40;
    g.iuTXT = 41;
    g.iuCSV = 42;
    g.iuCCL = 43;
    g.iuSchedIn = 44;
    g.iuSchedOut = 45;
    g.iuBlockD = 46;
}

}  // namespace znk
