// Edges made from a piece of geometry (ZYLCreateEdges.h) and the
// operator's wires made from the cuttings of a shell or a wire.
#include "ZYLCreateEdges.h"

#include <cstdint>
#include <memory>

#include "ZYLBody.h"
#include "ZYLBooleanOperations.h"
#include "ZYLBuildWires.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLDomain.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSplitEdges.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const CreateEdgesSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLCreateEdges";

// The initial capacities of the cutting arrays.
constexpr int32_t CreateEdgesVertexSlots = 5;
constexpr int32_t CreateEdgesEdgeSlots = 5;
constexpr int32_t CreateEdgesShellEdgeSlots = 10;
// The sides of the start and the end vertex of an edge.
constexpr short CreateEdgesStartSide = 1;
constexpr short CreateEdgesEndSide = -1;

[[noreturn]] void CreateEdgesRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, CreateEdgesSource, line); }

void CreateEdgesRequire(bool present, int line) {
  if (!present) CreateEdgesRaise(ZYLSubdErrAbort, line);
}

template <typename T>
T* CreateEdgesImpl(ZYLCell* cell, int line) {
  auto* impl = cell ? dynamic_cast<T*>(cell->GetImpl()) : nullptr;
  CreateEdgesRequire(impl != nullptr, line);
  return impl;
}

// A new macro point of the factory holding point.
ZYLMacroPoint* CreateEdgesMacroPoint(ZYLGeoFactory* factory, ZYLPointOnEdgeCurve* point) {
  ZYLMacroPoint* macro = factory->CreateMacroPoint();
  CreateEdgesRequire(macro != nullptr, __LINE__);
  macro->Append(point);
  if (GetSubdDebug()->GetDumpMacroPoint())
    ZYLKRNOutput::GetStandardOutput() << "CreateEdge : MacroPoint[ " << static_cast<const void*>(macro) << "]->Append("
                                      << static_cast<const void*>(point) << ")" << "\n";
  return macro;
}

// The edge and its two vertices on macro points holding start and end,
// bounded start side 1, end side -1.
struct CreateEdgesMade {
  ZYLEdge* edge;
  ZYLVertex* start;
  ZYLVertex* end;
};

CreateEdgesMade CreateEdgesOnPoints(ZYLGeoFactory* factory, ZYLBody* body, ZYLEdgeCurve* curve, short orientation,
                                    ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) {
  CreateEdgesMade made{body->CreateEdge(), body->CreateVertex(), body->CreateVertex()};
  CreateEdgesRequire(made.edge && made.start && made.end, __LINE__);
  made.start->SetPoint(CreateEdgesMacroPoint(factory, start));
  made.end->SetPoint(CreateEdgesMacroPoint(factory, end));
  made.edge->SetCurve(curve, orientation);
  made.edge->AddBoundingCell(made.start, CreateEdgesStartSide, nullptr);
  made.edge->AddBoundingCell(made.end, CreateEdgesEndSide, nullptr);
  return made;
}

}  // namespace

ZYLEdge* CreateEdge(ZYLGeoFactory* factory, ZYLSurface* surface, const ZYLSurParam& first, const ZYLSurParam& second,
                    ZYLBody* body) {
  CreateEdgesRequire(factory && surface, __LINE__);
  ZYLPCurve* line = factory->CreatePLine(surface, first, second);
  CreateEdgesRequire(line != nullptr, __LINE__);
  return CreateEdge(factory, surface, line, body);
}

ZYLEdge* CreateEdge(ZYLGeoFactory* factory, ZYLSurface* surface, ZYLPCurve* pcurve, ZYLBody* body) {
  CreateEdgesRequire(factory && surface && pcurve, __LINE__);
  ZYLTopologicalOperator scope(factory, nullptr, nullptr);
  if (!body) body = factory->CreateBody();
  CreateEdgesRequire(body != nullptr, __LINE__);
  ZYLEdgeCurve* curve = factory->CreateSimCurve(pcurve);
  CreateEdgesRequire(curve != nullptr, __LINE__);
  const ZYLCrvLimits& limits = pcurve->GetLimits();
  ZYLPointOnEdgeCurve* start = factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(limits.GetLow()));
  ZYLPointOnEdgeCurve* end = factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(limits.GetHigh()));
  CreateEdgesRequire(start && end, __LINE__);
  const CreateEdgesMade made = CreateEdgesOnPoints(factory, body, curve, 1, start, end);
  CreateEdgesImpl<ZYLCXEdge>(made.edge, __LINE__)->SetGeometryOnSupport(pcurve, 1, start, end);
  return made.edge;
}

ZYLEdge* CreateEdge(ZYLGeoFactory* factory, ZYLCurve* curve, ZYLBody* body, ZYLVertex* start, ZYLVertex* end) {
  CreateEdgesRequire(factory && curve && body, __LINE__);
  ZYLTopologicalOperator scope(factory, nullptr, nullptr);
  // A given vertex must stand on a macro point (checked before anything
  // is made).
  ZYLMacroPoint* points[2] = {nullptr, nullptr};
  ZYLVertex* vertices[2] = {start, end};
  for (int i = 0; i < 2; ++i)
    if (vertices[i]) {
      points[i] = dynamic_cast<ZYLMacroPoint*>(vertices[i]->GetPoint());
      CreateEdgesRequire(points[i] != nullptr, __LINE__);
    }
  ZYLEdge* edge = body->CreateEdge();
  CreateEdgesRequire(edge != nullptr, __LINE__);
  for (int i = 0; i < 2; ++i) {
    if (vertices[i]) continue;
    vertices[i] = body->CreateVertex();
    CreateEdgesRequire(vertices[i] != nullptr, __LINE__);
    points[i] = factory->CreateMacroPoint();
    CreateEdgesRequire(points[i] != nullptr, __LINE__);
    CreateEdgesImpl<ZYLCXVertex>(vertices[i], __LINE__)->SetGeometry(points[i], 1);
  }
  ZYLEdgeCurve* edgeCurve = factory->CreateSimCurve(curve);
  CreateEdgesRequire(edgeCurve != nullptr, __LINE__);
  const ZYLCrvLimits& limits = curve->GetLimits();
  ZYLPointOnEdgeCurve* first = factory->CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(limits.GetLow()));
  ZYLPointOnEdgeCurve* second = factory->CreatePointOnEdgeCurve(edgeCurve, ZYLCrvParam(limits.GetHigh()));
  CreateEdgesRequire(first && second, __LINE__);
  points[0]->Append(first);
  points[1]->Append(second);
  edge->SetCurve(edgeCurve, 1);
  edge->AddBoundingCell(vertices[0], CreateEdgesStartSide, nullptr);
  edge->AddBoundingCell(vertices[1], CreateEdgesEndSide, nullptr);
  edge->SetVerticesPointsOnEdgeCurve(first, second);
  return edge;
}

ZYLEdge* CreateEdge(ZYLGeoFactory* factory, ZYLEdgeCurve* edgeCurve, short orientation, ZYLPointOnEdgeCurve* start,
                    ZYLPointOnEdgeCurve* end, ZYLBody* body) {
  CreateEdgesRequire(factory && edgeCurve && start && end, __LINE__);
  CreateEdgesRequire(orientation == 1 || orientation == -1, __LINE__);
  ZYLTopologicalOperator scope(factory, nullptr, nullptr);
  if (!body) body = factory->CreateBody();
  CreateEdgesRequire(body != nullptr, __LINE__);
  const CreateEdgesMade made = CreateEdgesOnPoints(factory, body, edgeCurve, orientation, start, end);
  auto* edge = CreateEdgesImpl<ZYLCXEdge>(made.edge, __LINE__);
  CreateEdgesImpl<ZYLCXVertex>(made.start, __LINE__)->SetGeometryOnEdge(edge, CreateEdgesStartSide, start);
  CreateEdgesImpl<ZYLCXVertex>(made.end, __LINE__)->SetGeometryOnEdge(edge, CreateEdgesEndSide, end);
  return made.edge;
}

namespace {

// The engine's journal settings of one operation, put back on every exit
// when the operator has a journal.
class CreateEdgesJournalScope {
 public:
  explicit CreateEdgesJournalScope(ZYLKRNJournalList* journal) : _journal(journal) {
    ZYLSubdParameters* parameters = GetParameters();
    _previous = parameters->GetJournal();
    _edgeJournalling = parameters->GetEdgeJournalling();
    parameters->SetSubdSession(ZYLSubdTrue);
    if (_journal) {
      parameters->SetJournal(_journal);
      parameters->SetEdgeJournalling(ZYLSubdTrue);
    }
  }
  ~CreateEdgesJournalScope() {
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetSubdSession(ZYLSubdFalse);
    if (_journal) {
      parameters->SetJournal(_previous);
      parameters->SetEdgeJournalling(_edgeJournalling);
    }
  }
  CreateEdgesJournalScope(const CreateEdgesJournalScope&) = delete;
  CreateEdgesJournalScope& operator=(const CreateEdgesJournalScope&) = delete;

 private:
  ZYLKRNJournalList* _journal;
  ZYLKRNJournalList* _previous = nullptr;
  ZYLSubdBoolean _edgeJournalling = ZYLSubdFalse;
};

// Runs one step; its error is printed and goes on.
template <typename F>
void CreateEdgesStep(F&& step) {
  try {
    step();
  } catch (ZYLErrorException& e) {
    ZYLBooleanPrintError(e);
    throw;
  }
}

uint32_t CreateEdgesTag(ZYLSubdOccurence* occurrence) {
  ZYLCXCell* cls = occurrence ? occurrence->GetClass() : nullptr;
  CreateEdgesRequire(cls != nullptr, __LINE__);
  return cls->GetPersistentTag();
}

// The cuttings of one face homogenized: coincident cutting vertices merged,
// vertices lying on cutting edges put on them, the cutting edges
// intersected with each other and the edges touched cut.
void CreateEdgesHomogenizeFace(ZYLGeoFactory* factory, ZYLBody* result, ZYLCXBody* resultImpl, ZYLSubdFace* face) {
  CreateEdgesStep([&] {
    ZYLSubdArrayOccurenceP vertices(CreateEdgesVertexSlots);
    ZYLSubdArrayOccurenceP edges(CreateEdgesEdgeSlots);
    face->GetCuttingVertices(vertices);
    face->GetCuttingEdges(edges);
    if (GetSubdDebug()->GetDumpEdge()) {
      ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
      out << "Homogenization des coupantes sur Face " << CreateEdgesTag(face) << " : " << "\n";
      out << "   " << vertices.GetCount() << " Vertex" << "\n";
      for (int32_t i = 0; i < vertices.GetCount(); ++i) {
        ZYLMathPoint p;
        if (auto* iv = dynamic_cast<ZYLSubdVertex*>(vertices[i]))
          if (ZYLPoint* point = iv->GetSupportPoint()) p = point->GetMathPoint();
        out << "     " << static_cast<const void*>(vertices[i]) << " [" << CreateEdgesTag(vertices[i])
            << "] : X=" << p.GetX() << " Y=" << p.GetY() << " Z=" << p.GetZ() << "\n";
      }
      out << "   " << edges.GetCount() << " Edges" << "\n";
      for (int32_t i = 0; i < edges.GetCount(); ++i) {
        auto* edge = dynamic_cast<ZYLSubdEdge*>(edges[i]);
        CreateEdgesRequire(edge != nullptr, __LINE__);
        out << "     " << static_cast<const void*>(edge) << " [" << CreateEdgesTag(edge)
            << "] : Start Vertex=" << CreateEdgesTag(edge->GetStart()) << " EndVertex=" << CreateEdgesTag(edge->GetEnd())
            << "\n";
      }
    }
    // Coincident cutting vertices become one.
    for (int32_t i = 0; i < vertices.GetCount(); ++i) {
      auto* first = dynamic_cast<ZYLSubdIntersectionVertex*>(vertices[i]);
      CreateEdgesRequire(first != nullptr, __LINE__);
      for (int32_t j = i + 1; j < vertices.GetCount();) {
        auto* second = dynamic_cast<ZYLSubdIntersectionVertex*>(vertices[j]);
        CreateEdgesRequire(second != nullptr, __LINE__);
        if (first->IsConfused(second) != ZYLSubdTrue) {
          ++j;
          continue;
        }
        auto* kept = dynamic_cast<ZYLCXVertex*>(first->GetClass());
        auto* gone = dynamic_cast<ZYLCXVertex*>(second->GetClass());
        CreateEdgesRequire(kept && gone, __LINE__);
        if (kept != gone) kept->Merge(gone);
        second->Isolate();
        delete second;
        vertices.RemoveByIndex(j);
      }
    }
    // Vertices lying on a cutting edge go onto it.
    std::vector<ZYLSubdOccurence*> gone;
    for (int32_t i = 0; i < vertices.GetCount(); ++i) {
      auto* vertex = dynamic_cast<ZYLSubdIntersectionVertex*>(vertices[i]);
      CreateEdgesRequire(vertex != nullptr, __LINE__);
      bool marked = false;
      for (int32_t k = 0; k < edges.GetCount(); ++k) {
        auto* edge = dynamic_cast<ZYLSubdEdge*>(edges[k]);
        CreateEdgesRequire(edge && edge->GetStart() && edge->GetEnd(), __LINE__);
        ZYLCXCell* cls = vertex->GetClass();
        if (cls && (cls == edge->GetStart()->GetClass() || cls == edge->GetEnd()->GetClass())) {
          marked = true;
          continue;
        }
        ZYLSubdArrayOccurenceP projected(CreateEdgesVertexSlots);
        vertex->IsProjectedXYZOnParametricEdge(edge, &projected);
        if (projected.GetCount() == 0) continue;
        if (projected.GetCount() > 1) CreateEdgesRaise(ZYLSubdErrAbort, __LINE__);
        auto* on = dynamic_cast<ZYLSubdIntersectionVertex*>(projected[0]);
        CreateEdgesRequire(on && !on->GetClass() && cls, __LINE__);
        on->SetFullLink(edge);
        on->SetTopoStatus(ZYLSubdTopoRedressed);
        on->ResetConfusionZone();
        auto* concrete = dynamic_cast<ZYLCXVertex*>(cls);
        CreateEdgesRequire(concrete != nullptr, __LINE__);
        concrete->LinkOccurence(on);
        marked = true;
      }
      if (marked) gone.push_back(vertex);
    }
    for (ZYLSubdOccurence* vertex : gone) {
      vertex->Isolate();
      delete vertex;
    }
    ZYLTopologicalOperator local(factory, nullptr, result);
    CreateEdgesRequire(face->GetClass() != nullptr, __LINE__);
    auto* cxFace = dynamic_cast<ZYLFace*>(face->GetClass()->GetCellInterface());
    CreateEdgesRequire(cxFace != nullptr, __LINE__);
    for (int32_t i = 0; i < edges.GetCount(); ++i) {
      auto* first = dynamic_cast<ZYLSubdEdge*>(edges[i]);
      CreateEdgesRequire(first && first->GetStart() && first->GetEnd(), __LINE__);
      for (int32_t j = i + 1; j < edges.GetCount(); ++j) {
        auto* second = dynamic_cast<ZYLSubdEdge*>(edges[j]);
        CreateEdgesRequire(second && second->GetStart() && second->GetEnd(), __LINE__);
        ZYLCXCell* ends[4] = {first->GetStart()->GetClass(), first->GetEnd()->GetClass(),
                              second->GetStart()->GetClass(), second->GetEnd()->GetClass()};
        for (ZYLCXCell* end : ends) CreateEdgesRequire(end != nullptr, __LINE__);
        if (ends[0] == ends[2] || ends[0] == ends[3] || ends[1] == ends[2] || ends[1] == ends[3]) continue;
        auto* a = dynamic_cast<ZYLEdge*>(first->GetClass() ? first->GetClass()->GetCellInterface() : nullptr);
        auto* b = dynamic_cast<ZYLEdge*>(second->GetClass() ? second->GetClass()->GetCellInterface() : nullptr);
        CreateEdgesRequire(a && b, __LINE__);
        int count = 0;
        ZYLVertex** made = nullptr;
        local.IntersectCuttingEdges(cxFace, a, b, count, &made, 1, 0);
        delete[] made;
      }
    }
    for (int32_t i = 0; i < edges.GetCount(); ++i) {
      GetParameters()->SetActiveBody(resultImpl);
      auto* edge = dynamic_cast<ZYLSubdEdge*>(edges[i]);
      if (edge->IsTouched() != ZYLSubdTrue) continue;
      auto* cls = dynamic_cast<ZYLCXEdge*>(edge->GetClass());
      CreateEdgesRequire(cls != nullptr, __LINE__);
      ZYLSubdArrayOccurenceP pieces(CreateEdgesEdgeSlots);
      CutModelisableAndCuttingEdges(cls, ZYLSubdTrue, &pieces, nullptr, nullptr, nullptr);
    }
  });
}

}  // namespace

void ZYLTopologicalOperator::CreateWiresFromCuttings(ZYLBody* body, ZYLDomain* domain, ZYLBody* result) {
  auto* impl = domain ? dynamic_cast<ZYLCXDomain*>(domain->GetImpl()) : nullptr;
  if (impl && impl->CastToShell()) return CreateWiresFromCuttings(body, impl->CastToShell(), result);
  auto* edges = dynamic_cast<ZYLCXEdgeDomain*>(impl);
  if (edges && edges->IsWire() == 1) return CreateWiresFromCuttings(body, static_cast<ZYLCXWire*>(edges), result);
  CreateEdgesRaise(ZYLSubdErrAbort, __LINE__);
}

void ZYLTopologicalOperator::CreateWiresFromCuttings(ZYLBody* body, ZYLCXShell* shell, ZYLBody* result) {
  auto* bodyImpl = body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr;
  auto* resultImpl = result ? dynamic_cast<ZYLCXBody*>(result->GetImpl()) : nullptr;
  CreateEdgesRequire(bodyImpl && resultImpl && shell, __LINE__);
  try {
    CreateEdgesJournalScope session(GetJournal());
    bodyImpl->Activate();
    CreateEdgesStep([&] {
      for (int32_t i = 0; i < shell->GetFaces().GetCount(); ++i) {
        ZYLSubdBoundingFace* face = shell->GetFaces()[i];
        if (face->IsTouched() == ZYLSubdTrue) CreateEdgesHomogenizeFace(GetFactory(), result, resultImpl, face);
      }
    });
    CreateEdgesStep([&] {
      ZYLSubdArrayOccurenceP none(0);
      shell->WireReport(&none);
    });
    CreateEdgesStep([&] {
      ZYLSubdArrayOccurenceP edges(CreateEdgesShellEdgeSlots);
      for (int32_t i = 0; i < shell->GetFaces().GetCount(); ++i) shell->GetFaces()[i]->GetCuttingEdges(edges);
      NewBuildWires(resultImpl, 1, 0, 0, &edges, nullptr, nullptr, nullptr, nullptr);
    });
    CreateEdgesStep([&] {
      for (int32_t i = 0; i < shell->GetFaces().GetCount(); ++i) {
        ZYLSubdBoundingFace* face = shell->GetFaces()[i];
        auto* cls = face->GetClass() ? dynamic_cast<ZYLCXFace*>(face->GetClass()) : nullptr;
        ZYLSubdFace* own = cls ? cls->GetSubdFace() : nullptr;
        CreateEdgesRequire(own != nullptr, __LINE__);
        ZYLSubdArrayOccurenceP vertices(CreateEdgesVertexSlots);
        own->GetCuttingVertices(vertices);
        for (int32_t k = 0; k < vertices.GetCount(); ++k) vertices[k]->ComputeIntersectionBody(resultImpl);
      }
    });
  } catch (ZYLErrorException& e) {
    ZYLBooleanPrintError(e);
    throw;
  }
}

void ZYLTopologicalOperator::CreateWiresFromCuttings(ZYLBody* body, ZYLCXWire* wire, ZYLBody* result) {
  auto* bodyImpl = body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr;
  auto* resultImpl = result ? dynamic_cast<ZYLCXBody*>(result->GetImpl()) : nullptr;
  CreateEdgesRequire(bodyImpl && resultImpl && wire, __LINE__);
  try {
    CreateEdgesJournalScope session(GetJournal());
    bodyImpl->Activate();
    wire->HomogenizeCuttings();
    wire->HomogenizeConfusionOnOneSide(GetParameters()->GetInterTopoResult());
    ZYLSubdArrayOccurenceP cuttings(CreateEdgesVertexSlots);
    wire->GetCuttings(cuttings);
    for (int32_t k = 0; k < cuttings.GetCount(); ++k) cuttings[k]->ComputeIntersectionBody(resultImpl);
  } catch (ZYLErrorException& e) {
    ZYLBooleanPrintError(e);
    throw;
  }
}
