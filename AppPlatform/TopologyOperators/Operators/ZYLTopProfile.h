// The planar profile of an extrusion read from a body: its contours of
// straight edges and circular arcs (and, when asked, other curves), grouped in regions (an outer contour and its
// holes), with the input cells each piece stands for.
//
// Role: the prism and revolution operators read their profile here. A face
// body gives its faces' loops; a wire body its closed wires, nested by
// containment (even depth: an outer contour, odd: a hole of the one around
// it). The profile's normal is the outer contour's anticlockwise normal;
// outer contours run anticlockwise about it, holes clockwise.
// Lifetime: holds pointers to the input body's cells, valid while it lives.
// Failures: no contour, an open wire (when closed ones are asked), edges
// that do not follow each other, points off one plane or a segment shorter
// than the resolution raise ZYLTopOpInError; an edge neither straight nor
// circular raises ZYLTopOpIntError "NotSupported" (ReadFace asked for
// ellipses reads too the edges a plane cuts from a cylinder: elliptic
// arcs; Read, ReadFace and ReadFaces asked for free curves read
// ellipses, NURBS and spline curves, p-NURBS of a plane and p-circles of
// a plane whose directions are of two lengths or not orthogonal as their
// exact NURBS forms).
// An edge known only by a p-curve of a curved surface is read by its
// points in space: a line or a circle when every point lies within a
// thousandth of the resolution of one (an iso-line of a cylinder, cone,
// sphere or torus), otherwise, asked for free curves, a free arc: a
// p-line or p-NURBS of a NURBS surface composed exactly, another the
// cubic following it that close. A p-circle of a plane whose directions
// are orthogonal and of one length is a circle of the radius scaled.
#ifndef ZYLTopProfile_h
#define ZYLTopProfile_h

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ZYLMathBox.h"
#include "ZYLMathVector.h"

class ZYLBody;
class ZYLCell;
class ZYLCXEdge;
struct ZYLNurbsCurveForm;

struct ZYLTopProfile {
  // The circular arc from a corner to the next: anticlockwise about its
  // unit axis through sweep radians (a whole circle: one corner, 2 pi).
  // An elliptic arc (elliptic also set): the points centre + major cos t +
  // minor sin t (major and minor orthogonal semi-axes, axis the unit
  // major ^ minor, radius the length of major), t running through sweep
  // from the corner's angle. Only faces read for ellipses hold them;
  // profiles read otherwise hold lines and circles.
  // A free arc (free set, is set, not elliptic): any other curve, as its
  // exact NURBS form (a curved surface's p-curve off a NURBS surface: its
  // cubic) running from the corner to the next corner over its whole
  // range; sweep the length of that range, centre, radius and axis unset.
  struct Arc {
    bool is = false;
    ZYLMathPoint centre;
    double radius = 0;
    ZYLMathVector axis;
    double sweep = 0;
    bool elliptic = false;
    ZYLMathVector major, minor;
    std::shared_ptr<const ZYLNurbsCurveForm> free;
  };
  struct Corner {
    ZYLMathPoint point;
    ZYLCell* vertex = nullptr;  // the input vertex at this corner
    ZYLCell* edge = nullptr;    // the input edge from this corner to the next
    Arc arc;                    // that edge when it is a circle's
  };
  using Contour = std::vector<Corner>;
  struct Region {
    Contour outer;
    std::vector<Contour> holes;
    ZYLCell* face = nullptr;  // the input face, if any
    short side = 1;           // the face's orientation in its shell
  };
  std::vector<Region> regions;
  ZYLMathVector normal;

  // The contour's corners with points along its arcs (for areas and
  // containment).
  static std::vector<ZYLMathPoint> Polyline(const Contour& iContour);
  // The point iT radians along the arc from the corner (iT in [0, sweep]);
  // the corner's own point when it has no arc.
  static ZYLMathPoint ArcPoint(const Corner& iCorner, double iT);
  // An elliptic arc's angle at its corner (t of its points), in [0, 2 pi).
  static double EllipseAngle(const Corner& iCorner);
  // Turns the contour round (each corner keeps its vertex, the edge from
  // it the one that ended there).
  static void Reverse(Contour& ioContour);
  // Turns every contour round and the normal over.
  void Flip();
  // The mean of the outer contours' corners.
  ZYLMathPoint Centre() const;
  // Twice the contour's vector area (on its polyline): its direction the
  // normal about which it runs anticlockwise.
  static ZYLMathVector Area(const Contour& iContour);

  // A face as a region (its largest loop outer), as its loops are walked;
  // iEllipses: its edges on a plane and a cylinder read as elliptic arcs;
  // iFree as for Read.
  static Region ReadFace(ZYLCell* iFace, double iResolution, const char* iName, bool iEllipses = false,
                         bool iFree = false);
  // The faces of a body's shells (its own, or its volumes'), each a region
  // (its largest loop outer),
  // as their loops are walked, with no check of plane nor orientation
  // (iFree as for Read).
  static std::vector<Region> ReadFaces(ZYLBody* iBody, double iResolution, const char* iName, bool iFree = false);
  // The faces of a body's shells (its own, or its volumes'), each with its
  // orientation in its shell.
  static std::vector<std::pair<ZYLCell*, short>> FacesOf(ZYLBody* iBody, const char* iName);

  // The corners of the body's one open wire, the last one without edge;
  // empty when the body holds no open wire or more than one wire (iFree
  // as for Read).
  static Contour ReadOpenWire(ZYLBody* iBody, double iResolution, const char* iName, bool iFree = false);

  // The box of the body's edges, each sampled along its curve between its
  // vertices (faces may bulge past it; the body's own box query leaves it
  // in a state that a later section refuses).
  static ZYLMathBox EdgeBox(ZYLBody* iBody);
  // Visits the points EdgeBox holds.
  static void EdgePoints(ZYLBody* iBody, const std::function<void(const ZYLMathPoint&)>& iVisit);
  // The same points of the edges bounding a face, loop by loop.
  static std::vector<std::vector<ZYLMathPoint>> FaceLoopPoints(ZYLCell* iFace);
  // The points along each edge of the face's loops (the same samples), one
  // list per edge use.
  static std::vector<std::vector<ZYLMathPoint>> FaceEdgePoints(ZYLCell* iFace);
  // The edges of the face's loops, one per edge use, in their order.
  static std::vector<ZYLCXEdge*> FaceEdges(ZYLCell* iFace);

  // Reads the body; iName names the operator in errors; iFree: edges
  // neither straight nor circular read as free arcs (otherwise those
  // raise "NotSupported").
  static ZYLTopProfile Read(ZYLBody* iBody, double iResolution, const char* iName, bool iFree = false);
  // The exact form of a free or elliptic arc, running along the contour
  // from the corner to the next (null for lines and circles).
  static std::shared_ptr<const ZYLNurbsCurveForm> FormOf(const Corner& iCorner);
  // The exact form of any piece from the corner to iNext (the next
  // corner's point): a line of degree 1 over [0, 1], a circular arc
  // rational quadratic over its angle, the others as FormOf.
  static ZYLNurbsCurveForm EdgeForm(const Corner& iCorner, const ZYLMathPoint& iNext);
};

#endif
