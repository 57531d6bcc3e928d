/*
 * Checks a board import from its input files to its last message box, with real files in a
 * directory made for each test. A context holds the streams, units, paths and lists of one import;
 * where it is published in the static Ctx, free functions such as SavePartRepresentation,
 * InCatalog and AddArea work with it without being handed it. Deleting that context is the end of
 * the import: its destructor writes the catalog or the report and shows the result. The fixtures
 * build on one another (files, then session and frame, then products), and each undoes its own
 * layer before calling the one below. Shapes are not modelled here: recording callbacks are
 * installed in process-wide slots, which a test or its TearDown must empty again.
 */
#include "ZYLPcbCatalog.h"
#include "ZYLPcbComponentShape.h"
#include "ZYLPcbParseActions.h"
#include "ZYLPcbParseContext.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCatalogDocument.h"
#include "ZYLDlgNotify.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLError.h"
#include "ZYLICatalogInterfaces.h"
#include "ZYLIdfParser.h"
#include "ZYLILinkableObject.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMsgCatalog.h"
#include "ZYLProductServices.h"
#include "ZYLRunTool.h"
#include "ZYLISpecObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLICkeParm.h"
#include "ZYLIPcbObject.h"
#include "ZYLLinkServices.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Creation and deletion name the session by this same text, so both must keep using the constant.
constexpr const char* kImportSession = "board import session";

// A file that cannot be opened gives an empty text and no failure, which lets a test compare with
// an empty text to show that no file was written.
std::string ReadFile(const std::string& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binary mode keeps each newline one byte, and the stream closes on return, so the whole text is
// on disk before the code under test opens the file.
void WriteFile(const std::string& iPath, const std::string& iText) {
  std::ofstream out(iPath, std::ios::binary | std::ios::trunc);
  out << iText;
}

// The fields not set here stay zero, so only the time of day means anything to a caller.
std::tm Clock(int h, int m, int s) {
  std::tm t{};
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  return t;
}

// Files of one test, removed afterwards; the context published while it lives.
class ImportFixture : public ::testing::Test {
 protected:
  // The process number and the test's name make the directory unique, so test processes running
  // side by side do not touch each other's files. The name ends with a slash because paths are
  // made by plain joining.
  void SetUp() override {
    ::setenv("ZYLMsgCatalogPath", ZYL_PCB_MSG_DIR, 1);
    ZYLMsgCatalog::ResetCatalogs();
    _dir = ::testing::TempDir() + "import-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    ::mkdir(_dir.c_str(), 0700);
  }
  void TearDown() override {
    // Deleting null does nothing, so a test that already ended its import passes through here
    // unharmed, but only if Ctx is null by then; a pointer left behind would be deleted twice.
    delete ZYLPcbParseContext::Ctx;
    ZYLPcbParseContext::Ctx = nullptr;
    ZYLStorageManager::RemoveAll();
    // The tests built directly on this fixture never start a session, hence the check before
    // deleting one.
    if (ZYLSession::GetPtrSession()) Delete_Session(kImportSession, 0, 0);
    ZYLApplicationFrame::DeleteFrame();
    ZYLDlgNotify::Reset();
    // The files go first because rmdir removes only an empty directory. A file whose name never
    // went through Path would keep the directory on disk.
    for (const std::string& f : _files) std::remove(f.c_str());
    ::rmdir(_dir.c_str());
    ::unsetenv("ZYLMsgCatalogPath");
    ZYLMsgCatalog::ResetCatalogs();
  }
  // Only notes the name for removal and creates nothing, so it is also called for files that the
  // code under test will write. Asking twice for one name is harmless: the second removal simply
  // fails. The caller gets a copy, which stays valid while the list grows.
  std::string Path(const std::string& iName) {
    _files.push_back(_dir + iName);
    return _files.back();
  }
  // A failed ASSERT leaves only this function, not its caller. When called from SetUp, the failure
  // still makes gtest skip the test body.
  void StartSession() {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kImportSession, session), S_OK);
  }
  // Replaces the published pointer without deleting what it held, so an earlier context must have
  // been deleted before the next call. The new one belongs to the test, or to TearDown if the test
  // leaves it.
  ZYLPcbParseContext* NewContext() {
    ZYLPcbParseContext::Ctx = new ZYLPcbParseContext;
    return ZYLPcbParseContext::Ctx;
  }
  std::string _dir;
  std::vector<std::string> _files;
};

// Actions that record what the reader asked for.
class CountingActions : public ZYLIdfActions {
 public:
  // One text per recorded call, in call order. Boards, outlines and components are recorded;
  // lists, pockets, holes and areas leave no trace, so a test cannot conclude anything about those
  // from here.
  std::vector<std::string> calls;
  ZYLIdfBoardHandle* CreatePcbBoard(const char* n, const char* u, double t) override {
    // std::to_string writes six decimals, so a thickness of 62 appears as "62.000000" in the
    // expected texts.
    calls.push_back(std::string("board ") + n + " " + u + " " + std::to_string(t));
    return Board();
  }
  ZYLIdfPointList* CreateList(double, double, double) override { return List(); }
  ZYLIdfPointList* AppendList(ZYLIdfPointList* l, double, double, double) override { return l; }
  ZYLIdfBoardHandle* AddBoardRepresentation(ZYLIdfBoardHandle* b, ZYLIdfPointList*) override {
    calls.push_back("outline");
    return b;
  }
  ZYLIdfBoardHandle* AddPocket(ZYLIdfBoardHandle* b, ZYLIdfPointList*) override { return b; }
  ZYLIdfBoardHandle* AddHole(ZYLIdfBoardHandle* b, double, double, double, const char*, const char*) override {
    return b;
  }
  ZYLIdfBoardHandle* AddArea(ZYLIdfBoardHandle* b, ZYLIdfPointList*, const char*, const char*, const char*, double,
                             double, double) override {
    return b;
  }
  // Creating and appending record the same text, so the expected calls do not depend on which of
  // the two the reader chooses after getting a null list.
  ZYLIdfComponentList* CreateComponentsList(const char*, const char* p, const char*, double, double, double,
                                            const char*, const char*) override {
    calls.push_back(std::string("component ") + p);
    return nullptr;
  }
  ZYLIdfComponentList* AppendComponentsList(ZYLIdfComponentList*, const char*, const char* p, const char*, double,
                                            double, double, const char*, const char*) override {
    calls.push_back(std::string("component ") + p);
    return nullptr;
  }
  void ReleaseList(ZYLIdfPointList*) override {}
  void ReleaseBoard(ZYLIdfBoardHandle*) override {}
  void ReleaseComponentsList(ZYLIdfComponentList*) override {}

 private:
  // The handles are only the address of an int, non-null so that they differ from a failure.
  // Nothing may read through them; the reader can just hand them back, and the release methods
  // have nothing to free.
  static ZYLIdfBoardHandle* Board() { return reinterpret_cast<ZYLIdfBoardHandle*>(&_token); }
  static ZYLIdfPointList* List() { return reinterpret_cast<ZYLIdfPointList*>(&_token); }
  static inline int _token = 0;
};

// Lengths are in thousandths of an inch. The exact text matters:
// ParsingRunsThroughTheContextsStreams cuts it after 60 characters, so a change in the header
// moves that cut.
const std::string kBoard =
    ".HEADER\nBOARD_FILE 2.0 \"gen\" 2000/04/17.19:00:20 1\nMain THOU\n.END_HEADER\n"
    ".BOARD_OUTLINE\n62\n0 0 0 0\n0 1000 0 0\n0 1000 2000 0\n0 0 0 0\n.END_BOARD_OUTLINE\n"
    ".PLACEMENT\nRES0805 R-10K R1\n100 200 0 TOP PLACED\n.END_PLACEMENT\n";
// One section, whose height 40 becomes 40 x 0.0254 = 1.016 mm and whose second point (100, 50)
// becomes (2.54, 1.27). Its third point carries the angle 270, which must come through unscaled.
const std::string kLibrary =
    ".HEADER\nLIBRARY_FILE 2.0 \"gen\" 2000/04/17.19:00:20 1\n.END_HEADER\n"
    ".ELECTRICAL\nRES0805 R-10K THOU 40\n0 0 0 0\n0 100 50 0\n0 100 0 270\n0 0 0 0\n.END_ELECTRICAL\n";

using ParseContextTest = ImportFixture;

// A new context's defaults, and the unit factor of each units word (a
// word without MM or THOU keeps the factor before it).
TEST_F(ParseContextTest, UnitsFollowTheUnitsWord) {
  ZYLPcbParseContext context;
  EXPECT_EQ(context.GetUnit(), 1.0);
  EXPECT_EQ(context.GetBoardThickness(), 0.0);
  EXPECT_EQ(context.GetLanguageFile(), -1);
  EXPECT_EQ(context.GetLanguageFileLib(), -1);
  EXPECT_EQ(context.GetListOfZYLIProduct()->Size(), 0);
  EXPECT_EQ(context.GetErrorList()->Size(), 0);
  double direction[3];
  context.GetMathDirection(direction);
  EXPECT_EQ(direction[2], 1.0);
  // The rows run on one context, so their order is part of the test: INCH gives 0.0254 after THOU
  // but 1.0 after MM, being the factor left by the row before. The last row shows that THOU wins
  // when both words are present.
  const struct {
    const char* word;
    double factor;
  } cases[] = {{"THOU", 0.0254}, {"INCH", 0.0254}, {"MM", 1.0}, {"INCH", 1.0}, {"MM THOU", 0.0254}};
  for (const auto& c : cases) {
    context.SetUnit(c.word);
    EXPECT_DOUBLE_EQ(context.GetUnit(), c.factor) << c.word;
  }
}

TEST_F(ParseContextTest, AreasAreNumberedPerTypeWithTheTime) {
  ZYLPcbParseContext context;
  // The name is the type, an underscore, the count for that type, then hour, minute and second
  // without padding. At 14:03:09 the first one ends in 0, 14, 3, 9, giving "01439", and the second
  // in "11439". PLACE_REGION starts again at 0, and a type that is not numbered, such as
  // BOARD_EDGE, comes back unchanged.
  context.SetClock([] { return Clock(14, 3, 9); });
  EXPECT_EQ(context.GetAreaName("ROUTE_KEEPOUT").Std(), "ROUTE_KEEPOUT_01439");
  EXPECT_EQ(context.GetAreaName("ROUTE_KEEPOUT").Std(), "ROUTE_KEEPOUT_11439");
  EXPECT_EQ(context.GetAreaName("PLACE_REGION").Std(), "PLACE_REGION_01439");
  EXPECT_EQ(context.GetAreaName("BOARD_EDGE").Std(), "BOARD_EDGE");
  EXPECT_EQ(context.GetAreaName(nullptr).Std(), "");
}

TEST_F(ParseContextTest, TheImportDirectoryEndsWithItsSeparator) {
  // The catalog's directory takes precedence over the board's when both paths are set. A board
  // path without a slash has no directory part to cut out and comes back whole.
  const struct {
    const char* board;
    const char* catalog;
    const char* directory;
  } cases[] = {{"/boards/main.idf", nullptr, "/boards/"},
               {"/boards/main.idf", "/lib/parts.catalog", "/lib/"},
               {"main.idf", nullptr, "main.idf"}};
  for (const auto& c : cases) {
    ZYLPcbParseContext context;
    context.Put(c.board);
    context.PutCatalogPath(c.catalog);
    EXPECT_EQ(context.getidfpath(), c.directory) << c.board;
  }
}

// The board stream: a missing file reads nothing; pause and play go on at
// the same place; the library stream is one stream rewound on each open.
TEST_F(ParseContextTest, StreamsReadRewindAndResume) {
  // This context never gets a readable file, so each call must answer with 0 or null instead of
  // failing.
  ZYLPcbParseContext missing;
  EXPECT_EQ(missing.Put(Path("none.idf").c_str()), 0);
  EXPECT_EQ(missing.Get(), 0);
  EXPECT_EQ(missing.OpenLibfile(), nullptr);
  EXPECT_EQ(missing.PutLib(nullptr), 0);

  const std::string board = Path("b.idf"), library = Path("l.lib");
  WriteFile(board, "AB");
  WriteFile(library, "LIB");
  ZYLPcbParseContext context;
  ASSERT_EQ(context.Put(board.c_str()), 1);
  EXPECT_EQ(context.Get(), 'A');
  // The pause falls between two characters, so a stream reopened at its start would give 'A' again
  // instead of 'B'.
  context.pause();
  context.play();
  EXPECT_EQ(context.Get(), 'B');
  EXPECT_EQ(context.Get(), 0);
  ASSERT_EQ(context.PutLib(library.c_str()), 1);
  std::istream* first = context.OpenLibfile();
  ASSERT_NE(first, nullptr);
  std::string text;
  *first >> text;
  EXPECT_EQ(text, "LIB");
  // Reading the word ran into the end of the file, because nothing follows "LIB". Opening again
  // must therefore clear the end-of-file state as well as go back to the start, or the next get
  // would fail.
  EXPECT_EQ(context.OpenLibfile(), first);
  EXPECT_EQ(first->get(), 'L');
}

// The reader runs over the context's streams: a sound board calls the
// actions; a refused one calls none and keeps the reader's cause with its
// line; no actions or no board stream is a refusal too.
TEST_F(ParseContextTest, ParsingRunsThroughTheContextsStreams) {
  const std::string board = Path("main.idf"), library = Path("parts.lib"), bad = Path("bad.idf");
  WriteFile(board, kBoard);
  WriteFile(library, kLibrary);
  // The first 60 characters end right after "Main THOU", before its newline, so the 1024 letters
  // lengthen that third line to 1033 characters. The outline comes later in the file, which is why
  // no action may have been called when the line is refused.
  WriteFile(bad, kBoard.substr(0, 60) + std::string(1024, 'x') + "\n");

  ZYLPcbParseContext context;
  CountingActions actions;
  ASSERT_EQ(context.Put(board.c_str()), 1);
  // The board is already open here, so the refusal can only come from the missing actions. The
  // same context must then parse normally once it has some.
  context.SetActions(nullptr);
  EXPECT_EQ(context.ParseIdfFile(), 0);
  EXPECT_NE(context.GetParseError().find("no board import actions"), std::string::npos);
  context.SetActions(&actions);
  context.PutLib(library.c_str());
  ASSERT_EQ(context.ParseIdfFile(), 1) << context.GetParseError();
  // The thickness arrives as 62, as written in the file: the reader passes numbers on in the
  // file's units, and the real actions do the conversion to millimetres.
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"board Main THOU 62.000000", "outline", "component R-10K"}));
  EXPECT_EQ(context.GetLanguageFile(), context.GetLanguageNumeric());
  EXPECT_EQ(context.OpenLibfile()->get(), '.');
  // Read again from the top, as after another library is picked.
  ASSERT_EQ(context.ParseIdfFile(), 1) << context.GetParseError();
  // The recorder is not cleared between the runs, so 3 calls and 3 more make 6. Fewer would mean
  // that the board stream was not taken back to its start.
  EXPECT_EQ(actions.calls.size(), 6u);

  ZYLPcbParseContext refused;
  CountingActions none;
  refused.SetActions(&none);
  refused.Put(bad.c_str());
  EXPECT_EQ(refused.ParseIdfFile(), 0);
  EXPECT_NE(refused.GetParseError().find("bad.idf:"), std::string::npos) << refused.GetParseError();
  EXPECT_TRUE(none.calls.empty());

  ZYLPcbParseContext unopened;
  unopened.SetActions(&none);
  unopened.Put(Path("gone.idf").c_str());
  EXPECT_EQ(unopened.ParseIdfFile(), 0);
  EXPECT_TRUE(none.calls.empty());
}

// The library section of a package and part number: lengths in the
// section's units, angles as written, a flat height as 1 mm; a section
// that runs to the end of the file ends there; a keyword line with blanks
// after it opens nothing; a long line refuses the whole scan.
TEST_F(ParseContextTest, TheLibrarySectionGivesTheShape) {
  const std::string header = ".HEADER\nLIBRARY_FILE 2.0 \"g\" d 1\n.END_HEADER\n";
  // Each row is a whole library file and the answer for RES0805 R-10K. The first matching section
  // wins, and the scan stops with it, so an overlong line refuses the library when it comes before
  // the match but goes unnoticed after it. A section without its end line does not hide the next
  // one: in the last row R-10K is still found, with height 5 and no points.
  const struct {
    const char* what;
    std::string library;
    ZYLPcbLibraryScan scan;
    // In millimetres. It stays 0 when the section is not found or the library is refused, so a
    // failed scan leaves no half-read shape behind.
    double height;
    // Triples of x, y and angle, without the number that starts each library line: "0 100 50 0" in
    // THOU gives 2.54, 1.27, 0.
    std::vector<double> points;
  } cases[] = {
      {"thou", header + kLibrary.substr(kLibrary.find(".ELECTRICAL")), ZYLPcbLibraryScan::Found, 1.016,
       {0, 0, 0, 2.54, 1.27, 0, 2.54, 0, 270, 0, 0, 0}},
      {"angles kept, mm, flat height, to the end",
       header + ".ELECTRICAL\n\"RES0805\" \"R-10K\" MM 0\n0 1 2 -180\n0 3 4 180\n0 5 6 -270\n0 7 8 360",
       ZYLPcbLibraryScan::Found, 1.0, {1, 2, -180, 3, 4, 180, 5, 6, -270, 7, 8, 360}},
      {"other part first", header + ".ELECTRICAL\nRES0805 R-22K MM 2\n0 9 9 0\n.END_ELECTRICAL\n" +
           ".ELECTRICAL\nRES0805 R-10K MM 3\n0 1 1 0\n.END_ELECTRICAL\n",
       ZYLPcbLibraryScan::Found, 3.0, {1, 1, 0}},
      {"keyword with blanks", header + ".ELECTRICAL  \nRES0805 R-10K MM 3\n0 1 1 0\n", ZYLPcbLibraryScan::NotFound,
       0, {}},
      {"mechanical", header + ".MECHANICAL\nRES0805 R-10K MM 3\n0 1 1 0\n", ZYLPcbLibraryScan::NotFound, 0, {}},
      {"not finite", header + ".ELECTRICAL\nRES0805 R-10K MM 3\n0 inf 1 0\n", ZYLPcbLibraryScan::Refused, 0, {}},
      {"long line", header + ".ELECTRICAL\nRES0805 R-10K MM 3\n0 1 1 0 " + std::string(1020, '#') + "\n",
       ZYLPcbLibraryScan::Refused, 0, {}},
      {"long line before", header + std::string(1030, '#') + "\n.ELECTRICAL\nRES0805 R-10K MM 3\n0 1 1 0\n",
       ZYLPcbLibraryScan::Refused, 0, {}},
      {"long line after", header + ".ELECTRICAL\nRES0805 R-10K MM 3\n0 1 1 0\n.END_ELECTRICAL\n" +
           std::string(1030, '#') + "\n",
       ZYLPcbLibraryScan::Found, 3.0, {1, 1, 0}},
      {"first of two", header + ".ELECTRICAL\nRES0805 R-10K MM 3\n0 1 1 0\n.END_ELECTRICAL\n" +
           ".ELECTRICAL\nRES0805 R-10K MM 4\n0 2 2 0\n.END_ELECTRICAL\n",
       ZYLPcbLibraryScan::Found, 3.0, {1, 1, 0}},
      {"header read as a point", header + ".ELECTRICAL\nRES0805 R-22K MM 2\n.ELECTRICAL\nRES0805 R-10K MM 5\n",
       ZYLPcbLibraryScan::Found, 5.0, {}},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.library);
    ZYLPcbLibraryShape shape;
    std::string error;
    EXPECT_EQ(ZYLPcbReadLibraryShape(in, "RES0805", "R-10K", shape, error), c.scan) << c.what;
    EXPECT_NEAR(shape.height, c.height, 1e-12) << c.what;
    // The sizes must agree before the loop below, which would otherwise read past the end of the
    // expected points.
    ASSERT_EQ(shape.points.Size(), static_cast<int>(c.points.size())) << c.what;
    // The product's lists count from 1 and the vector from 0, hence the shift by one.
    for (int i = 1; i <= shape.points.Size(); ++i)
      EXPECT_NEAR(shape.points[i], c.points[static_cast<size_t>(i - 1)], 1e-12) << c.what << " " << i;
    EXPECT_EQ(error.empty(), c.scan != ZYLPcbLibraryScan::Refused) << c.what;
    EXPECT_EQ(in.get(), '.') << c.what << ": rewound";
    // The sections found once answer the same for each part, one after the
    // other on the same stream, the line of a refusal included.
    ZYLPcbLibraryIndex index;
    // One index serves the four parts of a row while each part gets a new stream, so the index
    // must not depend on one stream object. R-47K is in none of the libraries, and R-10K comes
    // twice to show that a miss in between does not disturb a later answer.
    for (const char* part : {"R-22K", "R-10K", "R-47K", "R-10K"}) {
      std::istringstream plain(c.library), indexed(c.library);
      ZYLPcbLibraryShape expected, got;
      std::string expectedError, gotError;
      const ZYLPcbLibraryScan scan = ZYLPcbReadLibraryShape(plain, "RES0805", part, expected, expectedError);
      EXPECT_EQ(ZYLPcbReadIndexedShape(indexed, index, "RES0805", part, got, gotError), scan) << c.what << " " << part;
      EXPECT_EQ(gotError, expectedError) << c.what << " " << part;
      // Compared exactly and not within a tolerance, because both ways must do the same arithmetic
      // on the same text.
      EXPECT_EQ(got.height, expected.height) << c.what << " " << part;
      ASSERT_EQ(got.points.Size(), expected.points.Size()) << c.what << " " << part;
      for (int i = 1; i <= got.points.Size(); ++i) EXPECT_EQ(got.points[i], expected.points[i]) << c.what;
      EXPECT_EQ(indexed.get(), '.') << c.what << " " << part << ": rewound";
    }
  }
}

TEST_F(ParseContextTest, PartNumbersThatCannotNameAFile) {
  // A part number becomes the name of its part file, so path separators, wildcards, quotes and
  // control characters, 0x7f included, are refused. A blank inside the name is allowed.
  const struct {
    std::string part;
    bool ok;
  } cases[] = {{"R-10K", true}, {"", false},        {"AB/12", false}, {"A\\B", false}, {"a:b", false},
               {"a*", false},   {"a?", false},      {"a\"b", false},  {"<a>", false},  {"a|b", false},
               {"a\tb", false}, {"a\nb", false},    {"\x7f", false},  {"R 10", true}};
  for (const auto& c : cases) EXPECT_EQ(ZYLPcbIsPartFileName(c.part), c.ok) << c.part;
}

// The descriptions of a catalog file: (part number, object path) in order,
// and the chapter's name and keywords.
struct Listed {
  std::string chapter;
  std::vector<std::string> keywords;
  std::vector<std::pair<std::string, std::string>> descriptions;
};

// Reads a catalog back through the document interfaces, so the tests check what a user of the
// catalog would get and not the bytes. A file that does not open, or that does not hold exactly
// one chapter, gives an empty result, which then fails the caller's comparison.
Listed ListCatalog(const std::string& iPath) {
  Listed listed;
  ZYLDocument* document = nullptr;
  if (FAILED(ZYLDocumentServices::Open(iPath.c_str(), document, 1)) || !document) return listed;
  ZYLICatalogChapterFactory_var factory(document->GetRootContainer("ZYLICatalogChapterFactory"), ZYLAdopt);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> chapters(factory->ListChapters());
  if (chapters->Size() == 1) {
    ZYLICatalogChapter_var chapter((*chapters)[1].Get());
    listed.chapter = chapter->GetChapterName().Std();
    const ZYLListValZYLUnicodeString keys = chapter->ListKeywords();
    for (int i = 1; i <= keys.Size(); ++i) listed.keywords.push_back(keys[i].Std());
    ZYLICatalogQueryResult* raw = nullptr;
    ZYLICatalogQuery_var(chapter)->Query("", raw);
    ZYLICatalogQueryResult_var result(raw, ZYLAdopt);
    for (int i = 1; i <= result->GetCount(); ++i) {
      ZYLICatalogDescription_var d(result->GetDescription(i), ZYLAdopt);
      ZYLUnicodeString value, path;
      d->GetValue("PartNumber", value);
      d->GetObjectPath(path);
      listed.descriptions.emplace_back(value.Std(), path.Std());
    }
  }
  // The document is removed so that a test can fill the same file again and list it a second time.
  ZYLDocumentServices::Remove(document, 1);
  return listed;
}

ZYLListValZYLUnicodeString Texts(const std::vector<std::string>& iTexts) {
  ZYLListValZYLUnicodeString list;
  for (const std::string& t : iTexts) list.Append(t.c_str());
  return list;
}

class CatalogSaveTest : public ImportFixture {
 protected:
  // The base comes first because it makes the directory and sets the message path; the session is
  // there before the frame is created.
  void SetUp() override {
    ImportFixture::SetUp();
    StartSession();
    ZYLApplicationFrame::CreateFrame();
  }
  // The boxes pile up until Reset, so a test that counts them resets first and then expects the
  // total and not just the latest box.
  static std::vector<ZYLDlgShownMessage> Boxes() { return ZYLDlgNotify::GetShownMessages(); }
};

// A new catalog from texts in pairs (an odd last text ignored), then the
// same catalog filled again as an existing one.
TEST_F(CatalogSaveTest, ACatalogHoldsOneDescriptionPerPart) {
  const std::string path = Path("parts.catalog");
  // P9 has no path after it and must not become an entry. The part files named here are never
  // written, so an entry needs only the path of its object.
  ZYLListValZYLUnicodeString texts = Texts({"P1", _dir + "P1.ZYLPart", "P2", _dir + "P2.ZYLPart", "P9"});
  EXPECT_EQ(CreatePcbCatalog(nullptr, path.c_str(), 0, _dir.c_str(), &texts), 1);
  Listed listed = ListCatalog(path);
  EXPECT_EQ(listed.chapter, "Components");
  EXPECT_EQ(listed.keywords, std::vector<std::string>{"PartNumber"});
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(listed.descriptions, (Pairs{{"P1", _dir + "P1.ZYLPart"}, {"P2", _dir + "P2.ZYLPart"}}));

  ZYLListValZYLUnicodeString more = Texts({"P3", _dir + "P3.ZYLPart"});
  // The 1 asks for an existing catalog to be filled: the two entries from before stay and the
  // third is added.
  EXPECT_EQ(CreatePcbCatalog(nullptr, path.c_str(), 1, _dir.c_str(), &more), 1);
  EXPECT_EQ(ListCatalog(path).descriptions.size(), 3u);

  // No description received an object, or no catalog to fill.
  ZYLListValZYLUnicodeString none;
  EXPECT_EQ(CreatePcbCatalog(nullptr, Path("empty.catalog").c_str(), 0, _dir.c_str(), &none), 0);
  // With the flag for an existing catalog, a missing file is a failure; it is not created instead.
  EXPECT_EQ(CreatePcbCatalog(nullptr, Path("missing.catalog").c_str(), 1, _dir.c_str(), &more), 0);
  EXPECT_EQ(CreatePcbCatalog(nullptr, nullptr, 0, _dir.c_str(), &more), 0);
}

// The report: the part numbers, then the catalog entries with and without
// their ".CBD".
TEST_F(CatalogSaveTest, TheReportListsPartsThenCatalogEntries) {
  // WriteErrorFile receives only the entries. The library and catalog paths it prints, and the
  // place of the report, come from the published context, so that must be filled first.
  ZYLPcbParseContext* context = NewContext();
  context->PutCatalogPath(Path("parts.catalog").c_str());
  context->PutLib("/lib/parts.lib");
  // The extension is cut off and "error.report" joined on directly, so parts.catalog gives
  // partserror.report. A path without an extension gives the same name.
  EXPECT_EQ(ZYLPcbErrorReportPath(context->GetCatalogPath()), _dir + "partserror.report");
  const std::string report = Path("partserror.report");
  // P7 belongs in the list of part numbers. X.CBD belongs in the second section, once as it stands
  // and once as X, and must not show up among the part numbers.
  ZYLListValZYLUnicodeString entries = Texts({"P7", "X.CBD"});
  WriteErrorFile(&entries);
  const std::string text = ReadFile(report);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // report begins with the text.
  EXPECT_EQ(text.rfind("\n\t---------------------------------------------\n\tReport", 0), 0u) << text;
  EXPECT_NE(text.find("library file /lib/parts.lib"), std::string::npos) << text;
  EXPECT_NE(text.find("\t- P7\n"), std::string::npos) << text;
  EXPECT_NE(text.find("entries of " + _dir + "parts.catalog"), std::string::npos) << text;
  EXPECT_NE(text.find("\tX.CBD\t\t\tX\n"), std::string::npos) << text;
  EXPECT_LT(text.find("\t- P7\n"), text.find("\tX.CBD"));
  EXPECT_EQ(text.find("\t- X.CBD"), std::string::npos);
  EXPECT_EQ(ZYLPcbErrorReportPath("/lib/parts"), "/lib/partserror.report");
}

// The end of an import: without the catalog option nothing is shown; with
// it and no saved part the code -1; with reported parts the code 2 and
// the report; the locale comes back to the session's.
TEST_F(CatalogSaveTest, TheEndOfAnImportShowsItsCode) {
  ZYLDlgNotify::Reset();
  // The destructor does the closing work of an import and also clears Ctx, so this one line is a
  // whole import without the catalog option.
  delete NewContext();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ZYLPcbParseContext::Ctx, nullptr);

  ZYLPcbParseContext* nothing = NewContext();
  nothing->Usingcatalog(1);
  nothing->PutCatalogPath(Path("a.catalog").c_str());
  delete nothing;
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0]._box, "info");
  EXPECT_EQ(Boxes()[0]._style, 1024u);
  EXPECT_EQ(Boxes()[0]._message, "No component part was saved: no catalog was written.");

  // The context before is already deleted, so the new one can be published. Its one reported part
  // makes the end write the report instead of a catalog.
  ZYLPcbParseContext* reported = NewContext();
  reported->Usingcatalog(1);
  reported->PutCatalogPath(Path("b.catalog").c_str());
  const std::string report = Path("berror.report");
  reported->AddNewErrorPart("AB/12");
  reported->SetLanguageInSession("C");
  reported->SetLocaleProvisoire("C");
  delete reported;
  // The box of the import before is still counted, so this one is the second.
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1]._box, "info2");
  EXPECT_EQ(Boxes()[1]._style, 1024u + 134217728u);
  EXPECT_EQ(Boxes()[1]._message, "Some parts could not be stored: see the report " + report + ".");
  EXPECT_NE(ReadFile(report).find("\t- AB/12\n"), std::string::npos);
  // With a null argument setlocale only asks for the current locale and changes nothing.
  EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), "C");
}

// A product whose part number cannot be read: the platform raises.
class UnreadableProduct : public ZYLIProduct {
 public:
  ZYLIProduct* GetFatherProduct() override { return nullptr; }
  ZYLListValZYLBaseUnknown_var* GetChildren(const char*, int) override { return nullptr; }
  int GetChildrenCount() override { return 0; }
  ZYLIProduct* FindInstance(const ZYLIProduct_var&) override { return nullptr; }
  ZYLIProduct* GetReferenceProduct() override { return nullptr; }
  // Writing the catalog needs the part number, so this is where the error starts. The other
  // methods answer null, 0 or E_FAIL.
  ZYLUnicodeString GetPartNumber() override {
    ZYLThrow(new ZYLError("Unreadable", "BoardExchangeBase"));
  }
  HRESULT SetPartNumber(const ZYLUnicodeString&) override { return E_FAIL; }
  HRESULT GetShapeRep(ZYLBaseUnknown_var&, const ZYLUnicodeString&, int) override { return E_FAIL; }
};

// An error raised while the catalog is written ends the import with the
// box of code 0, the locale of the session back, and no reference kept.
TEST_F(CatalogSaveTest, AnErrorAtTheEndOfAnImportIsShown) {
  ZYLDlgNotify::Reset();
  // Kept as a plain pointer so that the test holds exactly one reference of its own and can count
  // what is left at the end.
  auto* product = new UnreadableProduct;
  ZYLPcbParseContext* context = NewContext();
  context->Usingcatalog(1);
  context->PutCatalogPath(Path("c.catalog").c_str());
  // The product now counts as a saved part, so the destructor gets as far as writing the catalog
  // and meets the error there.
  context->SetListOfZYLIProduct(product);
  context->SetLanguageInSession("C");
  delete context;
  ZYLPcbParseContext::Ctx = nullptr;
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0]._box, "info2");
  EXPECT_EQ(Boxes()[0]._message, "The component catalog could not be written.");
  EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), "C");
  // Release returns the references that remain. The result 0 shows that the context gave up its
  // own reference although the writing failed. The product must not be used after this line.
  EXPECT_EQ(product->Release(), 0u);
}

// A part number's document through the catalog, the catalog loaded once
// per import and removed with the context.
TEST_F(CatalogSaveTest, APartIsFoundInTheCatalogOnce) {
  // P1's object must be a document that can really be opened, so a small catalog file is made for
  // the purpose.
  const std::string part = Path("P1.catalog"), path = Path("parts.catalog");
  ZYLListValZYLUnicodeString object = Texts({"X", "/nowhere"});
  ASSERT_EQ(CreatePcbCatalog(nullptr, part.c_str(), 0, "", &object), 1);
  ZYLListValZYLUnicodeString texts = Texts({"P1", part, "P2", _dir + "none.ZYLPart"});
  ASSERT_EQ(CreatePcbCatalog(nullptr, path.c_str(), 0, _dir.c_str(), &texts), 1);

  ZYLPcbParseContext* context = NewContext();
  // The first lookup loads the catalog and leaves it in the published context, where
  // GivePointerToCBDCatalog finds it. The later lookups must give the same two pointers, which
  // shows that nothing was loaded again.
  ZYLDocument* found = InCatalog(path.c_str(), "P1");
  ASSERT_NE(found, nullptr);
  ZYLDocument* catalog = context->GivePointerToCBDCatalog();
  ASSERT_NE(catalog, nullptr);
  ZYLDocument* inSession = nullptr;
  EXPECT_EQ(ZYLDocumentServices::GetDocumentInSession(part.c_str(), inSession), S_OK);
  EXPECT_EQ(found, inSession);
  EXPECT_EQ(InCatalog(path.c_str(), "P1"), found);
  EXPECT_EQ(context->GivePointerToCBDCatalog(), catalog);
  // P2 is listed but its file does not exist, and P3 is not listed at all; both must answer null.
  EXPECT_EQ(InCatalog(path.c_str(), "P2"), nullptr);
  EXPECT_EQ(InCatalog(path.c_str(), "P3"), nullptr);
  delete context;
  ZYLPcbParseContext::Ctx = nullptr;
  EXPECT_EQ(InCatalog(Path("missing.catalog").c_str(), "P1"), nullptr);
}

// What the shape builder was given.
struct BuiltShape {
  int calls = 0;
  double height = 0;
  std::vector<double> outline;
};
// Global because the builder is a plain function with no argument through which a test could pass
// its own record. PartFileTest clears it before each test.
BuiltShape gBuilt;

// Keeps the height and outline of the latest call only, while the number of calls adds up. The
// outline is copied out because the test looks at it after the call is over. S_OK lets the saving
// go on to the part file.
HRESULT RecordShape(const ZYLIProduct_var&, const ZYLRawColldouble& iOutline, const ZYLMathPlane&, const double[3],
                    double iHeight) {
  ++gBuilt.calls;
  gBuilt.height = iHeight;
  gBuilt.outline.clear();
  for (int i = 1; i <= iOutline.Size(); ++i) gBuilt.outline.push_back(iOutline[i]);
  return S_OK;
}

// Components of a product document (their own part documents), the
// library on disk, the catalog option on.
class PartFileTest : public CatalogSaveTest {
 protected:
  // The context is published before any part is saved, with its paths in the test's directory so
  // that part files and reports land there. main.idf is never written: only its path is wanted.
  void SetUp() override {
    CatalogSaveTest::SetUp();
    CleanLocalCatalogPath();
    gBuilt = BuiltShape();
    ZYLPcbSetComponentShapeBuilder(RecordShape);
    _context = NewContext();
    _context->Put(Path("main.idf").c_str());
    _library = Path("parts.lib");
    // AB/12 gets a section of its own, so a refusal of that part comes from its name and not from
    // a part missing in the library.
    WriteFile(_library, kLibrary + ".ELECTRICAL\nRES0805 \"AB/12\" MM 1\n0 0 0 0\n.END_ELECTRICAL\n" +
                            ".ELECTRICAL\nRES0805 \"\" MM 1\n0 0 0 0\n.END_ELECTRICAL\n");
    _context->PutLib(_library.c_str());
    _context->Usingcatalog(1);
    _context->PutCatalogPath(Path("parts.catalog").c_str());
  }
  // The product references are dropped and the context deleted while the models still exist; after
  // DeleteAll they would point at objects that are gone. Ctx is null when the base class deletes
  // it again.
  void TearDown() override {
    ZYLPcbSetComponentShapeBuilder(nullptr);
    _components.clear();
    delete ZYLPcbParseContext::Ctx;
    ZYLPcbParseContext::Ctx = nullptr;
    ZYLMOModel::DeleteAll();
    CatalogSaveTest::TearDown();
    CleanLocalCatalogPath();
  }
  // Builds the least a product needs: a document, its root container, the container for compound
  // features, then the root product with its part number. The reference kept in _components holds
  // the product until TearDown, so a test may pass the result straight on.
  ZYLIProduct_var Component(const char* iPartNumber) {
    ZYLDocument* document = ZYLDocument::Create(ZYLProductDocumentType, (std::string(iPartNumber) + "-doc").c_str());
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    ZYLIProduct_var product(ZYLPrdCreateRootProduct(document, "Component"), ZYLAdopt);
    if (product) product->SetPartNumber(iPartNumber);
    _components.push_back(product);
    return product;
  }
  // Answers 1 when a part file was written and 0 otherwise. The package name is the one used by
  // the library sections, so only the part number decides whether a shape is found.
  unsigned char Save(const ZYLIProduct_var& iComponent, const char* iPartNumber, unsigned char iCatalog = 1) {
    return SavePartRepresentation(iComponent, "RES0805", "R1", iPartNumber, 0, 0, 0, 0, iCatalog);
  }
  // The order of reporting is kept, and so are repeated part numbers.
  std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (int i = 1; i <= _context->GetErrorList()->Size(); ++i) errors.push_back((*_context->GetErrorList())[i].Std());
    return errors;
  }
  ZYLMOExtTestPlugIn _plugIn;
  ZYLPcbParseContext* _context = nullptr;
  std::string _library;
  std::vector<ZYLIProduct_var> _components;
};

// A listed part gets its shape from the library and a new part file; the
// same part number again keeps the file it finds and is reported.
TEST_F(PartFileTest, APartFileIsWrittenOnceAndNeverReplaced) {
  ZYLIProduct_var first = Component("R-10K");
  ASSERT_TRUE(first);
  ASSERT_TRUE(ZYLILinkableObject_var(first));
  const std::string file = Path("R-10K.ZYLPart");
  EXPECT_EQ(Save(first, "R-10K"), 1);
  EXPECT_EQ(gBuilt.calls, 1);
  EXPECT_NEAR(gBuilt.height, 1.016, 1e-12);
  // Four points of three numbers. Entries 3 and 4 are x and y of the second point, and entry 8 is
  // the angle of the third.
  ASSERT_EQ(gBuilt.outline.size(), 12u);
  EXPECT_NEAR(gBuilt.outline[3], 2.54, 1e-12);
  EXPECT_NEAR(gBuilt.outline[4], 1.27, 1e-12);
  EXPECT_EQ(gBuilt.outline[8], 270);
  const std::string written = ReadFile(file);
  EXPECT_EQ(written.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) << "a compound file";
  EXPECT_TRUE(Errors().empty());

  // The part file is replaced by a short text, so that even an identical rewrite of it would be
  // noticed.
  WriteFile(file, "kept");
  EXPECT_EQ(Save(Component("R-10K"), "R-10K"), 0);
  EXPECT_EQ(ReadFile(file), "kept");
  EXPECT_EQ(Errors(), std::vector<std::string>{"R-10K"});
}

// A saved part file is a compound file an outside reader lists, streams
// and storages by name.
TEST_F(PartFileTest, ASavedPartFileOpensInAnOutsideReader) {
  const char* const gsf = "/usr/bin/gsf";
  // Without the tool the test is skipped and not failed, since it checks the format and the tool
  // is not part of the import.
  if (::access(gsf, X_OK) != 0) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
  const std::string file = Path("R-10K.ZYLPart");
  ASSERT_EQ(Save(Component("R-10K"), "R-10K"), 1);
  std::string listing;
  ASSERT_EQ(ZYLRunTool({gsf, "list", file}, listing), 0) << listing;
  // "kind [date time] size name" after the file's name; the reader also
  // answers a file that is no compound file, as one empty stream.
  std::map<std::string, std::pair<std::string, long>> entries;
  std::istringstream lines(listing);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    // The date and time may be absent, so only the ends of a line are fixed: the kind is the first
    // word, the name the last, and the size the one before it. A line of fewer than three words
    // cannot hold all of these.
    if (words.size() >= 3) entries[words.back()] = {words.front(), std::atol(words[words.size() - 2].c_str())};
  }
  // Looking up a missing name adds an empty entry, so the comparison fails with the listing
  // printed.
  EXPECT_EQ(entries["*root*"].first, "d") << listing;
  EXPECT_EQ(entries["ZYLMO1"].first, "d") << listing;
  EXPECT_EQ(entries["ZYLMO1/ZYLMOModel"].first, "f") << listing;
  EXPECT_GT(entries["ZYLMO1/ZYLMOModel"].second, 0) << listing;
}

// Part numbers reported and no file written: not a file name, not in the
// library, a library that refuses, no shape builder; without the catalog
// option nothing is written nor reported.
TEST_F(PartFileTest, PartsThatCannotBeStoredAreReported) {
  EXPECT_EQ(Save(Component("AB/12"), "AB/12"), 0);
  EXPECT_EQ(Save(Component(""), ""), 0);
  EXPECT_EQ(Save(Component("C-1"), "C-1"), 0);
  // Without the catalog option the shape is still built, but no file is written and no part number
  // is reported.
  EXPECT_EQ(Save(Component("R-10K"), "R-10K", 0), 0);
  // Of the four saves only C-1 never reached the builder, having no section in the library. The
  // shape is therefore made before the part number is checked as a file name.
  EXPECT_EQ(gBuilt.calls, 3);
  EXPECT_EQ(ReadFile(Path("R-10K.ZYLPart")), "");
  ZYLPcbSetComponentShapeBuilder(nullptr);
  EXPECT_EQ(Save(Component("R-10K"), "R-10K"), 0);
  EXPECT_EQ(Save(ZYLIProduct_var(), "R-10K"), 0);
  // The library is replaced by one that starts with a line of 1030 characters, so the scan refuses
  // it before reaching the good section.
  WriteFile(_library, std::string(1030, 'x') + "\n" + kLibrary);
  ZYLPcbSetComponentShapeBuilder(RecordShape);
  EXPECT_EQ(Save(Component("R-10K"), "R-10K"), 0);
  EXPECT_EQ(gBuilt.calls, 3);
  // The three R-10K entries come from the missing builder, the null component and the refused
  // library. The save without the catalog option is not among them.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"AB/12", "", "C-1", "R-10K", "R-10K", "R-10K"}));
}

// The document that receives the import gives the root product.
TEST_F(PartFileTest, TheProductDocumentGivesTheRootProduct) {
  // A context of its own, never published: it takes the document directly and needs no other
  // import state. A null document is refused and leaves the root product unset.
  ZYLPcbParseContext context;
  EXPECT_EQ(context.GetPcbdocument(nullptr), 0);
  EXPECT_FALSE(context.GetRootProduct());
  ZYLIProduct_var product = Component("ROOT-1");
  ZYLDocument* document = ZYLILinkableObject_var(product)->GetDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(context.GetPcbdocument(document), 1);
  EXPECT_EQ(context.GetProductDocument(), document);
  ZYLIProduct_var root = context.GetRootProduct();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetPartNumber().Std(), "ROOT-1");
}

// The end of an import with saved parts: the catalog of their part files.
TEST_F(PartFileTest, SavedPartsMakeTheCatalog) {
  std::string library = kLibrary;
  for (const char* part : {"P1", "P2"})
    library += std::string(".ELECTRICAL\nRES0805 ") + part + " MM 1\n0 0 0 0\n0 1 0 0\n0 1 1 0\n0 0 0 0\n.END_ELECTRICAL\n";
  WriteFile(_library, library);
  for (const char* part : {"P1", "P2"}) {
    ZYLIProduct_var component = Component(part);
    // Called only to have the part file removed afterwards; the import makes the same path itself.
    Path(std::string(part) + ".ZYLPart");
    // Despite its name SetListOfZYLIProduct adds to the list: it is called once per part, and both
    // parts are in the catalog at the end.
    if (Save(component, part)) _context->SetListOfZYLIProduct(component);
  }
  // Copied now because the context is gone by the time the catalog is read.
  const std::string catalog = _context->GetCatalogPath();
  ZYLDlgNotify::Reset();
  delete _context;
  // Both pointers are cleared, so neither TearDown deletes the context a second time.
  ZYLPcbParseContext::Ctx = _context = nullptr;
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0]._message, "The component catalog was written.");
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(ListCatalog(catalog).descriptions, (Pairs{{"P1", _dir + "P1.ZYLPart"}, {"P2", _dir + "P2.ZYLPart"}}));
}

// Parts that could not be stored (a part number that names no file, a
// part file already there) end the import with the code 2 and a report of
// one section, the part numbers; the existing file is kept.
TEST_F(PartFileTest, PartsNotStoredEndTheImportWithTheReport) {
  const std::string kept = Path("R-10K.ZYLPart");
  WriteFile(kept, "kept");
  EXPECT_EQ(Save(Component("AB/12"), "AB/12"), 0);
  EXPECT_EQ(Save(Component("R-10K"), "R-10K"), 0);
  const std::string report = Path("partserror.report");
  ZYLDlgNotify::Reset();
  delete _context;
  ZYLPcbParseContext::Ctx = _context = nullptr;
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0]._message, "Some parts could not be stored: see the report " + report + ".");
  EXPECT_EQ(ReadFile(kept), "kept");
  const std::string text = ReadFile(report);
  // The parts stand one after the other in the order in which they were refused.
  EXPECT_NE(text.find("\t- AB/12\n\t- R-10K\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("catalog entries"), std::string::npos) << text;
}

// What the shape steps were asked for.
std::vector<std::string> gSteps;

// Joins the values with blanks, six significant digits at most, so tiny rounding differences do
// not reach the expected texts: 62 x 0.0254 prints as 1.5748. A negative zero prints as "-0".
std::string Numbers(std::initializer_list<double> iValues) {
  std::string text;
  for (double v : iValues) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%.6g", text.empty() ? "" : " ", v);
    text += buffer;
  }
  return text;
}

// The outline step records entries 4 to 6, the list's second point, so its callers must pass a
// list of at least two points. The pocket step records the number of points, three entries each.
// The zone step is left unset.
ZYLPcbBoardShapeSteps RecordingSteps() {
  ZYLPcbBoardShapeSteps steps;
  steps.boardOutline = [](ZYLIProduct*, ZYLRawColldouble* o, double t) -> HRESULT {
    gSteps.push_back("outline " + Numbers({(*o)[4], (*o)[5], (*o)[6], t}));
    return S_OK;
  };
  steps.pocket = [](ZYLIProduct*, ZYLRawColldouble* l) -> HRESULT {
    gSteps.push_back("pocket " + std::to_string(l->Size() / 3));
    return S_OK;
  };
  steps.hole = [](ZYLIProduct*, double x, double y, double d, const char* p, const char* c) -> HRESULT {
    gSteps.push_back("hole " + Numbers({x, y, d}) + " " + p + " " + c);
    return S_OK;
  };
  return steps;
}

using ParseActionsTest = ImportFixture;

// Lengths in millimetres through the unit factor, angles as given; the
// board's thickness, 1 mm when flat; holes in millimetres; without a
// board factory no board is made.
TEST_F(ParseActionsTest, TheActionsWorkInMillimetres) {
  gSteps.clear();
  ZYLPcbSetBoardShapeSteps(RecordingSteps());
  ZYLPcbParseContext* context = NewContext();
  // No board is made, but the call still sets the unit and the thickness, 62 x 0.0254 = 1.5748 mm.
  // The list and hole calls below depend on that unit, so this call must come first.
  EXPECT_EQ(CreatePcbBoard("Main", "THOU", 62), nullptr);
  EXPECT_NEAR(context->GetBoardThickness(), 1.5748, 1e-12);
  std::unique_ptr<ZYLRawColldouble> list(CreateList(0, 0, 0));
  // The point is added to the same list, whose pointer comes back, so the unique_ptr stays the
  // only owner. The coordinates are scaled, 1000 to 25.4 and 2000 to 50.8, and the angle -90 is
  // not.
  EXPECT_EQ(AppendList(list.get(), 1000, 2000, -90), list.get());
  ASSERT_EQ(list->Size(), 6);
  EXPECT_NEAR((*list)[4], 25.4, 1e-12);
  EXPECT_NEAR((*list)[5], 50.8, 1e-12);
  EXPECT_EQ((*list)[6], -90);
  AppendList(list.get(), 0, 0, 0);

  // Any product stands for the board here: the steps are recorded.
  ZYLIProduct* board = reinterpret_cast<ZYLIProduct*>(&gSteps);
  EXPECT_EQ(AddBoardRepresentation(board, list.get()), board);
  // 0.005 mm already counts as flat, not only an exact zero; both must reach the step as 1.
  for (double flat : {0.005, 0.0}) {
    context->SetBoardThickness(flat);
    AddBoardRepresentation(board, list.get());
  }
  // The diameter comes first in this call and last in the recorded text: 40 becomes 1.016, and the
  // centre (100, 200) becomes (2.54, 5.08).
  EXPECT_EQ(AddHole(board, 40, 100, 200, "PTH", "R1"), board);
  EXPECT_EQ(AddHole(nullptr, 40, 100, 200, "PTH", "R1"), nullptr);
  EXPECT_EQ(AddPocket(nullptr, list.get()), nullptr);  // no area yet: nothing cut
  // The list has three points by now, nine entries, hence "pocket 3". The call before it, with a
  // null board, must leave no record.
  EXPECT_EQ(AddPocket(board, list.get()), board);
  EXPECT_EQ(gSteps, (std::vector<std::string>{"outline 25.4 50.8 -90 1.5748", "outline 25.4 50.8 -90 1",
                                              "outline 25.4 50.8 -90 1",
                                              "hole 2.54 5.08 1.016 PTH R1", "pocket 3"}));
  // The steps are global and outlive the test, so they are emptied here.
  ZYLPcbSetBoardShapeSteps(ZYLPcbBoardShapeSteps());
}

// Until the board modeler's shape steps are installed, an action that
// needs one raises an error that names it; a component that cannot be
// made (no board factory here) marks the import's trouble and leaves the
// new list empty.
TEST_F(ParseActionsTest, MissingShapeStepsEndTheImportClearly) {
  ZYLPcbSetBoardShapeSteps(ZYLPcbBoardShapeSteps());
  ZYLPcbParseContext* context = NewContext();
  std::unique_ptr<ZYLRawColldouble> list(CreateList(0, 0, 0));
  ZYLIProduct* board = reinterpret_cast<ZYLIProduct*>(&gSteps);
  // Each action gets its own try and its own flag; in a shared one the first error would keep the
  // second action from running.
  for (int action = 0; action < 2; ++action) {
    bool raised = false;
    try {
      if (action == 0) AddBoardRepresentation(board, list.get());
      if (action == 1) AddHole(board, 1, 1, 1, "PTH", "BOARD");
    } catch (ZYLErrorException& e) {
      raised = true;
      ASSERT_NE(e.Peek(), nullptr);
      EXPECT_EQ(std::string(e.Peek()->GetMsgId()), "BoardShapesNotYet");
    }
    EXPECT_TRUE(raised) << action;
  }
  // The caller owns the list even when no component could be made, so a null component shows as an
  // empty list together with the trouble mark and not as an error.
  const std::unique_ptr<ZYLListPtrZYLIProduct> components(
      CreateComponentsList("RES0805", "R-10K", "R1", 0, 0, 0, "TOP", "PLACED"));
  ASSERT_TRUE(components);
  EXPECT_EQ(components->Size(), 0);
  EXPECT_EQ(context->Trouble_with_component(), 1);
}

// An assembly whose root product has the board factory.
class BoardActionsTest : public CatalogSaveTest {
 protected:
  // The root product is handed to the context directly, so the factory has an assembly to add
  // boards and areas to. The fixed time 09:05:07 makes the area names predictable.
  void SetUp() override {
    ::setenv("ZYLGraphicPath", ZYL_PCB_CATALOG_DIR ";" ZYL_CKE_CATALOG_DIR, 1);
    CleanLocalCatalogPath();
    CatalogSaveTest::SetUp();
    _document = ZYLDocument::Create(ZYLProductDocumentType, "Assembly.ZYLProduct");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    _root = ZYLIProduct_var(ZYLPrdCreateRootProduct(_document, "Assembly"), ZYLAdopt);
    ASSERT_TRUE(_root);
    _context = NewContext();
    _context->SetRootProduct(_root);
    _context->SetClock([] { return Clock(9, 5, 7); });
  }
  // The root reference goes first, then the context with its own references, and only then the
  // models they belong to.
  void TearDown() override {
    _root = NULL_var;
    delete ZYLPcbParseContext::Ctx;
    ZYLPcbParseContext::Ctx = nullptr;
    ZYLPcbSetBoardShapeSteps(ZYLPcbBoardShapeSteps());
    ZYLMOModel::DeleteAll();
    CatalogSaveTest::TearDown();
    ::unsetenv("ZYLGraphicPath");
    CleanLocalCatalogPath();
  }
  // The root's child standing for iReference.
  ZYLIProduct_var InstanceOf(ZYLIProduct* iReference) {
    // The children are instances, each pointing to the reference product it stands for, so the
    // match is made on that product's pointer. The list may be null, which the loop checks;
    // without a match the result is null, and the callers assert on it.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(_root->GetChildren("ZYLIProduct"));
    for (int i = 1; children && i <= children->Size(); ++i) {
      ZYLIProduct_var child((*children)[i]);
      ZYLIProduct_var reference(child->GetReferenceProduct(), ZYLAdopt);
      if (reference.Get() == iReference) return child;
    }
    return ZYLIProduct_var();
  }
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  ZYLIProduct_var _root;
  ZYLPcbParseContext* _context = nullptr;
};

// The board: made by the factory, its instance named BOARD.
TEST_F(BoardActionsTest, TheBoardIsMadeByTheFactory) {
  ZYLIProduct* board = CreatePcbBoard("MainBoard", "THOU", 62);
  ASSERT_NE(board, nullptr);
  // Takes over the reference returned by the call, so the board is released when the test ends.
  ZYLIProduct_var held(board, ZYLAdopt);
  EXPECT_EQ(board->GetPartNumber().Std(), "MainBoard");
  EXPECT_NEAR(_context->GetBoardThickness(), 1.5748, 1e-12);
  // The part number belongs to the board product itself and the name BOARD to its instance under
  // the root, so both objects have to be checked.
  ZYLIProduct_var instance = InstanceOf(board);
  ASSERT_TRUE(instance);
  EXPECT_EQ(ZYLIAlias_var(instance)->GetAlias().Std(), "BOARD");
  EXPECT_EQ(ZYLISpecObject_var(instance)->GetName().Std(), "BOARD");
}

// Areas: named by type and time, the group name on the instance, the
// type in "ElecSubType"; only a PLACE_KEEPOUT keeps its heights.
std::vector<std::string> gZones;

TEST_F(BoardActionsTest, AreasAreNamedAndGetTheirHeights) {
  ZYLPcbBoardShapeSteps steps;
  // Records the two heights in millimetres after the area rules were applied, and adds the word
  // flat when the last argument is set.
  steps.zone = [](ZYLIProduct*, const char* t, const char* s, ZYLRawColldouble*, double o, double h,
                  int f) -> HRESULT {
    gZones.push_back(std::string(t) + " " + s + " " + Numbers({o, h}) + (f ? " flat" : ""));
    return S_OK;
  };
  ZYLPcbSetBoardShapeSteps(steps);
  gZones.clear();
  // No board is created in this test, so nothing else would set the unit to thousandths of an
  // inch.
  _context->SetUnit("THOU");
  std::unique_ptr<ZYLRawColldouble> loop(CreateList(0, 0, 0));
  EXPECT_EQ(AddArea(nullptr, loop.get(), "ROUTE_KEEPOUT", "TOP", "", 300, 100, 0), nullptr);
  // Without a board the call returns null although the area was made, so the area is taken from
  // the context. This must happen before the next AddArea makes another one current.
  ZYLIProduct_var first = _context->GetCurrentArea();
  ASSERT_TRUE(first);
  AddArea(nullptr, loop.get(), "PLACE_KEEPOUT", "BOTH", "", 300, 100, 0);
  AddArea(nullptr, loop.get(), "PLACE_KEEPOUT", "TOP", "", 50, 50, 0);
  AddArea(nullptr, loop.get(), "PLACE_REGION", "TOP", "Zone A", 0, 0, 0);
  ZYLIProduct_var region = _context->GetCurrentArea();
  // For a PLACE_KEEPOUT the heights 300 and 100 become 7.62 and an offset of -2.54. The equal
  // heights 50 and 50 give an offset of -1.27, a height of 1.27 + 1 = 2.27 and the flat mark. The
  // other types drop their heights and get offset zero, printed as -0, and height 1; the
  // ROUTE_KEEPOUT is not marked flat, as 300 and 100 differ.
  EXPECT_EQ(gZones, (std::vector<std::string>{"ROUTE_KEEPOUT TOP -0 1", "PLACE_KEEPOUT BOTH -2.54 7.62",
                                              "PLACE_KEEPOUT TOP -1.27 2.27 flat", "PLACE_REGION TOP -0 1 flat"}));
  // The count 0 for the first of its type, followed by 9, 5 and 7 without padding.
  EXPECT_EQ(first->GetPartNumber().Std(), "ROUTE_KEEPOUT_0957");
  ZYLIProduct_var firstInstance = InstanceOf(first.Get());
  ASSERT_TRUE(firstInstance);
  EXPECT_NE(ZYLISpecObject_var(firstInstance)->GetName().Std(), "");
  ZYLIProduct_var regionInstance = InstanceOf(region.Get());
  ASSERT_TRUE(regionInstance);
  EXPECT_EQ(ZYLISpecObject_var(regionInstance)->GetName().Std(), "Zone A");
  ZYLICkeParm_var type;
  // The type is read from the area product, while the group name above is read from its instance.
  ASSERT_EQ(ZYLIPcbObject_var(region)->GetAttribute("ElecSubType", type), S_OK);
  EXPECT_EQ(type->Show(), "PLACE_REGION");
}

}  // namespace
