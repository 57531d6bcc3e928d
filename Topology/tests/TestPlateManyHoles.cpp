// A plate cut in one boolean by many tools whose sections on the plate's
// faces nest: plain holes, rings (an island left in the hole) and double
// rings (a ring inside a ring), so that the contour tree of each face
// holds many sibling contours and contours four deep. The contours whose
// boxes lie apart are never tested against each other; the result must be
// the one every test would give: the peer's cells and volume.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TestPeerMatch.h"
#include "TestPeerSolids.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLGeoFactory.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr int32_t kGrid = 6;
constexpr double kStep = 10;
constexpr double kThickness = 5;

// The cylinders that make the tools, by role: the solid ones the tools
// start from, the ones cut out of them (taller, so that no tool face lies
// flush with another), and the inner rings' pair.
struct ToolCylinders {
  std::vector<PeerSolid> solids, cores, innerSolids, innerCores;
};

ToolCylinders MakeToolCylinders() {
  ToolCylinders tools;
  for (int32_t i = 0; i < kGrid; ++i)
    for (int32_t j = 0; j < kGrid; ++j) {
      const double x = kStep * (i + 0.5), y = kStep * (j + 0.5);
      switch ((i + j) % 3) {
        case 0:  // a plain hole
          tools.solids.push_back(PeerCylinder(x, y, -1, 3, 7));
          break;
        case 1:  // a ring: an island stays in the hole
          tools.solids.push_back(PeerCylinder(x, y, -1, 4, 7));
          tools.cores.push_back(PeerCylinder(x, y, -2, 2, 10));
          break;
        default:  // a ring with a ring inside it
          tools.solids.push_back(PeerCylinder(x, y, -1, 4.5, 7));
          tools.cores.push_back(PeerCylinder(x, y, -2, 3.5, 10));
          tools.innerSolids.push_back(PeerCylinder(x, y, -1, 2.5, 7));
          tools.innerCores.push_back(PeerCylinder(x, y, -2, 1.5, 10));
          break;
      }
    }
  return tools;
}

TopoDS_Shape PeerLumps(const std::vector<PeerSolid>& solids) {
  TopoDS_Shape lumps;
  for (const PeerSolid& solid : solids)
    lumps = lumps.IsNull() ? BuildPeerShape(solid) : PeerBoolean(PeerOperation::Union, lumps, BuildPeerShape(solid));
  return lumps;
}

ZYLBody* OurLumps(ZYLGeoFactory& factory, const std::vector<PeerSolid>& solids) {
  ZYLBody* body = factory.CreateBody();
  for (const PeerSolid& solid : solids) AddPeerSolid(factory, body, solid);
  return body;
}

TEST(PlateManyHoles, NestedSectionsCutAsThePeer) {
  const PeerSolid plate = PeerBox(0, 0, 0, kGrid * kStep, kGrid * kStep, kThickness);
  const ToolCylinders tools = MakeToolCylinders();

  const TopoDS_Shape peerTool =
      PeerBoolean(PeerOperation::Union, PeerBoolean(PeerOperation::Diff, PeerLumps(tools.solids), PeerLumps(tools.cores)),
                  PeerBoolean(PeerOperation::Diff, PeerLumps(tools.innerSolids), PeerLumps(tools.innerCores)));
  const TopoDS_Shape expected = PeerBoolean(PeerOperation::Diff, BuildPeerShape(plate), peerTool);
  ASSERT_FALSE(PeerIsEmpty(expected));

  ZYLGeoFactoryKRN factory;
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* result = nullptr;
  const uint32_t raised = RaisedId([&] {
    ZYLBody* rings = op.Diff(OurLumps(factory, tools.solids), OurLumps(factory, tools.cores));
    ZYLBody* inner = op.Diff(OurLumps(factory, tools.innerSolids), OurLumps(factory, tools.innerCores));
    ZYLBody* tool = op.Union(rings, inner);
    result = op.Diff(BuildPeerBody(factory, plate), tool);
  });
  ASSERT_EQ(raised, 0u);
  ASSERT_NE(result, nullptr);
  ExpectPeerMatch(result, expected);
}

}  // namespace
