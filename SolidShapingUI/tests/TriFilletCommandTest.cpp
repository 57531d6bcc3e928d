// Tritangent fillets created and edited as a user does on a 10 x 2 x 10
// slab: the preselection giving the support faces and the face to remove,
// the face to remove coloured while shown, the shape-mode relimitation
// journaled at each support pick, the repair of a lost face on reopening,
// and the full round of the slab's top against its volume.
#include <cmath>

#include "FaceDressupFixture.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtFacePicks.h"
#include "ZYLIFillet.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMuiFaceColor.h"
#include "ZYLPrtCreateTriFilletCommand.h"
#include "ZYLPrtModifyTriFilletCommand.h"
#include "ZYLPrtTriFilletEdit.h"
#include "ZYLStateEngine.h"

namespace {

// Centres of four faces of the slab, which spans x 0 to 10, y 0 to 2 and z 0 to 10. The tests name
// a face by its centre, so these must change together with the Box call in SetUp.
const ZYLMathPoint kTop(5, 1, 10), kFront(5, 0, 5), kBack(5, 2, 5), kRight(10, 1, 5);

class TriFilletCommandTest : public FaceDressupTest {
 protected:
  void SetUp() override {
    FaceDressupTest::SetUp();
    // Filled before the second header below receives its address. That argument is the sole
    // difference between the two headers, which share one command class.
    _shape = ZYLString("SHAPE");
    ZYLMake<ZYLCommandHeader>("TriFillet", "SolidFeaturesUI", "ZYLPrtCreateTriFilletCommand");
    ZYLMake<ZYLCommandHeader>("ShapeTriFillet", "SolidFeaturesUI", "ZYLPrtCreateTriFilletCommand", &_shape);
    Box(10, 2, 10);
  }
  ZYLPrtModifyTriFilletCommand* Modify() { return Active<ZYLPrtModifyTriFilletCommand>(); }
  // Looked up through the running modify command at each call, and empty when there is none.
  // Asserting on it therefore also proves that Modify() can be dereferenced.
  ZYLITritangentFillet_var Fillet() {
    return Modify() ? ZYLITritangentFillet_var(Modify()->GiveMyFeature().Get()) : ZYLITritangentFillet_var();
  }
  // Adds up the number that starts each line of the list: a line starting with 2 counts for 2, one
  // without a leading number for 0.
  int Faces(ZYLPrtSelectObject* iList) {
    int n = 0;
    for (const std::string& line : Lines(iList)) n += std::atoi(line.c_str());
    return n;
  }
  // 1 when the face at the centre shows the colour of the face to remove.
  int Coloured(const ZYLMathPoint& iCenter) {
    int rgb[3] = {0, 0, 0};
    // The colour must be forced on the face and match exactly; a face with no forced colour gives
    // 0 whatever rgb holds.
    return ZYLMuiForcedColor(FaceAt(iCenter), rgb) && rgb[0] == 200 && rgb[1] == 100 && rgb[2] == 100 ? 1 : 0;
  }
  ZYLString _shape;
};

TEST_F(TriFilletCommandTest, ThePreselectionFillsTheFacesInOrder) {
  // The first two faces become the supports and the third the face to remove, and the state is the
  // one waiting for what is still missing. Four faces are too many: none is taken, and the command
  // waits as if nothing had been selected.
  const struct {
    std::vector<ZYLMathPoint> cso;
    const char* state;
    int supports;
    bool remove;
    int ok;
  } rows[] = {
      {{kFront}, "ObjectState", 1, false, ZYLDlgInsensitive},
      {{kFront, kBack}, "RemoveState", 2, false, ZYLDlgInsensitive},
      {{kFront, kBack, kTop}, "SelectState", 2, true, ZYLDlgSensitive},
      {{kFront, kBack, kTop, kRight}, "ObjectState", 0, false, ZYLDlgInsensitive},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.cso.size());
    // The handlers hold the paths for the whole row, since the elements list carries bare pointers
    // to them.
    std::vector<ZYLHandler<ZYLPathElement>> paths;
    std::vector<ZYLBaseUnknown*> elements;
    for (const ZYLMathPoint& c : row.cso) {
      paths.push_back(PickedAt(c));
      elements.push_back(paths.back().Get());
    }
    // Set before the command starts, because the preselection is read at its start.
    ZYLFrameDriver::Editor()->GetCSO()->SetElements(elements);
    ZYLFrameDriver::StartCommand("TriFillet");
    ASSERT_TRUE(Fillet());
    EXPECT_EQ(Modify()->GetCurrentStateName(), std::string(row.state));
    // Counts the filled support slots, 0 to 2, without saying which one is filled.
    EXPECT_EQ(int(bool(Fillet()->GetFace1())) + int(bool(Fillet()->GetFace2())), row.supports);
    EXPECT_EQ(bool(Fillet()->GetRemoveFace()), row.remove);
    EXPECT_EQ(Faces(Modify()->GetPanel()->GetFaceList()), row.supports);
    EXPECT_EQ(Faces(Modify()->GetPanel()->GetRemoveList()), row.remove ? 1 : 0);
    EXPECT_EQ(Modify()->GetPanel()->GetOKSensitivity(), row.ok);
    ZYLFrameDriver::PressCancel("TriFilletPanel");
    ZYLFrameDriver::Pump();
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_EQ(FeaturesOfType("TritangentFillet"), 0);
    // Emptied so that this row's faces cannot reach the command started by the next one.
    ZYLFrameDriver::Editor()->GetCSO()->Empty();
  }
}

TEST_F(TriFilletCommandTest, TheFaceToRemoveIsColouredWhileShown) {
  // Recording starts before the command, as the creation is journaled as soon as it runs, before
  // any pick.
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("TriFillet");
  ASSERT_TRUE(Fillet());
  const ZYLICallTrac2* created = Last("AddNewTritangentFillet");
  ASSERT_NE(created, nullptr);
  // Three face references and the fillet given back make 4. The references are null here because
  // nothing was preselected.
  EXPECT_EQ(created->GetCount(), 4);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(ReferenceOf(created, i), nullptr);
  // The ordinary kind journals no relimitation at creation, unlike the shape kind tested further
  // down.
  EXPECT_EQ(Count("put_FilletBoundaryRelimitation"), 0);
  ZYLFrameDriver::Pick(PickedAt(kFront).Get());
  ZYLFrameDriver::Pick(PickedAt(kBack).Get());
  EXPECT_EQ(Modify()->GetCurrentStateName(), std::string("RemoveState"));
  ZYLFrameDriver::Pick(PickedAt(kTop).Get());
  EXPECT_EQ(Modify()->GetCurrentStateName(), std::string("SelectState"));
  const ZYLICallTrac2* put = Last("put_FaceToRemove");
  ASSERT_NE(put, nullptr);
  EXPECT_NE(ReferenceOf(put, 1), nullptr);
  EXPECT_EQ(Coloured(kTop), 1);
  EXPECT_EQ(Modify()->GetPanel()->GetOKSensitivity(), ZYLDlgSensitive);
  // Another face to remove: the first loses its colour.
  Modify()->GetPanel()->GetRemoveList()->GetEditor()->UserSelect(0);
  ZYLFrameDriver::Pump();
  // Selecting in the removal list takes the command back to the state that picks this face, so the
  // next pick replaces the face instead of adding one.
  ASSERT_EQ(Modify()->GetCurrentStateName(), std::string("RemoveState"));
  ZYLFrameDriver::Pick(PickedAt(kRight).Get());
  EXPECT_EQ(Coloured(kTop), 0);
  EXPECT_EQ(Coloured(kRight), 1);
  // One record for the top and one for the right face, while the panel's list still holds a single
  // face.
  EXPECT_EQ(Count("put_FaceToRemove"), 2);
  EXPECT_EQ(Faces(Modify()->GetPanel()->GetRemoveList()), 1);
  ZYLFrameDriver::PressCancel("TriFilletPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Coloured(kRight), 0);
  EXPECT_EQ(FeaturesOfType("TritangentFillet"), 0);
}

TEST_F(TriFilletCommandTest, AFullRoundOfTheTopRemovesItsCorners) {
  ZYLFrameDriver::StartCommand("TriFillet");
  ASSERT_TRUE(Fillet());
  // The order matters: two supports first, then the face to remove.
  for (const ZYLMathPoint& c : {kFront, kBack, kTop}) ZYLFrameDriver::Pick(PickedAt(c).Get());
  ZYLFrameDriver::PressOK("TriFilletPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ASSERT_EQ(FeaturesOfType("TritangentFillet"), 1);
  // The round is tangent to both sides, 2 apart, so its radius is 1. In section it replaces the
  // top 2 x 1 strip by a half disc: 20 - 2 + pi/2. Over the length of 10 this gives 180 + 5 pi,
  // about 195.71, against 200 for the whole slab.
  const double expected = 180 + 5 * M_PI;
  EXPECT_NEAR(CurrentVolume(), expected, 1e-6 * expected);
  EXPECT_EQ(Coloured(kTop), 0);
}

// A face off the body is refused and leaves the highlighted set, in both
// states that pick.
TEST_F(TriFilletCommandTest, AFaceOffTheBodyIsRefused) {
  ZYLFrameDriver::StartCommand("TriFillet");
  ASSERT_TRUE(Fillet());
  for (const char* state : {"ObjectState", "RemoveState"}) {
    SCOPED_TRACE(state);
    // Cleared on each pass, so the comparison below sees only the message of this pick.
    ZYLDlgNotify::Reset();
    auto off = PickedAt(kTop, false);
    ZYLFrameDriver::Pick(off.Get());
    EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp7"});
    EXPECT_FALSE(ZYLFrameDriver::Editor()->GetHSO()->IsPresent(off.Get()));
    EXPECT_FALSE(Fillet()->GetRemoveFace());
    // The remove-face pick leads on to "SelectState" whatever it gave.
    EXPECT_EQ(Modify()->GetCurrentStateName(), std::string(Fillet()->GetFace1() ? "SelectState" : "ObjectState"));
    // True on the first pass only: the two supports picked here bring the command to "RemoveState"
    // for the second pass.
    if (!Fillet()->GetFace1()) {
      EXPECT_FALSE(Fillet()->GetFace2());
      ZYLFrameDriver::Pick(PickedAt(kFront).Get());
      ZYLFrameDriver::Pick(PickedAt(kBack).Get());
    }
  }
  ZYLFrameDriver::PressCancel("TriFilletPanel");
}

// Shape kind: each support pick applies the combo's relimitation and
// journals it.
TEST_F(TriFilletCommandTest, AShapeKindCommandJournalsTheRelimitationAtEachSupportPick) {
  ZYLISpecObject_var fillet = Factory()->CreateFillet(ZYLISpecObject_var(), ZYLISpecObject_var(),
                                                      ZYLISpecObject_var(), ZYLISpecObject_var());
  ASSERT_TRUE(fillet);
  // Set before the command starts, so that the panel is seen to open on the fillet's own value and
  // the combo choice below is a real change.
  ZYLIFillet_var(fillet.Get())->ModifyBoundariesRelimitation(2);
  ZYLExecLogJournal::StartRecording();
  // Built by hand to run the modify command without a creation around it. The engine takes the
  // creation reference, so the test does not release it.
  auto* modify = new ZYLPrtModifyTriFilletCommand(1, &_shape);
  modify->SetFillet(fillet);
  ZYLStateEngine::StartCommand(modify);
  ZYLFrameDriver::Pump();
  ASSERT_EQ(Modify(), modify);
  EXPECT_EQ(modify->GetPanel()->GetCurrentBoundaryRelimitation(), 2);
  // Taken as a baseline, so the count below does not depend on what the start itself journals.
  const int atStart = Count("put_FilletBoundaryRelimitation");
  modify->GetPanel()->GetBoundaryCombo()->UserSelect(2);
  ZYLFrameDriver::Pump();
  // Three numberings meet here: entry 2 of the combo sets 3 on the fillet and is journaled as 4.
  EXPECT_EQ(ZYLIFillet_var(fillet.Get())->GetBoundariesRelimitation(), 3);
  EXPECT_EQ(Last("put_FilletBoundaryRelimitation")->GetArgument(1)->_integer, 4);
  ZYLFrameDriver::Pick(PickedAt(kFront).Get());
  ZYLFrameDriver::Pick(PickedAt(kBack).Get());
  // One record for the combo choice and one for each of the two support picks.
  EXPECT_EQ(Count("put_FilletBoundaryRelimitation"), atStart + 3);
  EXPECT_EQ(Last("put_FilletBoundaryRelimitation")->GetArgument(1)->_integer, 4);
  ZYLFrameDriver::PressCancel("TriFilletPanel");
}

TEST_F(TriFilletCommandTest, AnEditedFilletLosesTheFaceThatNoLongerResolves) {
  // Only the second support is lost; the first support and the face to remove must survive the
  // reopening.
  ZYLISpecObject_var fillet =
      Factory()->CreateFillet(FaceReference(kFront), LostFace(), FaceReference(kTop), ZYLISpecObject_var());
  ASSERT_TRUE(fillet);
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::DoubleClick(PathTo(fillet.Get()).Get());
  ZYLFrameDriver::Pump();
  ZYLPrtModifyTriFilletCommand* modify = Modify();
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(modify->GetMode(), 0);
  // The double-click runs an edit command, and the modify command found above is the active one
  // inside it.
  EXPECT_NE(dynamic_cast<ZYLPrtEditTriFilletCommand*>(ZYLFrameDriver::CurrentCommand()), nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp8 0 1"});
  EXPECT_TRUE(Fillet()->GetFace1());
  EXPECT_FALSE(Fillet()->GetFace2());
  EXPECT_TRUE(Fillet()->GetRemoveFace());
  EXPECT_EQ(Faces(modify->GetPanel()->GetFaceList()), 1);
  EXPECT_EQ(Faces(modify->GetPanel()->GetRemoveList()), 1);
  ZYLFrameDriver::PressCancel("TriFilletPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

TEST_F(TriFilletCommandTest, AShapeFilletRefusesABodysFace) {
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("ShapeTriFillet");
  // The shape kind makes no fillet at its start: it waits for a usable face first, so a refused
  // pick leaves nothing to undo.
  ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "SelFace");
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::Pick(PickedAt(kTop).Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp7"});
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelFace");
  EXPECT_EQ(Count("AddNewTritangentFillet"), 0);
  // A pick without a face makes nothing either.
  ZYLFrameDriver::Pick(ZYLMake<ZYLPathElement>(PartFeature()).Get());
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SelFace");
  EXPECT_EQ(Count("AddNewTritangentFillet"), 0);
  EXPECT_EQ(FeaturesOfType("TritangentFillet"), 0);
  ZYLFrameDriver::EndContext();
}

// Edited, a fillet outside a body (its father the part, as a surface
// feature's) runs in shape kind with its input shown in its place; OK and
// Cancel both show the fillet again and hide its input.
TEST_F(TriFilletCommandTest, AnEditedFilletOutsideABodySwapsItsInputOnScreenUntilItEnds) {
  ZYLISpecObject_var fillet =
      Factory()->CreateFillet(FaceReference(kFront), FaceReference(kBack), FaceReference(kTop), ZYLISpecObject_var());
  ASSERT_TRUE(fillet);
  // The factory's fillet is moved under the part by hand, and the next line checks that it now
  // counts as outside a body.
  fillet->GetSpecObject()->SetFather(part->GetPart(), 1);
  ASSERT_EQ(ZYLPrtInsideABody(fillet), 0);
  ZYLIGraphicProperties_var filletShown(fillet.Get());
  ZYLIGraphicProperties_var inputShown(ZYLPrtInputShapeOf(fillet).Get());
  ASSERT_TRUE(filletShown);
  ASSERT_TRUE(inputShown);
  for (const bool ok : {true, false}) {
    // Both states are set again on each pass, so the Cancel pass does not rest on what OK left
    // behind.
    filletShown->SetShowAttr(ZYLShowStateShown);
    inputShown->SetShowAttr(ZYLShowStateHidden);
    ZYLFrameDriver::DoubleClick(PathTo(fillet.Get()).Get());
    ZYLFrameDriver::Pump();
    ZYLPrtModifyTriFilletCommand* modify = Modify();
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(modify->GetContextKind(), 1);
    EXPECT_EQ(filletShown->GetShowAttr(), ZYLShowStateHidden) << ok;
    EXPECT_EQ(inputShown->GetShowAttr(), ZYLShowStateShown) << ok;
    ok ? ZYLFrameDriver::PressOK("TriFilletPanel") : ZYLFrameDriver::PressCancel("TriFilletPanel");
    ZYLFrameDriver::Pump();
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_EQ(filletShown->GetShowAttr(), ZYLShowStateShown) << ok;
    EXPECT_EQ(inputShown->GetShowAttr(), ZYLShowStateHidden) << ok;
  }
  // Takes back the father set by hand above before the fixture is torn down.
  fillet->GetSpecObject()->SetFather(nullptr, 1);
}

}  // namespace
