#include "reports/ReportSite.hpp"

#include "core/FixedText.hpp"
#include "state/Names.hpp"

namespace znk {

std::string runClimateText(const RunState& g) {
    const std::string zone = "climate zone " + std::to_string(g.ceczone);
    if (g.nflag(flag::ZoneWeatherFile)) return zone + " (zone" + std::to_string(g.ceczone) + ".txh)";
    return std::string(g.SiteName.trimmed()) + ", " + zone;
}

bool runInClimateZones(const RunState& g) {
    return g.nflag(flag::CaliforniaZone) ||
           (g.nflag(flag::ZoneWeatherFile) && g.ceczone >= 1 && g.ceczone <= 16);
}

}  // namespace znk
