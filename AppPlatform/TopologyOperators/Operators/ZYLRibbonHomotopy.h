// The section of a fillet or chamfer ribbon across an edge: at a point of
// a straight edge between two planar faces of a body (their other edges
// of any curve), in the plane normal to the edge, the arc of the fillet
// tool's radius tangent to both faces or the chamfer tool's line between
// them, on the side of the edge each face lies (its loop's side).
//
// Made on the body, the edge, the point (projected on the edge's line),
// the factory and the tool; Run makes the curve (a circle over the arc, or
// a line over the segment) in the factory, for the caller, and sets the
// diagnostic to 1; a case it does not solve (an edge that is not straight,
// a face that is not a plane, faces that do not meet at an angle) leaves
// the diagnostic 0 and no curve. Chamfer types: 0 two lengths along the
// first and second face, 2 a length along the first face and an angle from
// it in degrees, 4 the same in radians.
// Lifetime: the homotopy belongs to its caller, the tool too.
// Failures: no body, edge, factory or tool, an edge not bounding two faces
// of the body: ZYLTopOpInError "InvalidInput"; a face's edge whose curve
// misses its vertices is the reader's input error (ZYLTopProfile).
#ifndef ZYLRibbonHomotopy_h
#define ZYLRibbonHomotopy_h

#include "ZYLMathVector.h"

class ZYLBody;
class ZYLChamferTool;
class ZYLConstantFilletTool;
class ZYLCurve;
class ZYLEdge;
class ZYLGeoFactory;

class ZYLRibbonHomotopy {
 public:
  ZYLRibbonHomotopy(ZYLBody* iBody, ZYLEdge* iEdge, const ZYLMathPoint& iPoint, ZYLGeoFactory* iFactory,
                    const ZYLConstantFilletTool* iTool);
  ZYLRibbonHomotopy(ZYLBody* iBody, ZYLEdge* iEdge, const ZYLMathPoint& iPoint, ZYLGeoFactory* iFactory,
                    const ZYLChamferTool* iTool);
  void Run();
  int GetDiagnostic() const { return _diagnostic; }
  ZYLCurve* GetCurve() const { return _curve; }

 private:
  ZYLBody* _body;
  ZYLEdge* _edge;
  ZYLMathPoint _point;
  ZYLGeoFactory* _factory;
  const ZYLConstantFilletTool* _fillet = nullptr;
  const ZYLChamferTool* _chamfer = nullptr;
  int _diagnostic = 0;
  ZYLCurve* _curve = nullptr;
};

#endif
