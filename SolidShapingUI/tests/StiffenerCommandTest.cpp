// Stiffeners created and edited as a user does: the sketch check, the new
// stiffener's panel and arrows, the reversals and their journal, the
// arrows' subscriptions across activations and the solid in an L-shaped
// pad against Open CASCADE.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>

#include "PrismCommandFixture.h"
#include "TestPeerSolids.h"
#include "ZYLPrtStiffenerCmd.h"
#include "ZYLPrtStiffenerEdit.h"

namespace {

// The bracket's section in the plane y = 40 (H along x, V along z) and
// the stiffener's plane y = 20.
const Corners kBracket{{0, 0}, {40, 0}, {40, 4}, {4, 4}, {4, 40}, {0, 40}};

// The corners are read as (x, z) in the plane y = iY and swept by iDY along y, so iY = 18 with iDY
// = 4 fills y = 18 to 22. Close() adds the edge from the last corner to the first, so callers
// don't repeat a corner.
TopoDS_Shape PeerXZPrism(const Corners& iCorners, double iY, double iDY) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const auto& [x, z] : iCorners) polygon.Add(gp_Pnt(x, iY, z));
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(polygon.Wire()).Face();
  return BRepPrimAPI_MakePrism(face, gp_Vec(0, iDY, 0)).Shape();
}

// The helpers look up the current command and the main tool's features at each call and hold
// nothing, so they follow a command from its pick to its edition and give null or empty results
// once it has ended.
class StiffenerCommandTest : public PrismCommandTest {
 protected:
  void SetUp() override {
    PrismCommandTest::SetUp();
    ZYLMake<ZYLCommandHeader>("Stiffener", "SolidFeaturesUI", "ZYLPrtStiffenerCmd");
  }
  // Draws in a sketch whose H is x and V is z, so the corner lists serve both the sketch and
  // PeerXZPrism unchanged. H cross V is (0, -1, 0), which agrees with the bracket's pad running
  // towards smaller y. The sketch is updated only after iDraw has added its geometry.
  ZYLISpecObject_var InPlaneY(double iY, const std::function<void(ZYLI2DWFFactory&)>& iDraw) {
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        factory->CreateSketch(ZYLMathPoint(0, iY, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
    iDraw(*ZYLISketch_var(sketch)->GetFactory());
    sketch->Update();
    return sketch;
  }
  // An open profile whose ends lie on the bracket's inner faces, (30, 4) on z = 4 and (4, 30) on x
  // = 4. With the inner corner (4, 4) it bounds the triangle that the solid test builds as its
  // peer.
  ZYLISpecObject_var Segment() {
    return InPlaneY(20, [](ZYLI2DWFFactory& f) { f.CreateLine(f.CreatePoint(30, 4), f.CreatePoint(4, 30)); });
  }
  // The bracket padded 40 from y = 40 to y = 0 through the pad command.
  void Bracket() {
    ZYLISpecObject_var section = InPlaneY(40, [](ZYLI2DWFFactory& f) {
      std::vector<ZYLI2DPoint*> points;
      for (const auto& [h, v] : kBracket) points.push_back(f.CreatePoint(h, v));
      // Neighbouring lines share their point objects, and the modulo joins the last corner (0, 40)
      // back to (0, 0), so the six lines form one closed contour.
      for (size_t i = 0; i < points.size(); ++i) f.CreateLine(points[i], points[(i + 1) % points.size()]);
    });
    StartAndPick("Pad", section);
    // The base class must be named: this class's own Modify() hides it and gives null while a pad
    // is being edited.
    PrismCommandTest::Modify()->GetPanel()->GetEndLengthEditor()->GetSpinner()->Spin(40);
    ZYLFrameDriver::Pump();
    ZYLFrameDriver::PressOK("PrismPanel");
    ZYLFrameDriver::Pump();
  }
  ZYLPrtStiffenerCmd* Creation() { return dynamic_cast<ZYLPrtStiffenerCmd*>(ZYLFrameDriver::CurrentCommand()); }
  // The edition runs as the active leaf of the current command, so the cast is made on the leaf.
  // Null when no command runs or the leaf is another command.
  ZYLPrtStiffenerModifyCmd* Modify() {
    ZYLStateCommand* current = ZYLFrameDriver::CurrentCommand();
    return dynamic_cast<ZYLPrtStiffenerModifyCmd*>(current ? current->GetActiveLeaf() : nullptr);
  }
  ZYLIStiffener_var Stiffener() {
    return Modify() ? ZYLIStiffener_var(Modify()->GiveMyFeature().Get()) : ZYLIStiffener_var();
  }
  // Looks only in the part's main tool and keeps the features that answer ZYLIStiffener; a part
  // without a main tool gives an empty list.
  std::vector<ZYLSpecObject*> Stiffeners() {
    std::vector<ZYLSpecObject*> found;
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      for (ZYLSpecObject* f : tool->GetFeatures())
        if (ZYLIStiffener_var(static_cast<ZYLBaseUnknown*>(f))) found.push_back(f);
    return found;
  }
  static int Count(const std::string& iMethod) {
    int n = 0;
    for (const std::string& m : Methods()) n += m == iMethod ? 1 : 0;
    return n;
  }
};

TEST_F(StiffenerCommandTest, ASketchThatCannotCarryAStiffenerIsReportedAndAnotherAwaited) {
  const struct {
    const char* name;
    std::function<void(ZYLI2DWFFactory&)> draw;
    const char* key;
  } rows[] = {
      {"a closed contour",
       [](ZYLI2DWFFactory& f) {
         // The three lines share a, b and c, so they join into a single loop.
         ZYLI2DPoint* a = f.CreatePoint(10, 10);
         ZYLI2DPoint* b = f.CreatePoint(20, 10);
         ZYLI2DPoint* c = f.CreatePoint(20, 20);
         f.CreateLine(a, b);
         f.CreateLine(b, c);
         f.CreateLine(c, a);
       },
       "PrtSketchInp3"},
      {"two contours",
       [](ZYLI2DWFFactory& f) {
         // Each line has its own two points and they lie at v = 10 and v = 20, so nothing connects
         // them.
         f.CreateLine(f.CreatePoint(10, 10), f.CreatePoint(20, 10));
         f.CreateLine(f.CreatePoint(10, 20), f.CreatePoint(20, 20));
       },
       "PrtSketchInp4"},
      {"no curve", [](ZYLI2DWFFactory&) {}, "PrtSketchInp1"},
  };
  Bracket();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, since the messages are compared as a whole list and an earlier row's
    // key would fail the next.
    ZYLDlgNotify::Reset();
    ZYLFrameDriver::StartCommand("Stiffener");
    ASSERT_NE(Creation(), nullptr);
    ZYLFrameDriver::Pick(PathTo(InPlaneY(20, row.draw).Get()).Get());
    EXPECT_EQ(Messages(), std::vector<std::string>{row.key});
    EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ProfileState");
    EXPECT_EQ(Creation()->GetProfileAgent()->IsOutputSet(), 0);
    EXPECT_TRUE(Stiffeners().empty());
    // The refused pick leaves the command waiting, so it is cancelled here before the next row
    // starts its own.
    ZYLFrameDriver::CurrentCommand()->End(ZYLStateEndCancel, nullptr);
    ZYLFrameDriver::Pump();
  }
}

TEST_F(StiffenerCommandTest, ANewStiffenerIsSymmetricWithTwoThicknessArrows) {
  Bracket();
  // Recording starts after the bracket is built, so that records of the pad can't enter the exact
  // list compared below.
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Stiffener");
  ZYLFrameDriver::Pick(PathTo(Segment().Get()).Get());
  ZYLPrtStiffenerModifyCmd* modify = Modify();
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "IdleState");
  EXPECT_EQ(Methods(), std::vector<std::string>{"AddNewStiffener"});
  ASSERT_TRUE(Stiffener());
  EXPECT_EQ(Stiffener()->GetSymmetry(), 1);
  EXPECT_DOUBLE_EQ(Stiffener()->GetThicknessValue(), 1.0);
  EXPECT_EQ(modify->GetPanel()->GetSymmetryCheck()->GetState(), ZYLDlgCheck);
  EXPECT_EQ(modify->GetPanel()->GetThicknessDirButton()->GetSensitivity(), ZYLDlgInsensitive);
  EXPECT_EQ(ZYLFrameDriver::Find("StiffenerPanel")->GetVisibility(), ZYLDlgShow);
  // Builds the representation afresh at each call, so it shows the symmetry of that moment; the
  // handler adopts it and releases it. A result of -1 means it was no custom representation, which
  // differs from one with no arrows.
  const auto arrows = [&](int& oCount, int& oSphere) {
    ZYLHandler<ZYL3DRep> rep(modify->GetThicknessAgent()->BuildSpec3DRep(), ZYLAdopt);
    auto* custom = dynamic_cast<ZYL3DCustomRep*>(rep.Get());
    oCount = custom ? static_cast<int>(custom->GetGPs().size()) : -1;
    oSphere = custom ? custom->GetBoundingElement()._flag : -1;
  };
  int count = 0, sphere = 0;
  arrows(count, sphere);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(sphere, 30);
  // Clearing the symmetry: one event, one record, one arrow.
  ZYLFrameDriver::Click("ChkThicknsSym");
  EXPECT_EQ(Stiffener()->GetSymmetry(), 0);
  EXPECT_EQ(modify->GetPanel()->GetThicknessDirButton()->GetSensitivity(), ZYLDlgSensitive);
  arrows(count, sphere);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(sphere, 15);
  // An assertion that stops the test, because back() on an empty record list would be undefined.
  ASSERT_EQ(Count("put_IsSymmetric"), 1);
  EXPECT_EQ(ZYLExecLogJournal::GetRecords().back()->GetArgument(1)->_integer, 0);
  // Cancelling a creation removes the new stiffener, whereas cancelling the edition of an existing
  // one, in the last test, keeps it.
  ZYLFrameDriver::PressCancel("StiffenerPanel");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_TRUE(Stiffeners().empty());
}

TEST_F(StiffenerCommandTest, TheDepthReversedTwiceIsJournaledTwiceAndTheArrowTurnsOncePerReversal) {
  Bracket();
  ZYLFrameDriver::StartCommand("Stiffener");
  ZYLFrameDriver::Pick(PathTo(Segment().Get()).Get());
  ZYLPrtStiffenerModifyCmd* modify = Modify();
  ASSERT_NE(modify, nullptr);
  const int side = Stiffener()->GetInnerSide();
  // Activations initialise the arrows again: one subscription each.
  for (int i = 0; i < 3; ++i) modify->GetDepthAgent()->Initialize();
  // Copied by value, so the reversals below can't change the reference direction.
  const ZYLMathVector before = modify->GetDepthAgent()->GetFirstAxis();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::Push("PshDepthDir");
  // If repeated initialisation piled up subscriptions, one push would reverse several times: an
  // even number would leave the side as it was, and an odd number above one would show in the
  // "ReverseDepth" count.
  EXPECT_EQ(Stiffener()->GetInnerSide(), -side);
  // Opposite vectors of equal length sum to zero; after the second reversal the difference is
  // tested instead, as the axis must be back where it began.
  EXPECT_NEAR((ZYLMathVector(modify->GetDepthAgent()->GetFirstAxis()) + before).Norm(), 0.0, 1e-12);
  // The arrow's own click does what the button does.
  modify->GetDepthAgent()->ActivateMan(nullptr, nullptr, nullptr);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Stiffener()->GetInnerSide(), side);
  EXPECT_NEAR((ZYLMathVector(modify->GetDepthAgent()->GetFirstAxis()) - before).Norm(), 0.0, 1e-12);
  EXPECT_EQ(Count("ReverseDepth"), 2);
  ZYLFrameDriver::PressCancel("StiffenerPanel");
}

TEST_F(StiffenerCommandTest, AStiffenerInAnLShapedPadAddsThePeersTriangle) {
  Bracket();
  ZYLFrameDriver::StartCommand("Stiffener");
  ZYLFrameDriver::Pick(PathTo(Segment().Get()).Get());
  ASSERT_NE(Modify(), nullptr);
  // The new stiffener is symmetric about its sketch plane y = 20, so a thickness of 4 spans y = 18
  // to 22, the range given to the peer's triangle.
  Modify()->GetPanel()->GetThicknessEditor()->GetSpinner()->Spin(4);
  ZYLFrameDriver::Pump();
  EXPECT_DOUBLE_EQ(Stiffener()->GetThicknessValue(), 4.0);
  ZYLDlgNotify::Reset();
  EXPECT_EQ(ZYLFrameDriver::PressOK("StiffenerPanel"), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  ASSERT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ASSERT_EQ(Stiffeners().size(), 1u);
  ZYLBody* body = Result(static_cast<ZYLBaseUnknown*>(Stiffeners()[0]));
  ASSERT_NE(body, nullptr);
  const PeerConversion ours = PeerShapeOfBody(body);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  const TopoDS_Shape peer = PeerBoolean(PeerOperation::Union, PeerXZPrism(kBracket, 0, 40),
                                        PeerXZPrism({{4, 4}, {30, 4}, {4, 30}}, 18, 4));
  // Checks the peer against hand arithmetic first. The L's area is 160 + 144 = 304, times 40 is
  // 12160; the triangle's is 26 * 26 / 2 = 338, times 4 is 1352. The two only touch, so the union
  // is 13512.
  EXPECT_NEAR(PeerVolume(peer), 40 * (40 * 4 + 36 * 4) + 1352, 1e-6);
  EXPECT_NEAR(PeerVolume(ours.shape), PeerVolume(peer), 1e-6 * PeerVolume(peer));
  // Edited again: the sketch is its one component.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> listed(
      ZYLIEditComponent_var(static_cast<ZYLBaseUnknown*>(Stiffeners()[0]))->GetComponent());
  EXPECT_EQ(listed->Size(), 1);
  ZYLFrameDriver::DoubleClick(PathTo(static_cast<ZYLBaseUnknown*>(Stiffeners()[0])).Get());
  ASSERT_NE(Modify(), nullptr);
  // Mode 0 marks the edition of an existing stiffener, so the Cancel that follows must leave it in
  // the part.
  EXPECT_EQ(Modify()->GetMode(), 0);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "IdleState");
  ZYLFrameDriver::PressCancel("StiffenerPanel");
  EXPECT_EQ(Stiffeners().size(), 1u);
}

}  // namespace
