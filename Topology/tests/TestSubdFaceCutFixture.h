// A planar face of the subdivision engine to cut, and its cutting edges.
// Role: builds a face on the plane z = 0 (parameters x, y) from polygons,
// lays cutting edges on p-lines of the plane and ends them on cutting
// vertices of the face's loops; shared by the cut tests and benchmark.
// Layout: one factory, one engine run (its active body is the fixture's),
// the body of planar faces, the plane and the current face.
// Lifetime: everything lives as long as the fixture; the factory owns the
// geometry and the body. Failures: OnLoop answers false when the loop's
// edge is not a concrete subdivision edge; the engine's errors are raised
// as they come.
#ifndef TestSubdFaceCutFixture_h
#define TestSubdFaceCutFixture_h

#include <cmath>
#include <cstdint>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"

// The unit square drawn with perSide sides of equal length on each of its
// four sides, anticlockwise from the origin.
inline PlanarRing SubdFaceCutPolygonSquare(int32_t perSide) {
  PlanarRing ring{1, {}};
  ring.corners.reserve(static_cast<size_t>(perSide) * 4);
  for (int32_t i = 0; i < perSide; ++i) ring.corners.emplace_back(static_cast<double>(i) / perSide, 0.0);
  for (int32_t i = 0; i < perSide; ++i) ring.corners.emplace_back(1.0, static_cast<double>(i) / perSide);
  for (int32_t i = 0; i < perSide; ++i) ring.corners.emplace_back(1.0 - static_cast<double>(i) / perSide, 1.0);
  for (int32_t i = 0; i < perSide; ++i) ring.corners.emplace_back(0.0, 1.0 - static_cast<double>(i) / perSide);
  return ring;
}

struct SubdFaceCutFixture {
  SubdFaceCutFixture() {
    run.Get().SetActiveBody(faces.body);
    run.Get().SetSubdSession(ZYLSubdTrue);
    plane = faces.Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  SubdFaceCutFixture(const SubdFaceCutFixture&) = delete;
  SubdFaceCutFixture& operator=(const SubdFaceCutFixture&) = delete;

  // A new face bounded by rings to cut.
  void NewFace(const std::vector<PlanarRing>& rings) {
    ResetIsolateGarbage();
    face = dynamic_cast<ZYLCXFace*>(faces.Face(plane, rings)->GetImpl())->GetSubdFace();
  }
  // A cutting edge of the face on the p-line from a to b, its ends on
  // concrete vertices of their own.
  ZYLSubdIntersectionEdge* CuttingEdge(const ZYLSurParam& a, const ZYLSurParam& b, bool manifold = true) {
    const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
    ZYLPCurve* along = factory.CreatePLine(plane, a, b);
    ZYLSimCurve* curve = factory.CreateSimCurve(along);
    auto* edge = new ZYLSubdIntersectionEdge(along, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                             factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
    face->LinkLowerDimContent(edge);
    edge->SetOriVsClass(1);
    edge->BuildClass(curve, 1, nullptr, nullptr);
    // Inside the other operand before the edge, outside after it; or
    // inside on both sides (a non-manifold edge).
    const ZYLSubdSign after = manifold ? ZYLSubdSignPlus : ZYLSubdSignMinus;
    edge->SetSigns(ZYLSubdSignPlus, ZYLSubdSignPlus, after, after);
    return edge;
  }
  // A cutting vertex on edge rank of loop domain at parameter t, sharing a
  // new concrete vertex with the end of a cutting edge; the loop is split
  // there by its disconnection.
  [[nodiscard]] bool OnLoop(int32_t domain, int32_t rank, double t, ZYLSubdVertex* end) {
    ZYLCXEdgeDomain* loop = face->GetDomains()[domain]->CastToLoop();
    ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
    for (int32_t i = 0; i < rank; ++i) use = use->GetNextInEdgeDomain();
    auto* cell = dynamic_cast<ZYLCXEdge*>(use->GetClass());
    auto* support = dynamic_cast<ZYLSubdEdge*>(use);
    if (!cell || !support) return false;
    auto* vertex = ZYLSubdIntersectionVertex::CreateNonZero(
        factory.CreatePointOnEdgeCurve(cell->GetCurve(nullptr), ZYLCrvParam(t)), support->GetSupportCurve(),
        ZYLSubdLocationInside);
    use->LinkLowerDimContent(vertex);
    ZYLSubdVertex::BuildClass(end, vertex);
    return true;
  }
  // On the face of SubdFaceCutPolygonSquare(perSide) (perSide even), a
  // cutting edge across it at height 0.5 + 0.5 / perSide, so that both its
  // ends fall in the middle of a side; the outer loop disconnected. The
  // piece below has that height as its area.
  [[nodiscard]] bool ThroughPolygonSquare(int32_t perSide) {
    const double side = 1.0 / perSide;
    const double height = 0.5 + 0.5 * side;
    ZYLSubdIntersectionEdge* edge = CuttingEdge({0, height}, {1, height});
    if (!OnLoop(0, 4 * perSide - perSide / 2 - 1, 0.5 * side, edge->GetStart())) return false;
    if (!OnLoop(0, perSide + perSide / 2, 0.5 * side, edge->GetEnd())) return false;
    face->GetDomains()[0]->CastToLoop()->Disconnect();
    return true;
  }
  // On the unit square of four sides, count cutting edges across it at
  // heights (i + 0.5) / count, the outer loop disconnected once.
  [[nodiscard]] bool ParallelThroughSquare(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      const double height = (i + 0.5) / count;
      ZYLSubdIntersectionEdge* edge = CuttingEdge({0, height}, {1, height});
      if (!OnLoop(0, 3, 1.0 - height, edge->GetStart())) return false;
      if (!OnLoop(0, 1, height, edge->GetEnd())) return false;
    }
    face->GetDomains()[0]->CastToLoop()->Disconnect();
    return true;
  }

  // The intersection vertices left on the corners of the face's loops (a
  // coincident copy of a loop puts one on each corner, for the face's cut)
  // go, as the cleaning of their concrete vertices after a run takes them.
  void FreeCornerIntersectionVertices() {
    for (int32_t d = 0; d < face->GetDomains().Size(); ++d) {
      ZYLCXEdgeDomain* loop = face->GetDomains()[d]->CastToLoop();
      ZYLSubdBoundingEdge* use = loop->GetFirstEdge();
      do {
        for (ZYLSubdBoundingVertex* corner : {use->GetStart(), use->GetEnd()}) {
          std::vector<ZYLSubdIntersectionVertex*> held;
          if (const ZYLSubdArrayOccurenceP* contents = corner->GetIsoDimContents())
            for (int32_t i = 0; i < contents->GetCount(); ++i)
              if (auto* vertex = dynamic_cast<ZYLSubdIntersectionVertex*>((*contents)[i])) held.push_back(vertex);
          // Deleted, a vertex leaves its corner and its concrete vertex.
          for (ZYLSubdIntersectionVertex* vertex : held) delete vertex;
        }
        use = use->GetNextInEdgeDomain();
      } while (use != loop->GetFirstEdge());
    }
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run{&factory};
  PlanarFaces faces{factory};
  ZYLPlane* plane = nullptr;
  ZYLSubdFaceSurface* face = nullptr;
};

#endif
