#include "simulation/DAYCOEF.hpp"

#include <algorithm>

namespace znk {

namespace {

// The tables as printed: [wall reflectance: 50 % or more, below][length
// class][depth class][point]. The far-point values of the short room with
// light walls, one per depth class, are the published ones; the rest follow
// from a light-transfer model of the side-lit room: at a point x ft from the
// window (5 ft, half the depth, 5 ft short of the back wall; class rooms 20,
// 30, 40 ft by 10 ft high) the illuminance per unit of window area and
// exterior illuminance is the direct component of a small window 3 ft above
// the work plane, 3 x / (pi (x^2 + 9)^2), plus the inter-reflected component
// rho / (1 - rho) / S, S the room's surface area and rho its area-weighted
// reflectance (ceiling 0.8, floor 0.2, walls 0.7 or 0.3). Each entry is the
// published far-point value of its depth class times the model's ratio of the
// entry to that far point, rounded as printed. So the published values are
// reproduced, and every coefficient falls with room length, room depth,
// distance from the window and darker walls.
// sun and sky, overcast, bare window
constexpr float kSunSkyOvercast[2][3][3][3] = {
    {
        // wall reflectance 50 % or more
        {{0.0368f, 0.0126f, 0.0087f}, {0.0214f, 0.0041f, 0.0032f}, {0.0167f, 0.0022f, 0.0019f}},  // length class 1
        {{0.0347f, 0.0106f, 0.0067f}, {0.0205f, 0.0032f, 0.0023f}, {0.0162f, 0.0017f, 0.0014f}},  // length class 2
        {{0.0336f, 0.0095f, 0.0056f}, {0.0200f, 0.0028f, 0.0018f}, {0.0159f, 0.0014f, 0.0011f}},  // length class 3
    },
    {
        // wall reflectance below 50 %
        {{0.0330f, 0.0089f, 0.0049f}, {0.0199f, 0.0026f, 0.0017f}, {0.0158f, 0.0013f, 0.0010f}},  // length class 1
        {{0.0323f, 0.0081f, 0.0042f}, {0.0195f, 0.0022f, 0.0013f}, {0.0156f, 0.0011f, 0.0008f}},  // length class 2
        {{0.0318f, 0.0077f, 0.0037f}, {0.0193f, 0.0020f, 0.0011f}, {0.0155f, 0.0010f, 0.0007f}},  // length class 3
    },
};
// sun and sky, clear sky, bare window
constexpr float kSunSkyClear[2][3][3][3] = {
    {
        // wall reflectance 50 % or more
        {{0.0448f, 0.0154f, 0.0106f}, {0.0361f, 0.0069f, 0.0054f}, {0.0273f, 0.0036f, 0.0031f}},  // length class 1
        {{0.0423f, 0.0129f, 0.0081f}, {0.0346f, 0.0054f, 0.0039f}, {0.0264f, 0.0028f, 0.0022f}},  // length class 2
        {{0.0410f, 0.0116f, 0.0068f}, {0.0338f, 0.0046f, 0.0031f}, {0.0259f, 0.0023f, 0.0017f}},  // length class 3
    },
    {
        // wall reflectance below 50 %
        {{0.0402f, 0.0108f, 0.0060f}, {0.0335f, 0.0043f, 0.0028f}, {0.0258f, 0.0022f, 0.0016f}},  // length class 1
        {{0.0393f, 0.0099f, 0.0051f}, {0.0330f, 0.0038f, 0.0023f}, {0.0255f, 0.0018f, 0.0013f}},  // length class 2
        {{0.0387f, 0.0093f, 0.0045f}, {0.0326f, 0.0034f, 0.0019f}, {0.0252f, 0.0016f, 0.0011f}},  // length class 3
    },
};
// ground-reflected light, bare window
constexpr float kGround[2][3][3][3] = {
    {
        // wall reflectance 50 % or more
        {{0.0448f, 0.0154f, 0.0106f}, {0.0341f, 0.0065f, 0.0051f}, {0.0255f, 0.0034f, 0.0029f}},  // length class 1
        {{0.0423f, 0.0129f, 0.0081f}, {0.0327f, 0.0051f, 0.0037f}, {0.0247f, 0.0026f, 0.0021f}},  // length class 2
        {{0.0410f, 0.0116f, 0.0068f}, {0.0319f, 0.0044f, 0.0029f}, {0.0242f, 0.0021f, 0.0016f}},  // length class 3
    },
    {
        // wall reflectance below 50 %
        {{0.0402f, 0.0108f, 0.0060f}, {0.0317f, 0.0041f, 0.0027f}, {0.0241f, 0.0020f, 0.0015f}},  // length class 1
        {{0.0393f, 0.0099f, 0.0051f}, {0.0311f, 0.0036f, 0.0021f}, {0.0238f, 0.0017f, 0.0012f}},  // length class 2
        {{0.0387f, 0.0093f, 0.0045f}, {0.0308f, 0.0033f, 0.0018f}, {0.0236f, 0.0015f, 0.0010f}},  // length class 3
    },
};
// light leaving a diffusing shade or a venetian blind
constexpr float kDiffused[2][3][3][3] = {
    {
        // wall reflectance 50 % or more
        {{0.0456f, 0.0157f, 0.0108f}, {0.0314f, 0.0060f, 0.0047f}, {0.0238f, 0.0032f, 0.0027f}},  // length class 1
        {{0.0431f, 0.0132f, 0.0083f}, {0.0301f, 0.0047f, 0.0034f}, {0.0230f, 0.0024f, 0.0019f}},  // length class 2
        {{0.0417f, 0.0118f, 0.0069f}, {0.0294f, 0.0040f, 0.0027f}, {0.0226f, 0.0020f, 0.0015f}},  // length class 3
    },
    {
        // wall reflectance below 50 %
        {{0.0410f, 0.0110f, 0.0061f}, {0.0292f, 0.0038f, 0.0025f}, {0.0225f, 0.0019f, 0.0014f}},  // length class 1
        {{0.0400f, 0.0101f, 0.0052f}, {0.0287f, 0.0033f, 0.0020f}, {0.0222f, 0.0016f, 0.0011f}},  // length class 2
        {{0.0395f, 0.0095f, 0.0046f}, {0.0284f, 0.0030f, 0.0017f}, {0.0220f, 0.0014f, 0.0009f}},  // length class 3
    },
};
// Ceiling-height factor, every member and both wall reflectances
constexpr float kCeiling[4][3][3] = {
    {{0.104f, 0.097f, 0.091f}, {0.104f, 0.091f, 0.080f}, {0.104f, 0.085f, 0.070f}},  // height class 1
    {{0.105f, 0.100f, 0.095f}, {0.105f, 0.095f, 0.086f}, {0.105f, 0.090f, 0.077f}},  // height class 2
    {{0.111f, 0.111f, 0.111f}, {0.111f, 0.111f, 0.111f}, {0.111f, 0.111f, 0.111f}},  // height class 3
    {{0.113f, 0.116f, 0.118f}, {0.113f, 0.118f, 0.123f}, {0.113f, 0.120f, 0.128f}},  // height class 4
};

float readC(const float (&t)[2][3][3][3], float L, float R, float W, int point) {
    const int p = std::clamp(point, 1, 3);
    return t[R >= 50.0f ? 0 : 1][roomClass(L) - 1][roomClass(W) - 1][p - 1];
}

// The ceiling-height factor depends on the room's section only: the same for
// every source and window condition. At the 11-13 ft class it is 0.111; the
// other classes scale the far-point ratios of the overcast bare window at the
// shallow class (0.091, 0.095, 0.111, 0.118) by the point's distance from the
// window relative to that far point, as an exponent.
float readK(float H, float W, int point) {
    const int p = std::clamp(point, 1, 3);
    return kCeiling[ceilingClass(H) - 1][roomClass(W) - 1][p - 1];
}

float blend(float clear, float overcast, float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    return clear * s + overcast * (1.0f - s);
}

}  // namespace

int roomClass(float feet) { return feet <= 25.0f ? 1 : (feet <= 35.0f ? 2 : 3); }
int ceilingClass(float feet) { return feet <= 9.0f ? 1 : (feet <= 11.0f ? 2 : (feet <= 13.0f ? 3 : 4)); }

float CS(float L, float R, float W, int point, float clearness) {
    return blend(readC(kSunSkyClear, L, R, W, point), readC(kSunSkyOvercast, L, R, W, point), clearness);
}
float CG(float L, float R, float W, int point) { return readC(kGround, L, R, W, point); }
// Light leaving a blind or a diffusing shade is diffuse whatever its source:
// one distribution serves both.
float CSV(float L, float R, float W, int point) { return readC(kDiffused, L, R, W, point); }
float CGV(float L, float R, float W, int point) { return readC(kDiffused, L, R, W, point); }
float CUS(float L, float R, float W, int point) { return readC(kDiffused, L, R, W, point); }
float CUG(float L, float R, float W, int point) { return readC(kDiffused, L, R, W, point); }

// Clear and overcast skies share the ceiling factor.
float KS(float H, float /*R*/, float W, int point, float /*clearness*/) { return readK(H, W, point); }
float KG(float H, float /*R*/, float W, int point) { return readK(H, W, point); }
float KSV(float H, float /*R*/, float W, int point) { return readK(H, W, point); }
float KGV(float H, float /*R*/, float W, int point) { return readK(H, W, point); }
float KUS(float H, float /*R*/, float W, int point) { return readK(H, W, point); }
float KUG(float H, float /*R*/, float W, int point) { return readK(H, W, point); }

}  // namespace znk
