// Pads and pockets created as a user does: the sketch check, the solid
// against Open CASCADE's prism, the journal, the remembered defaults, and
// cancelling in every way.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Pln.hxx>

#include "PrismCommandFixture.h"
#include "TestPeerSolids.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtPartFactory.h"
#include "ZYLStateEngine.h"
#include "ZYLUndoDocument.h"

namespace {

double PeerSquarePrismVolume(double iLength) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const auto& [h, v] : kSquare) polygon.Add(gp_Pnt(h, v, 5));
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 5), gp_Dir(0, 0, 1)), polygon.Wire()).Face();
  return PeerVolume(BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, iLength)).Shape());
}

// The creation commands' part factory: the part container's, whether the
// container is reached as itself or through a feature; none for no
// container.
TEST_F(PrismCommandTest, TheCommandsFindThePartFactoryOfTheContainer) {
  ZYLIPrtFactory_var expected = Factory();
  ASSERT_TRUE(expected);
  ZYLBaseUnknown_var throughFeature = ZYLISpecObject_var(PartFeature())->GetFeatContainer();
  ASSERT_TRUE(throughFeature);
  EXPECT_TRUE(ZYLPrtFactoryOf(throughFeature) == expected);
  EXPECT_TRUE(ZYLPrtFactoryOf(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part))) == expected);
  EXPECT_FALSE(ZYLPrtFactoryOf(nullptr));
}

TEST_F(PrismCommandTest, AValidSketchMakesAPadOfTwentyThatOKBuilds) {
  ZYLExecLogJournal::StartRecording();
  StartAndPick("Pad", Sketch());
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PadNulState");
  ZYLIPrism_var pad = Prism();
  ASSERT_TRUE(pad);
  EXPECT_DOUBLE_EQ(pad->GetEndOffset(), 20.0);
  EXPECT_DOUBLE_EQ(pad->GetStartOffset(), 0.0);
  ASSERT_NE(ZYLFrameDriver::Find("PrismPanel"), nullptr);
  EXPECT_EQ(ZYLFrameDriver::Find("PrismPanel")->GetVisibility(), ZYLDlgShow);
  EXPECT_EQ(ZYLFrameDriver::PressOK("PrismPanel"), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  const std::vector<ZYLSpecObject*> prisms = Prisms();
  ASSERT_EQ(prisms.size(), 1u);
  ZYLBody* body = Result(static_cast<ZYLBaseUnknown*>(prisms[0]));
  ASSERT_NE(body, nullptr);
  const PeerConversion ours = PeerShapeOfBody(body);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  EXPECT_NEAR(PeerVolume(ours.shape), PeerSquarePrismVolume(20.0), 1e-6);
  EXPECT_NEAR(PeerVolume(ours.shape), 2000.0, 1e-6);
  // One creation call: the sketch, the length, the pad at position 3.
  ASSERT_EQ(Methods(), std::vector<std::string>{"AddNewPad"});
  const ZYLICallTrac2_var& record = ZYLExecLogJournal::GetRecords()[0];
  EXPECT_EQ(record->GetCount(), 3);
  EXPECT_EQ(record->GetInterfaceName(), "ZYLMOShapeFactory");
  ASSERT_EQ(record->GetArgumentCount(), 2);
  EXPECT_EQ(record->GetArgument(1)->_position, 1);
  EXPECT_DOUBLE_EQ(record->GetArgument(2)->_real, 20.0);
  EXPECT_EQ(record->GetArgument(2)->_position, 2);
  ASSERT_TRUE(record->HasResult());
  EXPECT_EQ(record->GetResult()._position, 3);
  EXPECT_EQ(record->GetResult()._direction, 0);
  auto* made = dynamic_cast<ZYLMODispatch*>(record->GetResult()._object.Get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetInterfaceName(), "ZYLMOPad");
}

TEST_F(PrismCommandTest, ASketchThatCannotBeExtrudedIsReportedOnceAndAnotherIsAwaited) {
  const struct {
    const char* name;
    Corners corners;
    bool closed;
    const char* key;
  } rows[] = {
      {"open contour in an empty body", {{0, 0}, {10, 0}, {10, 10}}, false, "PrtSketchInp2"},
      {"no contour", {}, true, "PrtSketchInp1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLDlgNotify::Reset();
    ZYLISpecObject_var sketch = row.corners.empty() ? Sketch({}, false) : Sketch(row.corners, row.closed);
    ZYLFrameDriver::StartCommand("Pad");
    ASSERT_NE(Creation(), nullptr);
    EXPECT_EQ(ZYLFrameDriver::Pick(PathTo(sketch.Get()).Get()), 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{row.key});
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ProfState");
    EXPECT_EQ(Creation()->GetSketchAgent()->IsOutputSet(), 0);
    EXPECT_TRUE(Prisms().empty());
    // The refused sketch is no longer highlighted.
    EXPECT_EQ(ZYLFrameDriver::Editor()->GetHSO()->GetSize(), 0);
    // The agent takes the next sketch: a valid one makes the pad.
    ZYLFrameDriver::Pick(PathTo(Sketch().Get()).Get());
    EXPECT_NE(Modify(), nullptr);
    ZYLFrameDriver::PressCancel("PrismPanel");
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
    EXPECT_TRUE(Prisms().empty());
  }
}

// A sketch holding a closed square and something more: an open contour
// among the contours, or a point on its own.
// The sketch check asks whether the current body has a solid feature: an
// open contour is refused while an empty second body, or a sketch that
// body lists, is current (whatever the main body holds), and taken once the
// current feature is the main body's pad.
TEST_F(PrismCommandTest, AnOpenContourIsCheckedAgainstTheCurrentBody) {
  ZYLSpecObject* second = ZYLMfCreateTool(part, ZYLUnicodeString("Body.2"));
  ASSERT_NE(second, nullptr);
  ZYLIMechanicalTool_var secondTool(static_cast<ZYLBaseUnknown*>(second));
  const Corners open{{0, 0}, {10, 0}, {10, 10}};
  const std::vector<std::string> refused{"PrtSketchInp2"};
  // With the main body empty: the second body's own sketch.
  {
    ZYLISpecObject_var sketch = Sketch(open, false, 25);
    secondTool->AppendFeature(sketch->GetSpecObject());
    part->GetPrtPart()->SetCurrentFeature(sketch->GetSpecObject());
    ZYLDlgNotify::Reset();
    StartAndPick("Pad", sketch);
    EXPECT_EQ(Messages(), refused);
    EXPECT_EQ(Modify(), nullptr);
    ZYLFrameDriver::Pick(PathTo(Sketch().Get()).Get());
    ZYLFrameDriver::PressCancel("PrismPanel");
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  }
  part->GetPrtPart()->SetCurrentFeature(part->GetPrtPart()->GetMainTool()->GetFeature());
  StartAndPick("Pad", Sketch());
  ZYLFrameDriver::PressOK("PrismPanel");
  ASSERT_EQ(Prisms().size(), 1u);
  ZYLSpecObject* pad = Prisms().front();
  const struct {
    const char* name;
    ZYLSpecObject* current;  // null: the open sketch itself, listed by the second body
    std::vector<std::string> messages;
  } rows[] = {
      {"empty second body", second, refused},
      {"a sketch the empty second body lists", nullptr, refused},
      {"main body's pad", pad, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLISpecObject_var sketch = Sketch(open, false, 25);
    if (!row.current) secondTool->AppendFeature(sketch->GetSpecObject());
    part->GetPrtPart()->SetCurrentFeature(row.current ? row.current : sketch->GetSpecObject());
    ZYLDlgNotify::Reset();
    StartAndPick("Pad", sketch);
    EXPECT_EQ(Messages(), row.messages);
    EXPECT_EQ(Modify() != nullptr, row.messages.empty());
    if (!Modify()) ZYLFrameDriver::Pick(PathTo(Sketch().Get()).Get());
    ZYLFrameDriver::PressCancel("PrismPanel");
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  }
}

TEST_F(PrismCommandTest, ASquareWithAnOpenContourOrALonePointIsRefusedByItsOwnMessage) {
  const struct {
    const char* name;
    std::function<void(ZYLI2DWFFactory&)> more;
    const char* key;
  } rows[] = {
      {"an open contour beside the square",
       [](ZYLI2DWFFactory& f) { f.CreateLine(f.CreatePoint(20, 0), f.CreatePoint(30, 0)); }, "PrtSketchInp4"},
      {"a lone point beside the square", [](ZYLI2DWFFactory& f) { f.CreatePoint(20, 20); }, "PrtSketchInp6"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLDlgNotify::Reset();
    ZYLISpecObject_var sketch = Sketch();
    row.more(*ZYLISketch_var(sketch)->GetFactory());
    sketch->Update();
    ZYLFrameDriver::StartCommand("Pad");
    ASSERT_NE(Creation(), nullptr);
    ZYLFrameDriver::Pick(PathTo(sketch.Get()).Get());
    EXPECT_EQ(Messages(), std::vector<std::string>{row.key});
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ProfState");
    EXPECT_EQ(Creation()->GetSketchAgent()->IsOutputSet(), 0);
    EXPECT_TRUE(Prisms().empty());
    ZYLFrameDriver::CurrentCommand()->End(ZYLStateEndCancel, nullptr);
    ZYLFrameDriver::Pump();
  }
}

TEST_F(PrismCommandTest, APreselectedSketchMakesThePadAtOnceAndNothingIsJournaledWithoutAMacro) {
  ZYLISpecObject_var sketch = Sketch();
  ZYLFrameDriver::Editor()->GetCSO()->SetElements({PathTo(sketch.Get()).Get()});
  ZYLFrameDriver::StartCommand("Pad");
  ASSERT_NE(Modify(), nullptr);
  EXPECT_DOUBLE_EQ(Prism()->GetEndOffset(), 20.0);
  ZYLFrameDriver::PressOK("PrismPanel");
  EXPECT_EQ(Prisms().size(), 1u);
  EXPECT_TRUE(ZYLExecLogJournal::GetRecords().empty());
}

TEST_F(PrismCommandTest, OKRemembersTheFirstLengthApplyAndCancelDoNot) {
  // Apply with 40, then Cancel: nothing remembered.
  StartAndPick("Pad", Sketch());
  Modify()->GetPanel()->GetEndLengthEditor()->GetSpinner()->Spin(40);
  ZYLFrameDriver::Pump();
  EXPECT_DOUBLE_EQ(Prism()->GetEndOffset(), 40.0);
  ZYLFrameDriver::PressApply("PrismPanel");
  ZYLFrameDriver::PressCancel("PrismPanel");
  EXPECT_TRUE(Prisms().empty());
  StartAndPick("Pad", Sketch());
  EXPECT_DOUBLE_EQ(Prism()->GetEndOffset(), 20.0);
  // 45 up to the next face, which a first pad does not find: the OK is
  // refused; then Cancel: nothing remembered.
  Modify()->GetPanel()->GetEndLengthEditor()->GetSpinner()->Spin(45);
  ZYLFrameDriver::Pump();
  ZYLFrameDriver::SelectLine("CmbEnd", 1);
  ZYLFrameDriver::PressOK("PrismPanel");
  ASSERT_NE(ZYLFrameDriver::CurrentCommand(), nullptr);
  // While the refused command runs, a pad taking the defaults takes the old ones.
  {
    ZYLIPrtPrism_var other(Factory()->CreatePad(Sketch()).Get());
    ASSERT_TRUE(other);
    other->RetrieveEndOffsetDefaultValue();
    other->RetrieveEndTypeDefaultValue();
    EXPECT_DOUBLE_EQ(ZYLIPrism_var(other.Get())->GetEndOffset(), 20.0);
    EXPECT_EQ(ZYLIPrism_var(other.Get())->GetEndType(), 0);
  }
  ZYLFrameDriver::PressCancel("PrismPanel");
  EXPECT_TRUE(Prisms().empty());
  StartAndPick("Pad", Sketch());
  EXPECT_DOUBLE_EQ(Prism()->GetEndOffset(), 20.0);
  EXPECT_EQ(Prism()->GetEndType(), 0);
  // OK with 30: the next pad starts at 30.
  Modify()->GetPanel()->GetEndLengthEditor()->GetSpinner()->Spin(30);
  ZYLFrameDriver::Pump();
  ZYLFrameDriver::PressOK("PrismPanel");
  ASSERT_EQ(Prisms().size(), 1u);
  ZYLExecLogJournal::StartRecording();
  StartAndPick("Pad", Sketch({{20, 0}, {30, 0}, {30, 10}, {20, 10}}));
  EXPECT_DOUBLE_EQ(Prism()->GetEndOffset(), 30.0);
  ASSERT_EQ(Methods(), std::vector<std::string>{"AddNewPad"});
  EXPECT_DOUBLE_EQ(ZYLExecLogJournal::GetRecords()[0]->GetArgument(2)->_real, 30.0);
  ZYLFrameDriver::PressCancel("PrismPanel");
}

// A pocket is up to the next face by type 5: confirmed so, the next pocket
// starts so, shown as "Up to Next" and journaled as its creation then the
// type; its solid is the pad less the square prism from the pad's top down
// to the next face met (the pad's bottom, the pad being one piece).
TEST_F(PrismCommandTest, APocketConfirmedUpToNextMakesTheNextStartUpToNext) {
  // A pad 5..25, then a pocket down from its top to the next face.
  ZYLISpecObject_var base = Factory()->CreatePad(Sketch({{-10, -10}, {20, -10}, {20, 20}, {-10, 20}}));
  ASSERT_TRUE(base);
  base->Update();
  StartAndPick("Pocket", Sketch(kSquare, true, 25));
  ASSERT_NE(Modify(), nullptr);
  ZYLDlgNotify::Reset();
  EXPECT_EQ(ZYLFrameDriver::SelectLine("CmbEnd", 1), 1);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Prism()->GetEndType(), 5);
  EXPECT_EQ(Modify()->GetPanel()->GetEndTypeSelect(), 1);
  ZYLFrameDriver::PressOK("PrismPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  const std::vector<ZYLSpecObject*> made = Prisms();
  ASSERT_EQ(made.size(), 2u);
  ZYLBody* body = Result(static_cast<ZYLBaseUnknown*>(made[1]));
  ASSERT_NE(body, nullptr);
  const PeerConversion ours = PeerShapeOfBody(body);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  EXPECT_NEAR(PeerVolume(ours.shape), 30.0 * 30.0 * 20.0 - PeerSquarePrismVolume(20.0), 1e-6);
  ZYLExecLogJournal::StartRecording();
  StartAndPick("Pocket", Sketch({{2, 2}, {4, 2}, {4, 4}, {2, 4}}, true, 25));
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(Prism()->GetEndType(), 5);
  EXPECT_EQ(Modify()->GetPanel()->GetEndTypeSelect(), 1);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"AddNewPocket", "put_LimitMode"}));
  ASSERT_EQ(ZYLExecLogJournal::GetRecords().size(), 2u);
  EXPECT_EQ(ZYLExecLogJournal::GetRecords()[1]->GetInterfaceName(), "ZYLMOLimit");
  EXPECT_EQ(ZYLExecLogJournal::GetRecords()[1]->GetArgument(1)->_integer, 5);
  ZYLFrameDriver::PressCancel("PrismPanel");
}

// Up to the last face is remembered as well, by its own type.
TEST_F(PrismCommandTest, APocketConfirmedUpToLastMakesTheNextStartUpToLast) {
  ZYLISpecObject_var base = Factory()->CreatePad(Sketch({{-10, -10}, {20, -10}, {20, 20}, {-10, 20}}));
  ASSERT_TRUE(base);
  base->Update();
  StartAndPick("Pocket", Sketch(kSquare, true, 25));
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(ZYLFrameDriver::SelectLine("CmbEnd", 2), 1);
  EXPECT_EQ(Prism()->GetEndType(), 2);
  ZYLFrameDriver::PressOK("PrismPanel");
  ZYLExecLogJournal::StartRecording();
  StartAndPick("Pocket", Sketch({{2, 2}, {4, 2}, {4, 4}, {2, 4}}, true, 25));
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(Prism()->GetEndType(), 2);
  EXPECT_EQ(Modify()->GetPanel()->GetEndTypeSelect(), 2);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"AddNewPocket", "put_LimitMode"}));
  ASSERT_EQ(ZYLExecLogJournal::GetRecords().size(), 2u);
  EXPECT_EQ(ZYLExecLogJournal::GetRecords()[1]->GetArgument(1)->_integer, 2);
  ZYLFrameDriver::PressCancel("PrismPanel");
}

// A user's undo of a confirmed pad: the pad goes, the one before it is the
// part's current feature again and keeps its solid; the part closes
// cleanly.
TEST_F(PrismCommandTest, UndoingAConfirmedPadLeavesThePadBeforeItCurrent) {
  StartAndPick("Pad", Sketch());
  ZYLFrameDriver::PressOK("PrismPanel");
  ASSERT_EQ(Prisms().size(), 1u);
  ZYLSpecObject* first = Prisms()[0];
  EXPECT_EQ(part->GetPrtPart()->GetCurrentFeature(), first);
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
  ASSERT_NE(undo, nullptr);
  const int32_t mark = undo->NewTransaction();
  StartAndPick("Pad", Sketch({{20, 0}, {30, 0}, {30, 10}, {20, 10}}));
  Modify()->GetPanel()->GetEndLengthEditor()->GetSpinner()->Spin(35);
  ZYLFrameDriver::Pump();
  ZYLFrameDriver::PressOK("PrismPanel");
  ASSERT_EQ(Prisms().size(), 2u);
  EXPECT_EQ(part->GetPrtPart()->GetCurrentFeature(), Prisms()[1]);
  undo->AbortTransaction(mark);
  ASSERT_EQ(Prisms(), std::vector<ZYLSpecObject*>{first});
  EXPECT_EQ(part->GetPrtPart()->GetCurrentFeature(), first);
  ZYLBody* body = Result(static_cast<ZYLBaseUnknown*>(first));
  ASSERT_NE(body, nullptr);
  const PeerConversion ours = PeerShapeOfBody(body);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  EXPECT_NEAR(PeerVolume(ours.shape), 2000.0, 1e-6);
}

// A pad command whose creation throws once the factory made the pad.
class ThrowingPadCom : public ZYLPrtCreatePadCom {
 public:
  ZYLISpecObject_var CreatePrism(ZYLISpecObject_var& iPart, ZYLISpecObject_var& iSketch) override {
    ZYLPrtCreatePadCom::CreatePrism(iPart, iSketch);
    ZYLThrow(new ZYLPrtInputError(0x20001, "PrtInp1", "ZYLPrtErrorMsg"));
  }
};

TEST_F(PrismCommandTest, ACancelledCreationLeavesNoFeature) {
  // Cancel in the panel, after an edit of the length.
  StartAndPick("Pad", Sketch());
  Modify()->GetPanel()->GetEndLengthEditor()->GetSpinner()->Spin(35);
  ZYLFrameDriver::Pump();
  ZYLFrameDriver::PressCancel("PrismPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_TRUE(Prisms().empty());
  // The window's close does the same.
  StartAndPick("Pad", Sketch());
  ZYLFrameDriver::Close("PrismPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_TRUE(Prisms().empty());
  // Another command interrupting it.
  StartAndPick("Pad", Sketch());
  ZYLFrameDriver::StartCommand("Pocket");
  EXPECT_TRUE(Prisms().empty());
  ASSERT_NE(Creation(), nullptr);
  ZYLFrameDriver::CurrentCommand()->End(ZYLStateEndCancel, nullptr);
  ZYLFrameDriver::Pump();
}

TEST_F(PrismCommandTest, ACreationThatThrowsAfterTheFactoryIsShownOnceAndLeavesNoFeature) {
  ZYLDlgNotify::Reset();
  auto* throwing = new ThrowingPadCom;
  ZYLStateEngine::StartCommand(throwing);
  ZYLFrameDriver::Pump();
  ZYLFrameDriver::Pick(PathTo(Sketch().Get()).Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtInp1"});
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_TRUE(Prisms().empty());
}

}  // namespace
