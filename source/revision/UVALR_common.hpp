#pragma once
// What the residential and the small-building envelope routines share.
#include <initializer_list>
#include <string_view>

#include "state/RunState.hpp"

namespace znk {

// Codes are whole numbers held in reals and compared exactly.
inline bool isOneOf(float v, std::initializer_list<float> codes) {
    for (float c : codes)
        if (v == c) return true;
    return false;
}

// Neither the scheme nor the climate zone may index a table unless it lies in
// it: outside, the routine traces and leaves the envelope as it stands.
bool envelopeTablesReach(RunState& g, std::string_view routine);

// The roof values a user fixed (negative roof code, not scheme 1): kept before
// the roof step, and each one above 0 put back after it.
struct UserRoof {
    bool keep = false;
    float Remitt = 0, absorb = 0, Uval = 0, Tmlag = 0, Decr = 0;
    UserRoof(RunState& g, float roofCode, int scheme);
    void putBack(RunState& g) const;
};

// Mass element k over one storey's scaled plan: count elements of the
// material and thickness given.
void storeyPlanElement(RunState& g, int k, float count, std::string_view material, float thck);

// Mass element 1 as the slab on grade: ewdim long, the ground floor's depth
// wide, 3.5 in of concrete.
void slabElement(RunState& g);

// Types element k when it has a size, and empties it when it holds no mass.
void typeMassElement(RunState& g, int k);
void emptyMassElementIfVoid(RunState& g, int k);

}  // namespace znk
