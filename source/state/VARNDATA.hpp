#pragma once
#include "state/Types.hpp"

namespace znk {

// Work data of the photovoltaic chain (hourly driver, module and inverter
// model, data tables), shared with the solar-water model. Lives for the run;
// never written to disk.
struct VARNDATA {
    // Argument arrays of the hourly module model and their allocation mark.
    double time = 0;
    Dbl<D<10>> XIN;
    Dbl<D<13>> OUT;
    Dbl<D<32>> PAR;
    bool pvArraysAllocated = false;
    double state = 0, deriv = 0;
    Int<D<15>> info;
    std::int32_t ctrl = 0;

    // Parameter record: 2-32 are the model's PAR(2..32), 33-41 the array and site.
    Dbl<D<41>> pvParams;
    // The year's weather as the driver copied it, by hour of the year.
    ZeroedTable<Dbl<D<8760>>> pvBeam, pvHoriz, pvTamb, pvWind;
    // Ground reflectance of each hour of the year. The models take the same
    // value for every hour, so one value stands for the year instead of a
    // stored table of 8760 copies that every fresh state would have to fill.
    struct GroundReflectance {
        double operator()([[maybe_unused]] int hour) const {
#if defined(ZNK_BOUNDS_CHECK) && ZNK_BOUNDS_CHECK
            if (hour < 1 || hour > 8760) arrayIndexFault(hour, 1, 8760);
#endif
            return double(0.2f);  // a single-precision constant, as the model takes all its constants
        }
    } rhoGround;
    Int<D<14>> monthStartHour{0, 744, 1416, 2160, 2880, 3624, 4344, 5088, 5832, 6552, 7296, 8016, 8760, 8761};
    std::int32_t gwMonth = 0, gwHour = 0;

    // Circuit of the latest model call: light current, saturation current,
    // modified ideality factor, series and shunt resistance, band gap.
    struct Circuit {
        double IL = 0, Io = 0, a = 0, Rs = 0, Rsh = 0, Eg = 0;
    } circuit;

    // Inverter record and the efficiency map rebuilt from it.
    Dbl<D<33>> invData;
    Dbl<Dim<0, 10>> invPow;
    Dbl<Dim<0, 10>, D<3>> invEff;

    // Module row of the text table, table paths, converter command line.
    Dbl<Dim<0, 15>> pvData;
    FixedText<1000> invLktPath, pvLktPath, invTxtPath, pvTxtPath;
    FixedText<160> lktCmd;
    std::int32_t logUnit = 433;
    std::int32_t ddeServer = 0;

    std::int32_t pvErr = 0;
    FixedText<1000> pvErrMsg;
};

}  // namespace znk
