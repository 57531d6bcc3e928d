// The operator's cell supports, cell destruction, contents reports and
// vertex splits: the cell whose subdivision occurrence contains a cell's
// own, the isolation of a cell's occurrence, the report of an edge's
// subdivision edges' contents on each other, and the placing of a vertex
// on a face or an edge as a new intersection vertex.
#include <cstdint>

#include "ZYLBody.h"
#include "ZYLBooleanOperations.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLImposedCuttings.h"
#include "ZYLMathError.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLPointOnSurface.h"
#include "ZYLSplitEdges.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologicalBasic.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const SupportsSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLSubdCellSupports";

[[noreturn]] void SupportsRaise(int line) { ZYLSubdInternalRaise(ZYLSubdErrAbort, SupportsSource, line); }

// Gives nullptr both for a null interface and for an implementation of another class, so callers
// need a single test to refuse either.
template <class Cell, class Interface>
Cell* SupportsBehind(Interface* itf) {
  return itf ? dynamic_cast<Cell*>(itf->GetImpl()) : nullptr;
}

// The initial capacity of the occurrence arrays.
constexpr int32_t SupportsSlots = 4;
// The location codes of SplitVertex.
constexpr short SplitVertexInside = -1;
constexpr short SplitVertexOnBoundary = 0;
constexpr short SplitVertexOutside = 1;

// Prints a caught error of the engine and lets it go on.
void SupportsPrintAndRethrow() {
  // The bare throw needs an error in flight, so this may only be called from within a catch
  // handler. Errors that are not a ZYLErrorException pass on unprinted.
  try {
    throw;
  } catch (const ZYLErrorException& e) {
    ZYLBooleanPrintError(e);
    throw;
  }
}

// The clean-up of a session that failed, then the print.
void SupportsCleanPrintAndRethrow() {
  // The cleaner runs before the rethrow, so the session is already cleaned when the caller sees
  // the error. The error handled by the calling catch stays the current one, and that is the one
  // printed and thrown on.
  ZYLSubdQuietly([] { ZYLSubdBooleanCleaner(nullptr, nullptr, 1); });
  SupportsPrintAndRethrow();
}

// A new intersection vertex that nothing holds yet, deleted by the scope
// unless it is kept.
class SplitVertexScope {
 public:
  explicit SplitVertexScope(ZYLSubdIntersectionVertex* vertex) : _vertex(vertex) {}
  ~SplitVertexScope() {
    // This may run while another error unwinds the stack, where an exception leaving a destructor
    // would end the program.
    if (_vertex) ZYLSubdQuietly([this] { Destroy(); });
  }
  SplitVertexScope(const SplitVertexScope&) = delete;
  SplitVertexScope& operator=(const SplitVertexScope&) = delete;
  ZYLSubdIntersectionVertex* Get() const { return _vertex; }
  void Keep() { _vertex = nullptr; }
  // Must not be called after Keep or a second time, since the vertex is used without a null test.
  // The pointer is cleared before Isolate, so if Isolate throws, the destructor does not try the
  // same vertex again.
  void Destroy() {
    ZYLSubdIntersectionVertex* vertex = _vertex;
    _vertex = nullptr;
    vertex->Isolate();
    delete vertex;
  }

 private:
  ZYLSubdIntersectionVertex* _vertex;
};

}  // namespace

// A vertex or an edge asks for the occurrence that contains it and takes that occurrence's cell; a
// face or a volume gets a cell directly. A null restricting is passed on as null, and a null
// result means that no support was found.
ZYLCell* ZYLTopologicalOperator::GetCellSupport(ZYLCell* cell, ZYLCell* restricting, int& info) {
  try {
    auto* concrete = SupportsBehind<ZYLCXCell>(cell);
    if (!concrete) SupportsRaise(__LINE__);
    auto* within = SupportsBehind<ZYLCXCell>(restricting);
    ZYLCXCell* support = nullptr;
    if (ZYLCXVertex* vertex = concrete->CastToVertex()) {
      ZYLSubdOccurence* container = vertex->RetrieveContainer(within, &info);
      support = container ? container->GetClass() : nullptr;
    } else if (ZYLCXEdge* edge = concrete->CastToEdge()) {
      ZYLSubdOccurence* container = edge->RetrieveContainer(within, &info);
      support = container ? container->GetClass() : nullptr;
    } else if (auto* face = dynamic_cast<ZYLCXFace*>(concrete)) {
      // Faces and volumes lie in no container: their own query refuses.
      support = face->RetrieveContainer(within, &info);
    } else if (auto* volume = dynamic_cast<ZYLCXVolume*>(concrete)) {
      support = volume->RetrieveContainer(within, &info);
    }
    return support ? support->GetCellInterface() : nullptr;
  } catch (...) {
    SupportsPrintAndRethrow();
  }
  // The handler above rethrows, so control does not get here; the function it calls is not marked
  // noreturn, hence the return.
  return nullptr;
}

// The :: in the call picks the free function of the same name. Without it the call would find this
// member again and recurse without end.
void ZYLTopologicalOperator::GetAllCellSupports(ZYLCell* cell, ZYLListPtrZYLCell& supports, int faceless) {
  try {
    ::GetAllCellSupports(cell, supports, faceless);
  } catch (...) {
    SupportsPrintAndRethrow();
  }
}

void ZYLTopologicalOperator::ReportContents(ZYLEdge* edge) {
  // 1.
  ZYLCXBody* creation = GetCreationBodyOfLastCentury("ReportContents/Edge");
  auto* concrete = SupportsBehind<ZYLCXEdge>(edge);
  // The creation body needs its interface as well, because the end vertices are touched with it in
  // the last step.
  if (!concrete || !creation || !creation->GetBodyInterface()) SupportsRaise(__LINE__);
  // 2.
  ZYLSubdArrayOccurenceP modelisable(SupportsSlots), cutting(SupportsSlots);
  GetModelisableAndCuttingSubdEdges(concrete, modelisable, cutting);
  for (ZYLSubdArrayOccurenceP* list : {&cutting, &modelisable})
    for (int32_t i = 0; i < list->GetCount(); ++i)
      ReportOnModelisableAndCuttingEdges(edge, static_cast<ZYLSubdEdge*>((*list)[i]), ZYLSubdTrue, ZYLSubdFalse);
  // 3.
  ZYLCXVertex *start = nullptr, *end = nullptr;
  concrete->GetVerticesImpl(&start, &end);
  // An end may be null and is then passed over; only a vertex that CalculateTouched reports as
  // touched is marked in the creation body.
  for (ZYLCXVertex* vertex : {start, end})
    if (vertex && vertex->CalculateTouched() == ZYLSubdTrue) vertex->Touch(creation->GetBodyInterface());
}

void ZYLTopologicalOperator::DestroyCell(ZYLCell* cell) {
  try {
    auto* concrete = SupportsBehind<ZYLCXCell>(cell);
    ZYLSubdOccurence* occurrence = ::GetOccurence(concrete);
    // A cell without a subdivision occurrence is an error here, not a cell that is already gone.
    if (!occurrence) ZYLThrowOnNullPointer(SupportsSource, __LINE__);
    GetParameters()->SetSubdSession(ZYLSubdTrue);
    occurrence->Isolate();
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
  } catch (...) {
    SupportsCleanPrintAndRethrow();
  }
}

// Makes a trial occurrence of the vertex at the point, lets the face's surface classify it, and
// keeps it unless it falls outside. On an error raised before the classification, location is left
// as the caller passed it.
void ZYLTopologicalOperator::SplitVertex(ZYLBody* body, ZYLFace* face, ZYLVertex* vertex, ZYLPointOnSurface* point,
                                         short& location) {
  try {
    // 1.
    auto* cxBody = SupportsBehind<ZYLCXBody>(body);
    auto* cxFace = SupportsBehind<ZYLCXFace>(face);
    auto* cxVertex = SupportsBehind<ZYLCXVertex>(vertex);
    if (!cxBody || !cxFace || !cxVertex || !point) SupportsRaise(__LINE__);
    // The face is activated in the body first; its subdivision face is only asked for afterwards.
    cxFace->Activate(cxBody, 1);
    ZYLSubdFace* subdFace = cxFace->GetSubdFace();
    if (!subdFace) SupportsRaise(__LINE__);
    // 2.
    SplitVertexScope made(ZYLSubdIntersectionVertex::CreateNonZero(point, nullptr, ZYLSubdLocationNoGeometry));
    made.Get()->ResetConfusionZone();
    made.Get()->SetTopoStatus(ZYLSubdTopoRedressed);
    // The trial vertex is tied to the concrete vertex before its position is known, so dropping it
    // means isolating it first, which Destroy does.
    cxVertex->LinkOccurence(made.Get());
    // 3.
    switch (made.Get()->IsPositionnedByFaceSurface(subdFace)) {
      case ZYLSubdPosIn:
        location = SplitVertexInside;
        made.Keep();
        break;
      case ZYLSubdPosBoundary:
        location = SplitVertexOnBoundary;
        made.Keep();
        break;
      case ZYLSubdPosOut:
        location = SplitVertexOutside;
        made.Destroy();
        break;
      default:
        SupportsRaise(__LINE__);
    }
  } catch (...) {
    // The scope inside the try block has ended by now, so a vertex that was not kept is already
    // deleted when the session is cleaned.
    SupportsCleanPrintAndRethrow();
  }
}

// Works as the face version does, but classifies against the limits of the edge's leader; a vertex
// that stays is also linked to that leader, and the edge is marked touched.
void ZYLTopologicalOperator::SplitVertex(ZYLBody* body, ZYLEdge* edge, ZYLVertex* vertex, ZYLPointOnEdgeCurve* point,
                                         short& location) {
  try {
    // 1.
    auto* cxBody = SupportsBehind<ZYLCXBody>(body);
    auto* cxEdge = SupportsBehind<ZYLCXEdge>(edge);
    auto* cxVertex = SupportsBehind<ZYLCXVertex>(vertex);
    if (!cxBody || !cxEdge || !cxVertex || !point) SupportsRaise(__LINE__);
    cxBody->Activate();
    ZYLSubdEdge* leader = cxEdge->RetrieveLeaderEdge();
    if (!leader) SupportsRaise(__LINE__);
    // 2.
    ZYLSubdBoundingVertex* first = leader->GetStart();
    ZYLSubdBoundingVertex* last = leader->GetEnd();
    if (!first || !last) SupportsRaise(__LINE__);
    ZYLPointOnEdgeCurve* start = first->RetrievePOEC();
    ZYLPointOnEdgeCurve* end = last->RetrievePOEC();
    SplitVertexScope made(
        ZYLSubdIntersectionVertex::CreateNonZero(point, leader->GetSupportCurve(), ZYLSubdLocationNoGeometry));
    made.Get()->ResetConfusionZone();
    made.Get()->SetTopoStatus(ZYLSubdTopoRedressed);
    cxVertex->LinkOccurence(made.Get());
    // The support is adapted with the points of the leader's two ends before the location is
    // asked, as the location is relative to the relimited support.
    made.Get()->AdaptSupport(ZYLSubdTrue, start, end);
    // 3.
    const ZYLSubdLocationOnSupport where = made.Get()->GetLocationVsEdgeRelimitedSupport();
    // An outside vertex leaves the edge as it was: neither the link to the leader nor the touched
    // marks below are made.
    if (where == ZYLSubdLocationOutside) {
      location = SplitVertexOutside;
      made.Destroy();
      return;
    }
    if (where == ZYLSubdLocationStart || where == ZYLSubdLocationEnd) location = SplitVertexOnBoundary;
    else if (where == ZYLSubdLocationInside) location = SplitVertexInside;
    else SupportsRaise(__LINE__);
    // The link is made while the scope still owns the vertex, so a failure here deletes it. Keep
    // comes after the link has succeeded.
    made.Get()->SetFullLink(leader);
    made.Keep();
    cxEdge->SetTouched(1);
    // The domain is marked only when the leader is a bounding edge that has an edge domain;
    // otherwise the mark on the edge is all.
    if (auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(leader))
      if (ZYLCXEdgeDomain* domain = bounding->RetrieveEdgeDomain()) domain->SetTouched(1);
  } catch (...) {
    SupportsCleanPrintAndRethrow();
  }
}
