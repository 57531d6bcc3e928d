// The shell and thickness features on a part whose first feature holds a
// box: their builds against Open CASCADE's offsets of the same box, the
// thickness manipulator, the face lists, the replace of a face and the
// errors the build converts.
#include <gtest/gtest.h>

#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLDocument.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLICkeParm.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIReplace.h"
#include "ZYLIShellFeatures.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLKRNDebug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtThickManipulator.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

// A face of the body all of whose vertices pass the test (null: none).
ZYLCell* FaceWhere(ZYLBody* iBody, const std::function<bool(const ZYLMathPoint&)>& iTest) {
  ZYLListPtrZYLCell faces;
  iBody->GetAllCells(faces, 2);
  for (ZYLCell* face : faces) {
    ZYLListPtrZYLCell edges;
    face->GetBoundingCells(edges, 1);
    // Starts false for a face without edges, so such a face is never taken as a match by default.
    bool all = edges.Size() > 0;
    // Lists count from 1, and the loop ends at the first vertex that fails. On the cube with a
    // test for z = 10, a side face has two vertices at z = 0 and drops out, which leaves the top.
    for (int e = 1; all && e <= edges.Size(); ++e) {
      ZYLVertex* start = nullptr;
      ZYLVertex* end = nullptr;
      static_cast<ZYLEdge*>(edges[e])->GetVertices(&start, &end);
      for (ZYLVertex* vertex : {start, end})
        all = all && vertex && iTest(vertex->GetPoint()->GetMathPoint());
    }
    if (all) return face;
  }
  return nullptr;
}

constexpr double kTolerance = 1e-9;

class ShellThicknessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    // Must be set before OpenCatalog below, which needs the directory to find the feature
    // start-ups.
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    // A failed ASSERT leaves SetUp at once, but TearDown still runs, so it may meet a session that
    // was never made.
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
  }
  void TearDown() override {
    // The part belongs to its document, so the pointer is only cleared here and not released.
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    // Skipped when SetUp failed before it made a session. Tests with rows also call TearDown and
    // SetUp themselves, so a session left behind would meet the next Create_Session under the same
    // name.
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    unsetenv("ZYLGraphicPath");
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  ZYLGeoFactory* Factory() { return part->GetGeometricContainer(); }
  // The first feature of the body, whose report holds the box.
  void Base(const PeerSolid& iSolid) {
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    baseBody = BuildPeerBody(*Factory(), iSolid);
    // The report takes the feature's name, the key by which Result() and the builds look it up.
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone});
    for (short dimension : {short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      baseBody->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    // The body is stored last, once its edges and faces are reported as created.
    report->StoreBody(baseBody);
  }
  // The B-rep feature of the base's face whose vertices pass the test.
  ZYLISpecObject_var Face(const std::function<bool(const ZYLMathPoint&)>& iTest) {
    ZYLCell* face = FaceWhere(baseBody, iTest);
    // Only an EXPECT is possible, because a fatal assertion cannot be used in a function that
    // returns a value. The null case is therefore handled below with an empty handle.
    EXPECT_NE(face, nullptr);
    ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return face ? breps->CreateBRepFeature(face, MfPermanentBody) : ZYLISpecObject_var();
  }
  static std::function<bool(const ZYLMathPoint&)> AtZ(double iZ) {
    return [iZ](const ZYLMathPoint& p) { return std::abs(p.GetZ() - iZ) < kTolerance; };
  }
  static std::function<bool(const ZYLMathPoint&)> AtX(double iX) {
    return [iX](const ZYLMathPoint& p) { return std::abs(p.GetX() - iX) < kTolerance; };
  }
  ZYLBody* Result(const ZYLISpecObject_var& iFeature) {
    // Reports are found by feature name. A feature whose build left no report gives null.
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(iFeature->GetName().ConvertToChar());
    return report ? report->GetResult() : nullptr;
  }
  static double Volume(ZYLBody* iBody) {
    // The volume is measured by Open CASCADE on a converted copy. The conversion and the validity
    // of the shape are checked first, since the volume of a broken shape would mean little.
    const PeerConversion ours = PeerShapeOfBody(iBody);
    EXPECT_TRUE(ours.failure.empty()) << ours.failure;
    EXPECT_TRUE(PeerValid(ours.shape));
    return PeerVolume(ours.shape);
  }

  static constexpr const char* kSession = "shell thickness session";
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  ZYLBody* baseBody = nullptr;
  // Volume 1000, the number from which the expected volumes of the shell and thickness rows
  // follow.
  const PeerSolid cube = PeerBox(0, 0, 0, 10, 10, 10);

 private:
  int _previousCheck = 0;
};

// Open CASCADE's shell of the cube open at its top, walls offset by d.
TopoDS_Shape PeerShell(const PeerSolid& iCube, double iOffset) {
  const TopoDS_Shape box = BuildPeerShape(iCube);
  TopTools_ListOfShape removed;
  for (TopExp_Explorer e(box, TopAbs_FACE); e.More(); e.Next()) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(e.Current(), props);
    // Picks the face to open by its centre: only the top has its centre at z = 0 + 10, while the
    // sides have theirs at 5.
    if (std::abs(props.CentreOfMass().Z() - (iCube.origin.GetZ() + iCube.c)) < kTolerance) removed.Append(e.Current());
  }
  BRepOffsetAPI_MakeThickSolid maker;
  // Intersection joins extend the offset faces until they meet, which keeps the corners sharp.
  // Rounded joins would give less volume than the outward row expects.
  maker.MakeThickSolidByJoin(box, removed, iOffset, 1e-6, BRepOffset_Skin, Standard_False, Standard_False,
                             GeomAbs_Intersection);
  maker.Build();
  // A failed build answers a null shape, which the caller must test before it measures or counts.
  return maker.IsDone() ? maker.Shape() : TopoDS_Shape();
}

TEST_F(ShellThicknessTest, TheShellHollowsTheCubeThroughItsTopAsThePeerDoes) {
  const struct {
    double inner;
    double outer;
    // An inner wall of 1 leaves a cavity of 8 x 8 x 9 = 576, so 1000 - 576 = 424. An outer wall of
    // 1 makes a block of 12 x 12 x 11 = 1584, so 1584 - 1000 = 584. Both together give 1584 - 576
    // = 1008.
    double volume;
    double peerOffset;  // 0: no single-wall peer
  } rows[] = {{1, 0, 424, -1}, {0, 1, 584, 1}, {1, 1, 1008, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.volume);
    // The framework has already run SetUp once before the test body, so each row first clears that
    // state and then starts on a new document.
    TearDown();
    SetUp();
    Base(cube);
    ZYLPrtFeatureList faces;
    faces.Append(Face(AtZ(10)));
    ZYLISpecObject_var shell = factory->CreateShell(faces, row.inner, row.outer);
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->Build(), 0);
    ZYLBody* result = Result(shell);
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(Volume(result), row.volume, 1e-6 * row.volume);
    // Open CASCADE offsets a wall to one side only, with a negative value for inwards, so the row
    // with both walls is checked by volume alone.
    if (row.peerOffset != 0) {
      const TopoDS_Shape peer = PeerShell(cube, row.peerOffset);
      ASSERT_FALSE(peer.IsNull());
      EXPECT_NEAR(PeerVolume(peer), row.volume, 1e-6 * row.volume);
      EXPECT_EQ(PeerCountBody(result), PeerCountShape(peer));
    }
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(shell->GetName().ConvertToChar());
    // One operand, the body before the shell. The report's result must also have become the
    // container's current body.
    ASSERT_EQ(report->GetOperands().size(), 1u);
    EXPECT_EQ(report->GetKeys(), (std::vector<std::string>{MfKeyNone}));
    EXPECT_EQ(part->GetBRepContainer()->GetCurrentBody(), result);
  }
}

TEST_F(ShellThicknessTest, TheThicknessMovesItsFacesByItsSignedValue) {
  const struct {
    double thickness;
    bool side;
    // Moving the top by 3 gives 10 x 10 x 13 = 1300, and by -3 gives 10 x 10 x 7 = 700. Moving the
    // top and the x = 10 side by 2 gives 12 x 10 x 12 = 1440.
    double volume;
  } rows[] = {{3, false, 1300}, {-3, false, 700}, {2, true, 1440}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.volume);
    TearDown();
    SetUp();
    Base(cube);
    ZYLPrtFeatureList faces;
    faces.Append(Face(AtZ(10)));
    if (row.side) faces.Append(Face(AtX(10)));
    ZYLISpecObject_var thick = factory->CreateThickness(faces, row.thickness);
    ASSERT_TRUE(thick);
    EXPECT_EQ(ZYLIThick_var(thick.Get())->GetOffset(), row.thickness);
    EXPECT_EQ(thick->Build(), 0);
    ZYLBody* result = Result(thick);
    ASSERT_NE(result, nullptr);
    EXPECT_NEAR(Volume(result), row.volume, 1e-6 * row.volume);
    // The neighbouring faces stretch or shrink with the moved one, so the result is still a box
    // with 6 faces, 12 edges and 8 vertices and no step is left behind.
    EXPECT_EQ(PeerCountBody(result), (PeerCounts{6, 12, 8}));
  }
}

TEST_F(ShellThicknessTest, TheThicknessRefusesNothingButZero) {
  Base(cube);
  ZYLPrtFeatureList faces;
  faces.Append(Face(AtZ(10)));
  ZYLISpecObject_var thick = factory->CreateThickness(faces, 2);
  ZYLISpecAttrAccess_var access(thick.Get());
  // The attribute holds the literal behind the parameter, and the manipulator that judges new
  // values hangs on that parameter.
  ZYLCkeParm* parm = ZYLCkeParm::FromLiteral(access->GetSpecObject("Thickness")->GetSpecObject());
  ASSERT_NE(parm, nullptr);
  ASSERT_NE(dynamic_cast<ZYLPrtThickManipulator*>(parm->GetManipulator()), nullptr);
  // A plain manipulator supplies the expected answer for the other values, so the test states only
  // how zero is treated differently.
  const ZYLCkeParmManipulator base;
  // -0.0 compares equal to 0.0 and is refused too, while 1e-12 is not rounded to zero and gets the
  // ordinary answer.
  for (double value : {0.0, -0.0, 1e-12, -3.0, 5.0}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(parm->GetManipulator()->TestValue(value), value == 0.0 ? ZYLCkeValueRefused : base.TestValue(value));
  }
  // Testing a value must not store it: the thickness is still the 2 it was created with.
  EXPECT_EQ(parm->GetValueStored(), 2.0);
}

TEST_F(ShellThicknessTest, FaceListsAppendWithdrawAndAnswerTheirSetElements) {
  Base(cube);
  ZYLISpecObject_var top = Face(AtZ(10));
  ZYLISpecObject_var side = Face(AtX(10));
  ZYLISpecObject_var shell = factory->CreateShell(ZYLPrtFeatureList(), 1, 0);
  ZYLIShell_var edit(shell.Get());
  ASSERT_TRUE(edit);
  edit->AddFaceToRemove(top);
  edit->AddFaceToRemove(side);
  // The top face is added a second time on purpose. Appending does not filter duplicates, so the
  // list holds three entries.
  edit->AddFaceToRemove(top);
  std::unique_ptr<ZYLPrtFaceFeatures> spec(edit->GetShellSpec());
  EXPECT_EQ(spec->Size(), 3);
  // One withdrawal removes both entries of the top face, which takes the list from three to one.
  edit->WithdrawFaceToRemove(top);
  // The list is asked for again, since the caller owns each answer and the earlier one was taken
  // before the withdrawal.
  spec.reset(edit->GetShellSpec());
  ASSERT_EQ(spec->Size(), 1);
  EXPECT_EQ((*spec)[1]->GetSpecObject(), side->GetSpecObject());
  // Withdrawing a null face must be accepted without an error.
  edit->WithdrawFaceToRemove(ZYLISpecObject_var());
  edit->ModifyIntOffset(2.5);
  edit->ModifyExtOffset(0.5);
  EXPECT_EQ(edit->GetIntOffset(), 2.5);
  EXPECT_EQ(edit->GetExtOffset(), 0.5);
}

TEST_F(ShellThicknessTest, WithoutAnInputSolidTheBuildRaisesTheFeaturesUpdateError) {
  // No base: the shell is the first feature of its body.
  ZYLISpecObject_var shell = factory->CreateShell(ZYLPrtFeatureList(), 1, 0);
  bool raised = false;
  // Caught by hand and not with EXPECT_THROW, so that the class of the error inside the exception
  // can be examined.
  try {
    shell->Build();
  } catch (ZYLErrorException& e) {
    raised = true;
    EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLMfErrUpdate::ClassName()));
  }
  EXPECT_TRUE(raised);
  // The error is raised and also kept on the feature, where it can be read after the build. No
  // report may remain under the feature's name.
  EXPECT_NE(ZYLIUpdateError_var(shell.Get())->GetUpdateError(), nullptr);
  EXPECT_EQ(part->GetBRepContainer()->Find(shell->GetName().ConvertToChar()), nullptr);
}

TEST_F(ShellThicknessTest, AnOperatorErrorBecomesTheUpdateErrorAndDropsTheReport) {
  Base(cube);
  ZYLPrtFeatureList faces;
  faces.Append(Face(AtZ(10)));
  // Offsets that make no matter: the operator refuses them.
  ZYLISpecObject_var shell = factory->CreateShell(faces, 0, 0);
  EXPECT_THROW(shell->Build(), ZYLErrorException);
  EXPECT_NE(ZYLIUpdateError_var(shell.Get())->GetUpdateError(), nullptr);
  // A report left by the failed build would make the feature look as if it had a result.
  EXPECT_EQ(part->GetBRepContainer()->Find(shell->GetName().ConvertToChar()), nullptr);
  // Mended, the next build clears the error.
  ZYLIShell_var(shell.Get())->ModifyIntOffset(1);
  EXPECT_EQ(shell->Build(), 0);
  EXPECT_EQ(ZYLIUpdateError_var(shell.Get())->GetUpdateError(), nullptr);
}

TEST_F(ShellThicknessTest, TheBehaviourAsksReferenceSurfacesForTheFaceListOnly) {
  Base(cube);
  // The same expectations run on a shell and a thickness, since both keep their faces in the same
  // list attribute.
  for (ZYLISpecObject_var feature : {factory->CreateShell(ZYLPrtFeatureList(), 1, 0),
                                     factory->CreateThickness(ZYLPrtFeatureList(), 1)}) {
    ZYLIAttrBehavior_var behavior(feature.Get());
    ASSERT_TRUE(behavior);
    ZYLSpecBehaviorAlternatives* alternatives = nullptr;
    ASSERT_EQ(behavior->GetRequestedBehavior(strOpeningList, alternatives), S_OK);
    ASSERT_NE(alternatives, nullptr);
    ASSERT_EQ(alternatives->Size(), 1);
    ASSERT_EQ((*alternatives)[1]->Size(), 1);
    EXPECT_EQ(*(*(*alternatives)[1])[1], ZYLIRSur::ClassId());
    // The caller owns the answer: the inner list goes first, because it is reached through the
    // outer one.
    delete (*alternatives)[1];
    delete alternatives;
    // Cleared so that the check after the refused attribute shows nothing was handed out.
    alternatives = nullptr;
    EXPECT_EQ(behavior->GetRequestedBehavior(ZYLUnicodeString("IntOffset"), alternatives), E_FAIL);
    EXPECT_EQ(alternatives, nullptr);
  }
}

}  // namespace
