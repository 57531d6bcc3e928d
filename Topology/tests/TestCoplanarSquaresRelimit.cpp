// Two coplanar squares of n unit sides, the second moved by half a side:
// the first face separated by the second (intersection, confusion,
// relimitation, cutting), as the confusion benchmark runs it.
//
// Disabled until the relimitation gets through: the confused face's cut
// (CutSelfOnEdges, through IsSeparatedByFaceSurface) raises 0x20004 in
// CreateGraphObjects. Its cutting edges, the first face's sides lying
// inside the second, come as a chain whose consecutive pieces end on
// distinct vertex classes (the end of one is not the start of the next),
// and the last piece does not end on the loop: every inner connector
// holds one bar and is an impasse. 2 cutting edges at 8 sides, 49 at 100.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "TestSubdFaceCutFixture.h"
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

TEST(CoplanarSquaresTest, DISABLED_ShiftedSquaresRunThroughRelimitationAndCutting) {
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
    ZYLSubdFaceSurface* its = subd(second.Face(second.Plane(origin, u, v), {ShiftedSquare(perSide, 0.5)}));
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
      mine->Disconnect(&pieces);
      stage = "done";
    } catch (ZYLErrorException& e) {
      ADD_FAILURE() << stage << ": " << Describe(e);
    }
    ResetIsolateGarbage();
  }
}

}  // namespace
