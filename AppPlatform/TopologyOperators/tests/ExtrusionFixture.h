// Profiles for the extrusion tests, drawn in both kernels: polygons in the
// plane z = 0 as wires or faces of ours (WireBodyTest) and as Open
// CASCADE faces, and the measures that compare a body of ours with a
// peer shape (TestPeerSolids.h).
#ifndef ExtrusionFixture_h
#define ExtrusionFixture_h

#include <gtest/gtest.h>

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
