#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/FixedText.hpp"
#include "platform/FileAccess.hpp"
#include "state/HourlyMemo.hpp"
#include "state/Types.hpp"

namespace znk {

// Values routines keep from one call to the next (first-call switches and the
// like). A fresh RunState starts them all anew.
struct Saved {
    // Member and target list of the library commands; only entry 1 is ever
    // filled in a run, the rest keep their values between calls.
    Int<D<9>> TESTC;

    // Energy by end use (row, scheme, plane: $, kBtu, kWh, lb CO2), kept from
    // the summary read at the start of a run to its write at the end.
    Real<D<28>, D<9>, D<4>> eCost;
    // City of the last zip-code line read, and whether one has been read.
    Text24 CityName;
    bool CityRead = false;

    // The scheme input file asked to move the scheme (its location-changed
    // flag as stored). The flag itself is raised by other rules as well, such
    // as rates that follow the location, which look the location up again
    // without moving the scheme.
    bool moveAsked = false;
    // The place the scheme runs at when the run does not take the location
    // its design record names: the one its results hold. The record keeps
    // what the user entered, so a later run can still take it.
    struct KeptLocation {
        int scheme = 0;  // 0: the run takes the record's location
        float zipcode = 0;
        // Row 4 names another place, which the run did not move to for want
        // of the location-changed flag (not a place the run could not look up).
        bool otherInRowFour = false;
    } keptLocation;
    // What the current scheme's input file, as read, records of the weather
    // its last run took (scheme 0: nothing read): an EPW file's site or a
    // zone's weather (flag 37), and the design temperatures that weather gave,
    // by which an EPW site was matched to its climate zone. The unformatted
    // form's results hold no place; this is what that form keeps of it.
    struct WeatherAsStored {
        int scheme = 0;
        bool weatherFile = false;
        float desmin = 0, desmax = 0;
    } weatherAsStored;
    // The climate zone the results hold, as the run found them: an EPW site
    // whose weather matches another zone is another place.
    std::int32_t heldZone = 0;
    // The scheme input file whose line 1510 names the EPW file of the
    // current load's site, where that is not the scheme's own: scheme 2 takes
    // scheme 1's site, named by scheme 1's file (scheme 0: the scheme's own).
    struct WeatherNamedBy {
        int scheme = 0;
        int form = 0;
    } weatherNamedBy;

    // The place and tariff of a combination's bill, as its tariff member's
    // results hold them (see tariffMember): taken back after the weather's
    // set-up, which would put those of the slot's own design in their place.
    struct CombinationTariff {
        int member = 0;  // 0: no combination was read in this run
        float zipcode = 0, fuelType = 0;
        std::int32_t ceczone = 0, electricZone = 0, gasZone = 0;
        bool revisedElectric = false, revisedFuel = false;  // the member's flags 82 and 83
        // The weather file of an EPW site, and the emission rows the
        // member's run counted by (flag 50 and Pollute(1-7, 1-2) when the
        // user revised them).
        FixedText<12> climateFile = FixedText<12>::zeros();
        std::int32_t electricityRow = 0, fuelRow = 0;
        bool pollutionRevised = false;
        std::array<float, 14> pollution{};
    } combinationTariff;
    // The members the console was last told a combination adds up: a library
    // command reads the combination again after the run's own reading, and
    // the line is said once.
    std::string membersTold;
    // The rate codes of a scheme a run replaced where the user typed them,
    // and what the line that says so tells: said at the run's end, only if
    // the scheme's record then holds the replacing codes. A run that fails
    // writes the record back as read, and a command that makes another
    // scheme current leaves its holder as read: the typed codes stay there.
    struct ReplacedCodes {
        int scheme = 0;
        bool electric = false, gas = false;  // which code was replaced
        float electricBy = 0, gasBy = 0;     // by what
        std::string what;                    // the line, after the scheme's name
        int copyOf = 0;                      // the scheme a library copy took them from (0 none)
    };
    std::vector<ReplacedCodes> replacedCodes;
    // The run's weather file could not be read: its header gave no site or
    // climate zone, and the site the scheme held before names no place this
    // run took. weatherUnreadFile is its name in the weather directory (empty
    // for a climate zone that has none).
    bool weatherUnread = false;
    std::string weatherUnreadFile;

    // The hourly weather reader's position in the run and the last value of
    // each field it takes, for a record that lacks one.
    struct WeatherReader {
        std::int32_t run = -1;                      // nCalcs of the run these belong to
        std::int32_t hourOfYear = 0;                // index of the year-long weather arrays
        std::int32_t records = 0;                   // records read in this run
        float dryBulb = 0, dewPoint = 0, wind = 0;  // C, C, m/s
    } weather;

    // A trace file was found to be a link or something else than a regular
    // file: the rest of the run writes no trace.
    bool traceRefused = false;

    // The hourly simulation's sun and sol-air results with their inputs.
    HourlyMemo hourly;

    // Each scheme's input file (by scheme 1-9) as the run first read it, in
    // the form it was read (0: not read), and its design record as it stood
    // then. A run that fails writes them back with only the flags that say
    // how it ended and its zeroed results: what the run derived on its way
    // would start the next run elsewhere, and the file on disk may by then
    // hold the run's own writes.
    struct InputAsRead {
        int form = 0;
        FileBytes bytes;
        std::array<float, 311> record{};  // rows 1-310
    };
    std::array<InputAsRead, 10> inputAsRead{};
    // The place the current scheme's results file brought (scheme 0: none
    // read, or a form that holds none). A run that fails stores it again:
    // the place it was moving to is taken only by a run that ends normally,
    // and the next run judges its move from what the results hold.
    struct PlaceAsRead {
        int scheme = 0;
        float zipcode = 0, FuelType = 0;
        std::int32_t ceczone = 0, ZipAux = 0, GrateZone = 0, ErateZone = 0;
    };
    PlaceAsRead placeAsRead;

    // What the design lacks, told once a run: the codes the last decoding
    // found naming nothing (a heating or cooling code without a system, a
    // wall code without a construction), and whether the trace has been told
    // of a building type without a schedule.
    struct DesignGaps {
        std::optional<float> heatingCode, coolingCode, wallCode;
        bool typeTraced = false;
        // A code the save would not store as entered, which the last
        // decoding replaced by the code it stores, so that the year is the
        // stored design's: the row, what it held, what the run takes and why.
        struct Replaced {
            int row = 0;
            float entered = 0, taken = 0;
            std::string why;
        };
        std::vector<Replaced> replaced;
    } gaps;
};

}  // namespace znk
