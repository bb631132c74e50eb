#pragma once
// Window eras of the small-building edition: the glazing properties of each
// window, skylight and door type by era (nrGlazing), refreshed for the
// current code of the climate zone, and the era rules of decoding and
// encoding.
#include "state/RunState.hpp"

namespace znk::rev {

// Before the window lines are decoded: types that name a skylight or door
// kind carry over, and era 4 takes the current code of the zone.
void prepareWindowEras(RunState& g);

// Glazing of window line k from its code row 60+j under Era 1-4.
void decodeEraGlazing(RunState& g, int k, int j, float yearBuilt);

// Encoding, for a window line k written to record line j/10+1 whose code
// encoding found as kk (0 when it found none or did not look for one): the current-code check that can move Era from 4
// to 6, then the reload from the era table or the sign changes that follow.
void encodeEraSteps(RunState& g, int k, int j, int kk);

}  // namespace znk::rev
