// Daylight coefficients of the side-lit room and the work-plane illuminance
// of one window.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "simulation/DAYCOEF.hpp"
#include "simulation/ILLUM.hpp"
#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using CFn = std::function<float(float L, float R, float W, int p)>;
using KFn = std::function<float(float H, float R, float W, int p)>;

struct Quoted {
    const char* member;
    CFn c;
    float depthClass[3];  // far point, light walls, short room: depths 25, 25.01
                          // and 40 ft
};

TEST(DaylightCoefficients, QuotedValuesAtTheClassBoundaries) {
    const Quoted quoted[] = {
        {"CS overcast",
         [](float L, float R, float W, int p) { return CS(L, R, W, p, 0.0f); },
         {0.0087f, 0.0032f, 0.0019f}},
        {"CS clear",
         [](float L, float R, float W, int p) { return CS(L, R, W, p, 1.0f); },
         {0.0106f, 0.0054f, 0.0031f}},
        {"CS clearness above 1",
         [](float L, float R, float W, int p) { return CS(L, R, W, p, 3.0f); },
         {0.0106f, 0.0054f, 0.0031f}},
        {"CG", CG, {0.0106f, 0.0051f, 0.0029f}},
        {"CUS", CUS, {0.0108f, 0.0047f, 0.0027f}},
    };
    for (const Quoted& q : quoted) {
        SCOPED_TRACE(q.member);
        EXPECT_FLOAT_EQ(q.c(25.0f, 50.0f, 25.0f, 3), q.depthClass[0]);
        EXPECT_FLOAT_EQ(q.c(25.0f, 50.0f, 25.01f, 3), q.depthClass[1]);
        EXPECT_FLOAT_EQ(q.c(25.0f, 50.0f, 35.0f, 3), q.depthClass[1]);
        EXPECT_FLOAT_EQ(q.c(10.0f, 90.0f, 40.0f, 3), q.depthClass[2]);
        // Darker walls read the second table: less light.
        EXPECT_LT(q.c(25.0f, 49.9f, 25.0f, 3), q.depthClass[0]);
        // A longer room (25.01 ft) spreads the light further.
        EXPECT_LT(q.c(25.01f, 50.0f, 25.0f, 3), q.depthClass[0]);
    }
    // Half-clear sky: halfway between the two tables.
    EXPECT_FLOAT_EQ(CS(20, 70, 20, 3, 0.5f), 0.0106f * 0.5f + 0.0087f * 0.5f);

    // Ceiling factor of the overcast bare window, far point, shallow room.
    struct Ceiling {
        float H, K;
    };
    for (const Ceiling& c : {Ceiling{9.0f, 0.091f}, Ceiling{9.01f, 0.095f}, Ceiling{11.0f, 0.095f},
                             Ceiling{11.01f, 0.111f}, Ceiling{13.0f, 0.111f}, Ceiling{13.5f, 0.118f}}) {
        SCOPED_TRACE(c.H);
        EXPECT_FLOAT_EQ(KS(c.H, 50.0f, 25.0f, 3, 0.0f), c.K);
    }
    // An 11-13 ft ceiling is 0.111 for every member, depth, point and
    // reflectance.
    const std::vector<KFn> ks = {[](float H, float R, float W, int p) { return KS(H, R, W, p, 0.0f); },
                                 [](float H, float R, float W, int p) { return KS(H, R, W, p, 1.0f); },
                                 KG,
                                 KSV,
                                 KGV,
                                 KUS,
                                 KUG};
    for (const KFn& k : ks)
        for (float W : {10.0f, 30.0f, 50.0f})
            for (float R : {20.0f, 80.0f})
                for (int p = 1; p <= 3; ++p) EXPECT_FLOAT_EQ(k(12.0f, R, W, p), 0.111f) << W << " " << R << " " << p;
}

TEST(DaylightCoefficients, FallWithLengthDepthDistanceAndDarkerWalls) {
    const std::vector<std::pair<std::string, CFn>> cs = {
        {"CS overcast", [](float L, float R, float W, int p) { return CS(L, R, W, p, 0.0f); }},
        {"CS clear", [](float L, float R, float W, int p) { return CS(L, R, W, p, 1.0f); }},
        {"CG", CG},
        {"CSV", CSV},
        {"CGV", CGV},
        {"CUS", CUS},
        {"CUG", CUG}};
    const float sizes[] = {20.0f, 30.0f, 40.0f};
    for (const auto& [name, c] : cs) {
        SCOPED_TRACE(name);
        for (float R : {70.0f, 30.0f})
            for (int p = 1; p <= 3; ++p)
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        const float v = c(sizes[i], R, sizes[j], p);
                        EXPECT_GT(v, 0.0f);
                        if (i < 2) {
                            EXPECT_GE(v, c(sizes[i + 1], R, sizes[j], p)) << "length " << i << j << p;
                        }
                        if (j < 2) {
                            EXPECT_GT(v, c(sizes[i], R, sizes[j + 1], p)) << "depth " << i << j << p;
                        }
                        if (p < 3) {
                            EXPECT_GT(v, c(sizes[i], R, sizes[j], p + 1)) << "point " << i << j << p;
                        }
                        if (R > 50) {
                            EXPECT_GT(v, c(sizes[i], 30.0f, sizes[j], p)) << "walls " << i << j << p;
                        }
                    }
    }
    // Higher ceilings carry more light to the far point, the more so the deeper
    // the room.
    const float heights[] = {8.0f, 10.0f, 12.0f, 14.0f};
    for (int d = 0; d < 3; ++d)
        for (int h = 0; h < 3; ++h) EXPECT_LT(KG(heights[h], 70, sizes[d], 3), KG(heights[h + 1], 70, sizes[d], 3));
    EXPECT_GT(KG(8, 70, 20, 3), KG(8, 70, 40, 3));
    EXPECT_LT(KG(14, 70, 20, 3), KG(14, 70, 40, 3));
}

// The tables beyond the quoted values follow a light-transfer model of the
// side-lit room, worked here on its own: a point x ft from the window (5 ft,
// half the depth, 5 ft short of the back wall) of a room L by W by 10 ft gets
// the direct light of a small window 3 ft above the work plane,
// 3x / (pi (x^2 + 9)^2), and the inter-reflected light rho / (1 - rho) / S
// (S the room's surface, rho its mean reflectance: ceiling 0.8, floor 0.2,
// walls 0.7 or 0.3). An entry is the quoted far-point value of its depth class
// scaled by the model's ratio to that far point, rounded to four decimals.
double sideLit(double L, double W, double x, double walls) {
    const double H = 10, pi = 3.14159265358979;
    const double direct = 3 * x / (pi * (x * x + 9) * (x * x + 9));
    const double S = 2 * (L * W + L * H + W * H);
    const double rho = (0.8 * L * W + 0.2 * L * W + walls * 2 * (L + W) * H) / S;
    return direct + rho / (1 - rho) / S;
}

TEST(DaylightCoefficients, EveryEntryFollowsTheSideLitRoomModel) {
    const std::vector<std::pair<Quoted, std::vector<CFn>>> families = {
        {{"CS overcast", nullptr, {0.0087f, 0.0032f, 0.0019f}},
         {[](float L, float R, float W, int p) { return CS(L, R, W, p, 0.0f); }}},
        {{"CS clear", nullptr, {0.0106f, 0.0054f, 0.0031f}},
         {[](float L, float R, float W, int p) { return CS(L, R, W, p, 1.0f); }}},
        {{"CG", nullptr, {0.0106f, 0.0051f, 0.0029f}}, {CG}},
        {{"blind and shade", nullptr, {0.0108f, 0.0047f, 0.0027f}}, {CUS, CUG, CSV, CGV}},
    };
    const double sizes[] = {20, 30, 40};  // one room of each class
    for (const auto& [quoted, members] : families)
        for (std::size_t m = 0; m < members.size(); ++m)
            for (double walls : {0.7, 0.3})
                for (int li = 0; li < 3; ++li)
                    for (int wi = 0; wi < 3; ++wi) {
                        const double W = sizes[wi], L = sizes[li];
                        const double points[] = {5, W / 2, W - 5};
                        const double far = sideLit(20, W, W - 5, 0.7);
                        for (int p = 1; p <= 3; ++p) {
                            const double v = quoted.depthClass[wi] * sideLit(L, W, points[p - 1], walls) / far;
                            const double expected = std::round(v * 10000) / 10000;
                            const float got = members[m](float(L), walls > 0.5 ? 70.0f : 30.0f, float(W), p);
                            EXPECT_NEAR(got, expected, 1e-7) << quoted.member << " member " << m << " walls " << walls
                                                             << " L " << L << " W " << W << " point " << p;
                        }
                    }
}

// The ceiling factor: 0.111 at the 11-13 ft class; elsewhere the quoted
// far-point factor of the shallow room (15 ft from the window) raised to the
// point's distance relative to 15 ft, about 0.111, rounded to three decimals.
TEST(DaylightCoefficients, CeilingFactorsScaleWithDistanceFromTheWindow) {
    const double quoted[] = {0.091, 0.095, 0.111, 0.118};
    const float heights[] = {8, 10, 12, 14};
    const double sizes[] = {20, 30, 40};
    const std::vector<KFn> ks = {[](float H, float R, float W, int p) { return KS(H, R, W, p, 0.0f); },
                                 [](float H, float R, float W, int p) { return KS(H, R, W, p, 1.0f); },
                                 KG,
                                 KSV,
                                 KGV,
                                 KUS,
                                 KUG};
    for (int h = 0; h < 4; ++h)
        for (int wi = 0; wi < 3; ++wi) {
            const double W = sizes[wi];
            const double points[] = {5, W / 2, W - 5};
            for (int p = 1; p <= 3; ++p) {
                const double v = 0.111 * std::pow(quoted[h] / 0.111, points[p - 1] / 15);
                const double expected = std::round(v * 1000) / 1000;
                for (std::size_t k = 0; k < ks.size(); ++k)
                    for (float R : {70.0f, 30.0f})
                        EXPECT_NEAR(ks[k](heights[h], R, float(W), p), expected, 1e-7)
                            << "member " << k << " H " << heights[h] << " W " << W << " point " << p;
            }
        }
}

class Illum : public test::KernelFixture {
protected:
    void SetUp() override {
        g->width(1) = 4;
        g->head(1) = 7;
        g->sill(1) = 1;  // counts from the work plane at 2.5 ft: 4.5 ft of glass
        g->Trans(1) = 0.8f;
        g->OHANGD(1) = 0;
        g->LENGTHDL = 20;
        g->WIDTHDL = 20;
        g->FLtoCE = 12;
        g->WALLREFL = 70;
        g->TRANSDL = 100;
        g->BLINDANG = 100;
    }
    float run(float euw, float ekw, float egw, float skyc) {
        float e = -1, area = 0, alt = 40, sunlit = 1;
        int k = 1;
        ILLUM(*g, euw, ekw, egw, skyc, e, area, k, alt, sunlit);
        return e;
    }
};

TEST_F(Illum, WorkPlaneIlluminanceByWindowCondition) {
    const float A = 4 * 4.5f, T = 0.8f;
    // Bare window under an overcast sky: far point, short shallow room, 12 ft
    // ceiling.
    EXPECT_NEAR(run(1000, 500, 200, 0), 1500 * A * T * 0.0087f * 0.111f + 200 * A * T * 0.0106f * 0.111f, 1e-3f);
    // Clear sky.
    EXPECT_NEAR(run(1000, 500, 200, 1), 1500 * A * T * 0.0106f * 0.111f + 200 * A * T * 0.0106f * 0.111f, 1e-3f);
    // A diffusing shade passing half, whatever the blinds hold.
    g->TRANSDL = 50;
    g->BLINDANG = 45;
    EXPECT_NEAR(run(1000, 500, 200, 1), 2 * (1700 * 0.5f * A * T * 0.0108f * 0.111f * 0.5f), 1e-3f);
}

TEST_F(Illum, NoLightWithoutGlassAboveTheWorkPlaneOrAZone) {
    g->head(1) = 2.5f;
    EXPECT_FLOAT_EQ(run(1000, 500, 200, 0), 0.0f);
    SetUp();
    g->WIDTHDL = 0;
    g->OHANGD(1) = 2;
    EXPECT_FLOAT_EQ(run(1000, 500, 200, 0), 0.0f);
    SetUp();
    g->LENGTHDL = 0;
    EXPECT_FLOAT_EQ(run(1000, 500, 200, 0), 0.0f);
}

}  // namespace
}  // namespace znk
