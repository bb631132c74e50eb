// The tariffs a scheme results file carries into the next bill: the rate
// zone that selects the built-in tariff, and the tariff the user revised.
#include <cstdio>
#include <string>
#include <string_view>

#include "files/InputBounds.hpp"
#include "files/SchemeInputLayout.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/IO_FUNC.hpp"
#include "state/Names.hpp"
#include "state/TariffKinds.hpp"

namespace znk {
namespace {

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

bool electricValue(std::string_view name) { return name.starts_with("E"); }

// One term of a price, as the formatted form holds it.
struct Term {
    const char* name;
    int line;
    float value;
};

// A kWh priced at base + adder + tier adder, in the order the bill adds them.
struct Price {
    std::string what;
    Term base, adder, tier;
    float value() const { return adder.value + tier.value + base.value; }
};

void refuseBelowZero(const std::string& path, const std::string& tariff, const Price& p) {
    const auto term = [](const Term& t) {
        return std::string(t.name) + " (line " + std::to_string(t.line) + ") " + number(t.value);
    };
    std::string sum = term(p.base) + " + " + term(p.adder);
    if (p.tier.name) sum += " + " + term(p.tier);
    throw ProjectRefused(path, tariff + " prices " + p.what + " kWh below zero: " + sum + " = " + number(p.value()) +
                                   " $/kWh; an adder may be a credit, but no kWh is priced below zero (" + path + ")");
}

// Whether calendar month mz lies in the season first..last, which runs over
// the year end when first is later than last (as the bill takes it).
bool inSeason(int mz, int first, int last) {
    if (first > last) return !(mz > last && mz < first);
    return !(mz < first || mz > last);
}

// The prices a revised electric tariff's zone bills one season's kWh by.
struct Season {
    bool billed = false;  // some month of the year falls in it
    bool free = true;     // every price of it is 0
    void take(float price) {
        if (price != 0.0f) free = false;
    }
};

// A revised electric tariff whose zone bills a season's kWh by prices that
// are all 0 would bill them at $0.00 as if that were the user's tariff. The
// prices a zone bills by need not be those the scheme holds a tariff in (the
// time-of-use lines of a scheme that has never been priced by one, the
// municipal winter rates of a scheme priced in zones 1-4): such zeros are
// prices nobody set, and the run is refused, naming the zone, the lines and
// what to do. The kWh themselves are counted whatever the prices.
void refuseUnpricedZone(RunState& g, const std::string& path, const std::string& revised, int scheme) {
    const int z = g.ErateZone;
    Season summer, winter;
    std::string prices;
    if (z >= 30) {
        // The small-building edition bills every month of a revised
        // time-of-use tariff at its winter rates.
        const bool small = isSmallBuilding(g);
        for (int m = 1; m <= 12; ++m) (small || inSeason(m, g.EwinMon1, g.EwinMon2) ? winter : summer).billed = true;
        for (Season* s : {&summer, &winter}) s->take(g.TouMeter);
        for (float r : {g.TouRateS2, g.TouRateS3, g.TouRateS4}) summer.take(r);
        for (float r : {g.TouRateW2, g.TouRateW3, g.TouRateW4}) winter.take(r);
        prices = "its meter charge and time-of-use rates (lines 10329-10335 of " +
                 std::string(schemeBaseName(scheme)) + std::string(schemeInputSuffix(g.readmode)) +
                 (small ? "; a revised tariff bills every month at the winter rates, lines 10333-10335)" : ")");
    } else {
        for (int m = 1; m <= 12; ++m) (inSeason(m, g.EwinMon1, g.EwinMon2) ? winter : summer).billed = true;
        if (z == -1 || z == -2) {
            for (float r : {g.ErateT1, g.ErateT2}) summer.take(g.EAdder + r);
            for (float r : {g.ErateWT1, g.ErateWT2}) winter.take(g.EAdder + r);
            prices = "its summer rates (lines 7040 and 7041), winter rates (7669 and 7670) and adder (7048)";
        } else if (z >= 1 && z <= 4) {
            for (float a : {g.EAddS1, g.EAddS2, g.EAddS3, g.EAddS4}) summer.take(g.EAdder + a + g.ErateT2);
            for (float a : {g.EAddW1, g.EAddW2, g.EAddW3, g.EAddW4}) winter.take(g.EAdder + a + g.ErateT1);
            prices = "its winter and summer base rates (lines 7040 and 7041), adder (7048) and tier adders "
                     "(7672-7675 summer, 7677-7680 winter)";
        } else {
            for (float r : {g.ErateT1, g.ErateT2, g.ErateT3, g.ErateT4, g.ErateT5}) {
                summer.take(r);
                winter.take(r);
            }
            prices = "its tier rates (lines 7040, 7041 and 7067-7069)";
        }
    }
    const char* season = summer.billed && summer.free ? "summer" : winter.billed && winter.free ? "winter" : nullptr;
    if (!season) return;
    throw ProjectRefused(path, revised + " bills electric rate zone " + std::to_string(z) +
                                   " (line 7037) by prices that are all 0 in " + season + ": " + prices +
                                   " are 0, so its " + season + " kWh would be billed at $0.00; write the tariff's prices there, or "
                                   "choose a zone whose prices the scheme holds (" + path + ")");
}

}  // namespace

int resultsTariffLine(std::string_view name) {
    // Where the scheme results layout puts each value the next bill takes
    // again, counted as an editor counts the formatted file's lines.
    struct At {
        std::string_view name;
        int line;
    };
    static constexpr At kLines[] = {
        {"GasBase", 7009},   {"GasOver", 7010},   {"GasBaseS", 7013},  {"GasOverS", 7014},  {"GCustomChg", 7016},
        {"GwinMon1", 7018},  {"GwinMon2", 7019},  {"GBaseW", 7021},    {"GBaseS", 7028},    {"EwinMon1", 7038},
        {"EwinMon2", 7039},  {"ErateT1", 7040},   {"ErateT2", 7041},   {"EMeterDay", 7042}, {"EAdder", 7048},
        {"EBaseW", 7053},    {"EBaseS", 7060},    {"ErateT3", 7067},   {"ErateT4", 7068},   {"ErateT5", 7069},
        {"PropPrice", 7667}, {"OilPrice", 7668},  {"ErateWT1", 7669},  {"ErateWT2", 7670},  {"EAddS1", 7672},
        {"EAddS2", 7673},    {"EAddS3", 7674},    {"EAddS4", 7675},    {"EAddW1", 7677},    {"EAddW2", 7678},
        {"EAddW3", 7679},    {"EAddW4", 7680}};
    for (const At& at : kLines)
        if (at.name == name) return at.line;
    return 0;
}

std::string revisedTariffHolding(const RunState& g, std::string_view name) {
    // A move replaces revised tariffs with the built-in ones of the new place.
    if (g.nflag(flag::LocationChanged)) return {};
    const std::string scheme = " of scheme " + std::to_string(g.idnum1);
    if (electricValue(name))
        return g.nflag(flag::AdvancedElectricRates) ? "the revised electric tariff" + scheme + " (flag 82)" : "";
    return g.nflag(flag::AdvancedFuelRates) ? "the revised gas tariff" + scheme + " (flag 83)" : "";
}

void refuseResultsTariff(RunState& g, const std::string& path, int scheme) {
    if (!g.io.refuseDamaged) return;
    const int z = g.ErateZone;
    const std::string revised = revisedTariffHolding(g, "ErateT1");
    if (revised.empty()) {
        // The built-in tariff is looked up by the zone; 0 is the built-in location's.
        if (z != 0 && !tariff::electricZoneSelectsTariff(z))
            IO_DAMAGED(g, path,
                       "line 7037 of the formatted form, the electric rate zone (ErateZone), is " + std::to_string(z) +
                           ", which selects no tariff: the zones with a tariff are " +
                           tariff::kElectricZonesWithTariff + ", or 0 for the built-in location's");
        return;
    }
    // A revised tariff is billed as the user entered it: in the municipal
    // zones every rate with the adder, in zones 1-4 the season's base rate
    // with the adder and the tier's adder.
    const Term adder{"EAdder", 7048, g.EAdder};
    const Term none{nullptr, 0, 0.0f};
    if (z == -1 || z == -2) {
        const Price prices[] = {{"summer tier-1", {"ErateT1", 7040, g.ErateT1}, adder, none},
                                {"summer tier-2", {"ErateT2", 7041, g.ErateT2}, adder, none},
                                {"winter tier-1", {"ErateWT1", 7669, g.ErateWT1}, adder, none},
                                {"winter tier-2", {"ErateWT2", 7670, g.ErateWT2}, adder, none}};
        for (const Price& p : prices)
            if (p.value() < 0.0f) return refuseBelowZero(path, revised, p);
    } else if (z >= 1 && z <= 4) {
        const float summer[4] = {g.EAddS1, g.EAddS2, g.EAddS3, g.EAddS4};
        const float winter[4] = {g.EAddW1, g.EAddW2, g.EAddW3, g.EAddW4};
        static const char* const kSummer[4] = {"EAddS1", "EAddS2", "EAddS3", "EAddS4"};
        static const char* const kWinter[4] = {"EAddW1", "EAddW2", "EAddW3", "EAddW4"};
        for (int t = 0; t < 4; ++t) {
            const std::string tier = "tier-" + std::to_string(t + 1);
            const Price s{"summer " + tier, {"ErateT2", 7041, g.ErateT2}, adder, {kSummer[t], 7672 + t, summer[t]}};
            if (s.value() < 0.0f) return refuseBelowZero(path, revised, s);
            const Price w{"winter " + tier, {"ErateT1", 7040, g.ErateT1}, adder, {kWinter[t], 7677 + t, winter[t]}};
            if (w.value() < 0.0f) return refuseBelowZero(path, revised, w);
        }
    }
    refuseUnpricedZone(g, path, revised, scheme);
}

}  // namespace znk
