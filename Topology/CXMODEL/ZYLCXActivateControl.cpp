/*
 * Guards the queries a cell answers in a body, and lets outside code force an activation or pin an
 * object. The guard goes from an upward-path test to a scan of the body's cells; only a cell that
 * the scan finds although its path is missing leads to a repair, which inactivates and reactivates
 * the whole body. Reports go to the error output before the raise, and the number given to each
 * raise tells which check failed. The forcing services go from interface to implementation first,
 * then act on the implementation.
 */
#include "ZYLCXActivateControl.h"

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLError.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLMathError.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLTopology.h"
#include "ZYLTopologyErrors.h"

#define ZYLCX_CONTROL_SOURCE ZYLCX_SOURCE("ActivateControl")

namespace {

const char* const Stars = "********************************************************************";

const char* InterfaceName(const ZYLCXCell* cell) {
  return cell->GetCellInterface() ? cell->GetCellInterface()->IsA() : cell->IsA();
}

// True when cell is one of the body's cells of its dimension; else writes
// the ownership report.
bool BelongsOrReport(ZYLCXCell* cell, ZYLCXBody* body) {
  // The list is 1-based and holds interfaces, so the cell is compared through its own interface,
  // not by its implementation pointer.
  ZYLListPtrZYLCell cells;
  body->GetAllCells(cells, cell->GetLowDimension());
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i] == cell->GetCellInterface()) return true;
  // Reached only when the scan found nothing; the raise is left to the callers.
  ZYLKRNOutput& out = ZYLKRNOutput::GetErrorOutput();
  out << Stars << "\n";
  out << "    " << InterfaceName(cell) << " " << cell->GetPersistentTag() << " does not belong to ZYLBody "
      << body->GetPersistentTag() << " : \n";
  out << "    List of Body's " << InterfaceName(cell) << "(s) : \n";
  for (int i = 1; i <= cells.Size(); ++i)
    out << "   " << cells[i]->IsA() << " " << cells[i]->GetPersistentTag() << "\n";
  out << Stars << "\n";
  return false;
}

}  // namespace

void ActivateAndTestOwnership(ZYLCXCell* cell, ZYLCXBody* body) {
  if (!body) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_CONTROL_SOURCE, 27);
  if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_CONTROL_SOURCE, 28);
  if (!body->GetBodyInterface()) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_CONTROL_SOURCE, 29);
  if (!cell->GetCellInterface()) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_CONTROL_SOURCE, 30);
  // A cell with an upward path needs nothing more, so the list of the body's cells is built only
  // for a cell without one.
  if (cell->HasUpwardPathToBody(body) == body) return;
  if (!BelongsOrReport(cell, body)) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_CONTROL_SOURCE, 67);
  ZYLCXRepairActivation(cell, body, ZYLKRNIsUnderODT::GetOutput() != 0);
}

void ActivateAndTestOwnership(ZYLCXBody* body, ZYLCellHashTable* cells, ZYLCXDomain*) {
  if (!body || !cells) return;
  // Each cell found is the starting point for the next, beginning with null, so the table must
  // stay unchanged during the walk.
  for (ZYLCell* cell = cells->Next(nullptr); cell; cell = cells->Next(cell)) {
    auto* impl = dynamic_cast<ZYLCXCell*>(cell->GetImpl());
    if (!impl || impl->HasUpwardPathToBody(body) == body) continue;
    if (!BelongsOrReport(impl, body)) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_CONTROL_SOURCE, 162);
  }
}

void ZYLCXForceNotRemovable(const ZYLListPtrZYLFace& faces) {
  for (int i = 1; i <= faces.Size(); ++i)
    if (ZYLKRNObject* impl = faces[i] ? ZYLKRNObject::FromInterface(faces[i]) : nullptr) impl->SetRemovable(0);
}

void ZYLCXRepairActivation(ZYLCXCell* cell, ZYLCXBody* body, int underTestHarness) {
  ZYLKRNOutput& out = ZYLKRNOutput::GetErrorOutput();
  if (underTestHarness) {
    // Under the test harness the broken activation is reported and the
    // body completed as it is; the caller gets the error (the process goes
    // on).
    out << "\n\n *** Activation Bug detected in the Topological Model Software, "
        << " *** Please report it to your favorite VorIrezuverovoZivuvar' guy.\n";
    // An error of the completion is dropped: the caller gets the
    // activation error.
    try {
      // Only a ZYLErrorException is dropped; an exception of another type would leave from here in
      // place of the activation error.
      body->Completed(0, "ActivateAndTestOwnership");
    } catch (ZYLErrorException&) {
    }
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_CONTROL_SOURCE, 88);
  }
  // ZYLCXBody::Activate does nothing on a body already active in itself, so without the Inactivate
  // before it nothing would be reactivated.
  body->Inactivate(1);
  body->Activate();
  // The repair is judged by the cell's active body, not by the upward path whose absence started
  // it.
  if (cell->GetActiveBody() != body) {
    out << "\n\n *** Activation Bug detected in the Toplogical Model Software, "
        << " *** Please report it to your favorite VorIrezuverovoZivuvar' guy.\n";
    ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_CONTROL_SOURCE, 110);
  }
}

void ProoveCell1DoesNotBoundCell2(ZYLCXCell* cell1, ZYLCXCell* cell2) {
  if (!cell1 || !cell2) return;
  ZYLKRNOutput& out = ZYLKRNOutput::GetErrorOutput();
  out << Stars << "\n";
  out << "    " << InterfaceName(cell1) << " " << cell1->GetPersistentTag() << " does not bound " << "    "
      << InterfaceName(cell2) << " " << cell2->GetPersistentTag() << "\n";
  out << "    Verification : \n";
  // The face's tree through its bounding face, else the cell's own.
  ZYLCXFace* const face = cell2->CastToFace();
  if (ZYLSubdFaceSurface* const bounding = face ? face->GetSubdFace() : nullptr)
    bounding->Inventory(0, "");
  else
    cell2->Inventory(0, "");
  out << Stars << "\n";
}

void ZYLCXForceActivate(ZYLBody* body, ZYLTopology* topology) {
  if (!body) return ZYLThrowOnNullPointer(ZYLCX_SOURCE("Activate"), 570);
  if (!topology) return ZYLThrowOnNullPointer(ZYLCX_SOURCE("Activate"), 571);
  auto* cxBody = dynamic_cast<ZYLCXBody*>(body->GetImpl());
  if (!cxBody) return ZYLThrowOnNullPointer(ZYLCX_SOURCE("Activate"), 576);
  auto* object = dynamic_cast<ZYLCXTopology*>(topology->GetImpl());
  if (!object) return ZYLThrowOnNullPointer(ZYLCX_SOURCE("Activate"), 577);
  // Both implementations are resolved by now, so a missing one has changed nothing; the body comes
  // first because the topology is activated in its context.
  cxBody->Activate();
  object->Activate(cxBody, 1);
}

void ZYLCXForceInactive(ZYLBody* body) {
  if (!body) return ZYLThrowOnNullPointer(ZYLCX_SOURCE("Activate"), 585);
  auto* cxBody = dynamic_cast<ZYLCXBody*>(body->GetImpl());
  if (!cxBody) return ZYLThrowOnNullPointer(ZYLCX_SOURCE("Activate"), 589);
  // A body that has no active body is left alone, so a second call changes nothing.
  if (cxBody->GetActiveBody()) cxBody->Inactivate(1);
}

void ZYLCXForceNotRemovable(ZYLBaseUnknown* object) {
  if (!object) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Tools"), 23);
  ZYLKRNObject* impl = ZYLKRNObject::FromInterface(object);
  if (!impl) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Tools"), 27);
  if (impl->IsDeleted()) ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCX_SOURCE("Tools"), 30);
  impl->SetRemovable(0);
}

int IsOrientationKnown(short orientation) {
  // 0 is the answer for a valid orientation: 1 and -1 return it, while 0 or 2 go on to build error
  // 0x2000B, with the function's name as its message parameter.
  if (orientation == 1 || orientation == -1) return 0;
  auto* error = new ZYLTopObjInternalError(0x2000B);
  const char* params[1] = {"IsOrientationKnown"};
  error->SetNLSParameters(1, params);
  ZYLTopRaise(error, ZYLCX_SOURCE("Tools"), 59);
}
