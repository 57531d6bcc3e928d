// Drafts created as a user does: the creation journal, the stored defaults,
// the reflect-line switch, edition by double-click, Cancel and undo, and a
// standard draft of the box's sides against Open CASCADE's.
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <GProp_GProps.hxx>
#include <BRepGProp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include "DraftCommandFixture.h"
#include "TestPeerSolids.h"
#include "ZYLIShape.h"
#include "ZYLMOScripting.h"
#include "ZYLPrtDraftEdit.h"
#include "ZYLPrtDraftExt.h"
#include "ZYLStateEngine.h"
#include "ZYLUndoDocument.h"

namespace {

// The empty subclass only gives these tests a suite of their own. Each one starts from the
// fixture's padded box, with both draft command headers already registered.
class DraftCreationTest : public DraftCommandTest {};

const ZYLCallArgument& Arg(const ZYLICallTrac2_var& iRecord, int iIndex) { return *iRecord->GetArgument(iIndex); }

// True only for an argument that holds a reference object with no element in it. An argument with
// no object at all, or with another kind of object, gives false, so a null reference is told apart
// from a missing one.
bool NullReference(const ZYLCallArgument& iArgument) {
  auto* reference = dynamic_cast<ZYLMOReference*>(iArgument._object.Get());
  return reference && !reference->GetElement();
}

TEST_F(DraftCreationTest, TheCreationJournalsTheElevenPlacesThenThePullingDirection) {
  // Recording has to begin before the command, because starting it already makes the draft, with
  // no pick needed.
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("DraftStandard");
  ASSERT_NE(DraftModify(), nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SupportToDraft");
  ASSERT_EQ(Methods(), (std::vector<std::string>{"AddNewDraft", "SetPullingDirection"}));
  const ZYLICallTrac2_var& creation = ZYLExecLogJournal::GetRecords()[0];
  EXPECT_EQ(creation->GetInterfaceName(), "ZYLMOShapeFactory");
  EXPECT_EQ(creation->GetCount(), 11);
  // The result takes a place of its own: ten arguments at positions 1 to 10 and the returned draft
  // at 11 make the count of 11 above.
  ASSERT_EQ(creation->GetArgumentCount(), 10);
  for (int position = 1; position <= 10; ++position) EXPECT_EQ(Arg(creation, position)._position, position);
  for (int reference : {1, 2, 4}) EXPECT_TRUE(NullReference(Arg(creation, reference))) << reference;
  EXPECT_EQ(Arg(creation, 3)._integer, 0);
  EXPECT_DOUBLE_EQ(Arg(creation, 5)._real, 0.0);
  EXPECT_DOUBLE_EQ(Arg(creation, 6)._real, 0.0);
  EXPECT_DOUBLE_EQ(Arg(creation, 7)._real, 1.0);
  EXPECT_EQ(Arg(creation, 8)._integer, 0);
  EXPECT_DOUBLE_EQ(Arg(creation, 9)._real, 5.0);
  EXPECT_EQ(Arg(creation, 10)._integer, 0);
  ASSERT_TRUE(creation->HasResult());
  EXPECT_EQ(creation->GetResult()._position, 11);
  auto* made = dynamic_cast<ZYLMODispatch*>(creation->GetResult()._object.Get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetInterfaceName(), "ZYLMODraft");
  const ZYLICallTrac2_var& direction = ZYLExecLogJournal::GetRecords()[1];
  EXPECT_EQ(direction->GetInterfaceName(), "ZYLMODraftDomain");
  // The direction is set through a domain interface, not through the draft interface that the
  // creation returned. The two dispatch objects differ, so the test compares what they wrap to
  // show that both records concern one draft.
  auto* domain = dynamic_cast<ZYLMODispatch*>(direction->GetObject());
  ASSERT_NE(domain, nullptr);
  EXPECT_EQ(domain->GetObject(), made->GetObject());
  ASSERT_EQ(direction->GetArgumentCount(), 3);
  EXPECT_DOUBLE_EQ(Arg(direction, 3)._real, 1.0);
  // Cancel leaves no draft.
  ZYLFrameDriver::PressCancel("DraftPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_TRUE(Drafts().empty());
}

TEST_F(DraftCreationTest, TheStoredAngleAndVectorAreUsed) {
  ZYLIShape_var shape(box.Get());
  ASSERT_TRUE(shape);
  shape->SetDefaultValue(ZYLUnicodeString("Draft_Angle"), 3.0);
  // The vector (0, 1, 0) and the angle 3 both differ from the (0, 0, 1) and 5 journaled in the
  // test above, so a command that ignored the stored values would fail here.
  shape->SetDefaultValue(ZYLUnicodeString("Draft_PullDirMathX"), 0.0);
  shape->SetDefaultValue(ZYLUnicodeString("Draft_PullDirMathY"), 1.0);
  shape->SetDefaultValue(ZYLUnicodeString("Draft_PullDirMathZ"), 0.0);
  ZYLFrameDriver::StartCommand("DraftStandard");
  ASSERT_TRUE(Draft());
  EXPECT_DOUBLE_EQ(Draft()->GetAngle(), 3.0);
  const ZYLMathDirection pull = Draft()->GetPullingDirection();
  EXPECT_NEAR(pull.GetY(), 1.0, 1e-12);
  // The axis shown in the viewer has to start from the stored vector too, not only the draft
  // itself.
  EXPECT_NEAR(DraftModify()->GetAxis()->GetFirstAxis().GetY(), 1.0, 1e-12);
  ZYLFrameDriver::PressCancel("DraftPanel");
}

// A draft may follow a B-rep element, an edge as well as a face, only when
// the element's feature comes before it: placed after, the draft would
// update before what it follows.
TEST_F(DraftCreationTest, ADraftFollowsAnElementOnlyWhenItsFeatureComesFirst) {
  // The block spans x 30 to 40, clear of the box that ends at 20. PeerFeature reports its edges
  // and faces as created, which lets CreateBRepFeature name both kinds of cell below.
  ZYLBody* block = PeerFeature("Block", {PeerBox(30, 0, 0, 10, 10, 10)});
  ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool();
  ZYLSpecObject* padFeature = tool->GetFeatures().front();
  ZYLSpecObject* blockFeature = tool->GetFeatures().back();
  ZYLCell* edge = PeerEdgeOfBody(block, ZYLMathPoint(30, 0, 0), ZYLMathPoint(30, 0, 10));
  ZYLCell* face = FaceOf(block, AtX(30));
  ASSERT_NE(edge, nullptr);
  ASSERT_NE(face, nullptr);
  ZYLISpecObject_var onEdge = part->CreateBRepFeature(edge, MfPermanentBody);
  ZYLISpecObject_var onFace = part->CreateBRepFeature(face, MfPermanentBody);
  // One draft after the block, one before it.
  ZYLPrtFeatureList none;
  const double pull[3] = {0, 0, 1};
  // The current feature decides where the new draft goes: with the block current it lands after
  // the block, with the first feature current it lands between the two. The face list can stay
  // empty, as only the place in the tool matters here.
  auto draftAfter = [&](ZYLSpecObject* iCurrent) {
    part->GetPrtPart()->SetCurrentFeature(iCurrent);
    return Factory()->CreateDraft(none, 0, ZYLISpecObject_var(), 0, ZYLISpecObject_var(), pull,
                                  ZYLISpecObject_var(), 0, 5, 0);
  };
  ZYLISpecObject_var after = draftAfter(blockFeature);
  ZYLISpecObject_var before = draftAfter(padFeature);
  ASSERT_TRUE(after);
  ASSERT_TRUE(before);
  // The last row pairs a missing element with the draft that passes for both real elements, so its
  // 0 comes from the missing element and not from the order.
  const struct {
    const char* name;
    ZYLISpecObject_var element, draft;
    int precedes;
  } rows[] = {
      {"edge, draft after", onEdge, after, 1},   {"edge, draft before", onEdge, before, 0},
      {"face, draft after", onFace, after, 1},   {"face, draft before", onFace, before, 0},
      {"no element", ZYLISpecObject_var(), after, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ZYLPrtDraftElementPrecedes(tool, row.element, row.draft.Get()), row.precedes);
  }
}

TEST_F(DraftCreationTest, TheReflectLineSwitchSetsTheLayoutAndModeOfBothCommands) {
  const struct {
    bool defined;
    int layout;
    int mode;
  } rows[] = {{false, 0, 0}, {true, 1, 1}};
  for (const auto& row : rows)
    for (const char* header : {"DraftStandard", "DraftReflect"}) {
      SCOPED_TRACE(std::string(header) + (row.defined ? " with the switch" : " without"));
      row.defined ? setenv("DRAFT_REFLECTLINE", "", 1) : unsetenv("DRAFT_REFLECTLINE");
      // The environment is read here, so this call must follow each change of the variable and
      // come before the command starts.
      ZYLPrtDraftReadSwitch();
      ZYLFrameDriver::StartCommand(header);
      ASSERT_NE(DraftModify(), nullptr);
      EXPECT_EQ(DraftModify()->GetPanel()->GetLayout(), row.layout);
      // Comparing two booleans lets one line serve both rows: the neutral list exists only without
      // the switch, the mode combo only with it.
      EXPECT_EQ(DraftModify()->GetPanel()->GetNeutralList() == nullptr, row.defined);
      EXPECT_EQ(DraftModify()->GetPanel()->GetModeCombo() != nullptr, row.defined);
      EXPECT_EQ(Draft()->GetMode(), row.mode);
      ZYLFrameDriver::PressCancel("DraftPanel");
      EXPECT_TRUE(Drafts().empty());
    }
  // The variable and the value read from it outlast the test, so both are put back for the tests
  // that run after it.
  unsetenv("DRAFT_REFLECTLINE");
  ZYLPrtDraftReadSwitch();
}

// Open CASCADE's draft of the box's four sides about its bottom.
double PeerSideDraftVolume(const ZYLMathDirection& iPull, double iAngle, PeerCounts& oCounts, bool& oValid) {
  const TopoDS_Shape theirs = BuildPeerShape(PeerBox(0, 0, 0, 20, 20, 20));
  BRepOffsetAPI_DraftAngle peer(theirs);
  // The sides hinge on this plane, so the section at z = 0 stays 20 x 20 while the top edges move
  // by 20 tan 5°, about 1.75, for a 5 degree draft.
  const gp_Pln bottom(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1));
  for (TopExp_Explorer e(theirs, TopAbs_FACE); e.More(); e.Next()) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(e.Current(), props);
    const double z = props.CentreOfMass().Z();
    // The centroid height sorts the faces: the bottom lies at 0, the top at 20 and the four sides
    // at 10, so only the sides are drafted. Open CASCADE takes the angle in radians.
    if (std::abs(z) > 1e-9 && std::abs(z - 20) > 1e-9)
      peer.Add(TopoDS::Face(e.Current()), gp_Dir(iPull.GetX(), iPull.GetY(), iPull.GetZ()), iAngle * M_PI / 180,
               bottom);
  }
  peer.Build();
  // A fatal assertion needs a function returning void, so this one can only record the failure and
  // go on.
  EXPECT_TRUE(peer.IsDone());
  oCounts = PeerCountShape(peer.Shape());
  oValid = PeerValid(peer.Shape());
  return PeerVolume(peer.Shape());
}

TEST_F(DraftCreationTest, ASideDraftOnTheBottomBuildsThePeersSolidAndUndoRemovesIt) {
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
  ASSERT_NE(undo, nullptr);
  // The mark is taken before the command starts, so that aborting back to it covers the creation,
  // the picks and the OK together.
  const int32_t mark = undo->NewTransaction();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("DraftStandard");
  ASSERT_NE(DraftModify(), nullptr);
  SidesOnBottom();
  ASSERT_EQ(SupportCount(), 4);
  ASSERT_TRUE(Draft()->GetNeutral());
  EXPECT_EQ(OK(), ZYLDlgSensitive);
  // Draft() goes through the running command and is empty once OK has ended it, so the draft and
  // its direction are kept beforehand. The direction is read rather than assumed, because picking
  // the neutral can change it.
  const ZYLISpecObject_var draft(Draft().Get());
  const ZYLMathDirection pull = Draft()->GetPullingDirection();
  EXPECT_EQ(ZYLFrameDriver::PressOK("DraftPanel"), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ASSERT_EQ(Drafts().size(), 1u);
  ZYLBody* result = Result(draft.Get());
  ASSERT_NE(result, nullptr);
  const PeerConversion ours = PeerShapeOfBody(result);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  PeerCounts counts;
  bool valid = false;
  const double expected = PeerSideDraftVolume(pull, 5.0, counts, valid);
  EXPECT_TRUE(valid);
  EXPECT_TRUE(PeerValid(ours.shape));
  EXPECT_NEAR(PeerVolume(ours.shape), expected, 1e-6 * expected);
  // An undrafted box has a volume of 20 x 20 x 20 = 8000. Without this check, two solids both left
  // undrafted would agree and pass.
  EXPECT_NE(expected, 8000.0);
  // Equal volumes do not prove equal shapes, so the cell counts are compared as well.
  EXPECT_EQ(PeerCountBody(result), counts);
  // The journal: the creation, the four faces, the neutral (and the
  // direction it gives).
  const std::vector<std::string> methods = Methods();
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "AddFaceToDraft"), 4);
  EXPECT_EQ(std::count(methods.begin(), methods.end(), "put_NeutralElement"), 1);
  // Undo after OK leaves no draft, and the box its own solid.
  undo->AbortTransaction(mark);
  EXPECT_TRUE(Drafts().empty());
  // The box's result is fetched again after the undo rather than reusing a body obtained before
  // it.
  const PeerConversion back = PeerShapeOfBody(Result(box.Get()));
  ASSERT_TRUE(back.failure.empty()) << back.failure;
  EXPECT_NEAR(PeerVolume(back.shape), 8000.0, 1e-6);
}

}  // namespace
