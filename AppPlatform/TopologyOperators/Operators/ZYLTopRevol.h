// The revolution operator: a planar profile of straight edges, circular
// arcs and other curves (a face body, holes kept, or closed wires) turned about the third axis of an axis
// system, from a start to an end angle in degrees (backwards when the end
// comes before the start; a whole turn or more gives the full solid).
//
// Made by ZYLTopCreateRevol (factory, profile, axis system, start, end,
// journal) and set up through ZYLTopExtrude. An open wire closes through
// the axis (from its end across to the axis, along it, back across to its
// start). SetLimit (index, code, offset, geometry, propagation body,
// propagation type, last) sets the limit of a free end of an open profile
// (0 its start, 1 its end), by code as the prism's (ZYLTopExtrude.h): the
// end's straight edge is carried on along itself, from the end, to the
// limit (drawn back for a plane behind it); a free end on an arc (or
// another curve) is carried on along its end tangent. A limit behind the
// arc's end (the tangent meets it backwards) crosses the arc: a plane, or
// a planar face met, moved by the offset ends the arc where it crosses
// it nearest the end; a curved surface so moved trims the end carried on
// along its tangent as a surface ahead does (below), from where the arc
// crosses it (a surface no solid is made for ends the arc there). A
// closed profile takes no limit. A free end up to a cylinder, a cone, a sphere or a torus (code
// 1, moved by the offset), up to a curved next or last face of the
// limiting body or through its first piece (codes 2, 3, 4, no offset), or
// up to a next or last face on one of those moved by
// the offset, is carried on past it, and the tool is cut by the solid the
// surface bounds (ZYLTopSurfaceSolid, moved by the offset) or the body
// (the topology library's cut, Bound), keeping as a prism's end does
// (ZYLTopExtrude.h) the pieces up to the next face, all but those past the
// last, or through the piece the end's edge leaves; where the cut fails or
// keeps a piece reaching on past the surface, the end is flat across the
// axis where the end's edge meets the surface.
// The tool: a face per profile edge off the axis (a plane for an edge
// across the axis, a cylinder for one along it, a cone otherwise, a sphere
// or a torus for an arc; an edge on the axis gives none), and, for less than a turn, the profile's faces
// at the start and end angles. A contour holding an edge neither straight
// nor circular (an ellipse, a NURBS or spline curve, a p-NURBS of a plane,
// a p-circle of a plane stretched, another curve of a curved surface: the
// profile's free arcs, ZYLTopProfile.h) or an arc
// whose circle reaches the axis (a spindle torus's: its outer part about a
// centre on the profile's side, its inner part about one across the axis)
// has each of its edges
// but those across the axis turned into a NURBS of revolution: the edge's
// exact form turned over one rational arc of the turn (so the circles at
// its corners run alike on both faces), its planes' circles that arc. The axis of GetExtentAlongAxis is the
// revolution axis.
//
// An edge from the axis that is neither across nor along it gives a cone
// whose apex is a vertex on the axis (as a sphere's pole).
// Failures (ZYLTopOpInError "InvalidInput"): a profile whose plane does not
// hold the axis, a profile on both sides of the axis, equal angles, an arc
// of a circle tangent to the axis that touches it between its ends (the
// solid would pinch to a point there).
#ifndef ZYLTopRevol_h
#define ZYLTopRevol_h

#include <vector>

#include "ZYLMathAxis.h"
#include "ZYLTopExtrude.h"

class ZYLTopRevol : public ZYLTopExtrude {
 public:
  ZYLTopRevol(ZYLGeoFactory* iFactory, ZYLBody* iProfile, const ZYLMathAxis& iAxis, double iStart, double iEnd,
              ZYLKRNJournalList* iJournal);
  void SetLimit(int iIndex, int iCode, double iOffset, ZYLGeometry* iGeometry, ZYLBody* iBody, int iPropagation,
                int iLast);
  const ZYLMathAxis& GetAxis() const { return _axis; }
  double GetStartAngle() const { return _start; }
  double GetEndAngle() const { return _end; }

 protected:
  void Describe(ZYLTopBrepBuilder& oBuilder) override;
  ZYLBody* Bound(ZYLBody* iTool, ZYLKRNJournalList& ioReport) override;
  ZYLMathPoint AxisOrigin() const override { return _axis.GetOrigin(); }
  ZYLMathVector AxisDirection() const override { return _axis.GetThirdDirection(); }

 private:
  ZYLMathAxis _axis;
  double _start, _end;
  // A free end carried on past a curved surface (first, second): what
  // trims it (the solid the surface bounds, or the limiting body), where
  // the end's edge crosses the surface, along which way, and a point in
  // the tool on the profile's side.
  // By the limit's code (2 next, 3 last, 4 through the first piece):
  // points in the tool just short of the crossing and of its end past it.
  struct FreeTrim {
    ZYLBody* body = nullptr;
    ZYLMathPoint crossing;
    ZYLMathVector along;
    ZYLMathPoint inside;
    int code = 2;
    ZYLMathPoint exit, far;
  };
  FreeTrim _freeTrims[2];
  std::vector<ZYLBody*> _surfaceSolids;  // made by Describe, removed by Bound
};

ZYLTopRevol* ZYLTopCreateRevol(ZYLGeoFactory* iFactory, ZYLBody* iProfile, const ZYLMathAxis& iAxis, double iStart,
                               double iEnd, ZYLKRNJournalList* iJournal = nullptr);

#endif
