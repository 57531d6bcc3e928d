// The draft modify command driven as a user does: the OK rule, the picks
// (refused, withdrawn, neutral among the faces, the axis, a line, selection
// by neutral), the edition of a draft whose inputs were lost, the colours,
// the angle dimension and the pivot-line display's geometry.
#include "DraftCommandFixture.h"
#include "TestPeerSolids.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLLine.h"
#include "ZYLMfBRep.h"
#include "ZYLMfDimensions.h"
#include "ZYLMfProcReport.h"
#include "ZYLPrtDraftEdit.h"
#include "ZYLPrtDraftExt.h"
#include "ZYLPrtDraftExtDim.h"
#include "ZYLSpecLiteral.h"
#include "ZYLCkeParm.h"
#include "ZYLPlane.h"
#include "ZYLSurface.h"

#include <cmath>

namespace {

class DraftModifyTest : public DraftCommandTest {
 protected:
  // The B-rep feature of a face of the box.
  ZYLISpecObject_var BoxFace(const PointTest& iTest) {
    return part->CreateBRepFeature(FaceOf(Result(box.Get()), iTest), MfPermanentBody);
  }
  // A draft made through the factory: faces, neutral, pulled along z, 5
  // degrees, mode 0.
  ZYLISpecObject_var FactoryDraft(std::vector<ZYLISpecObject_var> iFaces, const ZYLISpecObject_var& iNeutral) {
    ZYLPrtFeatureList faces;
    for (const ZYLISpecObject_var& face : iFaces) faces.Append(face);
    const double pull[3] = {0, 0, 1};
    return Factory()->CreateDraft(faces, 0, iNeutral, 0, ZYLISpecObject_var(), pull, ZYLISpecObject_var(), 0, 5, 0);
  }
  void OpenField(ZYLPrtSelectObject* iField) {
    iField->GetEditor()->UserSelect(0);
    ZYLFrameDriver::Pump();
  }
  size_t FactoryObjects() { return part->GetGeometricContainer()->GetContainer()->GetObjectCount(); }
  // The points of the segments a line of a display bag draws.
  static std::vector<ZYLMathPointf> Segments(ZYL3DBagRep& iBag, int iChild) {
    std::vector<ZYLMathPointf> points;
    auto* rep = dynamic_cast<ZYL3DCustomRep*>(iBag.GetChild(iChild));
    if (rep)
      for (const auto& entry : rep->GetGPs())
        if (auto* line = dynamic_cast<ZYL3DLineGP*>(entry._gp.Get()))
          points.insert(points.end(), line->GetPoints().begin(), line->GetPoints().end());
    return points;
  }
  // The angle dimension's geometry of a draft.
  static int DimensionOf(const ZYLISpecObject_var& iDraft, ZYLMathPoint& oCentre, ZYLMathPoint& oFirst,
                         ZYLMathPoint& oSecond) {
    ZYLCkeParm* angle = ZYLIDraft_var(iDraft.Get())->GetAngleParm();
    ZYLICkeParm_var parm(static_cast<ZYLBaseUnknown*>(angle->GetLiteral()));
    ZYLDimTempCst constraint;
    ZYLDimMath geometry;
    ZYLIDimVisualization_var(iDraft.Get())->GetQuickTempDimension(parm, constraint, geometry, ZYLPrtDraftDimGeometry);
    return geometry.GetCenter(oCentre) && geometry.GetPoint(1, oFirst) && geometry.GetPoint(2, oSecond);
  }
};

TEST_F(DraftModifyTest, TheOKRuleWantsFacesAndANeutralAsTheModeAndSelectionSay) {
  const struct {
    int mode, selection;
    bool faces, neutral;
    int ok;
  } rows[] = {
      {0, 0, true, true, ZYLDlgSensitive},   {0, 0, true, false, ZYLDlgInsensitive},
      {0, 0, false, true, ZYLDlgInsensitive}, {1, 0, true, false, ZYLDlgSensitive},
      {2, 0, true, false, ZYLDlgSensitive},  {1, 0, false, false, ZYLDlgInsensitive},
      {0, 1, false, true, ZYLDlgSensitive},  {0, 1, false, false, ZYLDlgInsensitive},
      {1, 1, false, false, ZYLDlgSensitive}, {2, 0, false, true, ZYLDlgInsensitive},
  };
  ZYLFrameDriver::StartCommand("DraftStandard");
  ASSERT_NE(DraftModify(), nullptr);
  EXPECT_EQ(OK(), ZYLDlgInsensitive);
  ZYLIDraft_var draft = Draft();
  ZYLPrtDraftElements side;
  side.Append(BoxFace(AtX(0)));
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << "mode " << row.mode << " selection " << row.selection << " faces "
                                      << row.faces << " neutral " << row.neutral);
    draft->ModifyMode(row.mode);
    draft->ModifyMultiselMode(row.selection);
    std::unique_ptr<ZYLPrtDraftElements> held(draft->GetSupportToDraft());
    if (held && held->Size() > 0) draft->DeleteSupportToDraft(*held);
    if (row.faces) draft->AddSupportToDraft(side);
    draft->Neutral(row.neutral ? BoxFace(AtZ(0)) : ZYLISpecObject_var());
    DraftModify()->PushButtonOK();
    EXPECT_EQ(OK(), row.ok);
  }
  ZYLFrameDriver::PressCancel("DraftPanel");
  EXPECT_TRUE(Drafts().empty());
}

TEST_F(DraftModifyTest, AFaceOfAnotherBodyIsRefusedAndLeavesTheHighlightedSet) {
  ZYLSpecObject* body = ZYLMfCreateTool(part, ZYLUnicodeString("Body.2"));
  ASSERT_NE(body, nullptr);
  ZYLSpecObject* other = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Other"));
  ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(body))->AppendFeature(other);
  ZYLBody* solid = BuildPeerBody(*part->GetGeometricContainer(), PeerBox(40, 0, 0, 10, 10, 10));
  part->GetBRepContainer()->CreateReport("Other", {}, {MfKeyNone})->StoreBody(solid);
  ZYLFrameDriver::StartCommand("DraftStandard");
  ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "SupportToDraft");
  ZYLDlgNotify::Reset();
  ZYLListPtrZYLCell faces;
  solid->GetAllCells(faces, 2);
  auto access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({faces[1]}, ZYLISpecObject_var(other)), ZYLAdopt);
  auto path = ZYLMake<ZYLPathElement>(PartFeature());
  path->AddChildElement(static_cast<ZYLBaseUnknown*>(body));
  path->AddChildElement(access.Get());
  ZYLFrameDriver::Pick(path.Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp7"});
  EXPECT_EQ(SupportCount(), 0);
  EXPECT_EQ(ZYLFrameDriver::Editor()->GetHSO()->GetSize(), 0);
  EXPECT_EQ(DraftModify()->GetSelectedPathCount(), 0);
  // The next pick is read: a face of the box is taken.
  PickFace(AtX(0));
  EXPECT_EQ(SupportCount(), 1);
  ZYLFrameDriver::PressCancel("DraftPanel");
}

// A face that cannot be named (its feature reports none of its cells) is
// refused: not listed, not journaled, not highlighted.
TEST_F(DraftModifyTest, AFaceThatCannotBeNamedIsRefused) {
  ZYLSpecObject* loose = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Loose"));
  part->GetPrtPart()->GetMainTool()->AppendFeature(loose);
  ZYLBody* solid = BuildPeerBody(*part->GetGeometricContainer(), PeerBox(40, 0, 0, 10, 10, 10));
  part->GetBRepContainer()->CreateReport("Loose", {}, {MfKeyNone})->StoreBody(solid);
  ZYLFrameDriver::StartCommand("DraftStandard");
  ZYLExecLogJournal::StartRecording();
  ZYLDlgNotify::Reset();
  ZYLListPtrZYLCell faces;
  solid->GetAllCells(faces, 2);
  auto access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({faces[1]}, ZYLISpecObject_var(loose)), ZYLAdopt);
  ZYLFrameDriver::Pick(BodyPathTo(access.Get()).Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtInt3"});
  EXPECT_EQ(SupportCount(), 0);
  EXPECT_EQ(DraftModify()->GetSelectedPathCount(), 0);
  EXPECT_EQ(ZYLFrameDriver::Editor()->GetHSO()->GetSize(), 0);
  EXPECT_TRUE(Methods().empty());
  ZYLFrameDriver::PressCancel("DraftPanel");
}

TEST_F(DraftModifyTest, AFacePickedTwiceIsWithdrawnWithItsRecord) {
  ZYLFrameDriver::StartCommand("DraftStandard");
  ZYLExecLogJournal::StartRecording();
  PickFace(AtX(0));
  EXPECT_EQ(SupportCount(), 1);
  EXPECT_EQ(DraftModify()->GetSelectedPathCount(), 1);
  EXPECT_EQ(DraftModify()->GetPanel()->GetSelectionByNeutralFrame()->GetSensitivity(), ZYLDlgInsensitive);
  ZYLString line;
  DraftModify()->GetPanel()->GetElementList()->GetEditor()->GetLine(line, 0);
  EXPECT_EQ(line, ZYLString("1 Face"));
  PickFace(AtX(0));
  EXPECT_EQ(SupportCount(), 0);
  EXPECT_EQ(DraftModify()->GetSelectedPathCount(), 0);
  EXPECT_EQ(DraftModify()->GetPanel()->GetSelectionByNeutralFrame()->GetSensitivity(), ZYLDlgSensitive);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"AddFaceToDraft", "RemoveFaceToDraft"}));
  EXPECT_EQ(ZYLExecLogJournal::GetRecords().back()->GetInterfaceName(), "ZYLMODraftDomain");
  ZYLFrameDriver::PressCancel("DraftPanel");
}

// A pick answers whether the face is drafted from the draft as it is now,
// faces added or taken out through the draft itself included.
TEST_F(DraftModifyTest, APickFollowsFacesChangedOutsideTheCommand) {
  ZYLFrameDriver::StartCommand("DraftStandard");
  PickFace(AtX(0));
  PickFace(AtX(20));
  ASSERT_EQ(SupportCount(), 2);
  // Taken out behind the command's back: picked again, it is added back.
  std::unique_ptr<ZYLPrtDraftElements> held(Draft()->GetSupportToDraft());
  ZYLPrtDraftElements first;
  first.Append((*held)[1]);
  Draft()->DeleteSupportToDraft(first);
  ASSERT_EQ(SupportCount(), 1);
  PickFace(AtX(0));
  EXPECT_EQ(SupportCount(), 2);
  // Added behind its back: picked, it is withdrawn.
  ZYLPrtDraftElements side;
  side.Append(BoxFace(AtY(0)));
  Draft()->AddSupportToDraft(side);
  ASSERT_EQ(SupportCount(), 3);
  PickFace(AtY(0));
  EXPECT_EQ(SupportCount(), 2);
  // And the command's own changes: both faces picked again go.
  PickFace(AtX(0));
  PickFace(AtX(20));
  EXPECT_EQ(SupportCount(), 0);
  ZYLFrameDriver::PressCancel("DraftPanel");
}

TEST_F(DraftModifyTest, ANeutralAmongTheFacesToDraftIsRefusedAndCleared) {
  ZYLFrameDriver::StartCommand("DraftStandard");
  PickFace(AtX(0));
  OpenField(DraftModify()->GetPanel()->GetNeutralList());
  ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "NeutralElement");
  ZYLDlgNotify::Reset();
  PickFace(AtX(0));
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtInt3"});
  EXPECT_FALSE(Draft()->GetNeutral());
  EXPECT_EQ(DraftModify()->GetPanel()->GetNeutralList()->GetEditor()->GetLineCount(), 1);
  EXPECT_EQ(OK(), ZYLDlgInsensitive);
  // A neutral of its own is then taken.
  OpenField(DraftModify()->GetPanel()->GetNeutralList());
  PickFace(AtZ(0));
  EXPECT_TRUE(Draft()->GetNeutral());
  EXPECT_EQ(OK(), ZYLDlgSensitive);
  ZYLFrameDriver::PressCancel("DraftPanel");
}

TEST_F(DraftModifyTest, ANeutralFaceOnCreationGivesTheDirectionTheAxisReversesItAndALineSetsIt) {
  ZYLFrameDriver::StartCommand("DraftStandard");
  PickFace(AtX(0));
  OpenField(DraftModify()->GetPanel()->GetNeutralList());
  ZYLExecLogJournal::StartRecording();
  PickFace(AtZ(20));
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PanelOption");
  // The top's outer normal, its face the direction's element.
  EXPECT_NEAR(Draft()->GetPullingDirection().GetZ(), 1.0, 1e-12);
  ZYLISpecObject_var element = Draft()->GetPullingDirectionObject();
  EXPECT_TRUE(element);
  EXPECT_EQ(DraftModify()->GetPanel()->GetAssociativityCheck()->GetState(), ZYLDlgCheck);
  EXPECT_EQ(Methods(),
            (std::vector<std::string>{"put_NeutralElement", "SetPullingDirection", "put_PullingDirectionElement"}));
  // The arrow clicked: the direction reversed, the element kept, one record.
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  DraftModify()->GetAxis()->ActivateMan(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Pump();
  EXPECT_NEAR(Draft()->GetPullingDirection().GetZ(), -1.0, 1e-12);
  EXPECT_EQ(DraftModify()->GetAxis()->GetSense(), 1);
  EXPECT_NEAR(DraftModify()->GetAxis()->GetFirstAxis().GetZ(), -1.0, 1e-12);
  EXPECT_TRUE(Draft()->GetPullingDirectionObject());
  ASSERT_EQ(Methods(), std::vector<std::string>{"SetPullingDirection"});
  EXPECT_DOUBLE_EQ(ZYLExecLogJournal::GetRecords()[0]->GetArgument(3)->_real, -1.0);
  // A line for the direction: its direction, the line's feature the element.
  OpenField(DraftModify()->GetPanel()->GetPullingDirList());
  ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "PullingDirection");
  ZYLLine* line = part->GetGeometricContainer()->CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 3, 4));
  ZYLSpecObject* feature = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Line.1"));
  auto path = ZYLMake<ZYLPathElement>(PartFeature());
  path->AddChildElement(static_cast<ZYLBaseUnknown*>(feature));
  path->AddChildElement(line);
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::Pick(path.Get());
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PanelOption");
  EXPECT_NEAR(Draft()->GetPullingDirection().GetY(), 0.6, 1e-12);
  EXPECT_NEAR(Draft()->GetPullingDirection().GetZ(), 0.8, 1e-12);
  EXPECT_EQ(Methods(), std::vector<std::string>{"SetPullingDirection"});
  // Associativity off: the element goes and the check is disabled.
  ZYLFrameDriver::Click("PullDirAssociativity");
  EXPECT_FALSE(Draft()->GetPullingDirectionObject());
  EXPECT_EQ(DraftModify()->GetPanel()->GetAssociativityCheck()->GetSensitivity(), ZYLDlgInsensitive);
  ZYLFrameDriver::PressCancel("DraftPanel");
}

TEST_F(DraftModifyTest, SelectionByNeutralDraftsTheFacesAroundTheNeutral) {
  ZYLFrameDriver::StartCommand("DraftStandard");
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::Click("SelectionByNeutral");
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "NeutralElement");
  EXPECT_EQ(Draft()->GetMultiselMode(), 1);
  EXPECT_EQ(DraftModify()->GetPanel()->GetElementList()->GetSensitivity(), ZYLDlgInsensitive);
  PickFace(AtZ(0));
  EXPECT_EQ(Draft()->GetFacesToDraft().Size(), 4);
  EXPECT_EQ(OK(), ZYLDlgSensitive);
  // The four sides coloured as reached from the neutral, the bottom as neutral.
  int rgb[3] = {0, 0, 0};
  ASSERT_EQ(ZYLMuiForcedColor(FaceOf(Result(box.Get()), AtX(0)), rgb), 1);
  EXPECT_EQ(rgb[0], 200);
  EXPECT_EQ(rgb[1], 140);
  ASSERT_EQ(ZYLMuiForcedColor(FaceOf(Result(box.Get()), AtZ(0)), rgb), 1);
  EXPECT_EQ(rgb[2], 255);
  EXPECT_EQ(Methods().front(), "put_MultiselectionMode");
  ZYLFrameDriver::PressCancel("DraftPanel");
  EXPECT_EQ(ZYLMuiForcedColorCount(), 0);
}

// A draft whose neutral and one face lie on a feature whose report was
// closed since: editing it drops both, shows them, warns once.
TEST_F(DraftModifyTest, AnEditedDraftPurgesItsLostInputsAndWarnsOnce) {
  ZYLSpecObject* other = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Other"));
  ASSERT_NE(other, nullptr);
  ZYLBody* solid = BuildPeerBody(*part->GetGeometricContainer(), PeerBox(40, 0, 0, 10, 10, 10));
  ZYLListPtrZYLCell faces;
  solid->GetAllCells(faces, 2);
  ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Other", {}, {MfKeyNone});
  report->ReportCreation(faces[1], MfKeyNone);
  report->ReportCreation(faces[2], MfKeyNone);
  report->StoreBody(solid);
  ZYLISpecObject_var lostFace = part->CreateBRepFeature(faces[1], MfPermanentBody);
  ZYLISpecObject_var lostNeutral = part->CreateBRepFeature(faces[2], MfPermanentBody);
  ASSERT_TRUE(lostFace && lostNeutral);
  part->GetBRepContainer()->Close(report);
  ZYLISpecObject_var draft = FactoryDraft({BoxFace(AtX(0)), lostFace}, lostNeutral);
  ASSERT_TRUE(draft);
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::DoubleClick(PathTo(draft.Get()).Get());
  ASSERT_NE(DraftModify(), nullptr);
  EXPECT_EQ(DraftModify()->GetCreationFlag(), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtContextuelInp1"});
  EXPECT_FALSE(Draft()->GetNeutral());
  EXPECT_EQ(SupportCount(), 1);
  EXPECT_EQ(DraftModify()->GetDisplayerCount(), 2);
  EXPECT_EQ(DraftModify()->GetPanel()->GetNeutralIcon()->GetVisibility(), ZYLDlgShow);
  // Nothing is coloured after the warning.
  EXPECT_EQ(ZYLMuiForcedColorCount(), 0);
  ZYLFrameDriver::PressCancel("DraftPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

TEST_F(DraftModifyTest, TheColoursGoOnCancelAndOnOK) {
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ZYLFrameDriver::StartCommand("DraftStandard");
    SidesOnBottom();
    int rgb[3] = {0, 0, 0};
    ASSERT_EQ(ZYLMuiForcedColor(FaceOf(Result(box.Get()), AtY(20)), rgb), 1);
    EXPECT_EQ(rgb[0], 200);
    EXPECT_EQ(rgb[1], 100);
    EXPECT_EQ(ZYLMuiForcedColorCount(), 5);
    ok ? ZYLFrameDriver::PressOK("DraftPanel") : ZYLFrameDriver::PressCancel("DraftPanel");
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_EQ(ZYLMuiForcedColorCount(), 0);
    EXPECT_EQ(Drafts().size(), ok ? 1u : 0u);
  }
}

// An OK whose update fails keeps the command open as it was: the faces
// keep their colours and the defaults are not stored.
TEST_F(DraftModifyTest, ARefusedOKKeepsTheColoursAndStoresNoDefault) {
  ZYLFrameDriver::StartCommand("DraftStandard");
  SidesOnBottom();
  // Pulled along x, two of the sides face the pulling direction: no draft.
  ZYLISpecObject_var draft(Draft().Get());
  Draft()->ModifyAngle(60.0);
  Draft()->ModifyPullingDirection(1, 0, 0);
  const int coloured = ZYLMuiForcedColorCount();
  ZYLFrameDriver::PressOK("DraftPanel");
  ASSERT_NE(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(ZYLMuiForcedColorCount(), coloured);
  EXPECT_NE(ZYLIPrtDraft_var(draft.Get())->GetDefaultAngle(), 60.0);
  ZYLFrameDriver::PressCancel("DraftPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

TEST_F(DraftModifyTest, TheEditCommandFollowsTheDraftsModeAndOKStoresTheDefaults) {
  ZYLFrameDriver::StartCommand("DraftStandard");
  SidesOnBottom();
  Draft()->ModifyAngle(7.0);
  ZYLISpecObject_var draft(Draft().Get());
  ZYLFrameDriver::PressOK("DraftPanel");
  ZYLIPrtDraft_var defaults(draft.Get());
  EXPECT_DOUBLE_EQ(defaults->GetDefaultAngle(), 7.0);
  EXPECT_TRUE(defaults->GetDefaultPullingDirection());
  for (int mode : {0, 2}) {
    ZYLIDraft_var(draft.Get())->ModifyMode(mode);
    ZYLFrameDriver::DoubleClick(PathTo(draft.Get()).Get());
    ASSERT_NE(DraftModify(), nullptr);
    EXPECT_EQ(DraftModify()->GetReflectLineFlag(), mode);
    EXPECT_EQ(DraftModify()->GetPanel()->GetLayout(), mode);
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PanelOption");
    ZYLFrameDriver::PressCancel("DraftPanel");
  }
  ZYLIEdit_var edit(draft.Get());
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->GetInPanelEditor(), nullptr);
}

TEST_F(DraftModifyTest, TheAngleDimensionArmsAndOffset) {
  ZYLFrameDriver::StartCommand("DraftStandard");
  SidesOnBottom();
  ZYLISpecObject_var draft(Draft().Get());
  ZYLFrameDriver::PressOK("DraftPanel");
  ZYLIDimVisualization_var dimension(draft.Get());
  ASSERT_TRUE(dimension);
  ZYLCkeParm* angle = ZYLIDraft_var(draft.Get())->GetAngleParm();
  ASSERT_NE(angle, nullptr);
  ZYLICkeParm_var parm(static_cast<ZYLBaseUnknown*>(angle->GetLiteral()));
  ZYLDimTempCst constraint;
  ZYLDimMath geometry;
  dimension->GetQuickTempDimension(parm, constraint, geometry, ZYLPrtDraftDimGeometry | ZYLPrtDraftDimConstraint);
  EXPECT_EQ(constraint.GetType(), ZYLPrtDraftConstraintKind);
  EXPECT_EQ(constraint.GetFirstFlag(), 1);
  ZYLMathPoint first, second, centre;
  ASSERT_EQ(geometry.GetPoint(1, first), 1);
  ASSERT_EQ(geometry.GetPoint(2, second), 1);
  ASSERT_EQ(geometry.GetCenter(centre), 1);
  EXPECT_NEAR((first - centre).Norm(), 2.0, 1e-9);
  EXPECT_NEAR((second - centre).Norm(), 2.0, 1e-9);
  const double cosine = ((first - centre) * (second - centre)) / 4.0;
  EXPECT_NEAR(std::acos(std::min(1.0, cosine)) * 180 / M_PI, 5.0, 1e-9);
  // Mode 0: the pivot on the last face's bottom edge, half the drafted
  // face's slanted height from its middle.
  EXPECT_NEAR(centre.GetZ(), 0.0, 1e-9);
  EXPECT_NEAR(geometry.GetDefaultOffset(), 10.0 / std::cos(5 * M_PI / 180), 1e-6);
  // A face whose normal is the pulling direction gives no geometry.
  ZYLPrtDraftElements top;
  top.Append(BoxFace(AtZ(20)));
  ZYLIDraft_var(draft.Get())->AddSupportToDraft(top);
  ZYLDimMath none;
  dimension->GetQuickTempDimension(parm, constraint, none, ZYLPrtDraftDimGeometry);
  EXPECT_EQ(none.GetPoint(1, first), 0);
}

// A reflect-line draft of a cylinder lying along x, pulled along z: the
// dimension stands on a ruling, offset 10; the display shows the two
// rulings where the normal makes 85 degrees with z.
TEST_F(DraftModifyTest, AReflectLineDraftOfACylinderShowsItsRulings) {
  ZYLSpecObject* tube = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Tube"));
  part->GetPrtPart()->GetMainTool()->AppendFeature(tube);
  ZYLBody* solid = BuildPeerBody(*part->GetGeometricContainer(),
                                 PeerCylinderAlong(0, 0, 30, ZYLMathVector(1, 0, 0), 4, 10));
  ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Tube", {}, {MfKeyNone});
  for (short dimension : {short(1), short(2)}) {
    ZYLListPtrZYLCell cells;
    solid->GetAllCells(cells, dimension);
    for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
  }
  report->StoreBody(solid);
  ZYLCell* wall = nullptr;
  ZYLListPtrZYLCell faces;
  solid->GetAllCells(faces, 2);
  for (ZYLCell* face : faces)
    if (auto* f = dynamic_cast<ZYLFace*>(face); f && !dynamic_cast<ZYLPlane*>(f->GetSurface(nullptr))) wall = face;
  ASSERT_NE(wall, nullptr);
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    ZYLISpecObject_var draft = FactoryDraft({part->CreateBRepFeature(wall, MfPermanentBody)}, ZYLISpecObject_var());
    ZYLIDraft_var(draft.Get())->ModifyMode(mode);
    ZYLCkeParm* angle = ZYLIDraft_var(draft.Get())->GetAngleParm();
    ZYLICkeParm_var parm(static_cast<ZYLBaseUnknown*>(angle->GetLiteral()));
    ZYLDimTempCst constraint;
    ZYLDimMath geometry;
    ZYLIDimVisualization_var(draft.Get())->GetQuickTempDimension(parm, constraint, geometry, ZYLPrtDraftDimGeometry);
    ZYLMathPoint first, centre;
    ASSERT_EQ(geometry.GetCenter(centre), 1);
    ASSERT_EQ(geometry.GetPoint(1, first), 1);
    EXPECT_NEAR(geometry.GetDefaultOffset(), 10.0, 1e-12);
    EXPECT_NEAR((first - centre).Norm(), 2.0, 1e-9);
    // On a ruling: 4 sin 5 degrees from the axis's height, at mid-length.
    EXPECT_NEAR(std::abs(centre.GetZ() - 30), 4 * std::sin(5 * M_PI / 180), 1e-6);
    EXPECT_NEAR(centre.GetX(), 5.0, 1e-6);
    const size_t before = FactoryObjects();
    {
      auto display = ZYLHandler<ZYLPrtDraftReflectLine>(new ZYLPrtDraftReflectLine(ZYLIDraft_var(draft.Get())),
                                                        ZYLAdopt);
      ZYLHandler<ZYL3DBagRep> bag(display->Build3DRep(), ZYLAdopt);
      EXPECT_EQ(bag->GetChildCount(), 2);
      EXPECT_EQ(display->GetMadeCount(), 2);
      // Each ruling drawn along the tube, 85 degrees from the pull.
      for (int child = 0; child < bag->GetChildCount(); ++child) {
        const std::vector<ZYLMathPointf> points = Segments(*bag, child);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(std::abs(points[1].GetX() - points[0].GetX()), 10.0, 1e-4);
        for (const ZYLMathPointf& point : points) {
          EXPECT_NEAR(std::abs(point.GetZ() - 30), 4 * std::sin(5 * M_PI / 180), 1e-4);
          EXPECT_NEAR(std::hypot(point.GetY(), point.GetZ() - 30), 4.0, 1e-4);
        }
      }
      ZYLHandler<ZYL3DBagRep> again(display->Build3DRep(), ZYLAdopt);
      EXPECT_EQ(display->GetMadeCount(), 2);
      EXPECT_EQ(FactoryObjects(), before + 2);
    }
    EXPECT_EQ(FactoryObjects(), before);
  }
}

// A neutral sharing no edge with the drafted face: the pivot is on the
// section of the two surfaces, and every refresh of the dimension leaves
// the factory as it found it.
TEST_F(DraftModifyTest, ASectionPivotLeavesNothingInTheFactory) {
  // Two blocks apart: the first's front drafted, the second's top neutral.
  ZYLBody* blocks = PeerFeature("Blocks", {PeerBox(0, 0, 0, 10, 10, 10), PeerBox(20, 0, 4, 10, 10, 2)});
  ZYLCell* front = FaceOf(blocks, [](const ZYLMathPoint& p) { return std::abs(p.GetY()) < 1e-9 && p.GetX() < 15; });
  ZYLCell* top = FaceOf(blocks, AtZ(6));
  ASSERT_NE(front, nullptr);
  ASSERT_NE(top, nullptr);
  ZYLISpecObject_var draft = FactoryDraft({part->CreateBRepFeature(front, MfPermanentBody)},
                                          part->CreateBRepFeature(top, MfPermanentBody));
  const size_t before = FactoryObjects();
  for (int refresh = 0; refresh < 3; ++refresh) {
    SCOPED_TRACE(refresh);
    ZYLMathPoint centre, first, second;
    ASSERT_TRUE(DimensionOf(draft, centre, first, second));
    EXPECT_NEAR(centre.GetY(), 0.0, 1e-9);
    EXPECT_NEAR(centre.GetZ(), 6.0, 1e-9);
    EXPECT_EQ(FactoryObjects(), before);
  }
}

// The dimension of a reflect-line draft of a cylinder lying along x, for
// pulling directions across the axis: its second arm turns about the
// tangent at the pivot onto the face's tangent plane there (square to the
// radial normal), whatever side of the face its middle is on.
TEST_F(DraftModifyTest, AReflectLineDimensionTurnsAboutThePivotsNormal) {
  ZYLBody* solid = PeerFeature("Tube", {PeerCylinderAlong(0, 0, 30, ZYLMathVector(1, 0, 0), 4, 10)});
  ZYLCell* wall = nullptr;
  ZYLListPtrZYLCell faces;
  solid->GetAllCells(faces, 2);
  for (ZYLCell* face : faces)
    if (auto* f = dynamic_cast<ZYLFace*>(face); f && !dynamic_cast<ZYLPlane*>(f->GetSurface(nullptr))) wall = face;
  ASSERT_NE(wall, nullptr);
  const ZYLMathVector pulls[] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
  for (const ZYLMathVector& pull : pulls) {
    SCOPED_TRACE(testing::Message() << pull.GetY() << " " << pull.GetZ());
    ZYLISpecObject_var draft = FactoryDraft({part->CreateBRepFeature(wall, MfPermanentBody)}, ZYLISpecObject_var());
    ZYLIDraft_var(draft.Get())->ModifyMode(1);
    ZYLIDraft_var(draft.Get())->ModifyPullingDirection(pull.GetX(), pull.GetY(), pull.GetZ());
    ZYLMathPoint centre, first, second;
    ASSERT_TRUE(DimensionOf(draft, centre, first, second));
    ZYLMathVector outward(0, centre.GetY(), centre.GetZ() - 30);
    ASSERT_NEAR(outward.Norm(), 4.0, 1e-6);
    outward.Normalize();
    // On a reflect line: the normal 85 degrees from the pulling direction.
    EXPECT_NEAR(outward * pull, std::sin(5 * M_PI / 180), 1e-6);
    const ZYLMathVector arm = second - centre;
    EXPECT_NEAR(arm.GetX(), 0.0, 1e-6);
    EXPECT_NEAR(arm * outward, 0.0, 1e-6);
  }
}

// The faces a draft drafts (what its displays read) are each listed once,
// a face named twice among its supports included.
TEST_F(DraftModifyTest, TheFacesToDraftAreEachListedOnce) {
  ZYLISpecObject_var draft = FactoryDraft({BoxFace(AtX(0)), BoxFace(AtX(0)), BoxFace(AtX(20))}, BoxFace(AtZ(0)));
  const ZYLListPtrZYLFace faces = ZYLIDraft_var(draft.Get())->GetFacesToDraft();
  ASSERT_EQ(faces.Size(), 2);
  EXPECT_NE(faces[1], faces[2]);
}

TEST_F(DraftModifyTest, TheAngleIsRegisteredWithANeutralOnlyAndNeverUnderDraftDim) {
  ZYLISpecObject_var withNeutral = FactoryDraft({BoxFace(AtX(0))}, BoxFace(AtZ(0)));
  ZYLISpecObject_var withoutNeutral = FactoryDraft({BoxFace(AtX(0))}, ZYLISpecObject_var());
  ZYLISpecObject_var withoutFaces = FactoryDraft({}, BoxFace(AtZ(0)));
  const struct {
    const char* name;
    ZYLISpecObject_var draft;
    bool draftDim;
    size_t dimensions;
  } rows[] = {
      {"faces and neutral", withNeutral, false, 1},
      {"under DraftDim", withNeutral, true, 0},
      {"no neutral", withoutNeutral, false, 0},
      {"no faces", withoutFaces, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.draftDim ? setenv("DraftDim", "1", 1) : unsetenv("DraftDim");
    auto provider = std::make_shared<ZYLDimLiteProvider>();
    ZYLIDimVisualization_var(row.draft.Get())->Register(provider);
    EXPECT_EQ(provider->GetDimensions(row.draft->GetName().ConvertToChar()).size(), row.dimensions);
    EXPECT_EQ(provider->OpenCount(), 0);
  }
  unsetenv("DraftDim");
}

// A drafted cylinder hinged on its bottom disc: the pivot lies on the
// circle they share, halfway round from its seam.
TEST_F(DraftModifyTest, TheAngleDimensionOfACylinderPivotsOnTheSharedCircle) {
  ZYLBody* solid = PeerFeature("Can", {PeerCylinderAlong(0, 0, 0, ZYLMathVector(0, 0, 1), 4, 10)});
  ZYLCell* wall = nullptr;
  ZYLCell* bottom = nullptr;
  ZYLListPtrZYLCell faces;
  solid->GetAllCells(faces, 2);
  for (ZYLCell* face : faces) {
    auto* f = dynamic_cast<ZYLFace*>(face);
    if (f && !dynamic_cast<ZYLPlane*>(f->GetSurface(nullptr))) wall = face;
    if (f && FaceOf(solid, AtZ(0)) == face) bottom = face;
  }
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(bottom, nullptr);
  ZYLListPtrZYLCell vertices;
  bottom->GetAllCells(vertices, 0);
  ASSERT_EQ(vertices.Size(), 1);
  const ZYLMathPoint seam = static_cast<ZYLVertex*>(vertices[1])->GetPoint()->GetMathPoint();
  ZYLISpecObject_var draft = FactoryDraft({part->CreateBRepFeature(wall, MfPermanentBody)},
                                          part->CreateBRepFeature(bottom, MfPermanentBody));
  ZYLMathPoint centre, first, second;
  ASSERT_TRUE(DimensionOf(draft, centre, first, second));
  EXPECT_NEAR(centre.GetZ(), 0.0, 1e-9);
  EXPECT_NEAR(std::hypot(centre.GetX(), centre.GetY()), 4.0, 1e-9);
  EXPECT_NEAR((centre - seam).Norm(), 8.0, 1e-9);
  // The arm turns out of the wall, about its tangent there.
  const ZYLMathVector outward = ZYLMathVector(centre.GetX(), centre.GetY(), 0) * 0.25;
  EXPECT_NEAR((second - centre) * outward, 2 * std::sin(5 * M_PI / 180), 1e-9);
}

// A viewer may keep a bag after the display was rebuilt or reset: the bag
// draws its own segments, not the geometry the rebuild removed.
TEST_F(DraftModifyTest, AShownNeutralLineOutlivesTheGeometryItWasDrawnFrom) {
  ZYLFrameDriver::StartCommand("DraftStandard");
  SidesOnBottom();
  ZYLPrtDraftReflectLine* shown = DraftModify()->GetReflectLine();
  ASSERT_NE(shown, nullptr);
  ZYLHandler<ZYL3DBagRep> kept(dynamic_cast<ZYL3DBagRep*>(shown->GetRep()));
  ASSERT_TRUE(kept);
  const auto onBottomSquare = [](const std::vector<ZYLMathPointf>& iPoints) {
    if (iPoints.size() < 8) return false;
    for (const ZYLMathPointf& p : iPoints) {
      const bool onSide = std::abs(p.GetX()) < 1e-4 || std::abs(p.GetX() - 20) < 1e-4 ||
                          std::abs(p.GetY()) < 1e-4 || std::abs(p.GetY() - 20) < 1e-4;
      if (std::abs(p.GetZ()) > 1e-4 || !onSide) return false;
    }
    return true;
  };
  EXPECT_TRUE(onBottomSquare(Segments(*kept, 0)));
  // Rebuilt in place (the first build's section removed), then replaced
  // and the command ended: the kept bag still draws the square.
  ASSERT_EQ(shown->ModifyRep(), S_OK);
  EXPECT_TRUE(onBottomSquare(Segments(*dynamic_cast<ZYL3DBagRep*>(shown->GetRep()), 0)));
  DraftModify()->ReflectLineVizualisation();
  ZYLFrameDriver::PressCancel("DraftPanel");
  EXPECT_EQ(dynamic_cast<ZYL3DCustomRep*>(kept->GetChild(0))->GetOwner(), nullptr);
  EXPECT_TRUE(onBottomSquare(Segments(*kept, 0)));
}

TEST_F(DraftModifyTest, ThePivotLineDisplayKeepsNothingInTheFactory) {
  const size_t before = FactoryObjects();
  ZYLFrameDriver::StartCommand("DraftStandard");
  SidesOnBottom();
  ZYLPrtDraftReflectLine* shown = DraftModify()->GetReflectLine();
  ASSERT_NE(shown, nullptr);
  // The neutral line: the section of the four sides by the bottom's plane.
  auto* bag = dynamic_cast<ZYL3DBagRep*>(shown->GetRep());
  ASSERT_NE(bag, nullptr);
  ASSERT_EQ(bag->GetChildCount(), 1);
  EXPECT_EQ(bag->GetChild(0)->GetColor(), (ZYLRepColor{255, 0, 255, 255}));
  EXPECT_EQ(bag->GetChild(0)->GetThickness(), 4);
  EXPECT_GT(shown->GetMadeCount(), 0);
  const size_t shownOnce = FactoryObjects();
  for (int refresh = 0; refresh < 10; ++refresh) DraftModify()->ReflectLineVizualisation();
  EXPECT_EQ(FactoryObjects(), shownOnce);
  ZYLFrameDriver::PressCancel("DraftPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(FactoryObjects(), before);
}

}  // namespace
