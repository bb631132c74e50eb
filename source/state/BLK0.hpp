#pragma once
#include "state/Types.hpp"

namespace znk {

// Yes/no constants, scheme numbers, run control and per-file I/O state.
struct BLK0 {
    // First block: YNH(2) is the "no" constant, YNH(4) the blank constant.
    Texts<4, D<4>> YNH{"Y", "N", "H", " "};
    const Text4& cNO() const { return YNH(2); }
    const Text4& cBLANK() const { return YNH(4); }

    // Second block.
    std::int32_t idnum1 = 1;
    std::int32_t idnum2 = 0;
    std::int32_t iStage = 0;

    // Third block (zeroed).
    std::int32_t item = 0, itemy = 0;
    std::int32_t LEVEL = 0;
    float BarScale = 0;
    std::int32_t nCalcs = 0;
    std::int32_t iuHetIn = 0, iuDatIn = 0, iuPV = 0, DISKFTMY = 0, iuFlagIn = 0, iuHetOut = 0, iuDatOut = 0;
    std::int32_t iuDisk = 0, iuSchedIn = 0, iuSchedOut = 0, iuTrace = 0, iuPrn = 0, iuExist = 0, iuXML = 0, iuTXT = 0;
    Int<D<50>> IOorder, IOdir;
    std::int32_t iuCSV = 0, iuCCL = 0, iuBlockD = 0;

    // Run-control values of start-up.
    std::int32_t readmode = 3, writemode = 3, hostmode = 4;
};

// Build stamp.
struct BuildStamp {
    FixedText<6> BuildDate{"181203"};
    FixedText<6> BuildTime{"154759"};
    std::int32_t VARNVERSION = 0;
    std::int32_t VARNBUILD = 0;
};

}  // namespace znk
