// Profiles for the extrusion tests, drawn in both kernels: polygons in the
// plane z = 0 as wires or faces of ours (WireBodyTest) and as Open
// CASCADE faces, and the measures that compare a body of ours with a
// peer shape (TestPeerSolids.h).
#ifndef ExtrusionFixture_h
#define ExtrusionFixture_h

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <TopoDS_Face.hxx>

#include "TestPeerSolids.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPCurve.h"
#include "WireBodyFixture.h"
#include "ZYLShellFromWireOperator.h"
#include "ZYLTopPrism.h"

using Polygon2D = std::vector<std::pair<double, double>>;

// A contour of straight and circular pieces in the plane z = 0: each piece
// runs from the end of the one before (the last one's end is the start) to
// (x, y), straight or about (cx, cy) anticlockwise or clockwise. A whole
// circle is one arc back to its start.
struct Piece2D {
  double x, y;
  bool arc = false;
  double cx = 0, cy = 0;
  bool anticlockwise = true;
};
using Contour2D = std::vector<Piece2D>;
inline Piece2D LineTo(double x, double y) { return {x, y}; }
inline Piece2D ArcTo(double x, double y, double cx, double cy, bool anticlockwise) {
  return {x, y, true, cx, cy, anticlockwise};
}

// A square [x, x + size] x [y, y + size] anticlockwise.
inline Polygon2D Square(double x, double y, double size) {
  return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

class ExtrusionTest : public WireBodyTest {
 public:
  // A face body of the polygons (the first the outer contour) made from
  // their wires in a body of its own; the wires' body stays.
  ZYLBody* FaceProfile(const std::vector<Polygon2D>& polygons) {
    NewBody();
    for (const Polygon2D& polygon : polygons) Polygon(polygon);
    std::unique_ptr<ZYLShellFromWireOperator> op(CreateShellFromClosedWire(&factory, bodyItf, plane, nullptr));
    op->Run();
    return op->GetResult();
  }
  // A wire body of the polygons.
  ZYLBody* WireProfile(const std::vector<Polygon2D>& polygons) {
    NewBody();
    for (const Polygon2D& polygon : polygons) Polygon(polygon);
    return bodyItf;
  }
  // A wire body of the contours (each piece one edge).
  ZYLBody* CurvedProfile(const std::vector<Contour2D>& contours) {
    NewBody();
    for (const Contour2D& contour : contours) {
      std::vector<ZYLCXVertex*> corners;
      for (const Piece2D& piece : contour) corners.push_back(Vertex(piece.x, piece.y));
      std::vector<ZYLCXEdge*> edges;
      std::vector<short> sides;
      const size_t n = contour.size();
      for (size_t k = 0; k < n; ++k) {
        const Piece2D& piece = contour[k];
        ZYLCXVertex* from = corners[(k + n - 1) % n];
        ZYLCXVertex* to = corners[k];
        if (!piece.arc) {
          edges.push_back(Line(from, to)), sides.push_back(1);
          continue;
        }
        const ZYLMathPoint a = At(from), b = At(to);
        const double r = std::hypot(b.GetX() - piece.cx, b.GetY() - piece.cy);
        double a0 = std::atan2(a.GetY() - piece.cy, a.GetX() - piece.cx);
        double a1 = std::atan2(b.GetY() - piece.cy, b.GetX() - piece.cx);
        if (!piece.anticlockwise) std::swap(a0, a1);
        while (a1 <= a0) a1 += 2 * M_PI;
        edges.push_back(piece.anticlockwise ? Arc(piece.cx, piece.cy, r, a0, a1, from, to)
                                            : Arc(piece.cx, piece.cy, r, a0, a1, to, from));
        sides.push_back(piece.anticlockwise ? 1 : -1);
      }
      Wire(edges, sides);
    }
    return bodyItf;
  }
  // Open CASCADE's face of the contours, the first the outer one.
  static TopoDS_Face PeerCurvedFace(const std::vector<Contour2D>& contours) {
    std::unique_ptr<BRepBuilderAPI_MakeFace> face;
    for (const Contour2D& contour : contours) {
      BRepBuilderAPI_MakeWire wire;
      const size_t n = contour.size();
      for (size_t k = 0; k < n; ++k) {
        const Piece2D& from = contour[(k + n - 1) % n];
        const Piece2D& to = contour[k];
        const gp_Pnt a(from.x, from.y, 0), b(to.x, to.y, 0);
        if (!to.arc) {
          wire.Add(BRepBuilderAPI_MakeEdge(a, b).Edge());
          continue;
        }
        const gp_Circ circle(gp_Ax2(gp_Pnt(to.cx, to.cy, 0), gp_Dir(0, 0, to.anticlockwise ? 1 : -1)),
                             std::hypot(to.x - to.cx, to.y - to.cy));
        wire.Add(n == 1 ? BRepBuilderAPI_MakeEdge(circle).Edge() : BRepBuilderAPI_MakeEdge(circle, a, b).Edge());
      }
      if (!face)
        face = std::make_unique<BRepBuilderAPI_MakeFace>(wire.Wire());
      else
        face->Add(wire.Wire());
    }
    return face->Face();
  }
  static TopoDS_Face PeerFace(const std::vector<Polygon2D>& polygons) {
    BRepBuilderAPI_MakeFace* maker = nullptr;
    std::unique_ptr<BRepBuilderAPI_MakeFace> owner;
    for (const Polygon2D& polygon : polygons) {
      // Holes turn the other way round.
      BRepBuilderAPI_MakePolygon wire;
      if (!maker)
        for (const auto& [x, y] : polygon) wire.Add(gp_Pnt(x, y, 0));
      else
        for (auto it = polygon.rbegin(); it != polygon.rend(); ++it) wire.Add(gp_Pnt(it->first, it->second, 0));
      wire.Close();
      if (!maker) {
        owner = std::make_unique<BRepBuilderAPI_MakeFace>(wire.Wire());
        maker = owner.get();
      } else {
        maker->Add(wire.Wire());
      }
    }
    return maker->Face();
  }
  // The line from a to b padded 0 back and 2 forth along the direction
  // onto the solid on the matter side (added, outside both mode), run; its
  // wire in a body of its own, oBefore the factory's objects once it is
  // drawn.
  std::unique_ptr<ZYLTopPrism> RunLinePad(ZYLBody* iSolid, const ZYLMathPoint& a, const ZYLMathPoint& b,
                                          const ZYLMathVector& iDirection, int iSide, size_t& oBefore) {
    NewBody();
    Wire({Line(Vertex(a.GetX(), a.GetY(), a.GetZ()), Vertex(b.GetX(), b.GetY(), b.GetZ()))});
    oBefore = Objects();
    std::unique_ptr<ZYLTopPrism> op(ZYLTopCreatePrism(&factory, bodyItf, iDirection, 0, 2));
    op->SetLimitingBody(iSolid);
    op->SetWireProfile();
    op->SetMatterSide(iSide);
    op->SetBooleanType(1);
    op->Run();
    return op;
  }
  // The faces of the body's shells drawn again in a skin of their own (one
  // shell, the same surfaces, senses and loops), each edge carried by its
  // curve in space alone, no p-curve on any face: the first of its
  // p-curves read as the line through its ends, the circle through three
  // of its points run at its parameter's rate (the peer bodies' p-curves
  // turn one radian per unit) or a plane's p-NURBS as the NURBS curve of
  // its poles, whichever follows it.
  ZYLBody* WithoutPCurves(ZYLBody* iBody) {
    NewBody();
    std::map<ZYLCXVertex*, ZYLCXVertex*> vertexOf;
    std::map<ZYLCXEdge*, ZYLCXEdge*> edgeOf;
    const auto vertex = [&](ZYLCXVertex* source) {
      ZYLCXVertex*& made = vertexOf[source];
      ZYLMathPoint p;
      source->EstimateCenter(p);
      if (!made) made = Vertex(p.GetX(), p.GetY(), p.GetZ());
      return made;
    };
    // The edge on the first of its p-curves whose points a line, a circle
    // or (a p-NURBS of a plane) the NURBS curve of its poles in space
    // follows.
    const auto edge = [&](ZYLCXEdge* source) {
      ZYLCXEdge*& made = edgeOf[source];
      if (made) return made;
      short orientation = 1;
      ZYLEdgeCurve* edgeCurve = source->GetCurve(&orientation);
      ZYLCrvParam e0, e1;
      source->GetVerticesParamsOnEdgeCurve(&e0, &e1);
      ZYLCXVertex* from = vertex(source->GetStartVertex());
      ZYLCXVertex* to = vertex(source->GetEndVertex());
      for (int i = 1; i <= edgeCurve->GetNumberOfCurves() && !made; ++i) {
        auto* pcurve = dynamic_cast<ZYLPCurve*>(edgeCurve->GetCurve(i));
        ZYLCrvParam c0, c1;
        if (!pcurve || !edgeCurve->GetParamOnCurve(e0, pcurve, c0) || !edgeCurve->GetParamOnCurve(e1, pcurve, c1))
          continue;
        const double t0 = c0.GetParam(), t1 = c1.GetParam();
        ZYLCurve* curve = nullptr;
        double s0 = 0, s1 = 0;
        const auto* plane = dynamic_cast<ZYLPlane*>(pcurve->GetSurface());
        if (auto* nurbs = dynamic_cast<ZYLPNurbs*>(pcurve); nurbs && plane) {
          std::vector<ZYLMathPoint> poles;
          for (const ZYLMathPoint2D& pole : nurbs->GetControlPoints())
            poles.push_back(plane->EvalPoint(ZYLSurParam(pole.GetX(), pole.GetY())));
          std::vector<double> weights;
          for (int32_t k = 1; nurbs->IsRational() && k <= nurbs->GetNumberOfControlPoints(); ++k)
            weights.push_back(nurbs->GetWeight(k));
          curve = factory.CreateNurbsCurve(nurbs->GetKnotVector(), poles, weights);
          s0 = t0, s1 = t1;
        } else {
          const ZYLMathPoint a = pcurve->Eval(c0), b = pcurve->Eval(c1);
          const ZYLMathPoint m = pcurve->Eval(ZYLCrvParam(0.5 * (t0 + t1)));
          const ZYLMathPoint q = pcurve->Eval(ZYLCrvParam(0.75 * t0 + 0.25 * t1));
          if (((m - a) ^ (q - a)).Norm() < 1e-9) {
            curve = factory.CreateLine(a, b), s1 = (b - a).Norm();
          } else {
            // The circle through a, q and m: its centre in their plane.
            const ZYLMathVector ab = q - a, ac = m - a, n = ab ^ ac;
            const ZYLMathPoint centre = a + ((n ^ ab) * (ac * ac) + (ac ^ n) * (ab * ab)) * (1.0 / (2 * (n * n)));
            const ZYLMathVector x = (a - centre) / (a - centre).Norm();
            s1 = std::fabs(t1 - t0);
            curve = factory.CreateCircle(centre, x, (n / n.Norm()) ^ x, (a - centre).Norm(), ZYLCrvLimits(0, s1));
          }
        }
        // The curve follows the p-curve, else the next one is tried.
        bool follows = true;
        for (int k = 0; k <= 8 && follows; ++k)
          follows = curve->Eval(ZYLCrvParam(s0 + (s1 - s0) * k / 8))
                        .DistanceTo(pcurve->Eval(ZYLCrvParam(t0 + (t1 - t0) * k / 8))) < 1e-9;
        if (follows) made = Edge(curve, from, to, s0, s1);
      }
      EXPECT_NE(made, nullptr);
      return made;
    };
    ZYLShell* shell = bodyItf->CreateShell(1);
    for (ZYLCXShell* source : PeerShells(iBody))
      for (int32_t k = 1; k <= source->GetNbCellUses(); ++k) {
        short side = 1;
        auto* cx = dynamic_cast<ZYLCXFace*>(source->GetCell(k, &side));
        short sense = 1;
        ZYLSurface* surface = cx->GetSurface(&sense);
        ZYLFace* face = bodyItf->CreateFace();
        dynamic_cast<ZYLCXFace*>(face->GetImpl())->SetSurface(surface, sense);
        const ZYLCXLocatedDomains& domains = cx->GetDomainsOrNone();
        for (int32_t d = 0; d < domains.Size(); ++d) {
          ZYLCXEdgeDomain* loop = domains[d] ? domains[d]->CastToLoop() : nullptr;
          if (!loop) continue;
          ZYLLoop* bounds = bodyItf->CreateLoop(loop->GetLocation());
          for (int32_t rank = 1; rank <= loop->GetNbCellUses(); ++rank) {
            short use = 1;
            ZYLCXCell* cell = loop->GetCell(rank, &use);
            face->AddBoundingCell(edge(cell->CastToEdge())->GetCellInterface(), use, bounds);
          }
          dynamic_cast<ZYLCXLoop*>(bounds->GetImpl())->Done();
        }
        dynamic_cast<ZYLCXShell*>(shell->GetImpl())->AddCellImpl(dynamic_cast<ZYLCXCell*>(face->GetImpl()), side);
      }
    bodyItf->AddDomain(shell);
    return bodyItf;
  }
  // Our body against the peer shape: volume within 1e-6 relative, counts,
  // a valid converted solid.
  static void ExpectLikePeer(ZYLBody* body, const TopoDS_Shape& peer, double volume) {
    ASSERT_NE(body, nullptr);
    const PeerConversion converted = PeerShapeOfBody(body);
    ASSERT_TRUE(converted.failure.empty()) << converted.failure;
    EXPECT_NEAR(PeerVolume(converted.shape), volume, 1e-6 * volume);
    EXPECT_NEAR(PeerVolume(peer), volume, 1e-6 * volume);
    EXPECT_EQ(PeerCountBody(body), PeerCountShape(peer));
    EXPECT_TRUE(PeerValid(converted.shape));
    EXPECT_EQ(PeerBodyCharacteristics(body), PeerShapeCharacteristics(peer));
  }
};

#endif
