#pragma once
#include "state/RunState.hpp"

namespace znk {

// Window, skylight and door gains of the hour into Heat(1..5,ihour,month).
void GLAZED(RunState& g, int& month, int& ihour);

// Solar heat gain coefficient of glass with a closed exterior blind (shading
// code 12): the smaller of the glass's coefficient and the blind factor,
// scaled by the larger; any other code keeps the glass's own.
float SHGCcomb(float scoef, float shgcfac, float shadeCode);

// The face (1-5) whose wall a door on line k belongs to: the building's face
// it looks out of, else the quadrant of its bearing, 5 for a roof hatch. A
// house's door gains the sun by that wall's absorptance, absorb(face + 5).
int doorSide(const RunState& g, int k);

}  // namespace znk
