// ZYLSubdInterval: one interval of a homogenization table, the stretch of
// a reference edge between two intersection vertices (its inferior and
// superior limits). It is a confusion when it carries the confused edge of
// a coincident stretch, a gap otherwise; the report-in-gap flag tells
// whether reporting its limits put a limit into a gap of the facing table.
//
// Lifetime: owned by its homogenization table; it owns neither its limits
// nor its confusion.
//
// Failures: ZYLSubdInternalError 0x20001 (copies), 0x2000d (a confusion
// without limit vertices, limits inconsistent with the confusion). An
// operation whose work is not written yet raises 0x20011.
#ifndef ZYLSubdInterval_h
#define ZYLSubdInterval_h

#include "ZYLSubdBoolean.h"

class ZYLSubdArrayIntersectionVertexP;
class ZYLSubdBoundingEdge;
class ZYLSubdConfusedEdge;
class ZYLSubdEdge;
class ZYLSubdHomogenizationTable;
class ZYLSubdIntersectionVertex;

class ZYLSubdInterval {
 public:
  // No limit, no confusion, report in gap 1.
  ZYLSubdInterval() = default;
  // The confusion of confused, between the limit vertices of its start and
  // end bounding vertices (either missing: 0x2000d).
  explicit ZYLSubdInterval(ZYLSubdConfusedEdge* confused);
  // A gap from inferior to superior, report in gap 1.
  ZYLSubdInterval(ZYLSubdIntersectionVertex* inferior, ZYLSubdIntersectionVertex* superior)
      : _inferior(inferior), _superior(superior) {}
  ZYLSubdInterval(const ZYLSubdInterval& other);             // 0x20001
  ZYLSubdInterval& operator=(const ZYLSubdInterval& other);  // 0x20001
  virtual ~ZYLSubdInterval();

  void SetInferiorLimit(ZYLSubdIntersectionVertex* vertex) { _inferior = vertex; }
  void SetSuperiorLimit(ZYLSubdIntersectionVertex* vertex) { _superior = vertex; }
  void SetConfusion(ZYLSubdConfusedEdge* confusion) { _confusion = confusion; }
  void SetReportInGap(ZYLSubdBoolean value) { _reportInGap = value; }
  ZYLSubdIntersectionVertex* GetInferiorLimit() const { return _inferior; }
  ZYLSubdIntersectionVertex* GetSuperiorLimit() const { return _superior; }
  ZYLSubdConfusedEdge* GetConfusion() const { return _confusion; }
  ZYLSubdBoolean GetReportInGap() const { return _reportInGap; }

  // Sets the report-in-gap flag from the limits' reports on edge.
  void ComputeReportInGap(ZYLSubdBoundingEdge* edge);
  // Reports both limits onto receiver (from source's table to receiver's
  // table), new vertices appended to vertices; orientation has no effect.
  void Report(ZYLSubdBoundingEdge* receiver, ZYLSubdBoundingEdge* source, ZYLSubdHomogenizationTable* sourceTable,
              ZYLSubdHomogenizationTable* receiverTable, ZYLSubdBoolean orientation,
              ZYLSubdArrayIntersectionVertexP* vertices);
  // Checks the limits against the confusion on edge.
  void SubdCheck(ZYLSubdEdge* edge);
  // Checks that other is this interval's report (orientation between the
  // two edges).
  void SubdCheck(ZYLSubdInterval* other, ZYLSubdBoolean orientation, ZYLSubdEdge* edge, ZYLSubdEdge* otherEdge);
  // Prints the interval and checks it on edge.
  void Dump(ZYLSubdEdge* edge);

 private:
  ZYLSubdIntersectionVertex* _inferior = nullptr;
  ZYLSubdIntersectionVertex* _superior = nullptr;
  ZYLSubdConfusedEdge* _confusion = nullptr;
  ZYLSubdBoolean _reportInGap = ZYLSubdTrue;
};

#endif
