// Dropping an occurrence during a skin relimitation.
#include "ZYLSubdSkinRelimit.h"

#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLKRNJournal.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLTopology.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

// Passed with a source position to ZYLSubdInternalRaise, so a raised error can be traced to the
// check that refused.
const char* const ZYLSubdSkinRelimitSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdSkinRelimit";

// The journal item of a face that leaves the result.
constexpr int ZYLSubdSkinRelimitDeleted = 26;

// Absent, or federated by the occurrence itself.
bool ZYLSubdSkinRelimitGone(ZYLCXShell* shell, ZYLSubdOccurence* occurrence) {
  // A shell that exists without a federator is not gone, because occurrence was checked to be
  // non-null before this is asked.
  return !shell || shell->GetFederator() == occurrence;
}

}  // namespace

void RemoveOccIfModifiableForSkinRelimit(ZYLSubdOccurence* occurrence) {
  if (!occurrence) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLSubdSkinRelimitSource, 29);
  const ZYLSubdBoolean modifiable = occurrence->IsModifiable();
  // The occurrence is freed in this branch, so the caller must not use its pointer afterwards.
  if (modifiable == ZYLSubdTrue) {
    occurrence->Destroy(nullptr);
    delete occurrence;
    return;
  }
  // The answer has a third value besides True and False, and an unset one must not pass for "not
  // modifiable".
  if (modifiable != ZYLSubdFalse) ZYLSubdInternalRaise(ZYLSubdErrInvalidBoolean, ZYLSubdSkinRelimitSource, 36);
  ZYLKRNJournalList* journal = GetParameters()->GetJournal();
  if (!journal) return;
  ZYLCXCell* cell = occurrence->GetClass();
  if (!cell) return;
  ZYLListPtrZYLCell faces;
  cell->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i) {
    auto* face = dynamic_cast<ZYLCXFace*>(faces[i]->GetImpl());
    ZYLSubdFaceSurface* subd = face ? face->GetSubdFace() : nullptr;
    if (!subd) continue;
    // Both sides must be gone: a face with no left shell and a right shell federated by another
    // container is skipped.
    if (!ZYLSubdSkinRelimitGone(subd->GetLeftShell(), occurrence) ||
        !ZYLSubdSkinRelimitGone(subd->GetRightShell(), occurrence))
      continue;
    ZYLListPtrZYLGeometry inputs;
    ZYLListPtrZYLGeometry outputs;
    auto* geometry = dynamic_cast<ZYLGeometry*>(faces[i]);
    if (!geometry) continue;
    inputs.Append(geometry);
    // One report for each face, with outputs left empty because nothing replaces it.
    journal->Report(ZYLSubdSkinRelimitDeleted, inputs, outputs);
  }
}
