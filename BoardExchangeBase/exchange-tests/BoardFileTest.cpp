/*
 * Checks the IDF writer at the level of single fields and records, without any product structure.
 * The first tests call the formatting functions and the unit setting directly. The fixture tests
 * then drive one converter through open, write and close on a temporary file and compare the bytes
 * read back. Failures met while writing are expected from the close and from the last status, so
 * the order of calls is part of what is tested.
 */
#include "ZYLIdfConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so April 2000 is stored as 100 and 3.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// Gives an empty string when the file cannot be opened. Call it after CloseOutput, since buffered
// text may not be in the file before.
std::string Read(const std::string& iPath) {
  std::ifstream in(iPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class BoardFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time from sharing a file.
    path = ::testing::TempDir() + "board-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".idf";
    // A fixed clock makes the date in the file record constant, so whole files can be compared as
    // text.
    converter.SetClock([] { return At(2000, 4, 17, 19, 0, 20); });
  }
  void TearDown() override { std::remove(path.c_str()); }
  std::string path;
  ZYLIdfConverter converter;
};

TEST(BoardFileFields, DatesAndReals) {
  // From 2000 on the year is a "0" followed by the unpadded years since 2000: 2005 gives "05", but
  // 2012 gives three characters, "012".
  const std::pair<int, std::string> years[] = {{1999, "99"}, {1905, "05"}, {2000, "00"},
                                               {2005, "05"}, {2012, "012"}, {2025, "025"}};
  for (const auto& [year, written] : years) EXPECT_EQ(ZYLIdfConverter::YearPart(year), written) << year;
  EXPECT_EQ(ZYLIdfConverter::FileRecord(At(2000, 4, 17, 19, 0, 20)), "BOARD_FILE 2.0 \"ZYLMO RUVI3\" 4/17/00.19:0:20 1 ");
  // The sign goes only when the six written decimals are all zero: -4e-7 rounds to zero and loses
  // it, -6e-7 rounds to -0.000001 and keeps it.
  const std::pair<double, std::string> reals[] = {
      {1.6, "1.600000"}, {-12.5, "-12.500000"}, {-0.0, "0.000000"}, {-4e-7, "0.000000"}, {-6e-7, "-0.000001"},
      {10 * 39.37007874015748, "393.700787"}};
  for (const auto& [value, written] : reals) EXPECT_EQ(ZYLIdfConverter::Real(value), written);
}

TEST(BoardFileFields, UnitWords) {
  ZYLIdfConverter converter;
  EXPECT_EQ(converter.GetOutputUnitFactor(), 1.0);
  converter.SetUnit("THOU");
  EXPECT_NEAR(converter.GetOutputUnitFactor() * 1.6, 62.992126, 1e-6);
  // The order matters here: the factor kept is the one THOU set just before.
  converter.SetUnit("INCH");  // written as it is, the factor kept
  EXPECT_EQ(std::string(converter.GetUnit().ConvertToChar()), "INCH");
  EXPECT_NEAR(converter.GetOutputUnitFactor(), 39.37007874015748, 1e-12);
  converter.SetUnit("MM");
  EXPECT_EQ(converter.GetOutputUnitFactor(), 1.0);
}

TEST_F(BoardFileTest, AHeaderWithBoardAndLoops) {
  converter.SetUnit("THOU");
  ASSERT_EQ(converter.OpenOutput(path), S_OK);
  const std::string name = "Main Board 2";
  converter.WriteHeader(&name);
  ZYLRawColldouble loop;
  // Two points of x, y and angle. The values come out unscaled although the unit is THOU, and -0.0
  // is written without its sign.
  for (double v : {0.0, 0.0, 0.0, 10.0, -0.0, 180.0}) loop.Append(v);
  converter.WriteLoop(loop, 0, 0);
  // The second argument is the label that starts each line; the third selects the wider column
  // spacing, seven and eight blanks instead of six.
  converter.WriteLoop(loop, 3, 1);
  EXPECT_EQ(converter.CloseOutput(), S_OK);
  EXPECT_EQ(converter.GetLastStatus(), S_OK);
  EXPECT_EQ(Read(path),
            ".HEADER\n"
            "BOARD_FILE 2.0 \"ZYLMO RUVI3\" 4/17/00.19:0:20 1 \n"
            "MainBoard2 THOU\n"
            ".END_HEADER\n"
            "0      0.000000      0.000000      0.000000\n"
            "0      10.000000      0.000000      180.000000\n"
            "3       0.000000        0.000000        0.000000\n"
            "3       10.000000        0.000000        180.000000\n");
}

TEST_F(BoardFileTest, FailuresAreReported) {
  // Without board: the header's first two records, and a failure.
  ASSERT_EQ(converter.OpenOutput(path), S_OK);
  converter.WriteHeader(nullptr);
  // WriteHeader's failure is held until the close, which returns it even though the stream itself
  // wrote without error.
  EXPECT_EQ(converter.CloseOutput(), E_FAIL);
  EXPECT_EQ(converter.GetLastStatus(), E_FAIL);
  EXPECT_EQ(Read(path), ".HEADER\nBOARD_FILE 2.0 \"ZYLMO RUVI3\" 4/17/00.19:0:20 1 \n");
  // A file written whole after it succeeds again.
  ASSERT_EQ(converter.OpenOutput(path), S_OK);
  const std::string name = "B";
  converter.WriteHeader(&name);
  // Success here shows that opening a new file clears the failure left by the previous one.
  EXPECT_EQ(converter.CloseOutput(), S_OK);
  // Incomplete (a board without pad).
  ASSERT_EQ(converter.OpenOutput(path), S_OK);
  converter.WriteRecord(".BOARD_OUTLINE");
  converter.MarkIncomplete();
  EXPECT_EQ(converter.CloseOutput(), E_FAIL);
  // A path that cannot be opened; a close without file.
  EXPECT_EQ(converter.OpenOutput(::testing::TempDir() + "no-such-dir/x/board.idf"), E_FAIL);
  EXPECT_EQ(converter.CloseOutput(), E_FAIL);
  EXPECT_EQ(converter.GetLastStatus(), E_FAIL);
  // A full disk: the stream fails at the latest when closed.
  if (std::ofstream("/dev/full").is_open()) {
    // Opening this device succeeds because only writes to it are refused, so the error can come no
    // earlier than the writing.
    ASSERT_EQ(converter.OpenOutput("/dev/full"), S_OK);
    converter.WriteHeader(&name);
    EXPECT_EQ(converter.CloseOutput(), E_FAIL);
  }
}

}  // namespace
