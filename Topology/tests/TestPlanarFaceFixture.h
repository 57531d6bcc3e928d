// Planar faces bounded by polygons drawn in their plane's parameters, each
// side an edge of its own on a p-line of the plane (so every loop has its
// p-curves), and boxes made of six such faces in one volume, with an
// optional void (a second shell of six faces inside). Faces of a box do
// not share edges: the point classifiers read only the faces, their
// surfaces and their loops.
#ifndef TestPlanarFaceFixture_h
#define TestPlanarFaceFixture_h

#include <cmath>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLGeoFactory.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLEdgeCurve.h"
#include "ZYLPointOnEdgeCurve.h"

struct PlanarRing {
  short location;                    // 1 outer, -1 hole
  std::vector<ZYLSurParam> corners;  // sides run corner i -> i + 1
};

struct PlanarFaces {
  explicit PlanarFaces(ZYLGeoFactoryKRN& f) : factory(f) {
    bodyItf = factory.CreateBody();
    body = dynamic_cast<ZYLCXBody*>(bodyItf->GetImpl());
  }

  // A corner within joined (in parameters) of the one before it shares its
  // vertex: the side between them is an edge closed on one vertex.
  ZYLFace* Face(ZYLSurface* plane, const std::vector<PlanarRing>& rings, double joined = -1) {
    ZYLFace* face = bodyItf->CreateFace();
    face->SetSurface(plane, 1);
    for (const PlanarRing& ring : rings) {
      ZYLLoop* loop = bodyItf->CreateLoop(ring.location);
      const size_t n = ring.corners.size();
      std::vector<ZYLCXVertex*> vertices(n);
      for (size_t i = 0; i < n; ++i) {
        const ZYLSurParam& a = ring.corners[i];
        const ZYLSurParam& b = ring.corners[i ? i - 1 : 0];
        const bool near = i && std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV()) <= joined;
        if (near) {
          vertices[i] = vertices[i - 1];
          continue;
        }
        // A vertex's point is a macro point, as the engine makes them.
        ZYLMacroPoint* macro = factory.CreateMacroPoint();
        macro->Append(factory.CreateCartesianPoint(plane->EvalPointAt(a.GetParamU(), a.GetParamV())));
        vertices[i] = dynamic_cast<ZYLCXVertex*>(bodyItf->CreateVertex()->GetImpl());
        vertices[i]->SetPoint(macro);
      }
      for (size_t i = 0; i < n; ++i) {
        const ZYLSurParam& a = ring.corners[i];
        const ZYLSurParam& b = ring.corners[(i + 1) % n];
        const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
        ZYLSimCurve* curve = factory.CreateSimCurve(factory.CreatePLine(plane, a, b));
        ZYLCXEdge* edge = body->CreateEdgeInContainer();
        edge->SetStartVertex(vertices[i]);
        edge->SetEndVertex(vertices[(i + 1) % n]);
        edge->SetCurve(curve, 1);
        edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                           factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
        face->AddBoundingCell(edge->GetCellInterface(), 1, loop);
      }
    }
    return face;
  }

  // The plane through origin with parameters along du and dv.
  ZYLPlane* Plane(const ZYLMathPoint& origin, const ZYLMathVector& du, const ZYLMathVector& dv) {
    return factory.CreatePlane(origin, du, dv);
  }

  // The six faces of the box [low, high], appended to volume through a new
  // shell of location.
  // skip: the index of a side not made (0 bottom, 1 top, then y = low,
  // y = high, x = low, x = high), -1 for none.
  std::vector<ZYLFace*> Box(const ZYLMathPoint& low, const ZYLMathPoint& high, ZYLCell* volume, short location,
                            int skip = -1) {
    const double dx = high.GetX() - low.GetX(), dy = high.GetY() - low.GetY(), dz = high.GetZ() - low.GetZ();
    const ZYLMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    struct Side {
      ZYLMathPoint origin;
      ZYLMathVector du, dv;
      double lu, lv;
    } sides[6] = {
        {low, y, x, dy, dx},
        {ZYLMathPoint(low.GetX(), low.GetY(), high.GetZ()), x, y, dx, dy},
        {low, x, z, dx, dz},
        {ZYLMathPoint(low.GetX(), high.GetY(), low.GetZ()), z, x, dz, dx},
        {low, z, y, dz, dy},
        {ZYLMathPoint(high.GetX(), low.GetY(), low.GetZ()), y, z, dy, dz},
    };
    ZYLShell* shell = bodyItf->CreateShell(location);
    std::vector<ZYLFace*> faces;
    for (const Side& s : sides) {
      if (&s - sides == skip) continue;
      ZYLFace* face = Face(Plane(s.origin, s.du, s.dv), {{1, {{0, 0}, {s.lu, 0}, {s.lu, s.lv}, {0, s.lv}}}});
      volume->AddBoundingCell(face, 1, shell);
      faces.push_back(face);
    }
    return faces;
  }

  ZYLGeoFactoryKRN& factory;
  ZYLBody* bodyItf = nullptr;
  ZYLCXBody* body = nullptr;
};

#endif
