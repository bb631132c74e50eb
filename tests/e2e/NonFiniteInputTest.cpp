// Values that are no numbers, or numbers far beyond any building, in the
// design record and the scheme input file: every run on such a project either
// ends normally with finite results or refuses the project and leaves it as
// it was. The runs go through the kernel's entry in this process, each on a
// fresh state.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "support/ZoneWeatherFixture.hpp"
#include "frame/ZNKMAIN.hpp"
#include "support/SharedData.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Bad {
    const char* name;
    float value;
};
constexpr Bad kBadValues[] = {{"NaN", kNaN}, {"Infinity", kInf}, {"1e30", 1e30f}};

// A scheme variable of the scheme input file, reached in a state.
struct Variable {
    const char* name;
    float& (*in)(RunState&);
};
// clang-format off
#define ZNK_VARIABLE(expr) Variable{#expr, [](RunState& s) -> float& { return s.expr; }}
// clang-format on
const Variable kVariables[] = {
    ZNK_VARIABLE(ewdim),     ZNK_VARIABLE(nsdim),     ZNK_VARIABLE(FLtoFL),    ZNK_VARIABLE(FLtoCE),
    ZNK_VARIABLE(floors),    ZNK_VARIABLE(AreaT),     ZNK_VARIABLE(Volume),    ZNK_VARIABLE(AirChg),
    ZNK_VARIABLE(people),    ZNK_VARIABLE(PeopleOn),  ZNK_VARIABLE(PeopleOff), ZNK_VARIABLE(LIGHTS),
    ZNK_VARIABLE(LightsOn),  ZNK_VARIABLE(LightsOff), ZNK_VARIABLE(EQPT),      ZNK_VARIABLE(EquipOn),
    ZNK_VARIABLE(EquipOff),  ZNK_VARIABLE(desmax),    ZNK_VARIABLE(desmin),    ZNK_VARIABLE(slat),
    ZNK_VARIABLE(Area(1)),   ZNK_VARIABLE(Uval(1)),   ZNK_VARIABLE(Tmax(7)),   ZNK_VARIABLE(tmin(1)),
    ZNK_VARIABLE(facing(1)), ZNK_VARIABLE(width(1)),  ZNK_VARIABLE(head(1)),   ZNK_VARIABLE(Uwindo(1)),
    ZNK_VARIABLE(Scoef(1)),  ZNK_VARIABLE(QTY(1)),    ZNK_VARIABLE(slon),      ZNK_VARIABLE(Altitude),
    ZNK_VARIABLE(AChMAX),    ZNK_VARIABLE(SETBKU),    ZNK_VARIABLE(WHef),      ZNK_VARIABLE(SLA),
    ZNK_VARIABLE(COMLOW),    ZNK_VARIABLE(GndRefl),   ZNK_VARIABLE(PBTUH),     ZNK_VARIABLE(Area(11)),
};
#undef ZNK_VARIABLE

std::string bytesOf(float v) {
    const auto w = std::bit_cast<std::uint32_t>(v);
    std::string b(4, '\0');
    for (int k = 0; k < 4; ++k) b[std::size_t(k)] = char((w >> (8 * k)) & 0xFF);
    return b;
}

// Schemes 1 and 2 always run the whole year; twelve typical days are run as
// scheme 3, as the front end runs them.
int schemeOf(bool fullYear) { return fullYear ? 1 : 3; }

// Row r of a scheme in the binary strategy file: a 12-byte header, rows
// 1-200 of the nine schemes, then rows 201-310 of the nine schemes.
std::size_t strategyOffset(int r, int scheme) {
    const int ordinal = r <= 200 ? 200 * (scheme - 1) + r - 1 : 9 * 200 + 110 * (scheme - 1) + (r - 201);
    return 12 + 4 * std::size_t(ordinal);
}

// Where a written text holds a number that is not finite, in the words of
// the kernel's text forms or a C library's, with what surrounds it; empty
// when it holds none. A word counts when it stands as a number: after the
// text's start, a blank, a field or list separator, a sign or an equals
// sign, and before a blank, a separator or the end ("Vent/Inf" is a
// heading, not a number). Any case.
std::string nonFiniteAt(const std::string& text) {
    const auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto opens = [&](char c) { return isBlank(c) || (c != '\0' && std::strchr(",;=(+-", c) != nullptr); };
    const auto closes = [&](char c) { return isBlank(c) || (c != '\0' && std::strchr(",;)", c) != nullptr); };
    const auto wordAt = [&](std::size_t at, std::string_view word) {
        if (text.size() - at < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (std::tolower(static_cast<unsigned char>(text[at + k])) != word[k]) return false;
        const std::size_t end = at + word.size();
        return end == text.size() || closes(text[end]);
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (at > 0 && !opens(text[at - 1])) continue;
        if (wordAt(at, "nan") || wordAt(at, "inf") || wordAt(at, "infinity")) {
            const std::size_t from = at > 0 ? at - 1 : 0;  // with the character before, as found
            return text.substr(from > 60 ? from - 60 : 0, 120);
        }
    }
    return "";
}

class NonFiniteInput : public test::ZoneWeatherFixture {
protected:
    // A new project of the edition on the zone's weather, made current for
    // scheme 1 and a whole year, or for scheme 3 (scheme 1's record) and
    // twelve typical days.
    Files project(bool smallBuilding, bool fullYear, const std::function<void(RunState&)>& more = {}) {
        return newProject(smallBuilding, schemeOf(fullYear), more);
    }
    static std::string schemeInput(bool fullYear) { return "scheme" + std::to_string(schemeOf(fullYear)) + "b.dat"; }

    // Where each scheme variable sits in the binary scheme input file: the
    // one place its bytes change when it is set to an unmistakable value.
    std::map<std::string, std::size_t> variableOffsets(bool smallBuilding, bool fullYear,
                                                       const std::function<bool(const Variable&)>& wanted) {
        std::map<std::string, std::size_t> at;
        const float marker = 1234567.875f;
        for (const Variable& v : kVariables) {
            if (!wanted(v)) continue;
            const std::string bytes =
                project(smallBuilding, fullYear, [&](RunState& s) { v.in(s) = marker; })[schemeInput(fullYear)];
            const std::size_t first = bytes.find(bytesOf(marker));
            EXPECT_NE(first, std::string::npos) << v.name;
            EXPECT_EQ(bytes.find(bytesOf(marker), first + 1), std::string::npos) << v.name;
            at[v.name] = first;
        }
        return at;
    }

    struct Tally {
        int computed = 0, refused = 0;
    };
    // One run of the project with one value replaced in one file: a normal
    // end (or the error end) whose written files hold only finite numbers, or a refusal naming
    // the damaged file that leaves every file as it was.
    void runWith(const Files& base, const std::string& file, std::size_t offset, float value, Tally& tally) {
        Files before = base;
        if (!file.empty()) {
            ASSERT_LE(offset + 4, before[file].size());
            before[file].replace(offset, 4, bytesOf(value));
        }
        restore(before);
        os.console.clear();
        // Read in binary, written formatted: every number the run writes is text.
        const int status = runKernel(os, args({"-rb", "-wf"}));
        const Files after = snapshot();
        std::string console;
        for (const auto& line : os.console) console += line + "\n";
        if (status == kExitDamaged) {
            ++tally.refused;
            // Named as the damaged file read, or as a value the run would
            // derive from it and store that the next run could not read back.
            if (console.find("the run would store ") == std::string::npos) {
                EXPECT_NE(console.find(file.empty() ? "?" : file), std::string::npos) << console;
            }
            EXPECT_TRUE(after == before) << "a refused run changed the project";
            return;
        }
        // A value the model cannot balance ends in the error end: computed
        // too, its results zeroed and written.
        ASSERT_TRUE(status == kExitNormal || status == kExitErrorEnd) << status << "\n" << console;
        ++tally.computed;
        for (const auto& [name, bytes] : after) {
            auto was = before.find(name);
            if (was != before.end() && was->second == bytes) continue;
            EXPECT_EQ(nonFiniteAt(bytes), "") << name << " holds a number that is not finite";
        }
    }
};

// Numbers no building has, in the design rows and scheme variables whose
// products and sums the simulation takes them into: the run refuses the
// project before it computes, naming the row or variable, and leaves every
// file as it was; the largest a building may have still computes.
TEST_F(NonFiniteInput, SizesBeyondAnyBuildingAreRefusedNamingTheRowOrVariable) {
    struct Case {
        const char* where;  // a design row "8", or a scheme variable's name
        float value;
        const char* named;  // what the console line names; empty: the run computes
    };
    const Case cases[] = {
        {"8", 1e30f, "design row 8 (floor area"},
        {"8", 1.5e8f, "design row 8 (floor area"},
        {"12", 3e38f, "design row 12 (east-west dimension"},
        {"13", 3e38f, "design row 13 (north-south dimension"},
        {"14", 1e30f, "design row 14 (number of floors"},
        {"15", 1e30f, "design row 15 (floor-to-ceiling height"},
        {"62", 1e30f, "design row 62 (window quantity"},
        {"63", 3e38f, "design row 63 (window width"},
        {"64", -3e38f, "design row 64 (window height"},
        {"COMLOW", 1e30f, "the scheme variable COMLOW (lowest comfortable temperature"},
        {"COMLOW", 1000, "the scheme variable COMLOW (lowest comfortable temperature"},
        {"GndRefl", 3e38f, "the scheme variable GndRefl (ground reflectance"},
        {"PBTUH", 3e38f, "the scheme variable PBTUH (heat of a person"},
        {"Area(11)", 1e30f, "the scheme variable Area(11) (envelope area"},
        {"AreaT", 3e38f, "the scheme variable AreaT (floor area"},
        // As large as they may be: the design is taken (it may still be a
        // building the hourly balance cannot hold, which is its error end, or
        // one whose year would store a value no building has, refused).
        {"8", 1e8f, ""},
        {"12", 1e5f, ""},
        {"14", 1000, ""},
        {"63", 1000, ""},
        {"COMLOW", 200, ""},
    };
    for (bool smallBuilding : {false, true}) {
        SCOPED_TRACE(smallBuilding ? "small building" : "house");
        const std::map<std::string, std::size_t> offsets = variableOffsets(smallBuilding, true, [&](const Variable& v) {
            for (const Case& c : cases)
                if (c.where == std::string(v.name)) return true;
            return false;
        });
        // Scheme 1 over the year: its window lines are decoded from the record.
        Files base = project(smallBuilding, true);
        // The first window line is in the design record, so its rows are decoded.
        base["stratb.dat"].replace(strategyOffset(62, 1), 4, bytesOf(6));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.where) + " = " + std::to_string(c.value));
            Files before = base;
            if (std::isdigit(static_cast<unsigned char>(c.where[0])))
                before["stratb.dat"].replace(strategyOffset(std::atoi(c.where), 1), 4, bytesOf(c.value));
            else
                before[schemeInput(true)].replace(offsets.at(c.where), 4, bytesOf(c.value));
            restore(before);
            os.console.clear();
            const int status = runKernel(os, args({"-rb", "-wb"}));
            std::string console;
            for (const auto& line : os.console) console += line + "\n";
            if (*c.named == '\0') {
                // Or refused for a value it would derive and store that the
                // next run could not read back (the default house's volume
                // under the largest floor gives air changes no building has;
                // a window 1000 ft wide, glass beyond its wall), the project
                // as it was.
                if (status == kExitDamaged && console.find("the run would store ") != std::string::npos) {
                    EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
                    continue;
                }
                EXPECT_NE(status, kExitDamaged) << console;
                EXPECT_NE(status, kExitNotWritten) << console;
                EXPECT_EQ(console.find("could not write"), std::string::npos) << console;
                continue;
            }
            EXPECT_EQ(status, kExitDamaged) << console;
            EXPECT_NE(console.find(c.named), std::string::npos) << console;
            EXPECT_EQ(console.find("could not write"), std::string::npos) << console;
            EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
        }
    }
}

struct Matrix {
    bool smallBuilding, fullYear;
    Bad bad;
};

// The case as gtest names it in test lists and failures.
void PrintTo(const Matrix& m, std::ostream* os) {
    *os << (m.smallBuilding ? "small building" : "house") << ", " << (m.fullYear ? "365 days" : "12 days") << ", "
        << m.bad.name;
}

class DesignRecordMatrix : public NonFiniteInput, public ::testing::WithParamInterface<Matrix> {};

// Rows the house and the small building turn most on (floor area,
// dimensions, floors, ceiling height, the first window line).
bool keyRow(int r) { return r == 8 || (r >= 12 && r <= 15) || (r >= 62 && r <= 67); }

// NaN goes into every row of twelve days; the other values, and the year,
// into the key rows and every tenth row. ZNK_FULL_MATRIX puts every value
// into every row (some twenty minutes in a debug build).
bool runRow(int r, const Matrix& m) {
    if (std::getenv("ZNK_FULL_MATRIX") || keyRow(r)) return true;
    if (m.fullYear) return r % 10 == 0 && std::isnan(m.bad.value);
    return std::isnan(m.bad.value) || r % 10 == 0;
}

bool runVariable(const Variable& v, const Matrix& m) {
    if (std::getenv("ZNK_FULL_MATRIX") || std::string(v.name) == "LightsOn" || std::string(v.name) == "AreaT")
        return true;
    return !m.fullYear;
}

TEST_P(DesignRecordMatrix, EveryRowAndSchemeVariableComputesOrIsRefused) {
    const Matrix m = GetParam();
    Tally tally;
    const std::map<std::string, std::size_t> offsets =
        variableOffsets(m.smallBuilding, m.fullYear, [&](const Variable& v) { return runVariable(v, m); });
    const Files base = project(m.smallBuilding, m.fullYear);
    // The project as made must itself run clean.
    runWith(base, "", 0, 0, tally);
    ASSERT_EQ(tally.refused, 0);
    for (int r = 1; r <= 310; ++r) {
        if (!runRow(r, m)) continue;
        SCOPED_TRACE("design row " + std::to_string(r));
        runWith(base, "stratb.dat", strategyOffset(r, schemeOf(m.fullYear)), m.bad.value, tally);
    }
    for (const Variable& v : kVariables) {
        if (!runVariable(v, m)) continue;
        SCOPED_TRACE(v.name);
        runWith(base, schemeInput(m.fullYear), offsets.at(v.name), m.bad.value, tally);
    }
    std::cout << "[ matrix   ] " << tally.computed << " runs computed, " << tally.refused << " refused\n";
}

std::vector<Matrix> matrixCases() {
    std::vector<Matrix> all;
    for (bool smallBuilding : {false, true})
        for (bool fullYear : {false, true})
            for (const Bad& bad : kBadValues) all.push_back({smallBuilding, fullYear, bad});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EditionsRunLengthsAndValues, DesignRecordMatrix, ::testing::ValuesIn(matrixCases()),
                         [](const auto& p) {
                             std::string v = p.param.bad.name;
                             if (v == "1e30") v = "Huge";
                             return std::string(p.param.smallBuilding ? "SmallBuilding" : "House") +
                                    (p.param.fullYear ? "365Days" : "12Days") + v;
                         });

}  // namespace
}  // namespace znk
