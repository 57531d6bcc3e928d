// The shell, thickness and draft features on a part whose first feature
// holds a box: their builds against Open CASCADE's offsets and drafts of
// the same box, the thickness manipulator, the face lists, the draft's
// modes and pulling direction, and the errors the builds convert.
#include <gtest/gtest.h>

#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <gp_Pln.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestPeerSolids.h"
#include "ZYLKeySetSolidShaping.h"
#include "DimConstraintFixture.h"
#include "FaceWhere.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCkeParm.h"
#include "ZYLDictionary.h"
#include "ZYLDocument.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLICkeParm.h"
#include "ZYLIDraft.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtImplement.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIReplace.h"
#include "ZYLIShellFeatures.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLKRNDebug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfDimensions.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtDraft.h"
#include "ZYLPrtDraftExt.h"
#include "ZYLMfElementFlags.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtShellExtDim.h"
#include "ZYLMfPropagation.h"
#include "ZYLMfRsurPropagation.h"
#include "ZYLPrtThick.h"
#include "ZYLPrtThickManipulator.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace dress_up_build {

using solid_tests::FaceWhere;

// Builds shell, thickness and draft features on a box or cylinder and checks solids, reports,
// errors and dimensions against closed forms and Open CASCADE. Base puts the solid into the report
// of a first feature, Face turns a face picked by its vertices into a B-rep feature, the factory
// makes the feature under test from such faces, and Result finds the built body through the report
// of the same name. Base therefore has to come before Face and before any creation that needs an
// input solid. Tests with several rows call TearDown and SetUp themselves, so that each row has a
// new session and part.
constexpr double kTolerance = 1e-9;

class DressUpBuildTest : public ::testing::Test {
 protected:
  // Opens a session and an empty part. It also runs between the rows of a test, always after a
  // TearDown, so it may rely on no session being open.
  void SetUp() override {
    // The call answers the former setting, which TearDown puts back; without that the change would
    // reach the tests that follow.
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    // Set before the part is created and its catalog opened; the last argument replaces a value
    // already in the environment.
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
  }
  // Undoes SetUp from the inside out: models and storage go first, then the session. It can be
  // called in the middle of a test as long as SetUp follows.
  void TearDown() override {
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    // There may be no session left, as SavedAndReopened deletes the first one and can fail to
    // create the second.
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    unsetenv("ZYLGraphicPath");
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
    if (!_saved.empty()) {
      std::error_code ec;
      // With an error code the removal does not throw when the file was never written.
      std::filesystem::remove(_saved, ec);
      // Emptied so that a later TearDown of the same test does not try the removal again.
      _saved.clear();
    }
  }
  // Saves the part, reads it back in a new session and answers its feature
  // of that name (null when missing). The file stays until the test ends:
  // the part's geometry loads on first use.
  ZYLISpecObject_var SavedAndReopened(const std::string& iName) {
    // The process number keeps test processes running at the same time from writing each other's
    // file.
    _saved = (std::filesystem::temp_directory_path() / ("dressup_" + std::to_string(::getpid()) + ".ZYLPart")).string();
    document->storageName(_saved.c_str());
    ZYLIPersistent_var(document)->SaveAs(_saved.c_str(), 0);
    // The handler and the raw pointers go before the models they refer to are deleted. They are
    // not all set again: afterwards factory and baseBody stay null, so Face and the creations
    // cannot be used on the reopened part.
    factory = ZYLIPrtFactory_var();
    part = nullptr;
    baseBody = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    Delete_Session(kSession, 0, 0);
    ZYLSession* session = nullptr;
    if (Create_Session(kSession, session) != S_OK) return ZYLISpecObject_var();
    // The document below is created empty and filled by Load, without the ZYLPartDocCreate of
    // SetUp, so the types are defined explicitly here.
    ZYLPartDocDefineTypes();
    document = ZYLDocument::Create("ZYLPart", "");
    document->storageName(_saved.c_str());
    ZYLIPersistent_var(document)->Load(_saved.c_str(), 0);
    part = ZYLPartDocGetPart(document);
    if (!part) return ZYLISpecObject_var();
    // Only the features of the main tool are searched, by exact name.
    for (ZYLSpecObject* feature : part->GetPrtPart()->GetMainTool()->GetFeatures())
      if (std::string(ZYLPrtFHandler(feature)->GetName().ConvertToChar()) == iName) return ZYLPrtFHandler(feature);
    return ZYLISpecObject_var();
  }
  ZYLGeoFactory* Factory() { return part->GetGeometricContainer(); }
  // The first feature of the body, whose report holds the box.
  void Base(const PeerSolid& iSolid) {
    // The feature and the report created below share the name "Base", the same link by name that
    // Result relies on.
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    baseBody = BuildPeerBody(*Factory(), iSolid);
    // A report without operands and with the single key MfKeyNone: the solid comes from nowhere
    // else in the part.
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone});
    // Dimensions 1 and 2 are the edges and the faces; both are reported as created before the body
    // is stored.
    for (short dimension : {short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      baseBody->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(baseBody);
  }
  // The B-rep feature of the base's face whose vertices pass the test.
  ZYLISpecObject_var Face(const std::function<bool(const ZYLMathPoint&)>& iTest) {
    // On the cube a side has only two of its four corners at z = 10, so AtZ(10) singles out the
    // top.
    ZYLCell* face = FaceWhere(baseBody, iTest);
    // A missing face fails the test but does not end it, so the return below still has to cope
    // with null and answers an empty handler.
    EXPECT_NE(face, nullptr);
    ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return face ? breps->CreateBRepFeature(face, MfPermanentBody) : ZYLISpecObject_var();
  }
  static std::function<bool(const ZYLMathPoint&)> AtZ(double iZ) {
    // The height is captured by value, since the test is called after this function has returned.
    return [iZ](const ZYLMathPoint& p) { return std::abs(p.GetZ() - iZ) < kTolerance; };
  }
  static std::function<bool(const ZYLMathPoint&)> AtX(double iX) {
    return [iX](const ZYLMathPoint& p) { return std::abs(p.GetX() - iX) < kTolerance; };
  }
  static std::function<bool(const ZYLMathPoint&)> AtY(double iY) {
    return [iY](const ZYLMathPoint& p) { return std::abs(p.GetY() - iY) < kTolerance; };
  }
  // A draft of the four sides of the base box (20 x 10 x 10) hinged on its
  // bottom, pulled along iPull.
  ZYLISpecObject_var SideDraft(int iMode, double iAngle, const double iPull[3],
                               const ZYLISpecObject_var& iPullElement = ZYLISpecObject_var()) {
    ZYLPrtFeatureList sides;
    // The supports are appended in this order: x = 0, x = 20, y = 0, y = 10. For another box size
    // the tests of 20 and 10 would find no face.
    for (const auto& test : {AtX(0), AtX(20), AtY(0), AtY(10)}) sides.Append(Face(test));
    // The bottom is the neutral face, the empty handler after it means no parting element, and the
    // angle is in degrees.
    return factory->CreateDraft(sides, 0, Face(AtZ(0)), 0, ZYLISpecObject_var(), iPull, iPullElement, iMode,
                                iAngle, 0);
  }
  // An access of the cell picked on the feature's result, one reference
  // held by the handler.
  static ZYLBaseUnknown_var Picked(ZYLCell* iCell, const ZYLISpecObject_var& iOn) {
    ZYLISpecObject_var result;
    // Leaves the handler empty when the feature gives no result; the access then refers to the
    // feature itself.
    ZYLIShapeInOutAccess_var(iOn.Get())->GetResultOUT(result);
    auto* access = new ZYLMfBRepAccess({iCell}, result ? result : iOn);
    ZYLBaseUnknown_var held(static_cast<ZYLBaseUnknown*>(access));
    // The handler has taken its own reference by now, so this gives up the one from new. Released
    // any earlier, the access would be gone before it could be returned.
    access->Release();
    return held;
  }
  ZYLISpecObject_var BaseFeature() {
    // Holds only when Base was called before any other feature was added to the body.
    return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(part->GetPrtPart()->GetMainTool()->GetFeatures().front()));
  }
  // The B-rep names of the elements of a list attribute.
  static std::vector<std::string> Names(const ZYLISpecObject_var& iFeature, const char* iList) {
    // Names are compared and not pointers, because they can still be matched after the part has
    // been saved and reopened.
    std::vector<std::string> names;
    ZYLISpecAttrAccess_var access(iFeature.Get());
    // List attributes are numbered from 1.
    for (int i = 1; i <= access->GetListSize(iList); ++i)
      names.push_back(ZYLIMfBRep_var(access->GetSpecObject(iList, i).Get())->GetPrintableName().ConvertToChar());
    return names;
  }
  // Builds the feature; the update error it raises, if any (null: built).
  static ZYLMfErrUpdate* Raised(const ZYLISpecObject_var& iFeature) {
    // A successful build has to answer 0 and leave no update error on the feature, so an error
    // kept from an earlier build is caught as well.
    try {
      EXPECT_EQ(iFeature->Build(), 0);
    } catch (ZYLErrorException& e) {
      EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLMfErrUpdate::ClassName()));
      // The error is read back from the feature and not from the exception, which checks that the
      // build also stored it there.
      ZYLMfErrUpdate* error = ZYLIUpdateError_var(iFeature.Get())->GetUpdateError();
      EXPECT_NE(error, nullptr);
      return error;
    }
    EXPECT_EQ(ZYLIUpdateError_var(iFeature.Get())->GetUpdateError(), nullptr);
    return nullptr;
  }
  ZYLBody* Result(const ZYLISpecObject_var& iFeature) {
    // The report is looked up by the feature's name. Null means there is no report, which the
    // tests of failing builds check directly with Find.
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(iFeature->GetName().ConvertToChar());
    return report ? report->GetResult() : nullptr;
  }
  static double Volume(ZYLBody* iBody) {
    // Measured on Open CASCADE's copy of the body, so the volume does not depend on the modeler
    // under test. The copy must also be a valid shape.
    const PeerConversion ours = PeerShapeOfBody(iBody);
    EXPECT_TRUE(ours.failure.empty()) << ours.failure;
    EXPECT_TRUE(PeerValid(ours.shape));
    return PeerVolume(ours.shape);
  }

  static constexpr const char* kSession = "dress-up build session";
  // A member and not part of SetUp, so it stays in place over the sessions that a test opens and
  // closes.
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  // The solid given to Base, where Face looks for its faces. It belongs to the current part and is
  // worthless after TearDown.
  ZYLBody* baseBody = nullptr;
  // One corner at the origin, so its faces lie at 0 and 10 on each axis and AtX, AtY and AtZ can
  // name them.
  const PeerSolid cube = PeerBox(0, 0, 0, 10, 10, 10);

 private:
  int _previousCheck = 0;
  // Path of the saved file, empty when there is nothing to remove.
  std::string _saved;
};

// Open CASCADE's shell of the cube open at its top, walls offset by d.
TopoDS_Shape PeerShell(const PeerSolid& iCube, double iOffset) {
  // The box is built once and both explored and hollowed, since the removed face has to belong to
  // the very shape given to the maker.
  const TopoDS_Shape box = BuildPeerShape(iCube);
  TopTools_ListOfShape removed;
  for (TopExp_Explorer e(box, TopAbs_FACE); e.More(); e.Next()) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(e.Current(), props);
    // The top is the face with its centre of area at the box's full height: 0 + 10 for the cube,
    // while the sides have theirs at 5.
    if (std::abs(props.CentreOfMass().Z() - (iCube.origin.GetZ() + iCube.c)) < kTolerance) removed.Append(e.Current());
  }
  BRepOffsetAPI_MakeThickSolid maker;
  // A negative offset puts the walls inside the box. Joining by intersection keeps the corners
  // sharp; with rounded joins the outer shell would hold less than the 584 of a sharp one.
  maker.MakeThickSolidByJoin(box, removed, iOffset, 1e-6, BRepOffset_Skin, Standard_False, Standard_False,
                             GeomAbs_Intersection);
  maker.Build();
  // A failed operation gives a null shape, which the caller tests before measuring it.
  return maker.IsDone() ? maker.Shape() : TopoDS_Shape();
}

// Expected volumes: an inner wall of 1 leaves a hollow of 8 x 8 x 9 = 576, so 1000 - 576 = 424. An
// outer wall of 1 fills 12 x 12 x 11 = 1584 around the cube, so 584 without it. Both walls
// together give 1584 - 576 = 1008.
TEST_F(DressUpBuildTest, TheShellHollowsTheCubeThroughItsTopAsThePeerDoes) {
  const struct {
    double inner;
    double outer;
    double volume;
    double peerOffset;  // 0: no single-wall peer
  } rows[] = {{1, 0, 424, -1}, {0, 1, 584, 1}, {1, 1, 1008, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.volume);
    // SetUp has already run for the test, so each row closes the open session before it starts its
    // own.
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
    // Open CASCADE is asked for one wall at a time; the row with both walls rests on the closed
    // form alone.
    if (row.peerOffset != 0) {
      const TopoDS_Shape peer = PeerShell(cube, row.peerOffset);
      ASSERT_FALSE(peer.IsNull());
      EXPECT_NEAR(PeerVolume(peer), row.volume, 1e-6 * row.volume);
      // Equal volumes could hide split or merged faces, so the numbers of cells are compared too.
      EXPECT_EQ(PeerCountBody(result), PeerCountShape(peer));
    }
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(shell->GetName().ConvertToChar());
    // The single operand is the base's solid; it is the one that the first key, MfKeyNone, goes
    // with.
    ASSERT_EQ(report->GetOperands().size(), 1u);
    // The walls' faces are reported under their keys, after the operand's.
    std::vector<std::string> keys = report->GetKeys();
    // Both wall keys are expected in every row, also where one of the offsets is 0.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], MfKeyNone);
    // The order of the two wall keys is not fixed, so they are sorted; the first key stays out of
    // the sort because its place matters.
    std::sort(keys.begin() + 1, keys.end());
    EXPECT_EQ(keys[1], MfKeyInsideThickness);
    EXPECT_EQ(keys[2], MfKeyOutsideThickness);
    // The built solid has become the part's current body, the one a next feature would start from.
    EXPECT_EQ(part->GetBRepContainer()->GetCurrentBody(), result);
  }
}

// The top moves by the signed value: 10 x 10 x 13 = 1300 for 3 and 10 x 10 x 7 = 700 for -3. With
// the side at x = 10 moved as well, 2 gives 12 x 10 x 12 = 1440.
TEST_F(DressUpBuildTest, TheThicknessMovesItsFacesByItsSignedValue) {
  const struct {
    double thickness;
    bool side;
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
    // Still a box of 6 faces, 12 edges and 8 vertices: the faces are moved, and no step or seam is
    // left where they stood.
    EXPECT_EQ(PeerCountBody(result), (PeerCounts{6, 12, 8}));
  }
}

// The manipulator hung on the Thickness parameter is compared with the base class value by value:
// it may differ from it at zero only.
TEST_F(DressUpBuildTest, TheThicknessRefusesNothingButZero) {
  Base(cube);
  ZYLPrtFeatureList faces;
  faces.Append(Face(AtZ(10)));
  ZYLISpecObject_var thick = factory->CreateThickness(faces, 2);
  ZYLISpecAttrAccess_var access(thick.Get());
  ZYLCkeParm* parm = ZYLCkeParm::FromLiteral(access->GetSpecObject("Thickness")->GetSpecObject());
  ASSERT_NE(parm, nullptr);
  // Checked first, as the comparison below would mean little if the parameter had the plain
  // manipulator.
  ASSERT_NE(dynamic_cast<ZYLPrtThickManipulator*>(parm->GetManipulator()), nullptr);
  const ZYLCkeParmManipulator base;
  // -0.0 compares equal to 0.0 and is refused with it; 1e-12 is small but not zero, so the base's
  // answer stands.
  for (double value : {0.0, -0.0, 1e-12, -3.0, 5.0}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(parm->GetManipulator()->TestValue(value), value == 0.0 ? ZYLCkeValueRefused : base.TestValue(value));
  }
  // Testing a value must not store it: the parameter keeps the 2 of its creation.
  EXPECT_EQ(parm->GetValueStored(), 2.0);
}

// The list keeps duplicates: top, side, top gives 3 entries. Withdrawing the top once takes out
// both of its entries and leaves the side.
TEST_F(DressUpBuildTest, FaceListsAppendWithdrawAndAnswerTheirSetElements) {
  Base(cube);
  ZYLISpecObject_var top = Face(AtZ(10));
  ZYLISpecObject_var side = Face(AtX(10));
  ZYLISpecObject_var shell = factory->CreateShell(ZYLPrtFeatureList(), 1, 0);
  ZYLIShell_var edit(shell.Get());
  ASSERT_TRUE(edit);
  edit->AddFaceToRemove(top);
  edit->AddFaceToRemove(side);
  edit->AddFaceToRemove(top);
  // The caller owns the list it gets, and the list does not follow later changes, so it is fetched
  // again after the withdrawal.
  std::unique_ptr<ZYLPrtFaceFeatures> spec(edit->GetShellSpec());
  EXPECT_EQ(spec->Size(), 3);
  edit->WithdrawFaceToRemove(top);
  spec.reset(edit->GetShellSpec());
  ASSERT_EQ(spec->Size(), 1);
  // Compared by the underlying feature, as two handlers to one feature may be different objects.
  EXPECT_EQ((*spec)[1]->GetSpecObject(), side->GetSpecObject());
  // An empty handler has to be tolerated: an exception here would fail the test.
  edit->WithdrawFaceToRemove(ZYLISpecObject_var());
  edit->ModifyIntOffset(2.5);
  edit->ModifyExtOffset(0.5);
  EXPECT_EQ(edit->GetIntOffset(), 2.5);
  EXPECT_EQ(edit->GetExtOffset(), 0.5);
}

// A build with nothing to work on has to raise, keep its update error on the feature and leave no
// report under its name.
TEST_F(DressUpBuildTest, WithoutAnInputSolidTheBuildRaisesTheFeaturesUpdateError) {
  // No base: the shell is the first feature of its body.
  ZYLISpecObject_var shell = factory->CreateShell(ZYLPrtFeatureList(), 1, 0);
  // A flag is needed because a build that returned normally would otherwise pass through the try
  // block unnoticed.
  bool raised = false;
  try {
    shell->Build();
  } catch (ZYLErrorException& e) {
    raised = true;
    EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLMfErrUpdate::ClassName()));
  }
  EXPECT_TRUE(raised);
  EXPECT_NE(ZYLIUpdateError_var(shell.Get())->GetUpdateError(), nullptr);
  EXPECT_EQ(part->GetBRepContainer()->Find(shell->GetName().ConvertToChar()), nullptr);
}

// The error comes from the operator this time, after a build with a proper input, and the report
// must be gone all the same.
TEST_F(DressUpBuildTest, AnOperatorErrorBecomesTheUpdateErrorAndDropsTheReport) {
  Base(cube);
  ZYLPrtFeatureList faces;
  faces.Append(Face(AtZ(10)));
  // Offsets that make no matter: the operator refuses them.
  ZYLISpecObject_var shell = factory->CreateShell(faces, 0, 0);
  EXPECT_THROW(shell->Build(), ZYLErrorException);
  EXPECT_NE(ZYLIUpdateError_var(shell.Get())->GetUpdateError(), nullptr);
  EXPECT_EQ(part->GetBRepContainer()->Find(shell->GetName().ConvertToChar()), nullptr);
  // Mended, the next build clears the error.
  ZYLIShell_var(shell.Get())->ModifyIntOffset(1);
  EXPECT_EQ(shell->Build(), 0);
  EXPECT_EQ(ZYLIUpdateError_var(shell.Get())->GetUpdateError(), nullptr);
}

// Shell and thickness answer alike: for the face list one alternative with one interface,
// ZYLIRSur; for an offset a refusal.
TEST_F(DressUpBuildTest, TheBehaviourAsksReferenceSurfacesForTheFaceListOnly) {
  Base(cube);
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
    // The caller owns both levels of the answer, the inner list and the outer one, and deletes the
    // inner first.
    delete (*alternatives)[1];
    delete alternatives;
    // Reset so that the check after the refused call shows that nothing was handed out.
    alternatives = nullptr;
    EXPECT_EQ(behavior->GetRequestedBehavior(ZYLUnicodeString("IntOffset"), alternatives), E_FAIL);
    EXPECT_EQ(alternatives, nullptr);
  }
}

TEST_F(DressUpBuildTest, TheDraftTiltsTheBoxSidesAsThePeerDoes) {
  const PeerSolid box = PeerBox(0, 0, 0, 20, 10, 10);
  Base(box);
  const double pull[3] = {0, 0, 1};
  ZYLISpecObject_var draft = SideDraft(0, 5, pull);
  ASSERT_TRUE(draft);
  ASSERT_EQ(Raised(draft), nullptr);
  ZYLBody* result = Result(draft);
  ASSERT_NE(result, nullptr);
  // Open CASCADE's draft of the same sides about the bottom plane.
  const TopoDS_Shape theirs = BuildPeerShape(box);
  BRepOffsetAPI_DraftAngle peer(theirs);
  // Open CASCADE's neutral plane, the counterpart of the bottom face given to our draft: the sides
  // turn about their edges in it.
  const gp_Pln bottom(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1));
  for (TopExp_Explorer e(theirs, TopAbs_FACE); e.More(); e.Next()) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(e.Current(), props);
    const double z = props.CentreOfMass().Z();
    // Leaves out bottom and top, whose centres lie at z = 0 and z = 10; those of the sides lie at
    // 5.
    if (std::abs(z) > kTolerance && std::abs(z - 10) > kTolerance)
      peer.Add(TopoDS::Face(e.Current()), gp_Dir(0, 0, 1), 5 * M_PI / 180, bottom);
  }
  peer.Build();
  ASSERT_TRUE(peer.IsDone());
  const double expected = PeerVolume(peer.Shape());
  EXPECT_NEAR(Volume(result), expected, 1e-6 * expected);
  // Fixes the sense of the tilt: sides leaning outwards would give more than the box's 2000.
  EXPECT_LT(expected, 2000.0);
  EXPECT_EQ(PeerCountBody(result), PeerCountShape(peer.Shape()));
  // The report pairs its operands and names: the first support, "None".
  ZYLMfProcReport* report = part->GetBRepContainer()->Find(draft->GetName().ConvertToChar());
  ASSERT_NE(report, nullptr);
  // Operands and keys are read in pairs, so a difference in length would leave one without its
  // partner.
  EXPECT_EQ(report->GetOperands().size(), report->GetKeys().size());
}

// First the mapping from mode to domain alone, then a build for each mode. Mode 0 gives domain 3
// and builds; 1 and 2 give 2 and 4 and fail in the operator; 3 and -1 have no domain and fail
// before it.
TEST_F(DressUpBuildTest, TheDraftModeGivesTheOperatorsDomainOrIsRefused) {
  const struct {
    int mode;
    int domain;  // -1: no domain, refused before the operator
  } rows[] = {{0, 3}, {1, 2}, {2, 4}, {3, -1}, {-1, -1}};
  for (const auto& row : rows) EXPECT_EQ(ZYLPrtDraftDomainType(row.mode), row.domain) << row.mode;
  const double pull[3] = {0, 0, 1};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    TearDown();
    SetUp();
    Base(PeerBox(0, 0, 0, 20, 10, 10));
    ZYLISpecObject_var draft = SideDraft(row.mode, 5, pull);
    ZYLMfErrUpdate* error = Raised(draft);
    if (row.domain == 3) {
      EXPECT_EQ(error, nullptr);
      continue;
    }
    // Modes 1 and 2 reach the operator, which does not take their domains;
    // others are refused as nothing to draft.
    ASSERT_NE(error, nullptr);
    const std::string text = error->GetDiagnostic(1).ConvertToChar();
    // Made only for its message: the text of an early refusal is compared with what this error
    // would say, so the test does not hold a copy of the catalog's wording.
    ZYLPrtInputError input(0x20001, "PrtInp1", ZYLPrtErrorCatalog);
    const std::string refused = input.GetMessageText(1);
    if (row.domain < 0) {
      EXPECT_EQ(text, refused);
    } else {
      // An error with a different text shows that the build got as far as the operator.
      EXPECT_NE(text, refused);
    }
    // Whichever way the build failed, no report may stay behind.
    EXPECT_EQ(part->GetBRepContainer()->Find(draft->GetName().ConvertToChar()), nullptr);
  }
}

TEST_F(DressUpBuildTest, ADraftWithNothingToDraftFailsBeforeAnyOperator) {
  Base(PeerBox(0, 0, 0, 20, 10, 10));
  const double pull[3] = {0, 0, 1};
  // Neutral face, pull and angle are all given; the empty list of supports is the only thing that
  // stops the build.
  ZYLISpecObject_var draft = factory->CreateDraft(ZYLPrtFeatureList(), 0, Face(AtZ(0)), 0, ZYLISpecObject_var(),
                                                  pull, ZYLISpecObject_var(), 0, 5, 0);
  ASSERT_NE(Raised(draft), nullptr);
  EXPECT_EQ(part->GetBRepContainer()->Find(draft->GetName().ConvertToChar()), nullptr);
}

// The face gives the line and the stored vector the sense. For the top, (0, 0.5, 1) has a positive
// product with +z and gives +z, (0, 0.5, -1) a negative one and gives -z. The side at x = 20 is
// perpendicular to the stored vector, its product is 0, and -x is expected.
TEST_F(DressUpBuildTest, APlanarPullingElementGivesItsNormalAlongTheStoredVector) {
  const struct {
    const char* name;
    double stored[3];
    std::function<bool(const ZYLMathPoint&)> face;
    double expected[3];
  } rows[] = {
      {"top along", {0, 0.5, 1}, AtZ(10), {0, 0, 1}},
      {"top against", {0, 0.5, -1}, AtZ(10), {0, 0, -1}},
      {"side perpendicular", {0, 0, 1}, AtX(20), {-1, 0, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Base(PeerBox(0, 0, 0, 20, 10, 10));
    ZYLISpecObject_var draft = SideDraft(0, 5, row.stored, Face(row.face));
    // The outcome of the build is left open here: only the direction it writes into the draft is
    // under test.
    Raised(draft);
    const ZYLMathDirection written = ZYLIDraft_var(draft.Get())->GetPullingDirection();
    EXPECT_NEAR(written.GetX(), row.expected[0], 1e-12);
    EXPECT_NEAR(written.GetY(), row.expected[1], 1e-12);
    EXPECT_NEAR(written.GetZ(), row.expected[2], 1e-12);
  }
}

TEST_F(DressUpBuildTest, AFaceListReplaceChecksTheNewFaceBeforeWithdrawingTheOld) {
  Base(cube);
  ZYLPrtFeatureList faces;
  ZYLISpecObject_var top = Face(AtZ(10));
  faces.Append(top);
  // Both features are made before the loop starts, on the same base and with the same top face.
  for (ZYLISpecObject_var feature : {factory->CreateShell(faces, 1, 0), factory->CreateThickness(faces, 2)}) {
    SCOPED_TRACE(feature->GetName().ConvertToChar());
    ASSERT_EQ(Raised(feature), nullptr);
    ZYLIReplace_var replace(feature.Get());
    ASSERT_TRUE(replace);
    const std::vector<std::string> before = Names(feature, "FaceList");
    // A face of no body of the part: refused, the list kept.
    ZYLBody* free = BuildPeerBody(*Factory(), PeerBox(50, 0, 0, 1, 1, 1));
    ZYLBaseUnknown_var invalid = Picked(FaceWhere(free, AtZ(1)), feature);
    ZYLBaseUnknown* element = invalid.Get();
    EXPECT_EQ(replace->Replace(strOpeningList, element, top.Get()), E_FAIL);
    // An unchanged list shows that the new face was checked before the old one was taken out; in
    // the other order the list would be empty by now.
    EXPECT_EQ(Names(feature, "FaceList"), before);
    // A side of the input takes the top's place.
    ZYLBaseUnknown_var side = Picked(FaceWhere(baseBody, AtX(10)), BaseFeature());
    element = side.Get();
    EXPECT_EQ(replace->Replace(strOpeningList, element, top.Get()), S_OK);
    const std::vector<std::string> after = Names(feature, "FaceList");
    // One entry that differs from the former one: the side came in and the top went out.
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after, before);
    // The changed list has to be one the feature can build from, and not merely one that reads
    // well.
    EXPECT_EQ(Raised(feature), nullptr);
  }
}

// As long as no default is set, the answers are the draft's own: mode 0, 5 degrees and the pull
// along z.
TEST_F(DressUpBuildTest, DraftDefaultsReadTheirValuesOrTheirDefaults) {
  Base(PeerBox(0, 0, 0, 20, 10, 10));
  const double pull[3] = {0, 0, 1};
  ZYLISpecObject_var draft = SideDraft(0, 5, pull);
  ZYLIPrtDraft_var defaults(draft.Get());
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->GetDefaultMode(), 0);
  EXPECT_EQ(defaults->GetDefaultAngle(), 5.0);
  // The draft was made with a vector and no pulling element, so there is no object to answer.
  EXPECT_FALSE(defaults->GetDefaultPullingDirection());
  ZYLMathDirection direction = defaults->GetDefaultPullingDirectionVector();
  EXPECT_EQ(direction.GetZ(), 1.0);
  // One stored default is enough to switch the whole vector to the defaults: X reads 1, and Z,
  // which has none, reads 0 instead of the draft's 1.
  ZYLIShape_var(draft.Get())->SetDefaultValue(ZYLUnicodeString("Draft_PullDirMathX"), 1.0);
  direction = defaults->GetDefaultPullingDirectionVector();
  EXPECT_EQ(direction.GetX(), 1.0);
  EXPECT_EQ(direction.GetZ(), 0.0);
  defaults->SetDefaultMode(2);
  defaults->SetDefaultAngle(7.5);
  EXPECT_EQ(defaults->GetDefaultMode(), 2);
  EXPECT_EQ(defaults->GetDefaultAngle(), 7.5);
  // The answer follows the draft's multi-selection mode, 0 here and 1 after the change below, even
  // without an element to judge.
  EXPECT_EQ(defaults->IsRSurValidForSupport(nullptr), 0);
  ZYLIDraft_var(draft.Get())->ModifyMultiselMode(1);
  EXPECT_EQ(defaults->IsRSurValidForSupport(nullptr), 1);
}

TEST_F(DressUpBuildTest, DraftReplacesSetTheirRoleAndAnswerWhetherTheyDid) {
  Base(PeerBox(0, 0, 0, 20, 10, 10));
  const double pull[3] = {0, 0, 1};
  ZYLISpecObject_var draft = SideDraft(0, 5, pull);
  ASSERT_EQ(Raised(draft), nullptr);
  ZYLIReplace_var replace(draft.Get());
  ZYLIDraft_var edit(draft.Get());
  ASSERT_TRUE(replace);
  // A support replaced by another face: the new one in, the old one out.
  std::unique_ptr<ZYLPrtDraftElements> supports(edit->GetSupportToDraft());
  ASSERT_EQ(supports->Size(), 4);
  // Kept in a handler of its own, because the list it comes from is replaced further down while
  // the old support is still needed for the comparison.
  ZYLISpecObject_var old = (*supports)[1];
  ZYLBaseUnknown_var top = Picked(FaceWhere(baseBody, AtZ(10)), BaseFeature());
  ZYLBaseUnknown* element = top.Get();
  // The top, which was not among the four sides, takes the place of the first support.
  EXPECT_EQ(replace->Replace(strDraftSupportToDraft, element, old.Get()), S_OK);
  supports.reset(edit->GetSupportToDraft());
  ASSERT_EQ(supports->Size(), 4);
  // The size alone could not tell a replace from a call that did nothing; the old support must be
  // gone from every place.
  for (int i = 1; i <= supports->Size(); ++i) EXPECT_NE((*supports)[i]->GetSpecObject(), old->GetSpecObject());
  // The parting element is set as the neutral one is.
  ZYLBaseUnknown_var bottom = Picked(FaceWhere(baseBody, AtZ(0)), BaseFeature());
  element = bottom.Get();
  // There is no parting element yet, so null stands for the old one.
  EXPECT_EQ(replace->Replace(strDraftParting, element, nullptr), S_OK);
  ASSERT_TRUE(edit->GetParting());
  EXPECT_TRUE(ZYLIMfBRep_var(edit->GetParting().Get()));
  // The draft keeps the very access it was given and not another one for the same face.
  EXPECT_EQ(static_cast<ZYLBaseUnknown*>(edit->GetParting().Get()), element);
}

// An element reference that asks its direction reversed.
class FlippedAccess : public ZYLMfBRepAccess {
  ZYLDeclareClass;

 public:
  using ZYLMfBRepAccess::ZYLMfBRepAccess;
  // The fixed answer is what sets this access apart from a plain one on the same face.
  int GetInverseFlag() { return 1; }
  void SetInverseFlag(int) {}
};
ZYLImplementClass(FlippedAccess, ZYLMfBRepAccess, ZYLImplementation, "ZYLNull", "SolidFeaturesTests");
// Ties the interface to the class, so that a query for ZYLIInverseFlag on the access reaches the
// two methods above.
ZYLBindInterface(ZYLIInverseFlag, FlippedAccess);

// The pull starts as +z, like the top's normal. A plain access stores z = 1, the flipped one has
// to turn it to -1.
TEST_F(DressUpBuildTest, APullingDirectionReplaceByAPlanarFaceStoresItsNormal) {
  const struct {
    const char* name;
    bool flipped;
    double z;
  } rows[] = {{"kept", false, 1}, {"reversed", true, -1}};
  const double pull[3] = {0, 0, 1};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Base(PeerBox(0, 0, 0, 20, 10, 10));
    ZYLISpecObject_var draft = SideDraft(0, 5, pull);
    ZYLIDraft_var edit(draft.Get());
    ZYLISpecAttrAccess_var access(draft.Get());
    // The replace is asked of the draft's PullDir feature and not of the draft itself, as it is
    // for supports and parting.
    ZYLISpecObject_var pullDir = access->GetSpecObject("PullDir");
    ZYLIReplace_var replace(pullDir.Get());
    ASSERT_TRUE(replace);
    ZYLCell* top = FaceWhere(baseBody, AtZ(10));
    ZYLISpecObject_var result;
    ZYLIShapeInOutAccess_var(BaseFeature().Get())->GetResultOUT(result);
    // Does the work of Picked by hand, since the class of the access depends on the row; both fall
    // back on the base feature when it gives no result.
    ZYLBaseUnknown* made = row.flipped ? static_cast<ZYLBaseUnknown*>(new FlippedAccess({top}, result ? result : BaseFeature()))
                                       : static_cast<ZYLBaseUnknown*>(new ZYLMfBRepAccess({top}, result ? result : BaseFeature()));
    ZYLBaseUnknown_var held(made);
    // The handler above keeps the access alive; this drops the reference from new.
    made->Release();
    ZYLBaseUnknown* element = held.Get();
    EXPECT_EQ(replace->Replace(strPullingDirectionSpecification, element, nullptr), S_OK);
    // The face is kept as the pulling element in addition to the normal computed from it.
    EXPECT_TRUE(edit->GetPullingDirectionObject());
    const ZYLMathDirection stored = edit->GetPullingDirection();
    EXPECT_NEAR(stored.GetZ(), row.z, 1e-12);
    EXPECT_NEAR(stored.GetX(), 0, 1e-12);
  }
}

// Shell and thickness count their two faces. The draft counts its four sides and the neutral
// bottom, 4 + 1 = 5, as the unset roles add nothing.
TEST_F(DressUpBuildTest, AdaptersAnswerTheInputsOfEachFeature) {
  Base(PeerBox(0, 0, 0, 20, 10, 10));
  ZYLPrtFeatureList faces;
  faces.Append(Face(AtZ(10)));
  faces.Append(Face(AtX(20)));
  const double pull[3] = {0, 0, 1};
  const struct {
    const char* name;
    ZYLISpecObject_var feature;
    int ancestry;  // supports and set elements
    int breps;
  } rows[] = {
      {"shell", factory->CreateShell(faces, 1, 0), 2, 2},
      {"thickness", factory->CreateThickness(faces, 1), 2, 2},
      // Four sides and the neutral face; no direction element, no parting.
      {"draft", SideDraft(0, 5, pull), 5, 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLIPrtImplement_var impl(row.feature.Get());
    ASSERT_TRUE(impl);
    EXPECT_EQ(impl->GetAncestry().Size(), row.ancestry);
    EXPECT_EQ(impl->GiveMeYourBRepSpecifications().Size(), row.breps);
    const ZYLListValZYLISpecObject_var favourite = impl->GiveMeYourFavoriteSpecifications();
    // However many inputs there are, one favourite is answered, and it is a B-rep feature.
    ASSERT_EQ(favourite.Size(), 1);
    EXPECT_TRUE(ZYLIMfBRep_var(favourite[1].Get()));
    EXPECT_EQ(impl->IsElementValidForPaste(nullptr), 0);
  }
}

// A shell with faces registers its outer offset before its inner one, and the thickness its single
// value. An empty face list gives no dimension at all, even though the offsets 1 and 2 are set.
TEST_F(DressUpBuildTest, ThicknessDimensionsAreRegisteredOnlyWithFaces) {
  Base(cube);
  ZYLPrtFeatureList faces;
  faces.Append(Face(AtZ(10)));
  const struct {
    const char* name;
    ZYLISpecObject_var feature;
    std::vector<std::string> parameters;
  } rows[] = {
      {"shell", factory->CreateShell(faces, 1, 2), {"ExtOffset", "IntOffset"}},
      {"shell without faces", factory->CreateShell(ZYLPrtFeatureList(), 1, 2), {}},
      {"thickness", factory->CreateThickness(faces, 3), {"Thickness"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLIDimVisualization_var dimensions(row.feature.Get());
    ASSERT_TRUE(dimensions);
    auto provider = std::make_shared<ZYLDimLiteProvider>();
    dimensions->Register(provider);
    std::vector<std::string> registered;
    // Looked up under the feature's name, so the dimensions of the other rows' features in the
    // same part do not mix in.
    for (const ZYLDimSolution& solution : provider->GetDimensions(row.feature->GetName().ConvertToChar()))
      registered.push_back(solution.parameter);
    EXPECT_EQ(registered, row.parameters);
  }
  // The face's frame the quick dimensions start from: the top's middle and
  // its outward normal, the bottom's the other way; no frame for no face.
  const struct {
    double z;
    double normal;
  } frames[] = {{10, 1}, {0, -1}};
  for (const auto& frame : frames) {
    ZYLMathPoint point;
    ZYLMathVector normal;
    ZYLMathVector u;
    ZYLMathVector v;
    // For the cube the frames are (5, 5, 10) with +z and (5, 5, 0) with -z: the normal points out
    // of the matter on both faces.
    ASSERT_TRUE(ZYLPrtShellFaceFrame(static_cast<ZYLFace*>(FaceWhere(baseBody, AtZ(frame.z))), point, normal, u, v));
    EXPECT_NEAR(point.GetX(), 5, 1e-12);
    EXPECT_NEAR(point.GetY(), 5, 1e-12);
    EXPECT_NEAR(point.GetZ(), frame.z, 1e-12);
    EXPECT_NEAR(normal.GetZ(), frame.normal, 1e-12);
  }
  ZYLMathPoint point;
  ZYLMathVector normal;
  ZYLMathVector u;
  ZYLMathVector v;
  // Answered with false and not with an exception, so callers can pass a face they failed to find.
  EXPECT_FALSE(ZYLPrtShellFaceFrame(nullptr, point, normal, u, v));
}

// The side of a cylinder drafted about its bottom makes the frustum (the
// operator refused it while the seam reached Open CASCADE as a B-spline:
// "a face that cannot be drafted by this angle").
TEST_F(DressUpBuildTest, TheDraftOfACylindersSideMakesAFrustum) {
  // Worked through: the top radius is 5 - 10 x tan 5° = 4.125, and the frustum holds about 656,
  // against 785.4 for the cylinder.
  const double radius = 5;
  const double height = 10;
  const double angle = 5 * M_PI / 180;
  Base(PeerCylinder(0, 0, 0, radius, height));
  ZYLPrtFeatureList side;
  side.Append(Face([&](const ZYLMathPoint& p) { return std::abs(std::hypot(p.GetX(), p.GetY()) - radius) < 1e-6; }));
  ZYLISpecObject_var bottom = Face(AtZ(0));
  const double pull[3] = {0, 0, 1};
  ZYLISpecObject_var draft =
      factory->CreateDraft(side, 0, bottom, 0, ZYLISpecObject_var(), pull, ZYLISpecObject_var(), 0, 5, 0);
  ZYLMfErrUpdate* error = Raised(draft);
  // The message is put together only when the assertion fails, so the null error of a good build
  // is never read.
  ASSERT_EQ(error, nullptr) << error->GetDiagnostic(1).ConvertToChar();
  const double top = radius - height * std::tan(angle);
  const double frustum = M_PI * height / 3 * (radius * radius + radius * top + top * top);
  EXPECT_NEAR(Volume(Result(draft)), frustum, 1e-6 * frustum);
}

// The cylinder's side is split into four tangent faces and one of them is given as neutral.
// Without propagation it stays alone; with it the other three join.
TEST_F(DressUpBuildTest, ANeutralFaceWithPropagationTakesItsTangentFaces) {
  constexpr int sides = 4;
  const double radius = 5;
  const double pull[3] = {0, 0, 1};
  for (int propagation : {0, 1}) {
    SCOPED_TRACE(propagation);
    TearDown();
    SetUp();
    Base(PeerSplitCylinder(0, 0, 0, radius, 10, sides));
    // The side face from angle 0 to a quarter turn: its vertices at x >= 0, y >= 0.
    ZYLISpecObject_var quarter = Face([&](const ZYLMathPoint& p) {
      // The corners of this quarter lie at (5, 0) and (0, 5); the small negative limit lets in a
      // zero that was rounded below 0.
      return std::abs(std::hypot(p.GetX(), p.GetY()) - radius) < 1e-6 && p.GetX() > -1e-6 && p.GetY() > -1e-6;
    });
    ZYLISpecObject_var draft = factory->CreateDraft(ZYLPrtFeatureList(), 0, quarter, propagation,
                                                    ZYLISpecObject_var(), pull, ZYLISpecObject_var(), 0, 5, 1);
    // Read before any build: the neutral faces follow from the inputs alone.
    const ZYLListPtrZYLFace neutral = ZYLIDraft_var(draft.Get())->GetNeutralFaces();
    EXPECT_EQ(neutral.Size(), propagation ? sides : 1);
    // A skin of the four faces is no plane: the operator refuses it.
    if (propagation) {
      EXPECT_NE(Raised(draft), nullptr);
    }
  }
}

// Saved and read back, each feature keeps its parameters, its face lists
// (by name), its pulling direction and its solid.
TEST_F(DressUpBuildTest, DressUpsAreReadBackWithTheirInputsAndSolids) {
  // What each kind keeps, read through its interface.
  using Kept = std::function<std::vector<double>(const ZYLISpecObject_var&)>;
  const struct {
    const char* kind;
    // A function and not a finished feature: it has to run after the row's own SetUp and Base,
    // with the factory of that session.
    std::function<ZYLISpecObject_var()> make;
    const char* list;
    Kept kept;
  } rows[] = {
      {"draft",
       [this] {
         const double pull[3] = {0, 0, 1};
         ZYLISpecObject_var draft = SideDraft(0, 5, pull);
         // The length 2 is deliberate input: what counts is that the direction read before saving
         // comes back the same, not that it equals (0, 0, 2).
         ZYLIDraft_var(draft.Get())->ModifyPullingDirection(0, 0, 2);
         return draft;
       },
       "SupportToDraft",
       [](const ZYLISpecObject_var& f) {
         ZYLIDraft_var d(f.Get());
         const ZYLMathDirection pull = d->GetPullingDirection();
         return std::vector<double>{d->GetAngle(), double(d->GetMode()), pull.GetX(), pull.GetY(), pull.GetZ()};
       }},
      {"shell",
       [this] {
         ZYLPrtFeatureList faces;
         faces.Append(Face(AtZ(10)));
         return factory->CreateShell(faces, 1, 0.5);
       },
       "FaceList",
       [](const ZYLISpecObject_var& f) {
         ZYLIShell_var s(f.Get());
         return std::vector<double>{s->GetIntOffset(), s->GetExtOffset()};
       }},
      {"thickness",
       [this] {
         ZYLPrtFeatureList faces;
         faces.Append(Face(AtZ(10)));
         // Two faces, so that the order of the names in the list is compared as well.
         faces.Append(Face(AtX(0)));
         return factory->CreateThickness(faces, 2);
       },
       "FaceList",
       [](const ZYLISpecObject_var& f) { return std::vector<double>{ZYLIThick_var(f.Get())->GetOffset()}; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    TearDown();
    SetUp();
    Base(PeerBox(0, 0, 0, 20, 10, 10));
    ZYLISpecObject_var feature = row.make();
    ASSERT_TRUE(feature);
    ASSERT_EQ(Raised(feature), nullptr);
    // Copied into a string of the test's own, as the feature and its session are gone by the time
    // it is used.
    const std::string name = feature->GetName().ConvertToChar();
    const std::vector<double> kept = row.kept(feature);
    const std::vector<std::string> names = Names(feature, row.list);
    // Without this, two empty lists would count as a match.
    ASSERT_FALSE(names.empty());
    const PeerCounts counts = PeerCountBody(Result(feature));
    const double volume = Volume(Result(feature));
    // The last handler to the feature is dropped before the old session is deleted under it.
    feature = ZYLISpecObject_var();
    ZYLISpecObject_var again = SavedAndReopened(name);
    ASSERT_TRUE(again);
    // Exact equality: the parameters must not change at all on their way through the file. The
    // volume is allowed a relative 1e-6.
    EXPECT_EQ(row.kept(again), kept);
    EXPECT_EQ(Names(again, row.list), names);
    ZYLBody* solid = Result(again);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(PeerCountBody(solid), counts);
    EXPECT_NEAR(PeerVolume(PeerShapeOfBody(solid).shape), volume, 1e-6 * volume);
  }
}

// With "MULTI_RSUR" set, a face added to a thickness carries a tangency
// propagation to resolve with rescue of its initial cells; without it,
// none.
TEST_F(DressUpBuildTest, AFaceAddedToAThicknessUnderMultiRsurCarriesATangencyPropagation) {
  // The switch is global to the process, so its value is remembered and put back.
  const int previous = ZYLPrtMultiRsur;
  for (const int set : {1, 0}) {
    SCOPED_TRACE(set);
    TearDown();
    SetUp();
    Base(cube);
    ZYLPrtFeatureList faces;
    faces.Append(Face(AtZ(10)));
    ZYLISpecObject_var thick = factory->CreateThickness(faces, 2);
    ASSERT_TRUE(thick);
    // Turned on after the feature is created, so it can affect the added side only and not the top
    // face.
    ZYLPrtMultiRsur = set;
    const ZYLISpecObject_var side = Face(AtX(0));
    ZYLIThick_var(thick.Get())->AddFaceToThicken(side);
    // Put back before the checks, because a failing assertion leaves the test at once and would
    // carry the switch into the next one.
    ZYLPrtMultiRsur = previous;
    std::unique_ptr<ZYLPrtFaceFeatures> kept(ZYLIThick_var(thick.Get())->GetThickSpec());
    EXPECT_EQ(kept->Size(), 2);
    // The propagation is looked for on the very face feature that was handed in, not on the
    // thickness.
    ZYLIMfRsurPropagation_var holder(side.Get());
    ASSERT_TRUE(holder);
    ZYLMfPropagation* propagation = holder->GetPropagation();
    if (!set) {
      EXPECT_EQ(propagation, nullptr);
      continue;
    }
    ASSERT_NE(propagation, nullptr);
    EXPECT_EQ(propagation->GetMode(), strMfSBWithAutomaticSecoursInits);
    // The registry's tangency propagation: it cannot resolve yet.
    EXPECT_THROW(propagation->ResolveInitialCells(), ZYLErrorException);
  }
}

// The dimensions shown of a built shell: an outer and an inner one on each
// face of the cube, from the face's middle out by "ExtOffset" and in by
// "IntOffset", with the parameter's constraint, the face's access and the
// face the shell made of it on that side (the removed top: the one before);
// of a thickness: its face, out by "Thickness", with the face it moved.
TEST_F(DressUpBuildTest, ShellAndThicknessDimensionsStandOnTheirFaces) {
  // The map is shared by all tests of the program, so entries left by an earlier one are dropped
  // first.
  testConstraints.clear();
  const struct {
    const char* kind;
    bool shell;
    // The cube's 6 faces with 2 dimensions each make 12 for the shell, the removed top included;
    // the thickness has its one face.
    size_t count;
    std::vector<double> topEnds;  // the end heights placed from the top
  } rows[] = {{"shell", true, 12, {10 + 2, 10 - 1}}, {"thickness", false, 1, {10 + 3}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    TearDown();
    SetUp();
    Base(cube);
    ZYLPrtFeatureList faces;
    faces.Append(Face(AtZ(10)));
    // Inner offset 1 and outer 2 differ, so a mix-up of the two would show in the end heights 12
    // and 9.
    ZYLISpecObject_var feature = row.shell ? factory->CreateShell(faces, 1, 2) : factory->CreateThickness(faces, 3);
    ASSERT_EQ(Raised(feature), nullptr);
    // A constraint showing the first parameter (the shell's "ExtOffset").
    ZYLISpecAttrAccess_var access(feature.Get());
    ZYLICkeParm_var shown(access
                              ->GetSpecObject(row.shell ? ZYLKeySetSolidShaping::GetKeyShellExtOffset(access.Get())
                                                        : ZYLKeySetSolidShaping::GetKeyThicknessThickness(access.Get()))
                              .Get());
    ASSERT_TRUE(shown);
    ZYLSpecObject* type =
        ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestDimCst"), ZYLUnicodeString("TestDimCst"), part, nullptr);
    // The entry's name is the one the constraint is instantiated with below; the constraint finds
    // its data by that name.
    testConstraints["Shown"] = {2, false, {}};
    testConstraintParameters["Shown"] = shown;
    ZYLISpecObject_var constraint(static_cast<ZYLBaseUnknown*>(type->Instanciate(ZYLUnicodeString("Shown"), part)));
    // The constraint hangs below the feature as a descendant; it is not passed to the dimensions
    // in any other way.
    ZYLMfInsertDescendant(feature->GetSpecObject(), constraint, 0);
    ZYLDimSolution solution;
    solution.flags = M_ELEMENTS | M_DIMMATH;
    ZYLIDimVisualization_var(feature.Get())->GetDimSolutions(solution);
    ASSERT_EQ(solution.placed.size(), row.count);
    std::vector<double> topEnds;
    for (size_t i = 0; i < solution.placed.size(); ++i) {
      const ZYLDimMath& geometry = solution.placed[i];
      // In the shell outer and inner dimensions alternate, the outer one first: 0, 2, 4 are outer,
      // 1, 3, 5 inner.
      const bool outer = !row.shell || i % 2 == 0;
      ZYLMathPoint start, end, middle;
      ASSERT_TRUE(geometry.GetPoint(1, start));
      ASSERT_TRUE(geometry.GetPoint(2, end));
      ASSERT_TRUE(geometry.GetPoint(3, middle));
      EXPECT_NEAR(middle.GetZ(), (start.GetZ() + end.GetZ()) / 2, 1e-12);
      // The constraint shows ExtOffset, so it belongs to the outer dimensions; the inner ones must
      // not pick it up.
      EXPECT_EQ(geometry.GetConstraint().Get(), outer ? ZYLIDimCst_var(constraint.Get()).Get() : nullptr);
      ZYLIBRepAccess_var faceAccess(geometry.GetElement(1).Get());
      ASSERT_TRUE(faceAccess);
      // The face made of it lies where the dimension ends (the top has
      // none in the shell: its element is the one before it).
      auto* made = dynamic_cast<ZYLFace*>(geometry.GetElement(2).Get());
      ASSERT_NE(made, nullptr);
      // Of the six middles only the top's lies at z = 10; those of the sides are at z = 5 and the
      // bottom's at 0.
      const bool top = std::abs(start.GetZ() - 10) < kTolerance && std::abs(start.GetX() - 5) < kTolerance;
      if (!(row.shell && top)) {
        ZYLMathPoint onMade;
        ZYLMathVector normal, u, v;
        ASSERT_TRUE(ZYLPrtShellFaceFrame(made, onMade, normal, u, v));
        // Only the distance along the normal is compared. The middles differ in the other
        // directions: an inner side wall runs from z = 1 to 10 with its middle at 5.5, while the
        // dimension stands at 5.
        EXPECT_NEAR((onMade - end) * normal, 0, 1e-9) << i;
      }
      if (top) {
        EXPECT_NEAR(end.GetX(), 5, 1e-12);
        topEnds.push_back(end.GetZ());
      }
    }
    // Guards the loop below, which reads both lists at the same index.
    ASSERT_EQ(topEnds.size(), row.topEnds.size());
    for (size_t i = 0; i < topEnds.size(); ++i) EXPECT_NEAR(topEnds[i], row.topEnds[i], 1e-12);
    // Only the elements asked: no geometry placed.
    ZYLDimSolution elementsOnly;
    // With this flag alone the entries are still made, one for each dimension, but their points
    // stay unset.
    elementsOnly.flags = M_ELEMENTS;
    ZYLIDimVisualization_var(feature.Get())->GetDimSolutions(elementsOnly);
    ASSERT_EQ(elementsOnly.placed.size(), row.count);
    ZYLMathPoint unset;
    EXPECT_FALSE(elementsOnly.placed.front().GetPoint(1, unset));
    // The parameter's elements: the shell's first face with an outer wall
    // and that wall; the thickness's moved top.
    ZYLBaseUnknown_var first, second, third;
    // Fetched by class name, since GetElements for a given parameter is called on the extension
    // itself.
    ZYLBaseUnknown* extension = ZYLFindExtension(static_cast<ZYLBaseUnknown*>(feature->GetSpecObject()),
                                                 row.shell ? "ZYLPrtShellExtDim" : "ZYLPrtThickExtDim");
    if (row.shell) {
      auto* dimensions = dynamic_cast<ZYLPrtShellExtDim*>(extension);
      ASSERT_NE(dimensions, nullptr);
      dimensions->GetElements(shown, first, second, third);
      EXPECT_TRUE(ZYLIBRepAccess_var(first.Get()));
      EXPECT_NE(dynamic_cast<ZYLFace*>(second.Get()), nullptr);
    } else {
      auto* dimensions = dynamic_cast<ZYLPrtThickExtDim*>(extension);
      ASSERT_NE(dimensions, nullptr);
      dimensions->GetElements(shown, first, second, third);
      auto* moved = dynamic_cast<ZYLFace*>(first.Get());
      ASSERT_NE(moved, nullptr);
      ZYLMathPoint onMoved;
      ZYLMathVector normal, u, v;
      ASSERT_TRUE(ZYLPrtShellFaceFrame(moved, onMoved, normal, u, v));
      // The thickness of 3 moved the top from z = 10 to 13, so the face answered is the new one
      // and not the operand's.
      EXPECT_NEAR(onMoved.GetZ(), 13, 1e-9);
    }
    EXPECT_FALSE(third);
  }
  // Both maps outlive the test, and the second one holds a handler to a parameter of this part.
  testConstraints.clear();
  testConstraintParameters.clear();
}

// On a cylinder's side the dimension stands at the middle of the face's
// parameter box and goes out along the radius.
TEST_F(DressUpBuildTest, AThicknessDimensionOnACylindersSideGoesAlongTheRadius) {
  const double radius = 5;
  // Both signs: 1 ends the dimension at radius 6, -1 at radius 4, while it starts on the original
  // side at 5 each time.
  for (const double thickness : {1.0, -1.0}) {
    SCOPED_TRACE(thickness);
    TearDown();
    SetUp();
    Base(PeerCylinder(0, 0, 0, radius, 10));
    ZYLPrtFeatureList side;
    side.Append(Face([&](const ZYLMathPoint& p) { return std::abs(std::hypot(p.GetX(), p.GetY()) - radius) < 1e-6; }));
    ZYLISpecObject_var feature = factory->CreateThickness(side, thickness);
    ZYLMfErrUpdate* error = Raised(feature);
    ASSERT_EQ(error, nullptr) << error->GetDiagnostic(1).ConvertToChar();
    ZYLDimSolution solution;
    // Only the geometry is asked for here, without the elements.
    solution.flags = M_DIMMATH;
    ZYLIDimVisualization_var(feature.Get())->GetDimSolutions(solution);
    ASSERT_EQ(solution.placed.size(), 1u);
    ZYLMathPoint start, end;
    ASSERT_TRUE(solution.placed[0].GetPoint(1, start));
    ASSERT_TRUE(solution.placed[0].GetPoint(2, end));
    EXPECT_NEAR(std::hypot(start.GetX(), start.GetY()), radius, 1e-6);
    EXPECT_NEAR(std::hypot(end.GetX(), end.GetY()), radius + thickness, 1e-6);
    // Start and end at the same height, together with the radii above, leave no part of the
    // dimension along the axis.
    EXPECT_NEAR(end.GetZ(), start.GetZ(), 1e-9);
  }
}

}  // namespace dress_up_build
