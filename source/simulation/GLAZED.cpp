#include "simulation/GLAZED.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "io/DBG_FUNC.hpp"
#include "simulation/FRESNELL.hpp"
#include "simulation/ILLUM.hpp"
#include "simulation/INSOL.hpp"
#include "simulation/SHADES.hpp"
#include "simulation/SKYILLUM.hpp"
#include "simulation/SOLAIR.hpp"
#include "simulation/SUNRAY.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

// Luminous efficacies (lm/W) of beam, sky and ground-reflected light, and Btu/h
// per W.
constexpr float kBeamEfficacy = 103.0f;
constexpr float kSkyEfficacy = 117.0f;
constexpr float kGroundEfficacy = 107.0f;
constexpr float kBtuPerW = 3.412f;

// Face 1-5 of a line on the building's four standard faces or its roof, 0 when
// the line faces elsewhere (its sun angles are then its own).
int standardFace(const RunState& g, float facing, float tilt) {
    int face = 0;
    for (int f = 1; f <= 4; ++f) {
        const float a = float(f - 1) * 90.0f + g.SFACES;
        if (facing == a || facing == a - 360.0f) {
            if (tilt == 90.0f) face = f;
            if (tilt == 0.0f) face = 5;
        }
    }
    return face;
}

// Face of an opaque door by its bearing alone: south, west, north, east
// quadrants centred on 0, 90, 180, 270 degrees; 5 for a roof hatch.
int doorFace(float facing, float tilt) {
    float a = std::fmod(facing, 360.0f);
    while (a <= -45.0f) a += 360.0f;
    while (a > 315.0f) a -= 360.0f;
    int face = 1;
    if (a > -45.0f && a <= 45.0f) face = 1;
    else if (a > 45.0f && a <= 135.0f) face = 2;
    else if (a > 135.0f && a <= 225.0f) face = 3;
    else if (a > 225.0f && a <= 315.0f) face = 4;
    if (tilt <= 45.0f) face = 5;
    return face;
}

bool isSkylight(int item) { return item == 5 || item >= 15; }

// Clearness of the sky (0 overcast .. 1 clear) from global and diffuse
// horizontal values; an hour without either reads as overcast.
float clearness(float global, float diffuse) {
    const float sum = global + diffuse;
    return sum > 0 ? std::clamp((global - diffuse) / sum / 0.7f, 0.0f, 1.0f) : 0.0f;
}

bool occupiedHour(const RunState& g, int ihour) { return g.people > 0 && g.PeopleSched(ihour) > 0; }

// Spreads the summed window illuminance of each face over its daylit zone;
// false when the building has no storey height to spread it over.
bool faceAverages(RunState& g, const std::array<float, 5>& widthTot, float litArea) {
    std::array<float, 4> wallArea{};
    const float code = std::fabs(g.Strategy(row::FloorCode, g.idnum1));
    for (int f = 1; f <= 4; ++f) {
        wallArea[f - 1] = g.Area(5 + f);
        if (code >= 10.0f && code != 16.0f) {
            if (g.floors == 1.0f) wallArea[f - 1] = (f == 1 || f == 3 ? g.ewdim : g.nsdim) * g.FLtoFL - g.Area(f);
            else if (g.floors >= 2.0f)
                wallArea[f - 1] = (g.Area(f) + g.Area(5 + f)) / (g.floors - 1.0f) + g.Area(5 + f);
        }
    }
    const float storeys = g.floors * g.FLtoFL;
    for (int f = 1; f <= 4; ++f) {
        if (widthTot[f - 1] <= 0) continue;
        g.fcavg(f) = g.fcavg(f) / widthTot[f - 1];
        if (storeys <= 0) {
            DBG_INT(g, "GLAZED Error Divide by zero line", 564);
            return false;
        }
        float run = (g.Area(f) + wallArea[f - 1]) / storeys;
        if (run <= 0) run = g.nsdim;
        if (run <= 0 && (f == 1 || f == 3)) run = g.ewdim;
        run *= g.floors;
        for (int n : {f == 1 ? 4 : f - 1, f == 4 ? 1 : f + 1}) {
            const float facade = g.Area(n) + wallArea[n - 1];
            if (facade <= 0) continue;
            const float share = widthTot[n - 1] / (facade / storeys);
            if (widthTot[n - 1] > 0) run -= g.WIDTHDL * share;
        }
        if (run > 0) g.fcavg(f) = g.fcavg(f) * widthTot[f - 1] / run;
    }
    if (g.Area(5) > 0) {
        const float lit = std::min(litArea, g.INTZONE);
        g.fcavg(5) = lit <= 0 ? 0.0f : g.fcavg(5) / lit;
    }
    return true;
}

// One line in one daylight hour: where it faces and where the sun stands.
struct LineSun {
    int k, month, ihour, face;
    float alt, bearing, anginc, areax, shadeCode;
    bool smallBuilding;
};

int doorSideOf(const LineSun& l, const RunState& g) { return l.face > 0 ? l.face : doorSide(g, l.k); }

// Puts the bits of each value in the next word of a key.
class KeyWriter {
public:
    explicit KeyWriter(HourlyMemo::GlazedKey& key) : p_(key.data()), end_(key.data() + key.size()) {}
    void put(float v) { *p_++ = bitsOf(v); }
    void put(std::int32_t v) { *p_++ = std::uint32_t(v); }
    void put(bool v) { *p_++ = v ? 1u : 0u; }
    bool full() const { return p_ == end_; }

private:
    std::uint32_t* p_;
    std::uint32_t* end_;
};

// Every input of sunOfLine beside the line and the hour's day temperatures;
// false where the computation traces as it goes, which must then run.
bool sunKey(const RunState& g, const LineSun& l, const ShadeDay& day, HourlyMemo::GlazedKey& words) {
    const int k = l.k;
    KeyWriter key(words);
    if (g.iwhen == 72612) return false;
    if (g.head(k) - g.sill(k) <= 0) return false;
    const bool fullYear = isFullYear(g);
    if (!fullYear && (g.tmon(l.month) < 1 || g.tmon(l.month) > 12)) return false;
    const int mon = fullYear ? l.month : g.tmon(l.month);
    const bool supplied = g.idnum1 > 2 && g.nflag(flag::SunlitFractionsSent);
    key.put(std::int32_t(l.ihour));
    key.put(std::int32_t(l.month));
    key.put(std::int32_t(l.face));
    key.put(l.alt);
    key.put(l.bearing);
    key.put(l.anginc);
    key.put(l.areax);
    key.put(l.shadeCode);
    key.put(l.smallBuilding);
    // Shading device and overhang.
    key.put(g.Strategy(row::ShadesCode, g.idnum1));
    key.put(g.ShdCtrl(k));
    key.put(fullYear);
    key.put(std::int32_t(mon));
    key.put(day.tPrev);
    key.put(day.tDayMax);
    key.put(day.tDayMean);
    key.put(g.COMHI);
    key.put(g.COMLOW);
    // In the experimental-data mode the people item carries the measured
    // blind closure; otherwise the hour's people gain decides nothing here.
    const bool measured = isMeasuredWeather(g) && !g.nflag(flag::PlotMeasuredOnly) && g.people <= 0 && g.fieldcode > 0;
    key.put(isMeasuredWeather(g));
    key.put(bool(g.nflag(flag::PlotMeasuredOnly)));
    key.put(g.people);
    key.put(g.fieldcode);
    key.put(measured ? g.Heat(15, l.ihour, l.month) : 0.0f);
    key.put(g.idnum1);
    key.put(supplied);
    key.put(supplied ? g.SunlitHM(k, l.ihour, mon) : 0.0f);
    key.put(g.facing(k));
    key.put(g.tilt(k));
    key.put(g.head(k));
    key.put(g.sill(k));
    key.put(g.OHANGD(k));
    key.put(g.OhangO(k));
    // Irradiation of the line's plane.
    key.put(g.GndRefl);
    key.put(g.sky(k));
    key.put(g.ground(k));
    key.put(g.HORIZ(l.ihour));
    key.put(g.BEAM(l.ihour));
    // The glass, or the door and its outside surface.
    key.put(g.Trans(k));
    key.put(g.Uwindo(k));
    key.put(g.Scoef(k));
    const bool door = g.Trans(k) <= 0;
    const int side = door ? doorSideOf(l, g) : 0;
    key.put(door ? g.absorb(side + 5) : 0.0f);
    key.put(door ? g.HsubO(side) : 0.0f);
    key.put(g.temp(l.ihour));
    key.put(g.Remitt);
    assert(key.full());
    return true;
}

// The sun's part of a line's hour: shading, irradiation and transmission.
// A door gives its sol-air temperature, a window its solar gain.
HourlyMemo::GlazedSun sunOfLine(RunState& g, const LineSun& l, const ShadeDay& day) {
    const int k = l.k, ihour = l.ihour;
    const float anginc = l.anginc, areax = l.areax, shadeCode = l.shadeCode;
    HourlyMemo::GlazedSun sun;
    float shadepct = 100, shgcfac = 1;
    SHADES(g, k, l.alt, l.bearing, anginc, sun.sunlit, l.month, ihour, shadepct, shgcfac, &day);
    float dni = 0, beamh = 0, skys = 0, grnds = 0, total = 0;
    INSOL(g, l.month, l.alt, g.tilt(k), anginc, g.GndRefl, g.sky(k), g.ground(k), dni, beamh, sun.beams, sun.diffh,
          skys, grnds, sun.glob, total, ihour);
    if (g.Trans(k) <= 0) {
        const int doorSide = doorSideOf(l, g);
        float absr = g.Scoef(k);
        if (!l.smallBuilding) {
            absr = g.absorb(doorSide + 5);
            g.Scoef(k) = absr;
        }
        SOLAIR(g, g.tilt(k), total, absr, g.HsubO(doorSide), g.temp(ihour), sun.gain);
        sun.door = true;
    } else {
        float ratio = 0, trans = g.Trans(k), u = g.Uwindo(k), inc = anginc;
        FRESNELL(inc, trans, u, sun.transx, ratio);
        float totsur = sun.beams * sun.sunlit * ratio + sun.diffh * g.sky(k) + sun.glob * g.ground(k) * g.GndRefl;
        if (anginc >= 89.99f) totsur = sun.diffh * g.sky(k);
        if (shadeCode >= 5.0f && shadeCode <= 11.0f && shadepct > 0) {
            totsur = totsur * shadepct / 100.0f;
            if (shadeCode == 9.0f) g.BLINDANG = 45;
        }
        sun.gain = areax * totsur * SHGCcomb(g.Scoef(k), shgcfac, shadeCode);
    }
    sun.transdl = g.TRANSDL;
    sun.blindang = g.BLINDANG;
    sun.scoef = g.Scoef(k);
    return sun;
}

}  // namespace

float SHGCcomb(float scoef, float shgcfac, float shadeCode) {
    const float lo = std::min(scoef, shgcfac), hi = std::max(scoef, shgcfac);
    return (shadeCode == 12.0f && lo < 1.0f) ? (hi * 0.2875f + 0.75f) * lo : scoef;
}

void GLAZED(RunState& g, int& month, int& ihour) {
    const float shadeCode = g.Strategy(row::ShadesCode, g.idnum1);
    if (shadeCode >= -4.0f && shadeCode <= 4.0f) {
        g.TRANSDL = 100;
        g.BLINDANG = 100;
    }
    for (int f = 1; f <= 5; ++f) g.fcavg(f) = 0;
    std::array<float, 5> widthTot{};
    float litArea = 0;
    int skylights = 0;  // skylight lines that took daylight this hour
    if (ihour < 1 || ihour > 24 || month < 1 || month > 12) {
        DBG_ERROR(g, "GLAZED hour or month outside the year: " + std::to_string(month) + " " + std::to_string(ihour));
        return;
    }
    const bool daylightHour = ihour >= g.DayHrFirst && ihour <= g.DayHrLast;
    const bool smallBuilding = isSmallBuilding(g);

    // The lines that have glass or a door, in their order.
    std::array<int, 25> live{};
    int nLive = 0;
    for (int k = 1; k <= 25; ++k)
        if (!(g.QTY(k) <= 0)) live[std::size_t(nLive++)] = k;
    const ShadeDay shadeDay = daylightHour ? shadeDayOf(g, ihour) : ShadeDay{};

    for (int i = 0; i < nLive; ++i) {
        int k = live[std::size_t(i)];
        const float areax = (g.head(k) - g.sill(k)) * g.width(k) * g.QTY(k);
        if (areax <= 0) continue;
        const int item = g.items(k);
        if (item < 1 || item > 17) {
            DBG_TRACE(g, "GLAZED line " + std::to_string(k) + " names no heat item, skipped: " + std::to_string(item));
            continue;
        }

        float transx = 0, anginc = 90, alt = 0, sunlit = 0;
        float beams = 0, diffh = 0, glob = 0;
        float flux = 0;
        bool doorDone = false;
        if (daylightHour) {
            const int face = standardFace(g, g.facing(k), g.tilt(k));
            float bearing = 0;
            if (face > 0) {
                anginc = g.SunInc(ihour, face);
                alt = g.SunAlt(ihour);
                bearing = g.SunAzm(ihour);
            } else {
                const bool zoneFormat = bool(g.nflag(flag::ZoneWeatherFile));
                const int sunMonth = zoneFormat ? month : g.tmon(month);
                const int day = zoneFormat ? -999 : g.tday(month);
                float rise = 0, set = 0, decl = 0;
                SUNRAY(g, g.slat, sunMonth, float(ihour), alt, bearing, rise, set, decl, g.facing(k), g.tilt(k), anginc,
                       day);
            }
            const LineSun line{k, month, ihour, face, alt, bearing, anginc, areax, shadeCode, smallBuilding};
            // The balance asks for every line twice an hour: the sun's part
            // is taken again when nothing it is computed from has changed.
            HourlyMemo::GlazedLine& memo = g.saved.hourly.glazed[std::size_t(k - 1)];
            HourlyMemo::GlazedKey key;
            const bool keyed = sunKey(g, line, shadeDay, key);
            HourlyMemo::GlazedSun sun;
            if (keyed && memo.valid && std::memcmp(memo.key.data(), key.data(), sizeof key) == 0) {
                sun = memo.sun;
                g.TRANSDL = sun.transdl;
                g.BLINDANG = sun.blindang;
                g.Scoef(k) = sun.scoef;
            } else {
                sun = sunOfLine(g, line, shadeDay);
                memo.valid = keyed;
                if (keyed) {
                    memo.key = key;
                    memo.sun = sun;
                }
            }
            transx = sun.transx;
            sunlit = sun.sunlit;
            beams = sun.beams;
            diffh = sun.diffh;
            glob = sun.glob;
            if (sun.door) {
                flux = g.Uwindo(k) * areax * (sun.gain - g.tempin);
                doorDone = true;
            } else {
                flux = sun.gain;
            }
        }
        if (!doorDone) {
            flux += g.Uwindo(k) * areax * (g.temp(ihour) - g.tempin);
            const bool insulated =
                flux <= 0 && g.Tmax(month) < g.COMLOW && g.Rnight(k) > 0 && !(daylightHour && occupiedHour(g, ihour));
            if (insulated) {
                if (g.Uwindo(k) <= 0) {
                    // A line without a conductance has nothing for the shutter to add to.
                    DBG_INT(g, "GLAZED Error Divide by zero line", 253);
                } else {
                    const float r = 1.0f / g.Uwindo(k) + g.Rnight(k);
                    if (r != 0) flux = areax * (g.temp(ihour) - g.tempin) / r;
                }
            }
        }
        g.Heat(item, ihour, month) += flux;

        if (!daylightHour || g.percentdl <= 0 || glob + diffh <= 0) continue;
        // Measured experimental daylight: exterior illuminances (code 2), or
        // the work-plane illuminance itself (3 and above).
        const bool measuredSky = isMeasuredWeather(g) && g.fieldcode == 2;
        const bool measuredPlane = isMeasuredWeather(g) && g.fieldcode >= 3;
        float skyc = 0, euw = 0, ekw = 0, egw = 0;
        if (measuredSky) {
            const float gl = g.GLOBmeasured(ihour, month), df = g.DIFFmeasured(ihour, month);
            const float sinAlt = std::sin(alt * kSunDegRad);
            const float beam = sinAlt > 0.0001f ? std::max((gl - df) / sinAlt, 0.0f) : 0.0f;
            const float onWindow = anginc < 89.99f ? beam * std::cos(anginc * kSunDegRad) : 0.0f;
            skyc = clearness(gl, df);
            euw = onWindow * transx * sunlit;
            ekw = df * g.sky(k) * g.Trans(k);
            egw = gl * g.ground(k) * g.GndRefl * g.Trans(k);
        } else {
            skyc = clearness(glob, diffh);
            euw = anginc < 89.99f ? kBeamEfficacy / kBtuPerW * beams * transx * sunlit : 0.0f;
            ekw = kSkyEfficacy / kBtuPerW * diffh * g.sky(k) * g.Trans(k);
            egw = kGroundEfficacy / kBtuPerW * glob * g.ground(k) * g.GndRefl * g.Trans(k);
        }
        const float measured = g.FCmeasured(ihour, month);
        float etotwp = 0, area = areax;
        if (isSkylight(item)) {
            float lit = 0;
            SKYILLUM(g, euw, ekw, egw, skyc, etotwp, lit, k, alt);
            if (measuredPlane && g.nflag(flag::WindowSwitch)) etotwp = measured;
            g.fcavg(5) += etotwp;
            litArea += lit;
            ++skylights;
        } else if (item <= 4) {
            if (g.Trans(k) > 0) {
                if (measuredPlane) etotwp = measured;
                else ILLUM(g, euw, ekw, egw, skyc, etotwp, area, k, alt, sunlit);
                g.fcavg(item) += etotwp * g.width(k) * g.QTY(k);
            }
            widthTot[item - 1] += g.width(k) * g.QTY(k);
        }
    }
    if (isMeasuredWeather(g) && g.nflag(flag::WindowSwitch) && g.fieldcode >= 3) {
        // The measured illuminance is the zone's own: it is not spread over
        // the facade, only kept as one value per face.
        for (int f = 1; f <= 4; ++f)
            if (widthTot[f - 1] > 0) g.fcavg(f) = g.fcavg(f) / widthTot[f - 1];
        if (skylights > 0) g.fcavg(5) = g.fcavg(5) / float(skylights);
        return;
    }
    faceAverages(g, widthTot, litArea);
}

int doorSide(const RunState& g, int k) {
    const int face = standardFace(g, g.facing(k), g.tilt(k));
    return face > 0 ? face : doorFace(g.facing(k), g.tilt(k));
}

}  // namespace znk
