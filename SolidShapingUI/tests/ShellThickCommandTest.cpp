// Shells and thicknesses created and edited as a user does on a 10 box:
// faces toggled by picks and journaled, the thickness check of the shell
// panel, lost faces reported once on reopening, OK storing the defaults
// the next creation and its record start from, an interrupted creation
// leaving nothing, the solids against the peer.
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopExp_Explorer.hxx>
#include <BRepGProp_Face.hxx>

#include "FaceDressupFixture.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLIShellFeatures.h"
#include "ZYLPrtCreateShellCom.h"
#include "ZYLPrtCreateThickCom.h"
#include "ZYLPrtEditCmd.h"
#include "ZYLStateEngine.h"

namespace {

// Centres of the top face, at z 10, and of the front face, at y 0, of the 10 box. The picks and
// face references below name a face by such a point.
const ZYLMathPoint kTop(5, 5, 10), kFront(5, 0, 5);

class ShellThickCommandTest : public FaceDressupTest {
 protected:
  void SetUp() override {
    FaceDressupTest::SetUp();
    // Both headers are made before a test runs because StartCommand finds a command by the name
    // given first here.
    ZYLMake<ZYLCommandHeader>("Shell", "SolidFeaturesUI", "ZYLPrtCreateShellCom");
    ZYLMake<ZYLCommandHeader>("Thickness", "SolidFeaturesUI", "ZYLPrtCreateThickCom");
    Box();
  }
  // Null unless a shell command is active. The helpers below test Shell() and Thick() to tell
  // which of the two commands is running.
  ZYLPrtModifyShellCom* Shell() { return Active<ZYLPrtModifyShellCom>(); }
  ZYLPrtModifyThickCom* Thick() { return Active<ZYLPrtModifyThickCom>(); }
  // Sums the number each list line starts with, so a line starting with 3 counts as three faces.
  // atoi gives 0 for a line with no leading number, which then adds nothing.
  int FaceLines(ZYLPrtSelectObject* iList) {
    int n = 0;
    for (const std::string& line : Lines(iList)) n += std::atoi(line.c_str());
    return n;
  }
  // The count as the panel shows it. With neither command active it is -1, so a command that
  // failed to start can't pass for an empty list.
  int ListedFaces() {
    if (Shell()) return FaceLines(Shell()->GetPanel()->GetFaceList());
    if (Thick()) return FaceLines(Thick()->GetPanel()->GetFaceList());
    return -1;
  }
  // The count as the feature holds it, read apart from the panel so that the two can be compared.
  // The spec object returned is owned here and freed on return; -1 again means neither command is
  // active.
  int HeldFaces() {
    std::unique_ptr<ZYLPrtFaceFeatures> faces(Shell()   ? ZYLIShell_var(Shell()->GiveMyFeature().Get())->GetShellSpec()
                                              : Thick() ? ZYLIThick_var(Thick()->GiveMyFeature().Get())->GetThickSpec()
                                                        : nullptr);
    return faces ? faces->Size() : -1;
  }
  void WithdrawFromAnEditedFeatureWithALostFace(bool iShell);
};

// What differs between the two commands for the shared rows.
struct Kind {
  // The name given to StartCommand, also used as the trace label when a row fails.
  const char* header;
  const char* panel;
  const char* type;
  // Names of the journal records that a pick writes when it adds a face and when it takes one
  // away.
  const char* add;
  const char* withdraw;
};
// The shell must stay first: the interruption test compares a row's address with the first entry
// to choose the other command.
const Kind kKinds[] = {
    {"Shell", "ShellPanel", "Shell", "AddFaceToRemove", "WithdrawFaceToRemove"},
    {"Thickness", "ThickPanel", "Thickness", "AddFaceToThicken", "WithdrawFaceToThicken"},
};

TEST_F(ShellThickCommandTest, AFacePickedTwiceIsAddedThenWithdrawn) {
  for (const auto& kind : kKinds) {
    SCOPED_TRACE(kind.header);
    // Recording has to be on before the picks, since their records are read back with Last at the
    // end of the round.
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::StartCommand(kind.header);
    // Also guards the next line: with no command active the count is -1 and the test stops before
    // Thick() is dereferenced.
    ASSERT_EQ(HeldFaces(), 0);
    // The two panels have different types, so one branch is cast to the common base to give the
    // conditional a single type.
    auto* panel = Shell() ? static_cast<ZYLDlgDialog*>(Shell()->GetPanel()) : Thick()->GetPanel();
    // A thickness without faces can't be confirmed, so OK follows the count: off at 0, on at 1,
    // off again after the second pick.
    if (Thick()) {
      EXPECT_EQ(panel->GetOKSensitivity(), ZYLDlgInsensitive);
    }
    ZYLFrameDriver::Pick(PickedAt(kTop).Get());
    EXPECT_EQ(HeldFaces(), 1);
    EXPECT_EQ(ListedFaces(), 1);
    EXPECT_TRUE(ZYLFrameDriver::Editor()->GetHSO()->GetSize() > 0);
    if (Thick()) {
      EXPECT_EQ(panel->GetOKSensitivity(), ZYLDlgSensitive);
    }
    ZYLFrameDriver::Pick(PickedAt(kTop).Get());
    EXPECT_EQ(HeldFaces(), 0);
    EXPECT_EQ(ListedFaces(), 0);
    if (Thick()) {
      EXPECT_EQ(panel->GetOKSensitivity(), ZYLDlgInsensitive);
    }
    const ZYLICallTrac2* added = Last(kind.add);
    const ZYLICallTrac2* withdrawn = Last(kind.withdraw);
    ASSERT_NE(added, nullptr);
    ASSERT_NE(withdrawn, nullptr);
    EXPECT_EQ(ReferenceOf(added, 1), ReferenceOf(withdrawn, 1));
    // The equality above would also hold for two null references, so one of them is checked to be
    // a real face.
    EXPECT_NE(ReferenceOf(added, 1), nullptr);
    ZYLFrameDriver::PressCancel(kind.panel);
    ZYLFrameDriver::Pump();
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    // The feature exists from the start of the command, so Cancel has to remove it and not just
    // close the panel.
    EXPECT_EQ(FeaturesOfType(kind.type), 0);
  }
}

TEST_F(ShellThickCommandTest, AFaceOffTheBodyIsRefused) {
  for (const auto& kind : kKinds) {
    SCOPED_TRACE(kind.header);
    ZYLFrameDriver::StartCommand(kind.header);
    ZYLDlgNotify::Reset();
    // Kept in a variable because the same element is looked up in the highlighted set after the
    // pick.
    auto off = PickedAt(kTop, false);
    ZYLFrameDriver::Pick(off.Get());
    // Comparing the whole list checks both the message and that it came just once.
    EXPECT_EQ(Messages(), std::vector<std::string>{"PrtFilletInp7"});
    EXPECT_FALSE(ZYLFrameDriver::Editor()->GetHSO()->IsPresent(off.Get()));
    EXPECT_EQ(HeldFaces(), 0);
    ZYLFrameDriver::PressCancel(kind.panel);
    ZYLFrameDriver::Pump();
  }
}

TEST_F(ShellThickCommandTest, ThicknessesThatCancelOutAreWarnedOnceAndKept) {
  ZYLFrameDriver::StartCommand("Shell");
  ZYLIShell_var shell(Shell()->GiveMyFeature().Get());
  ASSERT_TRUE(shell);
  const struct {
    // Each row sums to zero: 0 + 0, and 2 + -2.
    double inner, outer;
  } rows[] = {{0, 0}, {2, -2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.inner);
    // The outer first: the pair is met at the inner's change.
    shell->ModifyExtOffset(row.outer);
    // Drops whatever the outer's change may have raised, so the list compared below belongs to the
    // inner's change alone.
    ZYLDlgNotify::Reset();
    shell->ModifyIntOffset(row.inner);
    ZYLFrameDriver::Pump();
    EXPECT_EQ(Messages(), std::vector<std::string>{"PrtShellInp2"});
    // The warning doesn't roll anything back: both values stay as entered.
    EXPECT_DOUBLE_EQ(shell->GetIntOffset(), row.inner);
    EXPECT_DOUBLE_EQ(shell->GetExtOffset(), row.outer);
    // Moves the pair off zero before the next row. After the first row it is 0 and 1; the second
    // row's outer then makes it 0 and -2, and only the inner of 2 cancels it.
    shell->ModifyExtOffset(1);
  }
  ZYLFrameDriver::PressCancel("ShellPanel");
}

// Reopened with a lost face: said once, the face kept.
TEST_F(ShellThickCommandTest, AnEditedFeatureWithALostFaceSaysSoOnce) {
  ZYLPrtFeatureList faces;
  faces.Append(FaceReference(kTop));
  faces.Append(LostFace());
  // Both features are built by this initializer, so the part already holds the two of them when
  // the first is opened.
  const struct {
    ZYLISpecObject_var feature;
    const char* message;
    const char* panel;
  } rows[] = {{Factory()->CreateShell(faces, 1, 0), "PrtShellInp3", "ShellPanel"},
              {Factory()->CreateThickness(faces, 1), "PrtThicknessInp2", "ThickPanel"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    ASSERT_TRUE(row.feature);
    ZYLDlgNotify::Reset();
    ZYLFrameDriver::DoubleClick(PathTo(row.feature.Get()).Get());
    ZYLFrameDriver::Pump();
    ASSERT_NE(dynamic_cast<ZYLPrtEditCmd*>(ZYLFrameDriver::CurrentCommand()), nullptr);
    auto* modify = Active<ZYLPrtModifyCmd>();
    ASSERT_NE(modify, nullptr);
    EXPECT_EQ(modify->GetMode(), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{row.message});
    // One live face and the lost one: reopening doesn't drop the lost face from the feature.
    EXPECT_EQ(HeldFaces(), 2);
    if (Thick()) {
      EXPECT_EQ(Thick()->GetPanel()->GetOKSensitivity(), ZYLDlgSensitive);
    }
    ZYLFrameDriver::PressCancel(row.panel);
    ZYLFrameDriver::Pump();
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  }
}

// Edited with a lost face ahead of two others, each withdrawn face leaves
// the highlighted set and the other face stays in it.
void ShellThickCommandTest::WithdrawFromAnEditedFeatureWithALostFace(bool iShell) {
  const ZYLMathPoint right(10, 5, 5);
  // Counts the highlighted faces centred at the given point. A count is returned, not a flag, so a
  // face highlighted twice shows as 2.
  const auto highlighted = [&](const ZYLMathPoint& iCenter) {
    ZYLHSO* hso = ZYLFrameDriver::Editor()->GetHSO();
    int n = 0;
    for (int i = 1; i <= hso->GetSize(); ++i) {
      ZYLIRSur_var face = ZYLPrtPickedFace(dynamic_cast<ZYLPathElement*>(hso->GetElement(i)));
      ZYLListPtrZYLCell cells;
      if (face) face->GetCells(cells);
      ZYLMathPoint c(0, 0, 0);
      // Only a face with exactly one cell has its centre compared. For the others c stays at the
      // origin and the test below leaves them out.
      if (cells.Size() == 1) cells[1]->EstimateCenter(c);
      n += cells.Size() == 1 && (c - iCenter).Norm() < 1e-6;
    }
    return n;
  };
  ZYLPrtFeatureList faces;
  // The lost face goes first so that the live faces sit second and third in the feature. If the
  // highlighted set skips it, positions in the two lists differ, and a withdrawal that mixed them
  // up would drop the wrong face.
  faces.Append(LostFace());
  faces.Append(FaceReference(kTop));
  faces.Append(FaceReference(right));
  const ZYLISpecObject_var feature = iShell ? Factory()->CreateShell(faces, 1, 0) : Factory()->CreateThickness(faces, 1);
  ASSERT_TRUE(feature);
  ZYLFrameDriver::DoubleClick(PathTo(feature.Get()).Get());
  ZYLFrameDriver::Pump();
  ASSERT_EQ(HeldFaces(), 3);
  EXPECT_EQ(highlighted(kTop), 1);
  EXPECT_EQ(highlighted(right), 1);
  // Held faces go 3, 2, 1, then back to 2: right is withdrawn, then top, then right is added
  // again. The lost face is the one that remains at 1.
  ZYLFrameDriver::Pick(PickedAt(right).Get());
  EXPECT_EQ(HeldFaces(), 2);
  EXPECT_EQ(highlighted(kTop), 1);
  EXPECT_EQ(highlighted(right), 0);
  ZYLFrameDriver::Pick(PickedAt(kTop).Get());
  EXPECT_EQ(HeldFaces(), 1);
  EXPECT_EQ(highlighted(kTop), 0);
  ZYLFrameDriver::Pick(PickedAt(right).Get());
  EXPECT_EQ(HeldFaces(), 2);
  EXPECT_EQ(highlighted(right), 1);
  ZYLFrameDriver::PressCancel(iShell ? "ShellPanel" : "ThickPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
}

// One test per command, so each runs on a fresh fixture and a failed ASSERT in one doesn't skip
// the other.
TEST_F(ShellThickCommandTest, AFaceWithdrawnFromAnEditedShellWithALostFaceLeavesTheHighlight) {
  WithdrawFromAnEditedFeatureWithALostFace(true);
}

TEST_F(ShellThickCommandTest, AFaceWithdrawnFromAnEditedThicknessWithALostFaceLeavesTheHighlight) {
  WithdrawFromAnEditedFeatureWithALostFace(false);
}

// OK stores the values; the next creation starts at them and its record
// carries them.
TEST_F(ShellThickCommandTest, OKStoresTheThicknessesTheNextShellStartsFrom) {
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Shell");
  const ZYLICallTrac2* created = Last("AddNewShell");
  ASSERT_NE(created, nullptr);
  // The arguments are numbered from 1: the first is a reference, null here as no face is picked
  // yet, the second the inner thickness and the third the outer.
  EXPECT_EQ(created->GetCount(), 4);
  EXPECT_EQ(ReferenceOf(created, 1), nullptr);
  EXPECT_DOUBLE_EQ(created->GetArgument(2)->_real, 1.0);
  EXPECT_DOUBLE_EQ(created->GetArgument(3)->_real, 0.0);
  ZYLIShell_var shell(Shell()->GiveMyFeature().Get());
  shell->ModifyIntOffset(1.5);
  shell->ModifyExtOffset(0.5);
  ZYLFrameDriver::Pick(PickedAt(kTop).Get());
  ZYLFrameDriver::PressOK("ShellPanel");
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ZYLFrameDriver::StartCommand("Shell");
  ASSERT_NE(Shell(), nullptr);
  // The second command has a feature of its own; the old handle still refers to the first shell,
  // whose values would prove nothing about the defaults.
  shell = ZYLIShell_var(Shell()->GiveMyFeature().Get());
  EXPECT_DOUBLE_EQ(shell->GetIntOffset(), 1.5);
  EXPECT_DOUBLE_EQ(shell->GetExtOffset(), 0.5);
  EXPECT_DOUBLE_EQ(Last("AddNewShell")->GetArgument(2)->_real, 1.5);
  EXPECT_DOUBLE_EQ(Last("AddNewShell")->GetArgument(3)->_real, 0.5);
  ZYLFrameDriver::PressCancel("ShellPanel");
}

TEST_F(ShellThickCommandTest, OKStoresTheValueTheNextThicknessStartsFrom) {
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Thickness");
  const ZYLICallTrac2* thickness = Last("AddNewThickness");
  ASSERT_NE(thickness, nullptr);
  EXPECT_EQ(thickness->GetCount(), 3);
  EXPECT_DOUBLE_EQ(thickness->GetArgument(2)->_real, 1.0);
  ZYLIThick_var(Thick()->GiveMyFeature().Get())->ModifyOffset(2.5);
  // A face is needed before OK, which is insensitive on an empty thickness.
  ZYLFrameDriver::Pick(PickedAt(kFront).Get());
  ZYLFrameDriver::PressOK("ThickPanel");
  ZYLFrameDriver::Pump();
  ZYLFrameDriver::StartCommand("Thickness");
  ASSERT_NE(Thick(), nullptr);
  EXPECT_DOUBLE_EQ(ZYLIThick_var(Thick()->GiveMyFeature().Get())->GetOffset(), 2.5);
  EXPECT_DOUBLE_EQ(Last("AddNewThickness")->GetArgument(2)->_real, 2.5);
  ZYLFrameDriver::PressCancel("ThickPanel");
}

// Another exclusive command started while the panel is open: the
// creation is undone.
TEST_F(ShellThickCommandTest, AnInterruptedCreationLeavesNothing) {
  for (const auto& kind : kKinds) {
    SCOPED_TRACE(kind.header);
    ZYLFrameDriver::StartCommand(kind.header);
    ZYLFrameDriver::Pick(PickedAt(kTop).Get());
    // Shows that the feature is there while the panel is open, so the 0 below comes from the
    // interruption.
    ASSERT_EQ(FeaturesOfType(kind.type), 1);
    ZYLFrameDriver::StartCommand(&kind == &kKinds[0] ? "Thickness" : "Shell");
    ZYLFrameDriver::Pump();
    EXPECT_EQ(FeaturesOfType(kind.type), 0);
    // The interrupting command was started in this round and must not carry over into the next
    // one.
    ZYLFrameDriver::EndContext();
    ZYLFrameDriver::Pump();
  }
}

// The peer's box emptied through its top with walls of 1.
double PeerShell() {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
  TopTools_ListOfShape open;
  // Finds the top face by its outward normal and height at the middle of its parameter range. The
  // top gives normal z 1 at z 10; the sides give normal z 0 and the bottom -1, so neither passes.
  for (TopExp_Explorer e(box, TopAbs_FACE); e.More(); e.Next()) {
    BRepGProp_Face face(TopoDS::Face(e.Current()));
    gp_Pnt p;
    gp_Vec n;
    double u0, u1, v0, v1;
    face.Bounds(u0, u1, v0, v1);
    face.Normal((u0 + u1) / 2, (v0 + v1) / 2, p, n);
    if (n.Z() > 0.5 && p.Z() > 9.5) open.Append(e.Current());
  }
  BRepOffsetAPI_MakeThickSolid thick;
  // The negative offset puts the walls inside the box, like the shell's default inner 1 and outer
  // 0.
  thick.MakeThickSolidByJoin(box, open, -1, 1e-6);
  thick.Build();
  // A failed build gives -1, which no volume can equal, so the check against 424 fails.
  return thick.IsDone() ? PeerVolume(thick.Shape()) : -1;
}

TEST_F(ShellThickCommandTest, TheSolidsMatchThePeer) {
  ZYLFrameDriver::StartCommand("Shell");
  ZYLFrameDriver::Pick(PickedAt(kTop).Get());
  ZYLFrameDriver::PressOK("ShellPanel");
  ZYLFrameDriver::Pump();
  ASSERT_EQ(FeaturesOfType("Shell"), 1);
  const double shell = PeerShell();
  // The cavity is 8 x 8 x 9, open at the top, so 1000 - 576 = 424. The peer is checked against
  // this figure first, then the part against the peer.
  EXPECT_NEAR(shell, 424, 1e-6 * 424);
  EXPECT_NEAR(CurrentVolume(), shell, 1e-6 * shell);
  // The thickness on a fresh part: 2.5 on one face of the box.
  TearDown();
  // The framework calls TearDown once more when the test ends, so the manual TearDown needs this
  // SetUp to pair with it.
  SetUp();
  ZYLFrameDriver::StartCommand("Thickness");
  ZYLIThick_var(Thick()->GiveMyFeature().Get())->ModifyOffset(2.5);
  ZYLFrameDriver::Pick(PickedAt(kTop).Get());
  ZYLFrameDriver::PressOK("ThickPanel");
  ZYLFrameDriver::Pump();
  ASSERT_EQ(FeaturesOfType("Thickness"), 1);
  // The box's 1000 plus a 10 x 10 x 2.5 slab of 250 on the top face.
  EXPECT_NEAR(CurrentVolume(), 1250, 1e-6 * 1250);
}

}  // namespace
