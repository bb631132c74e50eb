#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/Fortran.hpp"
#include "io/DBG_FUNC.hpp"
#include "io/DIR_FUNC.hpp"
#include "io/TextFile.hpp"
#include "reports/ReportSite.hpp"
#include "reports/Reports.hpp"
#include "state/Names.hpp"

namespace znk {

using namespace fortran;
namespace {

// A 24-character text of the project in its field: its control bytes written
// \xNN widen the field rather than cut the text.
std::string shownName(std::string_view text) {
    const std::string shown = TEXT_SHOWN(text.substr(0, 24));
    return fmtA(shown, int(std::max<std::size_t>(shown.size(), 24)));
}

constexpr std::array<std::string_view, 12> kMonthName{"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                      "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                      "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

// A line that is one CSV field but holds a user's text: quoted, with its
// quotes doubled, only when the text would otherwise split or unbalance it.
std::string csvField(std::string line) {
    if (line.find_first_of(",\"") == std::string::npos) return line;
    std::string out = "\"";
    for (char c : line) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string hourLine(float hour, const float (&v)[17]) {
    std::string line = fmtF(hour, 7, 0) + ",";
    for (float x : v) line += fmtF(x, 7, 0) + ",";
    return line;
}

// Hour, two temperatures as F7.0; fourteen figures as F7.2; carbon dioxide as F7.0.
std::string energyLine(float hour, const float (&v)[17]) {
    std::string line = fmtF(hour, 7, 0) + ",";
    for (int k = 0; k < 16; ++k) line += fmtF(v[k], 7, k < 2 ? 0 : 2) + ",";
    line += fmtF(v[16], 7, 0);
    return line;
}

}  // namespace

void KEEPCSV(RunState& g) {
    DBG_IN(g, "KEEPCSV");
    if (g.idnum1 < 1 || g.idnum1 > 10) {
        DBG_INT(g, "KEEPCSV: no report name for scheme", g.idnum1);
        DBG_OUT(g, "KEEPCSV");
        return;
    }
    const std::string name = "scheme" + std::to_string(g.idnum1 % 10) + ".csv";
    const std::string path = DIR_PATH(g, 2, name);
    const int col = g.idnum1 <= 9 ? g.idnum1 : 0;
    // Control bytes of a name are written \xNN, as on the console, so a name
    // can neither break the CSV line nor reach a terminal that shows the file.
    const std::string schemeName = col ? shownName(g.SchemeName(col).view()) : std::string(24, ' ');

    std::string text;
    // A failed run's tables hold the error end's zeros, which read as a
    // building that uses nothing unless the report says why.
    textLine(text, std::string(isSmallBuilding(g) ? " TORVE" : " VARN") + "  Heat Loads and Perfromance Data" +
                       (g.outcome.errorEnd ? ": the run failed, so every value below is zero" : ""));
    textLine(text, "      (to print use Courier 8 point Landscape. To save close and rename the file)");
    textLine(text, csvField("   Project: " + shownName(g.ProjectText.view()) +
                            "       Building Type: " + shownName(g.TypeText.view())));
    // A combination has no one place whose coordinates to give, nor a run
    // whose weather file could not be read.
    const RunSite site = runSite(g);
    textLine(text, csvField("   Climate File Name: " + runSiteText(site) +
                            (site.members.empty() && !site.weatherUnread ? "    Latitude =" + fmtF(g.slat, 7, 2) +
                                                        "  Longitude =" + fmtF(g.slon, 7, 2)
                                                  : std::string())));
    textLine(
        text,
        " ,,,,,,,,,\"Shows the average hourly value for the Month, Hour, and Category  (a negative value is a Heat Loss)\"");
    textLine(text,
             " ,,,,,,,,,For Monthly average hourly total multiply each Hourly value by the number of days per month");
    textLine(
        text,
        " ,,,,,,,,,For Monthly Building Total multiply the \"Average (all 24 hours)\" by days per month and by 24 hours");

    for (int m = 1; m <= 12; ++m) {
        textLine(text, " ");
        std::string monthLine;
        if (isFullYear(g))
            monthLine = " Month =" + fmtI(m, 3) + " = " + fmtA(kMonthName[std::size_t(m - 1)], 12) +
                        "   Scheme Number:" + fmtI(g.idnum1, 3) + "    " + schemeName;
        else
            monthLine = " Date=" + fmtI(g.tmon(m), 3) + "/" + fmtI(g.tday(m), 3) +
                        "   Scheme Number:" + fmtI(g.idnum1, 3) + " " + schemeName;
        textLine(text, csvField(monthLine));
        textLine(text, " ,Windows,,,,,Walls,,,,,,,Internal Loads");
        textLine(
            text,
            "Hour,South,West,North,East,Skylit,South,West,North,East,Roof,Floor,Slab,Lights,Equip,Occup,Vent/Inf,TOTAL");
        textLine(text, ",BTU,BTU,BTU,BTU,BTU,BTU,BTU,BTU,BTU,BTU,BTU,BTU,BTU,BTU,BTU,BTU,BTU");
        float mean[17] = {};
        for (int h = 1; h <= 24; ++h) {
            float v[17];
            for (int i = 1; i <= 17; ++i) {
                v[i - 1] = g.Heat(i, h, m);
                mean[i - 1] += g.Heat(i, h, m) / 24;
            }
            textLine(text, hourLine(float(h), v));
        }
        textLine(text, " Averages (all 24 Hours):");
        textLine(text, hourLine(24, mean));
        textLine(text, " ");
        textLine(
            text,
            " ,  Temperature,,Air,HVAC Systems,,Lights,Fans &,Appliances,,Solar,Solar,Water,Cost,Cost,Cost,Site,Total");
        textLine(
            text,
            " Hour,Out,InDoors,Changes,Heating,Cooling,Elect,Blowers,Elect,Fuel,PV,DHW,Heater,Elect,Fuel,Total,Energy,CO2");
        textLine(
            text,
            " ,(deg.F),(deg.F),(/hr),(kBTU),(kBTU),(kWh),(kWh),(kWh),(kBTU),(kWh),(kBTU),(kBTU),($/hr),($/hr),($/hr),(kWh),(pounds)");
        float CSVtot[17] = {};
        for (int h = 1; h <= 24; ++h) {
            const float heating = g.HVACLD(h, m) < 0 ? g.HVACLD(h, m) / 1000 : 0;
            const float cooling = g.STORED(h, m) > 0 ? g.STORED(h, m) / 1000 : 0;
            const float v[17] = {g.oatemp(h, m),
                                 g.IAtemp(h, m),
                                 g.AirVol(h, m),
                                 heating,
                                 cooling,
                                 g.Heat(13, h, m) / 3412,
                                 g.KWHRFA(h, m),
                                 g.EQkwhr(h, m),
                                 g.EQfuel(h, m) / 1000,
                                 g.PV(h, m),
                                 g.SHW(h, m) / 1000,
                                 g.WHener(h, m) / 1000,
                                 g.CostEl(h, m),
                                 g.CostFuel(h, m),
                                 g.CostEl(h, m) + g.CostFuel(h, m),
                                 g.SiteKWHR(h, m),
                                 g.TotalCO2(h, m)};
            for (int k = 0; k < 17; ++k) CSVtot[k] += v[k] / 24;
            textLine(text, energyLine(float(h), v));
        }
        textLine(text, " Averages (all 24 Hours):");
        textLine(text, energyLine(24, CSVtot));
        textLine(text, " ");
        textLine(text, " ");
    }
    if (!TEXT_WRITE(g, path, text)) DBG_TRACE(g, "KEEPCSV: could not write " + path);
    DBG_OUT(g, "KEEPCSV");
}

}  // namespace znk
