// Mirrors and scalings started from the workbench's headers on a pad of
// 10 x 10 x 20, their solids measured against Open CASCADE's transformed
// copies of the same box.
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

#include "PrismCommandFixture.h"
#include "PrtCfg.h"
#include "TestPeerSolids.h"
#include "ZYL3DWFFactory.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPoint.h"
#include "ZYLPrtCreateScalingPanel.h"
#include "ZYLPrtModifyMirrorCommand.h"
#include "ZYLPrtModifyScalingCommand.h"

namespace {

// Builds a pad through its own command, then lets each test run a mirror or a scaling on it and
// measure the solid that comes out. The picks are made on cells found by the position of their
// vertices, or on a plane. The result is converted to an Open CASCADE shape, and its volume,
// validity and number of solids are compared with the same box transformed by Open CASCADE itself.
// The tests share the pad, and take the new feature from the running command before they press OK.
class WorkbenchSolidsTest : public PrismCommandTest {
 protected:
  void SetUp() override {
    PrismCommandTest::SetUp();
    PrtCfg().BuildCommandHeaders();
    ZYLMake<ZYLCommandHeader>("Scaling", "SolidFeaturesUI", "ZYLPrtCreateScalingCom");
    StartAndPick("PadHeader", Sketch(kSquare, true, 0));
    // The feature is read while the pad command is still running, before OK is pressed. Without a
    // modify command the handle stays null and the assertion below reports it.
    pad = Modify() ? Modify()->GiveMyFeature() : ZYLISpecObject_var();
    ZYLFrameDriver::PressOK("PrismPanel");
    ASSERT_TRUE(pad);
    ASSERT_NE(Result(pad.Get()), nullptr);
  }
  void TearDown() override {
    // Dropped before the base class tears down, so this fixture does not hold the feature beyond
    // that point.
    pad = ZYLISpecObject_var();
    PrismCommandTest::TearDown();
  }
  // The pad's cell of that dimension whose vertices all lie where asked.
  ZYLCell* CellOf(short iDimension, const std::function<bool(const ZYLMathPoint&)>& iWhere) {
    ZYLListPtrZYLCell cells;
    Result(pad.Get())->GetAllCells(cells, iDimension);
    for (ZYLCell* cell : cells) {
      ZYLListPtrZYLCell vertices;
      if (iDimension == 0)
        vertices.Append(cell);
      else
        cell->GetAllCells(vertices, 0);
      // A cell without vertices starts as false; otherwise it would match every condition.
      bool all = vertices.Size() > 0;
      for (ZYLCell* vertex : vertices) all = all && iWhere(static_cast<ZYLVertex*>(vertex)->GetPoint()->GetMathPoint());
      if (all) return cell;
    }
    // Null when no cell matches; with several matches the first one found is returned.
    return nullptr;
  }
  ZYLHandler<ZYLPathElement> CellPath(ZYLCell* iCell) {
    EXPECT_NE(iCell, nullptr);
    auto access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({iCell}, pad), ZYLAdopt);
    return PathTo(access.Get());
  }
  ZYLISpecObject_var PlaneX(double iX) {
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    // The plane is spanned by the Y and Z directions, so its normal runs along X and its points
    // have x = iX.
    return planes->CreatePlane(ZYLMathPlane(ZYLMathPoint(iX, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)),
                               ZYLUnicodeString("Plane.X"));
  }
  // The defaults describe a failed measurement; the numbers mean something only while failure is
  // empty.
  struct Measured {
    double volume = 0;
    int solids = 0;
    bool valid = false;
    std::string failure;
  };
  Measured Measure(ZYLBaseUnknown* iFeature) {
    Measured measured;
    ZYLBody* body = Result(iFeature);
    if (!body) {
      measured.failure = "no result";
      return measured;
    }
    const PeerConversion shape = PeerShapeOfBody(body);
    measured.failure = shape.failure;
    if (!shape.failure.empty()) return measured;
    measured.volume = PeerVolume(shape.shape);
    // Counts separate solids, which volume alone cannot tell apart: two boxes of 2000 and one of
    // 4000 measure the same.
    for (TopExp_Explorer e(shape.shape, TopAbs_SOLID); e.More(); e.Next()) ++measured.solids;
    measured.valid = PeerValid(shape.shape);
    return measured;
  }
  static TopoDS_Shape PeerPad() { return BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 10, 20).Shape(); }
  // Gives the feature being edited by the active mirror or scaling command, or a null handle when
  // neither is running.
  ZYLISpecObject_var Leaf() {
    ZYLStateCommand* running = ZYLFrameDriver::CurrentCommand();
    auto* leaf = running ? running->GetActiveLeaf() : nullptr;
    if (auto* mirror = dynamic_cast<ZYLPrtModifyMirrorCommand*>(leaf)) return mirror->GiveMyFeature();
    if (auto* scaling = dynamic_cast<ZYLPrtModifyScalingCommand*>(leaf)) return scaling->GiveMyFeature();
    return ZYLISpecObject_var();
  }
  ZYLISpecObject_var pad;
};


// About a plane 5 from the pad: two solids; about the pad's own face x = 10
// (picked): one; both of 4000, as the peer's mirrored copy fused.
TEST_F(WorkbenchSolidsTest, TheMirrorHeaderMirrorsThePadAsThePeerDoes) {
  const struct {
    const char* _case;
    double _x;
    bool _face;
    int _solids;
  } rows[] = {{"a plane 5 from the pad", 15, false, 2}, {"the pad's own face", 10, true, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row._case);
    ZYLISpecObject_var plane = row._face ? ZYLISpecObject_var() : PlaneX(row._x);
    // Only the face at x = 10 has all its vertices there; the other faces of the box each have
    // some at x = 0. The pick comes before the command is started, unlike in the scaling test.
    ZYLFrameDriver::Pick(row._face ? CellPath(CellOf(2, [&row](const ZYLMathPoint& p) {
                                       return std::abs(p.GetX() - row._x) < 1e-9;
                                     })).Get()
                                   : PathTo(plane.Get()).Get());
    ASSERT_NE(ZYLFrameDriver::StartCommand("MirrorHeader"), nullptr);
    ZYLISpecObject_var mirror = Leaf();
    ASSERT_TRUE(mirror);
    EXPECT_EQ(ZYLFrameDriver::PressOK("MirrorPanel"), 1);
    gp_Trsf reflection;
    // Mirrors about the plane through the point, normal to X. With x = 15 the box from 0 to 10
    // lands on 20 to 30, leaving two solids; with x = 10 it lands on 10 to 20 and shares a face.
    reflection.SetMirror(gp_Ax2(gp_Pnt(row._x, 0, 0), gp_Dir(1, 0, 0)));
    const TopoDS_Shape image = BRepBuilderAPI_Transform(PeerPad(), reflection, true).Shape();
    const double expected = PeerVolume(BRepAlgoAPI_Fuse(PeerPad(), image).Shape());
    // Checks the reference itself first: 2 x 10 x 10 x 20 = 4000.
    EXPECT_NEAR(expected, 4000.0, 1e-6 * 4000.0);
    const Measured ours = Measure(mirror.Get());
    ASSERT_TRUE(ours.failure.empty()) << ours.failure;
    EXPECT_TRUE(ours.valid);
    EXPECT_NEAR(ours.volume, expected, 1e-6 * expected);
    EXPECT_EQ(ours.solids, row._solids);
    // Taken out for the next row.
    ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(part->GetPrtPart()->GetMainTool()->GetFeature()))
        ->RemoveFeature(mirror->GetSpecObject());
    // The pad becomes current again, so the second row starts from the same state as the first.
    part->GetPrtPart()->SetCurrentFeature(pad->GetSpecObject());
  }
}

// Ratio 2 about the pad's corner: 16000, as the peer's scaled copy.
TEST_F(WorkbenchSolidsTest, AScalingAboutACornerOfThePadBuildsThePeersSolid) {
  ZYLFrameDriver::StartCommand("Scaling");
  ZYLFrameDriver::Pick(CellPath(CellOf(0, [](const ZYLMathPoint& p) {
                         return p.DistanceTo(ZYLMathPoint(10, 10, 20)) < 1e-9;
                       })).Get());
  auto* modify = dynamic_cast<ZYLPrtModifyScalingCommand*>(
      ZYLFrameDriver::CurrentCommand() ? ZYLFrameDriver::CurrentCommand()->GetActiveLeaf() : nullptr);
  ASSERT_NE(modify, nullptr);
  ZYLISpecObject_var scaling = modify->GiveMyFeature();
  modify->GetPanel()->GetRatioEditor()->GetSpinner()->Spin(2.0);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::PressOK("ScalingPanel"), 1);
  gp_Trsf scale;
  // The picked corner stays fixed, so x and y run from -10 to 10 and z from -20 to 20: 20 x 20 x
  // 40 = 16000, eight times the pad.
  scale.SetScale(gp_Pnt(10, 10, 20), 2.0);
  const double expected = PeerVolume(BRepBuilderAPI_Transform(PeerPad(), scale, true).Shape());
  EXPECT_NEAR(expected, 16000.0, 1e-6 * 16000.0);
  const Measured ours = Measure(scaling.Get());
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  EXPECT_TRUE(ours.valid);
  EXPECT_NEAR(ours.volume, expected, 1e-6 * expected);
  EXPECT_EQ(ours.solids, 1);
}

}  // namespace
