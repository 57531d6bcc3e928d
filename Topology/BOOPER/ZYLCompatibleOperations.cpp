// The compatible road of the booleans: bodies without lumps are made
// compatible domain by domain, and the result is built from the pieces the
// operation keeps.
#include <cstdlib>

#include "ZYLBody.h"
#include "ZYLBooleanOperations.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLCutBodies.h"
#include "ZYLDomain.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLJournalDropSince.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdBooleanCleaner.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdQuietly.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

// Goes with a fixed number at each raise below (10, 20, 30, 31, 40, 41), which tells the raises
// apart; a new raise needs a number of its own.
const char* const CompatibleOperationsSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLCompatibleOperations";

// New domains lie in space.
constexpr short CompatibleSpaceDimension = 3;
constexpr short CompatibleSpaceLocation = 3;
// Initial capacity of the engine's piece arrays.
constexpr int32_t CompatiblePieceSlots = 4;
// The kinds of the optimized union.
constexpr int CompatibleOptimizedFirst = 1;
constexpr int CompatibleOptimizedSecond = 2;

// Only the presence of the variable counts, so setting it to an empty value turns the dumps on
// too. It is read again at each call.
bool CompatibleDumping() { return std::getenv("DUMPBOOL") != nullptr; }

ZYLCXBody* CompatibleImpl(ZYLBody* body) { return body ? dynamic_cast<ZYLCXBody*>(body->GetImpl()) : nullptr; }
ZYLCXCell* CompatibleImpl(ZYLCell* cell) { return cell ? dynamic_cast<ZYLCXCell*>(cell->GetImpl()) : nullptr; }

// "Union body1=" and the like, with both operands' addresses.
void CompatibleAnnounce(const char* name, ZYLBody* first, ZYLBody* second) {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << "\n" << name << " body1=" << static_cast<const void*>(first) << " body2=" << static_cast<const void*>(second)
      << "\n" << "\n";
}

// A missing body counts as empty, so the operations can test an operand once for both cases.
bool CompatibleEmpty(ZYLBody* body) { return !body || body->GetNbDomains() == 0; }

// The cells of a domain, in order.
void CompatibleCellsOf(ZYLDomain* domain, ZYLListPtrZYLCell& cells) {
  // Positions run from 1. The cells are appended to what the list already holds, and a null domain
  // adds nothing.
  const int count = domain ? domain->GetNbCellUses() : 0;
  for (int i = 1; i <= count; ++i) cells.Append(domain->GetCell(i, nullptr));
}

// A new domain of the body with the cells; each cell takes its geometry's
// orientation when asked, else 1.
ZYLDomain* CompatibleNewDomain(ZYLBody* body, short lowDimension, const ZYLListPtrZYLCell& cells,
                               bool geometryOrientation = false) {
  // The domain is created through the body, but AddDomain is left to the caller. The union and the
  // delta rely on this: they hold some new domains back as operands for the next domain of the
  // first body.
  ZYLDomain* domain = body->CreateDomain(lowDimension, CompatibleSpaceDimension, CompatibleSpaceLocation);
  if (!domain) ZYLSubdInternalRaise(ZYLSubdErrAbort, CompatibleOperationsSource, 10);
  for (int i = 1; i <= cells.Size(); ++i) {
    ZYLCXCell* impl = CompatibleImpl(cells[i]);
    // A cell without a concrete implementation also gets 1, even when the geometry's orientation
    // is asked for.
    domain->AddCell(cells[i], geometryOrientation && impl ? impl->GetGeometryOrientation() : 1);
  }
  return domain;
}

// A piece that nothing cut is the operand's own cell: its occurrence
// still bounds the operand's wire or loop, and stays with it.
bool CompatibleOperandsOwn(ZYLSubdOccurence* occurrence) {
  // Any occurrence that is not a bounding edge, and a bounding edge with neither wire nor loop,
  // counts as a piece the operation may destroy.
  auto* edge = dynamic_cast<ZYLSubdBoundingEdge*>(occurrence);
  return edge && (edge->ReturnWire() || edge->ReturnLoop());
}

// The subdivision occurrences of dropped pieces go (an operand's own cell
// keeps its own).
void CompatibleDestroyOccurrences(const ZYLListPtrZYLCell& cells) {
  for (int i = 1; i <= cells.Size(); ++i) {
    ZYLSubdOccurence* occurrence = GetOccurence(CompatibleImpl(cells[i]));
    // Deleting an operand's own occurrence would take it from under the wire or loop it still
    // bounds. The cells themselves are not deleted here, only their occurrences.
    if (!occurrence || CompatibleOperandsOwn(occurrence)) continue;
    occurrence->Destroy(nullptr);
    delete occurrence;
  }
}

// The topology that stands for a piece when both pieces are activated in
// the active body: the wire of an edge curve, else the cell.
ZYLCXTopology* CompatibleActivationTopology(ZYLCXCell* cell, ZYLSubdOccurence* occurrence) {
  // A vertex is taken through its edge, so a vertex of a wire activates the same wire as the
  // wire's edges do. Without an edge or a wire the cell stands for itself.
  ZYLSubdEdge* edge = dynamic_cast<ZYLSubdEdge*>(occurrence);
  if (!edge)
    if (auto* vertex = dynamic_cast<ZYLSubdVertex*>(occurrence)) edge = vertex->RetrieveEdge();
  if (edge)
    if (ZYLCXEdgeDomain* wire = edge->ReturnWire()) return wire;
  return cell;
}

// Appends the cells of the occurrences to a list (dumped on request).
void CompatibleAppendClasses(ZYLSubdArrayOccurenceP& occurrences, ZYLListPtrZYLCell& cells, bool dump) {
  for (int32_t i = 0; i < occurrences.GetCount(); ++i) {
    ZYLCXCell* cell = occurrences[i] ? occurrences[i]->GetClass() : nullptr;
    // An empty slot or an occurrence without a cell is an engine error; skipping it would silently
    // lose a piece of the result.
    if (!cell) ZYLSubdInternalRaise(ZYLSubdErrAbort, CompatibleOperationsSource, 20);
    cells.Append(cell->GetCellInterface());
    if (dump) ZYLTopologicalOperator::dump(cell->GetCellInterface());
  }
}

// The state of one compatible operation: the activation copy of the first
// body and the result body. On an error the operands are cleaned and what
// the operation made goes (the copy, the unfinished result), whatever goes
// wrong in that clean-up.
class CompatibleRun {
 public:
  // Only stores the operands; activation waits for Start. _first and _firstImpl stand for the copy
  // once one is made, while _given keeps the caller's own body for the clean-up.
  CompatibleRun(ZYLTopologicalOperator* op, ZYLBody* first, ZYLBody* second)
      : _op(op), _given(first), _first(first), _firstImpl(CompatibleImpl(first)), _second(second),
        _secondImpl(CompatibleImpl(second)) {}
  // After a successful Finish this does nothing. Otherwise the operands are cleaned first, then
  // the copy, and only then are the copy and the result removed, as the cleaner still needs the
  // copy's implementation.
  ~CompatibleRun() {
    if (_done) return;
    ZYLSubdQuietly([this] { ZYLSubdBooleanCleaner(CompatibleImpl(_given), _secondImpl, 1); });
    if (_copied) ZYLSubdQuietly([this] { ZYLSubdBooleanCleaner(_firstImpl, nullptr, 1); });
    DropMade();
  }
  CompatibleRun(const CompatibleRun&) = delete;
  CompatibleRun& operator=(const CompatibleRun&) = delete;

  // Activation, dumps, result body and engine parameters.
  void Start() {
    // A non-zero return says that the first body was copied; from then on this object has to
    // remove the copy, in Finish or in DropMade.
    _copied = ZYLCXActivateBodies(_first, _firstImpl, _secondImpl, _op->GetJournal(),
                                  _op->GetAttributeKeyForFacesToIntersect(),
                                  _op->GetAttributeKeyForFaceVsVolPosition(), 1, nullptr, nullptr, nullptr) != 0;
    if (CompatibleDumping()) {
      // (The union's check-up of both bodies here waits for the check-up.)
      ZYLKRNOutput::GetStandardOutput() << "AVANTOPERATION" << "\n";
      ZYLTopologicalOperator::dump(_first);
      ZYLTopologicalOperator::dump(_second);
    }
    _result = _op->GetFactory()->CreateBody();
    ZYLSubdParameters* parameters = GetParameters();
    // CompatibleDomainDomain and CompatibleCellDomain find the result body through these
    // parameters and raise when no active body is set, so this has to come before any step.
    parameters->SetActiveBody(CompatibleImpl(_result));
    parameters->SetSubdSession(ZYLSubdTrue);
    parameters->SetJournal(_op->GetJournal());
    // Only these two departures are written: edge journalling is switched on when wanted, face
    // journalling off when not wanted. In the other cases the engine's current setting stands.
    if (_op->GetEdgeReporting()) parameters->SetEdgeJournalling(ZYLSubdTrue);
    if (!_op->GetFaceReporting()) parameters->SetFaceJournalling(ZYLSubdFalse);
  }
  // The domains of the (possibly copied) first body and of the second, but
  // those the result holds.
  void Domains(ZYLListPtrZYLDomain& firsts, ZYLListPtrZYLDomain& seconds) const {
    for (int d = 1; d <= _first->GetNbDomains(); ++d) firsts.Append(_first->GetDomain(d));
    for (int d = 1; d <= _second->GetNbDomains(); ++d) seconds.Append(_second->GetDomain(d));
    for (int d = 1; d <= _result->GetNbDomains(); ++d) {
      firsts.RemoveValue(_result->GetDomain(d));
      seconds.RemoveValue(_result->GetDomain(d));
    }
  }
  // The session's end; the result is the caller's.
  ZYLBody* Finish(const char* note) {
    ZYLSubdBooleanCleaner(nullptr, nullptr, 1);
    if (_op->GetFreezeResultBody()) _result->Completed(1, note);
    // Set after the cleaning and the freeze, so a failure in either still takes the error path and
    // removes the result. Set before the copy is removed, so the destructor does not remove the
    // copy a second time.
    _done = true;
    if (_copied) _op->RemoveBody(_first);
    return _result;
  }
  ZYLBody* Result() const { return _result; }

 private:
  // The two removals are guarded one by one, so trouble with the copy does not keep the unfinished
  // result from being removed. _result is still null if Start failed before creating it.
  void DropMade() {
    if (_copied) ZYLSubdQuietly([this] { _op->RemoveBody(_first); });
    if (_result) ZYLSubdQuietly([this] { _op->RemoveBody(_result); });
  }

  ZYLTopologicalOperator* _op;
  ZYLBody* _given;
  ZYLBody* _first;
  ZYLCXBody* _firstImpl;
  ZYLBody* _second;
  ZYLCXBody* _secondImpl;
  ZYLBody* _result = nullptr;
  bool _copied = false;
  bool _done = false;
};

// The frame of the four operations with two non-empty operands: the
// parameters the operation adds, each first-body domain through step, then
// end. ownDump: the end writes its own dumps.
template <class Parameters, class Step, class End>
ZYLBody* CompatibleFrame(ZYLTopologicalOperator* op, ZYLBody* first, ZYLBody* second, const char* note, bool ownDump,
                         Parameters&& parameters, Step&& step, End&& end) {
  // A run that stops takes back what it reported (the run's scope has
  // removed what it made by the time the error is caught).
  ZYLKRNJournalList* journal = op->GetJournal();
  // The mark is the journal's length before the run. With 12 entries at the start and 5 reported
  // before a stop, those 5 are taken back and the 12 stay. Without a journal the mark is 0.
  const int journalMark = journal ? journal->GetNumberOfEntries() : 0;
  try {
    CompatibleRun run(op, first, second);
    run.Start();
    // Runs after Start has set the active body and the session, and before any domain is worked
    // on, so the operation's settings hold for all steps.
    parameters();
    ZYLListPtrZYLDomain firsts, seconds;
    run.Domains(firsts, seconds);
    // The list of second domains is handed to each step by reference. A step may replace it, and
    // the next domain of the first body then meets what the earlier ones left.
    while (firsts.Size() > 0) {
      ZYLDomain* domain = firsts[1];
      firsts.RemovePosition(1);
      step(run.Result(), domain, seconds);
    }
    end(run.Result(), seconds);
    if (!ownDump && CompatibleDumping()) {
      ZYLKRNOutput::GetStandardOutput() << "APRES COMPATIBLE" << "\n";
      ZYLTopologicalOperator::dump(run.Result());
    }
    return run.Finish(note);
  } catch (ZYLErrorException& caught) {
    ZYLJournalDropSince(journal, journalMark);
    ZYLBooleanPrintError(caught);
    throw;
  }
}

}  // namespace

// Each domain of the first body is met with the current second domains. One that shares nothing
// goes straight into the result; one that shares cells is merged with its partners, and the merged
// domain stays an operand until the end. With a missing or empty operand the other body itself is
// returned, not a new one.
ZYLBody* ZYLTopologicalOperator::CompatibleUnion(ZYLBody* first, ZYLBody* second) {
  CompatibleAnnounce("Union", first, second);
  if (!first) return second;
  if (!second) return first;
  if (CompatibleEmpty(first)) return second;
  if (CompatibleEmpty(second)) return first;
  const auto parameters = [this] {
    // Without the key for the faces to intersect, the optimized union is not set either, even if
    // one of its flags is on.
    if (_AttributeKeyForFacesToIntersect == 0) return;
    ZYLSubdParameters* engine = GetParameters();
    engine->SetAttributeKeyForFacesToIntersect(_AttributeKeyForFacesToIntersect);
    if (_OptimizeOnFirstBody) engine->SetOptimizedUnion(CompatibleOptimizedFirst, ZYLSubdTrue);
    if (_OptimizeOnSecondBody) engine->SetOptimizedUnion(CompatibleOptimizedSecond, ZYLSubdTrue);
  };
  const auto step = [this](ZYLBody* result, ZYLDomain* domain, ZYLListPtrZYLDomain& seconds) {
    ZYLListPtrZYLDomain fresh;
    ZYLListPtrZYLCell outside, othersOutside, common;
    CompatibleDomainDomain(domain, seconds, fresh, outside, othersOutside, common, 0);
    // Nothing shared: outside holds the cells of the first domain, and fresh holds the second
    // domains made anew.
    if (common.Size() == 0) {
      result->AddDomain(CompatibleNewDomain(result, domain->GetLowDimension(), outside, true));
    } else {
      ZYLListPtrZYLCell all;
      all.Append(outside);
      all.Append(othersOutside);
      all.Append(common);
      // For an edge from 0 to 10 and one from 5 to 15, outside is 0 to 5, othersOutside 10 to 15
      // and common 5 to 10: one domain of three cells. It is not added to the result yet, because
      // a later domain of the first body may meet it too.
      fresh.Append(CompatibleNewDomain(result, domain->GetLowDimension(), all, true));
    }
    seconds = fresh;
  };
  const auto end = [this](ZYLBody* result, ZYLListPtrZYLDomain& seconds) {
    // What is left has met every domain of the first body, so it can enter the result now;
    // Simplify comes after, when the result holds all its domains.
    for (int d = 1; d <= seconds.Size(); ++d) result->AddDomain(seconds[d]);
    const bool dumping = CompatibleDumping();
    if (dumping) ZYLKRNOutput::GetStandardOutput() << "AVANT SIMPLIFY" << "\n";
    Simplify(result);
    if (dumping) {
      ZYLKRNOutput::GetStandardOutput() << "APRES SIMPLIFY" << "\n";
      dump(result);
    }
  };
  return CompatibleFrame(this, first, second, "ZYLTopologicalOperator::CompatibleUnion()", true, parameters, step,
                         end);
}

// Keeps only the shared cells, one domain for each first domain that shares any. An empty operand
// gives a new empty body, never one of the operands.
ZYLBody* ZYLTopologicalOperator::CompatibleInter(ZYLBody* first, ZYLBody* second) {
  CompatibleAnnounce("Inter", first, second);
  if (CompatibleEmpty(first) || CompatibleEmpty(second)) return GetFactory()->CreateBody();
  const auto step = [this](ZYLBody* result, ZYLDomain* domain, ZYLListPtrZYLDomain& seconds) {
    ZYLListPtrZYLDomain fresh;
    ZYLListPtrZYLCell outside, othersOutside, common;
    CompatibleDomainDomain(domain, seconds, fresh, outside, othersOutside, common, 0);
    if (common.Size() == 0) return;
    // The cells on either side that are not shared do not enter the result, so their occurrences
    // go before the domain is built.
    CompatibleDestroyOccurrences(outside);
    CompatibleDestroyOccurrences(othersOutside);
    result->AddDomain(CompatibleNewDomain(result, domain->GetLowDimension(), common));
  };
  return CompatibleFrame(this, first, second, "ZYLTopologicalOperator::CompatibleInter()", false, [] {}, step,
                         [](ZYLBody*, ZYLListPtrZYLDomain&) {});
}

// Keeps the cells of the first body that lie outside the second. If either operand is missing or
// empty, the first is returned as it is, which may be null.
ZYLBody* ZYLTopologicalOperator::CompatibleDiff(ZYLBody* first, ZYLBody* second) {
  CompatibleAnnounce("Diff", first, second);
  if (CompatibleEmpty(first) || CompatibleEmpty(second)) return first;
  const auto parameters = [this] {
    ZYLSubdParameters* engine = GetParameters();
    // The two keys are set independently, each only when it is non-zero, so a zero key leaves the
    // engine's own value in place.
    if (_AttributeKeyForFacesToIntersect != 0)
      engine->SetAttributeKeyForFacesToIntersect(_AttributeKeyForFacesToIntersect);
    if (_AttributeKeyForFaceVsVolPosition != 0)
      engine->SetAttributeKeyForFaceVsVolPosition(_AttributeKeyForFaceVsVolPosition);
  };
  const auto step = [this](ZYLBody* result, ZYLDomain* domain, ZYLListPtrZYLDomain& seconds) {
    ZYLListPtrZYLDomain fresh;
    ZYLListPtrZYLCell outside, othersOutside, common;
    CompatibleDomainDomain(domain, seconds, fresh, outside, othersOutside, common, 0);
    CompatibleDestroyOccurrences(othersOutside);
    CompatibleDestroyOccurrences(common);
    // Each kept cell gets a domain of its own. An edge from 0 to 10 less one from 4 to 6 leaves 0
    // to 4 and 6 to 10, which become two domains of one cell each.
    for (int i = 1; i <= outside.Size(); ++i) {
      ZYLListPtrZYLCell one;
      one.Append(outside[i]);
      result->AddDomain(CompatibleNewDomain(result, domain->GetLowDimension(), one));
    }
    // These domains hold cells of the second body that met nothing. CompatibleDomainDomain made
    // them through the result body, but a difference has no use for them, so they are emptied and
    // removed.
    for (int d = 1; d <= fresh.Size(); ++d) {
      ZYLDomain* unused = fresh[d];
      ZYLListPtrZYLCell removed;
      // Counts down because each removal shortens the domain; going up, the cells still to be read
      // would move to lower positions and some would be missed.
      for (int i = unused->GetNbCellUses(); i >= 1; --i) {
        ZYLCell* cell = unused->GetCell(i, nullptr);
        unused->RemoveCell(cell);
        removed.Append(cell);
      }
      // The cells are collected first, so their occurrences can be destroyed once the domain no
      // longer uses them.
      CompatibleDestroyOccurrences(removed);
      GetFactory()->Remove(static_cast<ZYLBaseUnknown*>(unused), 0);
    }
  };
  return CompatibleFrame(this, first, second, "ZYLTopologicalOperator::CompatibleDiff()", false, parameters, step,
                         [](ZYLBody*, ZYLListPtrZYLDomain&) {});
}

// Keeps what lies in exactly one operand. The first body's own pieces go to the result at once,
// while the second body's pieces remain operands for the next first domain. With a missing or
// empty operand the other body itself is returned.
ZYLBody* ZYLTopologicalOperator::CompatibleDelta(ZYLBody* first, ZYLBody* second) {
  if (!first) return second;
  if (!second) return first;
  if (CompatibleEmpty(first)) return second;
  if (CompatibleEmpty(second)) return first;
  const auto step = [this](ZYLBody* result, ZYLDomain* domain, ZYLListPtrZYLDomain& seconds) {
    ZYLListPtrZYLDomain fresh;
    ZYLListPtrZYLCell outside, othersOutside, common;
    CompatibleDomainDomain(domain, seconds, fresh, outside, othersOutside, common, 0);
    const short dimension = domain->GetLowDimension();
    for (int i = 1; i <= outside.Size(); ++i) {
      ZYLListPtrZYLCell one;
      one.Append(outside[i]);
      result->AddDomain(CompatibleNewDomain(result, dimension, one));
    }
    for (int i = 1; i <= othersOutside.Size(); ++i) {
      ZYLListPtrZYLCell one;
      one.Append(othersOutside[i]);
      // For edges from 0 to 10 and from 5 to 15, 0 to 5 is already in the result, 10 to 15 waits
      // here, and 5 to 10 is dropped. A later first domain that covers 10 to 15 can still cancel
      // it.
      fresh.Append(CompatibleNewDomain(result, dimension, one));
    }
    CompatibleDestroyOccurrences(common);
    seconds = fresh;
  };
  const auto end = [](ZYLBody* result, ZYLListPtrZYLDomain& seconds) {
    // The pieces still waiting have now been compared with all first domains, so they belong to
    // the result.
    for (int d = 1; d <= seconds.Size(); ++d) result->AddDomain(seconds[d]);
  };
  return CompatibleFrame(this, first, second, "ZYLTopologicalOperator::CompatibleDelta()", false, [] {}, step, end);
}

// Carries the cells of domain through the other domains one after another and sorts the pieces
// into the output lists. The outputs are cleared on entry, so newDomains must not be the same list
// as others, or the operands would be lost. The four operations pass 0 for manifold.
void ZYLTopologicalOperator::CompatibleDomainDomain(ZYLDomain* domain, ZYLListPtrZYLDomain& others,
                                                    ZYLListPtrZYLDomain& newDomains, ZYLListPtrZYLCell& onlyFirst,
                                                    ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell& common,
                                                    int manifold) {
  if (!domain) ZYLSubdInternalRaise(ZYLSubdErrAbort, CompatibleOperationsSource, 30);
  newDomains.RemoveAll();
  onlyFirst.RemoveAll();
  onlySecond.RemoveAll();
  common.RemoveAll();
  ZYLListPtrZYLCell remaining;
  CompatibleCellsOf(domain, remaining);
  if (others.Size() == 0) {
    // Nothing to meet: the whole domain lies outside.
    onlyFirst = remaining;
    return;
  }
  // Needed only from here on: with no other domains the answer was given above without an active
  // body.
  ZYLCXBody* active = GetParameters()->GetActiveBody();
  ZYLBody* body = active ? active->GetBodyInterface() : nullptr;
  if (!body) ZYLSubdInternalRaise(ZYLSubdErrAbort, CompatibleOperationsSource, 31);
  // Works on a copy, so the caller's list of domains is not used up.
  ZYLListPtrZYLDomain toMeet = others;
  bool met = false;
  while (toMeet.Size() > 0) {
    ZYLDomain* other = toMeet[1];
    toMeet.RemovePosition(1);
    ZYLListPtrZYLCell outside, otherOutside, shared;
    // Only what earlier domains left outside goes in. An edge from 0 to 10 met with 2 to 4 leaves
    // 0 to 2 and 4 to 10; met next with 6 to 8 it leaves 0 to 2, 4 to 6 and 8 to 10, with 2 to 4
    // and 6 to 8 in common.
    CompatibleCellDomain(remaining, other, outside, otherOutside, shared, manifold);
    if (met || shared.Size() > 0) {
      onlySecond.Append(otherOutside);
      common.Append(shared);
      met = true;
    } else {
      // Reached only while nothing has been shared so far. The domain is built anew from the cells
      // handed back, with the low dimension of the first domain, and stays apart from the merged
      // pieces.
      newDomains.Append(CompatibleNewDomain(body, domain->GetLowDimension(), otherOutside));
    }
    remaining = outside;
  }
  // What no other domain took lies outside all of them; the list is empty when the first domain
  // was wholly covered.
  onlyFirst = remaining;
}

// Compares a list of cells with the cells of one domain and splits both into outside and common
// parts. The output lists must be empty on entry, as the early returns do not clear them all, and
// none may be the same list as cells, which is still read after they are cleared.
void ZYLTopologicalOperator::CompatibleCellDomain(ZYLListPtrZYLCell& cells, ZYLDomain* domain,
                                                  ZYLListPtrZYLCell& cellsOutside, ZYLListPtrZYLCell& domainOutside,
                                                  ZYLListPtrZYLCell& common, int manifold) {
  const int count = domain ? domain->GetNbCellUses() : 0;
  if (cells.Size() == 0 && count == 0) return;
  // With no cells left to compare, the whole domain lies outside. This happens when earlier
  // domains have covered all the cells.
  if (cells.Size() == 0) {
    CompatibleCellsOf(domain, domainOutside);
    return;
  }
  if (count == 0) {
    cellsOutside = cells;
    return;
  }
  cellsOutside.RemoveAll();
  domainOutside.RemoveAll();
  common.RemoveAll();
  ZYLCXBody* active = GetParameters()->GetActiveBody();
  if (!active) ZYLSubdInternalRaise(ZYLSubdErrAbort, CompatibleOperationsSource, 40);
  const bool dumping = CompatibleDumping();
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  ZYLListPtrZYLCell others;
  CompatibleCellsOf(domain, others);
  for (int c = 1; c <= cells.Size(); ++c) {
    ZYLListPtrZYLCell pieces;
    pieces.Append(cells[c]);
    ZYLListPtrZYLCell othersPieces;
    while (pieces.Size() > 0 && others.Size() > 0) {
      ZYLCell* piece = pieces[1];
      pieces.RemovePosition(1);
      while (others.Size() > 0) {
        ZYLCell* other = others[1];
        others.RemovePosition(1);
        ZYLCXCell* pieceImpl = CompatibleImpl(piece);
        ZYLCXCell* otherImpl = CompatibleImpl(other);
        ZYLSubdOccurence* mine = GetOccurence(pieceImpl);
        ZYLSubdOccurence* its = GetOccurence(otherImpl);
        // Both cells must carry an occurrence, since the comparison is made between occurrences
        // and not between cells.
        if (!mine || !its) ZYLSubdInternalRaise(ZYLSubdErrAbort, CompatibleOperationsSource, 41);
        // Both pieces are activated in the active body before they are compared, each through its
        // wire if it has one.
        active->IsActiveBodyForDisjointTopologies(CompatibleActivationTopology(pieceImpl, mine),
                                                  CompatibleActivationTopology(otherImpl, its));
        if (dumping) {
          out << "SIMPLIFIED COMPATIBLE DE " << "\n";
          dump(piece);
          out << "ET DE" << "\n";
          dump(other);
        }
        ZYLSubdArrayOccurenceP outside(CompatiblePieceSlots), otherOutside(CompatiblePieceSlots),
            shared(CompatiblePieceSlots);
        const ZYLSubdStatus status =
            mine->SimplifiedCompatible(its, &outside, &otherOutside, &shared, manifold ? ZYLSubdTrue : ZYLSubdFalse);
        // When the engine reports its occurrence as replaced, the first piece's old one is deleted
        // here, so mine must not be read below this line.
        if (status == ZYLSubdStatusReplaced) delete mine;
        if (dumping) {
          out << outside.GetCount() + otherOutside.GetCount() + shared.GetCount() << "\n";
          out << outside.GetCount() << "\n" << otherOutside.GetCount() << "\n" << shared.GetCount() << "\n";
        }
        CompatibleAppendClasses(outside, pieces, dumping);
        CompatibleAppendClasses(otherOutside, othersPieces, dumping);
        CompatibleAppendClasses(shared, common, dumping);
      }
    }
    cellsOutside.Append(pieces);
    // The domain's pieces that lie outside this cell go back into the list, so that the next cell
    // is compared with them.
    others.Append(othersPieces);
  }
  // Whatever is left after the last cell was shared with none of them.
  domainOutside.Append(others);
}
