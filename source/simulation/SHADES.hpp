#pragma once
// Sunlit fraction of a window's glass under its overhang, and the state of its
// operable shading device for one sunny hour.
#include "state/RunState.hpp"

namespace znk {

// k: window line 1-25; alt, bearing: the sun's altitude and azimuth (degrees,
// azimuth from south, negative before noon); anginc: incidence on the window.
// Out: sunlit (0-1), shadepct (percent of the solar gain an interior device
// passes) and shgcfac (factor of a closed exterior blind); sets TRANSDL and BLINDANG.
void SHADES(RunState& g, int k, float alt, float bearing, float anginc, float& sunlit, int month, int ihour,
            float& shadepct, float& shgcfac);

// Sunlit fraction of glass height (ft) under an overhang of the given depth
// and height above the head, for a profile angle in radians. A window without
// height has nothing to shade and is fully sunlit.
float overhangSunlit(float depth, float offset, float height, float profileRad);

}  // namespace znk
