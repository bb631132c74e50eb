// The schedule library and the sample day the kernel starts with.
#include "state/Builtin.hpp"
#include "state/BuiltinTable.hpp"

namespace znk::builtin {
namespace {

using Library = Int<Dim<-1, 25>, D<16>, D<24>>;

// Lines name their building type and kind; every schedule not listed is zero.
constexpr Stored<Library> libraryOf(Lines<std::int32_t> lines) {
    constexpr std::size_t slots = 27, kinds = 16, types = 24;
    Stored<Library> s{};
    std::array<bool, kinds * types> seen{};
    for (const auto& line : lines) {
        if (line.size() != 4 + 24) throw std::length_error("schedule line needs type, kind, number, unit and 24 hours");
        const std::int32_t* v = line.begin();
        const std::int32_t type = v[0], kind = v[1];
        if (type < 1 || type > std::int32_t(types) || kind < 1 || kind > std::int32_t(kinds))
            throw std::out_of_range("schedule type or kind out of range");
        const std::size_t which = std::size_t(kind - 1) + kinds * std::size_t(type - 1);
        if (seen[which]) throw std::logic_error("schedule listed twice");
        seen[which] = true;
        std::size_t at = slots * which;  // slot -1: the schedule number, slot 0: the unit, then the hours
        for (std::size_t k = 2; k < line.size(); ++k) s[at++] = v[k];
    }
    return s;
}

constexpr auto kSchedules = libraryOf({
#include "state/data/Schedules.inc"
});

// Share of a house's daily internal gains that falls in each hour.
constexpr std::array<float, 24> kPeopleSched{0.024f, 0.022f, 0.021f, 0.021f, 0.021f, 0.026f, 0.038f, 0.059f,
                                             0.056f, 0.06f,  0.059f, 0.046f, 0.045f, 0.03f,  0.028f, 0.031f,
                                             0.057f, 0.064f, 0.064f, 0.053f, 0.05f,  0.055f, 0.044f, 0.027f};

}  // namespace

Library Schedules() { return load<Library>(kSchedules); }

Real<D<24>> PeopleSched() { return load<Real<D<24>>>(kPeopleSched); }

// The day a run starts with, before the schedule routine rebuilds it: the
// default house's lights on from 8 to 18; its whole internal gain of
// 20000 + 15 Btu per sq ft a day (50000 Btu for 2000 sq ft) spread over the
// hours like the occupancy (Btu/h), which is what the test-case ventilation
// runs take as their equipment gain; and the occupancy fraction itself.
Real<D<3>, D<24>> sampleDay() {
    constexpr float lightsOn = 8, lightsOff = 18, dailyGain = 20000 + 15 * 2000;
    Real<D<3>, D<24>> day;
    for (int h = 1; h <= 24; ++h) {
        const float share = kPeopleSched[std::size_t(h - 1)];
        day(1, h) = (h >= lightsOn && h <= lightsOff) ? 1.0f : 0.0f;
        day(2, h) = dailyGain * share;
        day(3, h) = share;
    }
    return day;
}

}  // namespace znk::builtin
