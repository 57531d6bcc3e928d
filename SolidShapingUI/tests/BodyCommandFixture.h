// The body commands' fixture: a part document in the headless frame with
// the boolean command's headers and catalog, bodies holding peer solids
// whose report names their faces and edges, and the readings the tests
// share (the main body, the current feature, the shown warnings).
#ifndef BodyCommandFixture_h
#define BodyCommandFixture_h

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "PrismCommandFixture.h"
#include "TestPeerBodies.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLBoolCom.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMfPropagation.h"
#include "ZYLPrtFStartUp.h"

class BoolCommandTest : public PrismCommandTest {
 protected:
  void SetUp() override {
    PrismCommandTest::SetUp();
    WriteBoolCatalog();
    for (const auto& [id, argument] : {std::pair{"Assemble", &_assemble}, std::pair{"Add", &_add},
                                       std::pair{"Remove", &_remove}, std::pair{"Intersect", &_intersect}})
      ZYLMake<ZYLCommandHeader>(id, "SolidFeaturesUI", "ZYLBoolCom", static_cast<void*>(argument));
    ZYLDlgNotify::Reset();
  }
  void TearDown() override {
    ZYLDlgNotify::Reset();
    PrismCommandTest::TearDown();
  }
  void WriteBoolCatalog() {
    const char* folder = std::getenv("ZYLMsgCatalogPath");
    ASSERT_NE(folder, nullptr);
    std::ofstream out(std::filesystem::path(folder) / "ZYLBoolCom.ZYLMsg");
    out << "WarningTitle = \"Warning\";\nWarningMessage = \" cannot be operated\";\n"
           "ImposibleAfter = \" cannot go after \";\n";
    out.close();
    ZYLMsgCatalog::ResetCatalogs();
  }
  ZYLISpecObject_var MainBody() {
    return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(part->GetPrtPart()->GetMainTool()->GetFeature()));
  }
  ZYLISpecObject_var NewBody(const char* iName) {
    ZYLSpecObject* tool = ZYLMfCreateTool(part, ZYLUnicodeString(iName));
    EXPECT_NE(tool, nullptr);
    return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(tool));
  }
  // A feature of the body whose report holds the solid, its faces and
  // edges reported.
  ZYLISpecObject_var Solid(const PeerSolid& iSolid, const char* iName, const ZYLISpecObject_var& iBody,
                           const char* iPolarity = "Add") {
    ZYLSpecObject* feature = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(iName));
    ZYLIMechanicalTool_var tool(iBody.Get());
    if (ZYLSpecObject* last = tool->GetLastFeature())
      ZYLIShapeInOutAccess_var(static_cast<ZYLBaseUnknown*>(feature))->SetInputFeature(ZYLPrtFHandler(last));
    feature->SetOwnerTable(ZYLPrtFFeature(iBody));
    tool->AppendFeature(feature);
    ZYLIShapeFeatureProperties_var(static_cast<ZYLBaseUnknown*>(feature))->SetPolarity(ZYLUnicodeString(iPolarity));
    ZYLBody* body = BuildPeerBody(*part->GetGeometricContainer(), iSolid);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport(iName, {}, {MfKeyNone});
    for (short dimension : {short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(body);
    return ZYLPrtFHandler(feature);
  }
  // A body holding a box in a second part document (the part stays the
  // active one).
  ZYLISpecObject_var BodyOfAnotherPart() {
    ZYLDocument* second = nullptr;
    ZYLPrtCont* secondPart = ZYLPartDocCreate(second);
    EXPECT_NE(secondPart, nullptr);
    if (!secondPart) return ZYLISpecObject_var();
    std::swap(part, secondPart);
    ZYLISpecObject_var body = NewBody("Foreign");
    Solid(PeerBox(20, 0, 0, 5, 5, 5), "ForeignBox", body);
    std::swap(part, secondPart);
    return body;
  }
  ZYLSpecObject* Current() { return part->GetPrtPart()->GetCurrentFeature(); }
  std::vector<ZYLSpecObject*> MainFeatures() { return part->GetPrtPart()->GetMainTool()->GetFeatures(); }
  ZYLBoolCom* Command() { return dynamic_cast<ZYLBoolCom*>(ZYLFrameDriver::CurrentCommand()); }
  std::string Name(const ZYLISpecObject_var& iFeature) { return iFeature->GetDisplayName().ConvertToChar(); }
  static std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& shown : ZYLDlgNotify::GetShownMessages()) texts.push_back(shown._message);
    return texts;
  }
  // Keeps the next warning box up until Acknowledge presses its OK.
  static void KeepNextBoxUp() { ZYLDlgNotify::QueueAnswer(ZYLDlgNfyCancel); }
  void Acknowledge() {
    ASSERT_NE(Command(), nullptr);
    EXPECT_EQ(Command()->GetWarningPanel()->PressOK(), 1);
  }
  // The two overlapping boxes: the main body's and the other body's.
  void TwoBoxes() {
    mainBox = Solid(PeerBox(0, 0, 0, 10, 10, 10), "MainBox", MainBody());
    other = NewBody("Other");
    otherBox = Solid(PeerBox(5, 5, 5, 10, 10, 10), "OtherBox", other);
  }
  ZYLString _assemble{"ASSEMBLE"}, _add{"ADD"}, _remove{"REMOVE"}, _intersect{"INTERSECT"};
  ZYLISpecObject_var mainBox, other, otherBox;
};


inline double Volume(ZYLBody* iBody) {
  PeerConversion converted = PeerShapeOfBody(iBody);
  EXPECT_TRUE(converted.failure.empty()) << converted.failure;
  return converted.shape.IsNull() ? -1 : PeerVolume(converted.shape);
}

#endif
