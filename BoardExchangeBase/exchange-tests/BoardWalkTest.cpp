// Board files written from product structures: the golden files of
// exchange-tests/data (written by hand from the file layout, the date of
// the file record fixed by the clock), the statuses of incomplete files
// and of files that cannot be written, and the converter of "idf".
#include "BoardShapeFixture.h"
#include "ZYLCkeParm.h"
#include "ZYLDictionary.h"
#include "ZYLFrameDriver.h"
#include "ZYLIConvert.h"
#include "ZYLIMovable.h"
#include "ZYLIPcbObject.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtSketch.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLIdfConverter.h"
#include "ZYLMOSketchBasedShapes.h"
#include "ZYLMathLine.h"
#include "ZYLPathElement.h"
#include "ZYLPcbBoardShapes.h"
#include "ZYLPcbParseContext.h"
#include "ZYLSketchFeature.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Points = std::vector<std::array<double, 3>>;

ZYLRawColldouble ListOf(const Points& iPoints) {
  ZYLRawColldouble list;
  for (const auto& p : iPoints)
    for (double v : p) list.Append(v);
  return list;
}

std::string WalkRead(const std::string& iPath) {
  std::ifstream in(iPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::tm WalkAt(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// 100 x 50 with its right end a half circle to x = 125.
const Points kBoard = {{0, 0, 0}, {100, 0, 0}, {100, 50, 180}, {0, 50, 0}, {0, 0, 0}};
constexpr double kThickness = 1.6;

class BoardWalk : public BoardShapeTest {
 protected:
  void SetUp() override {
    BoardShapeTest::SetUp();
    _path = ::testing::TempDir() + "walk-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".idf";
  }
  void TearDown() override {
    std::remove(_path.c_str());
    BoardShapeTest::TearDown();
  }

  static void Valuate(const ZYLIProduct_var& iObject, const char* iName, const std::string& iValue) {
    ZYLICkeParm_var parameter;
    ZYLIPcbObject_var(iObject)->GetAttribute(ZYLUnicodeString(iName), parameter);
    ASSERT_TRUE(parameter && parameter->GetParm()) << iName;
    parameter->GetParm()->Valuate(iValue);
  }
  static void Valuate(const ZYLIProduct_var& iObject, const char* iName, double iValue) {
    ZYLICkeParm_var parameter;
    ZYLIPcbObject_var(iObject)->GetAttribute(ZYLUnicodeString(iName), parameter);
    ASSERT_TRUE(parameter && parameter->GetParm()) << iName;
    parameter->GetParm()->Valuate(iValue);
  }
  // Placed and named as the instance under the root.
  void Place(const ZYLIProduct_var& iProduct, const ZYLMathTransformation& iPosition) {
    ASSERT_EQ(ZYLIMovable_var(Instance(iProduct))->SetAbsPosition(iPosition), S_OK);
  }

  // The board "Main Board 2" with its pad.
  ZYLIProduct_var Board() {
    ZYLIProduct_var board = AddObject("Board", "ElecBoard");
    ZYLIAlias_var(board)->SetAlias("Main Board 2");
    ZYLRawColldouble outline = ListOf(kBoard);
    double thickness = kThickness;
    EXPECT_EQ(Shape(board)->AddRepresentation(&outline, ZYLMathPlane(), ZYLMathDirection(0, 0, 1), &thickness), S_OK);
    return board;
  }
  // A pocket of the board whose sketch is one full circle on the top face;
  // built unless iBuilt is false.
  void CirclePocket(const ZYLIProduct_var& iBoard, double x, double y, double r, bool iBuilt = true) {
    ZYLISpecObject_var top;
    Shape(iBoard)->GetFsur("Top", top);
    ZYLBaseUnknown_var container(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(PartOf(iBoard))));
    const ZYLISpecObject_var sketch = ZYLPcbSketchOnPlane(
        container, ZYLMathPlane(ZYLMathPoint(0, 0, kThickness), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), top);
    ZYLISketch_var drawn(sketch);
    drawn->OpenEdition();
    drawn->GetFactory()->CreateCircle(drawn->GetFactory()->CreatePoint(x, y), r);
    drawn->CloseEdition();
    const ZYLISpecObject_var pocket = ZYLIPrtFactory_var(container)->CreatePocket(sketch);
    ASSERT_TRUE(pocket);
    ZYLMOLimit_var limit;
    ZYLMOPocket_var(pocket.Get())->get_FirstLimit(limit.Out());
    limit->put_LimitMode(2);
    if (iBuilt) pocket->Update();
    ASSERT_EQ(ZYLIPcbHole_var(pocket)->CreateExtension(), S_OK);
  }
  // A zone of that type with a square pad on the board face of its side.
  ZYLIProduct_var Zone(const char* iName, const char* iType, const char* iSide, double x, double y) {
    ZYLIProduct_var zone = AddObject(iName, "ElecZone");
    Valuate(zone, "ElecSubType", std::string(iType));
    ZYLRawColldouble outline = ListOf({{x, y, 0}, {x + 5, y, 0}, {x + 5, y + 5, 0}, {x, y + 5, 0}, {x, y, 0}});
    EXPECT_EQ(Shape(zone)->AddZoneRepresentation(iSide, _root, &outline, 0.0, 2.0), S_OK) << iName;
    return zone;
  }
  // A component with a 4 x 2 pad whose sketch lies at height iZ of its
  // own frame.
  ZYLIProduct_var Component(const char* iName, const std::string& iPartNumber, double iZ) {
    ZYLIProduct_var component = AddObject(iName, "ElecComponent");
    EXPECT_EQ(component->SetPartNumber(iPartNumber.c_str()), S_OK);
    ZYLRawColldouble outline = ListOf({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}, {0, 0, 0}});
    double height = 1.0;
    const ZYLMathPlane plane(ZYLMathPoint(0, 0, iZ), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    EXPECT_EQ(Shape(component)->AddRepresentation(&outline, plane, ZYLMathDirection(0, 0, 1), &height), S_OK);
    return component;
  }

  // The whole structure of the goldens.
  void WholeBoard() {
    ZYLIProduct_var board = Board();
    const ZYLBaseUnknown_var container(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(PartOf(board))));
    for (const auto& [x, y] : std::vector<std::array<double, 2>>{{10, 5}, {90, 45}})
      ASSERT_EQ(Shape(board)->AddHole(ZYLMathPoint(x, y, 0), 0.8), S_OK);
    // A hole of the part that is not yet a board hole.
    ZYLISpecObject_var topFace;
    Shape(board)->GetFsur("Top", topFace);
    const double at[3] = {95, 5, kThickness};
    const ZYLISpecObject_var plain = ZYLIPrtFactory_var(container)->CreateHole(at, topFace, ZYLISpecObject_var(), 0);
    ASSERT_TRUE(plain);
    ZYLINewHole_var(plain)->SetDiameter(1.2);
    plain->Update();
    // The second hole plated.
    ZYLIMechanicalTool_var tool = PartOf(board)->GetPrtPart()->GetMainTool();
    int n = 0;
    for (ZYLSpecObject* feature : tool->GetFeatures()) {
      ZYLISpecObject_var hole(static_cast<ZYLBaseUnknown*>(feature));
      if (!hole->IsSubTypeOf("Hole") || ++n != 2) continue;
      ZYLICkeParm_var plating;
      ZYLIPcbObject_var(hole)->GetAttribute("ElecSubType", plating);
      plating->GetParm()->Valuate(std::string("PTH"));
    }
    // A pocket without sketch, then the cut-out, which keeps its place
    // after it; neither is built (a part holding a pocket without sketch
    // does not build), the file is written from their sketches.
    ASSERT_TRUE(ZYLIPrtFactory_var(container)->CreatePocket(ZYLISpecObject_var()));
    CirclePocket(board, 50, 25, 5, false);
    ZYLIProduct_var keepout = Zone("K1", "PLACE_KEEPOUT", "TOP", 20, 20);
    Valuate(keepout, "ElecHeightMax", 5.0);
    Valuate(keepout, "ElecHeightMin", 0.0);
    Zone("R1", "ROUTE_KEEPOUT", "BOTTOM", 30, 30);
    Zone("K2", "PLACE_KEEPOUT", "BOTTOM", 20, 30);
    ZYLIProduct_var region = Zone("G1", "PLACE_REGION", "TOP", 60, 5);
    ZYLIAlias_var(Instance(region))->SetAlias("Region_1_");
    Zone("O1", "OTHER_OUTLINE", "TOP", 60, 30);
    Zone("V1", "VIA_KEEPOUT", "TOP", 70, 5);
    Zone("P1", "PLACE_OUTLINE", "TOP", 70, 30);
    Zone("T1", "ROUTE_OUTLINE", "TOP", 80, 5);
    // On the top face, moved; under the board, turned over about x.
    ZYLIProduct_var top = Component("U12", "PN 100", kThickness);
    Valuate(top, "ElecPackageNumber", std::string("SOIC8"));
    ZYLMathTransformation moved;
    moved.SetVector(ZYLMathVector(30, 20, 0));
    Place(top, moved);
    ZYLIProduct_var under = Component("C3", "CAP-10N", 0.0);
    Valuate(under, "ElecPackageNumber", std::string("0603"));
    Valuate(under, "ElecStatus", std::string("FIXED"));
    ZYLMathTransformation turned(ZYLMathLine(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0)), 3.14159265358979323846);
    turned.SetVector(ZYLMathVector(70, 30, 0));
    Place(under, turned);
    // Without pad, under the board, turned a quarter.
    ZYLIProduct_var loose = AddObject("J1", "ElecComponent", false);
    EXPECT_EQ(loose->SetPartNumber("HDR"), S_OK);
    ZYLMathTransformation quarter(ZYLMathLine(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1)), 3.14159265358979323846 / 2);
    quarter.SetVector(ZYLMathVector(5, 45, 0));
    Place(loose, quarter);
  }

  // The file written from the document (or the one given) in that unit.
  std::string Written(const char* iUnit) { return Written(iUnit, _document); }
  std::string Written(const char* iUnit, ZYLDocument* iDocument) {
    ZYLIdfConverter converter;
    converter.SetUnit(iUnit);
    converter.SetClock([] { return WalkAt(2000, 4, 17, 19, 0, 20); });
    const ZYLUnicodeString path(_path.c_str());
    ZYLStreamArea area;
    area.Put(const_cast<ZYLUnicodeString*>(&path));
    converter.Transcript(iDocument, &area);
    _status = converter.GetLastStatus();
    return WalkRead(_path);
  }

  std::string _path;
  HRESULT _status = S_OK;
};

std::string Golden(const char* iName) { return WalkRead(std::string(ZYL_IDF_GOLDEN_DIR) + "/" + iName); }

// The same structure in both units: a board with an arc-ended outline, a
// round cut-out, plated and unplated holes (one made a board hole by the
// writer), the seven zone types met in the order keep-out, route,
// keep-out, a component on each face and one without pad.
TEST_F(BoardWalk, TheGoldenFilesAreWrittenByteForByte) {
  WholeBoard();
  for (const auto& [unit, file] : {std::pair{"MM", "board-mm.idf"}, std::pair{"THOU", "board-thou.idf"}}) {
    const std::string golden = Golden(file);
    ASSERT_FALSE(golden.empty()) << file;
    EXPECT_EQ(Written(unit), golden) << file;
    EXPECT_EQ(_status, S_OK) << file;
  }
}

// The converter the dictionary makes for "idf" writes the same file.
TEST_F(BoardWalk, TheIdfConverterIsMadeByItsLateType) {
  WholeBoard();
  ZYLIConvert* made = nullptr;
  ASSERT_EQ(ZYLCreateClassInstance("idf", IID_ZYLIConvert, reinterpret_cast<void**>(&made)), S_OK);
  const ZYLIConvert_var convert(made, ZYLAdopt);
  const ZYLUnicodeString path(_path.c_str());
  ZYLStreamArea area;
  area.Put(const_cast<ZYLUnicodeString*>(&path));
  convert->Transcript(_document, &area);
  // Its own clock: all but the file record's date.
  std::string written = WalkRead(_path), golden = Golden("board-mm.idf");
  auto dropDate = [](std::string& ioText) {
    const size_t start = ioText.find("\" ") + 2, end = ioText.find(" 1 \n");
    ASSERT_NE(end, std::string::npos);
    ioText.erase(start, end - start);
  };
  dropDate(written);
  dropDate(golden);
  EXPECT_EQ(written, golden);
  // A null area writes nothing.
  std::remove(_path.c_str());
  convert->Transcript(_document, nullptr);
  EXPECT_TRUE(WalkRead(_path).empty());
}

// A pocket without sketch writes no loop but keeps its place: the pocket
// after it is labelled by its own position among the board's pockets.
TEST_F(BoardWalk, APocketWithoutSketchKeepsItsPlace) {
  ZYLIProduct_var board = Board();
  CirclePocket(board, 50, 25, 5);
  const ZYLBaseUnknown_var container(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(PartOf(board))));
  ASSERT_TRUE(ZYLIPrtFactory_var(container)->CreatePocket(ZYLISpecObject_var()));
  // Not built: a part holding a pocket without sketch does not build.
  CirclePocket(board, 20, 25, 2, false);
  const std::string text = Written("MM");
  EXPECT_EQ(_status, S_OK);
  const std::string outline = text.substr(0, text.find(".END_BOARD_OUTLINE"));
  EXPECT_NE(outline.find("\n1       55.000000        25.000000"), std::string::npos) << outline;
  EXPECT_EQ(outline.find("\n2 "), std::string::npos) << outline;
  EXPECT_NE(outline.find("\n3       22.000000        25.000000        0.000000\n"), std::string::npos) << outline;
}

// Incomplete files keep their shapes and are reported.
TEST_F(BoardWalk, IncompleteFilesKeepTheirShapesAndFail) {
  const std::string header = ".HEADER\nBOARD_FILE 2.0 \"ZYLMO RUVI3\" 4/17/00.19:0:20 1 \n";
  // No board: the two header records.
  EXPECT_EQ(Written("MM"), header);
  EXPECT_EQ(_status, E_FAIL);
  // A board without pad: the outline section opened alone.
  ZYLIProduct_var board = AddObject("Board", "ElecBoard");
  ZYLIAlias_var(board)->SetAlias("B 1");
  EXPECT_EQ(Written("MM"), header + "B1 MM\n.END_HEADER\n.BOARD_OUTLINE\n");
  EXPECT_EQ(_status, E_FAIL);
}

TEST_F(BoardWalk, AZoneWithoutOutlineMakesTheFileIncomplete) {
  Board();
  ZYLIProduct_var zone = AddObject("Z1", "ElecZone", false);
  Valuate(zone, "ElecSubType", std::string("ROUTE_OUTLINE"));
  const std::string text = Written("MM");
  EXPECT_NE(text.find(".ROUTE_OUTLINE\n"), std::string::npos);
  EXPECT_EQ(text.find(".END_ROUTE_OUTLINE"), std::string::npos);
  EXPECT_EQ(_status, E_FAIL);
  // A zone type without value: no section at all.
  Valuate(zone, "ElecSubType", std::string(""));
  EXPECT_EQ(Written("MM").find(".ROUTE_OUTLINE"), std::string::npos);
  EXPECT_EQ(_status, S_OK);
}

TEST_F(BoardWalk, FilesThatCannotBeWrittenFail) {
  Board();
  for (const char* path : {"/nonexistent-folder/board.idf", "/dev/full"}) {
    ZYLIdfConverter converter;
    const ZYLUnicodeString where(path);
    ZYLStreamArea area;
    area.Put(const_cast<ZYLUnicodeString*>(&where));
    converter.Transcript(_document, &area);
    EXPECT_EQ(converter.GetLastStatus(), E_FAIL) << path;
  }
  ZYLIdfConverter converter;
  converter.Transcript(_document, nullptr);
  EXPECT_EQ(converter.GetLastStatus(), E_FAIL);
}

// With an editor, the root product is the father of the product nearest
// the leaf of the editor's path, whatever document is given; a path whose
// product has no father, or that holds no product, gives no root product.
TEST_F(BoardWalk, AnEditorsPathGivesTheRootProduct) {
  WholeBoard();
  const std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(_root->GetChildren("ZYLIProduct"));
  ASSERT_TRUE(children && children->Size() > 0);
  const ZYLIProduct_var board((*children)[1]);
  ASSERT_TRUE(board);
  ZYLFrameDriver::OpenWindow(_document);
  ASSERT_NE(ZYLFrameDriver::Editor(), nullptr);
  const std::string header = ".HEADER\nBOARD_FILE 2.0 \"ZYLMO RUVI3\" 4/17/00.19:0:20 1 \n";
  struct Case {
    const char* name;
    std::vector<ZYLBaseUnknown*> path;
    ZYLDocument* document;
    bool whole;
  };
  const std::vector<Case> cases = {
      {"board under the root, no document", {_root.Get(), board.Get()}, nullptr, true},
      {"the root alone", {_root.Get()}, _document, false},
      {"no product", {}, _document, false},
  };
  for (const Case& c : cases) {
    ZYLPathElement path;
    for (ZYLBaseUnknown* element : c.path) path.AddChildElement(element);
    ZYLFrameDriver::Editor()->SetUIActiveObject(path);
    const std::string text = Written("MM", c.document);
    if (c.whole) {
      EXPECT_EQ(text, Golden("board-mm.idf")) << c.name;
      EXPECT_EQ(_status, S_OK) << c.name;
    } else {
      EXPECT_EQ(text, header) << c.name;
      EXPECT_EQ(_status, E_FAIL) << c.name;
    }
  }
  ZYLFrameDriver::Teardown();
  // Without editor, the document's root again.
  EXPECT_EQ(Written("MM"), Golden("board-mm.idf"));
}

}  // namespace

namespace {

// A board whose pad's sketch holds a second loop (a circle inside the
// outline): the first file writes it as loop 1 of the outline; read back,
// it is a cut-out, written as loop 1 again, and from the second file on
// every file is the same.
TEST_F(BoardWalk, ABoardSketchsInnerLoopIsStableFromTheSecondFileOn) {
  ZYLIProduct_var board = Board();
  ZYLIPad_var pad(static_cast<ZYLBaseUnknown*>(PadOf(board).Get()));
  ASSERT_TRUE(pad);
  ZYLISketch_var drawn(pad->GetSketch());
  ASSERT_TRUE(drawn);
  drawn->OpenEdition();
  drawn->GetFactory()->CreateCircle(drawn->GetFactory()->CreatePoint(50, 25), 5);
  drawn->CloseEdition();
  const std::string first = Written("MM");
  ASSERT_EQ(_status, S_OK);
  const std::string outline = first.substr(0, first.find(".END_BOARD_OUTLINE"));
  EXPECT_NE(outline.find("\n1      55.000000      25.000000      0.000000\n"), std::string::npos) << outline;

  // Each file read into a new product document and written again.
  std::vector<std::string> files = {first};
  for (int pass = 0; pass < 2; ++pass) {
    TearDown();
    SetUp();
    std::ofstream(_path) << files.back();
    ZYLPcbSetBoardShapeSteps(ZYLPcbRepresentationSteps());
    ZYLPcbParseContext::Ctx = new ZYLPcbParseContext;
    ZYLPcbParseContext::Ctx->SetRootProduct(_root);
    ASSERT_EQ(ZYLPcbParseContext::Ctx->Put(_path.c_str()), 1);
    EXPECT_EQ(ZYLPcbParseContext::Ctx->ParseIdfFile(), 1) << ZYLPcbParseContext::Ctx->GetParseError();
    delete ZYLPcbParseContext::Ctx;
    ZYLPcbParseContext::Ctx = nullptr;
    files.push_back(Written("MM"));
    EXPECT_EQ(_status, S_OK) << pass;
  }
  ZYLPcbSetBoardShapeSteps(ZYLPcbBoardShapeSteps());
  const std::string second = files[1].substr(0, files[1].find(".END_BOARD_OUTLINE"));
  EXPECT_NE(second.find("\n1       55.000000        25.000000"), std::string::npos) << second;
  EXPECT_EQ(files[2], files[1]);
}

}  // namespace
