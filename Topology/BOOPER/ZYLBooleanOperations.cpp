// The four booleans: the operator's entry points, the subdivision road
// (cut, selection, trim) and the clean-up of what a boolean leaves on a body.
#include "ZYLBooleanOperations.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ZYLBody.h"
#include "ZYLBooleanRunObjects.h"
#include "ZYLCXBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLJournalDropSince.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNOutput.h"
#include "ZYLMadeBodyScope.h"
#include "ZYLOperatorInputsSave.h"
#include "ZYLSimplifyOperator.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLBooleanOperationsSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLBooleanOperations";

// The highest low dimension there is: a lump.
constexpr int BooleanLumpDimension = 3;
// The kinds of the optimized union.
constexpr int BooleanOptimizedFirst = 1;
constexpr int BooleanOptimizedSecond = 2;

int BooleanOnly3D = 0;

// Each loop of a face of a boolean's result closes in its surface's
// parameters: one that leaves a gap where a use ends and the next starts
// (a use taken on the wrong side of a seam: a piece of wall whose loop
// runs up the seam and back down it) bounds no region, and the body is not
// the solid asked for.
constexpr short BooleanFaceDimension = 2;
// How far apart, in resolutions, the surface's points across a gap are.
constexpr double BooleanGapFactor = 10.0;

void BooleanRequireClosedLoops(ZYLBody* body) {
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, BooleanFaceDimension);
  const double tolerance = BooleanGapFactor * body->GetFactory()->GetResolution();
  for (int i = 1; i <= faces.Size(); ++i) {
    auto* face = faces[i] ? dynamic_cast<ZYLCXCell*>(faces[i]->GetImpl()) : nullptr;
    if (!face) continue;
    for (int32_t rank = 1; rank <= face->GetNbDomains(); ++rank) {
      ZYLDomain* domain = face->GetDomain(rank);
      auto* loop = domain ? dynamic_cast<ZYLCXEdgeDomain*>(domain->GetImpl()) : nullptr;
      if (loop && loop->GetLowDimension() == 1 && loop->LeavesParameterGap(tolerance))
        ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ZYLBooleanOperationsSource, 22);
    }
  }
}

// The one-body forms of the subdivision road.
ZYLBody* BooleanOneBodyRoad(ZYLTopologicalOperator* op, ZYLBody* first, ZYLBody* second, ZYLSubdOperation operation) {
  try {
    ZYLListPtrZYLBody firsts, seconds;
    firsts.Append(first);
    seconds.Append(second);
    return ZYLSubdBooleanOperator(op, firsts, seconds, operation);
  } catch (ZYLErrorException& caught) {
    ZYLBooleanPrintError(caught);
    throw;
  }
}

// The entry of a boolean: the operands recorded and checked, the settings
// of the operation, then the compatible road when neither operand holds a
// lump, the subdivision road otherwise.
template <class Settings, class Compatible, class Subdivision>
ZYLBody* BooleanEntry(const char* name, ZYLBody* first, ZYLBody* second, int line, Settings&& settings,
                      Compatible&& compatible, Subdivision&& subdivision) {
  ZYLOperatorSaveInputs(name, first, second);
  if (!first || !second) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLBooleanOperationsSource, line);
  const bool lowDimension = GetMaxLowDim(first) < BooleanLumpDimension && GetMaxLowDim(second) < BooleanLumpDimension;
  settings();
  return lowDimension ? compatible() : subdivision();
}

}  // namespace

void ZYLBooleanPrintError(const ZYLErrorException& caught) {
  if (ZYLError* error = caught.Peek()) {
    ZYLKRNOutput::GetStandardOutput() << error->GetMessageText(1) << "\n";
    error->PrintHistory();
  }
}

void ZYLSubdSetOnly3D(int only3D) { BooleanOnly3D = only3D; }
int ZYLSubdGetOnly3D() { return BooleanOnly3D; }

int GetMaxLowDim(ZYLBody* body) {
  int highest = 0;
  const int count = body ? body->GetNbDomains() : 0;
  for (int d = 1; d <= count && highest < BooleanLumpDimension; ++d)
    if (ZYLDomain* domain = body->GetDomain(d)) highest = std::max<int>(highest, domain->GetLowDimension());
  return highest;
}

void ZYLSubdBooleanSelection(ZYLTopologicalOperator* op, ZYLListPtrZYLCell& onlyFirst, ZYLListPtrZYLCell& onlySecond,
                             ZYLListPtrZYLCell& common, ZYLSubdOperation operation) {
  // The lists whose volumes the operation does not keep, in toggling order.
  ZYLListPtrZYLCell* toggled[2] = {nullptr, nullptr};
  switch (operation) {
    case ZYLSubdOperationInter:
      toggled[0] = &onlyFirst, toggled[1] = &onlySecond;
      break;
    case ZYLSubdOperationUnion:
      break;
    case ZYLSubdOperationDiff:
      toggled[0] = &onlySecond, toggled[1] = &common;
      break;
    case ZYLSubdOperationDelta:
      toggled[0] = &common;
      break;
    default:
      ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLBooleanOperationsSource, 10);
  }
  if (!op) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLBooleanOperationsSource, 11);
  for (ZYLListPtrZYLCell* list : toggled)
    if (list)
      for (int i = 1; i <= list->Size(); ++i) op->ToggleSelection((*list)[i]);
}

ZYLBody* ZYLSubdBooleanOperator(ZYLTopologicalOperator* op, ZYLListPtrZYLBody& firstBodies,
                                ZYLListPtrZYLBody& secondBodies, ZYLSubdOperation operation) {
  if (!op) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLBooleanOperationsSource, 20);
  ZYLSubdOnly3DScope only3D;
  ZYLSimplifyCurvesScope curves;
  // The cut body is the road's until it is answered.
  ZYLMadeBodyScope made(op);
  const ZYLBooleanRunObjects runObjects(op->GetFactory());
  // The journal's entries before the run: a run that stops takes back what
  // it reported of the cells it made and discards.
  ZYLKRNJournalList* journal = op->GetJournal();
  const int journalMark = journal ? journal->GetNumberOfEntries() : 0;
  try {
    ZYLListPtrZYLCell onlyFirst, onlySecond, common;
    made.Set(op->CutBodies(firstBodies, secondBodies, onlyFirst, onlySecond, common));
    if (!made.Get()) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLBooleanOperationsSource, 21);
    ZYLSubdBooleanSelection(op, onlyFirst, onlySecond, common, operation);
    op->BuildTrimmedBody(made.Get());
    BooleanRequireClosedLoops(made.Get());
  } catch (ZYLErrorException&) {
    // The occurrences a failed run left waiting for deletion are not the
    // next run's to flush.
    ResetIsolateGarbage();
    made.Discard();
    runObjects.Sweep();
    ZYLJournalDropSince(journal, journalMark);
    throw;
  }
  runObjects.RemoveEmptyShells();
  // What the run made and nothing holds (the faces, loops and points the
  // cut replaced) leaves with it: explicit, it stayed in the container.
  runObjects.RemoveDropped();
  ZYLBody* body = made.Release();
  if (body->GetNbDomains() == 0) {
    body->GetFactory()->Remove(static_cast<ZYLBaseUnknown*>(body), 0);
    return nullptr;
  }
  return body;
}

ZYLBody* ZYLSubdUnion(ZYLTopologicalOperator* op, ZYLBody* first, ZYLBody* second) {
  return BooleanOneBodyRoad(op, first, second, ZYLSubdOperationUnion);
}
ZYLBody* ZYLSubdInter(ZYLTopologicalOperator* op, ZYLBody* first, ZYLBody* second) {
  return BooleanOneBodyRoad(op, first, second, ZYLSubdOperationInter);
}
ZYLBody* ZYLSubdDiff(ZYLTopologicalOperator* op, ZYLBody* first, ZYLBody* second) {
  return BooleanOneBodyRoad(op, first, second, ZYLSubdOperationDiff);
}
ZYLBody* ZYLSubdDelta(ZYLTopologicalOperator* op, ZYLBody* first, ZYLBody* second) {
  return BooleanOneBodyRoad(op, first, second, ZYLSubdOperationDelta);
}

ZYLBody* ZYLTopologicalOperator::Union(ZYLBody* first, ZYLBody* second) {
  const auto settings = [this] {
    ZYLSubdParameters* parameters = GetParameters();
    if (_AttributeKeyForFacesToIntersect != 0)
      parameters->SetAttributeKeyForFacesToIntersect(_AttributeKeyForFacesToIntersect);
    if (_OptimizeOnFirstBody) parameters->SetOptimizedUnion(BooleanOptimizedFirst, ZYLSubdTrue);
    if (_OptimizeOnSecondBody) parameters->SetOptimizedUnion(BooleanOptimizedSecond, ZYLSubdTrue);
  };
  const auto compatible = [this, first, second] {
    ZYLBody* result = CompatibleUnion(first, second);
    // An operand answered itself ran no session: nothing reset the union's
    // settings.
    if (result == first || result == second) ZYLSubdResetSessionParameters();
    return result;
  };
  return BooleanEntry("Union", first, second, 30, settings, compatible,
                      [this, first, second] { return ZYLSubdUnion(this, first, second); });
}

ZYLBody* ZYLTopologicalOperator::Inter(ZYLBody* first, ZYLBody* second) {
  return BooleanEntry(
      "Inter", first, second, 31, [] {}, [this, first, second] { return CompatibleInter(first, second); },
      [this, first, second] { return ZYLSubdInter(this, first, second); });
}

ZYLBody* ZYLTopologicalOperator::Diff(ZYLBody* first, ZYLBody* second) {
  return BooleanEntry(
      "Diff", first, second, 32, [] {}, [this, first, second] { return CompatibleDiff(first, second); },
      [this, first, second] { return ZYLSubdDiff(this, first, second); });
}

ZYLBody* ZYLTopologicalOperator::Delta(ZYLBody* first, ZYLBody* second) {
  return BooleanEntry(
      "Delta", first, second, 33, [] {}, [this, first, second] { return CompatibleDelta(first, second); },
      [this, first, second] { return ZYLSubdDelta(this, first, second); });
}

void ZYLTopologicalOperator::CleanTemporaryBoolean(ZYLBody* body) {
  auto* impl = body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr;
  if (!impl) return;
  ZYLSubdCleanComposites(impl);
  ZYLSubdCleanIsoAndLowerDimContents(impl);
}
