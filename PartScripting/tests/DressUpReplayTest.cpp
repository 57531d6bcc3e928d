// The journals the edge fillet and variable fillet commands write as a
// user rounds two edges of a 20 x 20 x 20 box, and the shell command's as
// a user opens a 10 box at its top, replayed as a recorded macro runs on
// the box the command started from (the feature removed): the shape
// factory makes the same feature again, with the same inputs and solid
// (Open CASCADE's fillet of the same edges, the shell's known volume).
#include "FaceDressupFixture.h"
#include "PrismCommandFixture.h"
#include "ScriptReplay.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPoint.h"
#include "ZYLIShellFeatures.h"
#include "ZYLPrtCreateFilletCommand.h"
#include "ZYLPrtCreateShellCom.h"
#include "ZYLPrtCreateVarFilletCommand.h"
#include "ZYLMOShapeFactory.h"
#include "ZYLPartAutomation.h"

#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Point = ZYLMathPoint;

class DressUpReplay : public PrismCommandTest {
 protected:
  void SetUp() override {
    PrismCommandTest::SetUp();
    ZYLMake<ZYLCommandHeader>("Fillet", "SolidFeaturesUI", "ZYLPrtCreateFilletCommand");
    ZYLMake<ZYLCommandHeader>("VarFillet", "SolidFeaturesUI", "ZYLPrtCreateVarFilletCommand", &_partMode);
    const Corners square{{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    _pad = Factory()->CreatePad(Sketch(square, true, 0), 20, 0, 0, 0, 1);
    ASSERT_TRUE(_pad);
    _pad->Update();
  }
  ZYLBody* Current() { return part->GetBRepContainer()->GetCurrentBody(); }
  // The box's edge joining the two points.
  ZYLCell* EdgeOf(const Point& iA, const Point& iB) {
    ZYLListPtrZYLCell edges;
    if (ZYLBody* body = Current()) body->GetAllCells(edges, 1);
    for (int i = 1; i <= edges.Size(); ++i) {
      auto* edge = dynamic_cast<ZYLEdge*>(edges[i]);
      ZYLVertex* s = nullptr;
      ZYLVertex* e = nullptr;
      if (edge) edge->GetVertices(&s, &e);
      if (!s || !e) continue;
      const Point a = s->GetPoint()->GetMathPoint(), b = e->GetPoint()->GetMathPoint();
      if (((a - iA).Norm() < 1e-6 && (b - iB).Norm() < 1e-6) || ((a - iB).Norm() < 1e-6 && (b - iA).Norm() < 1e-6))
        return edges[i];
    }
    return nullptr;
  }
  // The path a user picks: the part, its body, the edge on the pad's result.
  ZYLHandler<ZYLPathElement> Picked(ZYLCell* iCell) {
    ZYLISpecObject_var scope;
    ZYLIShapeInOutAccess_var(_pad.Get())->GetResultOUT(scope);
    auto path = ZYLMake<ZYLPathElement>(PartFeature());
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      path->AddChildElement(static_cast<ZYLBaseUnknown*>(tool->GetFeature()));
    auto* access = new ZYLMfBRepAccess(std::vector<ZYLCell*>{iCell}, scope);
    path->AddChildElement(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
    return path;
  }
  std::vector<ZYLISpecObject_var> EdgeFillets() {
    std::vector<ZYLISpecObject_var> found;
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      for (ZYLSpecObject* f : tool->GetFeatures()) {
        ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(f));
        if (feature->IsSubTypeOf("EdgeFillet")) found.push_back(feature);
      }
    return found;
  }
  double CurrentVolume() {
    ZYLBody* body = Current();
    if (!body) return -1;
    PeerConversion shape = PeerShapeOfBody(body);
    // The variable ribbons' surfaces go through the operators' converter.
    if (!shape.failure.empty()) shape.shape = ZYLOccShapeConverter(part->GetGeometricContainer()).ToShape(body);
    return shape.shape.IsNull() ? -2 : PeerVolume(shape.shape);
  }
  ZYLISpecObject_var _pad;
  ZYLString _partMode{"PART"};
};

// The peer's 20 x 20 x 20 box with those edges rounded.
double PeerFilleted(double iRadius, std::initializer_list<std::pair<Point, Point>> iEdges) {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(20, 20, 20).Shape();
  BRepFilletAPI_MakeFillet fillet(box);
  for (const auto& [a, b] : iEdges) fillet.Add(iRadius, PeerEdgeOfShape(box, a, b));
  fillet.Build();
  return fillet.IsDone() ? PeerVolume(fillet.Shape()) : -1;
}

}  // namespace

TEST_F(DressUpReplay, AnEdgeFilletCommandsJournalReplaysToTheSameFillet) {
  const double box = CurrentVolume();
  EXPECT_NEAR(box, 8000.0, 1e-6 * 8000.0);
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Fillet");
  ZYLFrameDriver::Pick(Picked(EdgeOf({0, 0, 20}, {20, 0, 20})).Get());
  ZYLFrameDriver::Pick(Picked(EdgeOf({20, 0, 20}, {20, 20, 20})).Get());
  ASSERT_EQ(ZYLFrameDriver::PressOK("EdgeFilletPanel"), 1);
  ZYLFrameDriver::Pump();
  const std::vector<ZYLICallTrac2_var> records = ZYLExecLogJournal::GetRecords();
  ZYLExecLogJournal::StopRecording();
  // The fillet is journalled without edge, then given each edge picked.
  ASSERT_EQ(Methods(), (std::vector<std::string>{"AddNewEdgeFilletWithConstantRadius", "AddObjectToFillet",
                                                 "put_EdgePropagation", "AddObjectToFillet", "put_EdgePropagation"}));
  ASSERT_EQ(EdgeFillets().size(), 1u);
  const double commanded = CurrentVolume();
  const double peer = PeerFilleted(records[0]->GetArgument(3)->_real, {{{0, 0, 20}, {20, 0, 20}}, {{20, 0, 20}, {20, 20, 20}}});
  EXPECT_NEAR(commanded, peer, 1e-6 * peer);

  // The fillet removed (undoing the command would delete the B-rep
  // features the records name), the macro runs on the box again.
  ZYLScriptRemoveFeature(EdgeFillets()[0]);
  ASSERT_TRUE(EdgeFillets().empty());
  EXPECT_NEAR(CurrentVolume(), box, 1e-6 * box);
  ScriptReplay replay;
  ASSERT_EQ(replay.Run(records), S_OK);
  ZYLISpecObject_var again(replay.Resolve(records[0]->GetResult()._object.Get()));
  ASSERT_TRUE(again);
  ASSERT_EQ(EdgeFillets().size(), 1u);
  EXPECT_EQ(EdgeFillets()[0].Get(), again.Get());
  ZYLIEdgeFillet_var fillet(again.Get());
  ASSERT_TRUE(fillet);
  EXPECT_EQ(fillet->GetFilletType(), 0);
  EXPECT_DOUBLE_EQ(fillet->GetRadius(), records[0]->GetArgument(3)->_real);
  EXPECT_EQ(std::unique_ptr<ZYLListVal<ZYLISpecObject_var>>(fillet->GetObject())->Size(), 2);
  again->Update();
  EXPECT_NEAR(CurrentVolume(), peer, 1e-6 * peer);
}

// The variable fillet command's journal, a user rounding two parallel top
// edges of the box at the command's radius: replayed on the box again, the
// same variable fillet with the same radius on each vertex and solid.
TEST_F(DressUpReplay, AVariableFilletCommandsJournalReplaysToTheSameFillet) {
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("VarFillet");
  ZYLFrameDriver::Pick(Picked(EdgeOf({0, 0, 20}, {20, 0, 20})).Get());
  ZYLFrameDriver::Pick(Picked(EdgeOf({0, 20, 20}, {20, 20, 20})).Get());
  ASSERT_EQ(ZYLFrameDriver::PressOK("EdgeFilletPanel"), 1);
  ZYLFrameDriver::Pump();
  const std::vector<ZYLICallTrac2_var> records = ZYLExecLogJournal::GetRecords();
  ZYLExecLogJournal::StopRecording();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0]->GetMethodName(), "AddNewEdgeFilletWithVaryingRadius");
  ASSERT_EQ(EdgeFillets().size(), 1u);
  const double commanded = CurrentVolume();
  const double first = records[0]->GetArgument(4)->_real;
  const double peer = PeerFilleted(first, {{{0, 0, 20}, {20, 0, 20}}, {{0, 20, 20}, {20, 20, 20}}});
  EXPECT_NEAR(commanded, peer, 1e-6 * peer);

  ZYLScriptRemoveFeature(EdgeFillets()[0]);
  ASSERT_TRUE(EdgeFillets().empty());
  EXPECT_NEAR(CurrentVolume(), 8000.0, 8e-3);
  ScriptReplay replay;
  ASSERT_EQ(replay.Run(records), S_OK);
  ZYLISpecObject_var again(replay.Resolve(records[0]->GetResult()._object.Get()));
  ASSERT_TRUE(again);
  ASSERT_EQ(EdgeFillets().size(), 1u);
  ZYLIEdgeFillet_var fillet(again.Get());
  ASSERT_TRUE(fillet);
  EXPECT_EQ(fillet->GetFilletType(), 1);
  EXPECT_EQ(std::unique_ptr<ZYLListVal<ZYLISpecObject_var>>(fillet->GetObject())->Size(), 2);
  std::unique_ptr<ZYLListVal<ZYLISpecObject_var>> vertices(fillet->GetVertex());
  ASSERT_TRUE(vertices);
  std::vector<double> radii;
  for (int i = 1; i <= vertices->Size(); ++i) radii.push_back(fillet->GetRadiusOnVertex((*vertices)[i]));
  std::sort(radii.begin(), radii.end());
  EXPECT_EQ(radii, (std::vector<double>(4, first)));
  again->Update();
  EXPECT_NEAR(CurrentVolume(), peer, 1e-6 * peer);
}

namespace {
class ShellReplay : public FaceDressupTest {
 protected:
  void SetUp() override {
    FaceDressupTest::SetUp();
    ZYLMake<ZYLCommandHeader>("Shell", "SolidFeaturesUI", "ZYLPrtCreateShellCom");
    Box();
  }
  ZYLISpecObject_var Shell() {
    if (ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool())
      for (ZYLSpecObject* f : tool->GetFeatures())
        if (ZYLISpecObject_var feature{static_cast<ZYLBaseUnknown*>(f)}; feature->GetType() == "Shell") return feature;
    return ZYLISpecObject_var();
  }
};
}  // namespace

// The shell command's journal, a user opening the 10 box at its top:
// replayed once the shell is removed, the same shell (its face, its
// thicknesses) and the solid of 1000 - 8 x 8 x 9.
TEST_F(ShellReplay, AShellCommandsJournalReplaysToTheSameShell) {
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Shell");
  ZYLFrameDriver::Pick(PickedAt(Point(5, 5, 10)).Get());
  ASSERT_EQ(ZYLFrameDriver::PressOK("ShellPanel"), 1);
  ZYLFrameDriver::Pump();
  const std::vector<ZYLICallTrac2_var> records = ZYLExecLogJournal::GetRecords();
  ZYLExecLogJournal::StopRecording();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0]->GetMethodName(), "AddNewShell");
  ZYLIShell_var commanded(Shell().Get());
  ASSERT_TRUE(commanded);
  const double inside = commanded->GetIntOffset(), outside = commanded->GetExtOffset();
  commanded = nullptr;
  EXPECT_NEAR(CurrentVolume(), 424.0, 424e-6);

  ZYLScriptRemoveFeature(Shell());
  ASSERT_FALSE(Shell());
  EXPECT_NEAR(CurrentVolume(), 1000.0, 1e-3);
  ScriptReplay replay;
  ASSERT_EQ(replay.Run(records), S_OK);
  ZYLISpecObject_var again(replay.Resolve(records[0]->GetResult()._object.Get()));
  ASSERT_TRUE(again);
  EXPECT_EQ(Shell().Get(), again.Get());
  ZYLIShell_var shell(again.Get());
  ASSERT_TRUE(shell);
  EXPECT_DOUBLE_EQ(shell->GetIntOffset(), inside);
  EXPECT_DOUBLE_EQ(shell->GetExtOffset(), outside);
  EXPECT_EQ(std::unique_ptr<ZYLPrtFaceFeatures>(shell->GetShellSpec())->Size(), 1);
  again->Update();
  EXPECT_NEAR(CurrentVolume(), 424.0, 424e-6);
}
