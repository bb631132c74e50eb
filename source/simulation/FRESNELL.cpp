#include "simulation/FRESNELL.hpp"

#include <array>

#include "core/Fortran.hpp"

namespace znk {

namespace {

// Transmittance of clear glass by kind (single, double) and 10-degree band of
// incidence; from 90 degrees on nothing passes.
constexpr std::array<std::array<float, 10>, 2> kTauAng{{
    {0.8616f, 0.8612f, 0.8598f, 0.8562f, 0.8478f, 0.8280f, 0.7808f, 0.6686f, 0.4179f, 0.0f},
    {0.7475f, 0.7468f, 0.7447f, 0.7399f, 0.7298f, 0.7073f, 0.6523f, 0.5168f, 0.2630f, 0.0f},
}};

}  // namespace

void FRESNELL(float& anginc, float& trans, float& u, float& transx, float& ratio) {
    const int kind = u < 0.6f ? 1 : 0;
    int band = fortran::INT(anginc / 10.0f + 1.0f);
    // A negative angle is not a physical incidence; it reads as normal incidence.
    if (band < 1) band = 1;
    if (band > 10) band = 10;
    ratio = kTauAng[kind][band - 1] / kTauAng[kind][0];
    transx = trans * ratio;
}

}  // namespace znk
