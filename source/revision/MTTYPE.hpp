#pragma once
// Thermal-mass elements: typing an element by its material name against the
// material table, and the small helpers the envelope routines share to fill
// and empty the six element slots.
#include <string_view>

#include "state/RunState.hpp"

namespace znk {

// Types mass element kElem (1-6) by the 8-character name given in two
// 4-character halves: on a match the element takes the material's name,
// density, specific heat and conductivity and pos = kElem; otherwise it keeps
// name and properties and pos = 1. In both cases TatDHC(kElem) is set and the
// thickness limited to it (water excepted). An element number outside 1-6 is
// traced and nothing is touched.
//
// The element number and the name are arguments here rather than the shared
// name text of the library commands, so typing an element never overwrites a
// name a library command is about to use.
void MTTYPE(RunState& g, int kElem, const Text4& name1, const Text4& name2, int& pos);

// The depth (in) of a slab of the material that takes part in the daily heat
// cycle, 1.18 x 12 x sqrt(k / (rho c pi)) in single precision; 0 when density
// x specific heat or the conductivity give nothing to take the root of.
float diurnalThickness(float dnst, float spht, float cndt);

// Writes the two halves of a material name into massmat(., k).
void assignMaterial(RunState& g, int k, std::string_view name);

// Empties slot k: sizes, properties and TatDHC 0, material name blank.
void clearMassElement(RunState& g, int k);

// The plan of one storey scaled to the floor area per storey with the plan's
// proportions kept: Lf = ewdim x s, Wf = nsdim x s,
// s = sqrt((AreaT / floors) / (ewdim x nsdim)). A plan without floors, without
// dimensions or without floor area gives 0 (traced), so the elements built on
// it stay empty instead of carrying a division by zero.
struct ScaledPlan {
    float s = 0;
    float Lf = 0;
    float Wf = 0;
};
ScaledPlan scaledPlan(RunState& g);

// Floor area per storey, AreaT / floors; 0 (traced) without floors.
float areaPerStorey(RunState& g);

// Depth (ft) of a slab element one ewdim long covering the ground floor,
// nsdim x (AreaT / floors) / (ewdim x nsdim); 0 (traced) for a plan without area.
float slabDepth(RunState& g);

}  // namespace znk
