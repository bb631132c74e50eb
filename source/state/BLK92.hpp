#pragma once
#include "state/Types.hpp"

namespace znk {

// Trace line buffer and the indentation state of the trace log.
struct BLK92 {
    FixedText<512> dbgline;
    Texts<255, D<2>> dbgtext;
    std::int32_t dbgdepth = 0;
};

// Directory slots, path buffers and file names.
struct BLK110 {
    Texts<255, D<6>> dirs{"*", "*", "*", "*", "*", "*"};
    Texts<255, D<3>> dirsSpare{"*", "*", "*"};
    FixedText<255> PATHTOFILE;
    FixedText<255> dbgpath;
    FixedText<255> SumPath;
    FixedText<1> pathsep{"/"};
    FixedText<255> iopath;
};

}  // namespace znk
