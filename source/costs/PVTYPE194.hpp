#pragma once
// The five-parameter photovoltaic module with its cover, air-mass and cell
// temperature corrections, the maximum-power search and the inverter.
#include <string_view>

#include "state/RunState.hpp"

namespace znk {

// A failure of the photovoltaic chain: the status and message the driver returns.
inline void PVFAIL(RunState& g, std::string_view text) {
    g.pvErr = -1;
    g.pvErrMsg = text;
}

// One hour of the array: fills OUT from XIN and PAR; returns 1, or 0 when the
// circuit could not be solved (pvErr is then -1 with the reason).
int TYPE194(RunState& g, double& time, Dbl<D<10>>& XIN, Dbl<D<13>>& OUT, double& state, double& deriv, Dbl<D<32>>& PAR,
            Int<D<15>>& info, std::int32_t& ctrl);
// NP times the module current at module voltage V/NS, for the hour's circuit.
double CURRENT7194(RunState& g, double V, double Iguess, int NS, int NP);
// Module open-circuit voltage for the hour's circuit.
double VOC7194(RunState& g, double VocRef, double S);
// Inverter efficiency (fraction) at DC power P (W) and DC voltage V.
void INTERPOL(RunState& g, double P, double V, double& eff);

// Transmittance of the module cover (refractive index 1.526) at the angle x,
// degrees; at normal incidence the limit of the reflectance ratios.
double PVCOVERTAU(double x, double KL);
// The hour's circuit from the effective irradiance S (W/sq m) and the cell
// temperature Tc (K), with the parameters of PAR.
void PVCIRCUIT(RunState& g, const Dbl<D<32>>& PAR, double S, double Tc);
// The module's maximum-power point on the hour's circuit, marching up from
// half the temperature-corrected Vmp,ref in 0.01 V steps.
struct PvPoint {
    double Vm = 0, Im = 0;
};
PvPoint PVMAXPOWER(RunState& g, double VmStart, double Voc);

}  // namespace znk
