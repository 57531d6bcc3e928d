/*
 * Walks a solid from its shells down to its vertices and builds the matching kit elements from the
 * bottom up, so that each element is given children already made. Edges and vertices go through
 * indexed maps, so faces that meet on an edge refer to the same kit edge. A curve or surface of
 * another kind clears a shared flag instead of stopping the walk, and the flag is read once at the
 * end. Nothing resets the flag or the maps, so they carry over from one solid to the next.
 */
#include "KitFromShape.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax3.hxx>

#include <cmath>

namespace {
ZYLLegacyPoint3 P(const gp_XYZ& iXYZ) { return {iXYZ.X(), iXYZ.Y(), iXYZ.Z()}; }

// The frame of a position as the kit reads it: the axis is X ^ Y, so that
// the kit's parameters are Open CASCADE's for left-handed frames too.
void Frame(const gp_Ax3& iPosition, std::vector<double>& ioValues) {
  const gp_XYZ o = iPosition.Location().XYZ();
  const gp_XYZ x = iPosition.XDirection().XYZ();
  const gp_XYZ z = x.Crossed(iPosition.YDirection().XYZ());
  ioValues.insert(ioValues.end(), {o.X(), o.Y(), o.Z(), z.X(), z.Y(), z.Z(), x.X(), x.Y(), x.Z()});
}
}  // namespace

// The map's indices start at 1 and ignore orientation, and the element of index i sits at i - 1 in
// the vector. An index within the vector's size is therefore a vertex met before; a new one is
// always size + 1.
ZYLLegacyElement_var KitFromShape::Vertex(const TopoDS_Vertex& iVertex) {
  const int index = _vertices.Add(iVertex);
  if (index <= static_cast<int>(_vertexElements.size())) return _vertexElements[static_cast<size_t>(index - 1)];
  _vertexElements.push_back(_kit.Vertex(P(BRep_Tool::Pnt(iVertex).XYZ())));
  return _vertexElements.back();
}

// Shares edges as Vertex shares vertices, so the map and _edgeElements must grow together: each
// new edge adds exactly one entry, whatever happens to its curve.
ZYLLegacyElement_var KitFromShape::Edge(const TopoDS_Edge& iEdge) {
  const int index = _edges.Add(iEdge);
  if (index <= static_cast<int>(_edgeElements.size())) return _edgeElements[static_cast<size_t>(index - 1)];
  // The shared kit edge must not depend on which face reaches it first. Taken forward, its start
  // vertex a lies at t0 and its end vertex b at t1; the direction of each use is kept by the loop
  // instead.
  const TopoDS_Edge forward = TopoDS::Edge(iEdge.Oriented(TopAbs_FORWARD));
  BRepAdaptor_Curve curve(forward);
  const double t0 = curve.FirstParameter(), t1 = curve.LastParameter();
  ZYLLegacyElement_var made;
  switch (curve.GetType()) {
    case GeomAbs_Line: {
      const gp_Lin line = curve.Line();
      made = _kit.Add(ZYLLegacyKind::Line, "line", {},
                      {line.Location().X(), line.Location().Y(), line.Location().Z(), line.Direction().X(),
                       line.Direction().Y(), line.Direction().Z(), t0, t1});
      break;
    }
    case GeomAbs_Circle: {
      const gp_Circ circle = curve.Circle();
      std::vector<double> v;
      Frame(gp_Ax3(circle.Position()), v);
      v.insert(v.end(), {circle.Radius(), t0, t1});
      made = _kit.Add(ZYLLegacyKind::Circle, "circle", {}, v);
      break;
    }
    case GeomAbs_BSplineCurve: {
      // Segment changes the curve in place, so it works on a copy and leaves the solid's geometry
      // alone. The trim is needed because the kit curve is given no limits of its own: its knots
      // alone must span t0 to t1.
      Handle(Geom_BSplineCurve) b = Handle(Geom_BSplineCurve)::DownCast(curve.BSpline()->Copy());
      if (t0 > b->FirstParameter() || t1 < b->LastParameter()) b->Segment(t0, t1);
      std::vector<ZYLLegacyPoint3> poles;
      std::vector<double> weights;
      for (int i = 1; i <= b->NbPoles(); ++i) {
        poles.push_back(P(b->Pole(i).XYZ()));
        weights.push_back(b->Weight(i));
      }
      // The flat sequence repeats each knot by its multiplicity: a cubic with 4 poles fills 4 + 3
      // + 1 = 8 entries.
      TColStd_Array1OfReal flat(1, b->NbPoles() + b->Degree() + 1);
      b->KnotSequence(flat);
      std::vector<double> knots(flat.begin(), flat.end());
      made = _kit.BSplineCurve(b->Degree(), poles, knots, weights);
      break;
    }
    default: _ok = false; break;
  }
  TopoDS_Vertex a, b;
  TopExp::Vertices(forward, a, b);
  ZYLLegacyElement_var edge = made ? _kit.Edge(made, Vertex(a), Vertex(b)) : ZYLLegacyElement_var();
  if (!edge) _ok = false;
  // An empty element is stored too. Without it, later edges would be found one place off, and this
  // edge would not be recognised when the next face reaches it.
  _edgeElements.push_back(edge);
  return edge;
}

// Each analytic surface is written as its frame (origin, axis, X direction), then its radii or
// angle, then its parameter limits. The limits come from the face's own bounds, because the
// adaptor is opened with false and so is not restricted to the face.
ZYLLegacyElement_var KitFromShape::Surface(const TopoDS_Face& iFace) {
  BRepAdaptor_Surface surface(iFace, false);
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(iFace, u0, u1, v0, v1);
  std::vector<double> v;
  switch (surface.GetType()) {
    case GeomAbs_Plane:
      Frame(surface.Plane().Position(), v);
      v.insert(v.end(), {u0, u1, v0, v1});
      return _kit.Add(ZYLLegacyKind::Plane, "plane", {}, v);
    case GeomAbs_Cylinder:
      Frame(surface.Cylinder().Position(), v);
      v.insert(v.end(), {surface.Cylinder().Radius(), u0, u1, v0, v1});
      return _kit.Add(ZYLLegacyKind::Cylinder, "cylinder", {}, v);
    case GeomAbs_Cone: {
      // The kit's cones widen along their axis: a narrowing one is held on
      // the axis turned (its parameters both negated, its normal kept).
      const gp_Cone cone = surface.Cone();
      const double a = cone.SemiAngle(), c = std::cos(a);
      gp_Ax3 position = cone.Position();
      if (a < 0) {
        position = gp_Ax3(position.Location(), position.Direction().Reversed(), position.XDirection());
      }
      Frame(position, v);
      if (a < 0) {
        // Frame's axis is X ^ Y: for the turned frame it is the turned axis.
        v.insert(v.end(), {cone.RefRadius(), -a, -u1, -u0, -v1 * c, -v0 * c});
      } else {
        v.insert(v.end(), {cone.RefRadius(), a, u0, u1, v0 * c, v1 * c});
      }
      return _kit.Add(ZYLLegacyKind::Cone, "cone", {}, v);
    }
    case GeomAbs_Sphere:
      Frame(surface.Sphere().Position(), v);
      v.insert(v.end(), {surface.Sphere().Radius(), u0, u1, v0, v1});
      return _kit.Add(ZYLLegacyKind::Sphere, "sphere", {}, v);
    case GeomAbs_Torus:
      Frame(surface.Torus().Position(), v);
      v.insert(v.end(), {surface.Torus().MajorRadius(), surface.Torus().MinorRadius(), u0, u1, v0, v1});
      return _kit.Add(ZYLLegacyKind::Torus, "torus", {}, v);
    case GeomAbs_BSplineSurface: {
      Handle(Geom_BSplineSurface) b = surface.BSpline();
      const int nu = b->NbUPoles(), nv = b->NbVPoles();
      // The values are packed as poles, U knots, V knots, then weights, with U running fastest in
      // both grids. A 2 by 2 patch of degree 1 gives 12 + 4 + 4 + 4 = 24 numbers. The weights are
      // written even when all are 1; the last integer tells whether one differs.
      for (int j = 1; j <= nv; ++j)
        for (int i = 1; i <= nu; ++i) {
          const gp_Pnt p = b->Pole(i, j);
          v.insert(v.end(), {p.X(), p.Y(), p.Z()});
        }
      TColStd_Array1OfReal ku(1, nu + b->UDegree() + 1), kv(1, nv + b->VDegree() + 1);
      b->UKnotSequence(ku);
      b->VKnotSequence(kv);
      v.insert(v.end(), ku.begin(), ku.end());
      v.insert(v.end(), kv.begin(), kv.end());
      int rational = 0;
      for (int j = 1; j <= nv; ++j)
        for (int i = 1; i <= nu; ++i) {
          v.push_back(b->Weight(i, j));
          if (b->Weight(i, j) != 1.0) rational = 1;
        }
      return _kit.Add(ZYLLegacyKind::BSplineSurface, "bspline surface", {b->UDegree(), b->VDegree(), nu, nv, rational},
                      v);
    }
    default: _ok = false; return {};
  }
}

ZYLLegacyElement_var KitFromShape::Face(const TopoDS_Face& iFace) {
  // The wires and edge directions are read on the face taken forward, so they follow the surface's
  // own normal. The face's real orientation is recorded apart, in the first integer of the kit
  // face.
  const TopoDS_Face forward = TopoDS::Face(iFace.Oriented(TopAbs_FORWARD));
  ZYLLegacyElement_var surface = Surface(forward);
  const TopoDS_Wire outer = BRepTools::OuterWire(forward);
  std::vector<ZYLLegacyElement_var> loops;
  for (TopExp_Explorer w(forward, TopAbs_WIRE); w.More(); w.Next()) {
    std::vector<ZYLLegacyElement_var> uses;
    for (BRepTools_WireExplorer e(TopoDS::Wire(w.Current()), forward); e.More(); e.Next()) {
      const TopoDS_Edge& edge = e.Current();
      if (BRep_Tool::Degenerated(edge)) continue;
      // A seam edge comes up twice in its wire, once each way: both uses refer to one kit edge and
      // differ only in this flag.
      uses.push_back(_kit.EdgeUse(Edge(edge), edge.Orientation() == TopAbs_REVERSED ? 1 : 0));
    }
    loops.push_back(_kit.Loop(uses, w.Current().IsSame(outer) ? 1 : 0));
  }
  if (!surface) return {};
  ZYLLegacyElement_var face = _kit.Face(surface, loops);
  if (face) face->Ints()[0] = iFace.Orientation() == TopAbs_REVERSED ? 1 : 0;
  return face;
}

ZYLLegacyElement_var KitFromShape::Volume(const TopoDS_Shape& iSolid) {
  std::vector<ZYLLegacyElement_var> shells;
  for (TopExp_Explorer s(iSolid, TopAbs_SHELL); s.More(); s.Next()) {
    std::vector<ZYLLegacyElement_var> faces;
    for (TopExp_Explorer f(s.Current(), TopAbs_FACE); f.More(); f.Next()) {
      faces.push_back(Face(TopoDS::Face(f.Current())));
      // A face that could not be made is kept as an empty entry, so positions still match the
      // solid's faces.
      _faces.push_back(faces.back());
    }
    shells.push_back(_kit.Shell(faces));
  }
  // Checked only after the whole walk, so one unsupported curve or surface anywhere drops the
  // volume, though Faces() stays filled.
  if (!_ok) return {};
  return _kit.Add(ZYLLegacyKind::Volume, "volume", {}, {}, shells);
}
