// Two coplanar squares of n unit sides, the second moved by half a side:
// the first face separated by the second (intersection, confusion,
// relimitation, cutting), as the confusion benchmark runs it. The first
// face ends in two pieces, the one in the shared zone confused with a
// face lying in the second; the relimited confused face hands every
// cutting edge of its cut (the first face's sides inside the second) to
// the second face.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "TestSubdFaceCutFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXDomain.h"
#include "ZYLError.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"

namespace {

PlanarRing ShiftedSquare(int32_t perSide, double shift) {
  PlanarRing ring = SubdFaceCutPolygonSquare(perSide);
  for (ZYLSurParam& corner : ring.corners)
    corner = ZYLSurParam(corner.GetParamU() * perSide + shift, corner.GetParamV() * perSide + shift);
  return ring;
}

std::string Describe(ZYLErrorException& e) {
  const ZYLError* error = e.Peek();
  char id[16];
  snprintf(id, sizeof id, "0x%x", error ? error->GetId() : 0u);
  return std::string(error ? error->IsA() : "error") + " " + id + " at " +
         (error && error->GetSourceFileName() ? error->GetSourceFileName() : "?") + ":" +
         std::to_string(error ? error->GetSourceLineNumber() : 0);
}

// The area of a face's loops, outer ones counted positive, inner ones
// negative.
double CoplanarSquaresArea(ZYLSubdFace* face) {
  double area = 0;
  const ZYLCXLocatedDomains& domains = face->GetDomains();
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (ZYLCXEdgeDomain* loop = domains[i]->CastToLoop()) area += std::fabs(loop->CalcArea()) * loop->GetLocation();
  return area;
}

TEST(CoplanarSquaresTest, ShiftedSquaresRunThroughRelimitationAndCutting) {
  constexpr double shift = 0.5;
  for (int32_t perSide : {2, 25}) {
    SCOPED_TRACE(perSide);
    ZYLGeoFactoryKRN factory;
    ZYLSubdParametersScope run{&factory};
    PlanarFaces first{factory};
    PlanarFaces second{factory};
    run.Get().SetActiveBody(first.body);
    run.Get().SetSubdSession(ZYLSubdTrue);
    ResetIsolateGarbage();
    const ZYLMathPoint origin(0, 0, 0);
    const ZYLMathVector u(1, 0, 0), v(0, 1, 0);
    auto subd = [](ZYLFace* face) { return dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace(); };
    ZYLSubdFaceSurface* mine = subd(first.Face(first.Plane(origin, u, v), {ShiftedSquare(perSide, 0)}));
    ZYLSubdFaceSurface* its = subd(second.Face(second.Plane(origin, u, v), {ShiftedSquare(perSide, shift)}));
    ZYLSubdArrayOccurenceP intersections(4), relimited(4), pieces(4);
    std::string stage = "intersection";
    try {
      its->IntersectGeometry(mine, &intersections);
      stage = "confusion";
      for (int32_t i = 0; i < intersections.GetCount(); ++i) its->Relimit(intersections[i], &relimited);
      stage = "relimitation";
      for (int32_t i = 0; i < relimited.GetCount(); ++i) {
        ZYLSubdArrayOccurenceP selected(4);
        mine->Relimit(relimited[i]->RetrieveIntersector(), &selected);
        for (int32_t k = 0; k < selected.GetCount(); ++k)
          EXPECT_EQ(selected[k]->RedressGeomVsTopo(mine, its), ZYLSubdStatusKept);
      }
      stage = "cutting";
      mine->UpdateTouched();
      its->UpdateTouched();
      its->Dishermetise();
      mine->Dishermetise();
      EXPECT_EQ(mine->Disconnect(&pieces), ZYLSubdStatusReplaced);
    } catch (ZYLErrorException& e) {
      ADD_FAILURE() << stage << ": " << Describe(e);
    }
    // The shared zone and the rest of the first square.
    const double side = perSide;
    const double shared = (side - shift) * (side - shift);
    const double resolution = factory.GetResolution();
    EXPECT_EQ(pieces.GetCount(), 2);
    int32_t confused = 0;
    for (int32_t i = 0; i < pieces.GetCount(); ++i) {
      auto* piece = dynamic_cast<ZYLSubdFace*>(pieces[i]);
      ASSERT_NE(piece, nullptr);
      auto* partner = dynamic_cast<ZYLSubdConfusedFace*>(piece->GetConfusedFace());
      EXPECT_NEAR(CoplanarSquaresArea(piece), partner ? shared : side * side - shared, resolution);
      if (!partner) continue;
      ++confused;
      EXPECT_EQ(partner->GetContainer(), its);
    }
    EXPECT_EQ(confused, 1);
    // The first square's sides inside the second: the part of two of its
    // sides past the second's corner, each cut into perSide pieces.
    EXPECT_EQ(its->GetLowerDimContentsCount(), 2 * perSide);
    // The second face is not cut here: the confused faces its cut would
    // take over go by hand, and the rest with the cells, while the session
    // lasts.
    for (int32_t i = 0; i < pieces.GetCount(); ++i) {
      auto* piece = dynamic_cast<ZYLSubdFace*>(pieces[i]);
      auto* partner = piece ? dynamic_cast<ZYLSubdConfusedFace*>(piece->GetConfusedFace()) : nullptr;
      if (!partner) continue;
      piece->LinkConfusedFace(nullptr);
      partner->Isolate();
      delete partner;
    }
    ResetIsolateGarbage();
    ClearSubdOfCellsFrom(*factory.GetContainer(), 0);
  }
}

}  // namespace
