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

// The outdoor temperatures of the day that decide when a device closes: the
// hour before ihour, the day's highest and its mean.
struct ShadeDay {
    float tPrev = 0, tDayMax = 0, tDayMean = 0;
};
ShadeDay shadeDayOf(const RunState& g, int ihour);

// The same, given the day's temperatures as shadeDayOf found them for ihour
// (null: found here), for a caller that shades several lines in one hour.
void SHADES(RunState& g, int k, float alt, float bearing, float anginc, float& sunlit, int month, int ihour,
            float& shadepct, float& shgcfac, const ShadeDay* day);

// Sunlit fraction of glass height (ft) under an overhang of the given depth
// and height above the head, for a profile angle in radians. A window without
// height has nothing to shade and is fully sunlit.
float overhangSunlit(float depth, float offset, float height, float profileRad);

}  // namespace znk
