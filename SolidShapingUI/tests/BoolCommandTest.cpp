// The boolean command between bodies driven through the frame: placement
// at once with two top-level bodies, the climb from a consumed body, the
// warnings and their texts, the location choice with three bodies, Cancel
// and warnings leaving the part as it was, and the solids against Open
// CASCADE's booleans.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BodyCommandFixture.h"
#include "PrismCommandFixture.h"
#include "TestPeerBodies.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLIDescendants.h"
#include "ZYLBoolCom.h"
#include "ZYLIDatumFactory.h"
#include "ZYLIMMUICmdHeaderManager.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMfBRep.h"
#include "ZYLMfPropagation.h"
#include "ZYLPrtBodyPicks.h"
#include "ZYLPrtCreateTrimPanel.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNotifications.h"
#include "ZYLUndoDocument.h"

namespace {


// Two top-level bodies: the operation is made at once after the main
// body's last feature, made current, journaled, and its solid is Open
// CASCADE's boolean of the two boxes.
TEST_F(BoolCommandTest, TwoBodiesCreateAtOnceAndMatchThePeer) {
  struct Case {
    const char* header;
    const char* method;
    PeerOperation peer;
    bool assemble;
  };
  for (const Case& c : {Case{"Add", "AddNewAdd", PeerOperation::Union, false},
                        Case{"Remove", "AddNewRemove", PeerOperation::Diff, false},
                        Case{"Intersect", "AddNewIntersect", PeerOperation::Inter, false},
                        Case{"Assemble", "AddNewAssemble", PeerOperation::Union, true}}) {
    SCOPED_TRACE(c.header);
    TwoBoxes();
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::StartCommand(c.header);
    ASSERT_NE(Command(), nullptr);
    ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
    EXPECT_EQ(Command(), nullptr);  // ended without waiting for OK
    std::vector<ZYLSpecObject*> features = MainFeatures();
    ASSERT_EQ(features.size(), 2u);
    ZYLISpecObject_var made(static_cast<ZYLBaseUnknown*>(features[1]));
    EXPECT_TRUE(ZYLIPrtBooleanOperation_var(made.Get()));
    EXPECT_EQ(Current(), features[1]);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"put_InWorkObject", c.method}));
    ZYLExecLogJournal::Reset();
    const TopoDS_Shape expected = PeerBoolean(c.peer, BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 10)),
                                              BuildPeerShape(PeerBox(5, 5, 5, 10, 10, 10)));
    // The assemble of an added body adds it.
    EXPECT_NEAR(Volume(Result(made.Get())), PeerVolume(expected), 1e-6);
    EXPECT_TRUE(Shown().empty());
    TearDown();
    SetUp();
    if (c.assemble) break;
  }
}

// Undone after the operation was made, the part is as before: its
// features, its current feature, the other body's features, and the
// operands' solids.
// The part's bodies are its main body and the body made, each once (no
// body type's startup among them); once the other body is operated into
// the main body, only the main body is a top-level body.
TEST_F(BoolCommandTest, ThePartsBodiesAreTheMainBodyAndTheBodiesMade) {
  TwoBoxes();
  const auto bodies = [this] {
    ZYLListVal<ZYLISpecObject_var> listed = ZYLPrtBodiesOf(part->GetPrtPart());
    std::vector<ZYLSpecObject*> features;
    for (int i = 1; i <= listed.Size(); ++i) features.push_back(listed[i]->GetSpecObject());
    return features;
  };
  EXPECT_EQ(bodies(), (std::vector<ZYLSpecObject*>{MainBody()->GetSpecObject(), other->GetSpecObject()}));
  EXPECT_EQ(ZYLPrtTopLevelBodyCount(part->GetPrtPart()), 2);
  ZYLFrameDriver::StartCommand("Remove");
  ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
  ZYLFrameDriver::Pump();
  ASSERT_EQ(MainFeatures().size(), 2u);
  EXPECT_EQ(bodies(), (std::vector<ZYLSpecObject*>{MainBody()->GetSpecObject(), other->GetSpecObject()}));
  EXPECT_EQ(ZYLPrtTopLevelBodyCount(part->GetPrtPart()), 1);
}

TEST_F(BoolCommandTest, UndoAfterTheOperationGivesThePartBack) {
  TwoBoxes();
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
  ASSERT_NE(undo, nullptr);
  ZYLSpecObject* before = Current();
  const int32_t mark = undo->NewTransaction();
  ZYLFrameDriver::StartCommand("Remove");
  ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
  ZYLFrameDriver::Pump();
  ASSERT_EQ(MainFeatures().size(), 2u);
  undo->AbortTransaction(mark);
  EXPECT_EQ(MainFeatures().size(), 1u);
  EXPECT_EQ(Current(), before);
  EXPECT_EQ(ZYLIMechanicalTool_var(other.Get())->GetFeatures().size(), 1u);
  EXPECT_NEAR(Volume(Result(mainBox.Get())), 1000, 1e-6);
  EXPECT_NEAR(Volume(Result(otherBox.Get())), 1000, 1e-6);
}

// The warnings of the body pick (the main body, an empty body, a body of
// another part): exact texts, and nothing changes.
TEST_F(BoolCommandTest, RefusedBodiesWarnAndLeaveThePartAlone) {
  TwoBoxes();
  ZYLISpecObject_var empty = NewBody("Empty");
  ZYLISpecObject_var foreign = BodyOfAnotherPart();
  ASSERT_TRUE(foreign);
  ZYLSpecObject* before = Current();
  struct Case {
    ZYLISpecObject_var body;
    std::string text;
  };
  for (const Case& c : {Case{MainBody(), Name(MainBody()) + " cannot be operated"},
                        Case{empty, "Empty cannot be operated"}, Case{foreign, "Foreign cannot be operated"}}) {
    SCOPED_TRACE(c.text);
    ZYLDlgNotify::Reset();
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::StartCommand("Add");
    KeepNextBoxUp();
    ZYLFrameDriver::Pick(PathTo(c.body.Get()).Get());
    Acknowledge();
    EXPECT_EQ(Command(), nullptr);  // the acknowledged warning ends it
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], c.text);
    EXPECT_EQ(ZYLDlgNotify::GetShownMessages()[0]._title, "Warning");
    EXPECT_EQ(MainFeatures().size(), 1u);
    EXPECT_EQ(Current(), before);
    EXPECT_TRUE(Methods().empty());
    ZYLExecLogJournal::Reset();
  }
}

// An empty main body takes an added body (the location is the body
// itself) and refuses a removed one with "ImposibleAfter".
TEST_F(BoolCommandTest, EmptyMainBodyTakesOnlyAddingBodies) {
  for (const char* polarity : {"Add", "Remove"}) {
    SCOPED_TRACE(polarity);
    other = NewBody("Other");
    otherBox = Solid(PeerBox(5, 5, 5, 10, 10, 10), "OtherBox", other, polarity);
    ZYLFrameDriver::StartCommand("Add");
    KeepNextBoxUp();
    ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
    if (std::string(polarity) != "Add") Acknowledge();
    EXPECT_EQ(Command(), nullptr);
    if (std::string(polarity) == "Add") {
      ASSERT_EQ(MainFeatures().size(), 1u);
      EXPECT_TRUE(ZYLIPrtBooleanOperation_var(static_cast<ZYLBaseUnknown*>(MainFeatures()[0])));
      EXPECT_TRUE(Shown().empty());
    } else {
      EXPECT_TRUE(MainFeatures().empty());
      ASSERT_EQ(Shown().size(), 1u);
      EXPECT_EQ(Shown()[0], "Other cannot go after " + Name(MainBody()));
    }
    TearDown();
    SetUp();
  }
}

// A body an earlier operation consumed stands for its top-level body.
TEST_F(BoolCommandTest, ConsumedBodyClimbsToItsTopLevelBody) {
  TwoBoxes();
  ZYLISpecObject_var third = NewBody("Third");
  Solid(PeerBox(-5, -5, -5, 8, 8, 8), "ThirdBox", third);
  // Third goes into Other first: Other and the main body are then the
  // two top-level bodies.
  ZYLIPrtBooleanFactory_var booleans(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
  ZYLISpecObject_var first = booleans->CreateAdd(other, third);
  ASSERT_TRUE(first);
  ZYLFrameDriver::StartCommand("Add");
  ZYLFrameDriver::Pick(PathTo(third.Get()).Get());
  EXPECT_EQ(Command(), nullptr);
  ASSERT_EQ(MainFeatures().size(), 2u);
  ZYLIPrtBooleanOperation_var made(static_cast<ZYLBaseUnknown*>(MainFeatures()[1]));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetTool()->GetImpl(0), other->GetImpl(0));
  EXPECT_TRUE(Shown().empty());
  // The first operation went into Other, and leaves it when removed.
  ZYLIMechanicalTool_var otherTool(other.Get());
  ASSERT_EQ(otherTool->GetFeatures().size(), 2u);
  EXPECT_EQ(otherTool->GetFeatures()[1], ZYLPrtFFeature(first));
  EXPECT_EQ(ZYLIPrtProceduralView_var(first.Get())->RemoveFromProceduralView(), S_OK);
  EXPECT_EQ(otherTool->GetFeatures().size(), 1u);
  EXPECT_EQ(MainFeatures().size(), 2u);
}

// Another command interrupting the location choice: the current feature
// goes back and the part's command headers are refreshed.
TEST_F(BoolCommandTest, AnInterruptedCommandSetsTheCurrentFeatureBack) {
  TwoBoxes();
  ZYLISpecObject_var third = NewBody("Third");
  ZYLISpecObject_var thirdBox = Solid(PeerBox(-5, -5, -5, 8, 8, 8), "ThirdBox", third);
  part->GetPrtPart()->SetCurrentFeature(ZYLPrtFFeature(otherBox));
  ZYLSpecObject* before = Current();
  ZYLMMUICmdHeaderManager* headers = ZYLMMUICmdHeaderManager::Of(ZYLFrameDriver::Editor());
  ASSERT_NE(headers, nullptr);
  const size_t refreshed = headers->GetRefreshedParts().size();
  ZYLFrameDriver::StartCommand("Add");
  ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
  ZYLFrameDriver::Pick(PathTo(third.Get()).Get());
  EXPECT_EQ(Current(), ZYLPrtFFeature(thirdBox));
  ZYLFrameDriver::StartCommand("Pad");  // exclusive: the boolean command is cancelled
  EXPECT_EQ(Current(), before);
  ASSERT_EQ(headers->GetRefreshedParts().size(), refreshed + 1);
  ZYLBaseUnknown* partImpl = PartFeature()->GetImpl(0) ? PartFeature()->GetImpl(0) : PartFeature();
  EXPECT_EQ(headers->GetRefreshedParts().back(), partImpl);
  EXPECT_EQ(MainFeatures().size(), 1u);
  EXPECT_EQ(ZYLIMechanicalTool_var(third.Get())->GetFeatures().size(), 1u);
}

// Three top-level bodies: the panel opens on the default location (the
// main body), a location pick moves it, a refused location warns and
// returns to the choice, OK makes the operation there; Cancel, and an
// acknowledged warning, set the current feature back.
TEST_F(BoolCommandTest, LocationChoiceWithThreeBodies) {
  TwoBoxes();
  ZYLISpecObject_var third = NewBody("Third");
  ZYLISpecObject_var thirdBox = Solid(PeerBox(-5, -5, -5, 8, 8, 8), "ThirdBox", third);
  part->GetPrtPart()->SetCurrentFeature(ZYLPrtFFeature(otherBox));
  ZYLSpecObject* before = Current();

  // Cancel after a location pick.
  ZYLFrameDriver::StartCommand("Remove");
  ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
  ZYLBoolCom* command = Command();
  ASSERT_NE(command, nullptr);
  EXPECT_STREQ(command->GetCurrentStateName(), "StateLoc");
  EXPECT_EQ(command->GetMergePanel()->GetOperatedName(), ZYLUnicodeString("Other"));
  EXPECT_EQ(command->GetMergePanel()->GetLocationName(), ZYLUnicodeString(Name(MainBody()).c_str()));
  EXPECT_EQ(Current(), ZYLPrtFFeature(mainBox));  // the default location
  ZYLFrameDriver::Pick(PathTo(third.Get()).Get());
  EXPECT_STREQ(command->GetCurrentStateName(), "EndState");
  EXPECT_EQ(Current(), ZYLPrtFFeature(thirdBox));
  command->GetMergePanel()->PressCancel();
  EXPECT_EQ(Command(), nullptr);
  EXPECT_EQ(Current(), before);
  EXPECT_EQ(MainFeatures().size(), 1u);
  EXPECT_EQ(ZYLIMechanicalTool_var(third.Get())->GetFeatures().size(), 1u);

  // A refused location (the operated body itself), then OK on a good one.
  ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Remove");
  ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
  command = Command();
  ASSERT_NE(command, nullptr);
  ZYLFrameDriver::Pick(PathTo(third.Get()).Get());
  EXPECT_EQ(Current(), ZYLPrtFFeature(thirdBox));
  KeepNextBoxUp();
  ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "Other cannot go after Other");
  EXPECT_STREQ(command->GetCurrentStateName(), "EndState");
  Acknowledge();
  EXPECT_STREQ(command->GetCurrentStateName(), "StateLoc");  // back to the choice
  EXPECT_EQ(Current(), before);
  ZYLFrameDriver::Pick(PathTo(third.Get()).Get());
  command->GetMergePanel()->PressOK();
  EXPECT_EQ(Command(), nullptr);
  const std::vector<ZYLSpecObject*>& thirdFeatures = ZYLIMechanicalTool_var(third.Get())->GetFeatures();
  ASSERT_EQ(thirdFeatures.size(), 2u);
  EXPECT_TRUE(ZYLIPrtBooleanOperation_var(static_cast<ZYLBaseUnknown*>(thirdFeatures[1])));
  EXPECT_EQ(Current(), thirdFeatures[1]);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"put_InWorkObject", "AddNewRemove"}));
  const auto& records = ZYLExecLogJournal::GetRecords();
  ASSERT_EQ(records.size(), 2u);
  ZYLExecLogJournal::Reset();
}

// The default location confirmed without a pick journals the main body
// as the body worked in, and the operation lands after its last feature.
TEST_F(BoolCommandTest, DefaultLocationConfirmedJournalsTheMainBody) {
  TwoBoxes();
  ZYLISpecObject_var third = NewBody("Third");
  Solid(PeerBox(-5, -5, -5, 8, 8, 8), "ThirdBox", third);
  ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Intersect");
  ZYLFrameDriver::Pick(PathTo(other.Get()).Get());
  ASSERT_NE(Command(), nullptr);
  Command()->GetMergePanel()->PressOK();
  EXPECT_EQ(Command(), nullptr);
  ASSERT_EQ(MainFeatures().size(), 2u);
  const auto& records = ZYLExecLogJournal::GetRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->GetMethodName(), "put_InWorkObject");
  // The body's own scripting object (one per body).
  ZYLBaseUnknown* body = records[0]->GetArgument(1)->_object.Get();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body, ZYLMOJournalObject(MainBody().Get(), ZYLMOBodyName).Get());
  ZYLExecLogJournal::Reset();
}

// No part in the editor's active path: "PrtInt3" shown, nothing made.
TEST_F(BoolCommandTest, NoActivePartEndsCancelled) {
  TwoBoxes();
  ZYLFrameDriver::Editor()->SetUIActiveObject(ZYLPathElement());
  ZYLFrameDriver::StartCommand("Add");
  EXPECT_EQ(Command(), nullptr);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "PrtInt3");
  EXPECT_EQ(MainFeatures().size(), 1u);
}

// Records the class names of the events a panel sends up.
class EventRecorder : public ZYLCommand {
 public:
  int AnalyseNotification(ZYLCommand*, ZYLNotification* iNotification) override {
    if (iNotification) events.push_back(iNotification->IsA());
    return 1;
  }
  std::vector<std::string> events;
};

class TrimPanelTest : public BoolCommandTest {
 protected:
  // A trim of Other into the main body: two faces to remove by list, one
  // by an adjacent face, one to keep.
  ZYLISpecObject_var Trim() {
    TwoBoxes();
    ZYLListPtrZYLCell faces;
    Result(otherBox.Get())->GetAllCells(faces, 2);
    ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    auto face = [&](int i) { return breps->CreateBRepFeature(faces[i], otherBox, MfPermanentBody); };
    ZYLPrtSpecList remove, keep, byAdjacent, adjacent;
    remove.Append(face(1));
    remove.Append(face(2));
    keep.Append(face(3));
    byAdjacent.Append(face(4));
    adjacent.Append(face(5));
    ZYLIPrtTrimFactory_var trims(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    return trims->CreateTrim2(mainBox, other, remove, keep, &byAdjacent, &adjacent, nullptr, nullptr);
  }
};

// The three layouts: the trim form at once without a trim, nothing laid
// out for kind 0 without a trim, the remove-lump form with a trim.
TEST_F(TrimPanelTest, LayoutsByKindAndTrim) {
  {
    ZYLPrtCreateTrimPanel panel("TrimPanel");
    panel.Initialize(-1);
    EXPECT_EQ(panel.GetKind(), 0);
    EXPECT_EQ(panel.GetVisibility(), ZYLDlgShow);
    ASSERT_NE(panel.GetBody1(), nullptr);
    ASSERT_NE(panel.GetBody2(), nullptr);
    EXPECT_EQ(std::string(panel.GetBody1Label()->GetTitle().CastToCharPtr()), "#Body 1");
    EXPECT_EQ(panel.GetBody1()->GetSensitivity(), ZYLDlgInsensitive);
    EXPECT_EQ(panel.GetRemoveList()->GetSensitivity(), ZYLDlgInsensitive);
    EXPECT_EQ(panel.GetKeepList()->GetSensitivity(), ZYLDlgInsensitive);
    EXPECT_EQ(panel.GetCallbackCount(), 0);
  }
  {
    ZYLPrtCreateTrimPanel panel("TrimPanel");
    panel.Initialize(0);
    EXPECT_EQ(panel.GetBody1(), nullptr);
    EXPECT_EQ(panel.GetVisibility(), ZYLDlgShow);
  }
  ZYLISpecObject_var trim = Trim();
  ASSERT_TRUE(trim);
  ZYLPrtCreateTrimPanel panel("TrimPanel");
  panel.SetTrim(trim);
  panel.Initialize(1);
  ASSERT_NE(panel.GetBody1(), nullptr);
  EXPECT_EQ(panel.GetBody2(), nullptr);
  EXPECT_EQ(std::string(panel.GetBody1Label()->GetTitle().CastToCharPtr()), "#Body 2");
  EXPECT_EQ(panel.GetCallbackCount(), 2);  // the two face lists only
}

// A trim's faces: the list and by-adjacent faces counted together; a click
// on the keep list sends one ZYLPrtReference2Notification and clears the
// remove list's selection.
TEST_F(TrimPanelTest, FacesShownAndListClicksSent) {
  ZYLISpecObject_var trim = Trim();
  ASSERT_TRUE(trim);
  auto* recorder = new EventRecorder;
  {
    ZYLPrtCreateTrimPanel panel("TrimPanel");
    panel.SetFatherCommand(recorder);
    panel.SetTrim(trim);
    panel.Initialize(0);
    ASSERT_NE(panel.GetBody2(), nullptr);
    EXPECT_EQ(panel.GetBody2()->GetFeature()->GetImpl(0), other->GetImpl(0));
    EXPECT_EQ(panel.GetCallbackCount(), 3);
    // Without the widgets' resource texts a kind reads as its key: one
    // counted line per kind.
    ZYLString line;
    EXPECT_EQ(panel.GetRemoveList()->GetEditor()->GetLineCount(), 1);
    panel.GetRemoveList()->GetEditor()->GetLine(line, 0);
    EXPECT_STREQ(line.CastToCharPtr(), "3 Faces");
    EXPECT_EQ(panel.GetKeepList()->GetEditor()->GetLineCount(), 1);
    panel.SetRemoveList("Face");
    EXPECT_EQ(panel.GetRemoveList()->GetEditor()->GetLineCount(), 1);
    panel.GetRemoveList()->GetEditor()->GetLine(line, 0);
    EXPECT_STREQ(line.CastToCharPtr(), "4 Faces");
    EXPECT_GT(panel.GetRemoveList()->GetEditor()->GetSelectCount(), 0);
    panel.GetKeepList()->GetEditor()->UserSelect(0);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"ZYLPrtReference2Notification"}));
    EXPECT_EQ(panel.GetRemoveList()->GetEditor()->GetSelectCount(), 0);
    panel.GetRemoveList()->GetEditor()->UserSelect(0);
    EXPECT_EQ(recorder->events.back(), "ZYLPrtReference1Notification");
    EXPECT_EQ(panel.GetKeepList()->GetEditor()->GetSelectCount(), 0);
  }
  recorder->Release();
}

}  // namespace

namespace {

// The boundary of a box's faces and the faces its edges bound, each once.
TEST_F(BoolCommandTest, BoundaryAndBoundedCellsOfABox) {
  TwoBoxes();
  ZYLBody* body = Result(mainBox.Get());
  ASSERT_NE(body, nullptr);
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 6);
  ZYLListPtrZYLCell edges;
  ZYLMfTopoServices::GetBoundaryCells(faces, edges);
  EXPECT_EQ(edges.Size(), 12);
  ZYLListPtrZYLCell one;
  one.Append(faces[1]);
  ZYLListPtrZYLCell its;
  ZYLMfTopoServices::GetBoundaryCells(one, its);
  ASSERT_EQ(its.Size(), 4);
  ZYLListPtrZYLCell around;
  ZYLMfTopoServices::GetBoundedCells(its, body, around);
  EXPECT_EQ(around.Size(), 5);  // the face and its four neighbours
  ZYLListPtrZYLCell none;
  ZYLMfTopoServices::GetBoundedCells(its, nullptr, none);
  EXPECT_EQ(none.Size(), 0);
}

}  // namespace
