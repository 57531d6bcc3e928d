// The two sides of a shared concrete edge made to agree: each bounding
// edge's table of confusions, the absorption of its redundant cuttings, the
// homogenization of the two tables (or of one side at the border of a
// skin), the coupling of the vertices left, the reports of a vertex or of a
// confused edge from one side onto the other, the non-manifold report and
// the coupling check.
//
// The tables made by the two-side and one-side homogenizations are given
// back to the caller (null when none, or when they degenerated); side lists
// and working tables made here are deleted on every exit. Every vertex
// removed here leaves the caller's working list first.
//
// Failures: ZYLSubdInternalError 0x2000d for an inconsistent structure (a
// missing loop or domain, edges of different counts, a table of another
// edge, a refused degeneration), 0x20006 for an orientation that must be 1
// or -1; vertices already deleted stay deleted.
#include <algorithm>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLPCurve.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdCoupling.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdBoundingEdgeCouplingSource =
    "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdBoundingEdgeCoupling";

[[noreturn]] void ZYLSubdBoundingEdgeCouplingRaise(uint32_t id, int line) {
  ZYLSubdInternalRaise(id, ZYLSubdBoundingEdgeCouplingSource, line);
}

uint32_t ZYLSubdBoundingEdgeCouplingTag(ZYLCXCell* cell) { return cell ? cell->GetPersistentTag() : 0u; }

bool ZYLSubdBoundingEdgeCouplingDump() { return GetSubdDebug()->GetHomoTable() != 0; }

// The product of two orientations, unset when either is unknown.
ZYLSubdBoolean ZYLSubdBoundingEdgeCouplingTimes(ZYLSubdBoolean a, ZYLSubdBoolean b) {
  const bool known = (a == ZYLSubdTrue || a == ZYLSubdFalse) && (b == ZYLSubdTrue || b == ZYLSubdFalse);
  return known ? static_cast<ZYLSubdBoolean>(a * b) : ZYLSubdUnset;
}

// The relative orientation of two bounding edges: the product of their
// orientations against the class.
ZYLSubdBoolean ZYLSubdBoundingEdgeCouplingRelative(ZYLSubdEdge* first, ZYLSubdEdge* second) {
  return ZYLSubdBoundingEdgeCouplingTimes(static_cast<ZYLSubdBoolean>(first->GetOriVsClass()),
                                          static_cast<ZYLSubdBoolean>(second->GetOriVsClass()));
}

// The index paired with i among n by the relative orientation (1: the
// same, -1: from the other end; any other 0x20006).
int32_t ZYLSubdBoundingEdgeCouplingPaired(int32_t i, int32_t n, ZYLSubdBoolean orientation, int line) {
  if (orientation == ZYLSubdTrue) return i;
  if (orientation == ZYLSubdFalse) return n - 1 - i;
  ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrInvalidBoolean, line);
}

// Sorts vertices by their parameters on edge (stably).
void ZYLSubdBoundingEdgeCouplingSort(ZYLSubdArrayIntersectionVertexP& vertices, ZYLSubdEdge* edge) {
  std::vector<ZYLSubdVertex*> sorted;
  for (int32_t i = 0; i < vertices.GetCount(); ++i) sorted.push_back(vertices[i]);
  ZYLSubdSortOnReferenceEdge(sorted, edge);
  for (size_t i = 0; i < sorted.size(); ++i)
    vertices[static_cast<int32_t>(i)] = static_cast<ZYLSubdIntersectionVertex*>(sorted[i]);
}

// The 3D point of a vertex of an edge (an intersection vertex or a
// bounding vertex).
ZYLMathPoint ZYLSubdBoundingEdgeCouplingPoint(ZYLSubdVertex* vertex) {
  ZYLMathPoint point;
  if (vertex->IsIV() == ZYLSubdTrue)
    vertex->Retrieve3DPoint(point);
  else
    vertex->SubdDumpVertex(nullptr, point);
  return point;
}

// The lower-dimension contents of edge as vertices, in their order.
std::vector<ZYLSubdVertex*> ZYLSubdBoundingEdgeCouplingLower(ZYLSubdEdge* edge) {
  std::vector<ZYLSubdVertex*> vertices;
  const ZYLSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
  const int32_t n = contents ? edge->GetLowerDimContentsCount() : 0;
  for (int32_t i = 0; i < n; ++i) {
    auto* vertex = dynamic_cast<ZYLSubdVertex*>((*contents)[i]);
    if (!vertex) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 4001);
    vertices.push_back(vertex);
  }
  return vertices;
}

// Whether iv takes part in the elimination of redundant confusions: one of
// zero status with a twin and a confusion limit still held in one of its
// slots (without one, its elimination has nothing to start from).
bool ZYLSubdBoundingEdgeCouplingConfusionCandidate(ZYLSubdIntersectionVertex* iv) {
  if (iv->GetStatus() != ZYLSubdIntersectionZero || !iv->GetInter()) return false;
  return iv->GetLeftLeftConfusionLimit() || iv->GetLeftRightConfusionLimit() || iv->GetRightLeftConfusionLimit() ||
         iv->GetRightRightConfusionLimit();
}

// Whether the elimination of redundant confusions has anything to do on
// edge: a candidate among its lower-dimension contents or those of its
// ends. A lower content that is no intersection vertex leaves the answer
// to the elimination itself.
bool ZYLSubdBoundingEdgeCouplingHasConfusionWork(ZYLSubdBoundingEdge* edge) {
  // Asked of every edge of a domain after each cutting: a plain
  // intersection vertex is told without the cast's walk up the class tree.
  const auto asVertex = [](ZYLSubdOccurence* occurrence) {
    if (occurrence && typeid(*occurrence) == typeid(ZYLSubdIntersectionVertex))
      return static_cast<ZYLSubdIntersectionVertex*>(occurrence);
    return dynamic_cast<ZYLSubdIntersectionVertex*>(occurrence);
  };
  const ZYLSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
  const int32_t n = contents ? edge->GetLowerDimContentsCount() : 0;
  for (int32_t i = 0; i < n; ++i) {
    auto* iv = asVertex((*contents)[i]);
    if (!iv || ZYLSubdBoundingEdgeCouplingConfusionCandidate(iv)) return true;
  }
  for (ZYLSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
    const int32_t count = end ? end->GetIsoDimContentsCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
      auto* iv = asVertex((*end->GetIsoDimContents())[i]);
      if (iv && ZYLSubdBoundingEdgeCouplingConfusionCandidate(iv)) return true;
    }
  }
  return false;
}

// The limit intersection vertex of a confused edge's end.
ZYLSubdIntersectionVertex* ZYLSubdBoundingEdgeCouplingLimit(ZYLSubdBoundingVertex* end) {
  auto* limit = dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
  return limit ? limit->GetLimit() : nullptr;
}

// Whether iv lies on vertex or on its adjacent vertex.
bool ZYLSubdBoundingEdgeCouplingLiesOn(ZYLSubdIntersectionVertex* iv, ZYLSubdBoundingVertex* vertex) {
  if (!iv || !vertex || iv->GetIsoDimContainer() != ZYLSubdTrue) return false;
  ZYLSubdOccurence* const container = iv->GetContainer();
  return container == vertex || (container && container == vertex->GetAdjacentVertex());
}

// The concrete edge marked touched, with the loops of its subdivision
// edges and the shells of those loops' faces.
void ZYLSubdBoundingEdgeCouplingTouchInShell(ZYLCXEdge* edge) {
  if (!edge) return;
  edge->SetTouched(1);
  std::vector<ZYLSubdOccurence*> uses;
  edge->GetCopySubdEdges(uses);
  for (ZYLSubdOccurence* use : uses) {
    auto* const bounding = dynamic_cast<ZYLSubdBoundingEdge*>(use);
    ZYLCXEdgeDomain* const loop = bounding ? bounding->RetrieveLoop() : nullptr;
    if (!loop) continue;
    loop->SetTouched(1);
    ZYLCXShell* first = nullptr;
    ZYLCXShell* second = nullptr;
    bounding->RetrieveShells(first, second);
    if (first) first->SetTouched(1);
    if (second) second->SetTouched(1);
  }
}

}  // namespace

// --- tables and cuttings of one side

ZYLSubdHomogenizationTable* ZYLSubdBoundingEdge::CreateHomogenizationTable(ZYLSubdArrayOccurenceP* occurrences,
                                                                           ZYLSubdArrayIntersectionVertexP* list) {
  std::unique_ptr<ZYLSubdHomogenizationTable> table(InitHomogenizationTable());
  if (!table) return nullptr;
  HomogenizeConfusionVsConfusion(table.get(), ZYLSubdFalse, list);
  table->EliminateRedondancy(occurrences, list);
  if (ZYLSubdBoundingEdgeCouplingDump()) {
    ZYLKRNOutput::GetDebugOutput() << " ---- Table apres homogenisation sur meme cote => \n";
    table->Dump();
  }
  return table.release();
}

void ZYLSubdBoundingEdge::AbsorbRedondantCutting(ZYLSubdHomogenizationTable* table,
                                                 ZYLSubdArrayIntersectionVertexP* side,
                                                 ZYLSubdArrayIntersectionVertexP* list) {
  if (!side) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3962);
  ZYLSubdArrayIntersectionVertexP cuttings(20);
  ZYLSubdArrayIntersectionVertexP reported(10);
  ZYLSubdArrayIntersectionVertexP absorbed(10);
  RetrieveCuttings(table, &cuttings, &reported, list);
  const bool dump = ZYLSubdBoundingEdgeCouplingDump();
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  if (dump) {
    for (auto [vertices, title] : {std::pair{&cuttings, " AbsorbRedondantCutting : CuttingVertex sur "},
                                  std::pair{&reported, " AbsorbRedondantCutting : ReportedVertex sur "}}) {
      if (vertices->GetCount() == 0) continue;
      out << "\n" << title << this << "\n";
      for (int32_t i = 0; i < vertices->GetCount(); ++i) (*vertices)[i]->DumpIntervalLimit("");
      out << "\n";
    }
  }
  if (cuttings.GetCount() > 1) {
    ZYLSubdBoundingEdgeCouplingSort(cuttings, this);
    for (int32_t b = 0; b < cuttings.GetCount() - 1; ++b) {
      ZYLSubdIntersectionVertex* const x = cuttings[b];
      for (int32_t k = b + 1; k < cuttings.GetCount(); ++k) {
        ZYLSubdIntersectionVertex* const y = cuttings[k];
        const ZYLSubdBoolean confused = x->ComputeOneSideConfusion(y);
        if (confused == ZYLSubdFalse) break;
        if (confused != ZYLSubdTrue) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3975);
        const ZYLSubdBoolean px = x->IsPointSolution();
        const ZYLSubdBoolean py = y->IsPointSolution();
        bool absorbs = true;
        if (px == ZYLSubdTrue && py == ZYLSubdFalse) {
          if (ZYLSubdArrayOccurenceP* results = GetParameters()->GetInterTopoResult()) results->Remove(x);
          x->UpdateDisconnectingLinks(y);
        } else if (py == ZYLSubdTrue && (px == ZYLSubdFalse || px == ZYLSubdTrue)) {
        } else if (px == ZYLSubdFalse && py == ZYLSubdFalse) {
          x->FillFreeLinks(y);
        } else {
          absorbs = false;
        }
        if (absorbs) {
          auto* const kept = dynamic_cast<ZYLCXVertex*>(x->GetClass());
          ZYLCXCell* const gone = y->GetClass();
          if (kept && gone && kept != gone) kept->Merge(gone);
          absorbed.FindOrAdd(y);
        }
        // Only asked: a container in a loop is no error here.
        ZYLSubdEdge* const container = x->RetrieveContainerEdge();
        if (container && container->ReturnWire()) x->AbsorbSigns(y);
      }
      for (int32_t i = 0; i < absorbed.GetCount(); ++i) {
        ZYLSubdIntersectionVertex* const y = absorbed[i];
        if (dump) {
          out << " ";
          y->DumpIntervalLimit("");
          out << " [" << ZYLSubdBoundingEdgeCouplingTag(y->GetClass()) << "] absorbe par un Cutting\n";
        }
        if (cuttings.Find(y) < 0) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3979);
        if (list) list->Remove(y);
        cuttings.Remove(y);
        y->Isolate();
        delete y;
      }
      absorbed.Flush();
    }
  }
  if (cuttings.GetCount() == 0) return;
  for (int32_t i = 0; i < cuttings.GetCount(); ++i) {
    ZYLSubdIntersectionVertex* const x = cuttings[i];
    bool matched = false;
    for (int32_t k = 0; k < reported.GetCount(); ++k) {
      ZYLSubdIntersectionVertex* const r = reported[k];
      if (x->ComputeOneSideConfusion(r) != ZYLSubdTrue) continue;
      if (!matched) r->FillFreeLinks(x);
      ZYLCXCell* const a = r->GetClass();
      ZYLCXCell* const b = x->GetClass();
      if (a && b && a != b) ZYLSubdAbsorbIntoModifiable(a, b);
      absorbed.FindOrAdd(x);
      matched = true;
    }
    if (!matched) side->Add(x);
  }
  for (int32_t i = 0; i < absorbed.GetCount(); ++i) {
    ZYLSubdIntersectionVertex* const x = absorbed[i];
    if (dump) {
      out << " ";
      x->DumpIntervalLimit("");
      out << " [" << ZYLSubdBoundingEdgeCouplingTag(x->GetClass()) << "] absorbe par un Reported\n";
    }
    if (list) list->Remove(x);
    x->Isolate();
    delete x;
  }
}

// --- homogenization of the confusions

void ZYLSubdBoundingEdge::HomogenizeConfusionOnOneSide(ZYLSubdArrayOccurenceP* occurrences,
                                                       ZYLSubdHomogenizationTable** table,
                                                       ZYLSubdArrayIntersectionVertexP* list,
                                                       ZYLSubdArrayIntersectionVertexP* side) {
  ZYLCXEdgeDomain* const domain = RetrieveEdgeDomain();
  auto* const cell = dynamic_cast<ZYLCXEdge*>(GetClass());
  if (!domain || !cell || !table) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3966);
  // A wire's edge has no loop (and no skin corner to manage).
  ZYLCXEdgeDomain* const loop = ReturnLoop();
  if (ZYLSubdBoundingEdgeCouplingDump()) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
    out << "\n ==========  Homogenisation des confusions Bord [" << ZYLSubdBoundingEdgeCouplingTag(cell)
        << "] ========== \n\n";
    if (ZYLSubdFace* face = loop ? RetrieveFace() : nullptr)
      out << "             - Monome (" << this << ") appartenant a la Face ["
          << ZYLSubdBoundingEdgeCouplingTag(face->GetClass()) << "]\n";
    else
      out << "             - Edge (" << this << ") appartenant au Wire [" << domain->GetPersistentTag() << "]\n";
  }
  std::unique_ptr<ZYLSubdHomogenizationTable> made(CreateHomogenizationTable(occurrences, list));
  AbsorbRedondantCutting(made.get(), side, list);
  if (made) made->HomogenizeConfusionVerticesOnSameSide(side, list);
  if (loop) {
    if (ZYLSubdBoundingVertex* start = GetStart()) start->ManageSkinCorner(made.get(), list);
    if (ZYLSubdBoundingVertex* end = GetEnd()) end->ManageSkinCorner(made.get(), list);
  }
  cell->SetTouched(1);
  domain->SetTouched(1);
  *table = made.release();
}

void ZYLSubdBoundingEdge::HomogenizeConfusion(ZYLSubdBoundingEdge* adjacent, ZYLSubdArrayOccurenceP* occurrences,
                                              ZYLSubdHomogenizationTable** table1,
                                              ZYLSubdHomogenizationTable** table2,
                                              ZYLSubdArrayIntersectionVertexP* list,
                                              ZYLSubdArrayIntersectionVertexP* side1,
                                              ZYLSubdArrayIntersectionVertexP* side2) {
  if (!adjacent || !table1 || !table2) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3969);
  const ZYLSubdBoolean a = ZYLSubdBoundingEdgeCouplingRelative(this, adjacent);
  ZYLCXEdgeDomain* const loop1 = RetrieveLoop();
  ZYLCXEdgeDomain* const loop2 = adjacent->RetrieveLoop();
  if (!loop1 || !loop2) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3970);
  const bool dump = ZYLSubdBoundingEdgeCouplingDump();
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  const uint32_t tag = ZYLSubdBoundingEdgeCouplingTag(GetClass());
  if (dump) {
    const auto faceTag = [](ZYLSubdBoundingEdge* edge) {
      ZYLSubdFace* face = edge->RetrieveFace();
      return ZYLSubdBoundingEdgeCouplingTag(face ? face->GetClass() : nullptr);
    };
    out << "\n ==========  Homogenisation des confusions Edge Bord [" << tag << "] ========== \n\n"
        << "             - SubdEdge1 (" << this << ") appartenant a la Face [" << faceTag(this) << "]\n"
        << "             - SubdEdge2 (" << adjacent << ") appartenant a la Face [" << faceTag(adjacent) << "]\n";
  }
  const bool visual = GetSubdDebug()->GetVisuHT() != 0;
  if (visual) CreateVisualReport("Init");
  std::unique_ptr<ZYLSubdHomogenizationTable> first(CreateHomogenizationTable(occurrences, list));
  AbsorbRedondantCutting(first.get(), side1, list);
  std::unique_ptr<ZYLSubdHomogenizationTable> second(adjacent->CreateHomogenizationTable(occurrences, list));
  adjacent->AbsorbRedondantCutting(second.get(), side2, list);
  if (first) first->HomogenizeConfusionVerticesOnSameSide(side1, list);
  if (second) second->HomogenizeConfusionVerticesOnSameSide(side2, list);
  if (first) first->Simplify(adjacent, list);
  if (second) second->Simplify(this, list);
  if (dump)
    for (ZYLSubdHomogenizationTable* table : {first.get(), second.get()})
      if (table) {
        out << " ---- Table apres traitement complet d'un meme cote => \n";
        table->Dump();
      }
  if (visual) CreateVisualReport("OneSide");
  const bool touched = first || second;
  // Only one side has confusions: the other side's table is made from its
  // confusion vertices; when nothing comes of it the one table degenerates.
  const auto fromOneSide = [&](std::unique_ptr<ZYLSubdHomogenizationTable>& full,
                               std::unique_ptr<ZYLSubdHomogenizationTable>& empty, ZYLSubdBoundingEdge* fullEdge,
                               ZYLSubdBoundingEdge* emptyEdge, ZYLSubdArrayIntersectionVertexP* fullSide,
                               ZYLSubdArrayIntersectionVertexP* emptySide) {
    if (dump)
      out << " ---- Zdc (" << fullEdge << ") / IV (" << emptyEdge << ") sur Bord [" << tag << "]\n";
    empty = std::make_unique<ZYLSubdHomogenizationTable>(emptyEdge);
    full->HomogenizeConfusionVertices(emptyEdge, emptySide, a, empty.get(), list);
    const ZYLSubdBoolean isEmpty = empty->IsEmpty();
    if (isEmpty == ZYLSubdTrue) {
      full->DegenerateHTable(fullSide);
      if (full->IsEmpty() != ZYLSubdTrue) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3977);
      full.reset();
      empty.reset();
    } else if (isEmpty == ZYLSubdFalse) {
      first->CleanWith(second.get(), this, adjacent, a, occurrences, list);
    } else {
      ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3978);
    }
  };
  if (first && second) {
    if (dump) out << " ---- Zdc/Zdc sur Bord [" << tag << "]\n";
    first->HomogenizeWith(second.get(), this, adjacent, a, side1, side2, list);
    first->CleanWith(second.get(), this, adjacent, a, occurrences, list);
  } else if (first) {
    fromOneSide(first, second, this, adjacent, side1, side2);
  } else if (second) {
    fromOneSide(second, first, adjacent, this, side2, side1);
  }
  if (touched) {
    loop1->SetTouched(1);
    loop2->SetTouched(1);
    ZYLSubdBoundingEdgeCouplingTouchInShell(dynamic_cast<ZYLCXEdge*>(GetClass()));
  }
  *table1 = first.release();
  *table2 = second.release();
}

// --- coupling of the vertices

void ZYLSubdBoundingEdge::AdjacentVerticesCoupling(ZYLSubdBoundingEdge* adjacent, ZYLSubdArrayOccurenceP* occurrences,
                                                   ZYLSubdArrayIntersectionVertexP* list,
                                                   ZYLSubdHomogenizationTable** table1,
                                                   ZYLSubdHomogenizationTable** table2) {
  ZYLSubdArrayIntersectionVertexP side1(5);
  ZYLSubdArrayIntersectionVertexP side2(5);
  HomogenizeConfusion(adjacent, occurrences, table1, table2, list, &side1, &side2);
  HomogenizeVertices(adjacent, list, &side1, &side2);
}

void ZYLSubdBoundingEdge::VerticesCouplingOnOneSide(ZYLSubdArrayOccurenceP* occurrences,
                                                    ZYLSubdArrayIntersectionVertexP* list,
                                                    ZYLSubdHomogenizationTable** table) {
  ZYLSubdArrayIntersectionVertexP side(5);
  HomogenizeConfusionOnOneSide(occurrences, table, list, &side);
}

void ZYLSubdBoundingEdge::HomogenizeVertices(ZYLSubdBoundingEdge* adjacent, ZYLSubdArrayIntersectionVertexP* list,
                                             ZYLSubdArrayIntersectionVertexP* side1,
                                             ZYLSubdArrayIntersectionVertexP* side2) {
  if (!adjacent || !side1 || !side2) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3984);
  // The two uses of a seam lie in one loop and meet at the same corners:
  // a vertex found from both sides stands once, or it would be coupled
  // with itself.
  for (int32_t i = 0; i < side2->GetCount(); ++i) side1->FindOrAdd((*side2)[i]);
  const int32_t n = side1->GetCount();
  if (n == 0) return;
  if (ZYLSubdBoundingEdgeCouplingDump())
    ZYLKRNOutput::GetDebugOutput() << "\n ==========  Homogenisation des vertices Bord ["
                                   << ZYLSubdBoundingEdgeCouplingTag(GetClass()) << "] ========== \n\n";
  // The work tables have one owner: freed once when it goes, whether the
  // coupling ends or raises (the coupling itself frees nothing).
  {
    ZYLSubdCouplingTables tables(n);
    ZYLSubdCoupling(this, adjacent, side1, tables, list);
  }
  if (GetSubdDebug()->GetVisuHT()) CreateVisualReport("ExitIV-IV");
}

// --- reports between the two sides

ZYLSubdConfusedEdge* ZYLSubdBoundingEdge::RetrieveConfusionCriteria(ZYLSubdBoundingVertex* vertex) {
  const int32_t n = GetIsoDimContentsCount();
  for (int32_t i = 0; i < n; ++i) {
    auto* const confused = dynamic_cast<ZYLSubdConfusedEdge*>((*GetIsoDimContents())[i]);
    if (!confused) continue;
    for (ZYLSubdBoundingVertex* end : {confused->GetStart(), confused->GetEnd()}) {
      ZYLSubdIntersectionVertex* const limit = ZYLSubdBoundingEdgeCouplingLimit(end);
      if (limit && limit->GetIsoDimContainer() == ZYLSubdTrue && limit->GetContainer() == vertex) return confused;
    }
  }
  return nullptr;
}

ZYLSubdIntersectionVertex* ZYLSubdBoundingEdge::RetrieveConfusionLimit(ZYLSubdConfusedEdge* confused,
                                                                       ZYLSubdBoundingVertex* vertex,
                                                                       ZYLSubdEdge* edge) {
  const int32_t n = GetIsoDimContentsCount();
  for (int32_t i = 0; i < n; ++i) {
    auto* const mine = dynamic_cast<ZYLSubdConfusedEdge*>((*GetIsoDimContents())[i]);
    if (!mine || mine->GetReport(edge)) continue;
    if (confused && confused->IsCompatibleWith(mine) != ZYLSubdTrue) continue;
    for (ZYLSubdBoundingVertex* end : {mine->GetStart(), mine->GetEnd()}) {
      ZYLSubdIntersectionVertex* const limit = ZYLSubdBoundingEdgeCouplingLimit(end);
      if (ZYLSubdBoundingEdgeCouplingLiesOn(limit, vertex)) return limit;
    }
  }
  return nullptr;
}

ZYLSubdIntersectionVertex* ZYLSubdBoundingEdge::ReportAtHomologue(ZYLSubdIntersectionVertex* iv, ZYLSubdEdge* edge) {
  ZYLSubdIntersectionVertex* const first = iv ? iv->GetReport(this) : nullptr;
  ZYLSubdBoundingVertex* const start = GetStartVertex();
  ZYLSubdBoundingVertex* const end = GetEndVertex();
  auto* const vertex = dynamic_cast<ZYLSubdBoundingVertex*>(iv ? iv->GetContainer() : nullptr);
  ZYLCXCell* const cell = start ? start->GetClass() : nullptr;
  if (!first || !vertex || !edge || !end || !cell || cell != end->GetClass()) return first;
  ZYLSubdBoundingVertex* const homologue = vertex->RetrieveHomologue(edge, this);
  if (!homologue) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3993);
  ZYLSubdBoundingVertex* const beside = homologue->GetAdjacentVertex();
  // Alone in its loop, the edge's other end is the homologue's adjacent
  // vertex: only the homologue itself is this end.
  const bool alone = beside == start || beside == end;
  for (ZYLSubdIntersectionVertex* at = iv->GetReport(); at && at != iv; at = at->GetReport()) {
    if (at->GetIsoDimContainer() != ZYLSubdTrue) continue;
    ZYLSubdOccurence* const container = at->GetContainer();
    if (container == homologue || (!alone && beside && container == beside)) return at;
  }
  return nullptr;
}

ZYLSubdIntersectionVertex* ZYLSubdBoundingEdge::ReportOnEdgeCurve(ZYLSubdIntersectionVertex* iv,
                                                                  ZYLSubdIntersectionVertex* limit, ZYLSubdEdge* edge,
                                                                  ZYLSubdArrayIntersectionVertexP* list) {
  if (!iv) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3990);
  const ZYLSubdBoolean onVertex = iv->GetIsoDimContainer();
  if (ZYLSubdIntersectionVertex* report = iv->GetReport(this)) {
    // On a closed edge both ends stand on one concrete vertex: a report
    // held at the other end is not iv's at this one.
    ZYLSubdIntersectionVertex* const atThisEnd = onVertex == ZYLSubdTrue ? ReportAtHomologue(iv, edge) : report;
    if (atThisEnd) return atThisEnd;
  }
  ZYLSubdIntersectionVertex* report = nullptr;
  if (onVertex == ZYLSubdFalse) {
    report = dynamic_cast<ZYLSubdIntersectionVertex*>(Report(iv, ZYLSubdFalse, nullptr));
    if (!report) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3991);
  } else {
    auto* const vertex = onVertex == ZYLSubdTrue ? dynamic_cast<ZYLSubdBoundingVertex*>(iv->GetContainer()) : nullptr;
    if (!vertex || !edge) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3992);
    ZYLSubdBoundingVertex* const homologue = vertex->RetrieveHomologue(edge, this);
    if (!homologue) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3993);
    ZYLSubdBoundingVertex* const beside = homologue->GetAdjacentVertex();
    // Where the two uses meet at iv's own vertex (a seam's two uses in one
    // face), iv is among the contents met and is never its own report.
    // A closed edge alone in its loop has its other end beside the
    // homologue: what stands there is at the other end of the edge, never
    // iv's report at this one.
    const bool closedAlone = beside && beside != homologue && (beside == GetStartVertex() || beside == GetEndVertex());
    const auto here = [&](ZYLSubdIntersectionVertex* found) {
      return found && (!closedAlone || found->GetContainer() == homologue) ? found : nullptr;
    };
    const bool held = here(homologue->RetrieveAReport(iv)) != nullptr;
    const bool limits = iv->LimitsConfusion() == ZYLSubdTrue;
    ZYLCXCell* const cell = iv->GetClass();
    if (limits && held) {
      auto* const found = dynamic_cast<ZYLSubdBoundingEdge*>(edge);
      ZYLSubdConfusedEdge* const confused = found ? found->RetrieveConfusionCriteria(vertex) : nullptr;
      if (confused) report = here(RetrieveConfusionLimit(confused, homologue, edge));
      if (!report) report = here(homologue->RetrieveAReport(iv));
      if (!report) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3995);
      if (cell && report->GetClass() && report->GetClass() != cell)
        ZYLSubdAbsorbIntoModifiable(cell, report->GetClass());
    } else if (!limits && limit && limit->GetIsoDimContainer() == ZYLSubdTrue &&
               (limit->GetContainer() == homologue || (beside && !closedAlone && limit->GetContainer() == beside))) {
      if (!cell || !limit->GetClass()) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3996);
      report = limit;
      if (limit->GetClass() != cell) ZYLSubdAbsorbIntoModifiable(cell, limit->GetClass());
    } else {
      report = iv->IsReportedOn(homologue);
    }
    if (beside) beside->ManageCorner(iv, vertex, list);
  }
  iv->AddReport(report);
  return report;
}

void ZYLSubdBoundingEdge::NonManifoldReport(ZYLSubdBoundingEdge* adjacent, ZYLSubdHomogenizationTable* table1,
                                            ZYLSubdHomogenizationTable* table2, ZYLSubdArrayOccurenceP* occurrences,
                                            ZYLSubdArrayIntersectionVertexP* list) {
  if (!adjacent) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3996);
  const ZYLSubdBoolean a = ZYLSubdBoundingEdgeCouplingRelative(this, adjacent);
  ZYLCXEdgeDomain* const loop1 = RetrieveLoop();
  ZYLCXEdgeDomain* const loop2 = adjacent->RetrieveLoop();
  if (!loop1 || !loop2) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3997);
  const int32_t n = GetLowerDimContentsCount();
  if (n != adjacent->GetLowerDimContentsCount()) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3998);
  // Every check before anything changes: the tables' references, the
  // pairing's orientation, the vertices' kinds and, under the check
  // switch, their places.
  if (table1 && table2 && (table1->GetReference() != this || table2->GetReference() != adjacent))
    ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 4000);
  const bool dump = ZYLSubdBoundingEdgeCouplingDump();
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  const uint32_t tag = ZYLSubdBoundingEdgeCouplingTag(GetClass());
  if (n > 0) {
    if (dump) out << " ==========  Homogenisation NonManifold IV/IV Edge[" << tag << "] ========== \n";
    SortVerticesContents();
    adjacent->SortVerticesContents();
    const std::vector<ZYLSubdVertex*> mine = ZYLSubdBoundingEdgeCouplingLower(this);
    const std::vector<ZYLSubdVertex*> its = ZYLSubdBoundingEdgeCouplingLower(adjacent);
    std::vector<std::pair<ZYLSubdIntersectionVertex*, ZYLSubdIntersectionVertex*>> pairs;
    for (int32_t i = 0; i < n; ++i) {
      auto* const x = dynamic_cast<ZYLSubdIntersectionVertex*>(mine[static_cast<size_t>(i)]);
      auto* const y = dynamic_cast<ZYLSubdIntersectionVertex*>(
          its[static_cast<size_t>(ZYLSubdBoundingEdgeCouplingPaired(i, n, a, 3999))]);
      if (!x || !y) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 4001);
      pairs.emplace_back(x, y);
    }
    if (GetSubdDebug()->GetCheck())
      for (const auto& [x, y] : pairs) {
        const ZYLMathPoint p = ZYLSubdBoundingEdgeCouplingPoint(x);
        const ZYLMathPoint q = ZYLSubdBoundingEdgeCouplingPoint(y);
        if (p.DistanceTo(q) <= GetFactory()->GetResolution()) continue;
        out << " **************** Report Non Manifold IV/IV KO ****************\n"
            << " IV " << p.GetX() << " " << p.GetY() << " " << p.GetZ() << " incompatible avec IV " << q.GetX() << " "
            << q.GetY() << " " << q.GetZ() << "\n";
        ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 4003);
      }
    for (const auto& [x, y] : pairs) {
      x->CreateReportStructure(y, nullptr, nullptr, nullptr, nullptr);
      if (list) {
        list->Remove(x);
        list->Remove(y);
      }
    }
    loop1->SetTouched(1);
    loop2->SetTouched(1);
  }
  if (!table1 || !table2) return;
  if (dump) out << " ==========  Homogenisation NonManifold Confusion Edge[" << tag << "] ========== \n";
  ZYLSubdArrayIntersectionVertexP side1(5);
  ZYLSubdArrayIntersectionVertexP side2(5);
  table1->HomogenizeWith(table2, this, adjacent, a, &side1, &side2, list);
  table1->CleanWith(table2, this, adjacent, a, occurrences, list);
  loop1->SetTouched(1);
  loop2->SetTouched(1);
}

void ZYLSubdBoundingEdge::CheckVerticesCoupling(ZYLSubdBoolean orientation) {
  ZYLCXShell* const shell = GetParameters()->GetActiveShell();
  if (!shell) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 4006);
  auto* const curve = dynamic_cast<ZYLSubdEdgeCurve*>(this);
  ZYLSubdEdgeCurve* const adjacent = curve ? curve->GetAdjacentEdge(shell, 0) : nullptr;
  if (!adjacent) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 4007);
  ZYLKRNOutput& out = ZYLKRNOutput::GetDebugOutput();
  const uint32_t tag = ZYLSubdBoundingEdgeCouplingTag(GetClass());
  const int32_t n = GetLowerDimContentsCount();
  const int32_t m = adjacent->GetLowerDimContentsCount();
  if (n != m) {
    out << "CheckVerticesCoupling Nb disconnecteurs (" << n << " != " << m << ") incoherents sur Edge " << tag << "\n";
    ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 4009);
  }
  if (n == 0) return;
  // The check reads copies: the edges' own order is left as it is.
  std::vector<ZYLSubdVertex*> mine = ZYLSubdBoundingEdgeCouplingLower(this);
  std::vector<ZYLSubdVertex*> its = ZYLSubdBoundingEdgeCouplingLower(adjacent);
  const auto byParam = [](ZYLSubdVertex* a, ZYLSubdVertex* b) { return ZYLSubdCompareVerticesByParam(&a, &b) < 0; };
  std::stable_sort(mine.begin(), mine.end(), byParam);
  std::stable_sort(its.begin(), its.end(), byParam);
  std::vector<std::pair<ZYLSubdVertex*, ZYLSubdVertex*>> pairs;
  for (int32_t i = 0; i < n; ++i)
    pairs.emplace_back(mine[static_cast<size_t>(i)],
                       its[static_cast<size_t>(ZYLSubdBoundingEdgeCouplingPaired(i, n, orientation, 4010))]);
  for (const auto& [x, y] : pairs) {
    const ZYLMathPoint p = ZYLSubdBoundingEdgeCouplingPoint(x);
    const ZYLMathPoint q = ZYLSubdBoundingEdgeCouplingPoint(y);
    out << "CheckVerticesCoupling::DistanceTo = " << p.DistanceTo(q) << "\n";
  }
  for (const auto& [x, y] : pairs)
    if (x->GetClass() != y->GetClass()) {
      out << "CheckVerticesCoupling Check des Classes KO sur Edge " << tag << "\n";
      ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 4012);
    }
}

void ZYLSubdBoundingEdge::EliminateConfusionRedondancy2x2() {
  // A domain's pass runs this on every edge after each cutting: an edge
  // holding no vertex with anything to eliminate is left at once.
  if (!ZYLSubdBoundingEdgeCouplingHasConfusionWork(this)) return;
  ZYLSubdArrayIntersectionVertexP found(10);
  const auto eliminate = [&found](const std::vector<ZYLSubdIntersectionVertex*>& vertices) {
    for (ZYLSubdIntersectionVertex* iv : vertices)
      if (iv->GetStatus() == ZYLSubdIntersectionZero && iv->GetInter()) iv->EliminateConfusionRedondancy2x2(&found);
    // Each vertex found goes once, its twin with it.
    std::vector<ZYLSubdIntersectionVertex*> gone;
    for (int32_t i = 0; i < found.GetCount(); ++i) {
      ZYLSubdIntersectionVertex* const iv = found[i];
      if (std::find(gone.begin(), gone.end(), iv) != gone.end()) continue;
      gone.push_back(iv);
      if (ZYLSubdIntersectionVertex* twin = iv->GetInter()) gone.push_back(twin);
      iv->Destroy(nullptr);
      delete iv;
    }
    found.Flush();
  };
  std::vector<ZYLSubdIntersectionVertex*> lower;
  for (ZYLSubdVertex* vertex : ZYLSubdBoundingEdgeCouplingLower(this))
    if (auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>(vertex)) lower.push_back(iv);
  eliminate(lower);
  for (ZYLSubdBoundingVertex* end : {GetStart(), GetEnd()}) {
    std::vector<ZYLSubdIntersectionVertex*> held;
    const int32_t n = end ? end->GetIsoDimContentsCount() : 0;
    for (int32_t i = n - 1; i >= 0; --i)
      if (auto* iv = dynamic_cast<ZYLSubdIntersectionVertex*>((*end->GetIsoDimContents())[i])) held.push_back(iv);
    eliminate(held);
  }
}

ZYLSubdConfusedEdge* ZYLSubdBoundingEdge::ReportConfusion(ZYLSubdConfusedEdge* confused, ZYLSubdBoolean orientation) {
  if (!confused) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3998);
  if (orientation != ZYLSubdTrue && orientation != ZYLSubdFalse)
    ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrInvalidBoolean, 3999);
  auto* const cell = dynamic_cast<ZYLCXEdge*>(confused->GetClass());
  if (!cell) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 4000);
  ZYLSubdEdge* const container = dynamic_cast<ZYLSubdEdge*>(confused->GetContainer());
  // Each limit's report on this edge; a limit without one is reported on
  // its homologue here, which must be free. Everything is checked first.
  ZYLSubdIntersectionVertex* limits[2] = {ZYLSubdBoundingEdgeCouplingLimit(confused->GetStart()),
                                         ZYLSubdBoundingEdgeCouplingLimit(confused->GetEnd())};
  ZYLSubdIntersectionVertex* reports[2] = {};
  ZYLSubdBoundingVertex* homologues[2] = {};
  for (int i = 0; i < 2; ++i) {
    if (!limits[i]) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 4001);
    reports[i] = limits[i]->GetReport(this);
    if (reports[i]) continue;
    auto* const vertex = limits[i]->GetIsoDimContainer() == ZYLSubdTrue
                             ? dynamic_cast<ZYLSubdBoundingVertex*>(limits[i]->GetContainer())
                             : nullptr;
    if (!vertex || !container) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 4002);
    homologues[i] = vertex->RetrieveHomologue(container, this);
    ZYLSubdBoundingVertex* const beside = homologues[i] ? homologues[i]->GetAdjacentVertex() : nullptr;
    if (!homologues[i] || homologues[i]->GetIsoDimContentsCount() > 0 ||
        (beside && beside->GetIsoDimContentsCount() > 0))
      ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 4003);
  }
  for (int i = 0; i < 2; ++i) {
    if (reports[i]) continue;
    reports[i] = limits[i]->IsReportedOn(homologues[i]);
    reports[i]->AddReport(limits[i]);
  }
  auto made = std::make_unique<ZYLSubdConfusedEdge>();
  ZYLSubdConfusedEdge* const edge = made.get();
  LinkIsoDimContent(edge);
  made.release();
  edge->SetOriVsClass(static_cast<short>(
      ZYLSubdBoundingEdgeCouplingTimes(static_cast<ZYLSubdBoolean>(confused->GetOriVsClass()), orientation)));
  const ZYLSubdBoolean material = RetrieveOriVsMaterial();
  for (ZYLSubdIntersectionVertex* report : reports) report->RedressConfusionLimitsVsTopo(material, ZYLSubdTrue);
  ZYLSubdIntersectionVertex* const first = orientation == ZYLSubdTrue ? reports[0] : reports[1];
  ZYLSubdIntersectionVertex* const second = orientation == ZYLSubdTrue ? reports[1] : reports[0];
  edge->SetFeatures(RetrievePCurve(), first, second, ZYLSubdTrue);
  for (ZYLSubdIntersectionVertex* report : reports) report->RedressConfusionLimitsVsTopo(material, ZYLSubdTrue);
  confused->AdaptPOEC(edge, orientation);
  confused->SetRedondancyReference(ZYLSubdTrue);
  cell->LinkOccurence(edge);
  confused->KeepEdgeCurves(edge);
  if (ZYLSubdEdge* partner = confused->GetConfusedEdge(); partner && partner->IsIE() == ZYLSubdTrue) {
    auto* const inter = static_cast<ZYLSubdIntersectionEdge*>(partner);
    inter->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    if (ZYLSubdIntersectionEdge* twin = inter->GetInter())
      twin->SetSigns(ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
  }
  if (confused->GetMultiConfused() == ZYLSubdTrue) edge->PropagateMultiConfused(ZYLSubdTrue);
  return edge;
}

// --- redundant intersection vertices at a corner of the edge domain

void ZYLSubdBoundingEdge::EliminateIntersectionRedondancy2x2() {
  ZYLSubdBoundingVertex* first = nullptr;
  ZYLSubdBoundingVertex* second = nullptr;
  RetrieveLimitsVsEdgeDomain(&first, &second);
  if (!second) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3754);
  second->EliminateIntersectionRedondancy2x2(second->GetAdjacentVertexInEdgeDomain());
}

void ZYLSubdBoundingEdge::EliminateIntersectionRedondancy2x2FromWire() {
  ZYLSubdBoundingVertex* first = nullptr;
  ZYLSubdBoundingVertex* second = nullptr;
  RetrieveLimitsVsEdgeDomain(&first, &second);
  if (!second) ZYLSubdBoundingEdgeCouplingRaise(ZYLSubdErrAbort, 3755);
  second->EliminateIntersectionRedondancy2x2FromWire(second->GetAdjacentVertexInEdgeDomain());
}
