/*
 * Activates, deactivates or destroys cuttings for one cell, or for the cells of a domain or a
 * body. The body overloads walk the domains, the domain overloads walk the cells, and both end in
 * the cell overload, which alone opens the subdivision session and calls the concrete cell. The
 * session is therefore opened and closed once per cell, and nothing here undoes the cells already
 * handled when a later one raises.
 */
#include "ZYLTopCutting.h"

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLTopCuttingSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLTopCutting";

// The subdivision session is on (1) for the scope's life; the value it
// had comes back however the scope ends.
class ZYLTopCuttingSession {
 public:
  // Sessions may nest: an inner one reads 1 and puts 1 back, so only the outermost returns the
  // setting to its earlier value.
  ZYLTopCuttingSession() : _parameters(GetParameters()), _previous(_parameters->GetSubdSession()) {
    _parameters->SetSubdSession(ZYLSubdTrue);
  }
  ~ZYLTopCuttingSession() { _parameters->SetSubdSession(_previous); }
  ZYLTopCuttingSession(const ZYLTopCuttingSession&) = delete;
  ZYLTopCuttingSession& operator=(const ZYLTopCuttingSession&) = delete;

 private:
  // Must stay declared before _previous, whose initializer reads through it: members are
  // initialized in declaration order.
  ZYLSubdParameters* _parameters;
  ZYLSubdBoolean _previous;
};

// A null cell and an implementation that is not a ZYLCXCell raise the same error; line, a fixed
// number given by the caller (60, 84 or 100), tells which call failed.
ZYLCXCell* ZYLTopCuttingCell(ZYLCell* cell, int line) {
  auto* concrete = cell ? dynamic_cast<ZYLCXCell*>(cell->GetImpl()) : nullptr;
  if (!concrete) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopCuttingSource, line);
  return concrete;
}

// The concrete body of a second body; null for none.
ZYLCXBody* ZYLTopCuttingBody(ZYLBody* body, int line) {
  // Null is a valid choice here and is passed on; only a body whose implementation is not a
  // ZYLCXBody raises.
  if (!body) return nullptr;
  auto* concrete = dynamic_cast<ZYLCXBody*>(body->GetImpl());
  if (!concrete) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLTopCuttingSource, line);
  return concrete;
}

// Activation for no body must say what to do with the cuttings of other
// bodies: flag 0 leaves it unsaid.
void ZYLTopCuttingCheckActivation(ZYLBody* body, int flag, int line) {
  if (!body && flag == 0) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLTopCuttingSource, line);
}

void ZYLTopCuttingCheck(const void* object, int line) {
  if (!object) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopCuttingSource, line);
}

// Calls operation on each cell of domain, first to last.
template <class Operation>
void ZYLTopCuttingEachCell(ZYLDomain* domain, Operation operation) {
  // Indices start at 1, and the count is read once, so operation must not change the number of
  // cells in domain.
  const int count = domain->GetNbCellUses();
  for (int i = 1; i <= count; ++i) operation(domain->GetCell(i, nullptr));
}

// Calls operation on each domain of body, first to last.
template <class Operation>
void ZYLTopCuttingEachDomain(ZYLBody* body, Operation operation) {
  const int count = body->GetNbDomains();
  for (int i = 1; i <= count; ++i) operation(body->GetDomain(i));
}

}  // namespace

void ZYLTopCutting::ActivateCutting(ZYLCell* cell, ZYLBody* body, int flag) {
  ZYLCXCell* concrete = ZYLTopCuttingCell(cell, 60);
  ZYLTopCuttingCheckActivation(body, flag, 61);
  ZYLCXBody* selecting = ZYLTopCuttingBody(body, 62);
  // Opened after the checks, so a bad argument raises before the shared parameters are touched.
  ZYLTopCuttingSession session;
  concrete->ActivateCutting(selecting, flag);
}

void ZYLTopCutting::ActivateCutting(ZYLDomain* domain, ZYLBody* body, int flag) {
  ZYLTopCuttingCheck(domain, 70);
  // Repeated at this level so that a null body with flag 0 raises before the first cell, and even
  // when domain has no cells.
  ZYLTopCuttingCheckActivation(body, flag, 71);
  ZYLTopCuttingEachCell(domain, [=](ZYLCell* cell) { ActivateCutting(cell, body, flag); });
}

void ZYLTopCutting::ActivateCutting(ZYLBody* cells, ZYLBody* body, int flag) {
  ZYLTopCuttingCheck(cells, 77);
  ZYLTopCuttingCheckActivation(body, flag, 78);
  ZYLTopCuttingEachDomain(cells, [=](ZYLDomain* domain) { ActivateCutting(domain, body, flag); });
}

void ZYLTopCutting::DesactivateCutting(ZYLCell* cell) {
  ZYLCXCell* concrete = ZYLTopCuttingCell(cell, 84);
  ZYLTopCuttingSession session;
  concrete->DesactivateCutting();
}

void ZYLTopCutting::DesactivateCutting(ZYLDomain* domain) {
  ZYLTopCuttingCheck(domain, 90);
  // The ZYLCell* argument selects the cell overload, so this does not call itself.
  ZYLTopCuttingEachCell(domain, [](ZYLCell* cell) { DesactivateCutting(cell); });
}

void ZYLTopCutting::DesactivateCutting(ZYLBody* cells) {
  ZYLTopCuttingCheck(cells, 95);
  ZYLTopCuttingEachDomain(cells, [](ZYLDomain* domain) { DesactivateCutting(domain); });
}

void ZYLTopCutting::DestroyCutting(ZYLCell* cell, ZYLBody* body) {
  ZYLCXCell* concrete = ZYLTopCuttingCell(cell, 100);
  // A null body is accepted without a flag, unlike in activation, and reaches the concrete cell as
  // null.
  ZYLCXBody* selecting = ZYLTopCuttingBody(body, 101);
  ZYLTopCuttingSession session;
  concrete->DestroyCutting(selecting);
}

void ZYLTopCutting::DestroyCutting(ZYLDomain* domain, ZYLBody* body) {
  ZYLTopCuttingCheck(domain, 107);
  ZYLTopCuttingEachCell(domain, [=](ZYLCell* cell) { DestroyCutting(cell, body); });
}

void ZYLTopCutting::DestroyCutting(ZYLBody* cells, ZYLBody* body) {
  ZYLTopCuttingCheck(cells, 112);
  ZYLTopCuttingEachDomain(cells, [=](ZYLDomain* domain) { DestroyCutting(domain, body); });
}
