#include "ZYLTopSweepOperator.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Standard_Failure.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <gp_Pln.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepIntCurveSurface_Inter.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLOccRun.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopExtrudeNumbers.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLSurface.h"

namespace {

constexpr const char* SweepName = "ZYLTopSweep";
// The information number of a side face in the journal.
constexpr int32_t SideNumber = 1;

// One pipe of a profile wire, made into a solid.
struct Pipe {
  std::shared_ptr<BRepOffsetAPI_MakePipeShell> maker;
  TopoDS_Shape solid;
};

enum SweepLimitCode : int { AsDrawn = 0, UpToSurface = 1, UpToNext = 2, UpToLast = 3, ThroughFirst = 4 };
// A tool made past a plane goes on this far past it beyond the profile's
// reach across it at the steepest (its normal within this cosine of the
// curve's plane).
constexpr double SweepSteepestCosine = 0.05;
constexpr int SweepRemoval = 3;

// The center curve carried on straight past both its ends along its end
// tangents: its pieces in order, each a curve over [a, b] run forwards or
// backwards, at arc lengths from the curve's start (the piece before the
// start at negative ones).
class SweepPath {
 public:
  SweepPath(const TopoDS_Wire& iSpine, double iExtension) {
    for (BRepTools_WireExplorer e(iSpine); e.More(); e.Next()) {
      Piece piece;
      piece.curve = BRep_Tool::Curve(e.Current(), piece.a, piece.b);
      if (piece.curve.IsNull()) continue;
      piece.reversed = e.Current().Orientation() == TopAbs_REVERSED;
      piece.edge = e.Current();
      piece.length = GCPnts_AbscissaPoint::Length(GeomAdaptor_Curve(piece.curve, piece.a, piece.b));
      piece.start = _length;
      _length += piece.length;
      _pieces.push_back(piece);
    }
    if (_pieces.empty()) ZYLTopOpBadInput(SweepName, "a center curve without edge");
    gp_Pnt p0, p1;
    gp_Vec t0, t1;
    const Piece& first = _pieces.front();
    const Piece& last = _pieces.back();
    first.curve->D1(first.reversed ? first.b : first.a, p0, t0);
    last.curve->D1(last.reversed ? last.a : last.b, p1, t1);
    if (first.reversed) t0.Reverse();
    if (last.reversed) t1.Reverse();
    if (t0.Magnitude() < gp::Resolution() || t1.Magnitude() < gp::Resolution())
      ZYLTopOpBadInput(SweepName, "a center curve without tangent at an end");
    _before = gp_Ax1(p0, gp_Dir(t0));
    _after = gp_Ax1(p1, gp_Dir(t1));
    Extend(iExtension);
  }

  double Length() const { return _length; }
  // The point at arc length iAt and the unit tangent there.
  gp_Pnt Point(double iAt, gp_Vec& oTangent) const {
    const Piece* at = &_pieces.back();
    for (const Piece& piece : _pieces)
      if (iAt <= piece.start + piece.length) {
        at = &piece;
        break;
      }
    gp_Pnt point;
    at->curve->D1(Parameter(*at, iAt - at->start), point, oTangent);
    if (at->reversed) oTangent.Reverse();
    oTangent.Normalize();
    return point;
  }
  // The lines carrying the curve on, from its start backwards and from its
  // end forwards.
  gp_Lin Before() const { return gp_Lin(_before.Reversed()); }
  gp_Lin After() const { return gp_Lin(_after); }

  // The arc length of the curve's point nearest to iPoint.
  double Project(const gp_Pnt& iPoint) const {
    double best = std::numeric_limits<double>::infinity(), at = 0;
    for (const Piece& piece : _pieces) {
      if (piece.line) continue;
      const auto consider = [&](double u, const gp_Pnt& p) {
        const double d = p.Distance(iPoint);
        if (d < best) best = d, at = piece.start + Along(piece, u);
      };
      consider(piece.a, piece.curve->Value(piece.a));
      consider(piece.b, piece.curve->Value(piece.b));
      GeomAPI_ProjectPointOnCurve projection(iPoint, piece.curve, piece.a, piece.b);
      for (int i = 1; i <= projection.NbPoints(); ++i) consider(projection.Parameter(i), projection.Point(i));
    }
    return at;
  }

  // The arc lengths at which the path crosses the faces of iShape, or the
  // surface, each place once.
  std::vector<double> Hits(const TopoDS_Shape& iShape, double iTolerance) const {
    std::vector<double> hits;
    for (const Piece& piece : _pieces) {
      BRepIntCurveSurface_Inter crossing;
      for (crossing.Init(iShape, GeomAdaptor_Curve(piece.curve, piece.a, piece.b), iTolerance); crossing.More();
           crossing.Next())
        hits.push_back(piece.start + Along(piece, crossing.W()));
    }
    return Unique(hits, iTolerance);
  }
  std::vector<double> Hits(const Handle(Geom_Surface)& iSurface, double iTolerance) const {
    std::vector<double> hits;
    for (const Piece& piece : _pieces) {
      GeomAPI_IntCS crossing(new Geom_TrimmedCurve(piece.curve, piece.a, piece.b), iSurface);
      if (!crossing.IsDone()) ZYLOccFail(SweepName, "the center curve cannot be intersected with a limit");
      for (int i = 1; i <= crossing.NbPoints(); ++i) {
        double u = 0, v = 0, w = 0;
        crossing.Parameters(i, u, v, w);
        hits.push_back(piece.start + Along(piece, w));
      }
    }
    return Unique(hits, iTolerance);
  }

  // The path from arc length iFrom to iTo as a wire: the curve's edges
  // within it as they are, the others trimmed; a straight piece carrying
  // on a straight edge joins it in one edge.
  TopoDS_Wire Wire(double iFrom, double iTo, double iTolerance) const {
    struct Span {
      const Piece* piece;
      double d0, d1;
      gp_Pnt from, to;
    };
    std::vector<Span> spans;
    for (const Piece& piece : _pieces) {
      const double d0 = std::max(iFrom - piece.start, 0.0), d1 = std::min(iTo - piece.start, piece.length);
      if (d1 - d0 <= iTolerance) continue;
      Span span{&piece, d0, d1, piece.curve->Value(Parameter(piece, d0)), piece.curve->Value(Parameter(piece, d1))};
      if (!spans.empty() && Straight(spans.back().piece) && Straight(piece)) {
        Span& last = spans.back();
        const gp_Vec a(last.from, last.to), b(span.from, span.to);
        if (a.IsParallel(b, Precision::Angular()) && a * b > 0) {
          last.to = span.to, last.piece = nullptr;
          continue;
        }
      }
      spans.push_back(span);
    }
    BRepBuilderAPI_MakeWire wire;
    for (const Span& span : spans) {
      const Piece* piece = span.piece;
      if (!piece) {
        wire.Add(BRepBuilderAPI_MakeEdge(span.from, span.to).Edge());
      } else if (!piece->line && span.d0 <= 0 && span.d1 >= piece->length) {
        wire.Add(TopoDS::Edge(piece->edge));
      } else {
        const double u0 = Parameter(*piece, span.d0), u1 = Parameter(*piece, span.d1);
        TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(piece->curve, std::min(u0, u1), std::max(u0, u1)).Edge();
        if (piece->reversed) edge.Reverse();
        wire.Add(edge);
      }
      if (!wire.IsDone()) ZYLOccFail(SweepName, "the relimited center curve is no wire");
    }
    return wire.Wire();
  }

 private:
  struct Piece {
    Handle(Geom_Curve) curve;
    double a = 0, b = 0;
    bool reversed = false, line = false;
    double start = 0, length = 0;
    TopoDS_Shape edge;
  };

  void Extend(double iLength) {
    Piece before;
    before.curve = new Geom_Line(_before.Location().Translated(gp_Vec(_before.Direction()) * -iLength), _before.Direction());
    before.b = iLength, before.line = true, before.start = -iLength, before.length = iLength;
    Piece after;
    after.curve = new Geom_Line(_after);
    after.b = iLength, after.line = true, after.start = _length, after.length = iLength;
    _pieces.insert(_pieces.begin(), before);
    _pieces.push_back(after);
  }
  static bool Straight(const Piece* iPiece) { return !iPiece || Straight(*iPiece); }
  static bool Straight(const Piece& iPiece) {
    return iPiece.line || GeomAdaptor_Curve(iPiece.curve).GetType() == GeomAbs_Line;
  }
  // The arc length from the piece's start (the way it runs) to u, and back.
  static double Along(const Piece& iPiece, double iU) {
    if (iPiece.line) return iU - iPiece.a;
    GeomAdaptor_Curve adaptor(iPiece.curve, iPiece.a, iPiece.b);
    return iPiece.reversed ? GCPnts_AbscissaPoint::Length(adaptor, iU, iPiece.b)
                           : GCPnts_AbscissaPoint::Length(adaptor, iPiece.a, iU);
  }
  static double Parameter(const Piece& iPiece, double iAlong) {
    if (iPiece.line) return iPiece.a + iAlong;
    if (iAlong <= 0) return iPiece.reversed ? iPiece.b : iPiece.a;
    if (iAlong >= iPiece.length) return iPiece.reversed ? iPiece.a : iPiece.b;
    GeomAdaptor_Curve adaptor(iPiece.curve, iPiece.a, iPiece.b);
    GCPnts_AbscissaPoint point(adaptor, iPiece.reversed ? -iAlong : iAlong, iPiece.reversed ? iPiece.b : iPiece.a);
    if (!point.IsDone()) ZYLOccFail(SweepName, "a point of the center curve cannot be found");
    return point.Parameter();
  }
  static std::vector<double> Unique(std::vector<double> iHits, double iTolerance) {
    std::sort(iHits.begin(), iHits.end());
    iHits.erase(std::unique(iHits.begin(), iHits.end(), [&](double a, double b) { return b - a <= iTolerance; }),
                iHits.end());
    return iHits;
  }

  std::vector<Piece> _pieces;
  double _length = 0;
  gp_Ax1 _before, _after;
};

// The surface of the face of iShape through iPoint; null where none is.
Handle(Geom_Surface) SweepSurfaceAt(const TopoDS_Shape& iShape, const gp_Pnt& iPoint, double iTolerance) {
  for (TopExp_Explorer f(iShape, TopAbs_FACE); f.More(); f.Next()) {
    const TopoDS_Face& face = TopoDS::Face(f.Current());
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    GeomAPI_ProjectPointOnSurf projection(iPoint, surface);
    if (projection.NbPoints() == 0 || projection.LowerDistance() > iTolerance) continue;
    if (BRepClass_FaceClassifier(face, iPoint, iTolerance).State() == TopAbs_OUT) continue;
    return surface;
  }
  return Handle(Geom_Surface)();
}

// The plane of the face of iShape through iPoint, if that face is planar.
bool SweepPlaneAt(const TopoDS_Shape& iShape, const gp_Pnt& iPoint, double iTolerance, gp_Pln& oPlane) {
  const Handle(Geom_Surface) surface = SweepSurfaceAt(iShape, iPoint, iTolerance);
  if (surface.IsNull()) return false;
  GeomAdaptor_Surface adaptor(surface);
  if (adaptor.GetType() != GeomAbs_Plane) return false;
  oPlane = adaptor.Plane();
  return true;
}

// The surface moved by the offset along its normal, beyond it along the
// way iAlong at iPoint (on it): the exact cylinder, cone, sphere or torus
// where the offset has one, else the offset surface; null where the
// offset leaves no surface.
Handle(Geom_Surface) SweepMoved(const Handle(Geom_Surface)& iSurface, const gp_Pnt& iPoint, const gp_Vec& iAlong,
                                double iOffset) {
  GeomAPI_ProjectPointOnSurf projection(iPoint, iSurface);
  if (projection.NbPoints() == 0) return Handle(Geom_Surface)();
  double u = 0, v = 0;
  projection.LowerDistanceParameters(u, v);
  gp_Pnt at;
  gp_Vec du, dv;
  iSurface->D1(u, v, at, du, dv);
  const gp_Vec normal = du.Crossed(dv);
  if (normal.Magnitude() < gp::Resolution()) return Handle(Geom_Surface)();
  // A face's surface may come trimmed: its basis is moved.
  Handle(Geom_Surface) basis = iSurface;
  while (auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(basis)) basis = trimmed->BasisSurface();
  try {
    Handle(Geom_OffsetSurface) moved = new Geom_OffsetSurface(basis, normal * iAlong > 0 ? iOffset : -iOffset);
    const Handle(Geom_Surface) exact = moved->Surface();
    return exact.IsNull() ? Handle(Geom_Surface)(moved) : exact;
  } catch (const Standard_Failure&) {
    return Handle(Geom_Surface)();
  }
}

// The side of a surface holding iSide, within iBox (which holds the
// tool): a cylinder's, cone's, sphere's or torus's solid, or the box less
// it; another surface's half-space bounded by its limits (iReach past the
// infinite ones). A cylinder's or cone's face does not divide space: the
// solid is made. Null where it cannot be.
TopoDS_Shape SweepSideOf(const Handle(Geom_Surface)& iSurface, const gp_Pnt& iSide, const Bnd_Box& iBox, double iReach,
                         double iTolerance) {
  try {
    GeomAdaptor_Surface adaptor(iSurface);
    const gp_Pnt low = iBox.CornerMin(), high = iBox.CornerMax();
    const gp_Pnt centre((low.XYZ() + high.XYZ()) / 2);
    const double size = low.Distance(high) + 1;
    TopoDS_Shape solid;
    switch (adaptor.GetType()) {
      case GeomAbs_Cylinder: {
        const gp_Cylinder c = adaptor.Cylinder();
        const gp_Ax3& frame = c.Position();
        const double along = gp_Vec(frame.Location(), centre) * gp_Vec(frame.Direction());
        const gp_Pnt base = frame.Location().Translated(gp_Vec(frame.Direction()) * (along - size));
        solid = BRepPrimAPI_MakeCylinder(gp_Ax2(base, frame.Direction(), frame.XDirection()), c.Radius(), 2 * size).Shape();
        break;
      }
      case GeomAbs_Cone: {
        // The nappe holding the reference circle, from the apex.
        const gp_Cone c = adaptor.Cone();
        const double angle = std::fabs(c.SemiAngle());
        gp_Dir axis = c.Position().Direction();
        if (c.SemiAngle() < 0) axis.Reverse();
        const gp_Pnt apex = c.Apex();
        const double height = std::max(gp_Vec(apex, centre) * gp_Vec(axis), 0.0) + size;
        solid = BRepPrimAPI_MakeCone(gp_Ax2(apex, axis), 0, height * std::tan(angle), height).Shape();
        break;
      }
      case GeomAbs_Sphere:
        solid = BRepPrimAPI_MakeSphere(adaptor.Sphere().Position().Ax2(), adaptor.Sphere().Radius()).Shape();
        break;
      case GeomAbs_Torus:
        solid = BRepPrimAPI_MakeTorus(adaptor.Torus().Position().Ax2(), adaptor.Torus().MajorRadius(),
                                      adaptor.Torus().MinorRadius())
                    .Shape();
        break;
      default: {
        double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
        iSurface->Bounds(u1, u2, v1, v2);
        const auto bounded = [&](double x) { return Precision::IsInfinite(x) ? (x < 0 ? -iReach : iReach) : x; };
        const TopoDS_Face face =
            BRepBuilderAPI_MakeFace(iSurface, bounded(u1), bounded(u2), bounded(v1), bounded(v2), iTolerance).Face();
        return BRepPrimAPI_MakeHalfSpace(face, iSide).Solid();
      }
    }
    if (BRepClass3d_SolidClassifier(solid, iSide, iTolerance).State() == TopAbs_IN) return solid;
    const TopoDS_Shape box =
        BRepPrimAPI_MakeBox(low.Translated(gp_Vec(-1, -1, -1)), high.Translated(gp_Vec(1, 1, 1))).Shape();
    BRepAlgoAPI_Cut outside(box, solid);
    return outside.IsDone() ? outside.Shape() : TopoDS_Shape();
  } catch (const Standard_Failure&) {
    return TopoDS_Shape();
  }
}

}  // namespace

struct ZYLTopSweepCut {
  gp_Pln plane;
  gp_Pnt beyond;  // a point on the side cut away
  // A curved end: the solid cut away (a surface's far side, the limiting
  // body) and a point of the piece kept, just before the crossing.
  TopoDS_Shape solid;
  gp_Pnt keep;
  bool atEnd = false;  // the end's limit, not the start's
  // Cut by the limiting body: the code (the next face, the last, through
  // the first piece) and points in the tool just past the profile and
  // just short of the end carried on past the body.
  int code = UpToNext;
  gp_Pnt near, far;
};

TopoDS_Wire ZYLTopSweep::Relimited(ZYLOccShapeConverter& ioConverter, const TopoDS_Wire& iSpine,
                                   const TopoDS_Shape& iProfile, std::vector<ZYLTopSweepCut>& oCuts,
                                   bool iCurved) const {
  oCuts.clear();
  const bool limited[2] = {_limits[0].code != AsDrawn, _limits[1].code != AsDrawn};
  if (!limited[0] && !limited[1]) return iSpine;
  const double tolerance = GetFactory()->GetResolution();
  // What each limit meets: the limiting body's faces, or the surface.
  TopoDS_Shape bodies[2];
  Handle(Geom_Surface) surfaces[2];
  Bnd_Box box;
  BRepBndLib::Add(iSpine, box);
  BRepBndLib::Add(iProfile, box);
  for (int i = 0; i < 2; ++i) {
    const Limit& limit = _limits[i];
    if (limit.code == UpToSurface) {
      ZYLSurface* surface = dynamic_cast<ZYLSurface*>(limit.geometry);
      if (auto* cell = dynamic_cast<ZYLCell*>(limit.geometry))
        if (auto* face = dynamic_cast<ZYLCXFace*>(cell->GetImpl())) surface = face->GetSurface(nullptr);
      if (!surface) ZYLTopOpBadInput(SweepName, "an up-to limit without surface");
      surfaces[i] = ioConverter.ToSurface(surface);
    } else if (limited[i]) {
      ZYLBody* body = limit.body ? limit.body : _limitingBody;
      if (!body) ZYLTopOpBadInput(SweepName, "an up-to limit without limiting body");
      bodies[i] = ioConverter.ToShape(body);
      BRepBndLib::Add(bodies[i], box);
    }
  }
  // Carried on past the box, and past the surfaces' crossings with the
  // lines that carry the curve on.
  double extension = std::sqrt(box.SquareExtent()) * 2 + 1;
  {
    const SweepPath probe(iSpine, 0);
    for (const Handle(Geom_Surface)& surface : surfaces) {
      if (surface.IsNull()) continue;
      for (const gp_Lin& line : {probe.Before(), probe.After()}) {
        GeomAPI_IntCS crossing(new Geom_Line(line), surface);
        if (!crossing.IsDone()) continue;
        for (int k = 1; k <= crossing.NbPoints(); ++k) {
          double u = 0, v = 0, w = 0;
          crossing.Parameters(k, u, v, w);
          extension = std::max(extension, w + 1);
        }
      }
    }
  }
  // And on past a plane across it as far as the profile reaches across it.
  {
    Bnd_Box reach;
    BRepBndLib::Add(iProfile, reach);
    extension += (std::sqrt(reach.SquareExtent()) + std::fabs(_limits[0].offset) + std::fabs(_limits[1].offset)) /
                     SweepSteepestCosine + 1;
  }
  const SweepPath path(iSpine, extension);
  GProp_GProps props;
  BRepGProp::SurfaceProperties(iProfile, props);
  const double at = path.Project(props.CentreOfMass());
  // Each end: index 0 the start (backwards from the profile), 1 the end.
  double ends[2] = {0, path.Length()};
  for (int i = 0; i < 2; ++i) {
    if (!limited[i]) continue;
    const Limit& limit = _limits[i];
    const double sense = i ? 1.0 : -1.0;
    std::vector<double> beyond;
    for (double s : surfaces[i].IsNull() ? path.Hits(bodies[i], tolerance) : path.Hits(surfaces[i], tolerance))
      if ((s - at) * sense > tolerance) beyond.push_back(s);
    if (!i) std::reverse(beyond.begin(), beyond.end());
    double end = std::numeric_limits<double>::quiet_NaN();
    if ((limit.code == UpToSurface || limit.code == UpToNext) && !beyond.empty()) end = beyond.front();
    if (limit.code == UpToLast && !beyond.empty()) end = beyond.back();
    if (limit.code == ThroughFirst) {
      const size_t exit = beyond.size() % 2 == 1 ? 0 : 1;
      if (beyond.size() > exit) end = beyond[exit];
    }
    if (std::isnan(end)) {
      if (limit.code == UpToSurface) ZYLTopOpBadInput(SweepName, "a limiting surface the center curve does not meet");
      if (_booleanType == SweepRemoval) continue;
      ZYLTopOpBadInput(SweepName, "an up-to limit meeting no face of the limiting body");
    }
    ends[i] = end + limit.offset * sense;
    // On a plane not normal to the curve: on past it, the plane moved
    // along its normal by the offset cutting the tool.
    gp_Vec tangent;
    const gp_Pnt point = path.Point(end, tangent);
    gp_Pln plane;
    bool planar = false;
    if (!surfaces[i].IsNull()) {
      GeomAdaptor_Surface adaptor(surfaces[i]);
      if ((planar = adaptor.GetType() == GeomAbs_Plane)) plane = adaptor.Plane();
    } else {
      planar = SweepPlaneAt(bodies[i], point, 10 * tolerance, plane);
    }
    if (!planar) {
      // A curved end followed: on past the crossing, the surface's far
      // side (the limiting body) cutting the tool.
      // Up to a surface, or to the next or last face moved by an offset:
      // that surface (moved) with its far side; otherwise the limiting
      // body, its pieces kept by the code.
      if (!iCurved || !(limit.code == UpToSurface ? !surfaces[i].IsNull() : !bodies[i].IsNull())) continue;
      const gp_Vec along = tangent * sense;
      Handle(Geom_Surface) by = limit.code == UpToSurface ? surfaces[i] : Handle(Geom_Surface)();
      if (limit.offset != 0) {
        if (limit.code == ThroughFirst) continue;
        if (by.IsNull()) by = SweepSurfaceAt(bodies[i], point, 10 * tolerance);
        if (!by.IsNull()) by = SweepMoved(by, point, along, limit.offset);
        if (by.IsNull()) continue;
        // Where the curve crosses the moved surface, nearest the end moved.
        double moved = std::numeric_limits<double>::quiet_NaN();
        for (double s : path.Hits(by, tolerance))
          if ((s - at) * sense > tolerance && (std::isnan(moved) || std::fabs(s - ends[i]) < std::fabs(moved - ends[i])))
            moved = s;
        if (std::isnan(moved)) continue;
        end = moved;
      }
      const gp_Pnt crossing = path.Point(end, tangent);
      Bnd_Box reach;
      BRepBndLib::Add(iProfile, reach);
      const double radius = std::sqrt(reach.SquareExtent()) / 2;
      const double step = std::min(radius, std::fabs(end - at)) / 4;
      ZYLTopSweepCut cut;
      cut.keep = crossing.Translated(along * -step);
      cut.atEnd = i == 1;
      if (!by.IsNull()) {
        // The side beyond the crossing goes; up to the last face moved,
        // the side before it is the body's, whose pieces the code keeps.
        const bool last = limit.code == UpToLast;
        const double far = path.Length() + 2 * radius + 1;
        Bnd_Box within = box;
        within.Enlarge(far);
        cut.solid = SweepSideOf(by, crossing.Translated(along * (last ? -step : step)), within, far, tolerance);
        if (cut.solid.IsNull()) continue;
        if (last) cut.code = UpToLast;
      } else {
        cut.solid = bodies[i];
        cut.code = limit.code;
      }
      ends[i] = end + (2 * radius / SweepSteepestCosine + 1) * sense;
      // Points on the curve in the tool: just past the profile, and just
      // short of the end carried on.
      gp_Vec unused;
      cut.near = path.Point(at + sense * step, unused);
      cut.far = path.Point(ends[i] - sense * step, unused);
      oCuts.push_back(cut);
      continue;
    }
    const gp_Vec along = tangent * sense;
    gp_Vec normal(plane.Axis().Direction());
    const double cosine = std::fabs(along * normal);
    if (cosine >= 1 - Precision::Angular()) continue;
    if (along * normal < 0) normal.Reverse();
    Bnd_Box reach;
    BRepBndLib::Add(iProfile, reach);
    const double radius = std::sqrt(reach.SquareExtent()) / 2;
    const double steep = std::max(cosine, SweepSteepestCosine);
    const double past = radius * std::sqrt(1 - cosine * cosine) / steep + 1;
    const gp_Pnt through = plane.Location().Translated(normal * limit.offset);
    ends[i] = end + (limit.offset / steep + past) * sense;
    oCuts.push_back({gp_Pln(through, gp_Dir(normal)), through.Translated(normal * (past + radius)), TopoDS_Shape(), gp_Pnt(), false, UpToNext, gp_Pnt(), gp_Pnt()});
  }
  if (ends[1] - ends[0] <= tolerance) ZYLTopOpBadInput(SweepName, "a sweep whose ends meet");
  return path.Wire(ends[0], ends[1], tolerance);
}

ZYLTopSweep::ZYLTopSweep(ZYLGeoFactory* iFactory, ZYLBody* iCenterCurve, ZYLBody* iReference, ZYLBody*,
                         ZYLBody* iProfile, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _centerCurve(iCenterCurve), _reference(iReference), _profile(iProfile) {}

ZYLTopSweep::~ZYLTopSweep() = default;

void ZYLTopSweep::SetOldShapeRequested(int) { Record("SetOldShapeRequested"); }

void ZYLTopSweep::SetPullingDirection(const ZYLMathVector& iDirection) {
  Record("SetPullingDirection");
  _hasDirection = true, _direction = iDirection;
}

void ZYLTopSweep::SetLimitingBody(ZYLBody* iBody) {
  Record("SetLimitingBody");
  _limitingBody = iBody;
}

void ZYLTopSweep::SetWireProfile() {
  Record("SetWireProfile");
  _wireProfile = true;
}

int ZYLTopSweep::CheckInput(ZYLError**& oErrors) {
  Record("CheckInput");
  _errors.clear();
  const char* what = !_profile ? "no profile"
                     : !_centerCurve ? "no center curve"
                     : (_hasDirection && _direction.Norm() < GetFactory()->GetResolution()) ? "a null pulling direction"
                                                                                          : nullptr;
  if (what) {
    auto* error = new ZYLTopOpInError(ZYLTopOpInError::InvalidInput);
    const char* params[2] = {SweepName, what};
    error->SetNLSParameters(2, params);
    _errors.push_back(error);
  }
  oErrors = _errors.data();
  return static_cast<int>(_errors.size());
}

void ZYLTopSweep::SetBothMode(int iMode) {
  Record("SetBothMode");
  _bothMode = iMode;
}

void ZYLTopSweep::SetBooleanType(int iType) {
  Record("SetBooleanType");
  _booleanType = iType;
}

void ZYLTopSweep::SetLimit(int iIndex, int iCode, int iFlag, double iOffset, ZYLGeometry* iGeometry, ZYLBody* iBody,
                           int iPropagation, int iHasOffset) {
  Record("SetLimit");
  if (iCode < AsDrawn || iCode > ThroughFirst) ZYLTopOpBadInput(SweepName, "a limit code outside 0 to 4");
  _limits[iIndex ? 1 : 0] = Limit{iCode, iFlag, iOffset, iGeometry, iBody, iPropagation, iHasOffset};
}

ZYLKRNJournalList* ZYLTopSweep::GetBooleanJournal() { return _booleanJournal.release(); }

int ZYLTopSweep::Run() {
  SetResult(nullptr);
  _booleanResult = nullptr;
  _booleanJournal.reset();
  if (!_profile) ZYLTopOpBadInput(SweepName, "no profile");
  if (!_centerCurve) ZYLTopOpBadInput(SweepName, "no center curve");
  if (_wireProfile) ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, SweepName, "a wire profile", __FILE__, __LINE__);
  if (_hasDirection && _direction.Norm() < GetFactory()->GetResolution())
    ZYLTopOpBadInput(SweepName, "a null pulling direction");
  if (_booleanType < 1 || _booleanType > 3) ZYLTopOpBadInput(SweepName, "boolean type");
  ZYLBody* tool = nullptr;
  try {
    tool = Sweep(true);
  } catch (ZYLErrorException& e) {
    // Where a curved end cannot be followed, it is flat where the center
    // curve crosses the surface.
    if (!e.Peek()->IsAKindOf(ZYLTopOpIntError::ClassName())) throw;
    e.Take()->Flush();
    tool = Sweep(false);
  }
  SetResult(tool);
  if (_limitingBody) {
    _booleanJournal = std::make_unique<ZYLKRNJournalList>();
    ZYLTopOpConverting([&] {
      ZYLTopologicalOperator op(GetFactory(), _booleanJournal.get(), nullptr);
      switch (_booleanType) {
        case 1:
          _booleanResult = op.Union(_limitingBody, tool);
          break;
        case 2:
          _booleanResult = op.Inter(_limitingBody, tool);
          break;
        default:
          _booleanResult = op.Diff(_limitingBody, tool);
          break;
      }
    });
  }
  return 0;
}

ZYLBody* ZYLTopSweep::Sweep(bool iCurved) {
  const double tolerance = GetFactory()->GetResolution();
  return ZYLOccRun(GetFactory(), GetJournal(), SweepName, _profile,
                            [&](ZYLOccShapeConverter& converter, const TopoDS_Shape& input, ZYLOccHistory& history) {
    const TopoDS_Shape curve = converter.ToShape(_centerCurve);
    TopExp_Explorer wires(curve, TopAbs_WIRE);
    if (!wires.More()) ZYLTopOpBadInput(SweepName, "a center curve without wire");
    std::vector<ZYLTopSweepCut> planes;
    const TopoDS_Wire spine = Relimited(converter, TopoDS::Wire(wires.Current()), input, planes, iCurved);
    const TopoDS_Shape support = _reference && !_hasDirection ? converter.ToShape(_reference) : TopoDS_Shape();
    const auto pipe = [&](const TopoDS_Wire& wire) {
      Pipe made{std::make_shared<BRepOffsetAPI_MakePipeShell>(spine), {}};
      if (_hasDirection) {
        made.maker->SetMode(gp_Dir(_direction.GetX(), _direction.GetY(), _direction.GetZ()));
      } else if (!support.IsNull()) {
        made.maker->SetMode(support);
      } else {
        made.maker->SetMode(false);
      }
      made.maker->Add(wire, false, false);
      made.maker->Build();
      if (!made.maker->IsDone() || !made.maker->MakeSolid()) ZYLOccFail(SweepName, "the profile cannot be swept");
      made.solid = made.maker->Shape();
      return made;
    };
    std::vector<Pipe> pipes;
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    std::vector<TopoDS_Shape> faces;
    for (TopExp_Explorer f(input, TopAbs_FACE); f.More(); f.Next()) faces.push_back(f.Current());
    if (faces.empty()) ZYLTopOpBadInput(SweepName, "a profile without face");
    std::vector<std::shared_ptr<BRepAlgoAPI_Cut>> cuts;
    for (const TopoDS_Shape& shape : faces) {
      const TopoDS_Face face = TopoDS::Face(shape);
      const TopoDS_Wire outer = BRepTools::OuterWire(face);
      Pipe main = pipe(outer);
      pipes.push_back(main);
      TopoDS_Shape solid = main.solid;
      for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
        if (w.Current().IsSame(outer)) continue;
        Pipe hole = pipe(TopoDS::Wire(w.Current()));
        pipes.push_back(hole);
        auto cut = std::make_shared<BRepAlgoAPI_Cut>(solid, hole.solid);
        if (!cut->IsDone()) ZYLOccFail(SweepName, "a hole of the profile cannot be swept");
        cuts.push_back(cut);
        solid = cut->Shape();
      }
      builder.Add(all, solid);
    }
    TopoDS_Shape result = faces.size() == 1 ? TopoDS_Shape(TopExp_Explorer(all, TopAbs_SOLID).Current()) : all;
    // The ends made past their planes: the half-spaces beyond them go;
    // past curved faces: what lies beyond them, and the pieces past them.
    for (const ZYLTopSweepCut& cut : planes) {
      if (!cut.solid.IsNull()) {
        if (faces.size() != 1) ZYLOccFail(SweepName, "a curved end of a profile of several faces");
        const auto holds = [&](const TopoDS_Shape& iSolid, const gp_Pnt& iPoint) {
          return BRepClass3d_SolidClassifier(iSolid, iPoint, tolerance).State() == TopAbs_IN;
        };
        if (cut.code == UpToLast || cut.code == ThroughFirst) {
          // Up to the last face: the tool's pieces outside the body past
          // it go; through the first piece: all but the pieces holding the
          // profile's side and the body's piece the curve leaves at the
          // crossing.
          BRepAlgoAPI_Cut outside(result, cut.solid);
          BRepAlgoAPI_Common inside(result, cut.solid);
          if (!outside.IsDone() || !inside.IsDone()) ZYLOccFail(SweepName, "the tool cannot be cut by a curved limit");
          TopoDS_Compound removed;
          builder.MakeCompound(removed);
          int count = 0;
          for (TopExp_Explorer solids(outside.Shape(), TopAbs_SOLID); solids.More(); solids.Next())
            if (cut.code == UpToLast ? holds(solids.Current(), cut.far) : !holds(solids.Current(), cut.near))
              builder.Add(removed, solids.Current()), ++count;
          if (cut.code == ThroughFirst)
            for (TopExp_Explorer solids(inside.Shape(), TopAbs_SOLID); solids.More(); solids.Next())
              if (!holds(solids.Current(), cut.near) && !holds(solids.Current(), cut.keep))
                builder.Add(removed, solids.Current()), ++count;
          if (count == 0) ZYLOccFail(SweepName, "a curved limit with nothing past it");
          auto trim = std::make_shared<BRepAlgoAPI_Cut>(result, removed);
          if (!trim->IsDone()) ZYLOccFail(SweepName, "the tool cannot be cut by a curved limit");
          TopExp_Explorer solids(trim->Shape(), TopAbs_SOLID);
          if (!solids.More()) ZYLOccFail(SweepName, "a curved limit that leaves nothing before it");
          const TopoDS_Shape kept = solids.Current();
          solids.Next();
          if (solids.More() || holds(kept, cut.far) || !holds(kept, cut.keep))
            ZYLOccFail(SweepName, "a curved limit that leaves the piece before it unclear");
          cuts.push_back(trim);
          result = kept;
          continue;
        }
        auto trim = std::make_shared<BRepAlgoAPI_Cut>(result, cut.solid);
        if (!trim->IsDone()) ZYLOccFail(SweepName, "the tool cannot be cut by a curved limit");
        cuts.push_back(trim);
        TopoDS_Shape kept;
        for (TopExp_Explorer solids(trim->Shape(), TopAbs_SOLID); solids.More(); solids.Next())
          if (BRepClass3d_SolidClassifier(solids.Current(), cut.keep, tolerance).State() == TopAbs_IN) {
            if (!kept.IsNull()) ZYLOccFail(SweepName, "a curved limit that leaves the piece before it unclear");
            kept = solids.Current();
          }
        if (kept.IsNull()) ZYLOccFail(SweepName, "a curved limit that leaves nothing before it");
        result = kept;
        continue;
      }
      Bnd_Box box;
      BRepBndLib::Add(result, box);
      const double size = std::sqrt(box.SquareExtent()) + 1;
      const TopoDS_Face face = BRepBuilderAPI_MakeFace(cut.plane, -size * 4, size * 4, -size * 4, size * 4).Face();
      auto trim = std::make_shared<BRepAlgoAPI_Cut>(result, BRepPrimAPI_MakeHalfSpace(face, cut.beyond).Solid());
      if (!trim->IsDone()) ZYLOccFail(SweepName, "the tool cannot be cut by a limiting plane");
      cuts.push_back(trim);
      result = trim->Shape();
      TopExp_Explorer solids(result, TopAbs_SOLID);
      if (faces.size() == 1 && solids.More()) {
        const TopoDS_Shape one = solids.Current();
        solids.Next();
        if (!solids.More()) result = one;
      }
    }
    // The ends of the center curve tell the start face from the end face.
    TopoDS_Vertex first, last;
    TopExp::Vertices(spine, first, last);
    gp_Pnt start = BRep_Tool::Pnt(first), end = BRep_Tool::Pnt(last);
    // A curved end's curve goes on past it: the end is where it crosses.
    for (const ZYLTopSweepCut& cut : planes)
      if (!cut.solid.IsNull()) (cut.atEnd ? end : start) = cut.keep;
    history.report = [&, pipes, cuts, result, start, end, input](ZYLKRNJournalList* journal,
                                                                ZYLOccShapeConverter& conv) {
      // A shape of a pipe as it is in the result (after the holes' cuts).
      const auto images = [&](const TopoDS_Shape& s) {
        std::vector<TopoDS_Shape> out{s};
        for (const auto& cut : cuts) {
          std::vector<TopoDS_Shape> next;
          for (const TopoDS_Shape& x : out) {
            const TopTools_ListOfShape& modified = cut->Modified(x);
            if (!modified.IsEmpty()) {
              for (TopTools_ListIteratorOfListOfShape it(modified); it.More(); it.Next()) next.push_back(it.Value());
            } else if (!cut->IsDeleted(x)) {
              next.push_back(x);
            }
          }
          out = next;
        }
        return out;
      };
      TopTools_IndexedMapOfShape sides;
      for (const TopAbs_ShapeEnum kind : {TopAbs_EDGE, TopAbs_VERTEX}) {
        TopTools_IndexedMapOfShape cells;
        TopExp::MapShapes(input, kind, cells);
        for (int i = 1; i <= cells.Extent(); ++i) {
          ZYLCell* source = conv.SourceCellOf(cells(i));
          if (!source) continue;
          ZYLListPtrZYLGeometry from;
          from.Append(source);
          for (const Pipe& p : pipes)
            for (TopTools_ListIteratorOfListOfShape it(p.maker->Generated(cells(i))); it.More(); it.Next())
              for (const TopoDS_Shape& image : images(it.Value()))
                if (ZYLCell* made = conv.BuiltCellOf(image)) {
                  if (kind == TopAbs_EDGE) sides.Add(image);
                  journal->ReportCreation(from, made, kind == TopAbs_EDGE ? new ZYLKRNJournalInfo(SideNumber) : nullptr);
                }
        }
      }
      // The remaining faces are the ends, from the profile face.
      TopTools_IndexedMapOfShape profileFaces;
      TopExp::MapShapes(input, TopAbs_FACE, profileFaces);
      ZYLCell* profileFace = profileFaces.Extent() > 0 ? conv.SourceCellOf(profileFaces(1)) : nullptr;
      if (!profileFace) return;
      for (TopExp_Explorer f(result, TopAbs_FACE); f.More(); f.Next()) {
        if (sides.Contains(f.Current())) continue;
        ZYLCell* made = conv.BuiltCellOf(f.Current());
        if (!made) continue;
        GProp_GProps props;
        BRepGProp::SurfaceProperties(f.Current(), props);
        const gp_Pnt centre = props.CentreOfMass();
        const int32_t number = centre.Distance(start) <= centre.Distance(end) ? ZYLTopExtrudeStartNumber : ZYLTopExtrudeEndNumber;
        ZYLListPtrZYLGeometry from;
        from.Append(profileFace);
        journal->ReportCreation(from, made, new ZYLKRNJournalInfo(number));
      }
    };
    return result;
  });
}

ZYLTopSweep* ZYLTopCreateSweep(ZYLGeoFactory* iFactory, ZYLBody* iCenterCurve, ZYLBody* iReference, ZYLBody* iOther,
                               ZYLBody* iProfile, ZYLKRNJournalList* iJournal) {
  return new ZYLTopSweep(iFactory, iCenterCurve, iReference, iOther, iProfile, iJournal);
}
