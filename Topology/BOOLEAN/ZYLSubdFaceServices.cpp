// The subdivision face's services: its complexity, its touched state, its
// debug output, the operations that only some kinds of face have, and the
// work that the face hands to each of its loops. A loop operation that is
// not written yet raises ZYLSubdInternalError 0x20011 (ToDo) before the
// face changes anything.
#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ZYLAddressIndex.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLError.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLGeoOpCreate.h"
#include "ZYLInclusion.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLPlane.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdBarMerges.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdGraph.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLSurface.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdFaceServicesSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdFace";

// The platform's surfaces are single patches: the low and the high
// parameters of a surface's limits lie in the same patch in U and in V.
constexpr long ZYLSubdFaceServicesPatchesCovered = 1;

[[noreturn]] void ZYLSubdFaceServicesRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdFaceServicesSource, line);
}

// The loops of the face in domains order (other domains skipped).
template <class Visit>
void ZYLSubdFaceServicesForEachLoop(const ZYLCXLocatedDomains& domains, Visit visit) {
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(domains[i]); loop && loop->IsLoop()) visit(loop);
}

// The face's loop operations that need domains refuse a face without any
// (0x2000d).
void ZYLSubdFaceServicesRequireDomains(const ZYLCXLocatedDomains& domains, int line) {
  if (domains.Size() == 0) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, line);
}

// Implicit debug events on for the scope's life.
class ZYLSubdFaceServicesImplicitEvents {
 public:
  ZYLSubdFaceServicesImplicitEvents() { ZYLKRNDebug::ActivateImplicitEvents(); }
  ~ZYLSubdFaceServicesImplicitEvents() { ZYLKRNDebug::DesactivateImplicitEvents(); }
  ZYLSubdFaceServicesImplicitEvents(const ZYLSubdFaceServicesImplicitEvents&) = delete;
  ZYLSubdFaceServicesImplicitEvents& operator=(const ZYLSubdFaceServicesImplicitEvents&) = delete;
};

}  // namespace

// --- complexity and touched state

long ZYLSubdFace::EvaluateComplexity() {
  RetrieveSurface();
  // Each loop adds the spans its edges cover.
  long complexity = ZYLSubdFaceServicesPatchesCovered;
  ZYLSubdFaceServicesForEachLoop(_domains, [&](ZYLCXEdgeDomain* loop) {
    complexity += static_cast<long>(loop->EvaluateComplexity());
  });
  return complexity;
}

void ZYLSubdFace::CalculateTouched() {
  ZYLSubdFaceServicesRequireDomains(_domains, __LINE__);
  bool touched = false;
  ZYLSubdFaceServicesForEachLoop(_domains, [&](ZYLCXEdgeDomain* loop) {
    loop->CalculateTouched();
    if (loop->ZYLKRNObject::IsTouched()) touched = true;
  });
  if (_class) _class->SetTouched(touched ? 1 : 0);
}

void ZYLSubdFace::Untouch() {
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) {
    if (loop->ZYLKRNObject::IsTouched()) loop->SetTouched(0);
  });
}

// --- debug output

void ZYLSubdFace::Highlight() {
  if (!_class) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
  _class->NoPick();
}

void ZYLSubdFace::Unhighlight() {
  if (!_class) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
  _class->Pick();
}

void ZYLSubdFace::Visu(int red, int green, int blue) {
  ZYLSubdFaceServicesImplicitEvents events;
  ZYLSubdFaceServicesForEachLoop(_domains, [&](ZYLCXEdgeDomain* loop) { loop->VisuLoop(red, green, blue); });
}

void ZYLSubdFace::VisuFace(const char* name, int colour, int red, int green, int blue) {
  ZYLSubdVisuGarbage* garbage = GetVisuGarbage(static_cast<short>(colour));
  // The box and its parameter part exist, else CalculateBoxOnSupport
  // raises.
  CalculateBoxOnSupport()->GetUV()->VisuBox(colour, ZYLSubdFalse, red, green, blue);
  ZYLKRNActivateDebug debug(name);
  debug.CheckPoint(name);
  garbage->Flush();
}

void ZYLSubdFace::DumpSubd() {
  ZYLKRNOutput::GetStandardOutput() << "Face=" << static_cast<const void*>(this) << "\n";
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->SubdDump(); });
}

// --- operations of other kinds of face

ZYLMathTransformation2D* ZYLSubdFace::RetrieveTransfo2D() { ZYLSubdFaceServicesRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__); }
void ZYLSubdFace::ReportConfusedFace(ZYLSubdConfusedFace*) { ZYLSubdFaceServicesRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__); }
void ZYLSubdFace::BuildCutEdges(ZYLSubdIntersectionEdge*, ZYLSubdBoundingEdge**, ZYLSubdBoundingEdge**) {
  ZYLSubdFaceServicesRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__);
}
ZYLCXLoop* ZYLSubdFace::CloneBoundary() { ZYLSubdFaceServicesRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__); }
void ZYLSubdFace::CloseBoundary() { ZYLSubdFaceServicesRaise(ZYLSubdErrCopyOrEqualOpIllegal, __LINE__); }
void ZYLSubdFace::UnsetCutting() { ZYLSubdFaceServicesRaise(ZYLSubdErrVirtualMethodCallIllegal, __LINE__); }

// --- the loops' work

void ZYLSubdFace::Flatten() {
  ZYLSubdFaceServicesRequireDomains(_domains, __LINE__);
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->Flatten(); });
}
void ZYLSubdFace::AdjacentDisconnectBoundary() {
  ZYLSubdFaceServicesRequireDomains(_domains, __LINE__);
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->AdjacentDisconnect(); });
}
void ZYLSubdFace::AdjacentReport(ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdArrayOccurenceP* occurrences) {
  ZYLSubdFaceServicesRequireDomains(_domains, __LINE__);
  ZYLSubdFaceServicesForEachLoop(_domains,
                                 [&](ZYLCXEdgeDomain* loop) { loop->VerticesCoupling(vertices, occurrences); });
}
void ZYLSubdFace::CleanBoundaryTwin(ZYLSubdBoolean flag) {
  ZYLSubdFaceServicesRequireDomains(_domains, __LINE__);
  ZYLSubdFaceServicesForEachLoop(_domains, [flag](ZYLCXEdgeDomain* loop) { loop->CleanTwin(flag); });
}
void ZYLSubdFace::CleanBoundaryOfBoundaryTwin() {
  ZYLSubdFaceServicesRequireDomains(_domains, __LINE__);
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->CleanBoundaryTwin(ZYLSubdFalse); });
}
void ZYLSubdFace::DisconnectBoundary() {
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->Disconnect(); });
}
void ZYLSubdFace::Dishermetise() {
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->Dishermetise(); });
}
void ZYLSubdFace::UpdateRefToVertices() {
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->UpdateRefToVertices(); });
}
void ZYLSubdFace::UpdateMacroPoints() {
  ZYLSubdFaceServicesForEachLoop(_domains, [](ZYLCXEdgeDomain* loop) { loop->UpdateMacroPoints(); });
}

// --- the face's graph: its cutting edges, then its loops

namespace {

// The connectors the face's cutting edges make, first and once.
constexpr int32_t ZYLSubdFaceServicesNewConnectors = 20;
// The connectors with a single bar.
constexpr int32_t ZYLSubdFaceServicesImpasses = 4;
// A closed cutting edge is degenerated within this many resolutions.
constexpr double ZYLSubdFaceServicesDegenerationFactor = 2.0;
// The width of the framing lines of the traces.
constexpr int ZYLSubdFaceServicesRuleWidth = 61;
constexpr int ZYLSubdFaceServicesAlarmWidth = 80;

void ZYLSubdFaceServicesRule(ZYLKRNOutput& out, char c, int width) {
  for (int i = 0; i < width; ++i) out << c;
  out << "\n";
}

uint32_t ZYLSubdFaceServicesTag(ZYLCXCell* cell) { return cell ? cell->GetPersistentTag() : 0u; }

// The import of a face's cutting edges and loops into its graph. The new
// connectors belong to the import until the graph lists them; when the
// import fails, every bar the graph's and the import's connectors hold is
// unlinked from its concrete edges and deleted (a virtual twin with its
// partner) with the edges cut here that it still holds, then the import's
// own connectors are unlinked from their vertices and deleted: the graph's
// Clean is left with its own connectors only, and no concrete cell keeps a
// graph object. A successful import hands the cut edges to the graph.
class ZYLSubdFaceServicesImport {
 public:
  explicit ZYLSubdFaceServicesImport(ZYLSubdGraph& graph) : _graph(graph) {
    _connectors.reserve(ZYLSubdFaceServicesNewConnectors);
  }
  ZYLSubdFaceServicesImport(const ZYLSubdFaceServicesImport&) = delete;
  ZYLSubdFaceServicesImport& operator=(const ZYLSubdFaceServicesImport&) = delete;
  ~ZYLSubdFaceServicesImport() {
    if (_done) return;
    std::vector<ZYLSubdConnector*> all;
    ZYLSubdArrayConnectorP* listed = _graph.GetConnectors();
    for (int32_t i = 0; i < listed->GetCount(); ++i) all.push_back((*listed)[i]);
    for (ZYLSubdConnector* connector : _connectors)
      if (connector) all.push_back(connector);
    std::vector<ZYLSubdBar*> bars;
    std::unordered_set<ZYLSubdBar*> seen;
    for (ZYLSubdConnector* connector : all) {
      ZYLSubdArrayBarP* from = connector->GetBars();
      for (int32_t i = 0; i < from->GetCount(); ++i) {
        ZYLSubdBar* bar = (*from)[i];
        if (bar && bar->IsVirtual() != ZYLSubdTrue && seen.insert(bar).second) bars.push_back(bar);
      }
    }
    for (ZYLSubdBar* bar : bars) {
      // The edges cut here go with their bar: no loop holds them yet.
      std::vector<ZYLSubdEdge*> cut;
      bar->AppendEdgesTo(cut);
      std::erase_if(cut, [this](ZYLSubdEdge* edge) { return _cutEdges.erase(edge) == 0; });
      try {
        bar->Destroy();
      } catch (...) {
        // Let go whatever the links say.
      }
      delete bar;
      for (ZYLSubdEdge* edge : cut) ZYLSubdEdgeCurve::Release(edge);
    }
    for (ZYLSubdConnector* connector : all) connector->GetBars()->Flush();
    // A connector a loop listed in the graph before the failure is the
    // graph's: its Clean deletes it.
    const std::unordered_set<ZYLSubdConnector*> graphs(all.begin(), all.begin() + listed->GetCount());
    for (ZYLSubdConnector* connector : _connectors) {
      if (!connector || graphs.count(connector)) continue;
      try {
        connector->Destroy();
      } catch (...) {
      }
      delete connector;
    }
  }
  void Own(ZYLSubdConnector* connector) {
    _connectors.push_back(connector);
    try {
      _positions.Insert(connector, _connectors.size() - 1);
    } catch (...) {
      _connectors.pop_back();
      throw;
    }
  }
  // An edge cut from a cutting edge, held by a bar only; Forget: destroyed.
  void Cut(ZYLSubdEdge* edge) { _cutEdges.insert(edge); }
  void Forget(ZYLSubdEdge* edge) { _cutEdges.erase(edge); }
  // connector is listed by the graph, or deleted.
  // One probe, the slot left empty: a face cut into n strips releases its
  // 2n connectors one by one.
  void Release(ZYLSubdConnector* connector) {
    if (const size_t* position = _positions.Find(connector)) {
      _connectors[*position] = nullptr;
      _positions.Erase(connector);
    }
  }
  // The connectors still owned, in the order they were made.
  std::vector<ZYLSubdConnector*> Owned() const {
    std::vector<ZYLSubdConnector*> owned;
    owned.reserve(_positions.Size());
    for (ZYLSubdConnector* connector : _connectors)
      if (connector) owned.push_back(connector);
    return owned;
  }
  // The import succeeded: the graph keeps the cut edges.
  void Done() {
    _graph.KeepCutEdges(std::vector<ZYLSubdEdge*>(_cutEdges.begin(), _cutEdges.end()));
    _done = true;
  }

 private:
  ZYLSubdGraph& _graph;
  // In the order made; a released connector leaves its slot null.
  std::vector<ZYLSubdConnector*> _connectors;
  // Each owned connector's slot in _connectors.
  ZYLAddressIndex _positions;
  std::unordered_set<ZYLSubdEdge*> _cutEdges;
  bool _done = false;
};

// The graph object of a concrete vertex, a new connector linked to it when
// it has none.
ZYLSubdConnector* ZYLSubdFaceServicesConnector(ZYLCXVertex* vertex, ZYLSubdFaceServicesImport& import) {
  if (ZYLSubdGraphObject* object = vertex->GetGraphObject()) {
    auto* connector = dynamic_cast<ZYLSubdConnector*>(object);
    if (!connector) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
    return connector;
  }
  auto connector = std::make_unique<ZYLSubdConnector>();
  import.Own(connector.get());
  ZYLSubdConnector* made = connector.release();
  vertex->LinkGraphObject(made, static_cast<ZYLSubdBoolean>(0));
  return made;
}

// A cut edge that no bar holds yet goes on failure: the intersection edge
// it was cut from and its twin forget it first, so nothing names it once
// deleted.
struct ZYLSubdFaceServicesCutEdgeRelease {
  void operator()(ZYLSubdBoundingEdge* edge) const noexcept { ZYLSubdEdgeCurve::Release(edge); }
};
using ZYLSubdFaceServicesCutEdge = std::unique_ptr<ZYLSubdBoundingEdge, ZYLSubdFaceServicesCutEdgeRelease>;

// The face's cutting edges out of its list while the import walks them.
// Taking an edge out of the list (a confused face hands each to its
// container) would shift every edge after it, and the garbage then
// isolating the edges kept takes each out again after a search from the
// list's start: both quadratic in the edges of a long cut. The edges keep
// their container meanwhile and are walked in the list's order, those
// linked to the face during the walk after the others, as an index on the
// list would meet them. After the walk the edges still contained by the
// face go back in reverse order: the garbage isolates them in the order
// met, each then the list's last (the face's unlink takes its last element
// in place). On a failure during the walk the list is given back as the
// walk left it: the edges not yet met and those met that the face still
// contains, in their order, then those linked meanwhile.
class ZYLSubdFaceServicesCuttingEdges {
 public:
  explicit ZYLSubdFaceServicesCuttingEdges(ZYLSubdFace& face) : _face(face) { Take(); }
  ZYLSubdFaceServicesCuttingEdges(const ZYLSubdFaceServicesCuttingEdges&) = delete;
  ZYLSubdFaceServicesCuttingEdges& operator=(const ZYLSubdFaceServicesCuttingEdges&) = delete;
  ~ZYLSubdFaceServicesCuttingEdges() {
    if (_done) return;
    try {
      std::vector<ZYLSubdOccurence*> left;
      left.reserve(_edges.size());
      for (size_t i = 0; i < _edges.size(); ++i)
        if (i >= _next || (!_gone[i] && Contained(_edges[i]))) left.push_back(_edges[i]);
      Give(left, false);
    } catch (...) {
      // Out of memory while failing: the edges leave the list.
    }
  }
  // The next edge to import, null after the last.
  ZYLSubdOccurence* Next() {
    if (_next == _edges.size()) Take();
    return _next < _edges.size() ? _edges[_next++] : nullptr;
  }
  // The edge last met was deleted.
  void Gone() { _gone[_next - 1] = true; }
  // The walk is over: the edges the face still contains go back.
  void Done() {
    std::vector<ZYLSubdOccurence*> kept;
    for (size_t i = 0; i < _edges.size(); ++i)
      if (!_gone[i] && Contained(_edges[i])) kept.push_back(_edges[i]);
    Give(kept, true);
    _done = true;
  }

 private:
  bool Contained(ZYLSubdOccurence* edge) const { return !edge || edge->GetContainer() == &_face; }
  static std::vector<ZYLSubdOccurence*> Held(const ZYLSubdArrayOccurenceP& list) {
    std::vector<ZYLSubdOccurence*> held;
    held.reserve(static_cast<size_t>(list.GetCount()));
    for (int32_t i = 0; i < list.GetCount(); ++i) held.push_back(list[i]);
    return held;
  }
  // The edges the list holds now move behind those met; nothing changes
  // when memory runs out.
  void Take() {
    ZYLSubdArrayOccurenceP* list = _face.GetLowerDimContents();
    if (!list || list->GetCount() == 0) return;
    const std::vector<ZYLSubdOccurence*> held = Held(*list);
    _edges.reserve(_edges.size() + held.size());
    _gone.reserve(_edges.size() + held.size());
    _edges.insert(_edges.end(), held.begin(), held.end());
    _gone.resize(_edges.size(), false);
    list->Flush();
  }
  // edges (reversed when asked) before those the list holds now; nothing
  // changes when memory runs out.
  void Give(const std::vector<ZYLSubdOccurence*>& edges, bool reversed) {
    ZYLSubdArrayOccurenceP* list = _face.GetLowerDimContents();
    if (!list || edges.empty()) return;
    const std::vector<ZYLSubdOccurence*> after = Held(*list);
    const auto count = static_cast<int32_t>(edges.size());
    list->Reserve(count + static_cast<int32_t>(after.size()));
    for (int32_t k = 0; k < count; ++k) (*list)[k] = edges[static_cast<size_t>(reversed ? count - 1 - k : k)];
    for (size_t k = 0; k < after.size(); ++k) (*list)[count + static_cast<int32_t>(k)] = after[k];
  }

  ZYLSubdFace& _face;
  std::vector<ZYLSubdOccurence*> _edges;
  std::vector<bool> _gone;
  size_t _next = 0;
  bool _done = false;
};

}  // namespace

void ZYLSubdFace::CreateGraphObjects(ZYLSubdGraph* graph) {
  if (!graph) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdFaceServicesImport import(*graph);
  ZYLGeoFactory* factory = ::GetFactory();
  const double tolerance = ZYLSubdFaceServicesDegenerationFactor * factory->GetResolution();
  const bool trace = GetSubdDebug()->GetGraph() != 0;
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  // The cutting edges become pairs of twin bars, each met once in the
  // list's order.
  ZYLSubdFaceServicesCuttingEdges cutting(*this);
  while (ZYLSubdOccurence* next = cutting.Next()) {
    auto* edge = dynamic_cast<ZYLSubdIntersectionEdge*>(next);
    if (!edge) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdBoundingVertex* s = edge->GetStartVertex();
    ZYLSubdBoundingVertex* n = edge->GetEndVertex();
    auto* sv = s ? dynamic_cast<ZYLCXVertex*>(s->GetClass()) : nullptr;
    auto* nv = n ? dynamic_cast<ZYLCXVertex*>(n->GetClass()) : nullptr;
    if (!sv || !nv) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
    // Two vertices at one point and at one place of this face (a sphere's
    // pole and the vertex where a curve through it crosses the pole's line
    // on the sphere): an edge between them collapses as one closed on a
    // vertex does. On a sphere the two places of a short edge can be
    // closer than its ends in space: both are asked.
    bool samePlace = false;
    const ZYLPointOnEdgeCurve* const startPoint = s->ReturnPOEC();
    const ZYLPointOnEdgeCurve* const endPoint = n->ReturnPOEC();
    if (sv != nv && startPoint && endPoint &&
        startPoint->GetMathPoint().DistanceTo(endPoint->GetMathPoint()) <= factory->GetResolution()) {
      ZYLSurParam a, b;
      s->EvaluateUV(a);
      n->EvaluateUV(b);
      samePlace = std::hypot(a.GetParamU() - b.GetParamU(), a.GetParamV() - b.GetParamV()) <= factory->GetResolution();
    }
    if (sv == nv || samePlace) {
      ZYLCurve* curve = edge->GetSupportCurve();
      ZYLPointOnEdgeCurve* first = s->RetrievePOEC();
      ZYLPointOnEdgeCurve* last = n->RetrievePOEC();
      if (!curve || !first || !last) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
      if (EndsCollapse(first, last, curve, tolerance)) {
        // Degenerated: it leaves the list and goes.
        edge->DestroyDegeneratedEdge();
        if (edge->GetContainer() == this) UnlinkLowerDimContent(edge);
        cutting.Gone();
        delete edge;
        continue;
      }
      if (trace) {
        ZYLCrvParam t0, t1;
        first->GetParamOnCurve(curve, t0);
        last->GetParamOnCurve(curve, t1);
        const double length = std::fabs(ZYLMassProperties1D(factory, curve).GetLengthFromParams(t0, t1));
        ZYLSubdFaceServicesRule(out, '=', ZYLSubdFaceServicesRuleWidth);
        out << "ZYLSubdFace::CreateGraphObjects Test de degenerescence des IE " << "\n";
        out << "IE[" << ZYLSubdFaceServicesTag(edge->GetClass()) << "] fermee sur V[" << ZYLSubdFaceServicesTag(sv)
            << "], l=" << length << " non degeneree" << "\n";
        ZYLSubdFaceServicesRule(out, '=', ZYLSubdFaceServicesRuleWidth);
      }
    }
    auto* cell = dynamic_cast<ZYLCXEdge*>(edge->GetClass());
    if (!cell) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
    if (cell->GetGraphObject()) {
      GetIsolateGarbage()->Add(edge);
      continue;
    }
    // The connectors first: a refused one leaves no cut edge behind.
    ZYLSubdConnector* from = ZYLSubdFaceServicesConnector(sv, import);
    ZYLSubdConnector* to = ZYLSubdFaceServicesConnector(nv, import);
    ZYLSubdBoundingEdge* f1 = nullptr;
    ZYLSubdBoundingEdge* f2 = nullptr;
    // A face surface leaves the edge in the list for the garbage; a
    // confused face hands it to its container.
    BuildCutEdges(edge, &f1, &f2);
    ZYLSubdFaceServicesCutEdge left(f1);
    ZYLSubdFaceServicesCutEdge right(f2);
    if (!left || !right) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
    // Across a seam each end takes the connector of its own place (the
    // left cut edge runs from the start to the end).
    for (auto [connector, end] : {std::pair{&from, left->GetStart()}, std::pair{&to, left->GetEnd()}}) {
      if (!end) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
      ZYLSurParam place;
      end->EvaluateUV(place);
      bool made = false;
      *connector = graph->ConnectorAt(*connector, place, &made, factory->GetResolution());
      if (made) import.Own(*connector);
    }
    auto b1 = std::make_unique<ZYLSubdBar>();
    auto b2 = std::make_unique<ZYLSubdBar>();
    for (ZYLSubdBar* bar : {b1.get(), b2.get()}) {
      bar->SetIsExternalBoundary(ZYLSubdFalse);
      bar->SetIsInternalBoundary(ZYLSubdFalse);
      bar->SetIsUsed(ZYLSubdFalse);
    }
    b1->LinkTwinBar(b2.get());
    // From here the connectors hold the bars, and the bars the cut edges
    // (a failure frees them there).
    b1->LinkStart(to);
    ZYLSubdBar* first = b1.release();
    first->LinkEnd(from);
    b2->LinkStart(from);
    ZYLSubdBar* second = b2.release();
    second->LinkEnd(to);
    first->LinkSingleEdge(right.get(), ZYLSubdFalse);
    import.Cut(right.release());
    second->LinkSingleEdge(left.get(), ZYLSubdTrue);
    import.Cut(left.release());
  }
  // The cutting edges now live as bars.
  cutting.Done();
  GetIsolateGarbage()->Flush();
  if (ZYLSubdArrayOccurenceP* left = GetLowerDimContents()) left->Flush();
  ZYLSubdFaceServicesForEachLoop(_domains, [graph](ZYLCXEdgeDomain* loop) { loop->CreateGraphObjects(*graph); });
  // The new connectors no loop reached are sorted by their bars.
  std::vector<ZYLSubdConnector*> impasses;
  impasses.reserve(ZYLSubdFaceServicesImpasses);
  ZYLSubdArrayConnectorP* connectors = graph->GetConnectors();
  // The loops' connectors by address: one probe per connector made rather
  // than a search of the list (a face cut into n strips has 2n of each).
  // Those made are listed below at most once each, never looked up again.
  ZYLAddressSet listed;
  for (int32_t i = 0; i < connectors->GetCount(); ++i) listed.Insert((*connectors)[i]);
  const std::vector<ZYLSubdConnector*> made = import.Owned();
  // The intermediate connectors go one after another as their own removal
  // takes them, each bar's edges moved once at the end (a chain of k
  // connectors would otherwise move k^2/2 edges).
  ZYLSubdBarMerges merges;
  for (ZYLSubdConnector* connector : made) {
    if (listed.Contains(connector)) {
      import.Release(connector);
      continue;
    }
    const int32_t count = connector->GetBars()->GetCount();
    if (count == 0) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
    // Cutting edges that end on a pole where the loop stands at another u
    // end at the loop's connector: a pole is one point whatever its u. Two
    // of them left on a connector of their own would run on through the
    // pole as one bar, apart from the loop, and the face's pieces either
    // side of the seam would come out as one or two depending on which u
    // the loop left the pole at.
    if (ZYLSubdConnector* mate = graph->PoleMateOf(connector, factory->GetResolution())) {
      while (connector->GetBars()->GetCount() > 0) {
        ZYLSubdBar* bar = (*connector->GetBars())[0];
        ZYLSubdBar* twin = bar ? bar->GetTwinBar() : nullptr;
        if (!twin || twin->GetEnd() != connector) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
        connector->RemoveBar(bar);
        bar->LinkStart(mate);
        twin->LinkEnd(mate);
      }
      import.Release(connector);
      connector->Destroy();
      delete connector;
      continue;
    }
    if (count == 1) {
      impasses.push_back(connector);
      continue;
    }
    if (count == 2) {
      const int32_t answer = merges.RemoveIntermediate(connector);
      if (answer == 2) {
        import.Release(connector);
        delete connector;
        continue;
      }
      if (answer != 1) ZYLSubdFaceServicesRaise(ZYLSubdErrInvalidStatus, __LINE__);
    }
    connectors->Add(connector);
    import.Release(connector);
  }
  merges.Flush();
  for (ZYLSubdConnector* connector : impasses) {
    // Both ends of a lone bar are impasses: the first one's elimination
    // took the bar and its twin away from both connectors, and the second
    // connector holds nothing any more.
    if (connector->GetBars()->GetCount() == 0) {
      import.Release(connector);
      connector->Destroy();
      delete connector;
      continue;
    }
    ZYLSubdBar* bar = (*connector->GetBars())[0];
    if (!bar) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
    if (!bar->IsNonManifold()) {
      ZYLSubdFaceServicesRule(out, '@', ZYLSubdFaceServicesAlarmWidth);
      auto* face = dynamic_cast<ZYLSubdFaceSurface*>(this);
      out << "@@ Face[" << ZYLSubdFaceServicesTag(GetClass()) << "] issue de : ["
          << ZYLSubdFaceServicesTag(face ? face->RetrieveOriginatingFace() : nullptr) << "] Non Disconnectable. "
          << "\n";
      ZYLSubdFaceServicesRule(out, '@', ZYLSubdFaceServicesAlarmWidth);
      ZYLTopRaise(new ZYLSubdImportGraphIntError(ZYLSubdErrInvalidStatus), ZYLSubdFaceServicesSource, __LINE__);
    }
    std::vector<ZYLSubdEdge*> eliminated;
    bar->AppendEdgesTo(eliminated);
    if (ZYLSubdBar* twin = bar->GetTwinBar()) twin->AppendEdgesTo(eliminated);
    try {
      bar->EliminateImpasse();
    } catch (...) {
      // Once the bar has left its connector, nothing the import cleans up
      // reaches it: it goes here, or it would never go. It has disposed of
      // its edges and its twin's by then.
      ZYLSubdArrayBarP* held = connector->GetBars();
      bool listed = false;
      for (int32_t i = 0; i < held->GetCount() && !listed; ++i) listed = (*held)[i] == bar;
      if (!listed) {
        for (ZYLSubdEdge* edge : eliminated) import.Forget(edge);
        delete bar;
      }
      throw;
    }
    for (ZYLSubdEdge* edge : eliminated) import.Forget(edge);
    delete bar;
    const int32_t left = connector->GetBars()->GetCount();
    if (left != 0 && left != 1) ZYLSubdFaceServicesRaise(ZYLSubdErrAbort, __LINE__);
    import.Release(connector);
    connector->Destroy();
    delete connector;
  }
  import.Done();
}

namespace {

// Whether an intersection edge of face touches both its surfaces without
// crossing them, seen from either of its faces, one of them a plane (a
// wall or an edge touching a plane face along a line: the line bounds
// nothing in either).
bool ZYLSubdFaceServicesTouchesAPlane(ZYLSubdFace* face, ZYLSubdIntersectionEdge* edge) {
  const auto tangent = [](ZYLIntersectionCrossing crossing) {
    return crossing == ZYLCrossingTangentPlus || crossing == ZYLCrossingTangentMinus ||
           crossing == ZYLCrossingTangentNoSide;
  };
  ZYLSubdIntersectionEdge* twin = edge->GetInter();
  if (!twin || !tangent(edge->GetGeometricCrossing()) || !tangent(twin->GetGeometricCrossing())) return false;
  ZYLSubdFace* other = twin->RetrieveContainerFace(nullptr);
  for (ZYLSubdFace* side : {face, other})
    if (side && dynamic_cast<const ZYLPlane*>(side->RetrieveSurface())) return true;
  return false;
}

}  // namespace

bool ZYLSubdFace::HoldsLineOfContactEndingInside() {
  const double resolution = ::GetFactory()->GetResolution();
  std::vector<ZYLSubdIntersectionEdge*> edges;
  if (ZYLSubdArrayOccurenceP* list = GetLowerDimContents())
    for (int32_t i = 0; i < list->GetCount(); ++i)
      if (auto* edge = dynamic_cast<ZYLSubdIntersectionEdge*>((*static_cast<const ZYLSubdArrayOccurenceP*>(list))[i]))
        edges.push_back(edge);
  // Whether end of edge meets nothing of this face: no other cutting edge
  // ends at its vertex or place, and the place is inside the face.
  const auto alone = [&](ZYLSubdIntersectionEdge* edge, ZYLSubdBoundingVertex* end) {
    ZYLCXCell* vertex = end->GetClass();
    if (!vertex) return false;
    ZYLSurParam place;
    end->EvaluateUV(place);
    for (ZYLSubdIntersectionEdge* other : edges) {
      if (other == edge) continue;
      for (ZYLSubdBoundingVertex* its : {other->GetStartVertex(), other->GetEndVertex()}) {
        if (!its) continue;
        if (its->GetClass() == vertex) return false;
        ZYLSurParam at;
        its->EvaluateUV(at);
        if (std::hypot(at.GetParamU() - place.GetParamU(), at.GetParamV() - place.GetParamV()) <= resolution)
          return false;
      }
    }
    ZYLSubdBoundingEdge* met = nullptr;
    ZYLCrvParam param;
    ZYLSubdPosition position = ZYLSubdPosUnset;
    try {
      position = MathematicalCalculatePosition(place, met, param);
    } catch (ZYLErrorException& e) {
      if (ZYLError* error = e.Take()) error->Flush();
      return false;
    }
    return position == ZYLSubdPosIn;
  };
  for (ZYLSubdIntersectionEdge* edge : edges) {
    if (!ZYLSubdFaceServicesTouchesAPlane(this, edge)) continue;
    ZYLSubdBoundingVertex* start = edge->GetStartVertex();
    ZYLSubdBoundingVertex* end = edge->GetEndVertex();
    // An edge closed on its vertex is a loop of its own, no dead end.
    if (!start || !end || start->GetClass() == end->GetClass()) continue;
    if (alone(edge, start) || alone(edge, end)) return true;
  }
  return false;
}
