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
#include "ZYLTopologyErrors.h"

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

// The two squares, each in a body of its own, the first one active. The
// session outlives the factory: what the cells still hold when the
// factory goes is cleaned while the session is there.
struct ShiftedSquares {
  static constexpr double shift = 0.5;

  explicit ShiftedSquares(int32_t perSide) {
    run.Get().SetActiveBody(first.body);
    run.Get().SetSubdSession(ZYLSubdTrue);
    ResetIsolateGarbage();
    const ZYLMathPoint origin(0, 0, 0);
    const ZYLMathVector u(1, 0, 0), v(0, 1, 0);
    mine = Subd(first.Face(first.Plane(origin, u, v), {ShiftedSquare(perSide, 0)}));
    its = Subd(second.Face(second.Plane(origin, u, v), {ShiftedSquare(perSide, shift)}));
  }
  ShiftedSquares(const ShiftedSquares&) = delete;
  ShiftedSquares& operator=(const ShiftedSquares&) = delete;
  // The second face is not cut here: the confused faces its cut would
  // take over go by hand, and the rest with the cells.
  ~ShiftedSquares() {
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

  // The first face separated by the second as the benchmark runs it;
  // answers the stage that raised and the error, empty when none did.
  std::string SeparateFirst() {
    ZYLSubdArrayOccurenceP intersections(4), relimited(4);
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
      return stage + ": " + Describe(e);
    }
    return {};
  }

  ZYLSubdParametersScope run;
  ZYLGeoFactoryKRN factory;
  ZYLSubdFactoryScope current{&factory};
  PlanarFaces first{factory};
  PlanarFaces second{factory};
  ZYLSubdFaceSurface* mine = nullptr;
  ZYLSubdFaceSurface* its = nullptr;
  ZYLSubdArrayOccurenceP pieces{4};

 private:
  static ZYLSubdFaceSurface* Subd(ZYLFace* face) { return dynamic_cast<ZYLCXFace*>(face->GetImpl())->GetSubdFace(); }
};

TEST(CoplanarSquaresTest, ShiftedSquaresRunThroughRelimitationAndCutting) {
  for (int32_t perSide : {2, 25}) {
    SCOPED_TRACE(perSide);
    ShiftedSquares squares(perSide);
    EXPECT_EQ(squares.SeparateFirst(), "");
    // The shared zone and the rest of the first square.
    const double side = perSide;
    const double shared = (side - squares.shift) * (side - squares.shift);
    const double resolution = squares.factory.GetResolution();
    EXPECT_EQ(squares.pieces.GetCount(), 2);
    int32_t confused = 0;
    for (int32_t i = 0; i < squares.pieces.GetCount(); ++i) {
      auto* piece = dynamic_cast<ZYLSubdFace*>(squares.pieces[i]);
      ASSERT_NE(piece, nullptr);
      auto* partner = dynamic_cast<ZYLSubdConfusedFace*>(piece->GetConfusedFace());
      EXPECT_NEAR(CoplanarSquaresArea(piece), partner ? shared : side * side - shared, resolution);
      if (!partner) continue;
      ++confused;
      EXPECT_EQ(partner->GetContainer(), squares.its);
    }
    EXPECT_EQ(confused, 1);
    // The first square's sides inside the second: the part of two of its
    // sides past the second's corner, each cut into perSide pieces.
    EXPECT_EQ(squares.its->GetLowerDimContentsCount(), 2 * perSide);
  }
}

// The second face cut in turn, with only the first body active, does not
// get through yet: a piece of one of its sides finds the class made for
// it merged into an older one without curve (0x2000d). The cut's new
// classes, one of them merged away on the way, go with the failure
// without being read once freed (it used to read the freed class), and
// the side it was cutting gets back its place and ends: no piece of it is
// left to nobody.
TEST(CoplanarSquaresTest, SecondFaceCutFailsWithoutReadingAMergedClass) {
  ShiftedSquares squares(2);
  ASSERT_EQ(squares.SeparateFirst(), "");
  ZYLSubdArrayOccurenceP others(4);
  EXPECT_EQ(RaisedId([&] { squares.its->Disconnect(&others); }), ZYLSubdErrAbort);
}

}  // namespace
