// The pad and pocket modify command driven as a user does: limits up to a
// plane and the refused picks, the direction, reversal and its journal,
// the handles' drag, the wire preview, symmetry, editing again, and the
// end of the command's highlights and current command.
#include "PrismCommandFixture.h"
#include "TestPeerSolids.h"
#include "ZYLApplicationFrame.h"
#include "ZYLBody.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLDlgRadioItem.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtLimit.h"
#include "ZYLLine.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPlane.h"
#include "ZYLPrtPrismEdit.h"
#include "ZYLPrtUITrace.h"
#include "ZYLStateEngine.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLIMfGeom.h"
#include "ZYLKRNObject.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtAxis1.h"
#include "ZYLSkinOperator.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLPrtSelector.h"

#include <cmath>
#include <memory>

// A plane feature of the form features' kind: its geometry is the plane
// z = 40, its result the skin the test gives it.
class PrismTestPlaneFeature : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) {
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(GetSpecObject()->GetFeatContainer()));
    oGeometry.push_back(part->GetGeometricContainer()->CreatePlane(ZYLMathPoint(0, 0, 40), ZYLMathVector(1, 0, 0),
                                                                   ZYLMathVector(0, 1, 0)));
    return S_OK;
  }
};
ZYLImplementClass(PrismTestPlaneFeature, ZYLSpecObjectExt, ZYLDataExtension, "PrismTestPlaneType",
                  "SolidFeaturesUITests");
ZYLBindInterface(ZYLIMfGeom, PrismTestPlaneFeature);

namespace {

class PrismModifyTest : public PrismCommandTest {
 protected:
  // A pad made through the command and confirmed, then edited again.
  ZYLISpecObject_var ConfirmedPad() {
    StartAndPick("Pad", Sketch());
    ZYLISpecObject_var pad = Modify()->GiveMyFeature();
    ZYLFrameDriver::PressOK("PrismPanel");
    return pad;
  }
  void Edit(const ZYLISpecObject_var& iFeature) {
    ZYLFrameDriver::DoubleClick(PathTo(iFeature.Get()).Get());
    ASSERT_NE(Modify(), nullptr);
  }
  int OK() { return Modify()->GetPanel()->GetOKSensitivity(); }
  int Apply() { return Modify()->GetPanel()->GetApplySensitivity(); }
  // A picked plane: a plane feature of the part and its plane, or the
  // plane alone.
  ZYLHandler<ZYLPathElement> PlanePath(const ZYLMathVector& iFirst, const ZYLMathVector& iSecond, double iZ,
                                       bool iWithFeature) {
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    if (!iWithFeature) {
      path->AddChildElement(part->GetGeometricContainer()->CreatePlane(ZYLMathPoint(0, 0, iZ), iFirst, iSecond));
      return path;
    }
    ZYLPlane* plane = part->GetGeometricContainer()->CreatePlane(ZYLMathPoint(0, 0, iZ), iFirst, iSecond);
    ZYLListValZYLBaseUnknown_var geometry;
    geometry.Append(ZYLBaseUnknown_var(plane));
    lastPlane = part->CreateDatum(&geometry, ZYLUnicodeString("Plane.1"));
    path->AddChildElement(lastPlane.Get());
    path->AddChildElement(plane);
    return path;
  }
  ZYLISpecObject_var lastPlane;
};

TEST_F(PrismModifyTest, UpToAPlaneWaitsForAValidPlaneAndRefusesTheOthers) {
  ZYLISpecObject_var pad = ConfirmedPad();
  ZYLExecLogJournal::StartRecording();
  Edit(pad);
  EXPECT_EQ(Modify()->GetMode(), 0);
  EXPECT_EQ(ZYLFrameDriver::Find("PrismPanel")->GetTitle(), ZYLString("Pad Definition  "));
  // The panel and the error panel sit on the frame's main window.
  ZYLDialog* window = ZYLApplicationFrame::GetFrame()->GetMainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ZYLFrameDriver::Find("PrismPanel")->GetFather(), window);
  EXPECT_EQ(Modify()->GetErrorPanel()->GetFather(), window);
  ZYLFrameDriver::SelectLine("CmbEnd", 3);
  EXPECT_EQ(Prism()->GetEndType(), 3);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "EndState");
  EXPECT_EQ(OK(), ZYLDlgInsensitive);
  EXPECT_EQ(Apply(), ZYLDlgInsensitive);
  EXPECT_EQ(Modify()->GetPanel()->GetEndLengthEditor()->GetSensitivity(), ZYLDlgInsensitive);
  EXPECT_EQ(Modify()->GetPanel()->GetSymCheck()->GetSensitivity(), ZYLDlgInsensitive);
  EXPECT_EQ(Modify()->GetPanel()->GetEndElement()->GetSensitivity(), ZYLDlgSensitive);
  ZYLDlgNotify::Reset();
  // A face of the pad itself.
  ZYLBody* body = Result(pad.Get());
  ASSERT_NE(body, nullptr);
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  ASSERT_GT(faces.Size(), 0);
  auto face = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({faces[1]}, pad), ZYLAdopt);
  ZYLFrameDriver::Pick(ZYLMake<ZYLPathElement>(face.Get()).Get());
  // A refused pick goes back to waiting: the user asks for the element again.
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PadNulState");
  auto selectAgain = [this] {
    Modify()->GetPanel()->GetEndElement()->GetEditor()->UserSelect(0);
    ZYLFrameDriver::Pump();
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "EndState");
  };
  selectAgain();
  // A plane along the direction cannot limit the pad.
  ZYLFrameDriver::Pick(PlanePath(ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1), 10, false).Get());
  selectAgain();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"PrtLimitInp7", "PrtPrismInp2"}));
  EXPECT_FALSE(Prism()->GetEndInit());
  EXPECT_EQ(OK(), ZYLDlgInsensitive);
  // A plane across it: OK comes back and the element is journaled.
  ZYLFrameDriver::Pick(PlanePath(ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), 40, true).Get());
  ASSERT_TRUE(Prism()->GetEndInit());
  EXPECT_TRUE(Prism()->GetEndInit()->IsEqual(lastPlane.Get()));
  EXPECT_EQ(OK(), ZYLDlgSensitive);
  EXPECT_EQ(Apply(), ZYLDlgSensitive);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PadNulState");
  EXPECT_EQ(Methods(), (std::vector<std::string>{"put_LimitMode", "put_LimitingElement"}));
  EXPECT_EQ(ZYLExecLogJournal::GetRecords().back()->GetInterfaceName(), "ZYLMOLimit");
  ZYLFrameDriver::PressCancel("PrismPanel");
  // Cancelling the edit gives the pad its length back.
  EXPECT_EQ(ZYLIPrism_var(pad.Get())->GetEndType(), 0);
  EXPECT_DOUBLE_EQ(ZYLIPrism_var(pad.Get())->GetEndOffset(), 20.0);
}

// Under the plane pick only a plane feature is taken as it is: a planar
// face of the edited pad, picked through the pad, is the pad's own face
// ("PrtLimitInp7"); a plane feature whose result's face is finite stands
// for that face, one whose face is infinite for itself.
TEST_F(PrismModifyTest, APlanePickTakesAPlaneFeatureOrTheFaceItStandsFor) {
  ZYLISpecObject_var pad = ConfirmedPad();
  Edit(pad);
  ZYLFrameDriver::SelectLine("CmbEnd", 3);
  ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "EndState");
  ZYLDlgNotify::Reset();
  {
    // The pick holds the pad's present geometry: it goes before the pad is
    // built again.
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
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtLimitInp7"});
  EXPECT_FALSE(Prism()->GetEndInit());
  EXPECT_EQ(OK(), ZYLDlgInsensitive);
  ZYLSpecObject* planeType = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("PrismTestPlaneType"),
                                                          ZYLUnicodeString("PrismTestPlaneType"), part,
                                                          part->LocateStartUp(ZYLUnicodeString(MfFormFeature)));
  for (const bool infinite : {false, true}) {
    SCOPED_TRACE(infinite ? "infinite" : "finite");
    Modify()->GetPanel()->GetEndElement()->GetEditor()->UserSelect(0);
    ZYLFrameDriver::Pump();
    ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "EndState");
    ZYLISpecObject_var plane(static_cast<ZYLBaseUnknown*>(planeType->Instanciate()));
    ZYLGeoFactory* factory = part->GetGeometricContainer();
    ZYLSkinOperator skin(factory,
                         factory->CreatePlane(ZYLMathPoint(0, 0, 40), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)),
                         ZYLSurLimits(-5, -5, 15, 15));
    skin.Run();
    ZYLBody* planeBody = skin.GetResult();
    ASSERT_EQ(ZYLIShapeFeatureBody_var(plane.Get())->SetBodyOUT(planeBody), S_OK);
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(plane->GetName().ConvertToChar());
    ASSERT_NE(report, nullptr);
    ZYLListPtrZYLCell skinFaces;
    planeBody->GetAllCells(skinFaces, 2);
    ASSERT_GT(skinFaces.Size(), 0);
    for (ZYLCell* face : skinFaces) report->ReportCreation(face, MfKeyNone);
    ZYLKRNObject::FromInterface(skinFaces[1])->SetInfinite(infinite ? 1 : 0);
    auto picked = ZYLMake<ZYLPathElement>(PartFeature());
    picked->AddChildElement(plane.Get());
    picked->AddChildElement(ZYLPrtGeometryOf(plane));
    ZYLFrameDriver::Pick(picked.Get());
    ZYLISpecObject_var element = Prism()->GetEndInit();
    ASSERT_TRUE(element);

    EXPECT_EQ(element->IsEqual(plane.Get()) != 0, infinite);
    EXPECT_EQ(ZYLIMfBRep_var(element.Get()) != nullptr, !infinite);
    EXPECT_EQ(OK(), ZYLDlgSensitive);
  }
  ZYLFrameDriver::PressCancel("PrismPanel");
}

// A face of a feature in another body cannot limit the pad: "PrtLimitInp6",
// the pad unchanged and the element awaited again.
TEST_F(PrismModifyTest, AFaceOfAnotherBodyIsRefused) {
  ZYLISpecObject_var pad = ConfirmedPad();
  ZYLSpecObject* body = ZYLMfCreateTool(part, ZYLUnicodeString("Body.2"));
  ASSERT_NE(body, nullptr);
  ZYLSpecObject* other =
      part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Other"));
  ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(body))->AppendFeature(other);
  ZYLBody* box = BuildPeerBody(*part->GetGeometricContainer(), PeerBox(-5, -5, 40, 20, 20, 5));
  part->GetBRepContainer()->CreateReport("Other", {}, {MfKeyNone})->StoreBody(box);
  Edit(pad);
  ZYLFrameDriver::SelectLine("CmbEnd", 3);
  ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "EndState");
  ZYLDlgNotify::Reset();
  ZYLListPtrZYLCell faces;
  box->GetAllCells(faces, 2);
  ASSERT_GT(faces.Size(), 0);
  auto face = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({faces[1]}, other), ZYLAdopt);
  ZYLFrameDriver::Pick(ZYLMake<ZYLPathElement>(face.Get()).Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtLimitInp6"});
  EXPECT_FALSE(Prism()->GetEndInit());
  EXPECT_EQ(OK(), ZYLDlgInsensitive);
  ZYLFrameDriver::PressCancel("PrismPanel");
  EXPECT_EQ(ZYLIPrism_var(pad.Get())->GetEndType(), 0);
}

// A pad limited up to a face whose feature has gone since: editing it
// tells so once ("PrtLimitInp5"), drops the lost element and awaits another,
// OK insensitive until one is given. (A face of the solid bounds an "Up to
// Surface" limit; a lost plane takes the same way.)
TEST_F(PrismModifyTest, ALostLimitingFaceIsDroppedWithOneMessage) {
  ZYLISpecObject_var pad = ConfirmedPad();
  ZYLSpecObject* other = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Other"));
  ASSERT_NE(other, nullptr);
  ZYLBody* box = BuildPeerBody(*part->GetGeometricContainer(), PeerBox(-5, -5, 40, 20, 20, 5));
  ZYLListPtrZYLCell faces;
  box->GetAllCells(faces, 2);
  ASSERT_GT(faces.Size(), 0);
  // The face is named by the report that created it.
  ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Other", {}, {MfKeyNone});
  report->ReportCreation(faces[1], MfKeyNone);
  report->StoreBody(box);
  ZYLISpecObject_var limit = part->CreateBRepFeature(faces[1], MfPermanentBody);
  ASSERT_TRUE(limit);
  ZYLIPrism_var prism(pad.Get());
  prism->ModifyEndType(4);
  prism->ModifyEndInit(limit);
  ASSERT_TRUE(prism->GetEndInit());
  // The face's feature goes: the element finds no face any more.
  part->GetBRepContainer()->Close(report);
  ZYLDlgNotify::Reset();
  Edit(pad);
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtLimitInp5"});
  EXPECT_EQ(Prism()->GetEndType(), 4);
  EXPECT_FALSE(Prism()->GetEndInit());
  EXPECT_EQ(OK(), ZYLDlgInsensitive);
  ZYLFrameDriver::PressCancel("PrismPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

TEST_F(PrismModifyTest, ADirectionAlongTheSketchIsRefusedAndReversingIsJournaledEachWay) {
  StartAndPick("Pad", Sketch());
  ZYLExecLogJournal::StartRecording();
  // Unchecking the normal asks for a direction; a line in the sketch's
  // plane cannot be one.
  ZYLFrameDriver::Click("ChkNormal");
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "DirState");
  ZYLDlgNotify::Reset();
  ZYLLine* line = part->GetGeometricContainer()->CreateLine(ZYLMathPoint(0, 0, 5), ZYLMathPoint(10, 0, 5));
  ZYLFrameDriver::Pick(PathTo(line).Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtPrismInp3"});
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PadNulState");
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  const ZYLMathVector before = Prism()->GetDirection();
  ZYLFrameDriver::Push("PshRev");
  ZYLFrameDriver::Push("PshRev");
  EXPECT_NEAR((Prism()->GetDirection() - before).Norm(), 0.0, 1e-12);
  std::vector<int64_t> orientations;
  for (const auto& record : ZYLExecLogJournal::GetRecords())
    if (record->GetMethodName() == "put_DirectionOrientation") {
      EXPECT_EQ(record->GetInterfaceName(), "ZYLMOPad");
      orientations.push_back(record->GetArgument(1)->_integer);
    }
  EXPECT_EQ(orientations, (std::vector<int64_t>{1, 0}));
  ZYLFrameDriver::PressCancel("PrismPanel");
}

// An open profile on a body with a result shows the side arrow along the
// side the matter goes; activating it takes the other side, flips the arrow
// and journals the reversal once.
TEST_F(PrismModifyTest, TheSideArrowOfAnOpenProfileFlipsWithTheSide) {
  ConfirmedPad();
  StartAndPick("Pad", Sketch({{0, 0}, {10, 0}, {10, 10}}, false, 25));
  ZYLPrtModifyPrismCom* modify = Modify();
  ASSERT_NE(modify, nullptr);
  ZYLPrtPrismSide* side = modify->GetSideAgent();
  EXPECT_EQ(side->GetVisibility(), 1);
  const int chosen = Prism()->GetInnerSide();
  EXPECT_TRUE(chosen == 1 || chosen == -1) << chosen;
  const ZYLMathDirection arrow = side->GetFirstAxis();
  EXPECT_NEAR(arrow.Norm(), 1.0, 1e-9);
  // In the sketch's plane.
  EXPECT_NEAR(arrow.GetZ(), 0.0, 1e-9);
  ZYLExecLogJournal::StartRecording();
  side->ActivateMan(nullptr, nullptr, nullptr);
  EXPECT_EQ(Prism()->GetInnerSide(), -chosen);
  EXPECT_NEAR((side->GetFirstAxis() + arrow).Norm(), 0.0, 1e-9);
  EXPECT_EQ(Methods(), std::vector<std::string>{"ReverseInnerSide"});
  ZYLFrameDriver::PressCancel("PrismPanel");
  // A closed profile shows none.
  StartAndPick("Pad", Sketch({{20, 0}, {30, 0}, {30, 10}, {20, 10}}));
  EXPECT_EQ(Modify()->GetSideAgent()->GetVisibility(), 0);
  ZYLFrameDriver::PressCancel("PrismPanel");
}

TEST_F(PrismModifyTest, TheHandlesSitAtTheLimitsAndTheWirePreviewFollowsTheLengths) {
  StartAndPick("Pad", Sketch());
  ZYLPrtModifyPrismCom* modify = Modify();
  ASSERT_NE(modify, nullptr);
  const ZYLMathPoint first = modify->GetEndHandle()->GetOrigin();
  const ZYLMathPoint second = modify->GetStartHandle()->GetOrigin();
  EXPECT_NEAR((first - ZYLMathPoint(5, 5, 25)).Norm(), 0.0, 1e-9);
  EXPECT_NEAR((second - ZYLMathPoint(5, 5, 5)).Norm(), 0.0, 1e-9);
  // 20 / 0: a copy of the profile at each limit, four segments of 20.
  const std::vector<double>& segments = modify->GetPreview()->GetSegments();
  ASSERT_EQ(segments.size(), 24u);
  for (size_t s = 0; s < segments.size(); s += 6) {
    EXPECT_NEAR(segments[s + 5] - segments[s + 2], 20.0, 1e-9);
    EXPECT_NEAR(segments[s + 2], 5.0, 1e-9);
  }
  ZYLHandler<ZYL3DRep> rep(modify->GetPreview()->BuildSpec3DRep(), ZYLAdopt);
  auto* root = dynamic_cast<ZYL3DBagRep*>(rep.Get());
  ASSERT_NE(root, nullptr);
  int copies = 0, lines = 0;
  for (int i = 0; i < root->GetChildCount(); ++i) {
    copies += dynamic_cast<ZYL3DBagRep*>(root->GetChild(i)) ? 1 : 0;
    lines += dynamic_cast<ZYL3DLineRep*>(root->GetChild(i)) ? 1 : 0;
  }
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(lines, 4);
  // 0 / 0: no segment. Up to a plane: only the copy at the second limit.
  Prism()->ModifyEndOffset(0.0);
  ZYLFrameDriver::Pump();
  EXPECT_TRUE(modify->GetPreview()->GetSegments().empty());
  ZYLFrameDriver::SelectLine("CmbEnd", 3);
  EXPECT_TRUE(modify->GetPreview()->GetSegments().empty());
  rep = ZYLHandler<ZYL3DRep>(modify->GetPreview()->BuildSpec3DRep(), ZYLAdopt);
  root = dynamic_cast<ZYL3DBagRep*>(rep.Get());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetChildCount(), 1);
  ZYLFrameDriver::PressCancel("PrismPanel");
}

TEST(PrismDragStep, WholeStepsAreAppliedAndTheRemainderCarried) {
  const struct {
    double movement, step, carriedBefore;
    double applied, carriedAfter;
  } rows[] = {
      {3, 5, 0, 0, 3},     // less than a step: waits
      {3, 5, 3, 5, 1},     // reaches one step: +5, 1 carried
      {-6, 5, 0, -5, -1},  // against the direction
      {12, 5, 0, 10, 2},   // two steps at once
      {3, 0, 0, 0, 0},     // a step of 0 changes nothing
      {3, -5, 0, 0, 0},
      {3, std::nan(""), 0, 0, 0},
      {std::nan(""), 5, 1, 0, 1},
  };
  for (const auto& row : rows) {
    double carried = row.carriedBefore;
    const double applied = ZYLPrtDragStep(row.movement, row.step, carried);
    EXPECT_DOUBLE_EQ(applied, row.applied) << row.movement << " by " << row.step;
    EXPECT_DOUBLE_EQ(carried, row.carriedAfter) << row.movement << " by " << row.step;
  }
}

// A length manipulator whose step is 0.
class NoStep : public ZYLCkeParmManipulator {
 public:
  double Step() const override { return _step; }
  double _step = 5.0;
};

TEST_F(PrismModifyTest, DraggingAHandleMovesTheLengthByWholeStepsAndJournalsIt) {
  StartAndPick("Pad", Sketch());
  ZYLPrtModifyPrismCom* modify = Modify();
  auto steps = std::make_shared<NoStep>();
  ZYLIPrtLimit_var(Prism()->GetEndLimit().Get())->GetOffsetParm()->SetManipulator(steps);
  ZYLIPrtLimit_var(Prism()->GetStartLimit().Get())->GetOffsetParm()->SetManipulator(steps);
  ZYLHandler<ZYL3DBagRep> bag(modify->GetEndHandle()->BuildSpec3DBagRep(), ZYLAdopt);
  ZYLHandler<ZYL3DBagRep> secondBag(modify->GetStartHandle()->BuildSpec3DBagRep(), ZYLAdopt);
  ZYLExecLogJournal::StartRecording();
  auto move = [](double dz) { return ZYLMathTransformation(ZYLMathVector(0, 0, dz)); };
  const struct {
    ZYLPrtPrismHandle* handle;
    double move, step;
    double first, second;
  } rows[] = {
      {modify->GetEndHandle(), 3, 5, 20, 0},     // one drag of less than a step
      {modify->GetEndHandle(), 6, 5, 25, 0},     // one step, the rest dropped
      {modify->GetStartHandle(), -6, 5, 25, 5},  // the second handle goes against D
      {modify->GetEndHandle(), 10, 0, 25, 5},    // a step of 0 moves nothing
  };
  for (const auto& row : rows) {
    steps->_step = row.step;
    ZYLFrameDriver::Drag(row.handle->GetManipulator(), move(row.move));
    EXPECT_DOUBLE_EQ(Prism()->GetEndOffset(), row.first) << row.move;
    EXPECT_DOUBLE_EQ(Prism()->GetStartOffset(), row.second) << row.move;
  }
  // A drag that changed a length records it once.
  int saved = 0;
  for (const std::string& method : Methods()) saved += method == "put_Value" ? 1 : 0;
  EXPECT_EQ(saved, 2);
  ZYLFrameDriver::PressCancel("PrismPanel");
}

TEST_F(PrismModifyTest, UncheckingSymmetryRebuildsThePreviewAsCheckingDoes) {
  StartAndPick("Pad", Sketch());
  ZYLPrtModifyPrismCom* modify = Modify();
  auto previewVolume = [&] {
    ZYLPathElement* highlight = modify->GetShapeHighlight();
    auto* body = highlight ? dynamic_cast<ZYLBody*>(highlight->GetLeaf()) : nullptr;
    if (!body) return -1.0;
    const PeerConversion shape = PeerShapeOfBody(body);
    return shape.failure.empty() ? PeerVolume(shape.shape) : -2.0;
  };
  EXPECT_NEAR(previewVolume(), 2000.0, 1e-6);
  ZYLFrameDriver::Click("ChkSym");
  EXPECT_EQ(Prism()->GetSym(), 1);
  EXPECT_NEAR(previewVolume(), 4000.0, 1e-6);
  ZYLFrameDriver::Click("ChkSym");
  EXPECT_EQ(Prism()->GetSym(), 0);
  EXPECT_NEAR(previewVolume(), 2000.0, 1e-6);
  // The same from the handle's menu.
  auto menu = ZYLMake<ZYLDlgContextualMenu>(nullptr, "Menu");
  modify->GetEndHandle()->Context(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Click("ItemSym");
  EXPECT_NEAR(previewVolume(), 4000.0, 1e-6);
  modify->GetEndHandle()->EndContext(nullptr, nullptr, nullptr);
  modify->GetEndHandle()->Context(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Click("ItemSym");
  EXPECT_EQ(Prism()->GetSym(), 0);
  EXPECT_NEAR(previewVolume(), 2000.0, 1e-6);
  modify->GetEndHandle()->EndContext(nullptr, nullptr, nullptr);
  ZYLFrameDriver::PressOK("PrismPanel");
  // The command's highlights are gone with it.
  EXPECT_EQ(ZYLFrameDriver::Editor()->GetHSO()->GetSize(), 0);
}

TEST_F(PrismModifyTest, ModifyCommandsMadeAndDroppedDuringAnEditLeaveItItsPanelAndHandles) {
  StartAndPick("Pad", Sketch());
  ZYLPrtModifyPrismCom* running = Modify();
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(ZYLPrtModifyCmd::GetCurrentCmd(), running);
  auto previewVolume = [&] {
    ZYLPathElement* highlight = running->GetShapeHighlight();
    auto* body = highlight ? dynamic_cast<ZYLBody*>(highlight->GetLeaf()) : nullptr;
    const PeerConversion shape = body ? PeerShapeOfBody(body) : PeerConversion{};
    return body && shape.failure.empty() ? PeerVolume(shape.shape) : -1.0;
  };
  // Two commands made meanwhile (the newer current), dropped out of order:
  // each drop leaves the newest living one current.
  auto* first = new ZYLPrtModifyPrismCom(0, 0, ZYLISpecObject_var());
  auto* second = new ZYLPrtModifyPrismCom(0, 1, ZYLISpecObject_var());
  EXPECT_EQ(ZYLPrtModifyCmd::GetCurrentCmd(), second);
  // While another is current, the edit's panel and handle still rebuild its
  // own preview.
  ZYLFrameDriver::Click("ChkSym");
  EXPECT_NEAR(previewVolume(), 4000.0, 1e-6);
  running->GetEndHandle()->Context(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Click("ItemSym");
  running->GetEndHandle()->EndContext(nullptr, nullptr, nullptr);
  EXPECT_NEAR(previewVolume(), 2000.0, 1e-6);
  first->Release();
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLPrtModifyCmd::GetCurrentCmd(), second);
  second->Release();
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLPrtModifyCmd::GetCurrentCmd(), running);
  ZYLFrameDriver::PressCancel("PrismPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLPrtModifyCmd::GetCurrentCmd(), nullptr);
  // Without a feature, a modify command cancels at once.
  auto* empty = new ZYLPrtModifyPrismCom(0, 0, ZYLISpecObject_var());
  ZYLHandler<ZYLPrtModifyPrismCom> keep(empty);
  ZYLStateEngine::StartCommand(empty);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(empty->GetEndType(), ZYLStateEndCancel);
}

}  // namespace

namespace {

TEST_F(PrismModifyTest, EditingAPocketOpensItsPanelAndItsComponentsAreItsSketches) {
  ZYLISpecObject_var sketch = Sketch();
  ZYLISpecObject_var pocket = Factory()->CreatePocket(sketch);
  ASSERT_TRUE(pocket);
  ZYLIEditComponent_var components(pocket.Get());
  ASSERT_TRUE(components);
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(components->GetComponent());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Size(), 1);
  EXPECT_TRUE((*list)[1]->IsEqual(sketch.Get()));
  Edit(pocket);
  EXPECT_EQ(ZYLFrameDriver::Find("PrismPanel")->GetTitle(), ZYLString("Pocket Definition  "));
  EXPECT_EQ(Modify()->GetKind(), 1);
  auto* edit = dynamic_cast<ZYLPrtEditPocketCom*>(ZYLFrameDriver::CurrentCommand());
  ASSERT_NE(edit, nullptr);
  EXPECT_STREQ(edit->GetResourceFilename(0), "ZYLPrtCreatePocketCom");
  EXPECT_STREQ(Modify()->GetResourceFilename(0), "ZYLPrtModifyPrismCom");
  EXPECT_STREQ(Modify()->GetResourceFilename(1), "ZYLPrtModifyCmd");
  ZYLFrameDriver::PressCancel("PrismPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

TEST_F(PrismModifyTest, OKOnAFeatureThatCannotBeBuiltShowsTheErrorAndStays) {
  // A first pad up to the next face finds none.
  StartAndPick("Pad", Sketch());
  ASSERT_NE(Modify(), nullptr);
  ZYLICkeParm_var length = ZYLIPrtLimit_var(Prism()->GetEndLimit().Get())->GetOffsetParm();
  ASSERT_TRUE(length);
  EXPECT_EQ(length->GetActivity(), ZYLCke::True);
  ZYLFrameDriver::SelectLine("CmbEnd", 1);
  // Up to the next face the length drives nothing.
  EXPECT_EQ(length->GetActivity(), ZYLCke::False);
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::PressOK("PrismPanel");
  EXPECT_FALSE(ZYLDlgNotify::GetShownMessages().empty());
  EXPECT_NE(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PadNulState");
  // Back to a length, OK builds and ends.
  ZYLFrameDriver::SelectLine("CmbEnd", 0);
  EXPECT_EQ(length->GetActivity(), ZYLCke::True);
  ZYLFrameDriver::PressOK("PrismPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(Prisms().size(), 1u);
}

// Editing again and again: each edit's modify command goes with its edit
// command once the engine is back in its loop, whether the edit ended by OK
// or Cancel, and the next edit finds the length the last OK left.
TEST_F(PrismModifyTest, EditOKEditCancelEditKeepsTheConfirmedLength) {
  ZYLISpecObject_var pad = ConfirmedPad();
  auto volume = [&] {
    const PeerConversion shape = PeerShapeOfBody(Result(pad.Get()));
    return shape.failure.empty() ? PeerVolume(shape.shape) : -1.0;
  };
  const struct {
    double length;
    bool ok, apply;
    double after;
  } rows[] = {{30, true, false, 30}, {40, false, false, 30}, {35, true, false, 35},
              {50, false, true, 35}, {45, true, true, 45}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.length);
    Edit(pad);
    ZYLPrtModifyPrismCom* modify = Modify();
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(ZYLPrtModifyCmd::GetCurrentCmd(), modify);
    modify->GetPanel()->GetEndLengthEditor()->GetSpinner()->Spin(row.length);
    ZYLFrameDriver::Pump();
    if (row.apply) ZYLFrameDriver::PressApply("PrismPanel");
    row.ok ? ZYLFrameDriver::PressOK("PrismPanel") : ZYLFrameDriver::PressCancel("PrismPanel");
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_EQ(ZYLPrtModifyCmd::GetCurrentCmd(), nullptr);
    EXPECT_DOUBLE_EQ(ZYLIPrism_var(pad.Get())->GetEndOffset(), row.after);
    // The solid follows the confirmed length.
    EXPECT_NEAR(volume(), 100.0 * row.after, 1e-6);
  }
}

TEST_F(PrismModifyTest, TheSelectorsFollowTheirFeaturesRenamings) {
  ZYLISpecObject_var first = Sketch();
  ZYLISpecObject_var second = Sketch({{20, 0}, {30, 0}, {30, 10}});
  auto frame = ZYLMake<ZYLDlgFrame>(nullptr, "Frame");
  ZYLHandler<ZYLPrtSelector> selector(new ZYLPrtSelector(frame.Get(), "One", 0, 0, 0), ZYLAdopt);
  ZYLHandler<ZYLPrtSelectorList> list(new ZYLPrtSelectorList(frame.Get(), "Many", 0, 0, 0), ZYLAdopt);
  auto line = [](ZYLDlgSelectorList* iEditor, int iRow) {
    ZYLString text;
    iEditor->GetLine(text, iRow);
    return std::string(text.CastToCharPtr());
  };
  selector->SetFeature(first);
  selector->SetFeature(first);
  list->SetFeature(first);
  list->SetFeature(second);
  list->SetFeature(first);
  EXPECT_EQ(list->GetFeatureCount(), 2);
  ZYLIAlias_var(first.Get())->SetAlias("Profile A");
  first->SetName(ZYLUnicodeString("Profile A"));
  EXPECT_EQ(line(selector->GetEditor(), 0), "Profile A");
  EXPECT_EQ(line(list->GetEditor(), 1), std::string(first->GetDisplayName().ConvertToChar()));
  list->UnsetFeature(first);
  EXPECT_EQ(list->GetEditor()->GetLineCount(), 1);
  EXPECT_EQ(line(list->GetEditor(), 0), std::string(second->GetDisplayName().ConvertToChar()));
  // Emptied, the list shows the no-selection line; the next features take
  // line 0 each, the older one below.
  list->UnsetFeature(second);
  EXPECT_EQ(list->GetEditor()->GetLineCount(), 1);
  EXPECT_EQ(line(list->GetEditor(), 0), "No Selection");
  list->SetFeature(second);
  list->SetFeature(first);
  ASSERT_EQ(list->GetEditor()->GetLineCount(), 2);
  EXPECT_EQ(line(list->GetEditor(), 0), std::string(first->GetDisplayName().ConvertToChar()));
  EXPECT_EQ(line(list->GetEditor(), 1), std::string(second->GetDisplayName().ConvertToChar()));
  list->UnsetFeature(second);
  ASSERT_EQ(list->GetEditor()->GetLineCount(), 1);
  EXPECT_EQ(line(list->GetEditor(), 0), std::string(first->GetDisplayName().ConvertToChar()));
  selector->SetFeature(ZYLISpecObject_var());
  EXPECT_EQ(line(selector->GetEditor(), 0), "No Selection");
}

TEST_F(PrismModifyTest, WithTheOffsetFromTheSurfaceTheLimitRowFollowsTheLimitType) {
  setenv("OFFSET_FROM_SURFACE", "1", 1);
  ZYLPrtUIReadSwitches();
  StartAndPick("Pad", Sketch());
  ZYLPrtPrismPanel* panel = Modify()->GetPanel();
  EXPECT_EQ(panel->GetRowMode(1), 2);
  const struct {
    int entry;
    int rowMode;
    int lengthShown;
  } rows[] = {{2, 4, ZYLDlgHide}, {1, 4, ZYLDlgHide}, {0, 2, ZYLDlgShow}};
  auto* frame = dynamic_cast<ZYLDlgFrame*>(ZYLFrameDriver::Find("FraEnd"));
  ASSERT_NE(frame, nullptr);
  for (const auto& row : rows) {
    ZYLFrameDriver::SelectLine("CmbEnd", row.entry);
    EXPECT_EQ(panel->GetRowMode(1), row.rowMode) << row.entry;
    EXPECT_EQ(panel->GetEndLengthEditor()->GetVisibility(), row.lengthShown) << row.entry;
    // The offset row (label and editor) is attached only while shown, the
    // length row only while it is.
    ZYLDialog* offsetEditor = ZYLFrameDriver::Find("FraEnd4");
    ASSERT_NE(offsetEditor, nullptr);
    const std::vector<ZYLDialog*> offsetRow{ZYLFrameDriver::Find("LabEndOffset"), offsetEditor};
    const std::vector<ZYLDialog*> lengthRow{ZYLFrameDriver::Find("LabEndValue"), panel->GetEndLengthEditor()};
    const bool offset = row.lengthShown == ZYLDlgHide;
    EXPECT_EQ(frame->GetAttached(false, 3), offset ? offsetRow : std::vector<ZYLDialog*>{}) << row.entry;
    EXPECT_EQ(frame->GetAttached(false, 1), offset ? std::vector<ZYLDialog*>{} : lengthRow) << row.entry;
  }
  ZYLFrameDriver::PressCancel("PrismPanel");
  unsetenv("OFFSET_FROM_SURFACE");
  ZYLPrtUIReadSwitches();
}

}  // namespace

// The wire preview walks the profile's edges at every limit change and
// redraw, and gives back each reference the walk took.
TEST_F(PrismModifyTest, TheWirePreviewKeepsNoReferenceToTheProfileEdges) {
  StartAndPick("Pad", Sketch());
  ZYLPrtModifyPrismCom* modify = Modify();
  ASSERT_NE(modify, nullptr);
  const ZYLIPrtProfile_var profile(Prism()->GetProfile().Get());
  const std::vector<uint32_t> before = EdgeCounts(profile);
  ASSERT_EQ(before.size(), 4u);
  for (double length : {30.0, 40.0}) {
    Prism()->ModifyEndOffset(length);
    ZYLHandler<ZYL3DRep> rep(modify->GetPreview()->BuildSpec3DRep(), ZYLAdopt);
    ASSERT_TRUE(rep);
  }
  EXPECT_EQ(EdgeCounts(profile), before);
  ZYLFrameDriver::PressCancel("PrismPanel");
}
