// Profiles of lines and curves neither straight nor circular for the
// extrusion tests, drawn alike in both kernels, and measures of shapes
// bounded by such curves that Open CASCADE's own integration gets wrong.
#ifndef FreeProfileFixture_h
#define FreeProfileFixture_h

#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepTools.hxx>
#include <Geom2d_Curve.hxx>
#include <gp_Pnt2d.hxx>
#include <GeomAbs_SurfaceType.hxx>
#include <gp_Pln.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Ellipse.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "ExtrusionFixture.h"
#include "OccPeerMeasures.h"
#include "ZYLCell.h"
#include "ZYLEllipse.h"
#include "ZYLKRNJournal.h"
#include "ZYLNurbsCurve.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLSplineCurve.h"

// A closed profile in z = 0 of lines and curves neither straight nor
// circular, drawn alike in both kernels: each piece runs from the end of
// the one before (the last one's end is the start) to its end point, a
// line, an arc of the ellipse about (cx, cy) with semi-axes a along x and
// b along y (anticlockwise from angle t0 to t1), or a NURBS of the given
// poles and weights (clamped, uniform inner knots; as a curve in space or
// as a p-curve of the plane z = 0; the knots given, or uniform inner
// ones). A piece with a curve of ours (ours, over [c0, c1]) is drawn on
// it in our kernel and as its kind says in Open CASCADE's.
struct FreePiece {
  enum Kind { Segment, Ellipse, Nurbs, PNurbs } kind = Segment;
  double x = 0, y = 0;
  double cx = 0, cy = 0, a = 0, b = 0, t0 = 0, t1 = 0;
  std::vector<std::pair<double, double>> poles;
  std::vector<double> weights;
  int degree = 3;
  ZYLKnotVector knots;
  ZYLCurve* ours = nullptr;
  double c0 = 0, c1 = 0;
};
// The piece drawn on our curve from c0 to c1.
inline FreePiece OnCurve(FreePiece piece, ZYLCurve* curve, double c0, double c1) {
  piece.ours = curve, piece.c0 = c0, piece.c1 = c1;
  return piece;
}
inline FreePiece FreeLine(double x, double y) {
  FreePiece piece;
  piece.x = x, piece.y = y;
  return piece;
}
inline FreePiece FreeEllipse(double cx, double cy, double a, double b, double t0, double t1) {
  FreePiece piece = FreeLine(cx + a * std::cos(t1), cy + b * std::sin(t1));
  piece.kind = FreePiece::Ellipse;
  piece.cx = cx, piece.cy = cy, piece.a = a, piece.b = b, piece.t0 = t0, piece.t1 = t1;
  return piece;
}
inline FreePiece FreeNurbs(FreePiece::Kind kind, std::vector<std::pair<double, double>> poles, std::vector<double> weights = {},
                    int degree = 3) {
  const auto [x, y] = poles.back();
  FreePiece piece = FreeLine(x, y);
  piece.kind = kind;
  piece.poles = std::move(poles), piece.weights = std::move(weights), piece.degree = degree;
  return piece;
}
// Our spline in the plane z = 0 over its range, Open CASCADE's piece its
// B-spline form.
inline FreePiece SplinePiece(ZYLSplineCurve* spline) {
  std::vector<std::pair<double, double>> poles;
  for (const ZYLMathPoint& pole : spline->GetControlPoints()) poles.emplace_back(pole.GetX(), pole.GetY());
  FreePiece piece = FreeNurbs(FreePiece::Nurbs, poles);
  piece.knots = spline->GetKnotVector();
  const ZYLCrvLimits range = spline->GetParamRange();
  return OnCurve(piece, spline, range.GetLow(), range.GetHigh());
}
using FreeContour = std::vector<FreePiece>;

inline ZYLKnotVector FreeKnots(const FreePiece& piece) {
  if (piece.knots.GetNumberOfKnots() > 0) return piece.knots;
  const int spans = static_cast<int>(piece.poles.size()) - piece.degree;
  std::vector<double> knots;
  std::vector<int32_t> multiplicities;
  for (int i = 0; i <= spans; ++i) {
    knots.push_back(i);
    multiplicities.push_back(i == 0 || i == spans ? piece.degree + 1 : 1);
  }
  return ZYLKnotVector(piece.degree, knots, multiplicities);
}

// Gauss-Legendre on [-1, 1], five points.
inline constexpr double GaussNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0, 0.5384693101056831,
                                         0.9061798459386640};
inline constexpr double GaussWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                           0.4786286704993665, 0.2369268850561891};

class FreeExtrusionTest : public ExtrusionTest {
 public:
  // The faces the journal reports created from a profile edge, numbered 1
  // (each side face's report).
  static size_t SidesFromEdges(ZYLKRNJournalList& iJournal) {
    size_t sides = 0;
    for (int i = 0; i < iJournal.GetNumberOfEntries(); ++i) {
      auto* item = iJournal.GetEntry(i)->CastToReportItem();
      auto* created = item ? dynamic_cast<ZYLCell*>(item->GetNewObjects()[1]) : nullptr;
      if (!created || created->GetDimension() != 2 || !item->GetInfo() || item->GetInfo()->GetNumber() != 1) continue;
      auto* from = item->GetOldObjects().Size() == 1 ? dynamic_cast<ZYLCell*>(item->GetOldObjects()[1]) : nullptr;
      if (from && from->GetDimension() == 1) ++sides;
    }
    return sides;
  }
  // A wire body of the contours (each piece one edge).
  ZYLBody* FreeProfile(const std::vector<FreeContour>& contours) {
    NewBody();
    for (const FreeContour& contour : contours) {
      const size_t n = contour.size();
      std::vector<ZYLCXVertex*> corners;
      for (const FreePiece& piece : contour) corners.push_back(Vertex(piece.x, piece.y));
      std::vector<ZYLCXEdge*> edges;
      for (size_t k = 0; k < n; ++k) {
        const FreePiece& piece = contour[k];
        ZYLCXVertex* from = corners[(k + n - 1) % n];
        ZYLCXVertex* to = corners[k];
        if (piece.ours) {
          edges.push_back(Edge(piece.ours, from, to, piece.c0, piece.c1));
          continue;
        }
        switch (piece.kind) {
          case FreePiece::Segment:
            edges.push_back(Line(from, to));
            break;
          case FreePiece::Ellipse:
            edges.push_back(Edge(factory.CreateEllipse(ZYLMathPoint(piece.cx, piece.cy, 0), ZYLMathVector(1, 0, 0),
                                                       ZYLMathVector(0, 1, 0), piece.a, piece.b,
                                                       ZYLCrvLimits(piece.t0, piece.t1)),
                                 from, to, piece.t0, piece.t1));
            break;
          case FreePiece::Nurbs:
          case FreePiece::PNurbs: {
            const ZYLKnotVector knots = FreeKnots(piece);
            const double last = static_cast<double>(piece.poles.size()) - piece.degree;
            ZYLCurve* curve = nullptr;
            if (piece.kind == FreePiece::Nurbs) {
              std::vector<ZYLMathPoint> poles;
              for (const auto& [x, y] : piece.poles) poles.emplace_back(x, y, 0);
              curve = factory.CreateNurbsCurve(knots, poles, piece.weights);
            } else {
              std::vector<ZYLMathPoint2D> poles;
              for (const auto& [x, y] : piece.poles) poles.emplace_back(x, y);
              curve = factory.CreatePNurbs(plane, knots, poles, piece.weights);
            }
            edges.push_back(Edge(curve, from, to, 0, last));
            break;
          }
        }
      }
      Wire(edges);
    }
    return bodyItf;
  }
  // Open CASCADE's face of the contours, the first the outer one.
  static TopoDS_Face PeerFreeFace(const std::vector<FreeContour>& contours) {
    std::unique_ptr<BRepBuilderAPI_MakeFace> face;
    for (const FreeContour& contour : contours) {
      BRepBuilderAPI_MakeWire wire;
      const size_t n = contour.size();
      for (size_t k = 0; k < n; ++k) {
        const FreePiece& from = contour[(k + n - 1) % n];
        const FreePiece& to = contour[k];
        if (to.kind == FreePiece::Segment) {
          wire.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(from.x, from.y, 0), gp_Pnt(to.x, to.y, 0)).Edge());
        } else if (to.kind == FreePiece::Ellipse) {
          const Handle(Geom_Ellipse) ellipse =
              new Geom_Ellipse(gp_Ax2(gp_Pnt(to.cx, to.cy, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0)), to.a, to.b);
          wire.Add(BRepBuilderAPI_MakeEdge(ellipse, to.t0, to.t1).Edge());
        } else {
          const ZYLKnotVector knots = FreeKnots(to);
          TColgp_Array1OfPnt poles(1, static_cast<int>(to.poles.size()));
          TColStd_Array1OfReal weights(1, static_cast<int>(to.poles.size()));
          for (size_t i = 0; i < to.poles.size(); ++i) {
            poles.SetValue(static_cast<int>(i) + 1, gp_Pnt(to.poles[i].first, to.poles[i].second, 0));
            weights.SetValue(static_cast<int>(i) + 1, to.weights.empty() ? 1.0 : to.weights[i]);
          }
          TColStd_Array1OfReal values(1, knots.GetNumberOfKnots());
          TColStd_Array1OfInteger counts(1, knots.GetNumberOfKnots());
          for (int32_t i = 1; i <= knots.GetNumberOfKnots(); ++i)
            values.SetValue(i, knots.GetKnots()[static_cast<size_t>(i) - 1]),
                counts.SetValue(i, knots.GetMultiplicities()[static_cast<size_t>(i) - 1]);
          wire.Add(
              BRepBuilderAPI_MakeEdge(new Geom_BSplineCurve(poles, weights, values, counts, knots.GetDegree())).Edge());
        }
      }
      // Every contour is drawn anticlockwise: holes turn the other way.
      if (!face)
        face = std::make_unique<BRepBuilderAPI_MakeFace>(wire.Wire(), true);
      else
        face->Add(TopoDS::Wire(wire.Wire().Reversed()));
    }
    return face->Face();
  }
  // The area of the shape's face in the plane z = iZ (every vertex on it),
  // by Green's theorem over its edges (Gauss-Legendre, 5 points on each
  // of iPieces pieces of each edge); NAN without such a face. Open CASCADE's
  // own integration of faces bounded by rational B-splines or extruded or
  // turned from them is off by up to 1e-2 relative, on its own shapes too.
  static double AreaAt(const TopoDS_Shape& iShape, double iZ, int iPieces = 400) {
    return FlatIntegral(
        iShape, iZ, [](const gp_Pnt& p, const gp_Vec& d) { return (p.X() * d.Y() - p.Y() * d.X()) / 2; }, iPieces);
  }
  // The integral of f(point, tangent) along the boundary of the shape's
  // face in z = iZ, its sign dropped (on iPieces pieces of each edge).
  template <class F>
  static double FlatIntegral(const TopoDS_Shape& iShape, double iZ, F f, int iPieces = 400) {
    for (TopExp_Explorer faces(iShape, TopAbs_FACE); faces.More(); faces.Next()) {
      bool flat = true;
      for (TopExp_Explorer vertices(faces.Current(), TopAbs_VERTEX); vertices.More() && flat; vertices.Next())
        flat = std::fabs(BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current())).Z() - iZ) < 1e-7;
      if (!flat) continue;
      double sum = 0;
      for (TopExp_Explorer edges(faces.Current(), TopAbs_EDGE); edges.More(); edges.Next()) {
        const BRepAdaptor_Curve curve(TopoDS::Edge(edges.Current()));
        const double sense = edges.Current().Orientation() == TopAbs_REVERSED ? -1 : 1;
        const double a = curve.FirstParameter(), b = curve.LastParameter();
        const int pieces = iPieces;
        for (int k = 0; k < pieces; ++k) {
          const double p0 = a + (b - a) * k / pieces, p1 = a + (b - a) * (k + 1) / pieces;
          for (int g = 0; g < 5; ++g) {
            gp_Pnt point;
            gp_Vec tangent;
            curve.D1((p0 + p1) / 2 + (p1 - p0) / 2 * GaussNodes[g], point, tangent);
            sum += sense * GaussWeights[g] * (p1 - p0) / 2 * f(point, tangent);
          }
        }
      }
      return std::fabs(sum);
    }
    return NAN;
  }
  // The moment about the y axis of the shape's face in the plane z = iZ,
  // the integral of x over it, by Green's theorem as AreaAt: a turn by t
  // radians about the y axis sweeps t times that volume.
  static double MomentAt(const TopoDS_Shape& iShape, double iZ) {
    return FlatIntegral(iShape, iZ, [](const gp_Pnt& p, const gp_Vec& d) { return p.X() * p.X() / 2 * d.Y(); });
  }
  // The volume bounded by the shape's faces when each face is a plane or
  // a rectangle of its parameters (as a whole turn's faces are, and their
  // pieces cut along meridians and parallels),
  // by the divergence theorem (Gauss-Legendre, 5 points on each of 60 x 60
  // pieces; a plane's area by Green's theorem over its edges); NAN when a
  // face is neither.
  static double RectangleVolume(const TopoDS_Shape& iShape) {
    double volume = 0;
    for (TopExp_Explorer faces(iShape, TopAbs_FACE); faces.More(); faces.Next()) {
      const TopoDS_Face& face = TopoDS::Face(faces.Current());
      const BRepAdaptor_Surface surface(face, false);
      const double sense = face.Orientation() == TopAbs_REVERSED ? -1 : 1;
      if (surface.GetType() == GeomAbs_Plane) {
        const gp_Pln plane = surface.Plane();
        const gp_Ax3 frame = plane.Position();
        double area = 0;
        for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
          const BRepAdaptor_Curve curve(TopoDS::Edge(edges.Current()));
          const double along = edges.Current().Orientation() == TopAbs_REVERSED ? -1 : 1;
          const double a = curve.FirstParameter(), b = curve.LastParameter();
          constexpr int pieces = 400;
          for (int k = 0; k < pieces; ++k)
            for (int g = 0; g < 5; ++g) {
              const double h = (b - a) / pieces, t = a + h * (k + 0.5 + GaussNodes[g] / 2);
              gp_Pnt point;
              gp_Vec tangent;
              curve.D1(t, point, tangent);
              const gp_Vec w(frame.Location(), point);
              const double x = w.Dot(gp_Vec(frame.XDirection())), y = w.Dot(gp_Vec(frame.YDirection()));
              const double dx = tangent.Dot(gp_Vec(frame.XDirection())), dy = tangent.Dot(gp_Vec(frame.YDirection()));
              area += along * GaussWeights[g] * h / 2 * (x * dy - y * dx) / 2;
            }
        }
        const gp_Vec normal(frame.Direction());
        volume += sense * gp_Vec(frame.Location().XYZ()).Dot(normal) * std::fabs(area) / 3 *
                  (frame.Direct() ? 1 : -1);
        continue;
      }
      double u0, u1, v0, v1;
      BRepTools::UVBounds(face, u0, u1, v0, v1);
      // The face its box of parameters: its edges' p-curves lie along it.
      for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
        double t0 = 0, t1 = 0;
        const Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(TopoDS::Edge(edges.Current()), face, t0, t1);
        if (pcurve.IsNull()) return NAN;
        bool alongU = true, alongV = true;
        const gp_Pnt2d first = pcurve->Value(t0);
        for (int k = 1; k <= 8; ++k) {
          const gp_Pnt2d at = pcurve->Value(t0 + (t1 - t0) * k / 8);
          alongU = alongU && std::fabs(at.Y() - first.Y()) < 1e-9;
          alongV = alongV && std::fabs(at.X() - first.X()) < 1e-9;
        }
        const bool onSide = (alongU && (std::fabs(first.Y() - v0) < 1e-9 || std::fabs(first.Y() - v1) < 1e-9)) ||
                            (alongV && (std::fabs(first.X() - u0) < 1e-9 || std::fabs(first.X() - u1) < 1e-9));
        if (!onSide) return NAN;
      }
      constexpr int pieces = 60;
      for (int i = 0; i < pieces; ++i)
        for (int j = 0; j < pieces; ++j)
          for (int gi = 0; gi < 5; ++gi)
            for (int gj = 0; gj < 5; ++gj) {
              const double du = (u1 - u0) / pieces, dv = (v1 - v0) / pieces;
              const double u = u0 + du * (i + 0.5 + GaussNodes[gi] / 2), v = v0 + dv * (j + 0.5 + GaussNodes[gj] / 2);
              gp_Pnt p;
              gp_Vec su, sv;
              surface.D1(u, v, p, su, sv);
              volume += sense * GaussWeights[gi] * GaussWeights[gj] * du * dv / 4 * gp_Vec(p.XYZ()).Dot(su.Crossed(sv)) / 3;
            }
    }
    return std::fabs(volume);
  }
  // Ours against theirs through the operators' converter (the side faces
  // are tabulated surfaces, which the topology tests' conversion does not
  // know): counts, Euler, validity, and the volume within 1e-6 relative:
  // iHeight times the area of the face in z = iZ.
  void ExpectLikeTheirs(ZYLBody* iOurs, const TopoDS_Shape& iTheirs, double iVolume, double iZ, double iHeight) {
    ASSERT_NE(iOurs, nullptr);
    const TopoDS_Shape ours = ZYLOccShapeConverter(&factory).ToShape(iOurs);
    EXPECT_NEAR(AreaAt(iTheirs, iZ) * iHeight, iVolume, 1e-6 * iVolume);
    EXPECT_NEAR(AreaAt(ours, iZ) * iHeight, iVolume, 1e-6 * iVolume);
    EXPECT_EQ(OccCount(ours), OccCount(iTheirs));
    EXPECT_EQ(OccEuler(ours), OccEuler(iTheirs));
    EXPECT_TRUE(OccValid(ours));
  }
};

#endif
