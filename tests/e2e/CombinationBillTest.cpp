// A combination's bill follows from its members alone, and every run of it
// writes what the next one does. The slot a combination lives in was made by
// copying a member (201) wherever that member stood then, or by copying the
// combination itself; its code may list the members in any order. None of
// that may show in the bill or in any file the run writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "files/ProjectFiles.hpp"
#include "frame/ZNKMAIN.hpp"
#include "state/Names.hpp"
#include "support/CachedProject.hpp"
#include "support/FormattedLines.hpp"
#include "support/KernelFixture.hpp"
#include "support/SharedData.hpp"
#include "support/StrategyRowInForm.hpp"

namespace znk {
namespace {

namespace fs = std::filesystem;
using test::integer;
using test::Lines;
using test::readFile;
using test::real;
using test::strategyLine;

const fs::path kShipped = test::shippedWeather();

// Row r (up to 48) of column N of the results table in summaryf.dat.
int summaryLine(int column, int r) { return 474 + 48 * (column - 1) + r; }

// Row r (1-80) of column N, as the README lays the three parts of the table out.
int resultsLine(int column, int r) {
    if (r <= 48) return summaryLine(column, r);
    if (r <= 72) return 1338 + 24 * (column - 1) + (r - 48);
    return 1788 + 8 * (column - 1) + (r - 72);
}

// Where a scheme stands: a zip code or climate-zone number, or an EPW file.
struct Place {
    float location;
    const char* epw = nullptr;
};

class CombinationBill : public test::KernelFixture {
protected:
    static constexpr int kSlot = 7, kCopy = 8;

    int run(const char* read = "-rf", const char* write = "-wf") {
        os.console.clear();
        return runKernel(os, {dir.str(), dir.str(), dir.str(), read, write});
    }
    void edit(const std::string& name, int line, const std::string& text) {
        Lines file(dir / name);
        file.line(line) = text;
        file.save();
    }
    void setRow(int scheme, int r, const std::string& text) { edit("stratf.dat", strategyLine(scheme, r), text); }
    void makeCurrent(int scheme) { edit("summaryf.dat", 4, integer(scheme)); }
    std::string summary(int column, int r) { return Lines(dir / "summaryf.dat").line(summaryLine(column, r)); }
    void runAsCurrent(int scheme) {
        makeCurrent(scheme);
        ASSERT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
    }
    // The scheme moved as the front end moves it, then run.
    void moveAndRun(int scheme, const Place& p) {
        setRow(scheme, 4, real(p.location));
        const std::string input = "scheme" + std::to_string(scheme) + "f.dat";
        edit(input, 1460, "T");
        if (p.epw) edit(input, 1510, std::string(p.epw) + std::string(12 - std::string(p.epw).size(), ' '));
        runAsCurrent(scheme);
    }
    // The library's copy (201) of scheme `from` into slot `to`, run as the README says.
    void copyByLibrary(int from, int to) {
        setRow(from, 2, real(201));
        edit("summaryf.dat", 5, integer(to));
        runAsCurrent(from);
        setRow(from, 2, real(0));
    }
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir.path()))
            files[e.path().filename().string()] = readFile(e.path());
        return files;
    }

    // Scheme 1 generated at 95814 in the edition, then zones 1, 3 and 5 of a
    // building three times its floor area, each run as the current scheme:
    // made once for all tests of the build, each test taking a copy.
    void makeMembers(const char* edition) {
        g->readmode = g->writemode = 2;
        ASSERT_TRUE(test::cachedProject(std::string("CombinationBill.members") + edition, dir.path(),
                                        [&] { makeMembersAnew(edition); }));
        if (HasFatalFailure()) return;
        building = real(3 * std::stod(summary(1, sum::FloorArea)));
    }
    void makeMembersAnew(const char* edition) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        ASSERT_EQ(runKernel(os, {dir.str(), dir.str(), dir.str(), edition, "-wf"}), kExitNormal);
        for (const char* name : {"zipcodes.sce", "zone7.txh", "zone12.txh", "zone15.txh", "zone16.txh"})
            fs::copy_file(kShipped / name, dir / name);
        for (const char* name : {"CZ12SAC.epw", "CZ16BLU.epw"}) {
            fs::path epw;
            ASSERT_TRUE(test::sharedDataFile(std::string("weather/") + name, epw));
            fs::copy_file(epw, dir / name);
        }
        if (std::string(edition) == "-gds") edit("scheme1f.dat", 1426, real(7));  // an office
        setRow(1, 2, real(243));
        setRow(1, 4, real(95814));
        runAsCurrent(1);
        setRow(1, 2, real(0));
        building = real(3 * std::stod(summary(1, sum::FloorArea)));
        for (int zone : {1, 3, 5}) {
            if (zone != 1) copyByLibrary(1, zone);
            if (HasFatalFailure()) return;
            setRow(zone, 26, real(1));
            edit("summaryf.dat", summaryLine(zone + 9, sum::FloorArea), building);
        }
        for (int zone : {1, 3, 5}) runAsCurrent(zone);
        // The building is found again in a copy of the members.
        EXPECT_EQ(real(3 * std::stod(summary(1, sum::FloorArea))), building);
    }
    // Slot 7 made a combination of the code, as the README makes one.
    void markCombination(int slot, const char* code) {
        setRow(slot, 26, real(2));
        edit("master.dir", 9 + slot, std::string(10 - std::string(code).size(), ' ') + code + "  THREE ZONES");
        edit("summaryf.dat", summaryLine(slot + 9, sum::FloorArea), building);
    }
    std::string building;  // the whole building's floor area, as written

    // Runs the combination in `slot` twice: every file the second run
    // leaves equals the first's (but the copy of the design records as the
    // run found them, which holds the first run's input). Gives the bill.
    // Nothing is said on the console but, where `said` is given, a line
    // holding it.
    std::vector<std::string> billOfTwoRuns(int slot, const std::string& said = "") {
        makeCurrent(slot);
        std::map<std::string, std::string> first;
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(time);
            EXPECT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
            for (const std::string& line : os.console) {
                if (said.empty() || line.find(said) == std::string::npos) {
                    EXPECT_NE(line.rfind("ZNK:", 0), 0u) << line;
                }
            }
            auto files = snapshot();
            files.erase("stratf.bfr");
            if (time == 1) {
                first = std::move(files);
                continue;
            }
            int differ = 0;
            for (const auto& [name, bytes] : files) {
                const auto it = first.find(name);
                const bool same = it != first.end() && it->second == bytes;
                if (!same && ++differ <= 5) ADD_FAILURE() << name << " differs after the second run";
            }
            EXPECT_EQ(files.size(), first.size());
        }
        return {summary(slot, sum::ElectricityKWh), summary(slot, sum::HeatingFuel), summary(slot, sum::ElectricCost),
                summary(slot, sum::FuelCost), summary(slot, sum::EnergyCost)};
    }
};


// Members 1, 3 and 5 on an EPW file, at climate zone 16 and at 92262, the
// same years in every case: the slot was copied from member 3 while it stood
// at 95814, at 92262 or on another EPW file, or is the library's copy of the
// combination, and the code lists the members in any order. One bill.
TEST_F(CombinationBill, FollowsFromItsMembersAloneWhateverTheSlotsHistory) {
    struct History {
        const char* name;
        Place memberThree;  // where member 3 stood when the slot was copied from it
        bool copyOfCombination;
    };
    const History histories[] = {
        {"slot copied from member 3 at 95814", {95814}, false},
        {"slot copied from member 3 at 92262", {92262}, false},
        {"slot copied from member 3 on CZ12SAC.epw", {-1, "CZ12SAC.epw"}, false},
        {"the library's copy of the combination", {95814}, true},
    };
    const Place members[] = {{-1, "CZ16BLU.epw"}, {16}, {92262}};  // of schemes 1, 3, 5
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        makeMembers(edition);
        if (HasFatalFailure()) return;
        const auto made = snapshot();
        std::vector<std::string> bill;
        for (const History& h : histories) {
            SCOPED_TRACE(h.name);
            for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
            for (const auto& [name, bytes] : made) test::writeFile(dir / name, bytes);
            if (h.memberThree.location != 95814) moveAndRun(3, h.memberThree);
            copyByLibrary(3, kSlot);
            markCombination(kSlot, "135");
            int slot = kSlot;
            if (h.copyOfCombination) {
                runAsCurrent(kSlot);
                copyByLibrary(kSlot, kCopy);
                slot = kCopy;
            }
            int scheme = 1;
            for (const Place& p : members) {
                moveAndRun(scheme, p);
                scheme += 2;
            }
            if (HasFatalFailure()) return;
            for (const char* code : {"135", "531", "513"}) {
                SCOPED_TRACE(code);
                markCombination(slot, code);
                const std::vector<std::string> b = billOfTwoRuns(slot);
                if (bill.empty()) bill = b;
                EXPECT_EQ(b, bill) << "kWh, therms, electricity, gas, total";
            }
        }
    }
}

// Members all at one place bill at that place's tariff: a combination of one
// member bills what that member's own run billed, and a combination of three
// has that member's rate zones and rate codes, whatever place the slot was
// copied at.
TEST_F(CombinationBill, MembersAtOnePlaceBillAtThatPlacesTariff) {
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        makeMembers(edition);
        if (HasFatalFailure()) return;
        copyByLibrary(3, kSlot);  // the slot made at 95814
        for (int scheme : {1, 3, 5}) moveAndRun(scheme, {92262});
        if (HasFatalFailure()) return;
        markCombination(kSlot, "5");
        const std::vector<std::string> one = billOfTwoRuns(kSlot);
        // To the cent: the combination adds the member's hours up before
        // pricing them, the member prices its own, in single precision.
        for (int r : {sum::ElectricCost, sum::FuelCost, sum::EnergyCost})
            EXPECT_NEAR(std::stod(summary(kSlot, r)), std::stod(summary(5, r)), 0.005) << "results row " << r;
        EXPECT_EQ(one.front(), summary(5, sum::ElectricityKWh));
        markCombination(kSlot, "531");
        billOfTwoRuns(kSlot);
        for (int r : {1, 3})
            EXPECT_EQ(Lines(dir / "stratf.dat").line(strategyLine(kSlot, r)),
                      Lines(dir / "stratf.dat").line(strategyLine(5, r)))
                << "design row " << r;
        auto combination = freshState(), member = freshState();
        for (auto* s : {combination.get(), member.get()}) {
            AADISK(*s, -1);
            AADISK(*s, -5);
        }
        combination->idnum1 = kSlot;
        combination->Strategy(row::CombinationMarker, kSlot) = 1;  // its own results file, read as a scheme's
        FIND1(*combination);
        member->idnum1 = 5;
        FIND1(*member);
        EXPECT_EQ(combination->zipcode, 92262.0f);
        EXPECT_EQ(combination->ErateZone, member->ErateZone);
        EXPECT_EQ(combination->GrateZone, member->GrateZone);
    }
}

// A combination whose tariff member runs on an EPW file has no site of its
// own to fall back on: its first run names no default site and stores the
// member's place, as every later run does.
TEST_F(CombinationBill, WithItsTariffMemberOnAnEpwFileNamesNoSite) {
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        makeMembers(edition);
        if (HasFatalFailure()) return;
        copyByLibrary(1, kSlot);  // from scheme 1 at 95814
        moveAndRun(3, {-1, "CZ16BLU.epw"});
        if (HasFatalFailure()) return;
        markCombination(kSlot, "13");
        billOfTwoRuns(kSlot);  // says nothing on the console, writes alike
        auto combination = freshState(), member = freshState();
        for (auto* s : {combination.get(), member.get()}) {
            AADISK(*s, -1);
            AADISK(*s, -5);
        }
        combination->idnum1 = kSlot;
        combination->Strategy(row::CombinationMarker, kSlot) = 1;
        FIND1(*combination);
        member->idnum1 = 3;
        FIND1(*member);
        EXPECT_EQ(combination->zipcode, member->zipcode);
        EXPECT_EQ(combination->ceczone, member->ceczone);
        // The EPW member alone bills what its own run billed, to the cent.
        markCombination(kSlot, "3");
        billOfTwoRuns(kSlot);
        for (int r : {sum::ElectricCost, sum::FuelCost, sum::EnergyCost})
            EXPECT_NEAR(std::stod(summary(kSlot, r)), std::stod(summary(3, r)), 0.005) << "results row " << r;
    }
}

// A combination of one member is that member in every figure its run stores
// (CO2 too) and in the site its link file names, wherever the member stands
// and whatever place the slot was copied at, which left it another latitude,
// zone and emission rows.
TEST_F(CombinationBill, OfOneMemberIsThatMemberInEveryFigure) {
    struct Case {
        const char* name;
        Place member;    // where member 5 stands
        Place slotFrom;  // where member 3 stood when the slot was copied from it
    };
    const Case cases[] = {
        {"member at 95814, slot copied at 92262", {95814}, {92262}},
        {"member on CZ12SAC.epw, slot copied at 92262", {-1, "CZ12SAC.epw"}, {92262}},
        {"member at zone 16, slot copied on CZ16BLU.epw", {16}, {-1, "CZ16BLU.epw"}},
    };
    // What no combination computes, as the README says: its balance points
    // show 9999999.0 F, and it simulates no day.
    const std::set<int> notComputed{sum::BalancePointNoSun, sum::BalancePoint, sum::DaysAnalysed};
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        makeMembers(edition);
        if (HasFatalFailure()) return;
        const auto made = snapshot();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
            for (const auto& [name, bytes] : made) test::writeFile(dir / name, bytes);
            moveAndRun(3, c.slotFrom);
            copyByLibrary(3, kSlot);
            // The building is the member alone.
            building = summary(5, sum::FloorArea);
            edit("summaryf.dat", summaryLine(5 + 9, sum::FloorArea), building);
            moveAndRun(5, c.member);
            if (HasFatalFailure()) return;
            markCombination(kSlot, "5");
            billOfTwoRuns(kSlot);
            Lines table(dir / "summaryf.dat");
            for (int r = sum::First; r <= sum::Last; ++r) {
                if (notComputed.count(r)) continue;
                const double own = std::stod(table.line(resultsLine(5, r)));
                const double combined = std::stod(table.line(resultsLine(kSlot, r)));
                EXPECT_NEAR(combined, own, std::max(0.005, std::fabs(own) * 1e-5)) << "results row " << r;
            }
            EXPECT_EQ(readFile(dir / "scheme7.cclink"), readFile(dir / "scheme5.cclink"));
        }
    }
}

// A combination is billed by its tariff member's gas rate code and fuel. A
// code that prices no gas (8 oil, 0.5 no fuel, 12 propane) typed into member
// 5, whose last run burnt natural gas, billed the zones' gas at whatever
// tariff scheme 5's results held. It is refused with status 4 before
// anything is written, run after run, in the formatted and binary forms (the
// unformatted form forms no combination), the console naming the
// combination, its tariff member and that member's design row 3; a code of
// gas (3) bills as before.
TEST_F(CombinationBill, ItsTariffMembersGasCodeThatPricesNoGasIsRefused) {
    makeMembers("-gd");
    if (HasFatalFailure()) return;
    copyByLibrary(5, kSlot);
    markCombination(kSlot, "135");
    makeCurrent(kSlot);
    const auto formatted = snapshot();
    ASSERT_EQ(run("-rf", "-wb"), kExitNormal) << ::testing::PrintToString(os.console);
    const auto binary = snapshot();
    struct Case {
        float code;
        const char* names;  // "" for a code of gas
    };
    const Case cases[] = {{8, "oil"}, {0.5f, "no fuel"}, {12, "propane"}, {3, ""}};
    for (int form : {2, 3}) {
        SCOPED_TRACE(form == 2 ? "formatted" : "binary");
        for (const Case& c : cases) {
            SCOPED_TRACE("scheme 5's design row 3 at " + std::to_string(c.code));
            test::restoreFolder(dir.path(), form == 2 ? formatted : binary);
            test::setStrategyRowInForm(dir.path(), form, 5, 3, c.code);
            const auto before = snapshot();
            for (int time = 1; time <= 2; ++time) {
                SCOPED_TRACE(time);
                const int status = form == 2 ? run("-rf", "-wf") : run("-rb", "-wb");
                const std::string said = ::testing::PrintToString(os.console);
                if (!*c.names) {
                    EXPECT_EQ(status, kExitNormal) << said;
                    continue;
                }
                EXPECT_EQ(status, kExitDamaged) << said;
                const std::string code = c.code == 0.5f ? "0.5" : std::to_string(int(c.code));
                EXPECT_NE(said.find("ZNK: scheme 7: a combination billed by the tariff of its tariff member, scheme "
                                    "5 (its highest-numbered member): design row 3 of scheme 5, the gas rate code" +
                                    std::string(form == 2 ? " (line 806 of stratf.dat)" : "") + ", is " + code +
                                    ", which names " + c.names + " and prices natural gas by no tariff, but scheme "
                                    "5 burns natural gas"),
                          std::string::npos)
                    << said;
                EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
            }
        }
    }
}

// A member's fuel is billed as its tariff member's fuel. Tariff member 5
// made all-electric (gas code 0.5 beside electric code 1, no furnace, water
// heater or appliance burning fuel) prices none, and the bill dropped the gas
// of zones 1 and 3 with exit 0: refused before anything is written, in the
// formatted and binary forms, run after run.
TEST_F(CombinationBill, ItsTariffMemberThatBurnsNoFuelCannotBillTheOthersFuel) {
    makeMembers("-gd");
    if (HasFatalFailure()) return;
    copyByLibrary(5, kSlot);
    markCombination(kSlot, "135");
    // Each scheme in the binary form too, while every member burns gas.
    makeCurrent(kSlot);
    ASSERT_EQ(run("-rf", "-wb"), kExitNormal) << ::testing::PrintToString(os.console);
    setRow(5, 1, real(1));
    setRow(5, 3, real(0.5));
    setRow(5, 18, real(7));
    setRow(5, 20, real(7));
    edit("scheme5f.dat", 731, "T");
    edit("scheme5f.dat", 1613, integer(2));
    for (int line : {1616, 1618, 1621, 1623}) edit("scheme5f.dat", line, real(0));
    runAsCurrent(5);
    runAsCurrent(5);
    ASSERT_EQ(summary(5, sum::HeatingFuel), real(0)) << "scheme 5 still burns fuel";
    // Scheme 5 so in the binary form, whose current scheme is then the combination.
    makeCurrent(5);
    ASSERT_EQ(run("-rf", "-wb"), kExitNormal) << ::testing::PrintToString(os.console);
    test::setCurrentSchemeInForm(dir.path(), 3, kSlot);
    makeCurrent(kSlot);
    const auto before = snapshot();
    for (int form : {2, 3}) {
        SCOPED_TRACE(form == 2 ? "formatted" : "binary");
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(time);
            const int status = form == 2 ? run("-rf", "-wf") : run("-rb", "-wb");
            const std::string said = ::testing::PrintToString(os.console);
            EXPECT_EQ(status, kExitDamaged) << said;
            EXPECT_NE(said.find("ZNK: scheme 7 combines schemes 1, 3, 5 and is billed by the tariff of its tariff "
                                "member, scheme 5 (its highest-numbered member), which burns no fuel (fuel type 4, "
                                "electricity only) and so prices none; but scheme 1 burns fuel, which that bill "
                                "would drop"),
                      std::string::npos)
                << said;
            EXPECT_TRUE(snapshot() == before) << "a refused run changed the project";
        }
    }
    // Without a member that burns fuel it bills, as its member alone does.
    test::restoreFolder(dir.path(), before);
    building = summary(5, sum::FloorArea);
    edit("summaryf.dat", summaryLine(5 + 9, sum::FloorArea), building);
    markCombination(kSlot, "5");
    const auto bill = billOfTwoRuns(kSlot);
    EXPECT_EQ(bill[1], real(0));
    EXPECT_EQ(bill[4], summary(5, sum::EnergyCost));
}

// A combination runs where its members stand, whatever its own row 4 holds:
// an EPW site whose file its input names not (as a copy of a combination
// whose tariff member runs on an EPW file held it), or a zip code the table
// lacks. Its library copy runs as it does; neither says a word of a site.
TEST_F(CombinationBill, RunsWhateverItsOwnRowFourHolds) {
    struct RowFour {
        const char* name;
        float location;
        bool noFileNamed;
    };
    const RowFour rows[] = {
        {"EPW site with no file named", -1, true},
        {"a zip code the table lacks", 99999, false},
        {"a zip code between cities", 95814.5f, false},
    };
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        makeMembers(edition);
        if (HasFatalFailure()) return;
        copyByLibrary(1, kSlot);
        moveAndRun(5, {-1, "CZ12SAC.epw"});
        if (HasFatalFailure()) return;
        markCombination(kSlot, "135");
        const std::vector<std::string> bill = billOfTwoRuns(kSlot);
        copyByLibrary(kSlot, kCopy);
        if (HasFatalFailure()) return;
        EXPECT_EQ(billOfTwoRuns(kCopy), bill) << "the library's copy";
        for (const RowFour& r : rows) {
            SCOPED_TRACE(r.name);
            setRow(kSlot, 4, real(r.location));
            if (r.noFileNamed) edit("scheme7f.dat", 1510, std::string(12, ' '));
            EXPECT_EQ(billOfTwoRuns(kSlot), bill);
        }
    }
}

// A tariff member's revised tariff prices the combination as it prices the
// member's own runs: the combination of that member alone bills what the
// member bills, a flag with no price changed too (the combination goes
// nowhere its member does not), and every run says once which tariff it
// took.
TEST_F(CombinationBill, BillsByItsTariffMembersRevisedTariffAsTheMembersOwnRunsDo) {
    struct Case {
        const char* edition;
        const char* flagLine;
        int line;                 // of scheme5f.dat
        std::vector<int> prices;  // lines of scheme5f.het, set to `price`
        float price;
        const char* said;
    };
    const Case cases[] = {
        {"-gd", "electric", 1461, {7040, 7041, 7669, 7670}, 0.2f, "revised electric tariff (flag 82, line 1461 of scheme5f.dat)"},
        {"-gd", "gas", 1462, {7009, 7010, 7013, 7014}, 3.0f, "revised gas tariff (flag 83, line 1462 of scheme5f.dat)"},
        {"-gds", "electric", 1461, {}, 0, "revised electric tariff (flag 82, line 1461 of scheme5f.dat)"},
        {"-gds", "gas", 1462, {}, 0, "revised gas tariff (flag 83, line 1462 of scheme5f.dat)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.flagLine + (c.prices.empty() ? ", no price changed" : ""));
        makeMembers(c.edition);
        if (HasFatalFailure()) return;
        moveAndRun(3, {92101});
        moveAndRun(5, {92101});
        copyByLibrary(1, kSlot);
        if (HasFatalFailure()) return;
        markCombination(kSlot, "35");
        const std::vector<std::string> before = billOfTwoRuns(kSlot);
        for (int line : c.prices) edit("scheme5f.het", line, real(c.price));
        edit("scheme5f.dat", c.line, "T");
        runAsCurrent(5);
        if (HasFatalFailure()) return;
        for (const char* code : {"35", "5"}) {
            SCOPED_TRACE(code);
            markCombination(kSlot, code);
            makeCurrent(kSlot);
            for (int time = 1; time <= 2; ++time) {
                SCOPED_TRACE(time);
                EXPECT_EQ(run(), kExitNormal) << ::testing::PrintToString(os.console);
                int said = 0;
                for (const std::string& line : os.console)
                    said += line.find("is billed by the tariff of its tariff member, scheme 5") != std::string::npos &&
                            line.find(c.said) != std::string::npos;
                EXPECT_EQ(said, 1) << ::testing::PrintToString(os.console);
                if (std::string(code) == "5") {
                    for (int r : {sum::ElectricCost, sum::FuelCost, sum::EnergyCost})
                        EXPECT_NEAR(std::stod(summary(kSlot, r)), std::stod(summary(5, r)), 0.005)
                            << "results row " << r;
                } else if (!c.prices.empty()) {
                    EXPECT_NE(summary(kSlot, sum::EnergyCost), before[4]) << "the revised prices bill it";
                }
            }
        }
    }
}

// Every price a combination bills by is its tariff member's, the
// time-of-use tariff of the member's input file too, which a small
// building's revised electric tariff bills by: the slot was copied from
// scheme 3 at 95814 (another utility's time-of-use tariff), and the one
// member alone bills what its own run bills. With the member's time-of-use
// prices all 0.20 and no meter charge, two members bill 0.20 x kWh. A price
// of the member's outside what a tariff takes refuses the combination as
// it refuses the member. The residential edition, whose revised prices are
// results lines, bills alike.
TEST_F(CombinationBill, BillsByItsTariffMembersTimeOfUseTariff) {
    struct Case {
        const char* name;
        const char* edition;
        float zip;         // member 5's place
        const char* code;  // of the combination
        std::vector<std::pair<std::string, int>> fifths;  // lines of member 5's files at 0.20
        std::vector<std::pair<std::string, int>> zeros;   // at 0
        bool timesKwh;  // the electricity billed at 0.20 x kWh
        int status = kExitNormal;
    };
    const std::vector<std::pair<std::string, int>> rates = {
        {"scheme5f.dat", 10330}, {"scheme5f.dat", 10331}, {"scheme5f.dat", 10332},
        {"scheme5f.dat", 10333}, {"scheme5f.dat", 10334}, {"scheme5f.dat", 10335}};
    const std::vector<std::pair<std::string, int>> meter = {{"scheme5f.dat", 10329}};
    const std::vector<std::pair<std::string, int>> tiers = {
        {"scheme5f.het", 7040}, {"scheme5f.het", 7041}, {"scheme5f.het", 7669}, {"scheme5f.het", 7670}};
    const Case cases[] = {
        {"office at 92101, its own prices, alone", "-gds", 92101, "5", {}, {}, false},
        {"office at 90025, its own prices, alone", "-gds", 90025, "5", {}, {}, false},
        {"office at 92101, prices of 0.20, two members", "-gds", 92101, "35", rates, meter, true},
        {"office, a rate below zero", "-gds", 92101, "35", {}, {}, false, kExitDamaged},
        {"house, prices of 0.20, two members", "-gd", 95814, "35", tiers, {{"scheme5f.het", 7048}}, true},
    };
    std::string made;
    std::map<std::string, std::string> members;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (made != c.edition) {
            makeMembers(c.edition);
            if (HasFatalFailure()) return;
            members = snapshot();
            made = c.edition;
        }
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        for (const auto& [name, bytes] : members) test::writeFile(dir / name, bytes);
        if (!fs::exists(dir / "zone6.txh")) fs::copy_file(kShipped / "zone6.txh", dir / "zone6.txh");
        copyByLibrary(3, kSlot);  // at 95814
        moveAndRun(5, {c.zip});
        if (HasFatalFailure()) return;
        edit("scheme5f.dat", 1461, "T");
        for (const auto& [file, line] : c.fifths) edit(file, line, real(0.2));
        for (const auto& [file, line] : c.zeros) edit(file, line, real(0));
        if (c.status != kExitNormal) edit("scheme5f.dat", 10330, real(-0.2));
        if (c.status == kExitNormal) runAsCurrent(5);
        if (HasFatalFailure()) return;
        // The building is the members'.
        building = real((std::string(c.code) == "5" ? 1 : 2) * std::stod(summary(5, sum::FloorArea)));
        markCombination(kSlot, c.code);
        if (c.status != kExitNormal) {
            makeCurrent(kSlot);
            const auto before = snapshot();
            EXPECT_EQ(run(), c.status) << ::testing::PrintToString(os.console);
            const bool named = std::any_of(os.console.begin(), os.console.end(), [](const std::string& l) {
                return l.find("scheme5f.dat") != std::string::npos && l.find("TouRateS2") != std::string::npos;
            });
            EXPECT_TRUE(named) << ::testing::PrintToString(os.console);
            EXPECT_TRUE(snapshot() == before) << "the refused run wrote";
            continue;
        }
        const std::vector<std::string> bill =
            billOfTwoRuns(kSlot, "with scheme 5's revised electric tariff (flag 82, line 1461 of scheme5f.dat)");
        const double kwh = std::stod(bill[0]), electricity = std::stod(bill[2]);
        if (std::string(c.code) == "5") {
            for (int r : {sum::ElectricCost, sum::FuelCost, sum::EnergyCost})
                EXPECT_NEAR(std::stod(summary(kSlot, r)), std::stod(summary(5, r)), 0.005) << "results row " << r;
        }
        if (c.timesKwh) {
            EXPECT_NEAR(electricity, 0.2 * kwh, 0.01) << "kWh " << kwh;
        }
        // What the combination stores as its time-of-use tariff is the member's.
        Lines slot(dir / "scheme7f.dat"), member(dir / "scheme5f.dat");
        for (int line = 10317; line <= 10338; ++line)
            EXPECT_EQ(slot.line(line), member.line(line)) << "line " << line;
    }
}

// A run that reads the formatted form and writes the binary one converts a
// combination with its members, which the combination reads: the binary
// form then runs it to the bill the formatted form gave.
TEST_F(CombinationBill, ConvertedToAnotherFormRunsThere) {
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        makeMembers(edition);
        if (HasFatalFailure()) return;
        copyByLibrary(1, kSlot);
        markCombination(kSlot, "135");
        const std::vector<std::string> bill = billOfTwoRuns(kSlot);
        ASSERT_EQ(run("-rf", "-wb"), kExitNormal) << ::testing::PrintToString(os.console);
        EXPECT_EQ(run("-rb", "-wb"), kExitNormal) << ::testing::PrintToString(os.console);
        EXPECT_EQ(run("-rb", "-wf"), kExitNormal) << ::testing::PrintToString(os.console);
        EXPECT_EQ(summary(kSlot, sum::ElectricityKWh), bill[0]);
        EXPECT_EQ(summary(kSlot, sum::EnergyCost), bill[4]);
    }
}

// A run that converts a combination to another form writes every file as
// the next run in that form writes it: the printed records of strategy.txt
// too, whose rows of the combination (its floor area, its net costs) this
// run derived, not the ones it read. The slot is straight from its copy, so
// those rows held the copied member's.
TEST_F(CombinationBill, ConvertedWritesWhatItsNextRunWrites) {
    for (const char* edition : {"-gd", "-gds"}) {
        SCOPED_TRACE(edition);
        makeMembers(edition);
        if (HasFatalFailure()) return;
        copyByLibrary(1, kSlot);
        markCombination(kSlot, "135");
        makeCurrent(kSlot);
        for (const auto& [from, to] : {std::pair{"-rf", "-wb"}, {"-rb", "-wf"}}) {
            SCOPED_TRACE(std::string(from) + " " + to);
            const std::string same = std::string("-r") + (to + 2);
            std::map<std::string, std::string> runs[2];
            for (int time = 0; time < 2; ++time) {
                EXPECT_EQ(run(time == 0 ? from : same.c_str(), to), kExitNormal) << ::testing::PrintToString(os.console);
                runs[time] = snapshot();
                // The copy of the records as each run found them.
                runs[time].erase("stratb.bfr");
                runs[time].erase("stratf.bfr");
            }
            for (const auto& [name, bytes] : runs[1]) EXPECT_TRUE(runs[0][name] == bytes) << name << " differs";
            EXPECT_EQ(runs[0].size(), runs[1].size());
        }
    }
}

}  // namespace
}  // namespace znk
