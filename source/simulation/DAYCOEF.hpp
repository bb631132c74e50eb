#pragma once
// Coefficients of the lumen method of sidelighting: coefficients of
// utilization C (by room length L, wall reflectance R, room depth W, reference
// point) and ceiling-height factors K (by ceiling height H, R, W, point).
// Points: 1 near the window, 2 mid-depth, 3 far from the window; another
// point is held within 1-3. Lengths, depths and heights in ft, R in percent.

namespace znk {

// Light from sun and sky through a bare window, blended by sky clearness
// (0 overcast .. 1 clear; held within 0-1).
float CS(float L, float R, float W, int point, float clearness);
float KS(float H, float R, float W, int point, float clearness);
// Ground-reflected light through a bare window.
float CG(float L, float R, float W, int point);
float KG(float H, float R, float W, int point);
// Through venetian blinds.
float CSV(float L, float R, float W, int point);
float CGV(float L, float R, float W, int point);
float KSV(float H, float R, float W, int point);
float KGV(float H, float R, float W, int point);
// Through a diffusing shade.
float CUS(float L, float R, float W, int point);
float CUG(float L, float R, float W, int point);
float KUS(float H, float R, float W, int point);
float KUG(float H, float R, float W, int point);

// Class of a room length or depth (1: 25 ft or less, 2: up to 35, 3: above)
// and of a ceiling height (1: 9 ft or less, 2: up to 11, 3: up to 13, 4: above).
int roomClass(float feet);
int ceilingClass(float feet);

}  // namespace znk
