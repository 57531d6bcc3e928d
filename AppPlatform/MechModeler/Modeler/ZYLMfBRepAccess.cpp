/*
 * Wraps cells of a part's body, together with the feature they were picked on, in counted objects
 * that answer questions about origin, neighbours, sharpness and history. The decode functions, the
 * neighbour search and the history queries all build their answers through MfNewAccess, so each
 * cell returned becomes an access of its own with its own scope. Questions that need the part
 * start from the scope feature, go to its container and from there to the report history. History
 * questions then turn bodies into report indexes, and a decode session follows cells between two
 * indexes. An access stores only its cells, scope and dimension, fixed at construction; bodies and
 * reports are looked up again on each call.
 */
#include "ZYLMfBRepAccess.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttribute.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLTopIterators.h"
#include "ZYLTopSharpness.h"

ZYLDefineInterface(ZYLIBRepAccess, {0x5b81d3c1, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x21}});
ZYLDefineInterface(ZYLIRSur, {0x5b81d3c2, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x22}});
ZYLDefineInterface(ZYLIREdge, {0x5b81d3c3, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x23}});

namespace {

constexpr int MfAccessEdgeDimension = 1;
constexpr int MfAccessFaceDimension = 2;
// Continuities up to this one make a sharp junction (0 unknown, 1 sharp);
// smooth, G1 and G2 are above it (ZYLTopSharpness).
constexpr int MfAccessContinuitySharp = 1;

// The cast gives null for a null object or another class, which answers 0. An access without cells
// keeps dimension -1, so it matches neither faces nor edges.
int MfAccessOfDimension(ZYLBaseUnknown* iObject, int iDimension) {
  auto* access = dynamic_cast<ZYLMfBRepAccess*>(iObject);
  return access && access->GetDimension() == iDimension ? 1 : 0;
}
int MfAccessOnFaces(ZYLBaseUnknown* iObject, const IID*) { return MfAccessOfDimension(iObject, MfAccessFaceDimension); }
int MfAccessOnEdges(ZYLBaseUnknown* iObject, const IID*) { return MfAccessOfDimension(iObject, MfAccessEdgeDimension); }

// The part container of a feature (empty outside a part).
ZYLIPrtContainer_var MfAccessPartOf(const ZYLISpecObject_var& iFeature) {
  // Each step is tested because the next one dereferences it. The handler built from the container
  // is itself empty when the container does not offer the part interface, so callers test the
  // result before using it.
  ZYLSpecObject* feature = iFeature ? iFeature->GetSpecObject() : nullptr;
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  return container ? ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(container)) : ZYLIPrtContainer_var();
}

// The first result body of a feature (null when none).
ZYLBody* MfAccessBodyOf(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return nullptr;
  // The list comes back by pointer and is owned here, hence the unique_ptr. These lists count from
  // 1, so [1] is the first body and the size test must come first.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(iFeature->GetImplementationValue("ZYLBody"));
  if (!bodies || bodies->Size() == 0) return nullptr;
  return dynamic_cast<ZYLBody*>(static_cast<ZYLBaseUnknown*>((*bodies)[1]));
}

// A new access as ZYLIBRepAccess, one reference for the caller.
ZYLIBRepAccess* MfNewAccess(std::vector<ZYLCell*> iCells, const ZYLISpecObject_var& iScope) {
  // Reference count: the new object starts with one reference, QueryInterface adds one for the
  // answer, and Release drops the first, which leaves exactly one for the caller. Releasing before
  // the query would destroy the object.
  auto* access = new ZYLMfBRepAccess(std::move(iCells), iScope);
  void* answer = nullptr;
  access->QueryInterface(IID_ZYLIBRepAccess, &answer);
  access->Release();
  return static_cast<ZYLIBRepAccess*>(answer);
}

}  // namespace

ZYLImplementClass(ZYLMfBRepAccess, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "MechModeler");
ZYLBindInterface(ZYLIBRepAccess, ZYLMfBRepAccess);
// The surface and edge interfaces are bound under a condition: the predicate looks at the object's
// dimension, so a face access answers ZYLIRSur and not ZYLIREdge, and an edge access the reverse.
ZYLBindInterfaceIf(ZYLIRSur, ZYLMfBRepAccess, &MfAccessOnFaces);
ZYLBindInterfaceIf(ZYLIREdge, ZYLMfBRepAccess, &MfAccessOnEdges);
ZYLBindInterface(ZYLIFeaturize, ZYLMfBRepAccess);

ZYLMfBRepAccess::ZYLMfBRepAccess() = default;

ZYLMfBRepAccess::ZYLMfBRepAccess(std::vector<ZYLCell*> iCells, const ZYLISpecObject_var& iScope)
    : _cells(std::move(iCells)), _scope(iScope) {
  // Nulls go first, because the dimension is read from the front cell. If nothing is left,
  // _dimension stays -1; a dimension of 1 or 2 therefore proves that _cells is not empty, which
  // GetEdgeType relies on.
  std::erase(_cells, nullptr);
  if (!_cells.empty()) _dimension = _cells.front()->GetDimension();
}

ZYLMfBRepAccess::~ZYLMfBRepAccess() = default;

void ZYLMfBRepAccess::GetCells(ZYLListPtrZYLCell& oCells) {
  for (ZYLCell* cell : _cells) oCells.Append(cell);
}

// The scope's own result wins, so an access picked on an earlier feature keeps that feature's body
// even after later features have changed the part. The current body serves only when the scope has
// no result.
ZYLBody* ZYLMfBRepAccess::GetBody() const {
  if (ZYLBody* body = MfAccessBodyOf(_scope)) return body;
  ZYLIPrtContainer_var part = MfAccessPartOf(_scope);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  return history ? history->GetCurrentBody() : nullptr;
}

ZYLISpecObject_var ZYLMfBRepAccess::GetFeature() {
  ZYLIPrtContainer_var part = MfAccessPartOf(_scope);
  ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  ZYLSpecObject* feature = _scope ? _scope->GetSpecObject() : nullptr;
  if (!history || !feature || _cells.empty()) return ZYLISpecObject_var();
  try {
    // Naming the first cell against the history yields the name of the feature that created it,
    // which is then looked up in the scope's container. Other cells of the access have no
    // influence.
    const ZYLMfBRepName name = ZYLMfFeaturize(_cells.front(), *history);
    return ZYLISpecObject_var(ZYLMfFeatureNamed(feature->GetFeatContainer(), name.feature));
  } catch (ZYLErrorException&) {
    // A cell no report created has no creating feature.
    return ZYLISpecObject_var();
  }
}

ZYLListPtrZYLIBRepAccess* ZYLMfBRepAccess::GetNeighbours(ZYLIGeometricalElement* iScope, int iDimension, int) {
  auto neighbours = std::make_unique<ZYLListPtrZYLIBRepAccess>();
  // A given element replaces the access's own scope entirely: if it leads to no feature, the scope
  // is empty and a search for faces finds no body.
  ZYLISpecObject_var scope = iScope ? ZYLISpecObject_var(ZYLSpecObjectOf(iScope)) : _scope;
  std::vector<ZYLCell*> found;
  // The set filters repeats while the vector keeps the order met. For two four-sided faces sharing
  // one edge, the search meets 8 edges and returns 7.
  std::unordered_set<ZYLCell*> seen;
  if (iDimension == MfAccessEdgeDimension && _dimension == MfAccessFaceDimension) {
    ZYLListPtrZYLCell edges;
    for (ZYLCell* face : _cells) {
      edges.RemoveAll();
      face->GetBoundingCells(edges, MfAccessEdgeDimension);
      for (int i = 1; i <= edges.Size(); ++i)
        if (seen.insert(edges[i]).second) found.push_back(edges[i]);
    }
  } else if (iDimension == MfAccessFaceDimension && _dimension == MfAccessEdgeDimension) {
    // An access without cells is built just to apply GetBody's choice of body to the requested
    // scope, which may differ from this access's own.
    ZYLMfBRepAccess inScope({}, scope);
    ZYLBody* body = inScope.GetBody();
    for (ZYLCell* edge : _cells) {
      // An edge does not know its faces by itself; they are searched within the given body.
      // Without a body the iterator is null and the loop ends at once.
      std::unique_ptr<ZYLBoundedCellsIterator> faces(body ? edge->CreateBoundedCellsIterator(body) : nullptr);
      while (ZYLCell* face = faces ? faces->Next() : nullptr)
        if (face->GetDimension() == MfAccessFaceDimension && seen.insert(face).second) found.push_back(face);
    }
  }
  // Neighbours carry the scope used for the search, so later questions on them start from the same
  // feature.
  for (ZYLCell* cell : found) neighbours->Append(MfNewAccess({cell}, scope));
  return neighbours.release();
}

int ZYLMfSameCells(const std::vector<ZYLCell*>& iFirst, const std::vector<ZYLCell*>& iSecond) {
  // Empty lists never match, not even each other. Otherwise order and repeats are ignored: {a, a,
  // b} and {b, a} are the same.
  if (iFirst.empty() || iSecond.empty()) return 0;
  const std::unordered_set<ZYLCell*> first(iFirst.begin(), iFirst.end());
  const std::unordered_set<ZYLCell*> second(iSecond.begin(), iSecond.end());
  return first == second ? 1 : 0;
}

// The other access is read through its interface, so it need not be a ZYLMfBRepAccess. Cells are
// compared by pointer and scopes are left out: one face picked on two features counts as the same.
int ZYLMfBRepAccess::IsSame(ZYLIBRepAccess* iOther) {
  if (!iOther) return 0;
  ZYLListPtrZYLCell cells;
  iOther->GetCells(cells);
  std::vector<ZYLCell*> other;
  for (int i = 1; i <= cells.Size(); ++i) other.push_back(cells[i]);
  return ZYLMfSameCells(_cells, other);
}

int ZYLMfBRepAccess::GetEdgeType() {
  ZYLBody* body = GetBody();
  // Only the first edge is classified. The dimension test comes before front(), since it
  // guarantees that there is a cell.
  auto* edge = _dimension == MfAccessEdgeDimension ? dynamic_cast<ZYLEdge*>(_cells.front()) : nullptr;
  if (!body || !edge) return ZYLMfEdgeOther;
  std::vector<ZYLFace*> faces;
  std::unique_ptr<ZYLBoundedCellsIterator> bounded(edge->CreateBoundedCellsIterator(body));
  // Faces are collected without repeats, so a face met twice along the same edge counts once; such
  // an edge has 1 distinct face and is answered as ZYLMfEdgeOther.
  while (ZYLCell* cell = bounded ? bounded->Next() : nullptr)
    if (auto* face = dynamic_cast<ZYLFace*>(cell);
        face && std::find(faces.begin(), faces.end(), face) == faces.end())
      faces.push_back(face);
  if (faces.size() != 2) return ZYLMfEdgeOther;
  ZYLTopSharpness sharpness;
  edge->EvalGlobalSharpness(faces[0], faces[1], sharpness);
  // An unknown continuity (0) is at or below the limit of 1 and is therefore reported as sharp,
  // not as other.
  return sharpness.GetContinuity() <= MfAccessContinuitySharp ? ZYLMfEdgeSharp : ZYLMfEdgeSmooth;
}

int ZYLMfResultReportOf(const ZYLISpecObject_var& iFeature, const ZYLMfReportHistory*& oHistory) {
  ZYLIPrtContainer_var part = MfAccessPartOf(iFeature);
  // The history is handed out before the body is checked, so a caller can receive a valid history
  // along with -1. Test the index as well as the pointer.
  oHistory = part ? part->GetBRepContainer() : nullptr;
  ZYLBody* body = oHistory ? MfAccessBodyOf(iFeature) : nullptr;
  if (!body) return -1;
  // The shared pointer is declared in the same scope as the use of the session reference, so
  // whatever it holds lives as long as that use.
  std::shared_ptr<ZYLMfDecodeSession> held;
  return ZYLMfDecodeSession::For(*oHistory, held).ReportOfResult(body);
}

ZYLListPtrZYLIBRepAccess* ZYLMfNewAccesses(const std::vector<ZYLCell*>& iCells, const ZYLISpecObject_var& iScope) {
  auto accesses = std::make_unique<ZYLListPtrZYLIBRepAccess>();
  // Null cells are skipped, so the list can be shorter than the input and positions in the two
  // need not correspond.
  for (ZYLCell* cell : iCells)
    if (cell) accesses->Append(MfNewAccess({cell}, iScope));
  return accesses.release();
}

namespace {

// The history of the access and the report index of its own faces' body
// (its scope's result, else the current body's report); -1 when none.
int MfAccessOwnReport(const ZYLMfBRepAccess& iAccess, const ZYLISpecObject_var& iScope,
                      const ZYLMfReportHistory*& oHistory) {
  ZYLIPrtContainer_var part = MfAccessPartOf(iScope);
  oHistory = part ? part->GetBRepContainer() : nullptr;
  if (!oHistory) return -1;
  std::shared_ptr<ZYLMfDecodeSession> held;
  // Differs from ZYLMfResultReportOf in the body it looks up: GetBody can fall back to the current
  // body, so an access whose scope has no result still gets a starting report.
  return ZYLMfDecodeSession::For(*oHistory, held).ReportOfResult(iAccess.GetBody());
}

}  // namespace

int ZYLMfBRepAccess::IsOnResultOf(const ZYLISpecObject_var& iFeature) {
  // Body and history both come from the feature asked about, not from the access's scope. One cell
  // outside that body is enough to answer 0, and an access without cells answers 0 too.
  ZYLBody* body = MfAccessBodyOf(iFeature);
  ZYLIPrtContainer_var part = MfAccessPartOf(iFeature);
  const ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  if (_cells.empty() || !body || !history) return 0;
  std::shared_ptr<ZYLMfDecodeSession> held;
  const ZYLMfDecodeSession& session = ZYLMfDecodeSession::For(*history, held);
  for (ZYLCell* cell : _cells)
    if (!session.IsCellOf(cell, body)) return 0;
  return 1;
}

namespace {

// The cells of the access followed to the result of the feature: back
// (ancestors) or forward (descendants), as accesses picked on the feature.
ZYLListPtrZYLIBRepAccess* MfAccessFollowed(const ZYLMfBRepAccess& iAccess, const ZYLISpecObject_var& iScope,
                                           const ZYLISpecObject_var& iFeature, bool iBack) {
  const ZYLMfReportHistory* history = nullptr;
  const int from = MfAccessOwnReport(iAccess, iScope, history);
  const ZYLMfReportHistory* featureHistory = nullptr;
  const int to = ZYLMfResultReportOf(iFeature, featureHistory);
  // Report indexes mean something only within one history, so a feature of another part is turned
  // away here. The answer is a new empty list rather than null, which the caller owns like a
  // filled one.
  if (!history || history != featureHistory || from < 0 || to < 0) return new ZYLListPtrZYLIBRepAccess;
  std::shared_ptr<ZYLMfDecodeSession> held;
  const ZYLMfDecodeSession& session = ZYLMfDecodeSession::For(*history, held);
  // The cells found lie on the result of iFeature, so the new accesses take it as their scope
  // instead of the scope of the starting access.
  return ZYLMfNewAccesses(iBack ? session.Ancestors(iAccess.Cells(), from, to)
                                : session.Descendants(iAccess.Cells(), from, to),
                          iFeature);
}

}  // namespace

ZYLListPtrZYLIBRepAccess* ZYLMfBRepAccess::GetAncestors(const ZYLISpecObject_var& iFeature) {
  return MfAccessFollowed(*this, _scope, iFeature, true);
}

ZYLListPtrZYLIBRepAccess* ZYLMfBRepAccess::GetDescendants(const ZYLISpecObject_var& iFeature) {
  return MfAccessFollowed(*this, _scope, iFeature, false);
}

ZYLListPtrZYLIBRepAccess* ZYLMfBRepAccess::GetSeenAs() {
  const ZYLMfReportHistory* history = nullptr;
  const int from = MfAccessOwnReport(*this, _scope, history);
  if (!history || from < 0) return new ZYLListPtrZYLIBRepAccess;
  std::shared_ptr<ZYLMfDecodeSession> held;
  const ZYLMfDecodeSession& session = ZYLMfDecodeSession::For(*history, held);
  // The target is the report of the part's current body, so the cells are followed forward from
  // their own report up to the latest state.
  const int current = session.ReportOfResult(history->GetCurrentBody());
  if (current < 0) return new ZYLListPtrZYLIBRepAccess;
  // _scope needs no test here: a non-null history was reached through it, so it is set.
  ZYLSpecObject* feature = _scope->GetSpecObject();
  ZYLISpecObject_var on(ZYLMfFeatureNamed(feature ? feature->GetFeatContainer() : nullptr,
                                          history->GetReport(current)->GetFeature()));
  // The accesses are scoped on the feature that made the current body; if its name is not found in
  // the container, they keep the original scope.
  return ZYLMfNewAccesses(session.Descendants(_cells, from, current), on ? on : _scope);
}

ZYLISpecObject_var ZYLMfBRepAccess::Featurize(int iMode) {
  ZYLSpecObject* feature = _scope ? _scope->GetSpecObject() : nullptr;
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  // The factory is an interface of the part container. The handler stays empty when there is no
  // container or it does not offer the factory, and the next line then gives up.
  ZYLIMfBRepFactory_var factory(container ? static_cast<ZYLBaseUnknown*>(container) : nullptr);
  if (!factory || _cells.empty()) return ZYLISpecObject_var();
  try {
    // A mode other than MfTemporaryBody is passed on as MfPermanentBody, so an unexpected value
    // cannot reach the factory.
    return factory->CreateBRepFeature(_cells.front(), iMode == MfTemporaryBody ? MfTemporaryBody : MfPermanentBody);
  } catch (ZYLErrorException&) {
    // A cell no report created cannot be named.
    return ZYLISpecObject_var();
  }
}

ZYLISpecObject_var ZYLMfBRepAccess::Featurize(const ZYLISpecObject_var& iRelativeTo, int iMode) {
  // Without a reference feature this is the plain form, which names the cell on the current body.
  if (!iRelativeTo) return Featurize(iMode);
  ZYLSpecObject* feature = _scope ? _scope->GetSpecObject() : nullptr;
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIMfBRepFactory_var factory(container ? static_cast<ZYLBaseUnknown*>(container) : nullptr);
  if (!factory || _cells.empty()) return ZYLISpecObject_var();
  try {
    return factory->CreateBRepFeature(_cells.front(), iRelativeTo,
                                      iMode == MfTemporaryBody ? MfTemporaryBody : MfPermanentBody);
  } catch (ZYLErrorException&) {
    // A cell no report created, or created after that feature's report.
    return ZYLISpecObject_var();
  }
}

ZYLIBRepAccess* ZYLBRepDecode(ZYLCell* iCell, ZYLIGeometricalElement* iScope) {
  if (!iCell) return nullptr;
  // A null element leaves the access without scope: it still gives its cells, neighbouring edges
  // and sameness, but has no body, creating feature or history.
  ZYLISpecObject_var scope = iScope ? ZYLISpecObject_var(ZYLSpecObjectOf(iScope)) : ZYLISpecObject_var();
  return MfNewAccess({iCell}, scope);
}

ZYLIBRepAccess* ZYLBRepDecodeInScope(ZYLGeoFactory*, ZYLCell* iCell, const ZYLISpecObject_var& iScope) {
  if (!iCell) return nullptr;
  return MfNewAccess({iCell}, iScope);
}

ZYLListPtrZYLIBRepAccess* ZYLBRepDecodeContextual(const ZYLISpecObject_var& iFeature, ZYLBaseUnknown* iFirst,
                                                  ZYLBaseUnknown* iSecond) {
  auto faces = std::make_unique<ZYLListPtrZYLIBRepAccess>();
  // The handlers ask each object for its B-rep interface; a null handler means the reference is
  // missing or is not a B-rep, and the list returned is empty.
  ZYLIMfBRep_var first(iFirst), second(iSecond);
  ZYLSpecObject* feature = iFeature ? iFeature->GetSpecObject() : nullptr;
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(container ? static_cast<ZYLBaseUnknown*>(container) : nullptr);
  const ZYLMfReportHistory* history = part ? part->GetBRepContainer() : nullptr;
  if (!first || !second || !history) return faces.release();
  // Faces are found by name, not by geometry: the feature's name and the printable names of both
  // references are matched against the history. An access is made for each face, with the feature
  // as its scope.
  for (ZYLCell* face : ZYLMfFacesGeneratedBetween(iFeature->GetName().ConvertToChar(),
                                                  first->GetPrintableName().ConvertToChar(),
                                                  second->GetPrintableName().ConvertToChar(), *history))
    faces->Append(MfNewAccess({face}, iFeature));
  return faces.release();
}

