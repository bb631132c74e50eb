#pragma once
#include "state/Builtin.hpp"
#include "state/Types.hpp"

namespace znk {

// Thermal mass: six elements, their locations and materials, and the material table.
struct BLK37 {
    using PerElement = Real<D<6>>;
    PerElement lnth{61.08f, 61.08f, 32.75f};  // ft
    PerElement wdth{32.75f, 12, 12};          // ft
    PerElement thck{0.75f, 0.5f, 0.5f};       // in (gallons for water)
    PerElement nelmnt{1, 1, 2};
    PerElement dnst{45, 140, 140};         // lb/cu ft
    PerElement spht{0.33f, 0.22f, 0.22f};  // Btu/lb-F
    PerElement cndt;                       // Btu-in/h-sq ft-F
    PerElement TatDHC;                     // in

    // Entries 1-4 name elements 1-4; 5-8 are names copied into 2-4 by the
    // residential envelope; 9-12 are kept blank.
    Texts<8, D<12>> massloc{"Floor", "E-W Wall", "N-S Wall", "Objects", "Basement", "Walls", "Ceiling", "Interior"};
    Texts<4, D<2>, D<6>> massmat = builtin::halves<6>({"WOOD", "DRYWALL", "DRYWALL"});

    // Material names in two halves; entries 11 and 12 are empty (zero bytes).
    Texts<4, D<2>, D<12>> MTAVAL = materialNames();

    // Properties of the ten materials, in the order of MTAVAL.
    Real<D<10>> MTdnst{140, 62.4f, 105, 130, 160, 116, 140, 45, 50, 80};                // lb/cu ft
    Real<D<10>> MTspht{0.22f, 1, 0.2f, 0.19f, 0.19f, 0.2f, 0.19f, 0.39f, 0.26f, 0.2f};  // Btu/lb-F
    Real<D<10>> MTcndt{12, 0.34f, 4, 7, 43, 5, 12.5f, 1.2f, 1.1f, 3};                   // Btu-in/h-sq ft-F

    static Texts<4, D<2>, D<12>> materialNames() {
        auto t = builtin::halves<12>(
            {"CONCRETE", "WATER", "ADOBE", "BRICK", "STONE", "PLASTER", "TILE", "WOOD", "DRYWALL", "LT.WT.CO"});
        for (int k = 11; k <= 12; ++k) t(1, k) = t(2, k) = FixedText<4>::zeros();
        return t;
    }
};

}  // namespace znk
