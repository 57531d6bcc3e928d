// The prism operator: a planar profile of straight edges, circular arcs
// and other curves (ellipses, NURBS and spline curves, p-NURBS and
// stretched p-circles of a plane, other curves of curved surfaces: the
// profile's free arcs, ZYLTopProfile.h) (a face body, holes kept, or
// closed wires) swept along a direction over [-L2, L1].
//
// Made by ZYLTopCreatePrism (factory, profile, direction, L2, L1,
// journal) and set up through ZYLTopExtrude. SetLimit (index, code, flag,
// offset, geometry or cells, propagation body, propagation type, has
// offset): index 1 the first limit (along the direction, L1), 0 the second
// (against it, L2); for code 0 the offset is that side's length.
// An open wire (planar, its plane not holding the direction) closes
// beyond the limiting body's box: its end edges carried on (an end on an
// arc or another curve along its end tangent) out of a rectangle around
// the box seen along the direction, then round the rectangle on the
// matter side, in the wire's plane (SetMatterSide: 1 the wire's left seen against the
// direction, 0 its right). Added (boolean type 1) to a limiting body
// that lies on one side of the wire's plane (a pad drawn on one of its
// faces or off it), the tool is its part within the body's outline seen
// along the direction (the prisms of the body's planar faces turned along
// the direction and of the shadows of its cylinder faces across it that
// turn along it somewhere, each the rectangle of its parameters, less the
// circles of holes through it along the direction; of its
// sphere, cone and torus faces of whole turns about axes along the
// direction (a whole sphere about any), each the ring between its least
// and greatest distances from the axis, rings and disks about one axis
// joined before they are made; of a whole torus across it, a rectangle
// with half circles at its ends; of a cone's frustum across it, a
// trapezoid; of a cylinder's or a cone's whole frustum slanted to it, the
// hull of its end circles moved along it into one plane across the axis
// (arcs joined by their common tangents; its flat ends cast nothing more);
// of such a whole turn of a cylinder or a cone between two planes that
// cut it, the hull of the two ellipses seen along it (their flat faces
// cast nothing more); of a whole torus slanted to it, the band its tube
// sweeps about the ellipse its centre circle is seen as; of part of a
// turn of such a torus, whole about its tube, the band over that part
// closed by its end disks' ellipses, or its halves where that outline
// would cross itself (PartTorusShadow; its flat ends,
// disks or rings within those disks, cast nothing more); of part of a
// turn of a cylinder or a cone slanted to it over the rectangle of its
// parameters, each piece between the generators of its outline that
// faces the direction, the region its generators sweep (PartTurnShadow;
// ending on planes that cut it aslant, that region between its ends'
// curves, in the plane of an end, glued to the shadow of a planar face
// there along the curve the two share: CutTurnShadow)
// (outlines other than lines and circles followed by
// circular arcs within half the resolution): the body's outline is the
// union of its faces' shadows; where a curved face's shadow is not made
// so, or the columns cannot be made or joined, a convex body casts its
// whole outline at once (ZYLTopConvexShadow: one column), and so does a
// body of planes and tori from its rim (ZYLTopRimShadow: a torus part not
// whole about its tube, or bending within it seen along the direction);
// a planar face
// casts its outline seen along it (its ellipses a plane cuts from
// cylinders along the direction on those cylinders, its other curves by
// their exact forms); a cylinder along it, a curve moved along it or a
// NURBS whose rows of poles lie on lines along it (a prism's side over a
// free curve, ours or converted) casts none; swept along another way, the
// face the rectangle of its parameters, each piece between its outline's
// segments facing the direction the region between its end curves
// (SweptShadow); a curved face's pieces whose curves a planar face's
// outline shares are glued to that outline before their columns are made
// (their walls would be two forms of one surface); another surface (a
// NURBS, a surface of revolution) turned along the direction over the
// whole box of its face's parameters casts its loops seen along it, turned
// away, nothing (FacingShadow); another curved face:
// ZYLTopOpIntError "NotSupported"; a
// cut of the tool by the outline the booleans cannot make: "Failed"; no
// part within: ZYLTopOpInError), and
// its side faces there are reported from the profile edges or, along the
// outline, from nothing (number 1). Added to a body the wire's plane cuts
// (a rib between its walls) in both mode, the combination takes of the
// tool only its part inside the body and its pieces outside it that touch
// the wire: the closure's pieces round the body add nothing (the tool
// itself stays whole).
// The tool: one side face per profile edge (a plane along the direction, a
// cylinder for an arc along its axis, else the arc moved along the
// direction: a tabulated cylinder, elliptic; for another curve the surface
// tabulated along the direction from its NURBS form), the profile's
// faces at both ends. An end up to a
// plane, or up to a planar face met, that is not normal to the direction
// lies on that plane (moved by the offset): the tool is made past it and
// cut by it (the topology library's split by a skin), the new end face
// reported from the profile face with its end number. An end up to the
// next or the last face of the limiting body or through its first piece,
// the face met curved and not moved by an offset, follows the body: the
// tool is made past it and trimmed by it (the topology library's cut: the
// pieces holding the profile's side; all but those past the body; those
// and the body's piece the ray from the centre leaves first), the faces it
// leaves on the body reported as that end's. An end up to a cylinder, a cone, a
// sphere or a torus (code 1), or up to the next or last face met on one
// and moved by an offset, is trimmed alike by the solid the surface bounds
// (ZYLTopSurfaceSolid: moved by the offset beyond where the ray from the
// profile's centre meets it), as up to its next (last) face. Where a piece
// of the tool reaches past the body beside it (the face does not cover the
// profile) or the booleans cannot trim it, and up to another curved
// surface or curved face moved by an offset, the end is flat where the ray
// from the profile's centre crosses it. The axis of GetExtentAlongAxis is the
// direction from the profile's centre.
//
// Failures: no or a null direction, a direction in the profile's plane, a
// prism whose ends meet (L1 + L2 within the resolution), an open profile,
// an open wire off one plane or whose plane holds the direction:
// ZYLTopOpInError; a combination our booleans give nothing for:
// ZYLTopOpIntError "Failed"; see ZYLTopExtrude and ZYLTopProfile for the
// others.
#ifndef ZYLTopPrism_h
#define ZYLTopPrism_h

#include <memory>
#include <utility>
#include <vector>

#include "ZYLTopExtrude.h"
#include "ZYLTopProfile.h"

class ZYLCell;
class ZYLCXFace;
class ZYLCylinder;
class ZYLElementarySurface;
class ZYLTorus;

class ZYLTopPrism : public ZYLTopExtrude {
 public:
  ZYLTopPrism(ZYLGeoFactory* iFactory, ZYLBody* iProfile, const ZYLMathVector& iDirection, double iSecond,
              double iFirst, ZYLKRNJournalList* iJournal);
  void SetLimit(int iIndex, int iCode, int iFlag, double iOffset, ZYLGeometry* iGeometry, ZYLBody* iBody,
                int iPropagation, int iHasOffset);
  void SetLimit(int iIndex, int iCode, int iFlag, double iOffset, const ZYLListPtrZYLGeometry& iCells, ZYLBody* iBody,
                int iPropagation, int iHasOffset);
  const ZYLMathVector& GetDirection() const { return _direction; }

 protected:
  void Describe(ZYLTopBrepBuilder& oBuilder) override;
  // An open wire's tool added outside both mode: its part within the
  // limiting body's outline seen along the direction (Within).
  ZYLBody* Bound(ZYLBody* iTool, ZYLKRNJournalList& ioReport) override;
  // In both mode, such a tool's combination: the body's union with the
  // whole tool, within the outline (the same solid; the body lies within
  // it).
  bool CombineOwn(ZYLBody* iTool) override;
  ZYLMathPoint AxisOrigin() const override { return _centre; }
  ZYLMathVector AxisDirection() const override { return _direction; }

 private:
  // A circle of a solid's face: its centre and radius.
  struct Circle {
    ZYLMathPoint centre;
    double radius = 0;
  };
  // The profile read, or its open wire closed beyond the limiting body.
  // oWire: the open wire's straight edges (their ends), none for a closed
  // profile.
  struct ZYLTopProfile ClosedProfile(double iResolution,
                                     std::vector<std::pair<ZYLMathPoint, ZYLMathPoint>>& oWire) const;

  // The prism of each region of the profile over [iLow, iHigh] along the
  // direction, each its own solid; iNote notes the cells' origins.
  void DescribeSolids(ZYLTopBrepBuilder& oBuilder, const struct ZYLTopProfile& iProfile, double iLow, double iHigh,
                      bool iNote);
  // The limiting body's outline seen along the direction, as a solid
  // reaching iReach past the body both ways: the union of the prisms of
  // its planar faces turned along the direction and of its cylinder
  // faces' shadows (CylinderShadow). Either set of faces covers the
  // outline once: those turned along the direction are tried first, then
  // those turned against it (their columns meet otherwise), then a convex
  // body's whole outline (ConvexColumn).
  ZYLBody* Column(double iReach);
  // Column from the faces whose outward normal (times iSense) is turned
  // along the direction; null (nothing left made) where their shadows or
  // columns cannot be made or joined, oRefusal then why.
  ZYLBody* FacesColumn(double iReach, int iSense, const char*& oRefusal);
  // The column of a convex limiting body's outline made at once
  // (ZYLTopConvexShadow), else of a body of planes and tori from its rim
  // (ZYLTopRimShadow); a body neither takes raises "NotSupported" with
  // iRefusal.
  ZYLBody* ConvexColumn(double iReach, const char* iRefusal);
  // The column of a shadow over [-iReach, iReach] along the direction;
  // null when its faces cannot be made (the builder's error dropped).
  ZYLBody* ShadowColumn(const struct ZYLTopProfile& iShadow, double iReach);
  // The column of each piece of a part of a turn of a slanted cylinder
  // (PartTurnShadow) is made before this is asked.
  // The shadow along the direction of a cylinder's face across it whose
  // face is the rectangle of its parameters (iSense: its normal's sense
  // outward): 1 made (a rectangle normal to the direction), 0 the face
  // turned away everywhere, -1 another face.
  // A whole turn of a cylinder slanted to the direction over the whole
  // rectangle of its parameters: 1, its shadow the hull of its ends
  // (FrustumShadow), added to ioEnds.
  // A whole turn of a cylinder slanted to the direction between two
  // planes that cut it (its edges on them but for seams along it): 1, its
  // shadow the hull of the two ellipses (EllipsesHull), added to ioEnds as
  // circles of their centres and greatest semi-axes.
  int CylinderShadow(ZYLCXFace* iFace, ZYLCylinder* iCylinder, int iSense, struct ZYLTopProfile& oShadow,
                     std::vector<Circle>& ioEnds) const;
  // The shadow along the direction of a sphere's, a cone's or a torus's
  // face of a whole turn about it, the face the rectangle of its
  // parameters (a whole sphere about any axis): the ring (a disk) between
  // the face's least and greatest distances from the axis; 1 made, 0 the
  // face turned away, -1 another face.
  // The holes of a cylinder face's shadow (across the direction, its box
  // [u0, u1] x [v0, v1]) whose loops lie on the rectangle's sides but for
  // holes through it along the direction, each a circle seen along it:
  // the circles (clockwise) over which every sheet of the face holds one;
  // false for another face (a blind hole keeps the shadow whole: none).
  bool ThroughHoles(ZYLCXFace* iFace, ZYLCylinder* iCylinder, double iU0, double iU1, double iV0, double iV1,
                    std::vector<ZYLTopProfile::Contour>& oHoles) const;
  // A ring about an axis along the direction: its centre (on the plane
  // through the profile's centre normal to the direction) and radii (low 0
  // for a disk).
  struct Ring {
    ZYLMathPoint centre;
    double low = 0, high = 0;
  };
  // 2: a cone's or a torus's face of a whole turn about an axis across
  // the direction, its shadow oAcross (AcrossShadow).
  // 2 also for a cone's face of a whole turn about an axis slanted to the
  // direction, its shadow oAcross (FrustumShadow), its end circles added
  // to ioEnds.
  // 2 also for a slanted whole torus, its shadow (TorusShadow), for part
  // of a turn of one, its shadow (PartTorusShadow), its end disks added to
  // ioEnds, for part of a turn of a slanted cone, its pieces' shadows
  // (PartTurnShadow; 0 where none faces the direction), and for a whole
  // turn of a slanted cone between two planes that cut it, the hull of
  // their ellipses (EllipsesHull).
  int RevolutionShadow(ZYLCXFace* iFace, ZYLElementarySurface* iSurface, int iSense, Ring& oShadow,
                       std::vector<struct ZYLTopProfile>& oAcross, std::vector<Circle>& ioEnds) const;
  // A whole torus slanted to the direction seen along it: the band about
  // the ellipse its centre circle is seen as, out to its small radius on
  // both sides (a hole where the ellipse's inside reaches farther), its
  // curves followed by arcs within half the resolution, its normal
  // the direction.
  struct ZYLTopProfile TorusShadow(ZYLTorus* iTorus) const;
  // Part of a turn [iU0, iU1] of a torus slanted to the direction, whole
  // about its tube ([iV0, iV1]; its edges the tube's circles at the ends
  // and its seam), seen along it: the band its tube sweeps, out to its
  // small radius on both sides of the elliptic arc its centre circle is
  // seen as, closed by the halves of its end disks' ellipses beyond it
  // (followed by arcs within half the resolution), its normal the
  // direction: one region, or where its outline would cross itself (the
  // ends' halves meeting the band elsewhere or each other) two, the
  // halves of the part each closed at the middle by that disk's greatest
  // semi-axis, whose union it is; added to oShadows, the end disks to
  // ioEnds. False for another face, or where the ellipse curves within
  // the small radius or a half's outline would cross itself.
  bool PartTorusShadow(ZYLCXFace* iFace, ZYLTorus* iTorus, double iU0, double iU1, double iV0, double iV1,
                       std::vector<struct ZYLTopProfile>& oShadows, std::vector<Circle>& ioEnds) const;
  // Part of a turn [iU0, iU1] of a cylinder or a cone (iSurface, about the
  // unit iAxis through iOrigin, its angle from iX towards iY) slanted to
  // the direction (or a cone across it), the face the rectangle of its
  // parameters ([iV0, iV1]: its edges the circles at both ends and the
  // generators at iU0 and iU1), seen along it: the face parted at its
  // outline's generators (where its tangent plane holds the direction)
  // into pieces each of which covers its shadow once; of each piece
  // facing the direction (iSense: its normal's sense outward), the region
  // its generators sweep, moved along the direction into the plane across
  // the axis through the circle at iV0: that circle's arc, the far
  // generator, the other circle's arc moved there, back, the near
  // generator (a point at an apex), its normal the axis turned towards
  // the direction (across it, into the plane across the direction: the
  // quadrilateral of the generators' ends, the circles seen edge on; a
  // piece seen edge on casts nothing); added to oShadows. False for
  // another face.
  bool PartTurnShadow(ZYLCXFace* iFace, ZYLSurface* iSurface, const ZYLMathPoint& iOrigin, const ZYLMathVector& iAxis,
                      const ZYLMathVector& iX, const ZYLMathVector& iY, int iSense, double iU0, double iU1, double iV0,
                      double iV1, std::vector<struct ZYLTopProfile>& oShadows) const;
  // An edge of a part of a turn on a plane cutting it aslant: the plane's
  // point and unit normal, the edge's points.
  struct PlaneEdge {
    ZYLMathPoint point;
    ZYLMathVector normal;
    std::vector<ZYLMathPoint> points;
  };
  // PartTurnShadow's part of a turn ending, at one end or both, on planes
  // cutting it aslant (iEdges, each bounding the end it lies nearer over
  // the angles its points span; iCircles: whether the circles at iV0 and
  // iV1 bound it over the angles no edge spans) instead of its circle:
  // of each piece between iCuts (the outline's generators within the turn)
  // facing the direction (iFaces), the region its generators sweep between
  // the two ends, parted where an end passes from one plane (or circle) to
  // another, each part moved along the direction into the plane of its end
  // that holds a planar face turned along it (_castPlanes), else of the
  // one that faces it most, and neighbours in one plane one region: each
  // end's curve the exact rational form of its arc (a circle's arc a
  // circle where that plane is across the axis), the generators straight;
  // added to oShadows. False for another face (an end's angles not
  // covered once).
  bool CutTurnShadow(ZYLSurface* iSurface, const ZYLMathPoint& iOrigin, const ZYLMathVector& iAxis, double iV0,
                     double iV1, const std::vector<PlaneEdge>& iEdges, const bool iCircles[2],
                     const std::vector<double>& iCuts, const std::vector<bool>& iFaces,
                     std::vector<struct ZYLTopProfile>& oShadows) const;
  // A NURBS whose pole rows along one parameter each lie on a line along
  // one way off the direction (its weights a row's times a column's), or
  // a curve moved along such a way (a tabulated cylinder), the face the
  // rectangle of its parameters, seen along the direction: the face
  // parted at its outline's segments (where its tangent plane holds the
  // direction); of each piece facing the direction (iSense: its normal's
  // sense outward), the region between its two end curves and the
  // segments at its ends, moved along the direction into the plane of a
  // planar face turned along it that holds an end curve (_castPlanes),
  // else into the plane across it: its curves their exact forms; added to
  // oShadows. False for another face.
  bool SweptShadow(ZYLCXFace* iFace, ZYLSurface* iSurface, int iSense, std::vector<struct ZYLTopProfile>& oShadows) const;
  // Another surface's face (a NURBS, a surface of revolution) seen along
  // the direction: 1 where it is turned along it over the whole box of its
  // parameters (iSense: its normal's sense outward), its shadow its loops
  // moved along it into the plane across it through the profile's centre
  // (their curves by their exact forms, the largest seen outer); 0 turned
  // away over the whole box; -1 another face (a loop seen crossing itself).
  int FacingShadow(ZYLCXFace* iFace, ZYLSurface* iSurface, int iSense, struct ZYLTopProfile& oShadow) const;
  // An ellipse: centre + major cos t + minor sin t (semi-axes conjugate,
  // not always orthogonal), its greatest semi-axis.
  struct Ellipse {
    ZYLMathPoint centre;
    ZYLMathVector major, minor;
    double greatest = 0;
  };
  // The ellipses two planes cut from a cylinder's or a cone's face whose
  // edges lie on them (but for straight seams); false for another face.
  bool PlaneCuts(ZYLCXFace* iFace, Ellipse oCuts[2]) const;
  // The ellipse through points of a plane of unit normal iNormal (least
  // squares; every point within the resolution of it); false for none.
  bool FitEllipse(const std::vector<ZYLMathPoint>& iPoints, const ZYLMathVector& iNormal, Ellipse& oEllipse) const;
  // The hull of the two ellipses seen along the direction: an arc of each
  // (followed by circular arcs within half the resolution) joined by
  // their common tangents, or the one that holds the other; its normal the
  // direction.
  bool EllipsesHull(const Ellipse iEllipses[2], struct ZYLTopProfile& oShadow) const;
  // The end circles (iEnds, about the unit axis iAxis slanted to the
  // direction) of a cylinder's or a cone's frustum: the face's shadow has
  // the column of their hull once moved along the direction into the
  // plane across the axis through the first: an arc of each joined by
  // their common tangents (the one that holds the other, whole), its
  // normal along the direction.
  bool FrustumShadow(const ZYLMathVector& iAxis, const Circle iEnds[2], struct ZYLTopProfile& oShadow) const;
  // Seen across its axis: a whole torus's rectangle with half circles at
  // its ends, a cone's frustum's trapezoid over [v0, v1] (false through
  // the apex, or for a torus not whole in v).
  bool AcrossShadow(ZYLElementarySurface* iSurface, double iV0, double iV1, struct ZYLTopProfile& oShadow) const;
  // A planar face's region whose curved edges are elliptic arcs seen
  // along the direction as circles, beside straight edges: moved along the
  // direction onto the plane through the profile's centre normal to it,
  // its arcs circles there (true); else kept (false).
  bool SeenAsCircles(ZYLTopProfile::Region& ioRegion) const;
  // A planar region that is a disk or a ring about an axis along the
  // direction, as that ring.
  bool RingOf(const ZYLTopProfile::Region& iRegion, Ring& oRing) const;
  // The ring's column over [-iReach, iReach] along the direction.
  void DescribeRing(ZYLTopBrepBuilder& oBuilder, const Ring& iRing, double iReach);
  // The tool cut by the plane of the limit iIndex (1 the first), its side
  // towards the profile kept.
  ZYLBody* CutBy(ZYLBody* iTool, ZYLKRNJournalList& ioReport, int iIndex);
  // The tool trimmed by the limiting body of the limit iIndex (up to its
  // next or last face); null when no face ends it or nothing is left.
  ZYLBody* TrimBy(ZYLBody* iTool, ZYLKRNJournalList& ioReport, int iIndex);
  // The tool's part within that outline.
  ZYLBody* Within(ZYLBody* iTool, ZYLKRNJournalList& ioReport);

  ZYLMathVector _direction;
  double _span[2] = {0, 0};  // the tool's ends along the direction from the centre
  bool _openWire = false;
  // The planes cutting the tool at its ends (second, first), each through
  // origin with its unit normal towards the profile.
  struct Cut {
    ZYLMathPoint origin;
    ZYLMathVector towards;
    bool is = false;
  };
  Cut _cuts[2];
  std::vector<ZYLCell*> _regionFaces;  // the profile's faces
  // The ends trimmed by a limiting body (second, first): the body, the
  // flat end's distance along the limit's way from the centre, the
  // tool's end past the body, the limit's code.
  struct Trim {
    ZYLBody* body = nullptr;
    double flat = 0, past = 0;
    int code = 0;
  };
  Trim _trims[2];
  // The solids bounded by the surfaces ends are up to (code 1), made by
  // Describe for Bound, which removes them.
  std::vector<ZYLBody*> _surfaceSolids;
  std::vector<ZYLMathPoint> _profileInside;  // a point inside each region
  // The planes (a point, the unit normal) of the limiting body's planar
  // faces turned along the direction, which Column gathers for the shadows
  // of parts of a turn cut aslant.
  std::vector<std::pair<ZYLMathPoint, ZYLMathVector>> _castPlanes;
  // Between Bound and CombineOwn in both mode: the whole tool, the
  // outline's column and the journal of their intersection.
  ZYLBody* _whole = nullptr;
  ZYLBody* _column = nullptr;
  std::unique_ptr<ZYLKRNJournalList> _withinJournal;
  double _lengths[2];  // second, first
  ZYLMathPoint _centre;
};

ZYLTopPrism* ZYLTopCreatePrism(ZYLGeoFactory* iFactory, ZYLBody* iProfile, const ZYLMathVector& iDirection,
                               double iSecond, double iFirst, ZYLKRNJournalList* iJournal = nullptr);

#endif
