#include "ZYLSimplifyOperator.h"
#include "ZYLSimplifySeam.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXActivateControl.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLCellHashTable.h"
#include "ZYLDomain.h"
#include "ZYLEnv.h"
#include "ZYLKRNOutput.h"
#include "ZYLSimplifySupports.h"
#include "ZYLSimplifyTools.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

using namespace ZYLSimplifyTools;

namespace {

// The work table of a run by separators.
constexpr int kWorkTableSize = 10;

// The subdivision parameters' journal and session value, set for a run and
// given back on every exit.
class RunScope {
 public:
  explicit RunScope(ZYLKRNJournalList* journal)
      : _journal(GetParameters()->GetJournal()), _session(GetParameters()->GetSubdSession()) {
    if (journal != _journal) GetParameters()->SetJournal(journal);
    GetParameters()->SetSubdSession(ZYLSubdFalse);
  }
  ~RunScope() {
    GetParameters()->SetJournal(_journal);
    GetParameters()->SetSubdSession(_session);
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  ZYLKRNJournalList* _journal;
  ZYLSubdBoolean _session;
};

// The checks of a run ask the faces for their parameter boxes, which stay
// cached on the faces, where the next subdivision would find a face
// already holding a box: on every exit of the run they are forgotten on
// the faces of the run's domain, or of the whole body.
class RunBoxesScope {
 public:
  RunBoxesScope(ZYLBody* body, ZYLDomain* domain) : _body(body), _domain(domain) {}
  ~RunBoxesScope() {
    ZYLSubdQuietly([this] { ZYLSubdForgetFaceBoxes(_body, _domain); });
  }
  RunBoxesScope(const RunBoxesScope&) = delete;
  RunBoxesScope& operator=(const RunBoxesScope&) = delete;

 private:
  ZYLBody* _body;
  ZYLDomain* _domain;
};

// The separators waiting for a later pass, installed where the support
// unification puts its images for the time of a run; the former table is
// back on every exit.
class ZYLSimplifyWaitingScope {
 public:
  explicit ZYLSimplifyWaitingScope(ZYLCellTagHashTable* waiting) : _previous(ZYLWriteWaitingSeparators(waiting)) {}
  ~ZYLSimplifyWaitingScope() { ZYLWriteWaitingSeparators(_previous); }
  ZYLSimplifyWaitingScope(const ZYLSimplifyWaitingScope&) = delete;
  ZYLSimplifyWaitingScope& operator=(const ZYLSimplifyWaitingScope&) = delete;

 private:
  ZYLCellTagHashTable* _previous;
};

void TraceTable(const char* title, const ZYLCellHashTable* table) {
  Trace() << title;
  TraceTags(Trace(), table);
  Trace() << "\n";
}

}  // namespace

ZYLSimplifySwitches& ZYLGetSimplifySwitches() {
  static ZYLSimplifySwitches switches{ZYLGetEnv("DebugSimplify") ? 1 : 0, ZYLGetEnv("SimplifyCurves") ? 1 : 0};
  return switches;
}

// --- the operator

ZYLSimplifyOperator::ZYLSimplifyOperator(ZYLGeoFactory* factory, ZYLKRNJournalList* journal)
    : _Factory(factory), _Journal(journal) {}

ZYLSimplifyOperator::~ZYLSimplifyOperator() {
  _Journal = nullptr;
  _Factory = nullptr;
  CleanUp();
}

void ZYLSimplifyOperator::CleanUp() {
  _Body = nullptr;
  _Domain = nullptr;
  _CellsToSimplify = nullptr;
  _CellsToSimplifyBy = nullptr;
  _OutputCells = nullptr;
}

void ZYLSimplifyOperator::SetBody(ZYLBody* body, ZYLDomain* domain) {
  CleanUp();
  _Body = body;
  _Domain = domain;
}

void ZYLSimplifyOperator::SimplifyCells(ZYLCellHashTable* cells) { _CellsToSimplify = cells; }

void ZYLSimplifyOperator::SimplifyByCells(ZYLCellHashTable* cells) { _CellsToSimplifyBy = cells; }

void ZYLSimplifyOperator::RegisterOutputCellsInTable(ZYLCellHashTable* output) { _OutputCells = output; }

void ZYLSimplifyOperator::Run() {
  if (!_Body) Raise(ZYLSubdErrAbort, 95);
  if (Debug())
    Trace() << "\nSimplification du body " << static_cast<long long>(reinterpret_cast<intptr_t>(_Body)) << " Tag : "
            << _Body->GetPersistentTag() << "\n";
  RunScope scope(_Journal);
  const RunBoxesScope boxes(_Body, _Domain);
  if (_CellsToSimplify) {
    ZYLCellTagHashTable cells(_CellsToSimplify);
    if (Debug()) Trace() << "Simplification des cellules " << static_cast<long long>(reinterpret_cast<intptr_t>(&cells)) << "\n";
    SimplifyOnlyCells(_Factory, _Body, _Domain, &cells);
  } else if (_CellsToSimplifyBy) {
    ZYLCellTagHashTable separators(_CellsToSimplifyBy);
    ZYLCellTagHashTable output(kWorkTableSize);
    if (Debug()) Trace() << "Simplification par les cellules \n";
    ::SimplifyCells(_Factory, _Body, _Domain, &separators, &output);
    if (_OutputCells)
      for (int i = 0; i < output.Size(); ++i) _OutputCells->Insert(output.Get(i));
  } else {
    if (Debug()) Trace() << "Simplification globale \n";
    Simplify(_Factory, _Body);
  }
}

// --- entry points

void Simplify(ZYLGeoFactory* factory, ZYLBody* body) {
  if (!body) Raise(ZYLSubdErrAbort, 125);
  for (int i = 1; i <= body->GetNbDomains(); ++i) Simplify(factory, body, body->GetDomain(i));
}

void Simplify(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* domain) {
  if (!body || !domain) Raise(ZYLSubdErrAbort, 130);
  for (int d = domain->GetLowDimension() - 1; d >= 0; --d) {
    ZYLListPtrZYLCell cells;
    domain->GetAllCells(cells, static_cast<short>(d));
    ZYLCellTagHashTable separators(cells.Size());
    for (int i = 1; i <= cells.Size(); ++i) separators.Insert(cells[i]);
    Simplify(factory, body, domain, &separators, d, nullptr, nullptr);
  }
}

void SimplifyCells(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* domain, ZYLCellTagHashTable* separators,
                   ZYLCellTagHashTable* output) {
  if (!body) Raise(ZYLSubdErrAbort, 145);
  // An operator on the factory makes it the engine's current one for the
  // time of the call.
  const ZYLTopologicalOperator current(factory, nullptr, nullptr);
  if (Debug()) {
    Trace() << "Simplification du body " << body->GetPersistentTag() << "\n";
    TraceTable("Par les cellules ", separators);
  }
  if (!separators || separators->Size() == 0) return;
  // The seam records live for this call, on every exit.
  struct SeamScope {
    SeamScope() { ZYLSimplifySeamForget(); }
    ~SeamScope() { ZYLSimplifySeamForget(); }
  } seamScope;
  auto* cxBody = dynamic_cast<ZYLCXBody*>(body->GetImpl());
  ActivateAndTestOwnership(cxBody, separators, domain ? dynamic_cast<ZYLCXDomain*>(domain->GetImpl()) : nullptr);
  // Separators of a lower dimension than the first wait for their own
  // pass (the vertices between the pieces of a closed intersection curve
  // come with its edges).
  int first = 0;
  for (int i = 0; i < separators->Size(); ++i)
    first = std::max(first, static_cast<int>(separators->Get(i)->GetDimension()));
  // A support unification of a pass may rebuild them: they wait where it
  // puts its images.
  std::vector<ZYLCell*> found;
  for (int i = 0; i < separators->Size(); ++i)
    if (separators->Get(i)->GetDimension() < first) found.push_back(separators->Get(i));
  ZYLCellTagHashTable lower(static_cast<int>(found.size()) + 1);
  for (ZYLCell* cell : found) {
    separators->Remove(cell);
    lower.Insert(cell);
  }
  const ZYLSimplifyWaitingScope waiting(&lower);
  ZYLCellTagHashTable work(kWorkTableSize);
  for (int d = first; d >= 0; --d) {
    for (int i = 0; i < lower.Size(); ++i)
      if (ZYLCell* cell = lower.Get(i); cell->GetDimension() == d) {
        // A waiting cell that a merge of the passes before took away is no
        // separator any more.
        auto* impl = dynamic_cast<ZYLCXCell*>(cell->GetImpl());
        if (impl && impl->HasUpwardPathToBody(cxBody) != cxBody) continue;
        separators->Insert(cell);
      }
    Simplify(factory, body, domain, separators, d, &work, nullptr);
    separators->RemoveAll();
    if (d >= 1)
      for (int i = 0; i < work.Size(); ++i) {
        ZYLListPtrZYLCell bounding;
        work.Get(i)->GetAllCells(bounding, static_cast<short>(d - 1));
        for (int j = 1; j <= bounding.Size(); ++j) separators->Insert(bounding[j]);
      }
    if (output && d >= 1 && d == first - 1)
      for (int i = 0; i < work.Size(); ++i) output->Insert(work.Get(i));
    work.RemoveAll();
  }
  if (Debug() && output) TraceTable("En sortie, on obtient les cellules ", output);
}

void SimplifyCells(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* domain, ZYLCellTagHashTable* separators) {
  SimplifyCells(factory, body, domain, separators, nullptr);
}

void SimplifyOnlyCells(ZYLGeoFactory* factory, ZYLBody* body, ZYLDomain* domain, ZYLCellTagHashTable* cells) {
  if (!cells || cells->Size() == 0) return;
  const short m = cells->Get(0)->GetDimension();
  std::unordered_map<ZYLCell*, int> uses;
  std::vector<ZYLCell*> order;
  for (int i = 0; i < cells->Size(); ++i) {
    ZYLListPtrZYLCell bounding;
    cells->Get(i)->GetBoundingCells(bounding, static_cast<short>(m - 1));
    for (int j = 1; j <= bounding.Size(); ++j)
      if (++uses[bounding[j]] == 2) order.push_back(bounding[j]);
  }
  ZYLCellTagHashTable separators(static_cast<int>(order.size()));
  for (ZYLCell* cell : order) separators.Insert(cell);
  // The cells may be merged away: the table lets them go first.
  cells->RemoveAll();
  SimplifyCells(factory, body, domain, &separators, nullptr);
}
