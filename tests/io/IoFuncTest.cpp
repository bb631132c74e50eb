#include "io/IO_FUNC.hpp"

#include <gtest/gtest.h>

#include "support/KernelFixture.hpp"

namespace znk {
namespace {

using test::readFile;
using test::writeFile;

std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s += char(c);
    return s;
}

struct Values {
    float r1 = 0, r2 = 0;
    std::int32_t i1 = 0, i2 = 0;
    std::int16_t s1 = 0;
    Logical1 f1, f2, f3;
    FixedText<4> t;
};

class IoFunc : public test::KernelFixture {
protected:
    static constexpr int iu = 32;
    const std::int32_t version = IO_GETWORD4(5, 0, 1, 6);

    void writeSample(int mode, const std::string& path) {
        g->writemode = mode;
        std::int32_t v = version, n = 29;
        int err = -1;
        IO_OPEN(*g, iu, 2, v, n, path, err);
        ASSERT_EQ(err, 0);
        IO_WREAL(*g, iu, -1.5f);
        IO_WREAL(*g, iu, 1.5f);
        IO_WINT4(*g, iu, 7);
        IO_WINT4(*g, iu, -2);
        IO_WINT2(*g, iu, 300);
        IO_WLOGICAL(*g, iu, true);
        IO_WLOGICAL(*g, iu, Logical1::fromByte(5));
        IO_WLOGICAL(*g, iu, false);
        IO_WSTRING(*g, iu, FixedText<4>("AB"));
        IO_CLOSE(*g, iu, err);
        ASSERT_EQ(err, 0);
    }

    Values readSample(int mode, const std::string& path, int* errOut = nullptr) {
        g->readmode = mode;
        Values v;
        std::int32_t ver = 0, n = 0;
        int err = -1;
        IO_OPEN(*g, iu, 1, ver, n, path, err);
        if (errOut) *errOut = err;
        if (err != 0) return v;
        if (mode != 1) {
            EXPECT_EQ(ver, version);
            EXPECT_EQ(IO_GETMSB4(ver), 6);
            EXPECT_EQ(n, 29);
        }
        IO_RREAL(*g, iu, v.r1);
        IO_RREAL(*g, iu, v.r2);
        IO_RINT4(*g, iu, v.i1);
        IO_RINT4(*g, iu, v.i2);
        IO_RINT2(*g, iu, v.s1);
        IO_RLOGICAL(*g, iu, v.f1);
        IO_RLOGICAL(*g, iu, v.f2);
        IO_RLOGICAL(*g, iu, v.f3);
        IO_RSTRING(*g, iu, v.t);
        IO_CLOSE(*g, iu, err);
        return v;
    }
};

TEST_F(IoFunc, EachFormWritesGoldenBytesAndReadsThemBack) {
    const std::string rec4 = bytes({4, 0, 0, 0});
    const std::string rec2 = bytes({2, 0, 0, 0});
    const std::string rec1 = bytes({1, 0, 0, 0});
    const std::string unformatted = rec4 + bytes({0, 0, 0xC0, 0xBF}) + rec4 + rec4 + bytes({0, 0, 0xC0, 0x3F}) + rec4 +
                                    rec4 + bytes({7, 0, 0, 0}) + rec4 + rec4 + bytes({0xFE, 0xFF, 0xFF, 0xFF}) + rec4 +
                                    rec2 + bytes({0x2C, 0x01}) + rec2 + rec1 + bytes({1}) + rec1 + rec1 +
                                    bytes({1}) + rec1 + rec1 + bytes({0}) + rec1 + rec1 + "A" + rec1 + rec1 + "B" +
                                    rec1 + rec1 + " " + rec1 + rec1 + " " + rec1;
    const std::string formatted =
        "  894323034\r\n  100728837\r\n         29\r\n-0.1500000E+01\r\n 0.1500000E+01\r\n          7\r\n"
        "         -2\r\n   300\r\nT\r\nT\r\nF\r\nAB  \r\n";
    const std::string binary = "ZIN5" + bytes({5, 0, 1, 6, 29, 0, 0, 0, 0, 0, 0xC0, 0xBF, 0, 0, 0xC0, 0x3F, 7, 0, 0, 0,
                                               0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 1, 1, 0}) +
                               "AB  ";
    const std::string golden[] = {unformatted, formatted, binary};
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        std::string path = file("sample" + std::to_string(mode));
        writeSample(mode, path);
        EXPECT_EQ(readFile(path), golden[mode - 1]);
        Values v = readSample(mode, path);
        EXPECT_EQ(v.r1, -1.5f);
        EXPECT_EQ(v.r2, 1.5f);
        EXPECT_EQ(v.i1, 7);
        EXPECT_EQ(v.i2, -2);
        EXPECT_EQ(v.s1, 300);
        EXPECT_EQ(v.f1.raw, 0xFF);
        EXPECT_EQ(v.f2.raw, 0xFF);
        EXPECT_EQ(v.f3.raw, 0);
        EXPECT_EQ(v.t.view(), "AB  ");
    }
}

TEST_F(IoFunc, ByteReversedBinaryReadsNumbersSwappedButNotTextsOrFlags) {
    std::string path = file("reversed");
    writeFile(path, "5NIZ" + bytes({6, 1, 0, 5, 0, 0, 0, 29, 0xBF, 0xC0, 0, 0, 0x3F, 0xC0, 0, 0, 0, 0, 0, 7, 0xFF,
                                    0xFF, 0xFF, 0xFE, 0x01, 0x2C, 1, 7, 0}) +
                         "AB  ");
    Values v = readSample(3, path);
    EXPECT_EQ(g->IOorder(iu), 2);
    EXPECT_EQ(v.r1, -1.5f);
    EXPECT_EQ(v.r2, 1.5f);
    EXPECT_EQ(v.i1, 7);
    EXPECT_EQ(v.i2, -2);
    EXPECT_EQ(v.s1, 300);
    EXPECT_TRUE(v.f1);
    EXPECT_TRUE(v.f2);
    EXPECT_FALSE(v.f3);
    EXPECT_EQ(v.t.view(), "AB  ");
}

TEST_F(IoFunc, WrongMagicOrMissingFileGivesErrorFlag) {
    for (const std::string& content : {std::string("ZIN4xxxxxxxx"), std::string("  894323035\r\n"), std::string()}) {
        for (int mode : {2, 3}) {
            std::string path = file("bad");
            writeFile(path, content);
            int err = 0;
            readSample(mode, path, &err);
            EXPECT_EQ(err, 1) << mode << " " << content;
        }
    }
    for (int mode : {1, 2, 3}) {
        std::filesystem::create_directories(file("adir"));
        for (const std::string& path : {file("missing"), file("adir")}) {
            int err = 0;
            readSample(mode, path, &err);
            EXPECT_EQ(err, 1) << mode << " " << path;
        }
    }
}

TEST_F(IoFunc, ReadingPastTheEndKeepsValuesAndTracesNothing) {
    g->nflag(90) = true;
    std::string path = file("short");
    writeFile(path, "ZIN5" + bytes({5, 0, 1, 6, 0, 0, 0, 0, 0, 0, 0xC0, 0x3F, 9}));
    g->readmode = 3;
    std::int32_t v = 0, n = 0;
    int err = 0;
    IO_OPEN(*g, iu, 1, v, n, path, err);
    ASSERT_EQ(err, 0);
    float a = 0, b = 42;
    std::int32_t c = 17;
    FixedText<3> t = "xyz";
    IO_RREAL(*g, iu, a);
    IO_RREAL(*g, iu, b);  // only one byte left: end of file
    IO_RINT4(*g, iu, c);
    IO_RSTRING(*g, iu, t);
    IO_CLOSE(*g, iu, err);
    EXPECT_EQ(a, 1.5f);
    EXPECT_EQ(b, 42.0f);
    EXPECT_EQ(c, 17);
    EXPECT_EQ(t.view(), "xyz");
    EXPECT_EQ(readFile(file("zntrace1.txt")).find("ERROR"), std::string::npos);
}

TEST_F(IoFunc, BadFormattedValueReadsZeroAndTheRestFollows) {
    std::string path = file("badvalue");
    writeFile(path, "  894323034\r\n  100728837\r\n         29\r\n  not a num\r\n      15000000\r\nX\r\n"
                    " 0.1000000E+99\r\n");
    g->readmode = 2;
    g->nflag(90) = true;
    std::int32_t v = 0, n = 0;
    int err = 0;
    IO_OPEN(*g, iu, 1, v, n, path, err);
    float a = 5, b = 0;
    Logical1 f = true;
    IO_RREAL(*g, iu, a);
    IO_RREAL(*g, iu, b);
    IO_RLOGICAL(*g, iu, f);
    float huge = 7;
    IO_RREAL(*g, iu, huge);
    IO_CLOSE(*g, iu, err);
    EXPECT_EQ(huge, 0.0f);  // beyond the range of a real
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 1.5f);  // no point written: the last seven digits are decimals
    EXPECT_FALSE(f);
    std::string trace = readFile(file("zntrace1.txt"));
    EXPECT_NE(trace.find(" < DBG : IO_RREAL ERROR \r\n"), std::string::npos);
    EXPECT_NE(trace.find(" < DBG : IO_RLOGICAL ERROR \r\n"), std::string::npos);
}

TEST_F(IoFunc, UnformattedRecordsOfSeveralValues) {
    std::string path = file("records");
    g->writemode = 1;
    std::int32_t v = 0, n = 0;
    int err = 0;
    IO_OPEN(*g, iu, 2, v, n, path, err);
    IO_RECBEGIN(*g, iu);
    IO_WINT4(*g, iu, 3);
    IO_WREAL(*g, iu, 2.0f);
    IO_RECEND(*g, iu);
    IO_WINT4(*g, iu, 9);
    IO_CLOSE(*g, iu, err);
    EXPECT_EQ(readFile(path), bytes({8, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0x40, 8, 0, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0, 4, 0,
                                     0, 0}));
    g->readmode = 1;
    IO_OPEN(*g, iu, 1, v, n, path, err);
    std::int32_t a = 0, c = 0;
    float b = 0;
    IO_RECBEGIN(*g, iu);
    IO_RINT4(*g, iu, a);
    IO_RECEND(*g, iu);  // the rest of the record is skipped
    IO_RINT4(*g, iu, c);
    IO_REWIND(*g, iu, err);
    IO_RECBEGIN(*g, iu);
    IO_RINT4(*g, iu, a);
    IO_RREAL(*g, iu, b);
    IO_RECEND(*g, iu);
    IO_CLOSE(*g, iu, err);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(c, 9);
}

TEST_F(IoFunc, RewindSkipsTheHeaderAgain) {
    std::string path = file("rewind");
    writeSample(2, path);
    g->readmode = 2;
    std::int32_t v = 0, n = 0;
    int err = 0;
    IO_OPEN(*g, iu, 1, v, n, path, err);
    float a = 0, b = 0;
    IO_RREAL(*g, iu, a);
    IO_REWIND(*g, iu, err);
    IO_RREAL(*g, iu, b);
    IO_CLOSE(*g, iu, err);
    EXPECT_EQ(a, -1.5f);
    EXPECT_EQ(b, -1.5f);
}

TEST_F(IoFunc, AnUnfinishedOrFailedWriteLeavesTheTargetWhole) {
    std::string path = file("keep.dat");
    writeFile(path, "earlier");
    {
        auto s = freshState();
        std::int32_t v = 0, n = 0;
        int err = 0;
        IO_OPEN(*s, iu, 2, v, n, path, err);
        IO_WREAL(*s, iu, 1.0f);
        // the state ends without a close, as a stopped run would
    }
    EXPECT_EQ(readFile(path), "earlier");
    EXPECT_FALSE(std::filesystem::exists(path + ".znk-tmp"));

    std::int32_t v = 0, n = 0;
    int err = 0;
    IO_OPEN(*g, iu, 2, v, n, file("no-such-dir/x.dat"), err);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(g->io.failedWrites, 1);
}

TEST(IoWords, WordAndByteHelpers) {
    EXPECT_EQ(IO_GETWORD4(5, 0, 2, 19), 5 + 2 * 65536 + 19 * 16777216);
    EXPECT_EQ(IO_GETMSB4(IO_GETWORD4(0, 0, 0, 200)), 200 - 256);
    EXPECT_EQ(IO_GETENDIAN(), -1);
    std::int32_t x = 0x01020304;
    IO_SWAP4(&x);
    EXPECT_EQ(x, 0x04030201);
}

} // namespace
} // namespace znk
