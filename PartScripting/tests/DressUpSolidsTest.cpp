// The solid a scripted variable fillet makes, against Open CASCADE: a
// 10 x 10 x 10 block whose top edge along x at y = 0 is rounded with the
// radius the factory imposes on the edge.
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>

#include "ScriptPartFixture.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLPoint.h"

namespace {

class DressUpSolids : public ScriptPartTest {};

// The peer's block with that edge rounded.
double PeerFilletedBlock(double iRadius) {
  TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
  BRepFilletAPI_MakeFillet fillet(box);
  for (TopExp_Explorer e(box, TopAbs_EDGE); e.More(); e.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
    const gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(edge)), b = BRep_Tool::Pnt(TopExp::LastVertex(edge));
    if (std::abs(a.Z() - 10) < 1e-9 && std::abs(b.Z() - 10) < 1e-9 && std::abs(a.Y()) < 1e-9 &&
        std::abs(b.Y()) < 1e-9)
      fillet.Add(iRadius, edge);
  }
  return PeerVolume(fillet.Shape());
}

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
  const double peer = PeerFilletedBlock(3.0);
  EXPECT_NEAR(peer, 1000 - 10 * (9 - 9 * M_PI / 4), 1e-6 * 1000);
  EXPECT_NEAR(PeerVolume(ours.shape), peer, 1e-6 * peer);
}
