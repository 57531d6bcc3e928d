// The visual report of a subdivision edge: the confused edges and
// intersection vertices found on the edge and on its adjacent edge, drawn
// as records along two axes of a debug plane. Nothing here changes the
// subdivision. The records made belong to the report, which deletes them
// on every exit; the geometry drawn goes to the visual garbage of kind 4
// and the colours come from the colour garbage, both flushed at the end.
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "ZYLCXCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLLine.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSigns.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVisualRecords.h"
#include "ZYLTopologyErrors.h"

namespace {

// The visual garbage of the reports.
constexpr short ZYLSubdEdgeVisualReportGarbage = 4;
// Initial room of the record lists and of the cutting vertices.
constexpr int32_t ZYLSubdEdgeVisualReportRoom = 10;
// The axes run from u = 0 to u = 100; the adjacent edge's lies at v = 5.
constexpr double ZYLSubdEdgeVisualReportAxis = 100.0;
constexpr double ZYLSubdEdgeVisualReportSecondAxis = 5.0;
// Half the height of the ticks at the axes' ends, and the arrows in the
// middle of the axes.
constexpr double ZYLSubdEdgeVisualReportTick = 0.25;
constexpr double ZYLSubdEdgeVisualReportArrowAt = 50.0;
constexpr double ZYLSubdEdgeVisualReportArrowSize = 0.25;
// The report's plane passes through (100, 0, 0), normal to X.
constexpr double ZYLSubdEdgeVisualReportPlaneX = 100.0;
// The colour of the edge itself.
constexpr int ZYLSubdEdgeVisualReportRed = 15;

// Every record a report made, deleted once at its end, and the debug
// collectors it filled, flushed then; the modeler's implicit events are
// off again on every exit.
class ZYLSubdEdgeVisualReportScope {
 public:
  // The lists whose records the report owns at its end.
  ZYLSubdEdgeVisualReportScope(const ZYLSubdArrayVisualCEP& edges, const ZYLSubdArrayVisualIVP& vertices,
                               const ZYLSubdArrayVisualCEP& colouredEdges,
                               const ZYLSubdArrayVisualIVP& colouredVertices)
      : _lists{{&edges, &vertices}, {&colouredEdges, &colouredVertices}} {
    ZYLKRNDebug::ActivateImplicitEvents();
  }
  ~ZYLSubdEdgeVisualReportScope() {
    CloseEvents();
    for (const auto& [edges, vertices] : _lists) Keep(*edges, *vertices);
    for (ZYLSubdVisualCE* record : _edges) delete record;
    for (ZYLSubdVisualIV* record : _vertices) delete record;
    try {
      GetVisuGarbage(ZYLSubdEdgeVisualReportGarbage)->Flush();
    } catch (...) {
      // A failed removal of debug geometry changes nothing of the model.
    }
    GetColorGarbage()->Flush();
  }
  ZYLSubdEdgeVisualReportScope(const ZYLSubdEdgeVisualReportScope&) = delete;
  ZYLSubdEdgeVisualReportScope& operator=(const ZYLSubdEdgeVisualReportScope&) = delete;

  void CloseEvents() {
    if (!_events) return;
    _events = false;
    ZYLKRNDebug::DesactivateImplicitEvents();
  }
  // Takes over the records of the lists and those they name.
  void Keep(const ZYLSubdArrayVisualCEP& edges, const ZYLSubdArrayVisualIVP& vertices) {
    for (int32_t i = 0; i < edges.GetCount(); ++i) {
      ZYLSubdVisualCE* record = edges[i];
      if (!record) continue;
      _edges.insert(record);
      if (record->start) _vertices.insert(record->start);
      if (record->end) _vertices.insert(record->end);
    }
    for (int32_t i = 0; i < vertices.GetCount(); ++i)
      if (vertices[i]) _vertices.insert(vertices[i]);
  }

 private:
  const std::pair<const ZYLSubdArrayVisualCEP*, const ZYLSubdArrayVisualIVP*> _lists[2];
  bool _events = true;
  std::unordered_set<ZYLSubdVisualCE*> _edges;
  std::unordered_set<ZYLSubdVisualIV*> _vertices;
};

// The axis of an edge at height v: the line of the plane from u = 0 to
// u = 100 and a tick at each end, into the report's garbage; the line is
// answered.
ZYLLine* ZYLSubdEdgeVisualReportAxisAt(ZYLPlane* plane, double v) {
  ZYLGeoFactory* factory = GetFactory();
  ZYLSubdVisuGarbage* garbage = GetVisuGarbage(ZYLSubdEdgeVisualReportGarbage);
  ZYLLine* axis = factory->CreateLine(plane->EvalPoint(ZYLSurParam(0, v)),
                                      plane->EvalPoint(ZYLSurParam(ZYLSubdEdgeVisualReportAxis, v)));
  garbage->Add(axis);
  for (double u : {0.0, ZYLSubdEdgeVisualReportAxis})
    garbage->Add(factory->CreatePLine(plane, ZYLSurParam(u, v + ZYLSubdEdgeVisualReportTick),
                                      ZYLSurParam(u, v - ZYLSubdEdgeVisualReportTick)));
  return axis;
}

// Draws the records of the lists along an axis of edge (edges first) and
// empties the lists; answers whether there was any.
bool ZYLSubdEdgeVisualReportDraw(ZYLSubdEdgeVisualReportScope& scope, ZYLSubdEdge* edge, ZYLPlane* plane,
                                 ZYLLine* axis, double height, int32_t side, int32_t sense,
                                 ZYLSubdArrayVisualCEP& edges, ZYLSubdArrayVisualIVP& vertices) {
  scope.Keep(edges, vertices);
  for (int32_t i = 0; i < edges.GetCount(); ++i) edges[i]->Display(edge, plane, axis, height, side, sense);
  for (int32_t i = 0; i < vertices.GetCount(); ++i) vertices[i]->Display(edge, plane, axis, height, side, sense);
  const bool drawn = edges.GetCount() > 0 || vertices.GetCount() > 0;
  edges.RemoveAllFrom(0);
  vertices.RemoveAllFrom(0);
  return drawn;
}

}  // namespace

void ZYLSubdEdge::VisualReport(ZYLSubdArrayVisualCEP* edges, ZYLSubdArrayVisualIVP* vertices,
                               ZYLSubdArrayVisualCEP* colouredEdges, ZYLSubdArrayVisualIVP* colouredVertices) {
  if (!edges || !vertices || !colouredEdges || !colouredVertices) Raise(ZYLSubdErrAbort, 2090);
  // 1. The confused edges lying on this edge, in order.
  if (ZYLSubdArrayOccurenceP* contents = GetIsoDimContents())
    for (int32_t i = 0; i < contents->GetCount(); ++i)
      if (auto* confused = dynamic_cast<ZYLSubdConfusedEdge*>((*contents)[i]))
        confused->StockVisualEdge(this, edges, vertices, colouredEdges, colouredVertices);
  // 2. The cutting vertices: of the ends' adjacent vertices, of the ends,
  // then inside.
  ZYLSubdArrayOccurenceP cutting(ZYLSubdEdgeVisualReportRoom);
  ZYLSubdBoundingVertex* const start = GetStartVertex();
  ZYLSubdBoundingVertex* const end = GetEndVertex();
  for (ZYLSubdBoundingVertex* vertex : {start ? start->GetAdjacentVertex() : nullptr,
                                        end ? end->GetAdjacentVertex() : nullptr, start, end})
    if (vertex) vertex->GetCuttingVertices(cutting);
  GetCuttingVerticesInInterior(&cutting);
  // 3. Their records.
  for (int32_t i = 0; i < cutting.GetCount(); ++i) {
    auto* vertex = dynamic_cast<ZYLSubdIntersectionVertex*>(cutting[i]);
    if (!vertex) Raise(ZYLSubdErrAbort, 2091);
    int32_t level = 0;
    ZYLSubdBoolean found = ZYLSubdFalse;
    vertex->Recover(this, nullptr, edges, vertices, colouredVertices, &level, &found);
  }
}

void ZYLSubdEdge::CreateVisualReport(const char* name) {
  // 1.
  ZYLCXShell* const shell = GetParameters()->GetActiveShell();
  if (!shell) Raise(ZYLSubdErrAbort, 2100);
  auto* const curve = dynamic_cast<ZYLSubdEdgeCurve*>(this);
  ZYLSubdEdge* const adjacent = curve ? curve->GetAdjacentEdge(shell, 0) : nullptr;
  // 2-3.
  ZYLSubdArrayVisualCEP edges(ZYLSubdEdgeVisualReportRoom), colouredEdges(ZYLSubdEdgeVisualReportRoom);
  ZYLSubdArrayVisualIVP vertices(ZYLSubdEdgeVisualReportRoom), colouredVertices(ZYLSubdEdgeVisualReportRoom);
  bool drawnHere = true, drawnThere = true;
  {
    ZYLSubdEdgeVisualReportScope scope(edges, vertices, colouredEdges, colouredVertices);
    GetColorGarbage()->Fill();
    ZYLPlane* plane = GetFactory()->CreatePlane(ZYLMathPoint(ZYLSubdEdgeVisualReportPlaneX, 0, 0),
                                                ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
    GetVisuGarbage(ZYLSubdEdgeVisualReportGarbage)->Add(plane);
    ZYLSurParam middle(ZYLSubdEdgeVisualReportArrowAt, 0);
    VisualizeArrow(plane, middle, ZYLSubdEdgeVisualReportArrowSize, ZYLSubdTrue);
    ZYLLine* axis = ZYLSubdEdgeVisualReportAxisAt(plane, 0);
    VisuEdgeGeometry(ZYLSubdEdgeVisualReportRed, 0, 0);
    // 4. This edge's records, below its axis.
    VisualReport(&edges, &vertices, &colouredEdges, &colouredVertices);
    drawnHere = ZYLSubdEdgeVisualReportDraw(scope, this, plane, axis, 0, -1, 1, edges, vertices);
    // 5. The adjacent edge's, above its own, read in its sense against
    // this edge.
    if (adjacent) {
      ZYLLine* second = ZYLSubdEdgeVisualReportAxisAt(plane, ZYLSubdEdgeVisualReportSecondAxis);
      const ZYLSubdBoolean sense = ZYLSubdOrientationProduct(GetOriVsClass(), adjacent->GetOriVsClass());
      ZYLSurParam there(ZYLSubdEdgeVisualReportArrowAt, ZYLSubdEdgeVisualReportSecondAxis);
      VisualizeArrow(plane, there, ZYLSubdEdgeVisualReportArrowSize, sense);
      adjacent->VisualReport(&edges, &vertices, &colouredEdges, &colouredVertices);
      drawnThere = ZYLSubdEdgeVisualReportDraw(scope, adjacent, plane, second, ZYLSubdEdgeVisualReportSecondAxis,
                                               1, sense, edges, vertices);
    } else {
      // 6.
      drawnThere = false;
    }
    scope.CloseEvents();
    // 7. The check point; its name has no bound.
    if (drawnHere || drawnThere) {
      ZYLCXCell* const cell = GetClass();
      const std::string label = std::string(name ? name : "") + "_" +
                                std::to_string(static_cast<int>(cell ? cell->GetPersistentTag() : 0u));
      ZYLKRNActivateDebug(label.c_str()).CheckPoint(label.c_str());
      ZYLCX_NKRN::GetDebug("VisualReport")->Record(label.c_str());
    }
  }
  // 8. The scope flushed both collectors.
}
