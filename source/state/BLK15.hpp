#pragma once
#include "state/Builtin.hpp"
#include "state/BuiltinTable.hpp"
#include "state/Types.hpp"

namespace znk {

// Window, door and skylight lines 1-25 and the glazing tables. The default
// project has two window lines: line 1 facing south and line 3 facing north,
// each 6 units of 6 by 7.5 ft, the south one under a 5.06 ft overhang.
struct BLK15 {
    using PerLine = Real<D<25>>;
    using CodePerLine = Int<D<25>>;

    PerLine facing{0, 90, 180, -90};
    PerLine FinLdepth, FinLdist, FinRdepth, FinRdist;
    PerLine ground = builtin::headThen<PerLine>({0.5f, 0.5f, 0.5f, 0.5f, 0}, 0.5f);
    PerLine head{10, 0, 10};
    CodePerLine Ipoint{1, 0, 2};
    CodePerLine items = builtin::headThen<CodePerLine>({1, 2, 3, 4}, 5);
    PerLine OHANGD{5.06f};
    PerLine OhangO;
    PerLine QTY{6, 0, 6};
    PerLine Rnight;
    PerLine Scoef{0.76f};
    PerLine sill{2.5f, 0, 2.5f};
    PerLine sky = builtin::headThen<PerLine>({0.5f, 0.5f, 0.5f, 0.5f, 1}, 0.5f);
    PerLine tilt{90};
    PerLine Trans{0.88f};
    PerLine Uwindo{1.04f};
    PerLine width{6, 0, 6};
    PerLine ShdAngle = builtin::filled<PerLine>(90);  // 90 or more: no device
    PerLine ShdPct = builtin::filled<PerLine>(100);
    PerLine ShdCtrl;
    CodePerLine itemsii;
    // Fully sunlit until the front end supplies shading.
    Real<D<25>, D<24>, D<12>> SunlitHM = builtin::filled<Real<D<25>, D<24>, D<12>>>(1);
    Real<D<4>, D<24>, D<12>> SunLitCHM = builtin::filled<Real<D<4>, D<24>, D<12>>>(1);
    PerLine OHANGLex, OHANGRex;
    Real<D<6>, D<3>, D<9>> nrGlazing = builtin::nrGlazing();
    std::int32_t Era = 4;
    std::int32_t Wtype = 1;
    std::int32_t Dtype = 8;
    std::int32_t Stype = 5;
};

}  // namespace znk
