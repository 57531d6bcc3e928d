/*
 * Implements the subdivision face that lies on a surface: how it is separated from another
 * occurrence, positioned, cloned, cut and destroyed. Separate, Position, AskForPosition and
 * Smartify dispatch twice: each calls back the other occurrence with this face, so that the pair
 * of kinds picks the code. When both are face surfaces, separation intersects them, then
 * disconnects the called one into pieces. DisconnectInterior cuts the face on its edges, and like
 * SimplifyConfusion it records the change in the session's journal when faces are journalled.
 * BuildCutEdges supplies the twin edges that CreateGraphObjects turns into bars.
 */
#include "ZYLSubdFaceSurface.h"

#include "ZYLCell.h"

#include <memory>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCXDomain.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdFaceSurfaceSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\FaceSurface";

// The line reported is a fixed number given by each caller, not __LINE__, so editing this code
// does not move it.
[[noreturn]] void ZYLSubdFaceSurfaceRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdFaceSurfaceSource, line); }

// The journal of the session when faces are journalled, else null.
ZYLKRNJournalList* ZYLSubdFaceSurfaceJournal() {
  ZYLSubdParameters* parameters = GetParameters();
  return parameters->GetFaceJournalling() == ZYLSubdTrue ? parameters->GetJournal() : nullptr;
}

}  // namespace

ZYLSubdFaceSurface::ZYLSubdFaceSurface(const ZYLSubdFaceSurface&) : ZYLSubdBoundingFace() {
  ZYLSubdFaceSurfaceRaise(ZYLSubdErrCopyOrEqualOpIllegal, 40);
}

ZYLSubdFaceSurface& ZYLSubdFaceSurface::operator=(const ZYLSubdFaceSurface&) {
  ZYLSubdFaceSurfaceRaise(ZYLSubdErrCopyOrEqualOpIllegal, 44);
}

// A face is modifiable unless its class cell is frozen; without a class cell it raises.
// SimplifyConfusion asks this of the confused face before destroying it.
ZYLSubdBoolean ZYLSubdFaceSurface::IsModifiable() {
  ZYLCXCell* face = GetClass();
  if (!face) ZYLSubdFaceSurfaceRaise(ZYLSubdErrLinkBroken, 49);
  return face->IsFrozen() ? ZYLSubdFalse : ZYLSubdTrue;
}

void ZYLSubdFaceSurface::Isolate() {
  GetDomains().SubdIsolate(0);
  ZYLSubdBoundingFace::Isolate();
}

// Unlinks the face but does not free it: the delete is left to the caller, as in
// SimplifyConfusion. A face without domains raises before anything changes. The loops are walked
// in a list gathered beforehand, so changes to the domains do not disturb the walk.
void ZYLSubdFaceSurface::Destroy(ZYLSubdArrayOccurenceP*) {
  if (GetDomains().Size() < 1) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 59);
  // Frozen loops are left alone.
  for (ZYLCXLoop* loop : ZYLSubdFaceSurfaceLoops(GetDomains()))
    if (!loop->IsFrozen()) loop->Destroy(nullptr);
  Isolate();
}

// The occurrence separated is other, and pieces receives its results, not this face's. When the
// answer is Replaced, other is isolated and deleted here, so the caller must drop its pointer.
void ZYLSubdFaceSurface::Separate(ZYLSubdOccurence* other, ZYLSubdArrayOccurenceP* pieces) {
  if (!other) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 68);
  if (other->IsSeparatedByFaceSurface(this, pieces) == ZYLSubdStatusReplaced) {
    other->Isolate();
    delete other;
  }
}

// Both faces are intersected and have their touched state and hermetic links updated, but only
// this one is disconnected. The status returned tells Separate whether to delete this face.
ZYLSubdStatus ZYLSubdFaceSurface::IsSeparatedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdArrayOccurenceP* pieces) {
  constexpr int32_t scratchGrowth = 5;
  auto* other = dynamic_cast<ZYLSubdFaceSurface*>(by);
  if (!other) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 76);
  // Needed only for the call to IntersectTopology; its contents are dropped on return.
  ZYLSubdArrayOccurenceP scratch(scratchGrowth);
  IntersectTopology(other, &scratch);
  UpdateTouched();
  other->UpdateTouched();
  other->Dishermetise();
  Dishermetise();
  return Disconnect(pieces);
}

ZYLSubdStatus ZYLSubdFaceSurface::IsSeparatedByEdgeCurve(ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*) {
  ZYLTopRaise(new ZYLSubdFSSeparatedByECIntError(ZYLSubdErrCopyOrEqualOpIllegal), ZYLSubdFaceSurfaceSource, 82);
}

void ZYLSubdFaceSurface::Position(ZYLSubdOccurence* other, ZYLSubdPosition& position) {
  if (!other) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 86);
  position = other->IsPositionnedByFaceSurface(this);
}

void ZYLSubdFaceSurface::AskForPosition(ZYLSubdOccurence* other, ZYLSubdPosition& position) {
  if (!other) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 91);
  position = other->IsAskedForPositionByFaceSurface(this);
}

// The two results are passed crosswise because the callee's "mine" is the caller's "its". For
// a.Smartify(b, mine, its) with b a face surface, b stores itself in the caller's its and a in the
// caller's mine.
void ZYLSubdFaceSurface::Smartify(ZYLSubdOccurence* other, ZYLSubdOccurence*& mine, ZYLSubdOccurence*& its) {
  if (!other) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 96);
  other->IsSmartifiedByFaceSurface(this, its, mine);
}

void ZYLSubdFaceSurface::IsSmartifiedByEdgeCurve(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine,
                                                 ZYLSubdOccurence*& its) {
  mine = this;
  its = by;
}

void ZYLSubdFaceSurface::IsSmartifiedByFaceSurface(ZYLSubdOccurence* by, ZYLSubdOccurence*& mine,
                                                   ZYLSubdOccurence*& its) {
  mine = this;
  its = by;
}

// A null array and null entries are skipped. The flag given by the caller is ignored:
// CleanBoundaryTwin always gets ZYLSubdFalse.
void ZYLSubdFaceSurface::CleanCompatibleResults(ZYLSubdArrayOccurenceP* results, ZYLSubdBoolean) {
  if (!results) return;
  for (int32_t i = 0; i < results->GetCount(); ++i)
    if (ZYLSubdOccurence* result = (*results)[i]) result->CleanBoundaryTwin(ZYLSubdFalse);
}

// The clone shares the support surface, both orientations and the two shells, but no loop is
// copied. It is made in the active body, which must exist.
ZYLSubdOccurence* ZYLSubdFaceSurface::CloneSelf() {
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  auto* mine = dynamic_cast<ZYLCXFace*>(GetClass());
  if (!body || !mine) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 123);
  ZYLCXFace* face = body->CreateFaceInContainer();
  ZYLSubdFaceSurface* clone = face ? face->GetSubdFace() : nullptr;
  if (!clone) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 126);
  clone->AttachSurface(GetSupportSurface());
  face->SetGeometryOrientationFrom(mine);
  clone->SetOriVsClass(GetOriVsClass());
  clone->SetShells(GetLeftShell(), GetRightShell());
  return clone;
}

// Copies nothing from this face's own loops: a new loop is created in the active body and
// returned.
ZYLCXLoop* ZYLSubdFaceSurface::CloneBoundary() {
  constexpr short ZYLSubdFaceSurfaceNewLoopLocation = 10;
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!body) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 138);
  return body->CreateLoopInContainer(ZYLSubdFaceSurfaceNewLoopLocation);
}

void ZYLSubdFaceSurface::CloseBoundary() {
  if (GetDomains().Size() < 1) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 143);
  for (ZYLCXLoop* loop : ZYLSubdFaceSurfaceLoops(GetDomains())) loop->CloseBoundary();
}

// Hands the caller two new twin curves that it must own; CreateGraphObjects wraps them in unique
// pointers at once. The outputs are written only at the end, so a failure leaves them as they
// were.
void ZYLSubdFaceSurface::BuildCutEdges(ZYLSubdIntersectionEdge* edge, ZYLSubdBoundingEdge** left,
                                       ZYLSubdBoundingEdge** right) {
  if (!edge || !left || !right) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 149);
  auto first = std::make_unique<ZYLSubdEdgeCurve>(ZYLSubdTrue);
  auto second = std::make_unique<ZYLSubdEdgeCurve>(ZYLSubdTrue);
  const int material = RetrieveOriVsMaterial();
  const int orientation = edge->GetOriVsClass();
  if (ZYLSubdIntersectionEdge* inter = edge->GetInter()) inter->AdaptOrder(ZYLSubdTrue);
  first->LinkTwin(second.get());
  // The first curve takes the product and the second its negation: material 1 and orientation -1
  // give -1 and 1. Unset is tested apart because multiplying or negating it would give a
  // meaningless sign.
  const ZYLSubdBoolean sign =
      material == ZYLSubdUnset || orientation == ZYLSubdUnset ? ZYLSubdUnset : static_cast<ZYLSubdBoolean>(material * orientation);
  const ZYLSubdBoolean opposite = sign == ZYLSubdUnset ? sign : static_cast<ZYLSubdBoolean>(-sign);
  try {
    first->CopyIntersectionFeatures(edge, sign);
    second->CopyIntersectionFeatures(edge, opposite);
  } catch (...) {
    // The two curves go: neither stays linked to the edge's structure.
    for (ZYLSubdEdgeCurve* curve : {first.get(), second.get()})
      if (ZYLSubdTwinEdgeData* data = curve->GetTwinData(); data && data->GetInter()) {
        ZYLSubdIntersectionEdge* inter = data->GetInter();
        if (inter->GetLeft() == curve) inter->SetLeft(nullptr);
        if (inter->GetRight() == curve) inter->SetRight(nullptr);
        data->SetInter(nullptr);
      }
    // The twin link is cut while both curves still exist, before the unique pointers delete them.
    first->LinkTwin(nullptr);
    throw;
  }
  // The edge is only queued here; CreateGraphObjects flushes this garbage once its walk over the
  // cutting edges is over.
  GetIsolateGarbage()->Add(edge);
  *left = first.release();
  *right = second.release();
}

ZYLSubdStatus ZYLSubdFaceSurface::DisconnectInterior(ZYLSubdArrayOccurenceP* pieces) {
  const bool dump = GetSubdDebug()->GetDump() != 0;
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  if (dump)
    out << "Disconnect de Face [" << (GetClass() ? GetClass()->GetPersistentTag() : 0u)
        << "], NbCoupantes = " << GetLowerDimContentsCount() << "\n";
  // pieces may already hold results of other faces, so only the entries from this index on belong
  // to this cut: with 3 before and 5 after, entries 3 and 4 are dumped and journalled.
  const int32_t before = pieces ? pieces->GetCount() : 0;
  const ZYLSubdStatus status = CutSelfOnEdges(pieces);
  if (dump) {
    out << "Resultats ZYLSubdFaceSurface::DisconnectInterior FIN :" << "\n";
    for (int32_t i = before; pieces && i < pieces->GetCount(); ++i)
      if (ZYLSubdOccurence* piece = (*pieces)[i]) piece->SubdDump();
  }
  ZYLKRNJournalList* journal = ZYLSubdFaceSurfaceJournal();
  if (!journal) return status;
  // A face that was kept has no change to record.
  if (status == ZYLSubdStatusKept) return status;
  if (status != ZYLSubdStatusReplaced) ZYLSubdFaceSurfaceRaise(ZYLSubdErrInvalidStatus, 199);
  // Every piece is checked before the journal is written.
  ZYLListPtrZYLGeometry olds;
  ZYLListPtrZYLGeometry news;
  auto* mine = GetClass();
  if (!mine) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 204);
  olds.Append(mine->GetCellInterface());
  for (int32_t i = before; pieces && i < pieces->GetCount(); ++i) {
    ZYLSubdOccurence* piece = (*pieces)[i];
    auto* face = piece ? dynamic_cast<ZYLCXFace*>(piece->GetClass()) : nullptr;
    if (!face || !face->GetGeometry(nullptr)) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 209);
    news.Append(face->GetCellInterface());
  }
  // One old face is reported against all its pieces, so a face cut in three gives one old entry
  // and three new ones.
  journal->Report(ZYLKRNJournalItem::Modification2, olds, news);
  return status;
}

// Removes the confused face and keeps this one, which the journal names as its successor.
void ZYLSubdFaceSurface::SimplifyConfusion() {
  ZYLSubdFace* confused = GetConfusedFace();
  if (!confused || confused->IsModifiable() != ZYLSubdTrue) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 218);
  if (ZYLKRNJournalList* journal = ZYLSubdFaceSurfaceJournal()) {
    ZYLCXCell* from = confused->GetClass();
    ZYLCXCell* to = GetClass();
    if (!from || !to) ZYLSubdFaceSurfaceRaise(ZYLSubdErrAbort, 222);
    ZYLListPtrZYLGeometry olds;
    ZYLListPtrZYLGeometry news;
    olds.Append(from->GetCellInterface());
    news.Append(to->GetCellInterface());
    journal->Report(ZYLKRNJournalItem::Modification, olds, news);
  }
  // This must follow the journal report, which reads the confused face's class cell.
  confused->Destroy(nullptr);
  delete confused;
}

// Gives null when there is no journal or class cell, when the journal does not find exactly one
// origin, or when that origin is not a face. It asks for the journal directly, so the face
// journalling setting plays no part.
ZYLCXFace* ZYLSubdFaceSurface::RetrieveOriginatingFace() {
  ZYLKRNJournalList* journal = GetParameters()->GetJournal();
  ZYLCXCell* mine = GetClass();
  if (!journal || !mine) return nullptr;
  ZYLListPtrZYLGeometry firsts;
  journal->FindFirsts(mine->GetCellInterface(), firsts, 1);
  if (firsts.Size() != 1) return nullptr;
  // This list counts from 1, so index 1 is its sole element.
  return dynamic_cast<ZYLCXFace*>(ZYLKRNObject::FromInterface(firsts[1]));
}

ZYLCGAMEM_DEFINE_POOL(ZYLSubdFaceSurface, 100)

std::vector<ZYLCXLoop*> ZYLSubdFaceSurfaceLoops(const ZYLCXLocatedDomains& domains) {
  // A separate list in domain order, without null domains and those that are not loops; callers
  // can change the domains while walking it.
  std::vector<ZYLCXLoop*> loops;
  for (int32_t i = 0; i < domains.Size(); ++i)
    if (ZYLCXDomain* domain = domains[i])
      if (ZYLCXLoop* loop = domain->CastToLoop()) loops.push_back(loop);
  return loops;
}
