// Face-face fillets created and edited as a user does on a 10 box: the
// picks that fill, withdraw, ignore or refuse faces, the preselection, the
// creation record, shape mode refusing a body's face, OK storing the
// radius, the repair of a lost face on reopening, the solid against the
// peer's fillet of the faces' edge.
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>

#include "FaceDressupFixture.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLIFillet.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLPrtCreateFaceFilletCommand.h"
#include "ZYLPrtFaceFilletEdit.h"
#include "ZYLPrtModifyFaceFilletCommand.h"
#include "ZYLStateEngine.h"

namespace {

// These are the centres of four faces of the default box, which FaceAt matches within 1e-6. They
// hold only for 10 x 10 x 10: with an x size of 20 the top's centre would be (10, 5, 10), and
// PickedAt(kTop) would find no face.
const ZYLMathPoint kTop(5, 5, 10), kFront(5, 0, 5), kRight(10, 5, 5), kBack(5, 10, 5);

// Runs the face fillet command by header name on the default box. The tests then reach the
// feature, its state and its panel through the modify command that is the active leaf.
class FaceFilletCommandTest : public FaceDressupTest {
 protected:
  void SetUp() override {
    // The base step comes first because it writes the PrtFilletInp texts that Messages() is
    // compared with. Number 8 alone has the parameters /p1 and /p2.
    FaceDressupTest::SetUp();
    // The second header below is given the address of this string, so it is a member and outlives
    // SetUp.
    _shape = ZYLString("SHAPE");
    ZYLMake<ZYLCommandHeader>("FaceFillet", "SolidFeaturesUI", "ZYLPrtCreateFaceFilletCommand");
    // Both headers name the same command class; only the extra argument sets the shape mode apart.
    ZYLMake<ZYLCommandHeader>("ShapeFaceFillet", "SolidFeaturesUI", "ZYLPrtCreateFaceFilletCommand", &_shape);
    Box();
  }
  // Looked up afresh at each call, and null when no command runs or the active leaf is of another
  // type.
  ZYLPrtModifyFaceFilletCommand* Modify() { return Active<ZYLPrtModifyFaceFilletCommand>(); }
  // Empty when no modify command is active, so ASSERT_TRUE(Fillet()) checks both that the command
  // got that far and that it holds a face fillet.
  ZYLIFaceFillet_var Fillet() {
    return Modify() ? ZYLIFaceFillet_var(Modify()->GiveMyFeature().Get()) : ZYLIFaceFillet_var();
  }
  // Adds up the leading numbers of the lines that contain "Face": a line "2 Faces" counts 2, while
  // a line without that word or without a leading number counts 0. The modify command must be
  // active, as its panel is read unchecked.
  int FaceLines() {
    const std::vector<std::string> lines = Lines(Modify()->GetPanel()->GetFaceList());
    int n = 0;
    for (const std::string& line : lines) n += line.find("Face") != std::string::npos ? std::atoi(line.c_str()) : 0;
    return n;
  }
  ZYLString _shape;
};

TEST_F(FaceFilletCommandTest, APartFilletIsCreatedEmptyAndJournaled) {
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("FaceFillet");
  ASSERT_TRUE(Fillet());
  EXPECT_FALSE(Fillet()->GetFace1());
  EXPECT_FALSE(Fillet()->GetFace2());
  EXPECT_DOUBLE_EQ(Fillet()->GetRadius(), 5.0);
  const ZYLICallTrac2* created = Last("AddNewFaceFillet");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetCount(), 4);
  ASSERT_EQ(created->GetArgumentCount(), 3);
  // An unset face is still recorded as a reference argument, with a null element; ReferenceOf
  // itself fails the test if the argument is not a reference.
  EXPECT_EQ(ReferenceOf(created, 1), nullptr);
  EXPECT_EQ(ReferenceOf(created, 2), nullptr);
  EXPECT_DOUBLE_EQ(created->GetArgument(3)->_real, 5.0);
  EXPECT_TRUE(created->HasResult());
  EXPECT_EQ(Count("put_FilletBoundaryRelimitation"), 0);
  // OK stays closed until both faces are set.
  EXPECT_EQ(Modify()->GetPanel()->GetOKSensitivity(), ZYLDlgInsensitive);
  // The feature has existed since the command started, so Cancel has to remove it; the count of 0
  // below checks that.
  ZYLFrameDriver::PressCancel("FaceFilletPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(FeaturesOfType("FaceFillet"), 0);
}

// Each pick in turn, with the faces held afterwards, the line count and
// the record it leaves.
TEST_F(FaceFilletCommandTest, PicksFillWithdrawAndIgnoreFaces) {
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("FaceFillet");
  ASSERT_TRUE(Fillet());
  // The rows build on each other and must keep their order: each pick starts from the faces the
  // row before left. In the fourth row only the second face is held, and picking it again
  // withdraws it rather than filling the empty first place.
  const struct {
    const char* what;
    ZYLMathPoint face;
    bool first, second;
    const char* record;  // null: no new face record
    bool nullReference;
    const char* state;
  } rows[] = {
      {"empty: first", kTop, true, false, "put_FirstFace", false, "ObjectState"},
      {"second", kFront, true, true, "put_SecondFace", false, "SelectState"},
      {"first again: removed", kTop, false, true, "put_FirstFace", true, "ObjectState"},
      {"only the second, again: removed", kFront, false, false, "put_SecondFace", true, "ObjectState"},
      {"refill the first", kTop, true, false, "put_FirstFace", false, "ObjectState"},
      {"refill the second", kRight, true, true, "put_SecondFace", false, "SelectState"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // From the resting state the face list is clicked to pick again.
    if (Modify()->GetCurrentStateName() == std::string("SelectState")) {
      // Completing the pair leaves the command in SelectState, so the third row, for example,
      // needs this click before its pick can withdraw the top.
      Modify()->GetPanel()->GetFaceList()->GetEditor()->UserSelect(0);
      ZYLFrameDriver::Pump();
      ASSERT_EQ(Modify()->GetCurrentStateName(), std::string("ObjectState"));
    }
    // Taken after the click on the list, so that only the pick's own record is counted.
    const size_t before = ZYLExecLogJournal::GetRecords().size();
    ZYLFrameDriver::Pick(PickedAt(row.face).Get());
    EXPECT_EQ(bool(Fillet()->GetFace1()), row.first);
    EXPECT_EQ(bool(Fillet()->GetFace2()), row.second);
    EXPECT_EQ(FaceLines(), int(row.first) + int(row.second));
    ASSERT_EQ(ZYLExecLogJournal::GetRecords().size(), before + 1);
    const ZYLICallTrac2* record = ZYLExecLogJournal::GetRecords().back().Get();
    EXPECT_EQ(record->GetMethodName(), row.record);
    // Withdrawing a face is recorded by the same method as setting it, with a null reference.
    EXPECT_EQ(ReferenceOf(record, 1) == nullptr, row.nullReference);
    EXPECT_EQ(Modify()->GetPanel()->GetOKSensitivity(),
              row.first && row.second ? ZYLDlgSensitive : ZYLDlgInsensitive);
    EXPECT_EQ(Modify()->GetCurrentStateName(), std::string(row.state));
  }
  // A third face while both are set: ignored.
  Modify()->GetPanel()->GetFaceList()->GetEditor()->UserSelect(0);
  ZYLFrameDriver::Pump();
  // The top and the right face are held here. Their objects are compared by address, so replacing
  // one with an equal reference would also fail.
  const ZYLSpecObject* first = Fillet()->GetFace1()->GetSpecObject();
  const ZYLSpecObject* second = Fillet()->GetFace2()->GetSpecObject();
  const size_t before = ZYLExecLogJournal::GetRecords().size();
  ZYLFrameDriver::Pick(PickedAt(kBack).Get());
  EXPECT_EQ(Fillet()->GetFace1()->GetSpecObject(), first);
  EXPECT_EQ(Fillet()->GetFace2()->GetSpecObject(), second);
  EXPECT_EQ(ZYLExecLogJournal::GetRecords().size(), before);
  ZYLFrameDriver::PressCancel("FaceFilletPanel");
}

TEST_F(FaceFilletCommandTest, TwoPreselectedFacesOnTheBodyCompleteTheFillet) {
  // The selection must be in place before the command starts, since no pick follows: the command
  // takes both faces from it and goes straight to SelectState.
  ZYLFrameDriver::Editor()->GetCSO()->SetElements({PickedAt(kTop).Get(), PickedAt(kFront).Get()});
  ZYLFrameDriver::StartCommand("FaceFillet");
  ASSERT_TRUE(Fillet());
  EXPECT_TRUE(Fillet()->GetFace1());
  EXPECT_TRUE(Fillet()->GetFace2());
  EXPECT_EQ(Modify()->GetCurrentStateName(), std::string("SelectState"));
  EXPECT_EQ(Modify()->GetPanel()->GetOKSensitivity(), ZYLDlgSensitive);
  EXPECT_EQ(FaceLines(), 2);
  ZYLFrameDriver::PressCancel("FaceFilletPanel");
}

TEST_F(FaceFilletCommandTest, AFaceOffTheBodyIsRefusedAndLeavesTheHighlightedSet) {
  ZYLFrameDriver::StartCommand("FaceFillet");
  ASSERT_TRUE(Fillet());
  // One accepted face comes first, so the test also shows that the refusal leaves it alone.
  ZYLFrameDriver::Pick(PickedAt(kTop).Get());
  ZYLDlgNotify::Reset();
  // The same front face as in the other tests, but its path lacks the body element. The path is
  // kept in a variable because the highlighted set is asked about this very object.
  auto off = PickedAt(kFront, false);
  ZYLFrameDriver::Pick(off.Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp7"});
  EXPECT_FALSE(ZYLFrameDriver::Editor()->GetHSO()->IsPresent(off.Get()));
  EXPECT_TRUE(Fillet()->GetFace1());
  EXPECT_FALSE(Fillet()->GetFace2());
  EXPECT_EQ(FaceLines(), 1);
  ZYLFrameDriver::PressCancel("FaceFilletPanel");
}

// Shape mode: a face of a feature inside a body is refused, nothing is
// made or recorded, another face is awaited.
TEST_F(FaceFilletCommandTest, AShapeFilletRefusesABodysFace) {
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("ShapeFaceFillet");
  // No fillet exists yet, so Modify() would be null; the creation command itself is the current
  // one and waits in SelFace.
  auto* creation = dynamic_cast<ZYLPrtCreateFaceFilletCommand*>(ZYLFrameDriver::CurrentCommand());
  ASSERT_NE(creation, nullptr);
  EXPECT_EQ(creation->GetKind(), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelFace");
  ZYLDlgNotify::Reset();
  auto picked = PickedAt(kTop);
  ZYLFrameDriver::Pick(picked.Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp7"});
  EXPECT_FALSE(creation->GetFillet());
  EXPECT_FALSE(ZYLFrameDriver::Editor()->GetHSO()->IsPresent(picked.Get()));
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelFace");
  EXPECT_EQ(Count("AddNewFaceFillet"), 0);
  EXPECT_EQ(FeaturesOfType("FaceFillet"), 0);
  // A pick without a face makes nothing either.
  auto path = ZYLMake<ZYLPathElement>(PartFeature());
  // This path holds the part alone, with no face element at its end.
  ZYLFrameDriver::Pick(path.Get());
  EXPECT_FALSE(creation->GetFillet());
  EXPECT_EQ(Count("AddNewFaceFillet"), 0);
  // The creation command is still waiting for a face, so the test ends it through the frame.
  ZYLFrameDriver::EndContext();
}

// Radius 3 between the top and the front: the peer's fillet of their
// edge; the next fillet starts at 3, its record carrying 3.
TEST_F(FaceFilletCommandTest, TheConfirmedFilletMatchesThePeerAndItsRadiusIsTheNextDefault) {
  ZYLFrameDriver::StartCommand("FaceFillet");
  ASSERT_TRUE(Fillet());
  ZYLFrameDriver::Pick(PickedAt(kTop).Get());
  ZYLFrameDriver::Pick(PickedAt(kFront).Get());
  // The radius is set on the feature itself and not through the panel; OK must still keep it as
  // the next default.
  Fillet()->ModifyRadius(3);
  ZYLFrameDriver::PressOK("FaceFilletPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ASSERT_EQ(FeaturesOfType("FaceFillet"), 1);
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
  BRepFilletAPI_MakeFillet peer(box);
  // The top (z = 10) and the front (y = 0) meet along this edge, from (0, 0, 10) to (10, 0, 10).
  peer.Add(3, PeerEdgeOfShape(box, ZYLMathPoint(0, 0, 10), ZYLMathPoint(10, 0, 10)));
  peer.Build();
  ASSERT_TRUE(peer.IsDone());
  const double expected = PeerVolume(peer.Shape());
  // The tolerance is relative. The rounding removes 10 * (9 - 9π/4), about 19.3, so some 980.7 is
  // expected, within about 0.001. The -1 and -2 that CurrentVolume answers on failure cannot pass.
  EXPECT_NEAR(CurrentVolume(), expected, 1e-6 * expected);

  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("FaceFillet");
  ASSERT_TRUE(Fillet());
  EXPECT_DOUBLE_EQ(Fillet()->GetRadius(), 3.0);
  EXPECT_DOUBLE_EQ(Last("AddNewFaceFillet")->GetArgument(3)->_real, 3.0);
  ZYLFrameDriver::PressCancel("FaceFilletPanel");
  ZYLFrameDriver::Pump();
  // Cancel removes only the second fillet; the confirmed one stays.
  EXPECT_EQ(FeaturesOfType("FaceFillet"), 1);
}

// Edited, a fillet whose second face is lost: the modify command runs in
// mode 0, part kind, the face cleared, "PrtFilletInp8" with 0 and 1.
TEST_F(FaceFilletCommandTest, AnEditedFilletLosesTheFaceThatNoLongerResolves) {
  // The fillet is built by the factory, without the command, so its second reference can name a
  // face the pad does not have.
  ZYLISpecObject_var fillet = Factory()->CreateFillet(FaceReference(kTop), LostFace(), 2.0, ZYLISpecObject_var());
  ASSERT_TRUE(fillet);
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::DoubleClick(PathTo(fillet.Get()).Get());
  ZYLFrameDriver::Pump();
  ZYLPrtModifyFaceFilletCommand* modify = Modify();
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(modify->GetMode(), 0);
  EXPECT_EQ(modify->GetContextKind(), 0);
  // The edit command is the current one while the modify command runs as its active leaf, which is
  // why Modify() finds it.
  EXPECT_NE(dynamic_cast<ZYLPrtEditFaceFilletCommand*>(ZYLFrameDriver::CurrentCommand()), nullptr);
  // The catalogue text "PrtFilletInp8 /p1 /p2" with its two parameters filled in.
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp8 0 1"});
  EXPECT_TRUE(Fillet()->GetFace1());
  EXPECT_FALSE(Fillet()->GetFace2());
  EXPECT_EQ(FaceLines(), 1);
  EXPECT_EQ(modify->GetDisplayerCount(), 1);
  ZYLFrameDriver::PressCancel("FaceFilletPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

// Edited, a fillet outside a body (its father the part, as a surface
// feature's) runs in shape kind with its input shown in its place; OK and
// Cancel both show the fillet again and hide its input.
TEST_F(FaceFilletCommandTest, AnEditedFilletOutsideABodySwapsItsInputOnScreenUntilItEnds) {
  ZYLISpecObject_var fillet = Factory()->CreateFillet(FaceReference(kTop), FaceReference(kFront), 2.0, ZYLISpecObject_var());
  ASSERT_TRUE(fillet);
  // Moving the fillet under the part takes it out of the body; the next check makes sure of this
  // before the shape kind is relied on.
  fillet->GetSpecObject()->SetFather(part->GetPart(), 1);
  ASSERT_EQ(ZYLPrtInsideABody(fillet), 0);
  ZYLIGraphicProperties_var filletShown(fillet.Get());
  ZYLIGraphicProperties_var inputShown(ZYLPrtInputShapeOf(fillet).Get());
  ASSERT_TRUE(filletShown);
  ASSERT_TRUE(inputShown);
  for (const bool ok : {true, false}) {
    // Both attributes are set again in each pass, so the Cancel pass does not depend on what the
    // OK pass left on screen.
    filletShown->SetShowAttr(ZYLShowStateShown);
    inputShown->SetShowAttr(ZYLShowStateHidden);
    ZYLFrameDriver::DoubleClick(PathTo(fillet.Get()).Get());
    ZYLFrameDriver::Pump();
    ZYLPrtModifyFaceFilletCommand* modify = Modify();
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(modify->GetContextKind(), 1);
    EXPECT_EQ(filletShown->GetShowAttr(), ZYLShowStateHidden) << ok;
    EXPECT_EQ(inputShown->GetShowAttr(), ZYLShowStateShown) << ok;
    ok ? ZYLFrameDriver::PressOK("FaceFilletPanel") : ZYLFrameDriver::PressCancel("FaceFilletPanel");
    ZYLFrameDriver::Pump();
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_EQ(filletShown->GetShowAttr(), ZYLShowStateShown) << ok;
    EXPECT_EQ(inputShown->GetShowAttr(), ZYLShowStateHidden) << ok;
  }
  // Takes back the father set by hand above before the fixture is torn down.
  fillet->GetSpecObject()->SetFather(nullptr, 1);
}

}  // namespace
