// The part fixture of the draft command tests: a 20 x 20 x 20 box padded
// through the pad command, the draft commands' headers, the faces of the
// box picked as a user does (paths to accesses of the pad's result), the
// part's drafts and the running draft modify command.
#ifndef DraftCommandFixture_h
#define DraftCommandFixture_h

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "PrismCommandFixture.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLIDraft.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfProcReport.h"
#include "ZYLMuiFaceColor.h"
#include "ZYLPoint.h"
#include "ZYLPrtDraftCreateCom.h"
#include "ZYLPrtDraftModifyCom.h"
#include "ZYLPrtDraftSwitches.h"

inline const Corners kBoxSquare{{0, 0}, {20, 0}, {20, 20}, {0, 20}};
using PointTest = std::function<bool(const ZYLMathPoint&)>;

class DraftCommandTest : public PrismCommandTest {
 protected:
  void SetUp() override {
    PrismCommandTest::SetUp();
    ZYLMuiResetForcedColors();
    for (const auto& [key, text] : {std::pair{"Face", "Face"}, std::pair{"Face_s", "Faces"},
                                    std::pair{"NoSelection", "No Selection"}})
      ZYLDlgResources::Register("ZYLPrtSelectObject", key, text);
    for (const auto& [id, cls] : {std::pair{"DraftStandard", "ZYLPrtDraftStandardCreateCom"},
                                  std::pair{"DraftReflect", "ZYLPrtDraftReflectCreateCom"}})
      ZYLMake<ZYLCommandHeader>(id, "SolidFeaturesUI", cls);
    StartAndPick("Pad", Sketch(kBoxSquare, true, 0));
    box = Modify() ? Modify()->GiveMyFeature() : ZYLISpecObject_var();
    ZYLFrameDriver::PressOK("PrismPanel");
    ASSERT_TRUE(box);
    ASSERT_NE(Result(box.Get()), nullptr);
  }
  void TearDown() override {
    box = ZYLISpecObject_var();
    PrismCommandTest::TearDown();
    ZYLMuiResetForcedColors();
  }
  static PointTest AtX(double iX) {
    return [iX](const ZYLMathPoint& p) { return std::abs(p.GetX() - iX) < 1e-9; };
  }
  static PointTest AtY(double iY) {
    return [iY](const ZYLMathPoint& p) { return std::abs(p.GetY() - iY) < 1e-9; };
  }
  static PointTest AtZ(double iZ) {
    return [iZ](const ZYLMathPoint& p) { return std::abs(p.GetZ() - iZ) < 1e-9; };
  }
  // The face of the body whose vertices all pass the test.
  static ZYLCell* FaceOf(ZYLBody* iBody, const PointTest& iTest) {
    ZYLListPtrZYLCell faces;
    if (iBody) iBody->GetAllCells(faces, 2);
    for (ZYLCell* face : faces) {
      ZYLListPtrZYLCell vertices;
      face->GetAllCells(vertices, 0);
      bool all = vertices.Size() > 0;
      for (ZYLCell* vertex : vertices)
        all = all && iTest(static_cast<ZYLVertex*>(vertex)->GetPoint()->GetMathPoint());
      if (all) return face;
    }
    return nullptr;
  }
  // A pick of the box's face: the part, then the face picked on the pad.
  ZYLHandler<ZYLPathElement> FacePath(const PointTest& iTest, ZYLISpecObject_var iOn = ZYLISpecObject_var()) {
    ZYLISpecObject_var on = iOn ? iOn : box;
    ZYLCell* face = FaceOf(Result(on.Get()), iTest);
    EXPECT_NE(face, nullptr);
    auto access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({face}, on), ZYLAdopt);
    return BodyPathTo(access.Get());
  }
  // The path of an element of the part's body: the part, the body, then
  // the element.
  ZYLHandler<ZYLPathElement> BodyPathTo(ZYLBaseUnknown* iElement) {
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool();
    if (tool) path->AddChildElement(static_cast<ZYLBaseUnknown*>(tool->GetFeature()));
    path->AddChildElement(iElement);
    return path;
  }
  // A form feature of the main tool whose result is the peer solids, each a
  // lump.
  ZYLBody* PeerFeature(const char* iName, const std::vector<PeerSolid>& iSolids) {
    ZYLSpecObject* form =
        part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(iName));
    part->GetPrtPart()->GetMainTool()->AppendFeature(form);
    ZYLBody* solid = BuildPeerBody(*part->GetGeometricContainer(), iSolids.at(0));
    for (size_t lump = 1; lump < iSolids.size(); ++lump) AddPeerSolid(*part->GetGeometricContainer(), solid, iSolids[lump]);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport(iName, {}, {MfKeyNone});
    for (short dimension : {short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      solid->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(solid);
    return solid;
  }
  int PickFace(const PointTest& iTest) { return ZYLFrameDriver::Pick(FacePath(iTest).Get()); }
  ZYLPrtDraftCreateCom* DraftCreation() {
    return dynamic_cast<ZYLPrtDraftCreateCom*>(ZYLFrameDriver::CurrentCommand());
  }
  ZYLPrtDraftModifyCom* DraftModify() {
    ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtDraftModifyCom*>(running ? running->GetActiveLeaf() : nullptr);
  }
  ZYLIDraft_var Draft() {
    ZYLPrtDraftModifyCom* modify = DraftModify();
    return modify ? ZYLIDraft_var(modify->GiveMyFeature().Get()) : ZYLIDraft_var();
  }
  int SupportCount() {
    ZYLIDraft_var draft = Draft();
    std::unique_ptr<ZYLPrtDraftElements> supports(draft ? draft->GetSupportToDraft() : nullptr);
    return supports ? supports->Size() : 0;
  }
  // The part's drafts, in their tool.
  std::vector<ZYLSpecObject*> Drafts() {
    std::vector<ZYLSpecObject*> found;
    ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool();
    if (tool)
      for (ZYLSpecObject* f : tool->GetFeatures())
        if (ZYLIDraft_var(static_cast<ZYLBaseUnknown*>(f))) found.push_back(f);
    return found;
  }
  int OK() { return DraftModify()->GetPanel()->GetOKSensitivity(); }
  // The four sides and the bottom picked: a standard draft ready for OK.
  void SidesOnBottom() {
    for (const PointTest& side : {AtX(0), AtX(20), AtY(0), AtY(20)}) PickFace(side);
    DraftModify()->GetPanel()->GetNeutralList()->GetEditor()->UserSelect(0);
    ZYLFrameDriver::Pump();
    PickFace(AtZ(0));
  }
  ZYLISpecObject_var box;
};

#endif
