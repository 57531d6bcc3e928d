// Cones and tori beside Open CASCADE: a box with a tapered hole, a cone
// across a cylinder and on a sphere, a cone cut by planes along its axis
// (hyperbolas, through the general slice), a torus cut by planes (a box's
// face as the half-space) through its axis and across it, and a torus
// minus a box. Each row runs one boolean on fresh bodies (simplification
// on) and expects Open CASCADE's simplified result: the volume within 1e-6
// relative, the distinct cell counts, closed shells, and a converted solid
// valid for BRepCheck_Analyzer.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "TestPeerMatch.h"
#include "TestPeerSolids.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXShell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLMathConstants.h"
#include "ZYLTopologicalOperator.h"

namespace {

struct ConeTorusRow {
  const char* name;
  PeerSolid first;
  PeerSolid second;
  PeerOperation operation;
};

void PrintTo(const ConeTorusRow& row, std::ostream* os) { *os << row.name; }

// The torus (major radius 2, minor 0.5) about z through the origin; a box
// of side 10 stands for the half-space beyond one of its faces. Cut
// through its axis, its seam lies in the half taken away: Open CASCADE's
// simplification fails on a half that holds it.
const PeerSolid kTorus = PeerTorus(0, 0, 0, 2, 0.5);
const PeerSolid kTurnedTorus = PeerTorus(0, 0, 0, 2, 0.5, -ZYLPIBY2);

const ConeTorusRow kConeTorusRows[] = {
    {"box minus a tapered hole", PeerBox(0, 0, 0, 4, 4, 2), PeerCone(2, 2, -0.5, 1, 0.5, 3), PeerOperation::Diff},
    {"box minus a tapered blind hole", PeerBox(0, 0, 0, 4, 4, 2), PeerCone(2, 2, 1, 0.5, 1, 2), PeerOperation::Diff},
    {"cone minus a cylinder across it", PeerCone(0, 0, 0, 1, 0.5, 2), PeerCylinder(1, 0, 0.5, 0.5, 1),
     PeerOperation::Diff},
    {"cone and a cylinder across it", PeerCone(0, 0, 0, 1, 0.5, 2), PeerCylinder(1, 0, 0.5, 0.5, 1),
     PeerOperation::Inter},
    {"cone minus a cylinder off its seam", PeerCone(0, 0, 0, 1, 0.5, 2), PeerCylinder(0, 1, 0.5, 0.5, 1),
     PeerOperation::Diff},
    {"cone on a sphere union", PeerSphere(0, 0, 0, 1), PeerCone(0, 0, 0.5, 0.75, 0.25, 1), PeerOperation::Union},
    {"cone on a sphere intersection", PeerSphere(0, 0, 0, 1), PeerCone(0, 0, 0.5, 0.75, 0.25, 1),
     PeerOperation::Inter},
    {"cone minus a square prism beside its axis", PeerCone(0, 0, 0, 1, 0.5, 2), PeerPrism(1.5, 0, -1, 4, 1, 4, ZYLPI / 4),
     PeerOperation::Diff},
    {"cone and a prism off its seam", PeerCone(0, 0, 0, 1, 0.5, 2), PeerPrism(0, 1.3, -1, 4, 0.8, 4, 0.3),
     PeerOperation::Inter},
    {"cone minus a coaxial cone", PeerCone(0, 0, 0, 1, 0.5, 2), PeerCone(0, 0, -1, 0.2, 1.2, 4), PeerOperation::Diff},
    {"torus cut through its axis", kTurnedTorus, PeerBox(-5, 0, -5, 10, 10, 10), PeerOperation::Inter},
    {"torus cut across its axis", kTorus, PeerBox(-5, -5, 0.2, 10, 10, 10), PeerOperation::Inter},
    {"torus minus a box", kTorus, PeerBox(-0.5, 1.5, 0.1, 1, 2, 1), PeerOperation::Diff},
    {"torus minus a box on its seam", kTorus, PeerBox(1.5, -0.5, 0.1, 2, 1, 1), PeerOperation::Diff},
    // The cylinder's side keeps a piece crossing its seam, the seam edge
    // the frozen operand's own: the two faces beside it become one face
    // (the seam edge is not carried across, it stays the operand's), and
    // the arcs of the caps on either side of the seam vertex one edge each
    // (the loops rebuilt around a merged edge keep each edge's points at
    // its own vertices, also where a p-curve runs against its edge).
    {"cone and a cylinder across it union", PeerCone(0, 0, 0, 1, 0.5, 2), PeerCylinder(1, 0, 0.5, 0.5, 1),
     PeerOperation::Union},
    {"cylinder minus a cone across it", PeerCone(0, 0, 0, 1, 0.5, 2), PeerCylinder(1, 0, 0.5, 0.5, 1),
     PeerOperation::ReverseDiff},
};

class PeerConesTori : public ::testing::TestWithParam<ConeTorusRow> {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

 private:
  int _previousCheck = 0;
};

TEST_P(PeerConesTori, MatchesOpenCascade) {
  const ConeTorusRow& row = GetParam();
  const TopoDS_Shape expected = PeerBoolean(row.operation, BuildPeerShape(row.first), BuildPeerShape(row.second));
  ASSERT_FALSE(PeerIsEmpty(expected));
  ZYLGeoFactoryKRN factory;
  ZYLBody* first = BuildPeerBody(factory, row.first);
  ZYLBody* second = BuildPeerBody(factory, row.second);
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* result = nullptr;
  const char* errorClass = nullptr;
  const uint32_t raised = RaisedId([&] { result = PeerRunOurs(op, row.operation, first, second); }, &errorClass);
  ASSERT_EQ(raised, 0u) << std::hex << "0x" << raised << " " << (errorClass ? errorClass : "");
  ASSERT_NE(result, nullptr);
  ExpectPeerMatch(result, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, PeerConesTori, ::testing::ValuesIn(kConeTorusRows), RowName());

}  // namespace
