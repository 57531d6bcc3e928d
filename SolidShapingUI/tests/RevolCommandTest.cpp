// Shafts and grooves created and edited as a user does: the sketch check,
// the solids against Open CASCADE's revolutions, the remembered angles and
// their journal, the angle handles' drag rule and the wire preview's arcs.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>

#include "PrismCommandFixture.h"
#include "TestPeerSolids.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLIRevol.h"
#include "ZYLMathConstants.h"
#include "ZYLMathTransformation.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtCreateRevolCom.h"
#include "ZYLPrtFirstFeatureMode.h"
#include "ZYLPrtModifyRevolCom.h"
#include "ZYLPrtRevolAgents.h"
#include "ZYLPrtRevolEdit.h"
#include "ZYLUndoDocument.h"

namespace {

// A 10 x 20 rectangle beside the sketch's axis (its H direction, the line
// x through (0, 0, 5)).
const Corners kBeside{{0, 2}, {10, 2}, {10, 22}, {0, 22}};
// Reaches from v = 18 to 24 while the kBeside shaft ends at v = 22, so a groove of it cuts through
// the outer surface, over 3 of the shaft's length of 10.
const Corners kGrooveSection{{3, 18}, {6, 18}, {6, 24}, {3, 24}};

// Gives the expected volume from Open CASCADE alone: the corners are laid in the plane z = 5, with
// h as x and v as y, and turned about the x line through (0, 0, 5). For kBeside, 360 degrees gives
// pi * (22 * 22 - 2 * 2) * 10 = 4800 pi. Only the total angle is needed, since where the turn
// starts does not change the volume.
double PeerRevolVolume(const Corners& iCorners, double iDegrees) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const auto& [h, v] : iCorners) polygon.Add(gp_Pnt(h, v, 5));
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 5), gp_Dir(0, 0, 1)), polygon.Wire()).Face();
  const gp_Ax1 axis(gp_Pnt(0, 0, 5), gp_Dir(1, 0, 0));
  return PeerVolume(BRepPrimAPI_MakeRevol(face, axis, iDegrees * ZYLPI / 180).Shape());
}

// Adds shaft and groove commands, sketches with an axis and volume measures to the prism fixture.
// The tests drive the commands through ZYLFrameDriver and look up the running command afresh on
// each call, so a pointer from Creation or Modify should not be kept once OK, Cancel or End has
// closed the command.
class RevolCommandTest : public PrismCommandTest {
 protected:
  void SetUp() override {
    PrismCommandTest::SetUp();
    // The ids are the names the tests pass to StartCommand.
    for (const auto& [id, cls] :
         {std::pair{"Shaft", "ZYLPrtCreateShaftCom"}, std::pair{"Groove", "ZYLPrtCreateGrooveCom"}})
      ZYLMake<ZYLCommandHeader>(id, "SolidFeaturesUI", cls);
    // The shaft's own messages beside the fixture's.
    char folder[] = "/tmp/revolcmdXXXXXX";
    // mkdtemp writes the generated name over the X's, so the template has to be a writable array
    // and not a pointer to a literal.
    ASSERT_NE(mkdtemp(folder), nullptr);
    _messages = folder;
    std::ofstream out(_messages / "ZYLPrtErrorMsg.ZYLMsg");
    // Each key's text is the key itself, so a test can compare a shown message directly with the
    // key it expects.
    for (const char* family : {"PrtSketchInp", "PrtRevolInp", "PrtLimitInp", "PrtPrismInp"})
      for (int n = 1; n <= 8; ++n) out << family << n << " = \"" << family << n << "\";\n";
    out << "PrtInp1 = \"PrtInp1\";\nPrtInt3 = \"PrtInt3\";\n";
    // Closed here, not at the end of SetUp, so that the whole file is on disk before the
    // catalogues are reset and can be read again.
    out.close();
    // The last argument, 1, replaces a value the variable already has.
    setenv("ZYLMsgCatalogPath", _messages.c_str(), 1);
    ZYLMsgCatalog::ResetCatalogs();
  }
  // The fixture's own teardown runs while the message folder still exists; the folder goes last.
  void TearDown() override {
    PrismCommandTest::TearDown();
    std::filesystem::remove_all(_messages);
  }
  // Draws the corners as a section and, if asked, an axis along h at v = 0 from -5 to 30, longer
  // than the sections used here. With no corners the sketch gets no section, which leaves room for
  // a test to draw its own geometry through the factory. Geometry added after the return needs
  // another Update, as OpenSection does.
  ZYLISpecObject_var RevolSketch(const Corners& iCorners = kBeside, bool iAxis = true) {
    ZYLISpecObject_var sketch = Sketch(iCorners, !iCorners.empty());
    if (iAxis) {
      ZYLI2DWFFactory& f = *ZYLISketch_var(sketch)->GetFactory();
      f.CreateAxis(f.CreatePoint(-5, 0), f.CreatePoint(30, 0));
      sketch->Update();
    }
    return sketch;
  }
  // An open section off the axis: refused for a body's first feature only.
  ZYLISpecObject_var OpenSection() {
    // Starts from the axis alone. The line added below runs from v = 5 to v = 8, so neither end
    // meets the axis at v = 0 and the section stays open.
    ZYLISpecObject_var sketch = RevolSketch({}, true);
    ZYLI2DWFFactory& f = *ZYLISketch_var(sketch)->GetFactory();
    f.CreateLine(f.CreatePoint(0, 5), f.CreatePoint(10, 8));
    sketch->Update();
    return sketch;
  }
  // Null when no command runs or the current one is of another class.
  ZYLPrtCreateRevolCom* Creation() { return dynamic_cast<ZYLPrtCreateRevolCom*>(ZYLFrameDriver::CurrentCommand()); }
  // The modify command can run nested under the command the user started, so the active leaf is
  // searched and not the current command itself. Null when no command runs or the leaf is
  // something else.
  ZYLPrtModifyRevolCom* Modify() {
    ZYLStateCommand* current = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtModifyRevolCom*>(current ? current->GetActiveLeaf() : nullptr);
  }
  // The feature of the running modify command, or a null handler without one; tests assert it
  // before using it wherever the command might have refused the sketch.
  ZYLIRevol_var Revol() {
    ZYLPrtModifyRevolCom* modify = Modify();
    return modify ? ZYLIRevol_var(modify->GiveMyFeature().Get()) : ZYLIRevol_var();
  }
  // Lists the shafts and grooves of the main body only, in the order the body holds them; those
  // made in other bodies are not counted. A part without a main body gives an empty list.
  std::vector<ZYLSpecObject*> Revols() {
    std::vector<ZYLSpecObject*> found;
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      for (ZYLSpecObject* f : tool->GetFeatures())
        if (ZYLIRevol_var(static_cast<ZYLBaseUnknown*>(f))) found.push_back(f);
    return found;
  }
  // Failures come back as negative numbers, which cannot pass a comparison with a real volume and
  // still tell the cause: -1 for no result body, -2 for a body that could not be converted.
  double Volume(ZYLSpecObject* iFeature) {
    ZYLBody* body = Result(static_cast<ZYLBaseUnknown*>(iFeature));
    if (!body) return -1.0;
    const PeerConversion ours = PeerShapeOfBody(body);
    return ours.failure.empty() ? PeerVolume(ours.shape) : -2.0;
  }
  // Measures the body the command highlights, not the feature's stored result, so it shows what
  // the user sees before OK. The failure values are those of Volume.
  double PreviewVolume(ZYLPrtModifyRevolCom* iModify) {
    ZYLPathElement* path = iModify ? iModify->GetShapeHighlight() : nullptr;
    auto* body = path ? dynamic_cast<ZYLBody*>(path->GetLeaf()) : nullptr;
    if (!body) return -1.0;
    const PeerConversion ours = PeerShapeOfBody(body);
    return ours.failure.empty() ? PeerVolume(ours.shape) : -2.0;
  }
  static int Count(const std::string& iMethod) {
    int n = 0;
    for (const std::string& m : Methods()) n += m == iMethod ? 1 : 0;
    return n;
  }

 private:
  // Folder of the message catalogue, created by SetUp and removed by TearDown.
  std::filesystem::path _messages;
};

// An angle manipulator of a chosen step.
class AngleStep : public ZYLCkeParmManipulator {
 public:
  // Reads the public field at each call, so a test can change the step between two drags without
  // setting a new manipulator.
  double Step() const override { return _step; }
  double _step = 5.0;
};

// Every row must end the same way: exactly one message, the creation command still waiting in its
// profile state, no sketch kept by its agent and no feature made.
TEST_F(RevolCommandTest, ASketchThatCannotBeRevolvedIsReportedAndAnotherAwaited) {
  using Draw = std::function<void(ZYLI2DWFFactory&)>;
  // An empty lambda and not an empty std::function, because each row's drawing is called without a
  // test and calling an empty std::function throws.
  const Draw nothing = [](ZYLI2DWFFactory&) {};
  const struct {
    const char* name;
    Corners corners;
    bool axis;
    Draw more;
    const char* key;
  } rows[] = {
      {"no axis: refused before the revolution test", kBeside, false, nothing, "PrtRevolInp2"},
      {"an axis and nothing to turn", {}, true, nothing, "PrtSketchInp1"},
      {"a lone point beside the section", kBeside, true, [](ZYLI2DWFFactory& f) { f.CreatePoint(20, 30); },
       "PrtSketchInp6"},
      {"two sections",
       kBeside, true,
       [](ZYLI2DWFFactory& f) {
         // The three lines share these points, so they close into a triangle. It lies from h = 20
         // to 25, clear of the rectangle that ends at h = 10, and so counts as a second section.
         ZYLI2DPoint* a = f.CreatePoint(20, 2);
         ZYLI2DPoint* b = f.CreatePoint(25, 2);
         ZYLI2DPoint* c = f.CreatePoint(25, 6);
         f.CreateLine(a, b);
         f.CreateLine(b, c);
         f.CreateLine(c, a);
       },
       "PrtSketchInp7"},
      {"an open section off the axis as a first feature",
       {}, true, [](ZYLI2DWFFactory& f) { f.CreateLine(f.CreatePoint(0, 5), f.CreatePoint(10, 8)); }, "PrtRevolInp3"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Drops the previous row's message, since the check below expects the list to hold this row's
    // key and nothing else.
    ZYLDlgNotify::Reset();
    ZYLISpecObject_var sketch = RevolSketch(row.corners, row.axis);
    row.more(*ZYLISketch_var(sketch)->GetFactory());
    sketch->Update();
    ZYLFrameDriver::StartCommand("Shaft");
    ASSERT_NE(Creation(), nullptr);
    ZYLFrameDriver::Pick(PathTo(sketch.Get()).Get());
    EXPECT_EQ(Messages(), std::vector<std::string>{row.key});
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ProfState");
    EXPECT_EQ(Creation()->GetSketchAgent()->IsOutputSet(), 0);
    EXPECT_TRUE(Revols().empty());
    // The refused sketch leaves the command running, so it is cancelled by hand to let the next
    // row start a new one.
    ZYLFrameDriver::CurrentCommand()->End(ZYLStateEndCancel, nullptr);
    ZYLFrameDriver::Pump();
  }
}

// The same kind of open section is judged twice: mode 1 while the body is empty, mode 0 once a pad
// has given it a solid.
TEST_F(RevolCommandTest, TheSketchIsTestedAsAFirstFeatureOnlyInABodyWithoutSolid) {
  ZYLISpecObject_var first = OpenSection();
  EXPECT_EQ(ZYLPrtFirstFeatureMode(first), 1);
  ZYLFrameDriver::StartCommand("Pad");
  ZYLFrameDriver::Pick(PathTo(Sketch().Get()).Get());
  ZYLFrameDriver::PressOK("PrismPanel");
  ZYLISpecObject_var later = OpenSection();
  EXPECT_EQ(ZYLPrtFirstFeatureMode(later), 0);
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::StartCommand("Groove");
  ZYLFrameDriver::Pick(PathTo(later.Get()).Get());
  // Taken: the groove is made (its preview of an open section may fail).
  const std::vector<std::string> shown = Messages();
  // Looks for the first-feature refusal alone, so that a message from the preview does not fail
  // the test.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string("PrtRevolInp3")), 0);
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "NulState");
  ZYLFrameDriver::PressCancel("RevolPanel");
}

// The body judged is the one the part's current feature lies in, climbing
// from a current sketch to the body that lists it: an open section off the
// axis is refused in an empty body whatever the main body holds, and taken
// in a body with a solid even while the main body is empty.
TEST_F(RevolCommandTest, TheFirstFeatureTestClimbsFromACurrentSketchToItsOwnBody) {
  ZYLIPrtPart_var prtPart = part->GetPrtPart();
  ZYLIMechanicalTool_var main = prtPart->GetMainTool();
  ZYLSpecObject* second = ZYLMfCreateTool(part, ZYLUnicodeString("Body.2"));
  ZYLSpecObject* third = ZYLMfCreateTool(part, ZYLUnicodeString("Body.3"));
  ASSERT_TRUE(second && third);
  // A shaft in the second body; the main body stays empty for now.
  prtPart->SetCurrentFeature(second);
  ZYLFrameDriver::StartCommand("Shaft");
  ZYLFrameDriver::Pick(PathTo(RevolSketch().Get()).Get());
  ZYLFrameDriver::PressOK("RevolPanel");
  // Checks the starting point the rows rely on: the shaft went into the second body and the main
  // body is still empty. Otherwise the first two rows would prove nothing.
  ASSERT_EQ(ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(second))->GetFeatures().size(), 1u);
  ASSERT_TRUE(main->GetFeatures().empty());
  // The order of the rows matters: the pad is made once and stays, so the rows that need an empty
  // main body come first.
  const struct {
    const char* name;
    bool padded;             // a pad made in the main body first
    ZYLSpecObject* body;     // the body listing the open sketch (null: none)
    bool bodyCurrent;        // the body current rather than the sketch
    // The expected mode, which is also the number of PrtRevolInp3 refusals: 1 for a first feature,
    // 0 otherwise.
    int mode;
  } rows[] = {
      {"a sketch of the body with a shaft, the main body empty", false, second, false, 0},
      {"a sketch in no body, the main body empty", false, nullptr, false, 1},
      {"a sketch of an empty body, the main body padded", true, third, false, 1},
      {"the empty body itself, the main body padded", true, third, true, 1},
      {"a sketch of the padded main body", true, nullptr, false, 0},
      {"a sketch the padded main body lists", true, main->GetFeature(), false, 0},
  };
  bool padded = false;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Runs before the first padded row only; a second pad would break the count of one below.
    if (row.padded && !padded) {
      prtPart->SetCurrentFeature(main->GetFeature());
      ZYLFrameDriver::StartCommand("Pad");
      ZYLFrameDriver::Pick(PathTo(Sketch().Get()).Get());
      ZYLFrameDriver::PressOK("PrismPanel");
      ASSERT_EQ(Prisms().size(), 1u);
      padded = true;
    }
    ZYLISpecObject_var sketch = OpenSection();
    // Listing the sketch in a body is what the climb from a current sketch finds. With a null body
    // this step is left out.
    if (row.body) ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(row.body))->AppendFeature(sketch->GetSpecObject());
    // Set after the sketch is drawn and listed, so that the feature current at the test is the one
    // the row asks for.
    prtPart->SetCurrentFeature(row.bodyCurrent ? row.body : sketch->GetSpecObject());
    EXPECT_EQ(ZYLPrtFirstFeatureMode(sketch), row.mode);
    // The groove command on that sketch: refused for a body's first feature.
    ZYLDlgNotify::Reset();
    ZYLFrameDriver::StartCommand("Groove");
    ZYLFrameDriver::Pick(PathTo(sketch.Get()).Get());
    const std::vector<std::string> shown = Messages();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string("PrtRevolInp3")), row.mode);
    // A modify command outside the profile state means that the sketch was taken; otherwise the
    // creation command still waits for another and has to be ended by hand.
    if (Modify() && ZYLFrameDriver::CurrentStateName() != "ProfState") {
      EXPECT_EQ(row.mode, 0);
      // Made in the body it was judged by.
      ASSERT_TRUE(Revol());
      // With no body in the row, the groove is expected in the main body.
      EXPECT_EQ(ZYLMfMechanicalFather(ZYLISpecObject_var(Revol().Get())->GetSpecObject()),
                row.body ? row.body : main->GetFeature());
      ZYLFrameDriver::PressCancel("RevolPanel");
    } else {
      EXPECT_EQ(row.mode, 1);
      ZYLFrameDriver::CurrentCommand()->End(ZYLStateEndCancel, nullptr);
      ZYLFrameDriver::Pump();
    }
    // Whichever way the row went, no command may be left running for the next one.
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  }
}

// Follows the remembered angles through four commands: a first shaft with 360 and 0, OK storing
// 180 and 10, a second shaft that starts from them and is cancelled, and a groove that starts from
// them too.
TEST_F(RevolCommandTest, AShaftTurnsItsSketchAndTheNextStartsFromTheAnglesOKStored) {
  // Recording starts before the command, so that the creation is in the journal.
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Shaft");
  ZYLFrameDriver::Pick(PathTo(RevolSketch().Get()).Get());
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "NulState");
  EXPECT_EQ(Modify()->GetType(), 5);
  EXPECT_EQ(ZYLFrameDriver::Find("RevolPanel")->GetTitle(), ZYLString("Shaft Definition"));
  ZYLIRevol_var shaft = Revol();
  ASSERT_TRUE(shaft);
  EXPECT_DOUBLE_EQ(shaft->GetEndAngle(), 360.0);
  EXPECT_DOUBLE_EQ(shaft->GetStartAngle(), 0.0);
  EXPECT_NEAR(PreviewVolume(Modify()), PeerRevolVolume(kBeside, 360), 1e-6 * PeerRevolVolume(kBeside, 360));
  // The first shaft keeps its own 360 and 0, so no put_Value follows the creation.
  EXPECT_EQ(Methods(), std::vector<std::string>{"AddNewShaft"});
  // Typed angles: the preview follows the parameters, OK stores them.
  ZYLFrameDriver::Spin("EndAngleSpinner", 180);
  ZYLFrameDriver::Spin("StartAngleSpinner", 10);
  // The two angles open on opposite sides of the sketch and add up: 180 + 10 = 190 degrees.
  EXPECT_NEAR(PreviewVolume(Modify()), PeerRevolVolume(kBeside, 190), 1e-6 * PeerRevolVolume(kBeside, 190));
  EXPECT_EQ(ZYLFrameDriver::PressOK("RevolPanel"), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ASSERT_EQ(Revols().size(), 1u);
  EXPECT_NEAR(Volume(Revols()[0]), PeerRevolVolume(kBeside, 190), 1e-6 * PeerRevolVolume(kBeside, 190));
  // The next shaft starts from them, each applied angle recorded.
  ZYLExecLogJournal::Reset();
  // The journal is emptied first, so the list checked below holds the second shaft's calls alone.
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Shaft");
  // Lies from v = 30 to 50, outside the first shaft's radius of 22, so the two solids do not
  // overlap.
  ZYLFrameDriver::Pick(PathTo(RevolSketch({{0, 30}, {10, 30}, {10, 50}, {0, 50}}).Get()).Get());
  ASSERT_TRUE(Revol());
  EXPECT_DOUBLE_EQ(Revol()->GetEndAngle(), 180.0);
  EXPECT_DOUBLE_EQ(Revol()->GetStartAngle(), 10.0);
  EXPECT_EQ(Methods(), (std::vector<std::string>{"AddNewShaft", "put_Value", "put_Value"}));
  // Apply and Cancel store nothing; Cancel leaves no new feature.
  Revol()->ModifyEndAngle(90);
  ZYLFrameDriver::PressApply("RevolPanel");
  ZYLFrameDriver::PressCancel("RevolPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(Revols().size(), 1u);
  ZYLFrameDriver::StartCommand("Groove");
  ZYLFrameDriver::Pick(PathTo(RevolSketch(kGrooveSection).Get()).Get());
  ASSERT_TRUE(Revol());
  // The value is 180 and not the 90 that was applied and then cancelled, and it comes from a
  // shaft: both commands share the remembered angles.
  EXPECT_DOUBLE_EQ(Revol()->GetEndAngle(), 180.0);
  EXPECT_EQ(ZYLFrameDriver::Find("RevolPanel")->GetTitle(), ZYLString("Groove Definition"));
  ZYLFrameDriver::PressCancel("RevolPanel");
  EXPECT_EQ(Revols().size(), 1u);
}

// OK stores 0 and 90. The next shaft takes the 90 for its start angle but keeps its own 360 for
// the end angle, because the stored 0 is skipped.
TEST_F(RevolCommandTest, AStoredZeroIsNotApplied) {
  ZYLFrameDriver::StartCommand("Shaft");
  ZYLFrameDriver::Pick(PathTo(RevolSketch().Get()).Get());
  Revol()->ModifyEndAngle(0.0);
  Revol()->ModifyStartAngle(90.0);
  ZYLFrameDriver::PressOK("RevolPanel");
  ZYLFrameDriver::StartCommand("Shaft");
  ZYLFrameDriver::Pick(PathTo(RevolSketch({{0, 30}, {10, 30}, {10, 50}, {0, 50}}).Get()).Get());
  ASSERT_TRUE(Revol());
  EXPECT_DOUBLE_EQ(Revol()->GetEndAngle(), 360.0);
  EXPECT_DOUBLE_EQ(Revol()->GetStartAngle(), 90.0);
  ZYLFrameDriver::PressCancel("RevolPanel");
}

TEST_F(RevolCommandTest, AGrooveInTheShaftCutsAsThePeerAndUndoTakesItAway) {
  ZYLFrameDriver::StartCommand("Shaft");
  ZYLFrameDriver::Pick(PathTo(RevolSketch().Get()).Get());
  ZYLFrameDriver::PressOK("RevolPanel");
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
  ASSERT_NE(undo, nullptr);
  // Opened after the shaft's OK, so aborting back to this mark removes the groove and leaves the
  // shaft.
  const int32_t mark = undo->NewTransaction();
  ZYLFrameDriver::StartCommand("Groove");
  ZYLFrameDriver::Pick(PathTo(RevolSketch(kGrooveSection).Get()).Get());
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(ZYLFrameDriver::PressOK("RevolPanel"), 1);
  const std::vector<ZYLSpecObject*> made = Revols();
  ASSERT_EQ(made.size(), 2u);
  // The groove's section overlaps the shaft's from v = 18 to 22.
  const double expected = ZYLPI * (22 * 22 - 2 * 2) * 10 - ZYLPI * (22 * 22 - 18 * 18) * 3;
  // 4800 pi for the shaft less 480 pi for the cut gives 4320 pi, about 13572. The groove is the
  // second feature, and its result is the body with the cut made.
  EXPECT_NEAR(Volume(made[1]), expected, 1e-6 * expected);
  undo->AbortTransaction(mark);
  EXPECT_EQ(Revols().size(), 1u);
}

TEST(RevolDragDegrees, AnglesMoveByWholeStepsAndAStepOfZeroMovesNothing) {
  const double d = ZYLDegreeToRadian;
  const struct {
    // The drag comes in radians, while the step, the applied angle and the carried remainder are
    // in degrees. Whole steps are taken towards zero: -6 by a step of 5 applies -5 and carries -1.
    double radians, dot, step, carriedBefore;
    double applied, carriedAfter;
  } rows[] = {
      {3 * d, 1, 5, 0, 0, 3},      // less than a step: waits
      {3 * d, 1, 5, 3, 5, 1},      // 3 + 3 reaches one step: +5, 1 carried
      {6 * d, -1, 5, 0, -5, -1},   // a line against the axis turns the other way
      {30 * d, 1, 0, 0, 0, 0},     // a step of 0: no NaN, nothing applied
      {30 * d, 1, std::nan(""), 0, 0, 0},
  };
  for (const auto& row : rows) {
    // A copy, because the function updates the remainder through its last argument.
    double carried = row.carriedBefore;
    const double applied = ZYLPrtRevolDragDegrees(row.radians, row.dot, row.step, carried);
    EXPECT_NEAR(applied, row.applied, 1e-9) << row.radians / d << " by " << row.step;
    EXPECT_NEAR(carried, row.carriedAfter, 1e-9) << row.radians / d << " by " << row.step;
    // The remainder feeds the next move, so a NaN left in it would spoil every later one.
    EXPECT_TRUE(std::isfinite(carried));
  }
  // The limit is on the sum and includes a full turn: 350 + 10 = 360 passes, 355 + 10 = 365 does
  // not, nor does -365.
  EXPECT_TRUE(ZYLPrtRevolAnglesAllowed(350, 10));
  EXPECT_FALSE(ZYLPrtRevolAnglesAllowed(355, 10));
  EXPECT_FALSE(ZYLPrtRevolAnglesAllowed(-355, -10));
}

TEST(RevolArcs, OneArcPerPointOffTheAxisOverTheSumOfTheAngles) {
  const ZYLMathLine axis(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0));
  // The points lie 2, 0 and 3 away from the axis. The middle one would give a circle of no radius,
  // so three points make two arcs.
  const std::vector<ZYLMathPoint> points{{0, 2, 0}, {5, 0, 0}, {10, 0, 3}};
  const struct {
    const char* name;
    double first, second;
    size_t arcs;
    double sweep;
  } rows[] = {
      {"360 and 0: full circles", 360, 0, 2, 2 * ZYLPI},
      {"90 and 30", 90, 30, 2, 120 * ZYLDegreeToRadian},
      {"a sum of 0: none", 30, -30, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<double> arcs;
    ZYLPrtRevolArcs(points, axis, row.first, row.second, 1e-3, arcs);
    // The arcs come as one flat list of numbers, ZYLPrtRevolArcSize for each arc.
    ASSERT_EQ(arcs.size(), row.arcs * ZYLPrtRevolArcSize);
    // As read here, an arc holds its centre at 0 to 2, the direction to its start at 3 to 5, its
    // radius at 9 and its start and end angles in radians at 10 and 11.
    for (size_t a = 0; a < arcs.size(); a += ZYLPrtRevolArcSize) {
      EXPECT_NEAR(arcs[a + 11], row.sweep, 1e-12);
      EXPECT_EQ(arcs[a + 10], 0.0);
      // The arc starts at the point turned back by the second angle.
      const ZYLMathPoint start(arcs[a] + arcs[a + 9] * arcs[a + 3], arcs[a + 1] + arcs[a + 9] * arcs[a + 4],
                               arcs[a + 2] + arcs[a + 9] * arcs[a + 5]);
      // The second arc belongs to the third point, since the point on the axis has none.
      const ZYLMathPoint p = points[a == 0 ? 0 : 2];
      // With a second angle of 30, the point (0, 2, 0) turns back to about (0, 1.732, -1), and the
      // arc runs on from there through 120 degrees.
      const ZYLMathPoint back = ZYLMathTransformation(axis, -row.second * ZYLDegreeToRadian) * p;
      EXPECT_NEAR((start - back).Norm(), 0.0, 1e-9);
    }
  }
}

TEST_F(RevolCommandTest, HandlesSitOnTheTurnedCentreAndDragByWholeSteps) {
  ZYLFrameDriver::StartCommand("Shaft");
  ZYLFrameDriver::Pick(PathTo(RevolSketch().Get()).Get());
  ZYLPrtModifyRevolCom* modify = Modify();
  ASSERT_NE(modify, nullptr);
  // The profile's centre (5, 12, 5) turned about x by 360: itself.
  const ZYLMathPoint centre(5, 12, 5);
  EXPECT_NEAR((modify->GetEndHandle()->GetOrigin() - centre).Norm(), 0.0, 1e-9);
  // The axis arrow at the centre, along the sketch normal on the side the
  // first angle turns ((N x D) . (c - O) = 12 > 0).
  EXPECT_NEAR((modify->GetAxisAgent()->GetOrigin() - centre).Norm(), 0.0, 1e-9);
  EXPECT_NEAR((ZYLMathVector(modify->GetAxisAgent()->GetFirstAxis()) - ZYLMathVector(0, 0, 1)).Norm(), 0.0, 1e-12);
  Revol()->ModifyEndAngle(90);
  Revol()->GetEndAngleParm()->Valuate(90.0);
  const ZYLMathLine axis(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0));
  // The centre is 12 from the axis, so a quarter turn takes (5, 12, 5) to (5, 0, 17).
  const ZYLMathPoint turned = ZYLMathTransformation(axis, 90 * ZYLDegreeToRadian) * centre;
  EXPECT_NEAR((modify->GetEndHandle()->GetOrigin() - turned).Norm(), 0.0, 1e-9);
  // The wire preview: one arc per corner of the closed rectangle.
  EXPECT_EQ(modify->GetPreview()->GetArcs().size(), 4u * ZYLPrtRevolArcSize);
  // Both parameters share this manipulator, so one assignment to its step serves either handle.
  auto steps = std::make_shared<AngleStep>();
  Revol()->GetEndAngleParm()->SetManipulator(steps);
  Revol()->GetStartAngleParm()->SetManipulator(steps);
  ZYLHandler<ZYL3DBagRep> bag(modify->GetEndHandle()->BuildSpec3DBagRep(), ZYLAdopt);
  ZYLHandler<ZYL3DBagRep> second(modify->GetStartHandle()->BuildSpec3DBagRep(), ZYLAdopt);
  ZYLExecLogJournal::StartRecording();
  auto turn = [&](double iDegrees) { return ZYLMathTransformation(axis, iDegrees * ZYLDegreeToRadian); };
  // Each row starts from the angles the one before left, so the order matters. Drags of 3 and then
  // 7 give one step and not two: the remainder does not pass from one drag to the next. The 170 is
  // 34 steps of 5 and takes 95 to 265.
  const struct {
    ZYLPrtRevolHandle* handle;
    double degrees, step;
    double first, second;
  } rows[] = {
      {modify->GetEndHandle(), 3, 5, 90, 0},      // less than a step
      {modify->GetEndHandle(), 7, 5, 95, 0},      // one step
      {modify->GetStartHandle(), -12, 5, 95, 10}, // the second angle turns the other way
      {modify->GetEndHandle(), 170, 5, 265, 10},  // 275 in total
      {modify->GetEndHandle(), 170, 5, 265, 10},  // 445 in total: refused
      {modify->GetEndHandle(), 30, 0, 265, 10},   // a step of 0 moves nothing
  };
  for (const auto& row : rows) {
    steps->_step = row.step;
    ZYLFrameDriver::Drag(row.handle->GetManipulator(), turn(row.degrees));
    EXPECT_DOUBLE_EQ(Revol()->GetEndAngle(), row.first) << row.degrees;
    EXPECT_DOUBLE_EQ(Revol()->GetStartAngle(), row.second) << row.degrees;
    EXPECT_TRUE(std::isfinite(Revol()->GetEndAngle()));
  }
  // One record for each drag that changed an angle, the second, third and fourth rows; the drag
  // that was too short, the refused one and the one with a step of 0 record nothing.
  EXPECT_EQ(Count("put_Value"), 3);
  EXPECT_EQ(modify->IsUpdateAllowed(), 1);
  ZYLFrameDriver::PressCancel("RevolPanel");
}

// The handles and the wire preview walk the profile's edges at every angle
// change and redraw, and give back each reference the walk took.
TEST_F(RevolCommandTest, ThePreviewKeepsNoReferenceToTheProfileEdges) {
  ZYLFrameDriver::StartCommand("Shaft");
  ZYLFrameDriver::Pick(PathTo(RevolSketch().Get()).Get());
  ZYLPrtModifyRevolCom* modify = Modify();
  ASSERT_NE(modify, nullptr);
  const ZYLIPrtProfile_var profile(Revol()->GetProfile().Get());
  // Counted with the command already running, so the references it holds for its own use are in
  // both counts and only what the walks below add would show.
  const std::vector<uint32_t> before = EdgeCounts(profile);
  ASSERT_EQ(before.size(), 4u);
  // Two angles, each with a redraw, so a reference kept by a walk would raise the counts.
  for (double degrees : {90.0, 120.0}) {
    Revol()->ModifyEndAngle(degrees);
    Revol()->GetEndAngleParm()->Valuate(degrees);
    ZYLHandler<ZYL3DRep> rep(modify->GetPreview()->BuildSpec3DRep(), ZYLAdopt);
    ASSERT_TRUE(rep);
  }
  // This walks the edges as well, and stands before the last count so that its references are
  // checked too.
  EXPECT_EQ(ZYLPrtProfileContours(profile).size(), 1u);
  EXPECT_EQ(EdgeCounts(profile), before);
  ZYLFrameDriver::PressCancel("RevolPanel");
}

TEST_F(RevolCommandTest, EditingAShaftRunsTheModifyCommandAndListsItsSketch) {
  ZYLISpecObject_var sketch = RevolSketch();
  ZYLFrameDriver::StartCommand("Shaft");
  ZYLFrameDriver::Pick(PathTo(sketch.Get()).Get());
  ZYLFrameDriver::PressOK("RevolPanel");
  ASSERT_EQ(Revols().size(), 1u);
  ZYLBaseUnknown* shaft = static_cast<ZYLBaseUnknown*>(Revols()[0]);
  ZYLIEditComponent_var components(shaft);
  ASSERT_TRUE(components);
  // The caller owns the returned list, so it is put in a unique_ptr. Its elements are numbered
  // from 1.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> listed(components->GetComponent());
  ASSERT_EQ(listed->Size(), 1);
  EXPECT_EQ((*listed)[1].Get(), sketch.Get());
  ZYLFrameDriver::DoubleClick(PathTo(shaft).Get());
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(Modify()->GetType(), 5);
  EXPECT_EQ(Modify()->GetMode(), 0);
  Modify()->GetPanel()->GetEndEditor()->GetSpinner()->Spin(90);
  ZYLFrameDriver::Pump();
  EXPECT_DOUBLE_EQ(Revol()->GetEndAngle(), 90.0);
  // The start angle is 0, so 90 degrees gives a quarter of the full shaft, 1200 pi.
  EXPECT_NEAR(PreviewVolume(Modify()), PeerRevolVolume(kBeside, 90), 1e-6 * PeerRevolVolume(kBeside, 90));
  EXPECT_EQ(ZYLFrameDriver::PressOK("RevolPanel"), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  // An edition on no feature ends at once.
  auto empty = ZYLMake<ZYLPrtModifyRevolCom>(0, 5, ZYLISpecObject_var());
  EXPECT_EQ(empty->GiveMyFeature(), ZYLISpecObject_var());
}

// A built shaft whose angle is changed in an edition is rebuilt by OK's
// update: the parameter's new value puts the shaft out of date.
TEST_F(RevolCommandTest, AnAngleChangedInAnEditionRebuildsTheSolidAtOK) {
  ZYLFrameDriver::StartCommand("Shaft");
  ZYLFrameDriver::Pick(PathTo(RevolSketch().Get()).Get());
  ZYLFrameDriver::PressOK("RevolPanel");
  ASSERT_EQ(Revols().size(), 1u);
  ZYLBaseUnknown* shaft = static_cast<ZYLBaseUnknown*>(Revols()[0]);
  // Changed on the parameter itself, before the edition opens. Nothing is typed in the panel, so
  // OK's update has only the shaft's out-of-date state to go by.
  ZYLIRevol_var(shaft)->GetEndAngleParm()->Valuate(90.0);
  EXPECT_EQ(int(ZYLISpecObject_var(shaft)->IsUpToDate()), 0);
  ZYLFrameDriver::DoubleClick(PathTo(shaft).Get());
  EXPECT_EQ(ZYLFrameDriver::PressOK("RevolPanel"), 1);
  // A solid that had not been rebuilt would still measure the full 4800 pi and not 1200 pi.
  EXPECT_NEAR(Volume(Revols()[0]), PeerRevolVolume(kBeside, 90), 1e-6 * PeerRevolVolume(kBeside, 90));
}

}  // namespace
