// A board file read through the import context into a product document
// whose products get their parts on demand: the board's pad, cut-out and
// holes, the zones' pads, colours and heights.
#include "BoardShapeFixture.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLMfProcReport.h"
#include "ZYLCkeParm.h"
#include "ZYLICkeParm.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIPcbObject.h"
#include "ZYLIPrdDiscipline.h"
#include "ZYLIdfConverter.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLPcbBoardShapes.h"
#include "ZYLPcbParseActions.h"
#include "ZYLPcbParseContext.h"

#include <cstdio>
#include <numbers>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const char* const kBoardFile =
    ".HEADER\nBOARD_FILE 2.0 \"gen\" 2000/04/17.19:00:20 1\nMain MM\n.END_HEADER\n"
    ".BOARD_OUTLINE\n1.6\n"
    "0 0 0 0\n0 100 0 0\n0 100 50 0\n0 0 50 0\n0 0 0 0\n"
    "1 40 20 0\n1 60 20 0\n1 60 30 0\n1 40 30 0\n1 40 20 0\n"
    ".END_BOARD_OUTLINE\n"
    ".DRILLED_HOLES\n1.0 10 10 PTH R1\n2.0 90 40 NPTH BOARD\n.END_DRILLED_HOLES\n"
    ".PLACE_KEEPOUT\nTOP 5.0 1.0\n0 20 5 0\n0 30 5 0\n0 30 15 0\n0 20 15 0\n0 20 5 0\n.END_PLACE_KEEPOUT\n"
    ".ROUTE_KEEPOUT\nTOP\n0 70 5 0\n0 80 5 0\n0 80 15 0\n0 70 15 0\n0 70 5 0\n.END_ROUTE_KEEPOUT\n";

// The sections of a board file, each as its lines, without the header's
// date line and placements.
std::vector<std::string> Sections(const std::string& iPath) {
  std::ifstream in(iPath);
  std::vector<std::string> sections;
  std::string line, section;
  int index = 0;
  bool kept = true;
  while (std::getline(in, line)) {
    if (index == 0) kept = line != ".PLACEMENT";
    if (!(section.rfind(".HEADER", 0) == 0 && index == 1)) section += line + "\n";
    ++index;
    if (line.rfind(".END_", 0) == 0 || line.rfind(" .END_", 0) == 0) {
      if (kept) sections.push_back(section);
      section.clear();
      index = 0;
    }
  }
  return sections;
}

class BoardImport : public BoardShapeTest {
 protected:
  void SetUp() override {
    BoardShapeTest::SetUp();
    // Every board object the import makes has its part document from the
    // board factory.
    ZYLPcbSetBoardShapeSteps(ZYLPcbRepresentationSteps());
    _path = ::testing::TempDir() + "import-" + std::to_string(::getpid()) + ".idf";
    std::ofstream(_path) << kBoardFile;
    ZYLPcbParseContext::Ctx = new ZYLPcbParseContext;
    ZYLPcbParseContext::Ctx->SetRootProduct(_root);
  }
  void TearDown() override {
    delete ZYLPcbParseContext::Ctx;
    ZYLPcbParseContext::Ctx = nullptr;
    std::remove(_path.c_str());
    BoardShapeTest::TearDown();
  }
  // The root's products whose behaviour is of that type, in order.
  std::vector<ZYLIProduct_var> Products(const char* iType) {
    std::vector<ZYLIProduct_var> found;
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(_root->GetChildren("ZYLIProduct"));
    for (int i = 1; children && i <= children->Size(); ++i) {
      ZYLIProduct_var child((*children)[i]);
      ZYLIProduct_var reference(child ? child->GetReferenceProduct() : nullptr, ZYLAdopt);
      ZYLIPcbObject_var object(reference);
      ZYLUnicodeString type;
      if (object && SUCCEEDED(object->GetClassType(type)) && type.Std() == iType) found.push_back(reference);
    }
    return found;
  }
  static const ZYLCkeParm* Parameter(ZYLBaseUnknown* iObject, const char* iName) {
    ZYLICkeParm_var parameter;
    ZYLIPcbObject_var object(iObject);
    if (!object || FAILED(object->GetAttribute(iName, parameter)) || !parameter) return nullptr;
    return parameter->GetParm();
  }
  static std::string Colour(const ZYLIProduct_var& iProduct) {
    ZYLIMeshGraphicProperties_var mesh(static_cast<ZYLBaseUnknown*>(PadOf(iProduct).Get()));
    unsigned int r = 0, g = 0, b = 0;
    if (!mesh || FAILED(mesh->GetColor(r, g, b))) return "none";
    return std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
  }
  std::string _path;
};

TEST_F(BoardImport, TheBoardFileBuildsTheBoardAndItsZones) {
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  ASSERT_EQ(context->Put(_path.c_str()), 1);
  ASSERT_EQ(context->ParseIdfFile(), 1) << context->GetParseError();

  const std::vector<ZYLIProduct_var> boards = Products("ElecBoard");
  ASSERT_EQ(boards.size(), 1u);
  const ZYLIProduct_var& board = boards[0];
  ASSERT_TRUE(PadOf(board));
  EXPECT_EQ(FeaturesOfType(board, "Pocket"), 1);
  double first = 0, second = 0;
  ASSERT_TRUE(ZYLPcbPadLimits(PadOf(board).Get(), first, second));
  EXPECT_NEAR(first + second, 1.6, 1e-9);
  EXPECT_EQ(Colour(board), "0 128 0");
  // The board instance publishes its faces' connectors.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(_root->GetChildren("ZYLIProduct"));
  ZYLIPrdObjectPublisher_var publisher;
  for (int i = 1; children && i <= children->Size(); ++i) {
    ZYLIProduct_var child((*children)[i]);
    ZYLIProduct_var reference(child ? child->GetReferenceProduct() : nullptr, ZYLAdopt);
    if (reference.Get() == board.Get()) publisher = ZYLIPrdObjectPublisher_var(child);
  }
  ASSERT_TRUE(publisher);
  for (const char* name : {"TopBoard", "BottomBoard"})
    EXPECT_TRUE(ZYLBaseUnknown_var(publisher->GetPublished(ZYLUnicodeString(name)), ZYLAdopt)) << name;
  // The solid: the outline's prism less the cut-out and both drillings.
  ZYLBody* body = PartOf(board)->GetBRepContainer()->GetCurrentBody();
  ASSERT_NE(body, nullptr);
  const PeerConversion solid = PeerShapeOfBody(body);
  ASSERT_TRUE(solid.failure.empty()) << solid.failure;
  const double volume = 1.6 * (100 * 50 - 20 * 10 - std::numbers::pi * (0.25 + 1.0));
  EXPECT_NEAR(PeerVolume(solid.shape), volume, 1e-6 * volume);

  // The holes in file order, each with the plating and part of its record.
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  Shape(board)->GetPad(part, pad);
  const std::vector<ZYLISpecObject_var> holes = ZYLPcbDescendants(ZYLPcbPartFeature(part), "ZYLMOHole");
  ASSERT_EQ(holes.size(), 2u);
  const std::vector<std::pair<std::string, std::string>> expected = {{"PTH", "R1"}, {"NPTH", "BOARD"}};
  for (size_t i = 0; i < holes.size(); ++i) {
    const ZYLCkeParm* plating = Parameter(holes[i].Get(), "ElecSubType");
    const ZYLCkeParm* owner = Parameter(holes[i].Get(), "ElecCompName");
    ASSERT_TRUE(plating && owner) << i;
    EXPECT_EQ(plating->Show(), expected[i].first) << i;
    EXPECT_EQ(owner->Show(), expected[i].second) << i;
  }

  // Zones: each its pad and colour; the keep-out's heights are its pad's.
  const std::vector<ZYLIProduct_var> zones = Products("ElecZone");
  ASSERT_EQ(zones.size(), 2u);
  const struct {
    const char* type;
    const char* colour;
  } zoneCases[] = {{"PLACE_KEEPOUT", "255 0 0"}, {"ROUTE_KEEPOUT", "220 190 24"}};
  for (size_t i = 0; i < zones.size(); ++i) {
    ASSERT_TRUE(PadOf(zones[i])) << i;
    EXPECT_EQ(Parameter(zones[i].Get(), "ElecSubType")->Show(), zoneCases[i].type);
    EXPECT_EQ(Colour(zones[i]), zoneCases[i].colour) << i;
  }
  ASSERT_TRUE(ZYLPcbPadLimits(PadOf(zones[0]).Get(), first, second));
  EXPECT_NEAR(first, 5.0, 1e-9);
  const ZYLCkeParm* high = Parameter(zones[0].Get(), "ElecHeightMax");
  const ZYLCkeParm* low = Parameter(zones[0].Get(), "ElecHeightMin");
  ASSERT_TRUE(high && low);
  EXPECT_NEAR(high->Value(), first, 1e-9);
  EXPECT_NEAR(low->Value(), second, 1e-9);
}

// The board outline's step given another product (the product document's
// root, which has no board representation) in place of the board: the
// board gets no pad.
ZYLIProduct* gProductWithoutPart = nullptr;
HRESULT OutlineOnAProductWithoutPart(ZYLIProduct*, ZYLRawColldouble* iOutline, double iThickness) {
  return ZYLPcbRepresentationSteps().boardOutline(gProductWithoutPart, iOutline, iThickness);
}

// A board left without pad: the modeler's error at its cut-out ends the
// parse and reaches the code that started the import; no zone is made
// after it.
TEST_F(BoardImport, ABoardWithoutPadEndsTheImportWithTheModelersError) {
  gProductWithoutPart = _root.Get();
  ZYLPcbBoardShapeSteps steps = ZYLPcbRepresentationSteps();
  steps.boardOutline = &OutlineOnAProductWithoutPart;
  ZYLPcbSetBoardShapeSteps(steps);
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  ASSERT_EQ(context->Put(_path.c_str()), 1);
  EXPECT_EQ(BoardErrorKey([&] { context->ParseIdfFile(); }), "NoPad");
  const std::vector<ZYLIProduct_var> boards = Products("ElecBoard");
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_FALSE(PadOf(boards[0]));
  EXPECT_TRUE(Products("ElecZone").empty());
}

// A component's library outline becomes its pad, in the component colour;
// a product without representation is left as it is.
TEST_F(BoardImport, TheComponentShapeIsItsLibraryOutline) {
  const ZYLIProduct_var component = AddObject("R1", "ElecComponent");
  ZYLRawColldouble outline = BoardOutline({{0, 0, 0}, {2.54, 0, 0}, {2.54, 1.27, 0}, {0, 1.27, 0}, {0, 0, 0}});
  const double up[3] = {0, 0, 1};
  const ZYLMathPlane plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1));
  ASSERT_EQ(ZYLPcbBuildComponentShape(component, outline, plane, up, 1.016), S_OK);
  ASSERT_TRUE(PadOf(component));
  double first = 0, second = 0;
  ASSERT_TRUE(ZYLPcbPadLimits(PadOf(component).Get(), first, second));
  EXPECT_NEAR(first + second, 1.016, 1e-9);
  EXPECT_EQ(Colour(component), "113 137 149");
  EXPECT_EQ(outline.Size(), 15);  // the caller's outline is not consumed
  EXPECT_EQ(ZYLPcbBuildComponentShape(ZYLIProduct_var(), outline, plane, up, 1.016), E_FAIL);
}

// The writer's golden files read back: every record is taken, the board
// gets its holes and the eight zone sections (seven types, a keep-out on
// each side) their products. Written again, each file gives back its
// sections apart from the date (both sides' zones too); placements wait
// for the components.
class GoldenReadBack : public BoardImport, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(GoldenReadBack, TheWritersGoldenFilesAreReadBack) {
  const auto [file, unit] = GetParam();
  const std::string goldenPath = std::string(ZYL_IDF_GOLDEN_DIR "/") + file;
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  ASSERT_EQ(context->Put(goldenPath.c_str()), 1);
  ASSERT_EQ(context->ParseIdfFile(), 1) << context->GetParseError();
  const std::vector<ZYLIProduct_var> boards = Products("ElecBoard");
  ASSERT_EQ(boards.size(), 1u);
  ASSERT_TRUE(PadOf(boards[0]));
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  Shape(boards[0])->GetPad(part, pad);
  EXPECT_EQ(ZYLPcbDescendants(ZYLPcbPartFeature(part), "ZYLMOHole").size(), 3u);
  EXPECT_EQ(Products("ElecZone").size(), 8u);

  const std::string written = _path + ".out.idf";
  ZYLIdfConverter converter;
  converter.SetUnit(unit);
  const ZYLUnicodeString path(written.c_str());
  ZYLStreamArea area;
  area.Put(const_cast<ZYLUnicodeString*>(&path));
  converter.Transcript(_document, &area);
  std::vector<std::string> again = Sections(written), golden = Sections(goldenPath);
  // The golden's cut-out follows a pocket without sketch, which has no
  // record: it is loop 2 there and loop 1 once read back.
  for (std::string& section : golden)
    if (section.rfind(".BOARD_OUTLINE", 0) == 0)
      for (size_t at = section.find("\n2 "); at != std::string::npos; at = section.find("\n2 ", at))
        section[at + 1] = '1';
  std::remove(written.c_str());
  EXPECT_EQ(again, golden);
  EXPECT_EQ(golden.size(), 11u);
}

INSTANTIATE_TEST_SUITE_P(BothUnits, GoldenReadBack,
                         ::testing::Values(std::pair{"board-mm.idf", "MM"}, std::pair{"board-thou.idf", "THOU"}));

}  // namespace

namespace {

// Zones of both sides read and written again: each section comes back as
// it was, a bottom zone in the board's frame (its y as the file gives it,
// its arcs turning the same way), its cut-out too, and no height or
// coordinate written as a signed zero.
TEST_F(BoardImport, ZonesOfBothSidesComeBackAsTheyWere) {
  const std::string zones =
      ".PLACE_KEEPOUT\n"
      "BOTTOM 2.000000   0.000000\n"
      "0       20.000000        -30.000000        0.000000\n"
      "0       40.000000        -30.000000        0.000000\n"
      "0       40.000000        -20.000000        90.000000\n"
      "0       20.000000        -20.000000        0.000000\n"
      "0       20.000000        -30.000000        0.000000\n"
      "1       25.000000        -27.000000        0.000000\n"
      "1       30.000000        -27.000000        0.000000\n"
      "1       30.000000        -24.000000        0.000000\n"
      "1       25.000000        -24.000000        0.000000\n"
      "1       25.000000        -27.000000        0.000000\n"
      ".END_PLACE_KEEPOUT\n"
      ".ROUTE_KEEPOUT\n"
      "BOTTOM \n"
      "0       60.000000        -10.000000        0.000000\n"
      "0       70.000000        -10.000000        180.000000\n"
      "0       60.000000        -10.000000        0.000000\n"
      ".END_ROUTE_KEEPOUT\n"
      ".PLACE_KEEPOUT\n"
      "TOP 5.000000   0.000000\n"
      "0       20.000000        20.000000        0.000000\n"
      "0       25.000000        20.000000        0.000000\n"
      "0       25.000000        0.000000        0.000000\n"
      "0       20.000000        20.000000        0.000000\n"
      ".END_PLACE_KEEPOUT\n";
  const std::string file = std::string(".HEADER\nBOARD_FILE 2.0 \"gen\" 2000/04/17.19:00:20 1\nMain MM\n.END_HEADER\n"
                                       ".BOARD_OUTLINE\n1.600000\n"
                                       "0      0.000000      -50.000000      0.000000\n"
                                       "0      100.000000      -50.000000      0.000000\n"
                                       "0      100.000000      50.000000      0.000000\n"
                                       "0      0.000000      50.000000      0.000000\n"
                                       "0      0.000000      -50.000000      0.000000\n"
                                       ".END_BOARD_OUTLINE\n") +
                           zones;
  std::ofstream(_path) << file;
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  ASSERT_EQ(context->Put(_path.c_str()), 1);
  ASSERT_EQ(context->ParseIdfFile(), 1) << context->GetParseError();
  const std::vector<ZYLIProduct_var> made = Products("ElecZone");
  ASSERT_EQ(made.size(), 3u);
  // A bottom zone stands out below the board, a top one above it.
  const double sides[] = {-1, -1, 1};
  for (size_t i = 0; i < made.size(); ++i) {
    ZYLIPad_var pad(static_cast<ZYLBaseUnknown*>(PadOf(made[i]).Get()));
    ASSERT_TRUE(pad) << i;
    EXPECT_NEAR(pad->GetDirection().GetZ(), sides[i], 1e-12) << i;
  }

  const std::string written = _path + ".out.idf";
  ZYLIdfConverter converter;
  converter.SetUnit("MM");
  const ZYLUnicodeString path(written.c_str());
  ZYLStreamArea area;
  area.Put(const_cast<ZYLUnicodeString*>(&path));
  converter.Transcript(_document, &area);
  std::ifstream in(written);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(written.c_str());
  const std::string all = text.str();
  const size_t first = all.find(".PLACE_KEEPOUT");
  ASSERT_NE(first, std::string::npos) << all;
  // The writer lists zones by type in first-met order.
  const std::string bottomKeepout = zones.substr(0, zones.find(".ROUTE_KEEPOUT"));
  const std::string route = zones.substr(zones.find(".ROUTE_KEEPOUT"), zones.find(".PLACE_KEEPOUT", 10) -
                                                                          zones.find(".ROUTE_KEEPOUT"));
  const std::string topKeepout = zones.substr(zones.find(".PLACE_KEEPOUT", 10));
  EXPECT_EQ(all.substr(first), bottomKeepout + topKeepout + route);
  EXPECT_EQ(all.find("-0.000000"), std::string::npos) << all;
}

}  // namespace

namespace {

// A keep-out's pad follows its heights once imported (the heights start
// from the file's): "rel1" ties its end to "ElecHeightMax", "rel2" its
// start to "ElecHeightMin", beside the pad's own inactive symmetry; a flat
// one's relations are let go, its maximum at its minimum.
TEST_F(BoardImport, AKeepoutsPadFollowsItsHeightsUnlessFlat) {
  std::ofstream(_path) << ".HEADER\nBOARD_FILE 2.0 \"gen\" 2000/04/17.19:00:20 1\nMain MM\n.END_HEADER\n"
                          ".BOARD_OUTLINE\n1.6\n0 0 0 0\n0 100 0 0\n0 100 50 0\n0 0 50 0\n0 0 0 0\n"
                          ".END_BOARD_OUTLINE\n"
                          ".PLACE_KEEPOUT\nTOP 5.0 1.0\n0 20 5 0\n0 30 5 0\n0 30 15 0\n0 20 5 0\n.END_PLACE_KEEPOUT\n"
                          ".PLACE_KEEPOUT\nTOP 2.0 2.0\n0 60 5 0\n0 70 5 0\n0 70 15 0\n0 60 5 0\n.END_PLACE_KEEPOUT\n";
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  ASSERT_EQ(context->Put(_path.c_str()), 1);
  ASSERT_EQ(context->ParseIdfFile(), 1) << context->GetParseError();
  const std::vector<ZYLIProduct_var> zones = Products("ElecZone");
  ASSERT_EQ(zones.size(), 2u);
  const struct {
    double end, high;  // the pad's end length and "ElecHeightMax" as imported
    double moved;      // the pad's end length once "ElecHeightMax" is 7
  } rows[] = {{5.0, 5.0, 7.0}, {3.0, 2.0, 3.0}};
  for (size_t i = 0; i < zones.size(); ++i) {
    double first = 0, second = 0;
    ASSERT_TRUE(ZYLPcbPadLimits(PadOf(zones[i]).Get(), first, second)) << i;
    EXPECT_NEAR(first, rows[i].end, 1e-9) << i;
    ZYLCkeParm* high = const_cast<ZYLCkeParm*>(Parameter(zones[i].Get(), "ElecHeightMax"));
    ASSERT_TRUE(high) << i;
    EXPECT_NEAR(high->Value(), rows[i].high, 1e-9) << i;
    ZYLCkeParm* low = const_cast<ZYLCkeParm*>(Parameter(zones[i].Get(), "ElecHeightMin"));
    const auto [end, start] = PadOffsets(PadOf(zones[i]));
    ASSERT_TRUE(low && end && start) << i;
    const bool flat = i == 1;
    const struct {
      ZYLCkeParm* output;
      const char* name;
      ZYLCkeParm* input;
    } ties[] = {{end, "rel1", high}, {start, "rel2", low}};
    for (const auto& tie : ties) {
      const ZYLCkeRelation* relation = RelationOn(tie.output, tie.name);
      ASSERT_NE(relation, nullptr) << i << " " << tie.name;
      EXPECT_EQ(relation->GetInputs(), std::vector<ZYLCkeParm*>{tie.input}) << i;
      EXPECT_EQ(relation->GetText(), "a1");
      EXPECT_EQ(relation->IsActive(), flat ? 0 : 1) << i << " " << tie.name;
    }
    const ZYLCkeRelation* symmetry = RelationOn(start, "SymRel");
    ASSERT_NE(symmetry, nullptr) << i;
    EXPECT_EQ(symmetry->IsActive(), 0);
    const double startBefore = start->Value();
    high->Valuate(7.0);
    low->Valuate(startBefore - 1.5);
    ASSERT_TRUE(ZYLPcbPadLimits(PadOf(zones[i]).Get(), first, second)) << i;
    EXPECT_NEAR(first, rows[i].moved, 1e-9) << i;
    EXPECT_NEAR(start->Value(), flat ? startBefore : startBefore - 1.5, 1e-9) << i;
  }
}

}  // namespace
