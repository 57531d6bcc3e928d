// The converter between our bodies and Open CASCADE shapes, private to the
// operators that run through Open CASCADE (and to their tests).
//
// Role: ToShape turns a body of ours into a shape (one solid per volume,
// a shell per face set without volume, a wire per wire) keeping every
// cell's geometry: planes, cylinders, cones, spheres and tori exactly,
// NURBS surfaces as B-spline surfaces (clamped on the same parameters where
// a knot vector ends below degree + 1, as p-NURBS are), offset surfaces as
// offsets of their bases so converted, the surfaces tabulated from circles
// and NURBS curves as extrusions of the same curve, p-lines, p-circles and
// p-NURBS as
// 2D lines, circles and B-splines, lines, circles and NURBS curves of
// wires alike; another surface or curve of ours is approximated by a
// B-spline within a tenth of the factory's resolution. ToBody builds a
// new body of the factory from a shape: analytic surfaces exactly, any
// other one as a NURBS surface (B-splines as they are, the rest
// approximated within a tenth of the resolution), 2D lines as p-lines,
// circles on planes as p-circles, other p-curves as p-NURBS; each edge
// carries the p-curves of its faces in one merged curve.
// Layout: the converter keeps, both ways, which cell of ours stands for
// which sub-shape (faces, edges, vertices), so an operator translates its
// inputs and writes its journal from the shapes' history.
// Lifetime: one converter per operation; the bodies it makes belong to the
// factory (removed through it, cascade), shapes to themselves.
// Failures: a body without cells to convert, a face without p-curve, an
// edge without p-curve off its plane, a surface without finite limits
// raise ZYLTopOpInError "InvalidInput"; a geometry Open CASCADE cannot
// approximate, or an Open CASCADE exception, raises ZYLTopOpIntError
// "Failed". ToBody creates objects in the factory as it goes: run it
// inside a ZYLTopResultScope so that a failure leaves nothing behind.
#ifndef ZYLOccShapeConverter_h
#define ZYLOccShapeConverter_h

#include <Geom_Surface.hxx>
#include <NCollection_DataMap.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Shape.hxx>

#include <memory>

class ZYLBody;
class ZYLCell;
class ZYLGeoFactory;
class ZYLSurface;

class ZYLOccShapeConverter {
 public:
  // Without factory, ToShape approximates within a tenth of the default
  // resolution and ToBody raises ZYLTopOpInError "InvalidInput".
  explicit ZYLOccShapeConverter(ZYLGeoFactory* iFactory);
  ~ZYLOccShapeConverter();
  ZYLOccShapeConverter(const ZYLOccShapeConverter&) = delete;
  ZYLOccShapeConverter& operator=(const ZYLOccShapeConverter&) = delete;

  // Our body as a shape: a solid for a body of one volume, a shell for a
  // body of one face set, else a compound of them (and of its wires).
  TopoDS_Shape ToShape(ZYLBody* iBody);
  // A new body of the factory standing for the shape (solids, shells and
  // faces; vertices welded by identity of the shape's vertices).
  ZYLBody* ToBody(const TopoDS_Shape& iShape);
  // Our surface as Open CASCADE's, untrimmed (its points alike; its
  // parameters may differ), null for no surface.
  Handle(Geom_Surface) ToSurface(ZYLSurface* iSurface) const;

  // The sub-shape made from one of our cells by ToShape (null shape when
  // none), and back; the cell ToBody made from a sub-shape (null when
  // none).
  TopoDS_Shape ShapeOf(ZYLCell* iCell) const;
  ZYLCell* SourceCellOf(const TopoDS_Shape& iShape) const;
  ZYLCell* BuiltCellOf(const TopoDS_Shape& iShape) const;

  struct Impl;

 private:
  ZYLGeoFactory* _factory;
  std::unique_ptr<Impl> _impl;
};

#endif
