/*
 * Gives each hour's heating and cooling set points from the building type's schedules in RunState,
 * and reports on the console what a small-building run's type leaves out. A set-point kind whose
 * schedule is 0 in every hour, or any kind of a type outside 1-24, yields the never-heated or
 * never-cooled mark instead of a temperature. tellBuildingTypeGaps checks in order: a type outside
 * 1-20, then a type with no schedules at all; either of these prints one line and returns.
 * Otherwise it may print both a missing-set-point line and a no-electric-load line.
 */
#include "simulation/TypeSchedules.hpp"

#include <vector>

#include "io/DBG_FUNC.hpp"
#include "state/Names.hpp"

namespace znk {

namespace {

// Types outside 1-24 are rejected before Schedules is indexed with them.
bool libraryType(int t) { return t >= 1 && t <= 24; }

// Whether every hour of every schedule of building type t (1-20) is 0: the
// schedule file holds none for it.
bool schedulesEmpty(const RunState& g, int t) {
    for (int k = 1; k <= schedule::Kinds; ++k)
        for (int h = 1; h <= 24; ++h)
            if (g.Schedules(h, k, t) != 0) return false;
    return true;
}

std::string typeName(const RunState& g, int t) {
    // Keeps at most 24 characters of the stored name. If the name is all spaces, find_last_not_of
    // gives npos, npos + 1 wraps to 0, and the whole string is erased.
    std::string name(g.BldgTypeNames(t).view().substr(0, 24));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// The types 1-20 whose schedules the file holds, as "1-5, 7, 8 and 10-15".
std::string typesWithSchedules(const RunState& g) {
    std::vector<std::pair<int, int>> runs;
    for (int t = 1; t <= 20; ++t) {
        if (schedulesEmpty(g, t)) continue;
        // A type that directly follows the end of the last run extends that run. For example,
        // types 1, 2, 3 and 5 give the runs (1,3) and (5,5).
        if (!runs.empty() && runs.back().second == t - 1) runs.back().second = t;
        else runs.emplace_back(t, t);
    }
    if (runs.empty()) return "none of the types 1-20";
    std::vector<std::string> parts;
    for (const auto& [from, to] : runs) {
        // Runs of three or more types print as a range. Shorter runs print each type on its own,
        // so (7,8) gives "7" and "8".
        if (to - from >= 2) parts.push_back(std::to_string(from) + "-" + std::to_string(to));
        else
            for (int t = from; t <= to; ++t) parts.push_back(std::to_string(t));
    }
    // The word is plural when there are several parts or the only part is a range: "type 4" but
    // "types 1-3".
    std::string text = "type" + std::string(parts.size() > 1 || runs[0].first != runs[0].second ? "s " : " ");
    for (std::size_t k = 0; k < parts.size(); ++k)
        text += (k == 0 ? "" : k + 1 == parts.size() ? " and " : ", ") + parts[k];
    return text;
}

// Total of rows 1-8 in one column of the appliance screen.
float applianceColumn(const RunState& g, int column) {
    float sum = 0;
    for (int r = 1; r <= 8; ++r) sum += g.Appliance(r, column);
    return sum;
}

// Whether the run gives the building no electricity for lights or equipment
// in any hour: no lighting density, no plug or refrigeration density (in
// schemes 1 and 2 the type's, in the others the scheme's own), and nothing
// on the appliance screen that the type's schedules run.
bool noElectricLoads(const RunState& g) {
    const int t = g.ntype;
    const bool fromTables = g.idnum1 <= 2;
    const float plug = fromTables ? g.DVALUEnr(4, t) : g.EEheatPhr;
    const float refrigeration = fromTables ? g.DVALUEnr(9, t) : g.REheatPhr;
    // Columns 2, 3 and 6 always count. Columns 4 and 5 are added only for type 10.
    float screen = applianceColumn(g, 2) + applianceColumn(g, 3) + applianceColumn(g, 6);
    if (t == 10) screen += applianceColumn(g, 4) + applianceColumn(g, 5);
    // Any value of 0 or below counts as no load, so a negative density also passes.
    return g.LIGHTS <= 0 && plug <= 0 && refrigeration <= 0 && screen <= 0;
}

}  // namespace

bool setPointScheduled(const RunState& g, int kind) {
    if (!libraryType(g.ntype)) return false;
    for (int h = 1; h <= 24; ++h)
        if (g.Schedules(h, kind, g.ntype) != 0) return true;
    return false;
}

// The hour is not range-checked here; it is used directly as the schedule row.
float scheduledSetPoint(const RunState& g, int hour, int kind) {
    if (!setPointScheduled(g, kind))
        return kind == schedule::HeatingSetPoint ? schedule::NeverHeated : schedule::NeverCooled;
    return float(g.Schedules(hour, kind, g.ntype));
}

void tellBuildingTypeGaps(RunState& g, const std::string& scheme) {
    // Only small-building runs get these messages.
    if (!isSmallBuilding(g)) return;
    const int t = g.ntype;
    const std::string nothing =
        "people, lights, equipment and thermostats follow no schedule, so the building is "
        "neither lit, powered, heated nor cooled (the scheme's schedule file holds schedules "
        "for " +
        typesWithSchedules(g) + ")";
    // This check and the next return after their single line. The set-point and load lines are
    // therefore printed only for a type 1-20 that has some schedule.
    if (t < 1 || t > 20)
        return CONSOLE_ERROR(g, scheme + "the design names no building type (" + std::to_string(t) +
                                    ", not one of the types 1-20): " + nothing);
    const std::string type = "building type " + std::to_string(t) + " (" + typeName(g, t) + ")";
    if (schedulesEmpty(g, t))
        return CONSOLE_ERROR(g, scheme + type + " has no schedules in the scheme's schedule file: " + nothing);
    const bool heated = setPointScheduled(g, schedule::HeatingSetPoint);
    const bool cooled = setPointScheduled(g, schedule::CoolingSetPoint);
    // A single line names heating, cooling or both, whichever has no nonzero hour.
    if (!heated || !cooled)
        CONSOLE_ERROR(g, scheme + type + " has no " +
                             (!heated && !cooled ? "heating or cooling"
                              : !heated          ? "heating"
                                                 : "cooling") +
                             " set points in the scheme's schedule file (0 in every hour), so the building is never " +
                             (!heated && !cooled ? "heated or cooled"
                              : !heated          ? "heated"
                                                 : "cooled"));
    // This check does not depend on the set-point check, so one run can print both lines.
    if (noElectricLoads(g))
        CONSOLE_ERROR(g, scheme + type + " has no lighting, plug or refrigeration load " +
                             (g.idnum1 <= 2 ? "in the building-type tables" : "in the scheme") +
                             " (0 W/sq ft) and none on the appliance screen, so its lights and equipment use no "
                             "electricity: the year's electricity is that of its heating, cooling, fans and water "
                             "heating");
}

}  // namespace znk
