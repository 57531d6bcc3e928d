// Sketches: planar geometry drawn in a sketch's own axis system and turned
// into a wire body.
//
// A sketch (ZYLSketch; the sketch feature answering ZYLISketch holds one,
// ZYLSketchFeature.h) lies on a support plane with an absolute axis: origin
// O and the unit, orthogonal directions H and V (its plane is O + h H +
// v V). Its geometry is made through its 2D factory (ZYLI2DWFFactory):
// points, lines between two points, arcs through three points or about a
// centre, circles; each element can be
// marked construction geometry (ZYLI2DProperties). A sketch may have one
// axis (CreateAxis): a line between two points that is never in its wire
// body, the axis of the revolutions drawn on it. A point has a symbol it is
// drawn with (its point graphic properties; 0 until set). Constraints are
// recorded with their kind and elements, never solved; besides the
// sketch's own elements they may name elements outside it (3D elements of
// the part: an edge, a point, a curve), each seen through the one
// reference the sketch holds for it (CreateReference), which is never in
// the wire body. Edition is opened
// and closed (OpenEdition / CloseEdition); closing updates the sketch.
// Connecting the sketch (Connect, in edition only) records the call (its
// filter and flag) and connects nothing more: no 3D element is projected
// here.
//
// Update builds, in the sketch's geometric factory, one new body (the
// former one is removed first, with all it holds): a wire for every chain
// of lines, arcs and circles not in construction (elements chain through
// shared end points, ends closer than the factory's resolution being one
// point; a chain whose last end is its first start is closed; at a point
// shared by more than two elements chains stop), and a vertex in volume
// for every point that no element uses and that is not construction
// geometry. Edges run along lines in space (ZYLLine) and circles
// (ZYLCircle, axes H and V). The body's closed wires fill faces through
// TopologyOperators' CreateShellFromClosedWire on the sketch's plane.
//
// Record: the geometry and constraints are kept as a list of reals
// (SaveRecord) that LoadRecord replays into a sketch, so a sketch feature
// stores them with its part; the outside elements go beside it, in the
// order of GetReferences. Layout, integers held exactly in reals:
//   2 (version); P, then per point: h, v, construction (0/1), symbol;
//   C, then per element: its kind, construction (0/1) and operands
//     1 line:            start, end           (1-based point numbers)
//     2 arc through 3:   start, through, end
//     3 arc about:       centre, start, end
//     4 circle:          centre, radius
//     5 axis:            start, end;
//   R, the number of outside elements;
//   K, then per constraint: its kind, E, E element references (point n as
//   n, element n as -n, outside element n as P + n), V, V values.
// A record of version 1 (no symbol, no R, no outside element) is read too.
//
// Lifetime: the 2D elements belong to the sketch; the body to the factory,
// the sketch removing it when it is rebuilt or destroyed (so a sketch dies
// before its factory).
//
// Failures (ZYLTopOpInError "InvalidInput"): a null factory, directions
// not unit and orthogonal, a line of two coincident points, an arc whose
// three points are aligned, a circle or arc radius not above the
// resolution, elements of another sketch, a second axis, a connection
// outside edition; a record damaged or replayed into a sketch that has
// geometry (the sketch is left as it was).
#ifndef ZYLSketch_h
#define ZYLSketch_h

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLMathVector.h"

class ZYLBody;
class ZYLCell;
class ZYLGeoFactory;
class ZYLPlane;

// One 2D element of a sketch.
class ZYLI2DElement {
 public:
  virtual ~ZYLI2DElement() = default;
  // ZYLI2DProperties: construction geometry or not.
  virtual void SetConstruction(int iOn) = 0;
  virtual int IsConstruction() const = 0;
};

class ZYLI2DPoint : public ZYLI2DElement {
 public:
  virtual void GetCoordinates(double& oH, double& oV) const = 0;
  // ZYLIPointGraphicProperties: the symbol the point is drawn with (a
  // point that keeps none answers 0).
  virtual void SetSymbol(int) {}
  virtual int GetSymbol() const { return 0; }
};

// An element outside the sketch as its constraints name it.
class ZYLI2DReference : public ZYLI2DElement {
 public:
  // The outside element (empty when a reopened sketch could not find it).
  virtual const ZYLBaseUnknown_var& GetElement() const = 0;
};

// A line, arc, circle or axis of a sketch.
class ZYLI2DCurve : public ZYLI2DElement {
 public:
  // Its end points, from start to end (both null for a circle).
  virtual void GetEndPoints(ZYLI2DPoint*& oStart, ZYLI2DPoint*& oEnd) const = 0;
};

// One connection of a sketch's geometry (ZYLI2DWFFactory::Connect).
struct ZYLSketchConnection {
  int filter = 0;
  int flag = 0;
};

// A recorded constraint: its kind (as the caller numbers them), the
// elements it binds and the numbers given with it.
struct ZYLSketchConstraint {
  int kind = 0;
  std::vector<ZYLI2DElement*> elements;
  std::vector<int> values;
};

class ZYLI2DWFFactory {
 public:
  virtual ~ZYLI2DWFFactory() = default;
  virtual ZYLI2DPoint* CreatePoint(double iH, double iV) = 0;
  virtual ZYLI2DElement* CreateLine(ZYLI2DPoint* iStart, ZYLI2DPoint* iEnd) = 0;
  // The arc from iStart through iThrough to iEnd.
  virtual ZYLI2DElement* CreateArc(ZYLI2DPoint* iStart, ZYLI2DPoint* iThrough, ZYLI2DPoint* iEnd) = 0;
  // The arc about iCentre, anticlockwise from iStart to the end angle's
  // point (both on the circle of radius |iStart - iCentre|).
  virtual ZYLI2DElement* CreateArcAbout(ZYLI2DPoint* iCentre, ZYLI2DPoint* iStart, ZYLI2DPoint* iEnd) = 0;
  virtual ZYLI2DElement* CreateCircle(ZYLI2DPoint* iCentre, double iRadius) = 0;
  virtual void CreateConstraint(int iKind, const std::vector<ZYLI2DElement*>& iElements,
                                const std::vector<int>& iValues) = 0;
  // The reference through which constraints name an element outside the
  // sketch: one per element, made on the first call (null when the factory
  // cannot name outside elements).
  virtual ZYLI2DReference* CreateReference(const ZYLBaseUnknown_var&) { return nullptr; }
  // The sketch's axis from iStart to iEnd (one per sketch).
  virtual ZYLI2DCurve* CreateAxis(ZYLI2DPoint* iStart, ZYLI2DPoint* iEnd) = 0;
  // Connects the geometry of the element kinds of iFilter (255: all) to
  // the 3D elements it comes from (iCurve; none: all), oFeature receiving
  // the connected feature (none here). Only in edition.
  virtual void Connect(ZYLBaseUnknown_var& oFeature, const ZYLBaseUnknown_var& iCurve, int iFilter, int iFlag) = 0;
};

// The sketch engine: its geometry and the wire body it builds. The sketch
// feature (ZYLSketchFeature.h) holds one and answers ZYLISketch with it.
class ZYLSketch {
 public:
  // iSupport: a plane of iFactory on that axis that an earlier sketch made
  // (a reopened part's), taken as the support; null: a new plane is made.
  ZYLSketch(ZYLGeoFactory* iFactory, const ZYLMathPoint& iOrigin, const ZYLMathVector& iH, const ZYLMathVector& iV,
            ZYLPlane* iSupport = nullptr);
  ~ZYLSketch();
  ZYLSketch(const ZYLSketch&) = delete;
  ZYLSketch& operator=(const ZYLSketch&) = delete;

  // The support plane (the sketch's own plane of its factory).
  ZYLPlane* GetSupport() const { return _plane; }
  ZYLPlane* GetPlane() const { return _plane; }
  void GetAbsoluteAxisData(ZYLMathPoint& oOrigin, ZYLMathVector& oH, ZYLMathVector& oV) const;
  void OpenEdition() { _edition = 1; }
  void CloseEdition();
  int IsInEdition() const { return _edition; }
  ZYLI2DWFFactory* GetFactory();
  const std::vector<ZYLSketchConstraint>& GetConstraints() const;
  // The number of its points (element ends included).
  int GetPointCount() const;
  // The axis (null when none).
  ZYLI2DCurve* GetAxis() const;
  // The connections made so far, in order.
  const std::vector<ZYLSketchConnection>& GetConnections() const;
  // Builds the wire body (above); answers it.
  ZYLBody* Update();
  // The body of the last update (null before it).
  ZYLBody* GetBody() const { return _body; }
  // The edge of that body drawn from one of its curves (null before an
  // update, for a construction curve, the axis or another sketch's curve).
  ZYLCell* GetEdgeOf(const ZYLI2DCurve* iCurve) const;
  // The record of the geometry and constraints (above), and its replay
  // into a sketch without geometry.
  std::vector<double> SaveRecord() const;
  // The outside elements its constraints name, in the record's order.
  std::vector<ZYLBaseUnknown_var> GetReferences() const;
  // iReferences: the outside elements saved with the record (one missing at
  // the end is read back empty).
  void LoadRecord(const std::vector<double>& iRecord, const std::vector<ZYLBaseUnknown_var>& iReferences = {});
  // Its points and its curves (axis included), in creation order.
  std::vector<ZYLI2DPoint*> GetPoints() const;
  std::vector<ZYLI2DCurve*> GetCurves() const;
  // Moves one of its points (a point of another sketch raises); the curves
  // through it follow at the next update.
  void MovePoint(ZYLI2DPoint* iPoint, double iH, double iV);
  // Removes one of its curves, with its points that no other curve uses;
  // the constraints naming them go with them. A curve of another sketch
  // raises.
  void RemoveCurve(ZYLI2DCurve* iCurve);
  // Places the sketch on a new absolute axis (unit, orthogonal directions):
  // its support becomes a new plane of the factory, the former one is
  // removed unless it was given to the constructor. Nothing changes when
  // the axis is the same within the factory's resolution. Answers 1 when it
  // moved.
  int MoveToAxisData(const ZYLMathPoint& iOrigin, const ZYLMathVector& iH, const ZYLMathVector& iV);
  // Takes as its body one of its factory that an earlier sketch of the
  // same record built (a reopened part's): removed like its own at the next
  // update or with the sketch. Ignored once the sketch has a body, or when
  // another sketch owns that body (a copy of a sketch feature, reading its
  // original's saved values, builds a body of its own at its update). Its
  // elements' edges and points' vertices are found in it from the geometry
  // (GetEdgeOf, GetNamingReport answer them).
  void AdoptBody(ZYLBody* iBody);
  // The naming report of the body: a label per cell, each once, the same
  // for the same record: "Edge.<c>" for the edge of element c (1-based in
  // GetCurves), "Vertex.<p>" for the vertex of point p (the first point at
  // it, 1-based in GetPoints), else "Edge.<c>.Start" / "Edge.<c>.End" for
  // an end of element c at no point (a circle's). Empty before an update.
  std::vector<std::pair<std::string, ZYLCell*>> GetNamingReport() const;

  struct Data;

 private:
  ZYLGeoFactory* _factory;
  ZYLMathPoint _origin;
  ZYLMathVector _h, _v;
  ZYLPlane* _plane = nullptr;
  bool _ownPlane = false;
  ZYLBody* _body = nullptr;
  int _edition = 0;
  std::unique_ptr<Data> _data;
};

#endif
