// The solids scripted edge fillets make, against Open CASCADE: a
// 10 x 10 x 10 block whose top edges along x are rounded, by a variable
// fillet with the radius the factory imposes on the edge, and by two
// constant fillets made one after the other.
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <utility>
#include <vector>

#include "ScriptBlockCells.h"
#include "ScriptPartFixture.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLPoint.h"

namespace {

// The peer's block with top edges along x rounded: (radius, y) pairs.
double PeerFilletedBlock(const std::vector<std::pair<double, double>>& iRounds) {
  TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
  BRepFilletAPI_MakeFillet fillet(box);
  for (TopExp_Explorer e(box, TopAbs_EDGE); e.More(); e.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
    const gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(edge)), b = BRep_Tool::Pnt(TopExp::LastVertex(edge));
    for (const auto& [radius, y] : iRounds)
      if (std::abs(a.Z() - 10) < 1e-9 && std::abs(b.Z() - 10) < 1e-9 && std::abs(a.Y() - y) < 1e-9 &&
          std::abs(b.Y() - y) < 1e-9)
        fillet.Add(radius, edge);
  }
  return PeerVolume(fillet.Shape());
}

class DressUpSolids : public ScriptPartTest {
 protected:
  // The volume of the part's current solid, as the peer measures it.
  double CurrentVolume() {
    ZYLBody* body = part->GetBRepContainer()->GetCurrentBody();
    if (!body) return -1;
    const PeerConversion ours = PeerShapeOfBody(body);
    EXPECT_TRUE(ours.failure.empty()) << ours.failure;
    return ours.failure.empty() ? PeerVolume(ours.shape) : -2;
  }
  static void Build(ZYLBaseUnknown* iObject) { ZYLISpecObject_var(iObject)->Update(); }
  // A scripted 10 x 10 x 10 block, built.
  void Block() {
    ZYLMOPad_var pad;
    ASSERT_EQ(ShapeFactory()->AddNewPad(Sketch().Get(), 10.0, pad.Out()), S_OK);
    Build(pad.Get());
  }
  ZYLMOReference_var TopEdgeAtY(double iY) {
    return ScriptCellReference(part, 1, ScriptBoth(ScriptAt(2, 10), ScriptAt(1, iY)));
  }
  // Two fillets one after the other, each made without edge and given its
  // top edge (y = 0, then y = 10) afterwards, as a recorded fillet macro
  // runs; the first built before the second is made or not.
  void TwoFilletsInTurn(bool iBuildFirst) {
    Block();
    ZYLMOConstRadEdgeFillet_var first, second;
    ZYLMOReference_var none = GetNullReference();
    ASSERT_EQ(ShapeFactory()->AddNewEdgeFilletWithConstantRadius(none.Get(), 1, 2.0, first.Out()), S_OK);
    ASSERT_EQ(first->AddObjectToFillet(TopEdgeAtY(0).Get()), S_OK);
    if (iBuildFirst) Build(first.Get());
    ASSERT_EQ(ShapeFactory()->AddNewEdgeFilletWithConstantRadius(none.Get(), 1, 2.0, second.Out()), S_OK);
    ASSERT_EQ(second->AddObjectToFillet(TopEdgeAtY(10).Get()), S_OK);
    ZYLMOReferences_var objects;
    ASSERT_EQ(second->get_ObjectsToFillet(objects.Out()), S_OK);
    int32_t count = 0;
    ASSERT_EQ(objects->get_Count(&count), S_OK);
    EXPECT_EQ(count, 1);
    Build(second.Get());
    const double peer = PeerFilletedBlock({{2.0, 0.0}, {2.0, 10.0}});
    EXPECT_NEAR(peer, 1000 - 2 * 10 * (4 - M_PI), 1e-6 * 1000);
    EXPECT_NEAR(CurrentVolume(), peer, 1e-6 * peer);
  }
};


}  // namespace

TEST_F(DressUpSolids, AVaryingFilletOfOneRadiusRoundsTheEdgeAsThePeer) {
  ZYLMOPad_var pad;
  ASSERT_EQ(ShapeFactory()->AddNewPad(Sketch().Get(), 10.0, pad.Out()), S_OK);
  ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(pad.Get()))->Update();
  ZYLBody* block = part->GetBRepContainer()->GetCurrentBody();
  ASSERT_NE(block, nullptr);
  ZYLISpecObject_var edge;
  ZYLListPtrZYLCell edges;
  block->GetAllCells(edges, 1);
  for (ZYLCell* cell : edges) {
    ZYLListPtrZYLCell vertices;
    cell->GetBoundingCells(vertices, 0);
    bool on = vertices.Size() == 2;
    for (int i = 1; on && i <= 2; ++i) {
      const ZYLMathPoint p = static_cast<ZYLVertex*>(vertices[i])->GetPoint()->GetMathPoint();
      on = std::abs(p.GetZ() - 10) < 1e-9 && std::abs(p.GetY()) < 1e-9;
    }
    if (on) {
      ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
      edge = breps->CreateBRepFeature(cell, MfPermanentBody);
    }
  }
  ASSERT_TRUE(edge);
  ZYLMOReference_var reference;
  ASSERT_EQ(GetReferenceFromSpec(edge, reference.Out()), S_OK);
  ZYLMOVarRadEdgeFillet_var fillet;
  ASSERT_EQ(ShapeFactory()->AddNewEdgeFilletWithVaryingRadius(reference.Get(), 1, 1, 3.0, fillet.Out()), S_OK);
  const ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(fillet.Get()));
  feature->Update();
  ZYLBody* body = part->GetBRepContainer()->GetCurrentBody();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body, block);
  const PeerConversion ours = PeerShapeOfBody(body);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  const double peer = PeerFilletedBlock({{3.0, 0.0}});
  EXPECT_NEAR(peer, 1000 - 10 * (9 - 9 * M_PI / 4), 1e-6 * 1000);
  EXPECT_NEAR(PeerVolume(ours.shape), peer, 1e-6 * peer);
}

TEST_F(DressUpSolids, ASecondFilletTakesItsEdgeAfterTheFirstWasBuilt) { TwoFilletsInTurn(true); }
TEST_F(DressUpSolids, ASecondFilletTakesItsEdgeBeforeTheFirstIsBuilt) { TwoFilletsInTurn(false); }
