// The corners of two unit squares of one plane sharing the edge from
// (1, 0) to (1, 1), as the shell of the session (TestTwoSquaresFixture.h):
// every use's end joined to the next use's start in both loops, helpers
// to hang intersection vertices on the corners and to check that report
// cycles close. What a test leaves on the corners and inside the edges
// is deleted at the end, and the count of intersection vertices alive
// must then be what it was.
#ifndef TestBoundingCornersFixture_h
#define TestBoundingCornersFixture_h

#include <gtest/gtest.h>

#include <cstdint>

#include "TestTopologyHelpers.h"
#include "TestTwoSquaresFixture.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"


inline int64_t BoundingCornersLiveVertices() {
  return ZYLSubdIntersectionVertex::cganew.nballoc - ZYLSubdIntersectionVertex::cganew.nbfree;
}

class BoundingCornersTest : public ::testing::Test {
 protected:
  BoundingCornersTest() : run(&factory) {}
  void SetUp() override {
    previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    live = BoundingCornersLiveVertices();
    BuildTestTwoSquares(factory, itf, body, plane, vertices, edges, shell, faces);
    // Face 0 runs edges 0, 1, 2, 3 forward; face 1 runs 4, 5, 6 forward
    // and 1 backward. The end of each use is joined to the start of the
    // next one.
    const struct {
      int edge;
      int face;
      bool forward;
    } rings[2][4] = {{{0, 0, true}, {1, 0, true}, {2, 0, true}, {3, 0, true}},
                     {{4, 1, true}, {5, 1, true}, {6, 1, true}, {1, 1, false}}};
    for (int f = 0; f < 2; ++f)
      for (int u = 0; u < 4; ++u) {
        uses[f][u] = static_cast<ZYLSubdEdgeCurve*>(edges[rings[f][u].edge]->GetSubdEdge(faces[f], 2));
        forward[f][u] = rings[f][u].forward;
      }
    for (int f = 0; f < 2; ++f)
      for (int u = 0; u < 4; ++u) UseEnd(f, u)->LinkAdjacentVertex(UseStart(f, (u + 1) % 4));
  }
  void TearDown() override {
    TearDownContents();
    EXPECT_EQ(BoundingCornersLiveVertices(), live);
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
  }

  // What a row left on the corners and inside the edges goes.
  void TearDownContents() {
    for (int f = 0; f < 2; ++f)
      for (int u = 0; u < 4; ++u) {
        for (ZYLSubdBoundingVertex* v : {uses[f][u]->GetStart(), uses[f][u]->GetEnd()})
          while (v->GetIsoDimContentsCount() > 0) {
            auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>((*v->GetIsoDimContents())[0]);
            iv->Isolate();
            delete iv;
          }
        while (uses[f][u]->GetLowerDimContentsCount() > 0) {
          auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>((*uses[f][u]->GetLowerDimContents())[0]);
          iv->Isolate();
          delete iv;
        }
      }
  }

  ZYLSubdBoundingVertex* UseStart(int f, int u) {
    return forward[f][u] ? uses[f][u]->GetStart() : uses[f][u]->GetEnd();
  }
  ZYLSubdBoundingVertex* UseEnd(int f, int u) { return forward[f][u] ? uses[f][u]->GetEnd() : uses[f][u]->GetStart(); }

  // A new intersection vertex on v's point, hung on v: a point solution
  // (no links), or a cutting when left is given (an intersection edge's
  // end beside it).
  ZYLSubdIntersectionVertex* Hang(ZYLSubdBoundingVertex* v, ZYLSubdBoundingVertex* left = nullptr) {
    auto* iv = new ZYLSubdIntersectionVertex(v->GetSupportPoint());
    v->LinkIsoDimContent(iv);
    if (left) {
      iv->SetLeft(left);
      left->SetInter(iv);
    }
    return iv;
  }

  // An intersection vertex inside use at parameter t of its curve, an
  // occurrence of cell when one is given.
  ZYLSubdIntersectionVertex* Inside(ZYLSubdEdgeCurve* use, double t, ZYLCXVertex* cell = nullptr) {
    ZYLEdgeCurve* curve = static_cast<ZYLCXEdge*>(use->GetClass())->GetCurve(nullptr);
    ZYLPointOnEdgeCurve* point = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t));
    ZYLSubdIntersectionVertex* iv =
        ZYLSubdIntersectionVertex::CreateNonZero(point, use->RetrievePCurve(), ZYLSubdLocationInside);
    if (cell) cell->LinkOccurence(iv);
    use->LinkLowerDimContent(iv);
    return iv;
  }

  // Every report cycle through iv closes on iv.
  static void ExpectCycleCloses(ZYLSubdIntersectionVertex* iv) {
    ZYLSubdIntersectionVertex* at = iv->GetReport();
    int steps = 0;
    while (at && at != iv && steps < 16) {
      at = at->GetReport();
      ++steps;
    }
    EXPECT_TRUE(!iv->GetReport() || at == iv);
  }

  void ExpectSound() {
    for (int f = 0; f < 2; ++f)
      for (int u = 0; u < 4; ++u) {
        SCOPED_TRACE(testing::Message() << f << "," << u);
        EXPECT_EQ(UseEnd(f, u)->GetAdjacentVertex(), UseStart(f, (u + 1) % 4));
      }
    EXPECT_EQ(RaisedId([] { ZYLCXBody::CheckActivation(); }), 0u);
  }

  ZYLGeoFactoryKRN factory;
  ZYLSubdParametersScope run;
  ZYLBody* itf = nullptr;
  ZYLCXBody* body = nullptr;
  ZYLPlane* plane = nullptr;
  ZYLCXVertex* vertices[6] = {};
  ZYLCXEdge* edges[7] = {};
  ZYLCXFace* faces[2] = {};
  ZYLCXShell* shell = nullptr;
  ZYLSubdEdgeCurve* uses[2][4] = {};
  bool forward[2][4] = {};
  int previousCheck = 0;
  int64_t live = 0;
};


#endif
