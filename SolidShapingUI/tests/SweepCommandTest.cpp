// Ribs and slots created and edited as a user does: preselected inputs,
// picks in any order, the journal of the completed sweep and of merged
// ends, lost inputs in an edition, the panel after OK and the solid
// against Open CASCADE.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>

#include "PrismCommandFixture.h"
#include "ZYLBody.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLMfBRep.h"
#include "TestPeerSolids.h"
#include "ZYLIPrtLimit.h"
#include "ZYLPlane.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtSweepCmd.h"
#include "ZYLPrtSweepEdit.h"

namespace {

class SweepCommandTest : public PrismCommandTest {
 protected:
  void SetUp() override {
    PrismCommandTest::SetUp();
    for (const auto& [id, cls] : {std::pair{"Rib", "ZYLPrtRibCmd"}, std::pair{"Slot", "ZYLPrtSlotCmd"}})
      ZYLMake<ZYLCommandHeader>(id, "SolidFeaturesUI", cls);
    // The sweep's messages beside the fixture's.
    char folder[] = "/tmp/sweepcmdXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    _messages = folder;
    std::ofstream out(_messages / "ZYLPrtErrorMsg.ZYLMsg");
    for (const char* family : {"PrtSketchInp", "PrtSweepInp", "PrtLimitInp", "PrtPrismInp"})
      for (int n = 1; n <= 8; ++n) out << family << n << " = \"" << family << n << "\";\n";
    out << "PrtInp1 = \"PrtInp1\";\nPrtInt3 = \"PrtInt3\";\n";
    out.close();
    setenv("ZYLMsgCatalogPath", _messages.c_str(), 1);
    ZYLMsgCatalog::ResetCatalogs();
  }
  void TearDown() override {
    PrismCommandTest::TearDown();
    std::filesystem::remove_all(_messages);
  }
  ZYLISpecObject_var In(const ZYLMathPoint& iOrigin, const ZYLMathVector& iH, const ZYLMathVector& iV,
                        const std::function<void(ZYLI2DWFFactory&)>& iDraw) {
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch = factory->CreateSketch(iOrigin, iH, iV);
    iDraw(*ZYLISketch_var(sketch)->GetFactory());
    sketch->Update();
    return sketch;
  }
  static void Square(ZYLI2DWFFactory& f, double h0, double v0, double h1, double v1) {
    ZYLI2DPoint* a = f.CreatePoint(h0, v0);
    ZYLI2DPoint* b = f.CreatePoint(h1, v0);
    ZYLI2DPoint* c = f.CreatePoint(h1, v1);
    ZYLI2DPoint* d = f.CreatePoint(h0, v1);
    f.CreateLine(a, b);
    f.CreateLine(b, c);
    f.CreateLine(c, d);
    f.CreateLine(d, a);
  }
  // The 40 x 40 x 10 box padded through the pad command.
  void Box() {
    ZYLISpecObject_var base = In(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                                 [](ZYLI2DWFFactory& f) { Square(f, 0, 0, 40, 40); });
    StartAndPick("Pad", base);
    PrismCommandTest::Modify()->GetPanel()->GetEndLengthEditor()->GetSpinner()->Spin(10);
    ZYLFrameDriver::Pump();
    ZYLFrameDriver::PressOK("PrismPanel");
    ZYLFrameDriver::Pump();
  }
  // The slot's square in x = 0 and its line in y = 20 through the box.
  ZYLISpecObject_var Profile() {
    return In(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1),
              [](ZYLI2DWFFactory& f) { Square(f, 18, 3, 22, 7); });
  }
  ZYLISpecObject_var Curve() {
    return In(ZYLMathPoint(0, 20, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1),
              [](ZYLI2DWFFactory& f) { f.CreateLine(f.CreatePoint(-5, 5), f.CreatePoint(45, 5)); });
  }
  ZYLPrtSweepModifyCmd* Modify() {
    ZYLStateCommand* current = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtSweepModifyCmd*>(current ? current->GetActiveLeaf() : nullptr);
  }
  ZYLISweep_var Sweep() { return Modify() ? ZYLISweep_var(Modify()->GiveMyFeature().Get()) : ZYLISweep_var(); }
  std::vector<ZYLSpecObject*> Sweeps() {
    std::vector<ZYLSpecObject*> found;
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      for (ZYLSpecObject* f : tool->GetFeatures())
        if (ZYLISweep_var(static_cast<ZYLBaseUnknown*>(f))) found.push_back(f);
    return found;
  }
  int OK() { return Modify()->GetPanel()->GetOKSensitivity(); }
  // A click in an input field of the panel.
  static void Click(ZYLPrtSelector* iField) {
    iField->GetEditor()->SetSelect(0, 1);
    ZYLFrameDriver::Pump();
  }
  static int Count(const std::string& iMethod) {
    int n = 0;
    for (const std::string& m : Methods()) n += m == iMethod ? 1 : 0;
    return n;
  }

 private:
  std::filesystem::path _messages;
};

TEST_F(SweepCommandTest, APreselectedProfileAndCurveMakeTheSlotAtOnceAndOKCutsAsThePeer) {
  Box();
  ZYLISpecObject_var profile = Profile();
  ZYLISpecObject_var curve = Curve();
  ZYLFrameDriver::Editor()->GetCSO()->SetElements({PathTo(profile.Get()).Get(), PathTo(curve.Get()).Get()});
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Slot");
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ModifyState");
  ASSERT_TRUE(Sweep());
  EXPECT_TRUE(ZYLPrtSweepProfileElement(Sweep())->IsEqual(profile.Get()));
  EXPECT_TRUE(ZYLPrtSweepCenterElement(Sweep())->IsEqual(curve.Get()));
  EXPECT_EQ(Sweep()->GetLimit(1), strNone);
  EXPECT_EQ(Sweep()->GetLimit(2), strNone);
  EXPECT_EQ(OK(), ZYLDlgSensitive);
  EXPECT_EQ(Methods(), std::vector<std::string>{"AddNewSlot"});
  ASSERT_EQ(ZYLExecLogJournal::GetRecords()[0]->GetArgumentCount(), 2);
  EXPECT_EQ(ZYLExecLogJournal::GetRecords()[0]->GetResult()._position, 3);
  // Merged ends: both limits, the start first, journaled in that order.
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::Click("ChkBtnLimits");
  EXPECT_EQ(Sweep()->GetLimit(1), strUpToNext);
  EXPECT_EQ(Sweep()->GetLimit(2), strUpToNext);
  ASSERT_EQ(Methods(), (std::vector<std::string>{"put_LimitMode", "put_LimitMode"}));
  for (const auto& record : ZYLExecLogJournal::GetRecords()) EXPECT_EQ(record->GetArgument(1)->_integer, 1);
  // The start limit's record first, then the end limit's.
  EXPECT_EQ(ZYLExecLogJournal::GetRecords()[0]->GetObject(),
            ZYLMOJournalObject(ZYLPrtSweepLimit(Sweep(), 2).Get(), ZYLMOLimitName).Get());
  EXPECT_EQ(ZYLExecLogJournal::GetRecords()[1]->GetObject(),
            ZYLMOJournalObject(ZYLPrtSweepLimit(Sweep(), 1).Get(), ZYLMOLimitName).Get());
  ZYLFrameDriver::Click("ChkBtnLimits");
  ZYLExecLogJournal::Reset();
  ZYLDlgNotify::Reset();
  EXPECT_EQ(ZYLFrameDriver::PressOK("SweepPanel"), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ASSERT_EQ(Sweeps().size(), 1u);
  ZYLBody* body = Result(static_cast<ZYLBaseUnknown*>(Sweeps()[0]));
  ASSERT_NE(body, nullptr);
  const PeerConversion ours = PeerShapeOfBody(body);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(40, 40, 10)).Shape();
  const TopoDS_Shape tool = BRepPrimAPI_MakeBox(gp_Pnt(-5, 18, 3), gp_Pnt(45, 22, 7)).Shape();
  const double peer = PeerVolume(BRepAlgoAPI_Cut(box, tool).Shape());
  EXPECT_NEAR(peer, 16000 - 640, 1e-6);
  EXPECT_NEAR(PeerVolume(ours.shape), peer, 1e-6 * peer);
  // The slot changed after OK reaches no panel of the ended command.
  ZYLFrameDriver::Pump();
  ZYLISweep_var(static_cast<ZYLBaseUnknown*>(Sweeps()[0]))->SetReferenceSurface(ZYLISpecObject_var());
  ZYLISweep_var(static_cast<ZYLBaseUnknown*>(Sweeps()[0]))->SetLimit(1, strNone);
}

TEST_F(SweepCommandTest, PicksInAnyOrderAndOneCreationRecordAtTheCompletingPick) {
  Box();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Rib");
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ProfileState");
  EXPECT_EQ(OK(), ZYLDlgInsensitive);
  // The centre curve field first: the chart asks for the curve, which
  // leads back to the profile.
  Click(Modify()->GetPanel()->GetCenterCurveField());
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "CenterCrvState");
  ZYLFrameDriver::Pick(PathTo(Curve().Get()).Get());
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ProfileState");
  EXPECT_EQ(OK(), ZYLDlgInsensitive);
  EXPECT_TRUE(Methods().empty());
  ZYLFrameDriver::Pick(PathTo(Profile().Get()).Get());
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ModifyState");
  EXPECT_EQ(OK(), ZYLDlgSensitive);
  EXPECT_EQ(Methods(), std::vector<std::string>{"AddNewRib"});
  // A new profile later writes no second record.
  Click(Modify()->GetPanel()->GetProfileField());
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ProfileState");
  ZYLFrameDriver::Pick(PathTo(Profile().Get()).Get());
  EXPECT_EQ(Count("AddNewRib"), 1);
  ZYLFrameDriver::PressCancel("SweepPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_TRUE(Sweeps().empty());
}

// A planar face of the solid picked as the pulling direction: the path
// climbs through the pad that made the face, which is no direction; the
// face itself is taken, as a B-rep element.
TEST_F(SweepCommandTest, APlanarFacePickedAsThePullingDirectionIsTakenAsTheFace) {
  Box();
  ASSERT_EQ(Prisms().size(), 1u);
  ZYLISpecObject_var pad(static_cast<ZYLBaseUnknown*>(Prisms()[0]));
  ZYLFrameDriver::StartCommand("Rib");
  ASSERT_NE(Modify(), nullptr);
  ZYLFrameDriver::Pick(PathTo(Profile().Get()).Get());
  ZYLFrameDriver::Pick(PathTo(Curve().Get()).Get());
  ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "ModifyState");
  ZYLFrameDriver::SelectLine("CmbPflCtrl", 1);
  ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "PullDirState");
  ZYLListPtrZYLCell faces;
  Result(pad.Get())->GetAllCells(faces, 2);
  ZYLFace* planar = nullptr;
  for (ZYLCell* cell : faces)
    if (auto* face = dynamic_cast<ZYLFace*>(cell); face && dynamic_cast<ZYLPlane*>(face->GetSurface(nullptr)))
      planar = face;
  ASSERT_NE(planar, nullptr);
  auto access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({planar}, pad), ZYLAdopt);
  auto path = ZYLMake<ZYLPathElement>(PartFeature());
  path->AddChildElement(pad.Get());
  path->AddChildElement(access.Get());
  path->AddChildElement(planar->GetSurface(nullptr));
  ZYLFrameDriver::Pick(path.Get());
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ModifyState");
  ZYLISpecObject_var direction;
  Sweep()->GetPullingDirection(direction);
  ASSERT_TRUE(direction);
  EXPECT_FALSE(direction->IsEqual(pad.Get()));
  EXPECT_TRUE(ZYLIMfBRep_var(direction.Get()));
  ZYLFrameDriver::PressCancel("SweepPanel");
}

// A datum line or plane picked as the pulling direction stands for
// itself: the slot keeps the datum (not the part above it, not a B-rep of
// it), pulls along the line or the plane's normal, shows it in the panel
// and OK cuts as the slot kept at its angle does; a straight edge of the
// solid is taken as a B-rep edge along it. An edition finds the datum
// still there.
TEST_F(SweepCommandTest, ADatumLineOrPlanePickedAsThePullingDirectionIsTakenAsItself) {
  Box();
  ASSERT_EQ(Prisms().size(), 1u);
  ZYLISpecObject_var pad(static_cast<ZYLBaseUnknown*>(Prisms()[0]));
  // A straight edge of the box along z.
  ZYLListPtrZYLCell edges;
  Result(pad.Get())->GetAllCells(edges, 1);
  ZYLEdge* vertical = nullptr;
  ZYLMathPoint low, high;
  for (ZYLCell* cell : edges)
    if (auto* edge = dynamic_cast<ZYLEdge*>(cell)) {
      ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
      const ZYLCrvLimits& limits = curve->GetLimits();
      const ZYLMathPoint a = curve->Eval(ZYLCrvParam(limits.GetLow()));
      const ZYLMathPoint b = curve->Eval(ZYLCrvParam(limits.GetHigh()));
      if (std::abs(a.GetX() - b.GetX()) < 1e-9 && std::abs(a.GetY() - b.GetY()) < 1e-9)
        vertical = edge, low = a, high = b;
    }
  ASSERT_NE(vertical, nullptr);
  // The picked path of a straight edge ends at its line.
  ZYLLine* verticalLine = part->GetGeometricContainer()->CreateLine(low, high);
  ZYLGeoFactory& geometry = *part->GetGeometricContainer();
  const struct {
    const char* name;
    ZYLGeometry* element;
    ZYLEdge* edge;  // a B-rep edge of the pad instead of a datum
    ZYLMathVector direction;
  } rows[] = {
      {"a datum line along z", geometry.CreateLine(ZYLMathPoint(60, 60, 0), ZYLMathPoint(60, 60, 30)), nullptr,
       ZYLMathVector(0, 0, 1)},
      {"a datum line along y", geometry.CreateLine(ZYLMathPoint(60, 0, 0), ZYLMathPoint(60, 30, 0)), nullptr,
       ZYLMathVector(0, 1, 0)},
      {"a datum plane of normal z",
       geometry.CreatePlane(ZYLMathPoint(0, 0, 50), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), nullptr,
       ZYLMathVector(0, 0, 1)},
      {"a straight edge of the box", verticalLine, vertical, ZYLMathVector(0, 0, 1)},
  };
  int made = 0;
  ZYLISpecObject_var lastDatum;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    ZYLISpecObject_var datum;
    ZYLHandler<ZYLMfBRepAccess> access;
    if (row.edge) {
      access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({row.edge}, pad), ZYLAdopt);
      path->AddChildElement(pad.Get());
      path->AddChildElement(access.Get());
    } else {
      ZYLListValZYLBaseUnknown_var held;
      held.Append(ZYLBaseUnknown_var(row.element));
      datum = part->CreateDatum(&held, ZYLUnicodeString(row.name));
      ASSERT_TRUE(datum);
      path->AddChildElement(datum.Get());
      lastDatum = datum;
    }
    path->AddChildElement(row.element);
    ZYLFrameDriver::Editor()->GetCSO()->SetElements({PathTo(Profile().Get()).Get(), PathTo(Curve().Get()).Get()});
    ZYLFrameDriver::StartCommand("Slot");
    ASSERT_NE(Modify(), nullptr);
    ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "ModifyState");
    ZYLFrameDriver::SelectLine("CmbPflCtrl", 1);
    ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "PullDirState");
    ZYLDlgNotify::Reset();
    ZYLFrameDriver::Pick(path.Get());
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ModifyState");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    ZYLISpecObject_var direction;
    Sweep()->GetPullingDirection(direction);
    ASSERT_TRUE(direction);
    if (datum) {
      EXPECT_TRUE(direction->IsEqual(datum.Get()));
    } else {
      EXPECT_FALSE(direction->IsEqual(pad.Get()));
      EXPECT_TRUE(ZYLIMfBRep_var(direction.Get()));
    }
    EXPECT_TRUE(Sweep()->HasPullingDirection());
    ZYLMathDirection along;
    Sweep()->GetPullingDirection(along);
    // A B-rep edge pulls along its curve, either way.
    const double sign = row.edge && ZYLMathVector(along).GetZ() < 0 ? -1.0 : 1.0;
    EXPECT_NEAR((ZYLMathVector(along) * sign - row.direction).Norm(), 0.0, 1e-9);
    ZYLISpecObject_var shown = Modify()->GetPanel()->GetSelectField()->GetFeature();
    EXPECT_TRUE(shown && shown->IsEqual(direction.Get()));
    EXPECT_EQ(OK(), ZYLDlgSensitive);
    EXPECT_EQ(ZYLFrameDriver::PressOK("SweepPanel"), 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    ASSERT_EQ(Sweeps().size(), static_cast<size_t>(++made));
    // Each slot cuts the same groove again: the part's volume stays.
    ZYLBody* body = Result(static_cast<ZYLBaseUnknown*>(Sweeps().back()));
    ASSERT_NE(body, nullptr);
    const PeerConversion ours = PeerShapeOfBody(body);
    ASSERT_TRUE(ours.failure.empty()) << ours.failure;
    EXPECT_NEAR(PeerVolume(ours.shape), 16000 - 640, 1e-6 * 16000);
  }
  // The slot pulled along the datum plane, edited: nothing reported lost,
  // the plane shown under the pulling direction.
  ZYLFrameDriver::Editor()->GetCSO()->Empty();
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::DoubleClick(PathTo(Sweeps()[2]).Get());
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(Modify()->GetPanel()->GetProfileControl()->GetSelect(), 1);
  ZYLISpecObject_var shown = Modify()->GetPanel()->GetSelectField()->GetFeature();
  EXPECT_TRUE(shown && shown->IsEqual(lastDatum.Get()));
  ZYLFrameDriver::PressCancel("SweepPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

TEST_F(SweepCommandTest, ASweepWithoutAPartInThePathShowsTheInternalErrorAndMakesNothing) {
  ZYLFrameDriver::Editor()->SetUIActiveObject(ZYLPathElement());
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::StartCommand("Rib");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtInt3"});
  EXPECT_TRUE(Sweeps().empty());
}

TEST_F(SweepCommandTest, AnEditionStartsWithNoPreselectionAndListsTheSketches) {
  Box();
  ZYLISpecObject_var profile = Profile();
  ZYLISpecObject_var curve = Curve();
  ZYLFrameDriver::Editor()->GetCSO()->SetElements({PathTo(profile.Get()).Get(), PathTo(curve.Get()).Get()});
  ZYLFrameDriver::StartCommand("Slot");
  ZYLFrameDriver::PressOK("SweepPanel");
  ASSERT_EQ(Sweeps().size(), 1u);
  ZYLBaseUnknown* slot = static_cast<ZYLBaseUnknown*>(Sweeps()[0]);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> listed(ZYLIEditComponent_var(slot)->GetComponent());
  ASSERT_EQ(listed->Size(), 2);
  EXPECT_TRUE(ZYLISpecObject_var((*listed)[1].Get())->IsEqual(profile.Get()));
  EXPECT_TRUE(ZYLISpecObject_var((*listed)[2].Get())->IsEqual(curve.Get()));
  ZYLFrameDriver::Editor()->GetCSO()->Empty();
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::DoubleClick(PathTo(slot).Get());
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(Modify()->GetMode(), 0);
  EXPECT_EQ(Modify()->GetCSOCounter(), 0);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ProfileState");
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(OK(), ZYLDlgSensitive);
  ZYLFrameDriver::PressCancel("SweepPanel");
  EXPECT_EQ(Sweeps().size(), 1u);
}

TEST_F(SweepCommandTest, AnEditionReportsTheLostCentreCurvePullingDirectionAndSurfaceInThatOrder) {
  Box();
  ZYLISpecObject_var made = Factory()->CreateSlot(Profile(), Curve());
  ASSERT_TRUE(made);
  // Elements of another feature's box, whose report then goes.
  ZYLSpecObject* other = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Other"));
  ASSERT_NE(other, nullptr);
  ZYLBody* box = BuildPeerBody(*part->GetGeometricContainer(), PeerBox(-5, -5, 40, 20, 20, 5));
  ZYLListPtrZYLCell faces, edges;
  box->GetAllCells(faces, 2);
  box->GetAllCells(edges, 1);
  ASSERT_GT(faces.Size(), 0);
  ASSERT_GT(edges.Size(), 1);
  ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Other", {}, {MfKeyNone});
  report->ReportCreation(faces[1], MfKeyNone);
  report->ReportCreation(edges[1], MfKeyNone);
  report->ReportCreation(edges[2], MfKeyNone);
  report->StoreBody(box);
  ZYLISweep_var sweep(made.Get());
  sweep->SetCenterCurve(part->CreateBRepFeature(edges[1], MfPermanentBody));
  sweep->SetPullingDirection(part->CreateBRepFeature(edges[2], MfPermanentBody));
  sweep->SetReferenceSurface(part->CreateBRepFeature(faces[1], MfPermanentBody));
  ASSERT_TRUE(sweep->HasPullingDirection());
  part->GetBRepContainer()->Close(report);
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::DoubleClick(PathTo(made.Get()).Get());
  ASSERT_NE(Modify(), nullptr);
  // Among the messages (the lost centre curve's own update error first),
  // one per lost input, in that order.
  std::vector<std::string> lost;
  for (const std::string& shown : Messages())
    if (shown.rfind("PrtSweepInp", 0) == 0) lost.push_back(shown);
  EXPECT_EQ(lost, (std::vector<std::string>{"PrtSweepInp4", "PrtSweepInp5", "PrtSweepInp6"}));
  // The lost elements are shown in the interactive set.
  EXPECT_EQ(Modify()->GetDisplayerCount(), 3);
  ZYLFrameDriver::PressCancel("SweepPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

}  // namespace
