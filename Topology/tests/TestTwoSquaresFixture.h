// The two-square shell the subdivision tests start from: two unit squares
// on the plane z = 0 sharing the edge from (1, 0) to (1, 1), as one shell
// of a new body, each edge a p-line of length 1 on the plane.
//
// Vertices 0 (0,0), 1 (1,0), 2 (1,1), 3 (0,1), 4 (2,0), 5 (2,1). Edges 0
// (0-1), 1 shared (1-2), 2 (2-3), 3 (3-0), 4 (1-4), 5 (4-5), 6 (5-2). Face 0
// runs edges 0, 1, 2, 3 forward; face 1 runs 4, 5, 6 forward and 1
// backward. The body and the shell become the active ones; lines, when
// given, receives the seven p-lines. TestTwoSquaresEuler gives V - E + F
// of a shell's cells: 1 for the two squares, and for as long as the
// subdivision leaves the shell's cells as they are.
#ifndef TestTwoSquaresFixture_h
#define TestTwoSquaresFixture_h

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLSubdParameters.h"

template <class Impl, class Itf>
Impl* TestTwoSquaresImpl(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

template <class Factory>
void BuildTestTwoSquares(Factory& factory, ZYLBody*& itf, ZYLCXBody*& body, ZYLPlane*& plane,
                         ZYLCXVertex* (&vertices)[6], ZYLCXEdge* (&edges)[7], ZYLCXShell*& shell,
                         ZYLCXFace* (&faces)[2], ZYLPCurve** lines = nullptr) {
  itf = factory.CreateBody();
  body = TestTwoSquaresImpl<ZYLCXBody>(itf);
  plane = factory.CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  const double corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}, {2, 1}};
  for (int i = 0; i < 6; ++i) {
    vertices[i] = TestTwoSquaresImpl<ZYLCXVertex>(itf->CreateVertex());
    vertices[i]->SetPoint(factory.CreateCartesianPoint(ZYLMathPoint(corners[i][0], corners[i][1], 0)), 1);
  }
  const int ends[7][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {1, 4}, {4, 5}, {5, 2}};
  for (int e = 0; e < 7; ++e) {
    const double* a = corners[ends[e][0]];
    const double* b = corners[ends[e][1]];
    ZYLPLine* line = factory.CreatePLine(plane, ZYLSurParam(a[0], a[1]), ZYLSurParam(b[0], b[1]));
    if (lines) lines[e] = line;
    ZYLSimCurve* curve = factory.CreateSimCurve(line);
    edges[e] = TestTwoSquaresImpl<ZYLCXEdge>(itf->CreateEdge());
    edges[e]->SetStartVertex(vertices[ends[e][0]]);
    edges[e]->SetEndVertex(vertices[ends[e][1]]);
    edges[e]->SetCurve(curve, 1);
    edges[e]->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                           factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
  }
  const struct {
    int edge;
    short orientation;
  } rings[2][4] = {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {{4, 1}, {5, 1}, {6, 1}, {1, -1}}};
  shell = TestTwoSquaresImpl<ZYLCXShell>(itf->CreateShell(3));
  for (int f = 0; f < 2; ++f) {
    ZYLFace* face = itf->CreateFace();
    face->SetSurface(plane, 1);
    ZYLLoop* loop = itf->CreateLoop(1);
    for (const auto& use : rings[f]) face->AddBoundingCell(edges[use.edge]->GetCellInterface(), use.orientation, loop);
    faces[f] = TestTwoSquaresImpl<ZYLCXFace>(face);
    shell->AddCellImpl(faces[f], 1);
  }
  itf->AddDomain(shell->GetDomainInterface());
  GetParameters()->SetActiveBody(body);
  GetParameters()->SetActiveShell(shell);
}

// V - E + F of the vertices, edges and faces below shell.
inline int TestTwoSquaresEuler(ZYLCXShell* shell) {
  int sum = 0;
  for (short dimension : {short{0}, short{1}, short{2}}) {
    ZYLListPtrZYLCell cells;
    shell->GetAllCells(cells, dimension);
    sum += (dimension == 1 ? -1 : 1) * cells.Size();
  }
  return sum;
}

#endif
