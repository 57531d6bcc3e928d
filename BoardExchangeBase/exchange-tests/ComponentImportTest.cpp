// The placement section of a board file read into a product document:
// components made once per part number and inserted again, placed on
// their side of the board, attached to it by a fix-together group or a
// coincidence, and written back as they were read.
#include "BoardShapeFixture.h"
#include "ZYLAsmConstraints.h"
#include "ZYLIBloc.h"
#include "ZYLIMovable.h"
#include "ZYLIPcbObject.h"
#include "ZYLIPrdDiscipline.h"
#include "ZYLIdfConverter.h"
#include "ZYLMOFixTogethers.h"
#include "ZYLMathConstants.h"
#include "ZYLMathLine.h"
#include "ZYLPcbBoardShapes.h"
#include "ZYLPcbCatalog.h"
#include "ZYLPcbComponentShape.h"
#include "ZYLPcbParseActions.h"
#include "ZYLPcbParseContext.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Header(const char* iUnits) {
  return std::string(".HEADER\nBOARD_FILE 2.0 \"gen\" 2000/04/17.19:00:20 1\nMain ") + iUnits + "\n.END_HEADER\n";
}

// A 4000 x 2000 board (file units) of that thickness, then the records.
std::string Board(const char* iUnits, const char* iThickness, const std::string& iPlacements) {
  return Header(iUnits) + ".BOARD_OUTLINE\n" + iThickness +
         "\n0 0 0 0\n0 4000 0 0\n0 4000 2000 0\n0 0 2000 0\n0 0 0 0\n.END_BOARD_OUTLINE\n.PLACEMENT\n" + iPlacements +
         ".END_PLACEMENT\n";
}

// A library section: a 100 x 50 rectangle of that height.
std::string LibrarySection(const std::string& iPackage, const std::string& iPartNumber, const char* iUnits,
                           const char* iHeight) {
  return ".ELECTRICAL\n" + iPackage + " " + iPartNumber + " " + iUnits + " " + iHeight +
         "\n0 0 0 0\n0 100 0 0\n0 100 50 0\n0 0 50 0\n0 0 0 0\n.END_ELECTRICAL\n";
}

std::string Library(const std::string& iSections) {
  return ".HEADER\nLIBRARY_FILE 2.0 \"gen\" 2000/04/17.19:00:20 1\n.END_HEADER\n" + iSections;
}

ZYLMathTransformation Turn(const ZYLMathVector& iAxis, double iDegrees) {
  return ZYLMathTransformation(ZYLMathLine(ZYLMathPoint(0, 0, 0), iAxis), iDegrees * ZYLDegreeToRadian);
}

// The largest difference between two placements' coefficients.
double Distance(const ZYLMathTransformation& a, const ZYLMathTransformation& b) {
  double ca[12], cb[12], worst = 0;
  a.GetCoef(ca);
  b.GetCoef(cb);
  for (int i = 0; i < 12; ++i) worst = std::max(worst, std::abs(ca[i] - cb[i]));
  return worst;
}

class ComponentImport : public BoardShapeTest {
 protected:
  void SetUp() override {
    BoardShapeTest::SetUp();
    ZYLPcbSetBoardShapeSteps(ZYLPcbRepresentationSteps());
    ZYLPcbSetComponentShapeBuilder(&ZYLPcbBuildComponentShape);
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    // A folder of the test's own: the import writes its part files beside
    // the board file.
    _dir = ::testing::TempDir() + "components-" + std::to_string(::getpid()) + "-" + name + "/";
    std::filesystem::create_directories(_dir);
    _base = _dir + "board";
    ZYLPcbParseContext::Ctx = new ZYLPcbParseContext;
    ZYLPcbParseContext::Ctx->SetRootProduct(_root);
    ZYLAsmCallLog().clear();
  }
  void TearDown() override {
    delete ZYLPcbParseContext::Ctx;
    ZYLPcbParseContext::Ctx = nullptr;
    std::filesystem::remove_all(_dir);
    BoardShapeTest::TearDown();
  }
  std::string Write(const char* iSuffix, const std::string& iText) {
    const std::string path = _base + iSuffix;
    std::ofstream(path) << iText;
    return path;
  }
  // Reads the board file, with a library file when one is given.
  void Parse(const std::string& iBoard, const std::string& iLibrary = "") {
    ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
    ASSERT_EQ(context->Put(Write(".idf", iBoard).c_str()), 1);
    if (!iLibrary.empty()) {
      ASSERT_EQ(context->PutLib(Write(".lib", iLibrary).c_str()), 1);
    }
    ASSERT_EQ(context->ParseIdfFile(), 1) << context->GetParseError();
  }
  // The root's child of that feature name.
  ZYLIProduct_var Child(const std::string& iName) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(_root->GetChildren("ZYLIProduct"));
    for (int i = 1; children && i <= children->Size(); ++i) {
      ZYLISpecObject_var named((*children)[i]);
      if (named && named->GetName().Std() == iName) return ZYLIProduct_var(named);
    }
    return ZYLIProduct_var();
  }
  static ZYLIProduct_var Reference(const ZYLIProduct_var& iInstance) {
    return ZYLIProduct_var(iInstance->GetReferenceProduct(), ZYLAdopt);
  }
  static ZYLMathTransformation Position(const ZYLIProduct_var& iInstance) {
    return ZYLIMovable_var(iInstance)->GetPosition(ZYLIMovable_var());
  }
  static std::string Shown(const ZYLIProduct_var& iProduct, const char* iName) {
    ZYLICkeParm_var parameter;
    ZYLIPcbObject_var object(iProduct);
    if (!object || FAILED(object->GetAttribute(iName, parameter)) || !parameter) return "";
    return parameter->Show();
  }
  // The groups of the root's assembly geometry, and their members' names.
  std::vector<std::vector<std::string>> Groups() {
    std::vector<std::vector<std::string>> groups;
    ZYLBaseUnknown_var geometry(ZYLPrdGetDiscipline(_root, ASMGEOMETRY, 0), ZYLAdopt);
    if (!geometry) return groups;
    const ZYLListValZYLBaseUnknown_var connected = ZYLIPrdDiscipline_var(geometry)->ListConnected();
    for (int i = 1; i <= connected.Size(); ++i) {
      ZYLIBloc_var group(connected[i]);
      std::vector<std::string> names;
      for (int p = 1; group && p <= group->GetProductCount(); ++p) {
        ZYLIProduct_var product(group->GetProduct(p), ZYLAdopt);
        names.push_back(ZYLISpecObject_var(product)->GetName().Std());
      }
      groups.push_back(names);
    }
    return groups;
  }
  // The constraints of the root, as the instance names of their connectors.
  std::vector<std::string> Constraints() {
    std::vector<std::string> found;
    const ZYLICstFactory_var factory(ZYLBaseUnknown_var(GetAsmStartupFactory(_root), ZYLAdopt));
    if (!factory) return found;
    const ZYLListValZYLBaseUnknown_var all = factory->ListConstraints();
    for (int i = 1; i <= all.Size(); ++i) {
      std::string text = std::to_string(ZYLICst_var(all[i])->GetCstType());
      const ZYLListValZYLBaseUnknown_var connectors = ZYLAsmCstConnectors(all[i]);
      for (int c = 1; c <= connectors.Size(); ++c) {
        auto* connector = dynamic_cast<ZYLAsmConnector*>(connectors[c]->GetImpl(0));
        ZYLISpecObject_var instance(connector ? connector->GetInstance() : nullptr);
        ZYLISpecObject_var face(connector ? connector->GetFace() : nullptr);
        text += " " + (instance ? instance->GetName().Std() : std::string("?")) + "/" +
                (face ? face->GetName().Std() : std::string("?"));
      }
      found.push_back(text);
    }
    return found;
  }
  std::string _dir, _base;
};

// Each record's instance is placed on its side: turned by the angle about
// +z and lifted by the board's thickness on TOP; turned over about y and
// then by the angle about +z on BOTTOM; a side word not written in capitals
// leaves it where it was. Lengths in file units times the unit factor.
TEST_F(ComponentImport, EachInstanceIsPlacedOnItsSide) {
  struct Case {
    const char* what;
    const char* units;
    const char* thickness;
    const char* record;
    ZYLMathTransformation expected;
  };
  const ZYLMathVector z(0, 0, 1), y(0, 1, 0);
  const Case cases[] = {
      {"top, thou", "THOU", "62", "1000 500 90 TOP", ZYLMathTransformation(ZYLMathVector(25.4, 12.7, 1.5748)) * Turn(z, 90)},
      {"bottom, thou", "THOU", "62", "1000 500 90 BOTTOM",
       ZYLMathTransformation(ZYLMathVector(25.4, 12.7, 0)) * Turn(z, 90) * Turn(y, 180)},
      {"bottom at 270, thou", "THOU", "62", "0 2000 270 BOTTOM",
       ZYLMathTransformation(ZYLMathVector(0, 50.8, 0)) * Turn(z, 270) * Turn(y, 180)},
      {"top, mm, flat board lifted by 1", "MM", "0", "10 20 45 TOP",
       ZYLMathTransformation(ZYLMathVector(10, 20, 1)) * Turn(z, 45)},
      {"bottom, mm", "MM", "1.6", "10 20 0 BOTTOM", ZYLMathTransformation(ZYLMathVector(10, 20, 0)) * Turn(y, 180)},
      {"side in lower case", "THOU", "62", "1000 500 90 Top", ZYLMathTransformation()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Parse(Board(c.units, c.thickness, std::string("RES0805 R-10K R1\n") + c.record + " PLACED\n"));
    const ZYLIProduct_var instance = Child("R1");
    ASSERT_TRUE(instance);
    EXPECT_LT(Distance(Position(instance), c.expected), 1e-9);
    EXPECT_EQ(ZYLIAlias_var(instance)->GetAlias().Std(), "R1");
    const ZYLIProduct_var component = Reference(instance);
    EXPECT_EQ(component->GetPartNumber().Std(), "R-10K");
    EXPECT_EQ(Shown(component, "ElecPackageNumber"), "RES0805");
    EXPECT_EQ(Shown(component, "ElecStatus"), "PLACED");
    EXPECT_EQ(ZYLPcbParseContext::Ctx->Trouble_with_component(), 0);
  }
}

// A part number met again is inserted from the part document of the first
// component made for it, not made again; without library, nothing is
// attached to the board.
TEST_F(ComponentImport, APartNumberMetAgainIsInsertedFromItsDocument) {
  Parse(Board("MM", "1.6",
              "RES0805 R-10K R1\n1 2 0 TOP FIXED\nRES0805 R-22K R2\n3 4 0 TOP FIXED\n"
              "RES0805 R-10K R3\n5 6 90 TOP PLACED\n"));
  const ZYLIProduct_var r1 = Child("R1"), r2 = Child("R2"), r3 = Child("R3");
  ASSERT_TRUE(r1 && r2 && r3);
  EXPECT_EQ(Reference(r3).Get(), Reference(r1).Get());
  EXPECT_NE(Reference(r2).Get(), Reference(r1).Get());
  EXPECT_EQ(ZYLIAlias_var(r3)->GetAlias().Std(), "R3");
  EXPECT_LT(Distance(Position(r3), ZYLMathTransformation(ZYLMathVector(5, 6, 1.6)) * Turn(ZYLMathVector(0, 0, 1), 90)),
            1e-9);
  // The first's instance keeps its place.
  EXPECT_LT(Distance(Position(r1), ZYLMathTransformation(ZYLMathVector(1, 2, 1.6))), 1e-9);
  EXPECT_TRUE(Groups().empty());
  EXPECT_TRUE(Constraints().empty());
}

// With a library: the FIXED components share one group with the board, made
// with the first; each PLACED one gets one coincidence between the board's
// face of its side and its own bottom face, its connector published as
// "Bottom"; UNPLACED and "NOTES" components get neither.
TEST_F(ComponentImport, FixedOnesShareOneGroupAndPlacedOnesACoincidence) {
  const std::string library = Library(LibrarySection("RES0805", "R-10K", "THOU", "40") +
                                      LibrarySection("SOIC8", "IC-1", "THOU", "60") +
                                      LibrarySection("NOTES", "TXT", "THOU", "1"));
  Parse(Board("THOU", "62",
              "RES0805 R-10K R1\n100 100 0 TOP FIXED\n"
              "SOIC8 IC-1 U1\n1000 500 0 TOP PLACED\n"
              "RES0805 R-10K R2\n200 100 0 BOTTOM FIXED\n"
              "SOIC8 IC-1 U2\n1000 1500 90 BOTTOM PLACED\n"
              "RES0805 R-10K R3\n300 100 0 TOP UNPLACED\n"
              "NOTES TXT N1\n10 10 0 TOP FIXED\n"
              "RES0805 R-10K R4\n400 100 0 TOP FIXED\n"),
        library);
  EXPECT_EQ(ZYLPcbParseContext::Ctx->Trouble_with_component(), 0);
  EXPECT_EQ(Groups(), (std::vector<std::vector<std::string>>{{"BOARD", "R1", "R2", "R4"}}));
  EXPECT_TRUE(ZYLPcbParseContext::Ctx->GetPcbBloc());
  // The group collection of the assembly geometry answers the same group.
  ZYLBaseUnknown_var geometry(ZYLPrdGetDiscipline(_root, ASMGEOMETRY, 0), ZYLAdopt);
  ZYLMOFixTogethers* raw = nullptr;
  ASSERT_EQ(geometry->QueryInterface(ZYLMOFixTogethers::ClassId(), reinterpret_cast<void**>(&raw)), S_OK);
  ZYLHandler<ZYLMOFixTogethers> collection(raw, ZYLAdopt);
  int32_t count = 0;
  ASSERT_EQ(collection->get_Count(&count), S_OK);
  EXPECT_EQ(count, 1);

  const std::vector<std::string> constraints = Constraints();
  ASSERT_EQ(constraints.size(), 2u);
  for (size_t i = 0; i < constraints.size(); ++i)
    EXPECT_EQ(constraints[i].substr(0, 2), std::to_string(AsmCoincidence) + " ") << constraints[i];
  EXPECT_NE(constraints[0].find(" BOARD/"), std::string::npos);
  EXPECT_NE(constraints[0].find(" U1/"), std::string::npos);
  EXPECT_NE(constraints[1].find(" U2/"), std::string::npos);
  // The board face of each side: the top face for U1, the bottom for U2.
  ZYLISpecObject_var top, bottom;
  ZYLIPcbRepresentation_var board(Reference(Child("BOARD")));
  ASSERT_TRUE(board);
  ASSERT_EQ(board->GetFsur("Top", top), S_OK);
  ASSERT_EQ(board->GetFsur("Bottom", bottom), S_OK);
  EXPECT_NE(constraints[0].find("BOARD/" + top->GetName().Std()), std::string::npos) << constraints[0];
  EXPECT_NE(constraints[1].find("BOARD/" + bottom->GetName().Std()), std::string::npos) << constraints[1];
  for (const char* placed : {"U1", "U2"}) {
    ZYLBaseUnknown_var published(ZYLIPrdObjectPublisher_var(Child(placed))->GetPublished("Bottom"), ZYLAdopt);
    auto* connector = published ? dynamic_cast<ZYLAsmConnector*>(published->GetImpl(0)) : nullptr;
    ASSERT_NE(connector, nullptr) << placed;
    EXPECT_EQ(connector->GetInstance(), Child(placed)->GetImpl(0)) << placed;
  }
  for (const char* loose : {"R3", "N1"})
    EXPECT_EQ(ZYLIPrdObjectPublisher_var(Child(loose))->GetPublished("Bottom"), nullptr) << loose;
  // The same part number is one component, placed twice.
  EXPECT_EQ(Reference(Child("U1")).Get(), Reference(Child("U2")).Get());
  // Its shape is the library's: 60 thou high.
  EXPECT_TRUE(PadOf(Reference(Child("U1"))));
}

// A shape the modeler refuses is reported by the shape step (the component
// stays, unshaped) and the records after it are read; a record given a
// null list (its first record made none) starts a new one.
HRESULT FailingShape(const ZYLIProduct_var&, const ZYLRawColldouble&, const ZYLMathPlane&, const double[3], double) {
  ZYLThrow(new ZYLError("ShapeRefused", "BoardExchangeBase"));
}

TEST_F(ComponentImport, ARefusedShapeLeavesTheComponentAndTheParseGoesOn) {
  const std::string library = Library(LibrarySection("RES0805", "R-10K", "MM", "1"));
  ZYLPcbSetComponentShapeBuilder(&FailingShape);
  Parse(Board("MM", "1.6", "RES0805 R-10K R1\n1 2 0 TOP PLACED\nRES0805 R-22K R2\n3 4 0 TOP PLACED\n"), library);
  ZYLPcbSetComponentShapeBuilder(&ZYLPcbBuildComponentShape);
  for (const char* name : {"R1", "R2"}) ASSERT_TRUE(Child(name)) << name;
  EXPECT_LT(Distance(Position(Child("R2")), ZYLMathTransformation(ZYLMathVector(3, 4, 1.6))), 1e-9);
  // Without a face, R1 gets no coincidence.
  EXPECT_TRUE(Constraints().empty());

  std::unique_ptr<ZYLListPtrZYLIProduct> list(
      AppendComponentsList(nullptr, "RES0805", "R-33K", "R5", 0, 0, 0, "TOP", "UNPLACED"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Size(), 1);
  EXPECT_TRUE(Child("R5"));
  for (int i = 1; i <= list->Size(); ++i) (*list)[i]->Release();
}

// The writer's files read back with a library for their parts and written
// again give the same placement section: sides, rotations (BOTTOM 90 and
// 180 too), positions, statuses, the quoted part number and the empty
// package.
class GoldenPlacements : public ComponentImport, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

std::string PlacementSection(const std::string& iPath) {
  std::ifstream in(iPath);
  std::string line, section;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line == ".PLACEMENT") inside = true;
    if (inside) section += line + "\n";
    if (inside && line.find(".END_PLACEMENT") != std::string::npos) break;
  }
  return section;
}

TEST_P(GoldenPlacements, ThePlacementsOfTheWritersFilesComeBack) {
  const auto [file, unit] = GetParam();
  const std::string golden = std::string(ZYL_IDF_GOLDEN_DIR "/") + file;
  const std::string library = Library(LibrarySection("SOIC8", "\"PN 100\"", unit, "40") +
                                      LibrarySection("0603", "CAP-10N", unit, "20") +
                                      LibrarySection("\"\"", "HDR", unit, "80"));
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  ASSERT_EQ(context->Put(golden.c_str()), 1);
  ASSERT_EQ(context->PutLib(Write(".lib", library).c_str()), 1);
  ASSERT_EQ(context->ParseIdfFile(), 1) << context->GetParseError();
  EXPECT_EQ(context->Trouble_with_component(), 0);

  const std::string written = Write(".out.idf", "");
  ZYLIdfConverter converter;
  converter.SetUnit(unit);
  const ZYLUnicodeString path(written.c_str());
  ZYLStreamArea area;
  area.Put(const_cast<ZYLUnicodeString*>(&path));
  converter.Transcript(_document, &area);
  const std::string expected = PlacementSection(golden);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(PlacementSection(written), expected);
}

INSTANTIATE_TEST_SUITE_P(BothUnits, GoldenPlacements,
                         ::testing::Values(std::pair{"board-mm.idf", "MM"}, std::pair{"board-thou.idf", "THOU"}));

}  // namespace

namespace {

// An error of the platform while a component is made (here: the behaviour
// catalog cannot be found) ends that record's action: the import's
// component trouble is set and the list comes back as it stands; the next
// record is read.
TEST_F(ComponentImport, AnErrorWhileAComponentIsMadeMarksTheTrouble) {
  ::setenv("ZYLGraphicPath", ::testing::TempDir().c_str(), 1);
  CleanLocalCatalogPath();
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  std::unique_ptr<ZYLListPtrZYLIProduct> list(
      CreateComponentsList("RES0805", "R-10K", "R1", 0, 0, 0, "TOP", "PLACED"));
  ASSERT_TRUE(list);
  EXPECT_EQ(context->Trouble_with_component(), 1);
  EXPECT_EQ(list->Size(), 0);
  context->Set_Trouble_Component(0);
  EXPECT_EQ(AppendComponentsList(list.get(), "RES0805", "R-22K", "R2", 0, 0, 0, "TOP", "PLACED"), list.get());
  EXPECT_EQ(context->Trouble_with_component(), 1);
  EXPECT_EQ(list->Size(), 0);
}

}  // namespace

namespace {

// With the catalog in use: a part number met again in the same import is
// found among the parts saved for the catalog; an import against the
// catalog written by the first (the catalog now old) inserts the saved
// part from its file for the first record too.
TEST_F(ComponentImport, TheCatalogGivesThePartsOfEarlierComponents) {
  const std::string library = Library(LibrarySection("RES0805", "R-10K", "MM", "1"));
  const std::string catalog = Write(".catalog", "");
  std::remove(catalog.c_str());
  ZYLPrdCallLog().clear();
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  context->Usingcatalog(1);
  context->PutCatalogPath(catalog.c_str());
  Parse(Board("MM", "1.6", "RES0805 R-10K R1\n1 2 0 TOP PLACED\nRES0805 R-10K R2\n3 4 0 TOP PLACED\n"), library);
  ASSERT_TRUE(Child("R1") && Child("R2"));
  const ZYLIProduct_var component = Reference(Child("R1"));
  EXPECT_EQ(Reference(Child("R2")).Get(), component.Get());
  ASSERT_EQ(context->GetListOfZYLIProduct()->Size(), 1);
  // The first component made is loaded into the session, once; the root's
  // context is asked before each attachment.
  int loads = 0, contexts = 0;
  // (The part's root product was named R1 when made; inserting it again
  // renamed it R2.)
  EXPECT_EQ(ZYLISpecObject_var(component)->GetName().Std(), "R2");
  for (const std::string& call : ZYLPrdCallLog()) {
    if (call == "LoadRepresentation 0 1 0 R1") ++loads;
    if (call.rfind("ContextStatus", 0) == 0 && call.find(" 2 1") != std::string::npos) ++contexts;
  }
  EXPECT_EQ(loads, 1) << ::testing::PrintToString(ZYLPrdCallLog());
  EXPECT_EQ(contexts, 2);
  delete context;  // writes the catalog
  ASSERT_TRUE(std::filesystem::exists(catalog));

  ZYLPcbParseContext::Ctx = context = new ZYLPcbParseContext;
  context->SetRootProduct(_root);
  context->Usingcatalog(1);
  context->CatalogIsOld(1);
  context->PutCatalogPath(catalog.c_str());
  Parse(Board("MM", "1.6", "RES0805 R-10K R7\n5 6 0 TOP PLACED\n"), library);
  ASSERT_TRUE(Child("R7"));
  EXPECT_EQ(Reference(Child("R7")).Get(), component.Get());
  EXPECT_EQ(context->GetListOfZYLIProduct()->Size(), 0);
}

// In the context of a board placed elsewhere (an in-context import), every
// instance is also moved by the board's frame: the axes of its pad's
// sketch, computed with the first record and kept for the next.
TEST_F(ComponentImport, AnInContextImportMovesTheComponentsByTheBoardsFrame) {
  const ZYLIProduct_var board = AddObject("Host", "ElecBoard");
  ZYLRawColldouble outline = BoardOutline({{0, 0, 0}, {50, 0, 0}, {50, 30, 0}, {0, 30, 0}, {0, 0, 0}});
  double thickness = 1.6;
  const ZYLMathPlane plane(ZYLMathPoint(5, 7, 3), ZYLMathVector(0, 1, 0), ZYLMathVector(-1, 0, 0));
  ASSERT_EQ(Shape(board)->AddRepresentation(&outline, plane, plane.GetNormal(), &thickness), S_OK);
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  context->SetContextBoard(Instance(board));
  ZYLPathElement* path = new ZYLPathElement(_root->GetImpl(0));
  context->SetPathElement(path);
  path->Release();
  context->SetBoardThickness(1.6);
  const double coefs[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 5, 7, 3};
  const ZYLMathTransformation frame(coefs);
  std::unique_ptr<ZYLListPtrZYLIProduct> list(
      CreateComponentsList("RES0805", "R-10K", "R1", 10, 20, 0, "TOP", "PLACED"));
  ASSERT_TRUE(list);
  AppendComponentsList(list.get(), "RES0805", "R-22K", "R2", 1, 2, 90, "BOTTOM", "PLACED");
  ASSERT_TRUE(Child("R1") && Child("R2"));
  EXPECT_LT(Distance(Position(Child("R1")), frame * ZYLMathTransformation(ZYLMathVector(10, 20, 1.6))), 1e-9);
  EXPECT_LT(Distance(Position(Child("R2")), frame * ZYLMathTransformation(ZYLMathVector(1, 2, 0)) *
                                                Turn(ZYLMathVector(0, 0, 1), 90) * Turn(ZYLMathVector(0, 1, 0), 180)),
            1e-9);
  for (int i = 1; i <= list->Size(); ++i) (*list)[i]->Release();
}

}  // namespace

namespace {

// A part the library does not hold: the component is made and placed
// without a shape, so a PLACED one gets no coincidence (it has no face);
// with the catalog in use its part number is reported.
TEST_F(ComponentImport, APartMissingFromTheLibraryIsPlacedWithoutShape) {
  const std::string library = Library(LibrarySection("RES0805", "R-10K", "MM", "1"));
  const std::string catalog = Write(".catalog", "");
  std::remove(catalog.c_str());
  ZYLPcbParseContext* context = ZYLPcbParseContext::Ctx;
  context->Usingcatalog(1);
  context->PutCatalogPath(catalog.c_str());
  Parse(Board("MM", "1.6", "RES0805 R-10K R1\n1 2 0 TOP PLACED\nSOIC8 IC-9 U9\n3 4 90 TOP PLACED\n"), library);
  const ZYLIProduct_var u9 = Child("U9");
  ASSERT_TRUE(u9);
  EXPECT_LT(Distance(Position(u9), ZYLMathTransformation(ZYLMathVector(3, 4, 1.6)) * Turn(ZYLMathVector(0, 0, 1), 90)),
            1e-9);
  EXPECT_FALSE(PadOf(Reference(u9)));
  EXPECT_EQ(Reference(u9)->GetPartNumber().Std(), "IC-9");
  const std::vector<std::string> constraints = Constraints();
  ASSERT_EQ(constraints.size(), 1u);
  EXPECT_NE(constraints[0].find(" R1/"), std::string::npos);
  ASSERT_EQ(context->GetErrorList()->Size(), 1);
  EXPECT_EQ((*context->GetErrorList())[1].Std(), "IC-9");
  EXPECT_EQ(context->GetListOfZYLIProduct()->Size(), 1);
}

}  // namespace

namespace {

// The file text with the date of its header's file record left out.
std::string WithoutDate(std::string iText) {
  const size_t line = iText.find("BOARD_FILE");
  const size_t start = line == std::string::npos ? line : iText.find("\" ", line);
  const size_t end = start == std::string::npos ? start : iText.find(' ', start + 2);
  if (end != std::string::npos) iText.erase(start + 2, end - start - 2);
  return iText;
}

std::string ReadAll(const std::string& iPath) {
  std::ifstream in(iPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A record pair of the placement section as the writer lays it out.
std::string Placed(const char* iPackage, const char* iPartNumber, const char* iName, const char* iX, const char* iY,
                   const char* iAngle, const char* iSide, const char* iStatus) {
  return std::string(iPackage) + "              " + iPartNumber + "              " + iName + "\n" + iX +
         "          " + iY + "          " + iAngle + "          " + iSide + "      " + iStatus + "\n";
}

class BoardRoundTrip : public ComponentImport, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
 protected:
  // The file the writer gives for the document.
  std::string Export(const char* iUnit) {
    const std::string written = Write(".out.idf", "");
    ZYLIdfConverter converter;
    converter.SetUnit(iUnit);
    const ZYLUnicodeString path(written.c_str());
    ZYLStreamArea area;
    area.Put(const_cast<ZYLUnicodeString*>(&path));
    converter.Transcript(_document, &area);
    return ReadAll(written);
  }
  // The board file read into a new product document, with the library.
  void ImportAfresh(const std::string& iBoard, const std::string& iLibrary) {
    TearDown();
    SetUp();
    Parse(iBoard, iLibrary);
    EXPECT_EQ(ZYLPcbParseContext::Ctx->Trouble_with_component(), 0);
  }
};

// The writer's board (arcs and a full circle in its outline, a cut-out,
// plated and unplated holes, the seven zone types with keep-out heights, a
// named region and zones of both sides) with components of every status
// and of the notes package on both faces at 0, 90 and 270, one of a quoted
// part number: read, written, read and written again give the same file
// apart from the date, its placement section as it was read.
TEST_P(BoardRoundTrip, AWrittenBoardReadBackIsWrittenTheSame) {
  const auto [file, unit] = GetParam();
  const bool thou = std::string(unit) == "THOU";
  const char* const x[] = {thou ? "1000.000000" : "25.000000", thou ? "2000.000000" : "50.000000",
                           thou ? "3000.000000" : "75.000000"};
  const char* const y[] = {thou ? "500.000000" : "12.000000", thou ? "1500.000000" : "38.000000"};
  // Each record as read and as the writer gives it back: the same turn,
  // its angle from the instance's x axis (a TOP 270 as -90, a BOTTOM 0 as
  // 360). The status belongs to the part number's component, so each
  // status has part numbers of its own.
  const struct {
    const char *package, *partNumber, *name, *x, *y, *angle, *side, *status, *written;
  } rows[] = {
      {"SOIC8", "\"PN 100\"", "U12", x[0], y[0], "0.000000", "TOP", "PLACED", "0.000000"},
      {"0603", "CAP-10N", "C3", x[1], y[0], "90.000000", "TOP", "FIXED", "90.000000"},
      {"0603", "CAP-22N", "C4", x[2], y[0], "270.000000", "TOP", "UNPLACED", "-90.000000"},
      {"SOIC8", "\"PN 100\"", "U13", x[0], y[1], "90.000000", "BOTTOM", "PLACED", "90.000000"},
      {"0603", "CAP-10N", "C5", x[1], y[1], "270.000000", "BOTTOM", "FIXED", "270.000000"},
      {"0603", "CAP-22N", "C6", x[2], y[1], "0.000000", "BOTTOM", "UNPLACED", "360.000000"},
      {"NOTES", "TXT", "N1", x[0], x[0], "0.000000", "TOP", "FIXED", "0.000000"},
  };
  std::string placements, expected;
  for (const auto& r : rows) {
    placements += Placed(r.package, r.partNumber, r.name, r.x, r.y, r.angle, r.side, r.status);
    expected += Placed(r.package, r.partNumber, r.name, r.x, r.y, r.written, r.side, r.status);
  }
  std::string board = ReadAll(std::string(ZYL_IDF_GOLDEN_DIR "/") + file);
  const size_t from = board.find(".PLACEMENT\n"), to = board.find(" .END_PLACEMENT");
  ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
  board.replace(from + 11, to - from - 11, placements);
  const std::string library = Library(LibrarySection("SOIC8", "\"PN 100\"", unit, "40") +
                                      LibrarySection("0603", "CAP-10N", unit, "20") +
                                      LibrarySection("0603", "CAP-22N", unit, "20") +
                                      LibrarySection("NOTES", "TXT", unit, "1"));

  ImportAfresh(board, library);
  const std::string first = Export(unit);
  EXPECT_EQ(PlacementSection(_base + ".out.idf"), ".PLACEMENT\n" + expected + " .END_PLACEMENT\n");
  ImportAfresh(first, library);
  const std::string second = Export(unit);
  EXPECT_EQ(WithoutDate(second), WithoutDate(first));
}

INSTANTIATE_TEST_SUITE_P(BothUnits, BoardRoundTrip,
                         ::testing::Values(std::pair{"board-mm.idf", "MM"}, std::pair{"board-thou.idf", "THOU"}));

// A board in thousandths of an inch with its library, through the modeler:
// lengths in millimetres (62 thick gives 1.5748, (1000, 2000) gives
// (25.4, 50.8)), the hole (100, 200) of 40 at (2.54, 5.08) of 1.016, a
// PLACE_KEEPOUT of 300 and 100 from -2.54 up to 7.62, a ROUTE_KEEPOUT of
// the same heights from 0 to 1, the library's "RES0805 R-10K THOU 40" a
// component 1.016 high.
TEST_F(ComponentImport, AThouBoardWithItsLibraryIsBuiltInMillimetres) {
  const std::string zone = "\n0 200 1000 0\n0 600 1000 0\n0 600 1400 0\n0 200 1000 0\n";
  Parse(Header("THOU") + ".BOARD_OUTLINE\n62\n0 0 0 0\n0 1000 0 0\n0 1000 2000 0\n0 0 2000 0\n0 0 0 0\n"
                         ".END_BOARD_OUTLINE\n.DRILLED_HOLES\n40 100 200 PTH R1\n.END_DRILLED_HOLES\n"
                         ".PLACE_KEEPOUT\nTOP 300 100" + zone + ".END_PLACE_KEEPOUT\n"
                         ".ROUTE_KEEPOUT\nTOP" + zone + ".END_ROUTE_KEEPOUT\n"
                         ".PLACEMENT\nRES0805 R-10K R1\n500 500 0 TOP PLACED\n.END_PLACEMENT\n",
        Library(LibrarySection("RES0805", "R-10K", "THOU", "40")));
  EXPECT_EQ(ZYLPcbParseContext::Ctx->Trouble_with_component(), 0);
  const ZYLIProduct_var board = Reference(Child("BOARD"));
  ASSERT_TRUE(board && PadOf(board));
  double first = 0, second = 0;
  ASSERT_TRUE(ZYLPcbPadLimits(PadOf(board).Get(), first, second));
  EXPECT_NEAR(first + second, 1.5748, 1e-9);
  ASSERT_TRUE(PadOf(Reference(Child("R1"))));
  ASSERT_TRUE(ZYLPcbPadLimits(PadOf(Reference(Child("R1"))).Get(), first, second));
  EXPECT_NEAR(first + second, 1.016, 1e-9);

  // The zones' pads, in file order.
  std::vector<ZYLIProduct_var> zones;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(_root->GetChildren("ZYLIProduct"));
  for (int i = 1; children && i <= children->Size(); ++i)
    if (const ZYLIProduct_var product = Reference(ZYLIProduct_var((*children)[i]));
        Shown(product, "ElecSubType").find("KEEPOUT") != std::string::npos)
      zones.push_back(product);
  ASSERT_EQ(zones.size(), 2u);
  const struct {
    const char* type;
    double end, start;
  } rows[] = {{"PLACE_KEEPOUT", 7.62, -2.54}, {"ROUTE_KEEPOUT", 1, 0}};
  for (size_t i = 0; i < zones.size(); ++i) {
    SCOPED_TRACE(rows[i].type);
    EXPECT_EQ(Shown(zones[i], "ElecSubType"), rows[i].type);
    ASSERT_TRUE(ZYLPcbPadLimits(PadOf(zones[i]).Get(), first, second));
    EXPECT_NEAR(first, rows[i].end, 1e-9);
    EXPECT_NEAR(second, rows[i].start, 1e-9);
  }

  // Written back in millimetres: the outline and the hole as above.
  const std::string written = Write(".out.idf", "");
  ZYLIdfConverter converter;
  converter.SetUnit("MM");
  const ZYLUnicodeString path(written.c_str());
  ZYLStreamArea area;
  area.Put(const_cast<ZYLUnicodeString*>(&path));
  converter.Transcript(_document, &area);
  const std::string text = ReadAll(written);
  EXPECT_NE(text.find(".BOARD_OUTLINE\n1.574800\n"), std::string::npos) << text;
  EXPECT_NE(text.find("25.400000      50.800000"), std::string::npos) << text;
  EXPECT_NE(text.find("1.016000      2.540000      5.080000      PTH      R1"), std::string::npos) << text;
}

}  // namespace
