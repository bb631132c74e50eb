#pragma once
#include "state/Builtin.hpp"
#include "state/Types.hpp"

namespace znk {

// Today's schedules and hourly profiles; the schedule library.
struct BLK32 {
    // Rows: lighting fraction, equipment gain (Btu/h), occupancy fraction.
    Real<D<3>, D<24>> Sched = builtin::sampleDay();
    Real<D<24>> PeopleSched = builtin::PeopleSched();
    Real<D<12>> EquipMonth{1.19f, 1.11f, 1.02f, 0.93f, 0.84f, 0.8f, 0.82f, 0.88f, 0.98f, 1.07f, 1.16f, 1.21f};
    Real<D<24>> HWProfile{0.014f, 0.008f, 0.009f, 0.011f, 0.02f,  0.044f, 0.089f, 0.107f,
                          0.089f, 0.066f, 0.052f, 0.038f, 0.036f, 0.033f, 0.032f, 0.026f,
                          0.042f, 0.048f, 0.052f, 0.047f, 0.042f, 0.039f, 0.036f, 0.022f};

    // Slot -1: schedule number, 0: unit, 1-24: hours, 25: spare; kind 1-16; building type.
    Int<Dim<-1, 25>, D<16>, D<24>> Schedules = builtin::Schedules();
};

}  // namespace znk
