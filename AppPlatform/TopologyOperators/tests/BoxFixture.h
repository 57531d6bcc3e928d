// A box body [0, size]^3 with six planar faces, made in a factory, and
// the faces by their place: 0 bottom (z = 0), 1 top (z = size), then the
// four sides.
#ifndef BoxFixture_h
#define BoxFixture_h

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLLine.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"

struct BoxFixture {
  explicit BoxFixture(ZYLGeoFactoryKRN& f) : factory(f) {}
  // The box [0, size]^3 as a solid body: vertex i at size * (i & 1,
  // i >> 1 & 1, i >> 2 & 1), edges on lines, six planar faces each bounded
  // by one loop, one shell in one volume in one lump.
  ZYLBody* Box(double size) {
    static constexpr int Faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    const auto corner = [size](int i) { return ZYLMathPoint(size * (i & 1), size * ((i >> 1) & 1), size * ((i >> 2) & 1)); };
    ZYLBody* boxItf = factory.CreateBody();
    int placed = 0;
    ZYLCXVertex* vertices[8];
    for (int i = 0; i < 8; ++i) {
      vertices[i] = dynamic_cast<ZYLCXVertex*>(boxItf->CreateVertex()->GetImpl());
      vertices[i]->SetPoint(factory.CreateCartesianPoint(corner(i)), 1);
    }
    ZYLCXEdge* edges[8][8] = {};
    for (int a = 0; a < 8; ++a)
      for (int bit = 1; bit < 8; bit <<= 1)
        if (!(a & bit)) {
          const int b = a | bit;
          ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreateLine(corner(a), corner(b)));
          ZYLCXEdge* edge = dynamic_cast<ZYLCXEdge*>(boxItf->CreateEdge()->GetImpl());
          edge->SetStartVertex(vertices[a]);
          edge->SetEndVertex(vertices[b]);
          edge->SetCurve(curve, 1);
          edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                             factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(size)));
          edges[a][b] = edge;
        }
    auto* volume = dynamic_cast<ZYLCXVolume*>(boxItf->CreateVolume()->GetImpl());
    auto* shell = dynamic_cast<ZYLCXShell*>(boxItf->CreateShell(1)->GetImpl());
    for (const auto& c : Faces) {
      ZYLFace* faceItf = boxItf->CreateFace();
      faces[placed++] = faceItf;
      const ZYLMathPoint o = corner(c[0]);
      dynamic_cast<ZYLCXFace*>(faceItf->GetImpl())
          ->SetSurface(factory.CreatePlane(o, (corner(c[1]) - o) * (1 / size), (corner(c[3]) - o) * (1 / size)), 1);
      ZYLLoop* loopItf = boxItf->CreateLoop(1);
      for (int k = 0; k < 4; ++k) {
        const int a = c[k], b = c[(k + 1) % 4];
        ZYLCXEdge* edge = a < b ? edges[a][b] : edges[b][a];
        faceItf->AddBoundingCell(edge->GetCellInterface(), a < b ? 1 : -1, loopItf);
      }
      volume->GetCellInterface()->AddBoundingCell(faceItf, 1, shell->GetDomainInterface());
    }
    auto* lump = dynamic_cast<ZYLCXLump*>(boxItf->CreateLump()->GetImpl());
    lump->AddCellImpl(volume, 1);
    boxItf->AddDomain(lump->GetDomainInterface());
    return boxItf;
  }

  ZYLGeoFactoryKRN& factory;
  ZYLCell* faces[6] = {};
};

#endif
