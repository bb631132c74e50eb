#pragma once
// The two editions' halves of EXPERT and what they share; only EXPERT and its
// branches include this.
#include "expert/ExpertTables.hpp"
#include "state/RunState.hpp"

namespace znk::expert {

// Scheme s's design record, read and written by row number.
struct Scheme {
    RunState& g;
    int s;
    float& operator()(int row) { return g.Strategy(row, s); }
};

// The tables hold 20 building types and 16 climate zones: a design outside
// them is not generated. True when so; the run then takes the error end.
bool outsideTables(RunState& g);

// Residential edition: row 6 and the year built of scheme 2 follow scheme 1;
// returns the year the generated design is taken to be built.
float residentialYear(RunState& g);
// The residential branch; `yearBuilt` from residentialYear.
void EXPERT_VARN(RunState& g, float yearBuilt);
// The small-building branch; returns the year built it worked with.
float EXPERT_TORVE(RunState& g);

// Mass element k (1-3) takes the given material and properties.
void setMassElement(RunState& g, int k, const MassElement& e);
void setMassElements(RunState& g, const MassElements& m);
// Element 4 (furnishings) gets an empty name.
void clearFurnishings(RunState& g);
// Time lag and decrement of the four walls.
void setWallResponse(RunState& g, float lag, float decrement);
// Floor plate, interior walls and ceiling plate laid over the footprint: the
// plates are the grid footprint scaled to the floor area per floor.
void layPlates(RunState& g);
// Interior wall count: one wall along each side of every zone of `zoneArea`,
// over every floor, plus `extra`.
float interiorWalls(const RunState& g, float zoneSide, float extra);
// Existing building: rows 18, 20, 22, 24, 31, 32, 33 and 41 of scheme 2
// become the user's own, the insulation row stays a code.
void lockExisting(RunState& g);
// Both editions' code heating and water heating: a gas furnace of the given
// efficiency (electric where the site has no gas), code equipment rows 18 and
// 20, and the code gas storage water heater.
void codeFurnaceAndWaterHeater(RunState& g, Scheme& S, float heatingCop);

}  // namespace znk::expert
