// Records of the visual reports and of wire stretches, as data:
//   ZYLSubdVisualIV    an intersection vertex shown in a report: the
//                      vertex, the record it was duplicated from, its
//                      colour (owned by the colour garbage), level and
//                      abscissa (0..100)
//   ZYLSubdVisualCE    a confused edge shown: the edge, its colour, level
//                      and the records of its two limits (not owned)
//   ZYLSubdWireLimits  the two limiting vertices and the position of one
//                      stretch of a wire
// Nothing is owned; copying raises ZYLSubdInternalError 0x20001.
#ifndef ZYLSubdVisualRecords_h
#define ZYLSubdVisualRecords_h

#include "ZYLSubdEnums.h"

#include <cstdint>

class ZYLLine;
class ZYLPlane;
class ZYLSubdBoundingVertex;
class ZYLSubdEdge;
class ZYLSurParam;
class ZYLSubdColor;
class ZYLSubdConfusedEdge;
class ZYLSubdIntersectionVertex;

class ZYLSubdVisualIV {
 public:
  ZYLSubdVisualIV() = default;
  ~ZYLSubdVisualIV();
  ZYLSubdVisualIV(const ZYLSubdVisualIV&);
  ZYLSubdVisualIV& operator=(const ZYLSubdVisualIV&);

  // A new record with this one's vertex, level, abscissa and colour, whose
  // origin is this record (the caller owns it).
  ZYLSubdVisualIV* Duplicate() const;
  // --- drawing in a visual report (ZYLSubdVisualRecordsDisplay.cpp): on
  // the report's plane, along the axis line of edge at height, above it
  // (side 1) or below (-1), the abscissa read along (sense 1) or against
  // (-1) the edge; another side or sense raises 0x2000d.
  void Display(ZYLSubdEdge* edge, ZYLPlane* plane, ZYLLine* line, double height, int32_t side, int32_t sense);
  // A triangle of corners at distance size around parameter, pointing away
  // from side.
  void VisualizeLimitsConfusion(ZYLPlane* plane, ZYLSurParam& parameter, double size, int32_t side);
  void Dump(const char* text);

  ZYLSubdIntersectionVertex* vertex = nullptr;
  ZYLSubdVisualIV* origin = nullptr;
  ZYLSubdColor* colour = nullptr;
  int level = 0;
  double abscissa = 0;
};

class ZYLSubdVisualCE {
 public:
  ZYLSubdVisualCE() = default;
  ~ZYLSubdVisualCE();
  ZYLSubdVisualCE(const ZYLSubdVisualCE&);
  ZYLSubdVisualCE& operator=(const ZYLSubdVisualCE&);

  // --- drawing in a visual report (ZYLSubdVisualRecordsDisplay.cpp), as
  // for ZYLSubdVisualIV.
  void Display(ZYLSubdEdge* edge, ZYLPlane* plane, ZYLLine* line, double height, int32_t side, int32_t sense);
  void Dump(ZYLSubdEdge* edge);

  ZYLSubdConfusedEdge* confusedEdge = nullptr;
  ZYLSubdColor* colour = nullptr;
  int level = 0;
  ZYLSubdVisualIV* start = nullptr;
  ZYLSubdVisualIV* end = nullptr;
};

class ZYLSubdWireLimits {
 public:
  ZYLSubdWireLimits(ZYLSubdBoundingVertex* start, ZYLSubdBoundingVertex* end, ZYLSubdPosition position)
      : _start(start), _end(end), _position(position) {}
  virtual ~ZYLSubdWireLimits();
  ZYLSubdWireLimits(const ZYLSubdWireLimits&);
  ZYLSubdWireLimits& operator=(const ZYLSubdWireLimits&);

  ZYLSubdBoundingVertex* GetWireStart() const { return _start; }
  void SetWireStart(ZYLSubdBoundingVertex* vertex) { _start = vertex; }
  ZYLSubdBoundingVertex* GetWireEnd() const { return _end; }
  void SetWireEnd(ZYLSubdBoundingVertex* vertex) { _end = vertex; }
  ZYLSubdPosition GetWirePosition() const { return _position; }
  void SetWirePosition(ZYLSubdPosition position) { _position = position; }
  // Stores the stretch's position and gives it to both limiting vertices
  // as their position against the 2D disconnector; 0x2000d when a limit
  // is missing (nothing changed).
  void ComputeWirePosition(ZYLSubdPosition position);

 private:
  ZYLSubdBoundingVertex* _start;
  ZYLSubdBoundingVertex* _end;
  ZYLSubdPosition _position;
};

#endif
