// The trim of a cut body into a result body and an intermediate body, and
// the second selection by operation code.
#include "ZYLTrimmedBodies.h"

#include <vector>

#include "ZYLBody.h"
#include "ZYLBooleanOperations.h"
#include "ZYLBooleanJournal.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCutBodies.h"
#include "ZYLDomain.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLOperatorInputsSave.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// Makes two bodies out of one cut, in two passes over the same volumes. The first pass copies the
// selected volumes of each domain into a new intermediate body and journals the unselected ones;
// the selection is then rewritten for the operation, and the second pass trims the cut itself into
// the result. The passes share the selection states, so their order cannot change. Each has its
// own journal: a duplicate for the first, the operator's for the second.
const char* const TrimmedBodiesSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLTrimmedBodies";

// Initial capacity of the kept and removed arrays of a lump.
constexpr int32_t TrimmedBodiesSlots = 4;
// The journal item of a removed volume's faces.
constexpr int TrimmedBodiesRemovedItem = 26;

// Gives null for a null body as well as for an implementation of another type, so callers need a
// single test.
ZYLCXBody* TrimmedBodiesImpl(ZYLBody* body) { return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr; }

// The occurrence of a cell of the cut; none raises 0x2000d.
ZYLSubdOccurence* TrimmedBodiesOccurence(ZYLCell* cell, int line) {
  // The line number passed in tells the callers apart in the error: 10 for the setting of a list,
  // 41 for the walk over a domain.
  ZYLSubdOccurence* occurrence = GetOccurence(cell ? dynamic_cast<ZYLCXCell*>(cell->GetImpl()) : nullptr);
  if (!occurrence) ZYLSubdInternalRaise(ZYLSubdErrAbort, TrimmedBodiesSource, line);
  return occurrence;
}

void TrimmedBodiesSet(ZYLListPtrZYLCell& cells, ZYLSubdBoolean selection) {
  // Stops at the first cell without an occurrence, with the cells before it already changed.
  for (int i = 1; i <= cells.Size(); ++i) TrimmedBodiesOccurence(cells[i], 10)->SetSelection(selection);
}

}  // namespace

// Changes only the lists the operation concerns; a volume in any other list enters the second trim
// with the state it had in the first.
void ZYLSubdBuildTrimmedAndIntermediateBodiesSelection(ZYLTopologicalOperator* op, ZYLListPtrZYLCell& onlyFirst,
                                                       ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell& common,
                                                       ZYLBooleanOperation operation) {
  switch (operation) {
    case ZYLBooleanOperationDropFirst:
      TrimmedBodiesSet(onlyFirst, ZYLSubdFalse);
      return;
    case ZYLBooleanOperationKeepSecondAndCommon:
      TrimmedBodiesSet(onlySecond, ZYLSubdTrue);
      TrimmedBodiesSet(common, ZYLSubdTrue);
      return;
    case ZYLBooleanOperationSwapFirstForSecond:
      // The operator is needed only for this operation, where it toggles the common pieces, so the
      // other two accept a null one.
      if (!op) ZYLSubdInternalRaise(ZYLSubdErrAbort, TrimmedBodiesSource, 20);
      TrimmedBodiesSet(onlySecond, ZYLSubdTrue);
      TrimmedBodiesSet(onlyFirst, ZYLSubdFalse);
      // Toggled rather than set, so a common piece that was kept for the intermediate body is
      // dropped from the result, and the reverse.
      for (int i = 1; i <= common.Size(); ++i) op->ToggleSelection(common[i]);
      return;
  }
  // Each case returns, so this is reached only for an operation code outside the three.
  ZYLSubdInternalRaise(ZYLSubdErrAbort, TrimmedBodiesSource, 21);
}

void ZYLTopologicalOperator::BuildTrimmedAndIntermediateBodies(ZYLBody* body, ZYLListPtrZYLBody& firstBodies,
                                                               ZYLListPtrZYLBody& secondBodies,
                                                               ZYLListPtrZYLCell& onlyFirst,
                                                               ZYLListPtrZYLCell& onlySecond,
                                                               ZYLListPtrZYLCell& common,
                                                               ZYLBooleanOperation operation,
                                                               ZYLBody*& intermediate) {
  // Cleared before anything can raise, so the caller never sees a stale pointer, and the handler
  // can tell whether a body was created.
  intermediate = nullptr;
  ZYLCXBody* bodyImpl = TrimmedBodiesImpl(body);
  if (!bodyImpl || !_Factory) ZYLSubdInternalRaise(ZYLSubdErrAbort, TrimmedBodiesSource, 30);
  // Declared outside the try block, so it ends only after the cleanup in the handler has run.
  const ZYLSubdEdgeCutsEnd edgeCuts;
  try {
    intermediate = _Factory->CreateBody();
    ZYLCXBody* intermediateImpl = TrimmedBodiesImpl(intermediate);
    ZYLSubdParameters* parameters = GetParameters();
    parameters->SetSubdSession(ZYLSubdTrue);
    parameters->SetActiveBody(bodyImpl);
    // A duplicate left from an earlier run is dropped first. Without an operator journal the
    // pointer stays null, and the first pass gets no journal.
    _IntermediateJournal.reset();
    if (_Journal) {
      _IntermediateJournal.reset(_Journal->Duplicate(nullptr));
      if (!_IntermediateJournal) ZYLSubdInternalRaise(ZYLSubdErrAbort, TrimmedBodiesSource, 31);
    }
    parameters->SetJournal(_IntermediateJournal.get());
    if (_NoSimplif) parameters->SetNoSimplif(ZYLSubdTrue);
    ZYLOperatorSaveInputs("BuildTrimmedAndIntermediateBefore", body, nullptr);
    // The lumps as they are now: the trims below may remove some.
    ZYLListPtrZYLDomain domains;
    for (int d = 1; d <= body->GetNbDomains(); ++d) {
      ZYLDomain* domain = body->GetDomain(d);
      BuildTrimmedAndIntermediateBodies(body, domain, onlyFirst, onlySecond, common, operation, intermediate);
      domains.Append(domain);
    }
    intermediate->Freeze();
    // From here on records go to the operator's own journal; what the first pass logged stays in
    // the duplicate.
    parameters->SetJournal(_Journal);
    // Must follow the loop over the domains, which reads the states this call overwrites.
    ZYLSubdBuildTrimmedAndIntermediateBodiesSelection(this, onlyFirst, onlySecond, common, operation);
    BuildTrimmedBodies(body, domains);
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    bodyImpl->CleanNewerUnused(0);
    intermediate->Completed(1, "ZYLTopologicalOperator::BuildTrimmedAndIntermediateBodies(oIntermediateBody)");
    body->Completed(_FreezeResultBody ? 1 : 0, "ZYLTopologicalOperator::BuildTrimmedAndIntermediateBodies(ResultBody)");
    // The duplicate exists only if the operator has a journal, so _Journal can be used in this
    // block without a test of its own.
    if (ZYLKRNJournalList* journal = _IntermediateJournal.get()) {
      InactivateOrdersEnTrop(intermediateImpl, journal);
      TreatBitonioCaseKeeps(intermediateImpl, journal);
      ZYLListPtrZYLBody inputs;
      for (int i = 1; i <= secondBodies.Size(); ++i) inputs.Append(secondBodies[i]);
      // The intermediate body stands in for the first bodies: the report relates the result to the
      // second bodies and to this one.
      inputs.Append(intermediate);
      BuildBooleanReport(inputs, body, _Journal);
      EliminateModificationsInBody(intermediateImpl, _Journal);
    }
    ZYLOperatorSaveInputs("BuildTrimmedAndIntermediateAfter", std::vector<ZYLBody*>{body, intermediate});
  } catch (ZYLErrorException& caught) {
    ZYLSubdQuietly([&firstBodies] { ZYLSubdBooleanCleaner(firstBodies); });
    ZYLSubdQuietly([&secondBodies] { ZYLSubdBooleanCleaner(secondBodies); });
    ZYLSubdQuietly([bodyImpl] { ZYLSubdBooleanCleaner(bodyImpl, nullptr, 1); });
    // The intermediate body is the caller's only once the trim succeeds.
    if (intermediate) {
      ZYLBody* unfinished = intermediate;
      // The output is cleared before the removal, so the caller is not left with a pointer to a
      // body being removed.
      intermediate = nullptr;
      ZYLSubdQuietly([this, unfinished] { RemoveBody(unfinished); });
    }
    ZYLBooleanPrintError(caught);
    throw;
  }
}

// The lists and the operation are unnamed because this pass depends only on the state each volume
// carries.
void ZYLTopologicalOperator::BuildTrimmedAndIntermediateBodies(ZYLBody* body, ZYLDomain* domain, ZYLListPtrZYLCell&,
                                                               ZYLListPtrZYLCell&, ZYLListPtrZYLCell&,
                                                               ZYLBooleanOperation, ZYLBody* intermediate) {
  ZYLCXBody* bodyImpl = TrimmedBodiesImpl(body);
  ZYLCXBody* intermediateImpl = TrimmedBodiesImpl(intermediate);
  if (!bodyImpl || !intermediateImpl || !domain) ZYLSubdInternalRaise(ZYLSubdErrAbort, TrimmedBodiesSource, 40);
  ZYLSubdArrayOccurenceP kept(TrimmedBodiesSlots), removed(TrimmedBodiesSlots);
  for (int i = 1; i <= domain->GetNbCellUses(); ++i) {
    ZYLSubdOccurence* occurrence = TrimmedBodiesOccurence(domain->GetCell(i, nullptr), 41);
    // For a domain whose volumes are true, false and true, two copies go to the intermediate body
    // and one volume is noted as removed. An undecided volume raises, so the selection must be
    // settled beforehand.
    switch (occurrence->RetrieveSelection()) {
      case ZYLSubdTrue:
        // A copy that built no volume is gone already.
        if (ZYLSubdOccurence* copy = occurrence->DuplicateInBody(intermediateImpl)) kept.Add(copy);
        break;
      case ZYLSubdFalse:
        removed.Add(occurrence);
        break;
      default:
        ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, TrimmedBodiesSource, 42);
    }
  }
  CalculateManifoldsRestricted(intermediateImpl, kept);
  // Only the copies lose their composites, and only after the manifolds have been calculated from
  // them; the volumes of the cut keep theirs for the second pass.
  for (int32_t i = 0; i < kept.GetCount(); ++i) kept[i]->DestroyComposites(ZYLSubdFalse);
  // The work so far was in the intermediate body; the cut is made active again before its removed
  // volumes are journalled. They are only logged here, not taken out of the cut.
  bodyImpl->Activate();
  for (int32_t i = 0; i < removed.GetCount(); ++i)
    removed[i]->LogInJournal(bodyImpl, TrimmedBodiesRemovedItem, removed);
}
