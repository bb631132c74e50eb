// Module and inverter data: the example data, hand-made text tables in the
// converter's layout, the converter's call and its failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "costs/PVREADDATA.hpp"
#include "platform/PosixPlatform.hpp"
#include "support/KernelFixture.hpp"

namespace znk::test {
namespace {

// Each case starts scanning at a 1-based position and checks the value, the status and where
// scanning stopped. A good number skips its trailing blanks or tab to the next field ("-7.25  8"
// stops at 8). A comma or ')' ends it with status 0 at that character. Text that is not a number
// gives status -1, value 0 and an unmoved position.
TEST(Strnum, NumbersFieldsAndStops) {
    struct Case {
        const char* text;
        int pos;
        double value;
        int status, next;
    } cases[] = {
        {"  12.5E-3\t7", 3, 12.5 * double(1e-3f), 0, 11},
        {"\t7", 1, 0, 0, 2},
        {"abc", 1, 0, -1, 1},
        {"-7.25  8", 1, -7.25, 0, 8},
        {"+3,4", 1, 3, 0, 3},
        {"6.02e+2)", 1, 6.02 * double(1e2f), 0, 8},
        {"-4x", 1, 4, 1, 3},     // stopped: the value as far as read, unsigned
        {"12", 1, 12, 0, 1001},  // the field ends: the position runs to its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The -99 and 99 seeds show that STRNUM writes the value and the status even where the
        // expected result is zero.
        double v = -99;
        int pos = c.pos, status = 99;
        STRNUM(c.text, v, pos, status);
        EXPECT_DOUBLE_EQ(v, c.value);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(pos, c.next);
    }
    double v = 0;
    int pos = 1, status = 0;
    // A letter right after digits stops the scan with status 1, leaving the position on the
    // letter, the same way as "-4x".
    STRNUM("12a", v, pos, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(pos, 3);
}

// The extension of the last path component becomes .txt, and .txt is appended when that component
// has none. A dot in a directory name such as "calc.v2" does not count as an extension.
TEST(PvTextPath, BinaryTableToTextTable) {
    EXPECT_EQ(PVTEXTPATH("C:/KORVA30/PVModules.lkt"), "C:/KORVA30/PVModules.txt");
    EXPECT_EQ(PVTEXTPATH("/opt/calc.v2/Inverters"), "/opt/calc.v2/Inverters.txt");
}

std::string num(double v) {
    char b[32];
    // Ten significant digits let the tables' values, such as 91.4, read back as the very doubles
    // the tests compare.
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

// Inverter rows: name, maker, then (one character skipped) 33 numbers.
std::string inverterLine(double kw, double tare, double vmin, double vnom, double vmax, double eff) {
    // The opening quote is the one character skipped between the maker column and the numbers.
    std::string s = "Inverter " + num(kw) + "\tMaker\t\"";
    // The k-th number becomes invData(k). For row 2 that gives kW 5, tare 2 and vmin 152.
    const double head[13] = {kw, tare, 0, 0, vmin, vnom, vmax, 1, 2, 3, 4, 5, 6};
    for (double v : head) s += num(v) + " ";
    // Numbers 14 to 33 are eff + k/10, e.g. 90 + 1.4 = 91.4 for k = 14. Tabs and spaces alternate
    // between them, so the reader must accept both separators.
    for (int k = 14; k <= 33; ++k) s += num(eff + k / 10.0) + (k % 2 ? "\t" : " ");
    return s + "\r\n";
}
// Module rows: four text columns, then 16 numbers.
std::string moduleLine(double noct, double area, double isc) {
    const double v[16] = {noct,  area, 72,         isc,     44.5, 5.2,   36.1, 0.0035,
                          -0.15, 1.9,  isc + 0.01, 2.5E-10, 0.41, 310.5, 12.5, 0};
    // After the four text columns, a tab and a space come before the first number.
    std::string s = "Module\tMaker\tMono\tX\t ";
    for (double x : v) s += num(x) + "\t";
    return s + "\r\n";
}

class ReadData : public KernelFixture {
protected:
    // The binary tables and their converted text twins all live in the fixture's temporary
    // directory.
    ReadData() {
        g->dirs(6) = dir.str();
        g->invLktPath = file("InverterDataFile.lkt");
        g->pvLktPath = file("PVModules.lkt");
    }
    void writeTables(int inverterRows = 3, int moduleRows = 3) {
        // The inverter table has three header lines and the module table has two. The row
        // arguments to READDATA count the lines skipped before the wanted row.
        std::string inv = "Inverter table\r\nName\tMaker\tData\r\nkW\t-\t-\r\n";
        for (int r = 1; r <= inverterRows; ++r) inv += inverterLine(2.5 * r, r, 150 + r, 300, 500, 90);
        writeFile(dir / "InverterDataFile.txt", inv);
        std::string mod = "Module table\r\nName\tMaker\tKind\tCode\r\n";
        for (int r = 1; r <= moduleRows; ++r) mod += moduleLine(44 + r, 1.2 + r, 5 + r);
        writeFile(dir / "PVModules.txt", mod);
    }
    void installConverter() {
        // The script does nothing. Under the fake platform it is recorded in os.started rather
        // than run, so the text tables the test writes stand in for its output.
        writeFile(dir / "ReadLKT", "#!/bin/sh\n");
        std::filesystem::permissions(dir / "ReadLKT", std::filesystem::perms::owner_all);
    }
    FixedText<1000> converter() const { return FixedText<1000>(file("ReadLKT")); }
};

TEST_F(ReadData, NegativeRowsTakeTheExampleDataWithoutTheConverter) {
    installConverter();
    // With both rows negative, the built-in example data is used, the installed converter is never
    // launched and no error is set.
    READDATA(*g, converter(), -1, -1);
    EXPECT_EQ(g->pvErr, 0);
    EXPECT_TRUE(os.started.empty());
    EXPECT_EQ(g->invData(1), 1000);
    EXPECT_EQ(g->invData(6), 500);
    EXPECT_EQ(g->invData(33), 100);
    EXPECT_EQ(g->pvParams(6), double(29.22f));
    EXPECT_EQ(g->pvParams(21), double(1.289E-9f));
    EXPECT_EQ(g->pvParams(28), 1000000);
}

TEST_F(ReadData, UserRowsAreReadFromTheConvertedTables) {
    installConverter();
    writeTables();
    // The user's inverter row 2 is line 5; module row 3 is line 5.
    READDATA(*g, converter(), 2 + 2, 3 + 1);
    ASSERT_EQ(g->pvErr, 0) << g->pvErrMsg.str();
    // There are two launches, inverter first. Each argument vector is the converter, the binary
    // table and the text table named by PVTEXTPATH.
    ASSERT_EQ(os.started.size(), 2u);
    EXPECT_EQ(os.started[0],
              (std::vector<std::string>{file("ReadLKT"), file("InverterDataFile.lkt"), file("InverterDataFile.txt")}));
    EXPECT_EQ(os.started[1][2], file("PVModules.txt"));
    EXPECT_DOUBLE_EQ(g->invData(1), 5.0);
    EXPECT_DOUBLE_EQ(g->invData(2), 2);
    EXPECT_DOUBLE_EQ(g->invData(5), 152);
    EXPECT_DOUBLE_EQ(g->invData(14), 91.4);
    EXPECT_DOUBLE_EQ(g->invData(33), 93.3);
    // For row 3 the NOCT is 44 + 3 = 47, stored as kelvin with the float 273.15 offset.
    EXPECT_DOUBLE_EQ(g->pvParams(13), 47 + double(273.15f));  // NOCT
    EXPECT_DOUBLE_EQ(g->pvParams(16), 4.2);                   // area
    EXPECT_DOUBLE_EQ(g->pvParams(10), 72);
    EXPECT_DOUBLE_EQ(g->pvParams(2), 8);
    EXPECT_DOUBLE_EQ(g->pvParams(3), 44.5);
    EXPECT_DOUBLE_EQ(g->pvParams(7), 5.2);
    EXPECT_DOUBLE_EQ(g->pvParams(6), 36.1);
    EXPECT_DOUBLE_EQ(g->pvParams(9), -0.15);
    EXPECT_DOUBLE_EQ(g->pvParams(21), 2.5 * double(1e-10f));
    EXPECT_DOUBLE_EQ(g->pvParams(23), 310.5);
    EXPECT_DOUBLE_EQ(g->pvParams(27), 12.5);
    // This value does not come from the module row, whose numbers hold no 298.15.
    EXPECT_DOUBLE_EQ(g->pvParams(4), double(298.15f));
    // Parameters 28 to 31 come from the inverter row: 5 kW as 5000, vmax 500, vmin 152 and tare 2.
    EXPECT_DOUBLE_EQ(g->pvParams(28), 5000);
    EXPECT_DOUBLE_EQ(g->pvParams(29), 500);
    EXPECT_DOUBLE_EQ(g->pvParams(30), 152);
    EXPECT_DOUBLE_EQ(g->pvParams(31), 2);
}

// Without a converter the user's rows fail: neither a table converted earlier
// nor the example data stand in for them.
TEST_F(ReadData, WithoutTheConverterTheUsersRowsFailAndSayWhichTable) {
    struct Case {
        const char* name;
        int invRow, pvRow;
        bool earlierTables;
        // The table named: the first the rows read. A built-in example reads none.
        const char* table;
        const char* message;
    } cases[] = {
        {"tables converted earlier lie beside the binary ones", 3, 2, true, "InverterDataFile.lkt",
         "error translating the inverter lookup table."},
        {"no tables at all", 3, 2, false, "InverterDataFile.lkt", "error translating the inverter lookup table."},
        {"example inverter, the user's module", -1, 2, true, "PVModules.lkt",
         "error translating the pv module lookup table."},
        {"the user's inverter, example module", 3, -1, true, "InverterDataFile.lkt",
         "error translating the inverter lookup table."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text tables are removed so that each case starts with only what earlierTables
        // writes.
        std::filesystem::remove(dir / "InverterDataFile.txt");
        std::filesystem::remove(dir / "PVModules.txt");
        if (c.earlierTables) writeTables();
        os.console.clear();
        g->outcome = {};  // each case a run of its own, which says its failure once
        g->pvErr = 0;
        g->invData(1) = -5;  // neither the example's 1000 nor the table's 2.5
        g->pvParams(16) = -5;
        g->pvParams(6) = -5;
        READDATA(*g, converter(), c.invRow, c.pvRow);
        EXPECT_EQ(g->pvErr, -1);
        EXPECT_EQ(g->pvErrMsg.str(), c.message);
        EXPECT_TRUE(os.started.empty());
        EXPECT_EQ(g->invData(1), -5);
        EXPECT_EQ(g->pvParams(16), -5);
        EXPECT_EQ(g->pvParams(6), -5);
        // Exactly one console line must name both the .lkt table that could not be converted and
        // the converter's path.
        test::sayFailureLines(*g);
        ASSERT_EQ(os.console.size(), 1u);
        EXPECT_NE(os.console[0].find(file(c.table) + " could not be converted"), std::string::npos) << os.console[0];
        EXPECT_NE(os.console[0].find(file("ReadLKT")), std::string::npos) << os.console[0];
    }
}

TEST_F(ReadData, FailuresNameTheirTable) {
    struct Case {
        const char* name;
        // runResult is what the fake launch returns. -1 means the converter could not start, and 0
        // means it ran.
        int invRow, pvRow, runResult;
        bool tables;
        const char* message;
    } cases[] = {
        {"converter cannot start", 3, 2, -1, true, "error translating the inverter lookup table."},
        {"converter wrote nothing", 3, 2, 0, false, "error opening inverter file."},
        {"inverter row past the end", 9, 2, 0, true, "unexpectedly encountered end of inverter file."},
        {"module row past the end", 3, 9, 0, true, "unexpectedly encountered end of pv file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "InverterDataFile.txt");
        std::filesystem::remove(dir / "PVModules.txt");
        installConverter();
        if (c.tables) writeTables();
        os.runResult = c.runResult;
        g->pvErr = 0;
        READDATA(*g, converter(), c.invRow, c.pvRow);
        EXPECT_EQ(g->pvErr, -1);
        EXPECT_EQ(g->pvErrMsg.str(), c.message);
    }
}

TEST_F(ReadData, ARowWithoutItsNameColumnsIsAReadError) {
    installConverter();
    // The module table stays valid while the inverter text is replaced. Skipping its three header
    // lines reaches a row with no tab-separated name and maker, which fails the read.
    writeTables(0, 3);
    writeFile(dir / "InverterDataFile.txt", "h1\nh2\nh3\n1 2 3 no tabs here\n");
    READDATA(*g, converter(), 3, 2);
    EXPECT_EQ(g->pvErr, -1);
    EXPECT_EQ(g->pvErrMsg.str(), "error reading inverter file.");
}

// The launch diagnostics go into the trace log, and only while tracing is on.
TEST_F(ReadData, LaunchDiagnosticsOnlyInTheTrace) {
    auto traceFiles = [&] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("zntrace", 0) == 0) ++n;
        return n;
    };
    os.runResult = -1;
    // The handles are seeded with 7 to show that a failed launch zeroes hProcess.
    int hProcess = 7, hThread = 7;
    // nflag(90) switches tracing. When it is off, the failed launch sets the error but writes no
    // trace file.
    g->nflag(90) = false;
    CALLPROG(*g, {file("ReadLKT")}, true, hProcess, hThread);
    EXPECT_EQ(g->pvErr, -1);
    EXPECT_EQ(g->pvErrMsg.str(), "error launching ReadLKT");
    EXPECT_EQ(hProcess, 0);
    EXPECT_EQ(traceFiles(), 0);

    g->nflag(90) = true;
    CALLPROG(*g, {file("ReadLKT")}, true, hProcess, hThread);
    ASSERT_EQ(traceFiles(), 1);
    std::string text;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) text = readFile(e.path());
    EXPECT_NE(text.find("UNABLE TO START PROGRAM IN CALLPROG UTILITY"), std::string::npos);
    EXPECT_NE(text.find("TRNSYS ERROR # 300"), std::string::npos);
}

// The converter is a real program started from its argument vector: here a
// stand-in that copies the binary table to the text table.
TEST(PvConverter, RunsFromAnArgumentVectorWithABoundedWait) {
    // This test uses the real platform, so the converter runs as a child process.
    PosixPlatform host;
    TempDir dir;
    auto g = makeRunState(host);
    writeFile(dir / "ReadLKT", "#!/bin/sh\ncp \"$1\" \"$2\"\n");
    std::filesystem::permissions(dir / "ReadLKT", std::filesystem::perms::owner_all);
    // The inverter table has two header lines and the module table has one, which match the row
    // arguments 2 and 1. The spaces in the file names show that each argument travels whole,
    // without splitting.
    std::string inv = "h\r\nh\r\n" + inverterLine(4, 1, 100, 200, 400, 95);
    writeFile(dir / "Inv table.lkt", inv);
    writeFile(dir / "Mod table.lkt", "h\r\n" + moduleLine(45, 1.6, 8.1));
    g->invLktPath = (dir / "Inv table.lkt").string();
    g->pvLktPath = (dir / "Mod table.lkt").string();
    READDATA(*g, FixedText<1000>((dir / "ReadLKT").string()), 2, 1);
    ASSERT_EQ(g->pvErr, 0) << g->pvErrMsg.str();
    EXPECT_TRUE(std::filesystem::exists(dir / "Inv table.txt"));
    EXPECT_DOUBLE_EQ(g->invData(1), 4);
    EXPECT_DOUBLE_EQ(g->pvParams(2), 8.1);

    // A converter that does not end is stopped; one that ends is waited for,
    // however long a loaded machine takes to start it (the wait ends with it).
    EXPECT_EQ(host.runAndWaitFor({"/bin/sleep", "30"}, 100), -2);
    // A program that ends returns its exit status, 1 for /bin/false.
    EXPECT_EQ(host.runAndWaitFor({"/bin/false"}, 120000), 1);
    // A program that cannot be found gives -1, like a converter that cannot start.
    EXPECT_EQ(host.runAndWaitFor({(dir / "missing").string()}, 120000), -1);
}

}  // namespace
}  // namespace znk::test
