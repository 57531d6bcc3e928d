/*
 * Runs the parser on board and library texts built in memory and compares the recorded action
 * calls, the error text and the count of handles not given back. Shared constants assemble small
 * valid files whose known line counts fix the line numbers in the expected errors. ParseText does
 * one whole parse into a ParseRun, while the tests of a single file's contents call ReadBoard or
 * ReadLibrary. The last test reads seed files from disk instead.
 */
#include "RecordingActions.h"
#include "ZYLIdfParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kHeader =
    ".HEADER\n"
    "BOARD_FILE 2.0 \"ZYLMO RUVI3\" 4/17/00.19:0:20 1 \n"
    "Main THOU\n"
    ".END_HEADER\n";

// Records of label, x, y and angle. The fifth returns to the first point and so closes the loop.
const std::string kSquare =
    "0 0 0 0\n"
    "0 1000 0 0\n"
    "0 1000 1000 0\n"
    "0 0 1000 0\n"
    "0 0 0 0\n";
const std::string kSquareList = "[0 0 0; 1000 0 0; 1000 1000 0; 0 1000 0; 0 0 0]";

const std::string kOutline = ".BOARD_OUTLINE\n62\n" + kSquare + ".END_BOARD_OUTLINE\n";

// What one parse leaves behind. The test owns it rather than ParseText, so the recorded actions
// can still be examined after an exception has left Parse.
struct ParseRun {
  int result = 0;
  std::string error;
  RecordingActions actions;
};

// Without a library Parse gets a null pointer, not an empty source, since an empty library file
// would be refused. The source names return in the errors as b.idf and parts.lib. When an action
// throws, result and error keep their initial values.
void ParseText(const std::string& iBoard, ParseRun& oRun, const std::string* iLibrary = nullptr) {
  std::istringstream board(iBoard), library(iLibrary ? *iLibrary : std::string());
  ZYLIdfStreamSource boardSource(board, "b.idf"), librarySource(library, "parts.lib");
  ZYLIdfParser parser;
  oRun.result = parser.Parse(boardSource, iLibrary ? &librarySource : nullptr, oRun.actions);
  oRun.error = parser.GetParseError();
}

struct GoodCase {
  const char* what;
  std::string file;
  std::vector<std::string> calls;
};

TEST(IdfParser, GoodFilesGiveTheirActionsInOrder) {
  const std::string base = "CreatePcbBoard Main THOU 62";
  // The opposite point of a full circle mirrors the given point through the centre: centre 500 500
  // and point 600 500 give x = 2 * 500 - 600 = 400, so the list is 600 500 at 0, 400 500 at 180,
  // 600 500 at 180. With -360 both halves take -180. Label 1 gives two cut-outs where its first
  // loop returns to 10 10 and the next record, 50 50, opens another. Both 1e-400 and
  // 0.0000000001E-320 lie below the smallest double and must arrive as 0.
  const GoodCase cases[] = {
      {"outline only", kHeader + kOutline, {base, "AddBoardRepresentation " + kSquareList}},
      {"tabs, runs of blanks, CRLF line ends and blank lines",
       ".HEADER\r\n\tBOARD_FILE\t2.0   \"A B\"  12/1/012.9:5:7 3\r\n\r\n  \"Main\"\t \tMM\r\n.END_HEADER\r\n"
       ".BOARD_OUTLINE\r\n 1.6 \r\n0\t0\t0\t0\r\n0  10  0  0\r\n0 10 5 0\r\n0 0 0 0\r\n.END_BOARD_OUTLINE\r\n",
       {"CreatePcbBoard Main MM 1.6", "AddBoardRepresentation [0 0 0; 10 0 0; 10 5 0; 0 0 0]"}},
      {"board without loops", kHeader + ".BOARD_OUTLINE\n0\n.END_BOARD_OUTLINE\n", {"CreatePcbBoard Main THOU 0"}},
      {"cut-outs: two loops of one label split where each closes, a full circle as two half circles",
       kHeader + ".BOARD_OUTLINE\n62\n" + kSquare +
           "1 10 10 0\n1 20 10 0\n1 20 20 0\n1 10 10 0\n1 50 50 0\n1 60 60 180\n1 50 50 180\n"
           "2 500 500 0\n2 600 500 360\n.END_BOARD_OUTLINE\n",
       {base, "AddBoardRepresentation " + kSquareList, "AddPocket board [10 10 0; 20 10 0; 20 20 0; 10 10 0]",
        "AddPocket board [50 50 0; 60 60 180; 50 50 180]", "AddPocket board [600 500 0; 400 500 180; 600 500 180]"}},
      {"a clockwise full circle and arcs kept as given",
       kHeader + ".BOARD_OUTLINE\n62\n0 0 0 0\n0 100 0 -270\n0 100 100 190\n0 0 0 -180\n"
                 "1 5 5 0\n1 6 5 -360\n.END_BOARD_OUTLINE\n",
       {base, "AddBoardRepresentation [0 0 0; 100 0 -270; 100 100 190; 0 0 -180]",
        "AddPocket board [6 5 0; 4 5 -180; 6 5 -180]"}},
      {"the outline loop first even when a cut-out precedes it",
       kHeader + ".BOARD_OUTLINE\n62\n1 10 10 0\n1 20 10 0\n1 10 20 0\n" + kSquare + ".END_BOARD_OUTLINE\n",
       {base, "AddBoardRepresentation " + kSquareList, "AddPocket board [10 10 0; 20 10 0; 10 20 0]"}},
      {"holes given before the outline are drilled after it",
       kHeader + ".DRILLED_HOLES\n40 100 200 PTH BOARD\n.END_DRILLED_HOLES\n" + kOutline +
           ".DRILLED_HOLES\n+1.5e1 -0.5 .25 NPTH \"U 1\"\n1 1e-400 0.0000000001E-320 PTH J1\n.END_DRILLED_HOLES\n",
       {base, "AddBoardRepresentation " + kSquareList, "AddHole 40 100 200 PTH BOARD", "AddHole 15 -0.5 0.25 NPTH U 1",
        "AddHole 1 0 0 PTH J1"}},
      {"areas: type records by type, optional ones, further loops cut the area",
       kHeader + kOutline +
           ".PLACE_KEEPOUT\nTOP 300 100\n" + kSquare + "1 1 1 0\n1 2 1 0\n1 2 2 0\n1 1 1 0\n.END_PLACE_KEEPOUT\n"
           ".PLACE_REGION\nBOTTOM \"Region 1\"\n" + kSquare + ".END_PLACE_REGION\n"
           ".ROUTE_KEEPOUT\nBOTH \n" + kSquare + ".END_ROUTE_KEEPOUT\n"
           ".VIA_KEEPOUT\n" + kSquare + ".END_VIA_KEEPOUT\n"
           ".OTHER_OUTLINE\nTOP 5\n" + kSquare + ".END_OTHER_OUTLINE\n",
       {base, "AddBoardRepresentation " + kSquareList, "AddArea PLACE_KEEPOUT 'TOP' '' 300 100 " + kSquareList,
        "AddPocket - [1 1 0; 2 1 0; 2 2 0; 1 1 0]", "AddArea PLACE_REGION 'BOTTOM' 'Region 1' 0 0 " + kSquareList,
        "AddArea ROUTE_KEEPOUT 'BOTH' '' 0 0 " + kSquareList, "AddArea VIA_KEEPOUT '' '' 0 0 " + kSquareList,
        "AddArea OTHER_OUTLINE 'TOP' '' 5 0 " + kSquareList}},
      {"placement: first record creates the list, the others append to it; a leading blank before .END",
       kHeader + kOutline +
           ".PLACEMENT\nRES0805              R-10K              R1\n"
           "1000.000000          500.000000          90.000000          TOP      PLACED\n"
           "NOTES \"P N\" U12\n-1 -2 270 BOTTOM FIXED\n .END_PLACEMENT\n"
           ".PLACEMENT\n\"\" \"\" \"\"\n0 0 0 Top UNPLACED\n.END_PLACEMENT\n",
       {base, "AddBoardRepresentation " + kSquareList, "Create RES0805|R-10K|R1 1000 500 90 TOP PLACED",
        "Append NOTES|P N|U12 -1 -2 270 BOTTOM FIXED", "Append || 0 0 0 Top UNPLACED"}},
      {"an unknown section is passed over",
       kHeader + ".NOTES\n1 2 3 4 5 anything \"at all\"\n.END_NOTES\n" + kOutline,
       {base, "AddBoardRepresentation " + kSquareList}},
      {"a line of exactly 1023 characters", kHeader + kOutline + ".X\n" + std::string(1023, 'a') + "\n.END_X\n",
       {base, "AddBoardRepresentation " + kSquareList}},
  };
  for (const GoodCase& c : cases) {
    ParseRun run;
    ParseText(c.file, run);
    EXPECT_EQ(run.result, 1) << c.what;
    EXPECT_EQ(run.error, "") << c.what;
    EXPECT_EQ(run.actions.calls, c.calls) << c.what;
    EXPECT_EQ(run.actions.faults, std::vector<std::string>()) << c.what;
    // The expected calls hold no Release, so only this count and the faults show whether
    // everything was handed back.
    EXPECT_EQ(run.actions.Live(), 0u) << c.what;
  }
}

struct BadCase {
  const char* what;
  std::string file;
  std::string error;
};

TEST(IdfParser, HostileFilesAreRefusedWithCauseAndLineAndBuildNothing) {
  // The length is given because construction from a plain literal stops at the first NUL; the 8
  // counts that byte and the line end.
  const std::string nul("0 0 \0 0\n", 8);
  const BadCase cases[] = {
      {"empty file", "", "b.idf:1: empty file"},
      {"blank lines only", "\n  \n", "b.idf:2: the file does not begin with .HEADER"},
      {"a 1024-character line", kHeader + kOutline + ".X\n" + std::string(1024, 'a') + "\n.END_X\n",
       "b.idf:14: line longer than 1023 characters"},
      {"a very long line without line end", kHeader + std::string(100000, ' '),
       "b.idf:5: line longer than 1023 characters"},
      {"NUL byte", kHeader + ".BOARD_OUTLINE\n62\n" + nul + ".END_BOARD_OUTLINE\n", "b.idf:7: NUL byte"},
      {"no .END_HEADER", ".HEADER\nBOARD_FILE 2.0 x 1/1/00.1:1:1 1\nB MM\n.BOARD_OUTLINE\n",
       "b.idf:4: section .HEADER not closed before .BOARD_OUTLINE"},
      {"header cut short", ".HEADER\nBOARD_FILE 2.0 x d 1\n", "b.idf:2: section .HEADER not closed at the end of the file"},
      {"header without board record", ".HEADER\nBOARD_FILE 2.0 x d 1\n.END_HEADER\n",
       "b.idf:3: header without its board record"},
      {"a library file given as board", ".HEADER\nLIBRARY_FILE 2.0 x d 1\n.END_HEADER\n",
       "b.idf:2: not a BOARD_FILE but LIBRARY_FILE"},
      {"IDF 3", ".HEADER\nBOARD_FILE 3.0 x d 1\nB MM\n.END_HEADER\n", "b.idf:2: IDF version 3.0 is not read"},
      {"unknown units", ".HEADER\nBOARD_FILE 2.0 x d 1\nB INCH\n.END_HEADER\n",
       "b.idf:3: unit word \"INCH\" is neither MM nor THOU"},
      {"file record with four fields", ".HEADER\nBOARD_FILE 2.0 \"x y\" 1\n", "b.idf:2: file record with 4 fields (5 expected)"},
      {"unclosed quote", ".HEADER\nBOARD_FILE 2.0 \"x y 1/1/00 1\n", "b.idf:2: quoted text not closed"},
      {"truncated outline", kHeader + ".BOARD_OUTLINE\n62\n0 0 0 0\n0 1 0 0\n",
       "b.idf:8: section .BOARD_OUTLINE not closed at the end of the file"},
      {"outline not closed before the next section", kHeader + ".BOARD_OUTLINE\n62\n" + kSquare + ".DRILLED_HOLES\n",
       "b.idf:12: section .BOARD_OUTLINE not closed before .DRILLED_HOLES"},
      {"closed by another section's end", kHeader + ".BOARD_OUTLINE\n62\n.END_PLACEMENT\n",
       "b.idf:7: section .BOARD_OUTLINE not closed before .END_PLACEMENT"},
      {"no board outline", kHeader + ".DRILLED_HOLES\n.END_DRILLED_HOLES\n", "b.idf:6: no .BOARD_OUTLINE section"},
      {"a record outside a section", kHeader + "0 0 0 0\n", "b.idf:5: record outside a section"},
      {"an end without section", kHeader + ".END_BOARD_OUTLINE\n", "b.idf:5: .END_BOARD_OUTLINE without its section"},
      {"2^40 as a label", kHeader + ".BOARD_OUTLINE\n62\n1099511627776 0 0 0\n",
       "b.idf:7: loop label \"1099511627776\" is out of range"},
      {"a negative label", kHeader + ".BOARD_OUTLINE\n62\n-1 0 0 0\n", "b.idf:7: loop label \"-1\" is out of range"},
      {"a real label", kHeader + ".BOARD_OUTLINE\n62\n0.0 0 0 0\n", "b.idf:7: loop label \"0.0\" is not an integer"},
      {"1e400", kHeader + ".BOARD_OUTLINE\n1e400\n", "b.idf:6: thickness \"1e400\" is not finite"},
      {"a long number beyond a double", kHeader + ".BOARD_OUTLINE\n" + std::string(400, '9') + "e-10\n",
       "b.idf:6: thickness \"" + std::string(400, '9') + "e-10\" is not finite"},
      {"inf", kHeader + ".BOARD_OUTLINE\n62\n0 inf 0 0\n", "b.idf:7: x \"inf\" is not finite"},
      {"a decimal comma", kHeader + ".BOARD_OUTLINE\n1,6\n", "b.idf:6: thickness \"1,6\" is not a number"},
      {"a negative thickness", kHeader + ".BOARD_OUTLINE\n-1\n", "b.idf:6: negative board thickness"},
      {"a loop record with five fields", kHeader + ".BOARD_OUTLINE\n62\n0 0 0 0 0\n",
       "b.idf:7: loop record with 5 fields (4 expected)"},
      {"an angle beyond 360", kHeader + ".BOARD_OUTLINE\n62\n0 0 0 0\n0 1 0 400\n", "b.idf:8: angle beyond 360 degrees"},
      {"a loop of two points", kHeader + ".BOARD_OUTLINE\n62\n0 0 0 0\n0 1 0 0\n1 0 0 0\n1 1 0 0\n1 1 1 0\n.END_BOARD_OUTLINE\n",
       "b.idf:7: loop of fewer than three points"},
      {"a full circle after two points", kHeader + ".BOARD_OUTLINE\n62\n0 0 0 0\n0 1 0 0\n0 2 0 360\n",
       "b.idf:9: full circle without its centre alone before it"},
      {"a full circle of no radius", kHeader + ".BOARD_OUTLINE\n62\n0 1 1 0\n0 1 1 360\n", "b.idf:8: full circle of no radius"},
      {"cut-outs without outline", kHeader + ".BOARD_OUTLINE\n62\n1 0 0 0\n1 1 0 0\n1 1 1 0\n.END_BOARD_OUTLINE\n",
       "b.idf:5: section .BOARD_OUTLINE without a loop labelled 0"},
      {"a second board outline", kHeader + kOutline + kOutline, "b.idf:13: second .BOARD_OUTLINE section"},
      {"a hole with four fields", kHeader + kOutline + ".DRILLED_HOLES\n40 100 200 PTH\n",
       "b.idf:14: drilled hole record with 4 fields (5 expected)"},
      {"a hole of no diameter", kHeader + kOutline + ".DRILLED_HOLES\n0 1 2 PTH BOARD\n", "b.idf:14: hole of no diameter"},
      {"a placement without its second record", kHeader + kOutline + ".PLACEMENT\nP N R\n.END_PLACEMENT\n",
       "b.idf:15: component record without its placement record"},
      {"a placement record of four fields", kHeader + kOutline + ".PLACEMENT\nP N R\n1 2 3 TOP\n",
       "b.idf:15: placement record with 4 fields (5 expected)"},
      {"an area without loops", kHeader + kOutline + ".ROUTE_KEEPOUT\nTOP\n.END_ROUTE_KEEPOUT\n",
       "b.idf:13: section .ROUTE_KEEPOUT without a loop"},
      {"an area type record too long", kHeader + kOutline + ".ROUTE_KEEPOUT\nTOP 5\n",
       "b.idf:14: area type record with 2 fields (1 expected)"},
      {"a text as a keep-out height", kHeader + kOutline + ".PLACE_KEEPOUT\nTOP high\n",
       "b.idf:14: height \"high\" is not a number"},
  };
  for (const BadCase& c : cases) {
    ParseRun run;
    ParseText(c.file, run);
    EXPECT_EQ(run.result, 0) << c.what;
    // The exact text also pins which check speaks: -1 as a label is out of range rather than not
    // an integer, and inf is not finite rather than not a number.
    EXPECT_EQ(run.error, c.error) << c.what;
    EXPECT_EQ(run.actions.calls, std::vector<std::string>()) << c.what;
  }
}

const std::string kLibrary =
    ".HEADER\nLIBRARY_FILE 2.0 \"Lib Gen\" 10/22/96.16:41:37 1\n.END_HEADER\n"
    ".ELECTRICAL\nRES0805 R-10K THOU 40\n0 0 100 50 0\n"
    ".END_ELECTRICAL\n";

TEST(IdfParser, LibraryFilesAreReadAndChecked) {
  struct Case {
    const char* what;
    std::string file;
    std::string error;  // empty: read
  };
  const std::string head = ".HEADER\nLIBRARY_FILE 2.0 x d 1\n.END_HEADER\n";
  // The first case is read again below for its contents, so it must stay first. Its mechanical
  // part also shows that a height of 0 is accepted.
  const Case cases[] = {
      {"electrical and mechanical parts, a full circle",
       head + ".ELECTRICAL\nRES0805 R-10K THOU 40\n0 0 0 0\n0 100 0 0\n0 100 50 0\n0 0 0 0\n.END_ELECTRICAL\n"
              ".MECHANICAL\n\"M 1\" M-1 MM 0\n0 0 0 0\n0 1 0 360\n.END_MECHANICAL\n",
       ""},
      {"a board file as library", kHeader, "parts.lib:2: not a LIBRARY_FILE but BOARD_FILE"},
      {"a part header with three fields", head + ".ELECTRICAL\nRES0805 R-10K THOU\n",
       "parts.lib:5: part header record with 3 fields (4 expected)"},
      {"a section without header", head + ".ELECTRICAL\n.END_ELECTRICAL\n",
       "parts.lib:5: section .ELECTRICAL without its header record"},
      {"an electrical section to the end of the file", head + ".ELECTRICAL\nR P MM 1\n0 0 0 0\n0 1 0 0\n0 1 1 0\n",
       "parts.lib:8: section .ELECTRICAL not closed at the end of the file"},
      {"1e400 as a height", head + ".ELECTRICAL\nR P MM 1e400\n", "parts.lib:5: height \"1e400\" is not finite"},
      {"a 1024-character line", head + ".ELECTRICAL\nR P MM 1\n" + std::string(1024, '1') + "\n",
       "parts.lib:6: line longer than 1023 characters"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.file);
    ZYLIdfStreamSource source(in, "parts.lib");
    ZYLIdfParser parser;
    EXPECT_EQ(parser.ReadLibrary(source), c.error.empty() ? 1 : 0) << c.what;
    EXPECT_EQ(parser.GetParseError(), c.error) << c.what;
  }
  // The loop has used up its stream and its parser is gone, so the first case is read once more to
  // look at what is kept.
  std::istringstream in(cases[0].file);
  ZYLIdfStreamSource source(in, "parts.lib");
  ZYLIdfParser parser;
  ASSERT_EQ(parser.ReadLibrary(source), 1);
  const ZYLIdfLibraryFile& lib = parser.GetLibrary();
  // An ASSERT, because the indexing of parts below has no bounds check of its own.
  ASSERT_EQ(lib.parts.size(), 2u);
  EXPECT_EQ(lib.header.source, "x");
  EXPECT_EQ(lib.parts[0].section, "ELECTRICAL");
  EXPECT_EQ(lib.parts[0].geometry, "RES0805");
  EXPECT_EQ(lib.parts[0].partNumber, "R-10K");
  EXPECT_EQ(lib.parts[0].units, "THOU");
  EXPECT_EQ(lib.parts[0].height, 40);
  // The records run from 0 0 through 100 0 and 100 50 back to 0 0; the closing point is kept in
  // the list.
  EXPECT_EQ(lib.parts[0].loops.at(0).points.size(), 4u);
  EXPECT_EQ(lib.parts[1].geometry, "M 1");
  ASSERT_EQ(lib.parts[1].loops.at(0).points.size(), 3u);
  // Centre 0 0 and point 1 0 at 360 become 1 0, the opposite point at x = 2 * 0 - 1 = -1, and 1 0
  // again.
  EXPECT_EQ(lib.parts[1].loops[0].points[1].x, -1);
}

TEST(IdfParser, ARefusedLibraryFileBuildsNothingEither) {
  // Its loop of three points does not return to its start; the end of the section closes it.
  const std::string goodLibrary =
      ".HEADER\nLIBRARY_FILE 2.0 x d 1\n.END_HEADER\n.ELECTRICAL\nR P MM 1\n0 0 0 0\n0 1 0 0\n0 1 1 0\n.END_ELECTRICAL\n";
  ParseRun good;
  ParseText(kHeader + kOutline, good, &goodLibrary);
  EXPECT_EQ(good.result, 1);
  // The board and its outline only: the part read from the library gives no action of its own.
  EXPECT_EQ(good.actions.calls.size(), 2u);

  const std::string badLibrary = ".HEADER\nLIBRARY_FILE 2.0 x d 1\n.END_HEADER\n.ELECTRICAL\n";
  ParseRun bad;
  ParseText(kHeader + kOutline, bad, &badLibrary);
  EXPECT_EQ(bad.result, 0);
  EXPECT_EQ(bad.error, "parts.lib:4: section .ELECTRICAL not closed at the end of the file");
  EXPECT_TRUE(bad.actions.calls.empty());
}

TEST(IdfParser, TheHeaderFieldsAreKept) {
  std::istringstream in(kHeader + kOutline);
  ZYLIdfStreamSource source(in, "b.idf");
  ZYLIdfParser parser;
  ASSERT_EQ(parser.ReadBoard(source), 1);
  const ZYLIdfBoardFile& b = parser.GetBoard();
  EXPECT_EQ(b.header.fileType, "BOARD_FILE");
  EXPECT_EQ(b.header.version, "2.0");
  EXPECT_EQ(b.header.source, "ZYLMO RUVI3");
  EXPECT_EQ(b.header.date, "4/17/00.19:0:20");
  EXPECT_EQ(b.header.fileVersion, 1);
  EXPECT_EQ(b.name, "Main");
  EXPECT_EQ(b.units, "THOU");
  EXPECT_EQ(b.thickness, 62);
  // A second read of a refused file forgets the first.
  std::istringstream bad("");
  ZYLIdfStreamSource badSource(bad, "b.idf");
  EXPECT_EQ(parser.ReadBoard(badSource), 0);
  // The empty file is refused before any outline could be read, so an empty outline here shows
  // that the old one was cleared.
  EXPECT_TRUE(parser.GetBoard().outline.empty());
  EXPECT_EQ(parser.GetParseError(), "b.idf:1: empty file");
}

// One section of each kind, three placements and no cut-outs. It gives seven calls: the board, its
// outline, a hole, an area, one Create and two Append. Three placements are needed for the null
// list below, where the second starts the list anew and the third is appended to it.
const std::string kFull = kHeader + kOutline + ".DRILLED_HOLES\n40 100 200 PTH BOARD\n.END_DRILLED_HOLES\n" +
                          ".ROUTE_KEEPOUT\nTOP\n" + kSquare + ".END_ROUTE_KEEPOUT\n" +
                          ".PLACEMENT\nP N R1\n1 2 0 TOP PLACED\nP N R2\n3 4 0 TOP FIXED\nP N R3\n5 6 0 TOP FIXED\n"
                          ".END_PLACEMENT\n";

// Each name is an action that kFull reaches. The later the throw, the more handles are open: at
// Append both the board and a component list must still be given back.
TEST(IdfParser, AnActionThatThrowsPassesThroughAndEverythingIsHandedBack) {
  for (const char* action : {"CreatePcbBoard", "AddBoardRepresentation", "AddHole", "AddArea", "Create", "Append"}) {
    ParseRun run;
    run.actions.throwOn = action;
    EXPECT_THROW(ParseText(kFull, run), std::runtime_error) << action;
    EXPECT_EQ(run.actions.Live(), 0u) << action;
    EXPECT_EQ(run.actions.faults, std::vector<std::string>()) << action;
    // rfind from position 0 gives 0 only when the last recorded call starts with the name, so an
    // action of another kind called after the exception would show.
    EXPECT_EQ(run.actions.calls.back().rfind(action, 0), 0u) << action;
  }
}

// A null answer is no failure of the parse: the result stays 1, and the calls that follow are left
// out or changed to suit.
TEST(IdfParser, NullAnswersOfTheActions) {
  // No board: nothing is cut or drilled in it; areas and components still go.
  ParseRun noBoard;
  noBoard.actions.nullBoard = true;
  ParseText(kFull, noBoard);
  EXPECT_EQ(noBoard.result, 1);
  // Against a full run, AddBoardRepresentation and AddHole are missing, while the area is still
  // passed on although there is no board.
  EXPECT_EQ(noBoard.actions.calls,
            (std::vector<std::string>{"CreatePcbBoard Main THOU 62", "AddArea ROUTE_KEEPOUT 'TOP' '' 0 0 " + kSquareList,
                                      "Create P|N|R1 1 2 0 TOP PLACED", "Append P|N|R2 3 4 0 TOP FIXED",
                                      "Append P|N|R3 5 6 0 TOP FIXED"}));
  EXPECT_EQ(noBoard.actions.faults, std::vector<std::string>());
  // A component list that could not be made: the next placement starts one.
  ParseRun noList;
  // Just the first request for a list is answered with null, so the second placement must succeed
  // in creating one.
  noList.actions.nullComponentLists = 1;
  ParseText(kFull, noList);
  // The placements are the last section of kFull, so their three calls end the list; the calls
  // before them are not compared here.
  const std::vector<std::string> tail(noList.actions.calls.end() - 3, noList.actions.calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Create P|N|R1 1 2 0 TOP PLACED", "Create P|N|R2 3 4 0 TOP FIXED",
                                            "Append P|N|R3 5 6 0 TOP FIXED"}));
  EXPECT_EQ(noList.actions.faults, std::vector<std::string>());
  EXPECT_EQ(noList.actions.Live(), 0u);
}

}  // namespace

namespace {

// The fuzz target's seeds stay files that the reader takes whole.
TEST(IdfParser, TheSeedFilesAreRead) {
  // The directory comes from the environment of the test run. A missing variable fails the test
  // instead of skipping it, and the ASSERT keeps a null pointer out of the std::string below.
  const char* dir = std::getenv("ZYL_TEST_SOURCE_DIR");
  ASSERT_NE(dir, nullptr);
  const std::string corpus = std::string(dir) + "/../fuzz/corpus/";
  // The flag picks the reader: true runs a board file through Parse with actions, false reads a
  // library file alone.
  const std::pair<const char*, bool> seeds[] = {{"board-thou.idf", true}, {"board-mm.idf", true}, {"parts.lib", false}};
  for (const auto& [name, board] : seeds) {
    // Binary mode keeps the bytes as they are, so a '\r' before a line end reaches the reader on
    // every platform.
    std::ifstream in(corpus + name, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << name;
    ZYLIdfStreamSource source(in, name);
    RecordingActions actions;
    ZYLIdfParser parser;
    EXPECT_EQ(board ? parser.Parse(source, nullptr, actions) : parser.ReadLibrary(source), 1) << name;
    EXPECT_EQ(parser.GetParseError(), "") << name;
    EXPECT_EQ(actions.Live(), 0u) << name;
  }
}

}  // namespace
