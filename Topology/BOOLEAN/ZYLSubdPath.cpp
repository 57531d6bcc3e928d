// The paths of a face's planar graph: building, queries, derived paths,
// the marks a path leaves on its bars, its loop and the positions it
// gives, the operations on several paths and the debug output.
#include "ZYLSubdPath.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXDomain.h"
#include "ZYLGeoParams.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdConnectedBarSet.h"
#include "ZYLSubdConnector.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdGarbage.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdSetBar.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdPathSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdPath";

// line is the caller's __LINE__, so the error names the check that failed and not this helper.
[[noreturn]] void ZYLSubdPathRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdPathSource, line); }

// The path's own error type, used for ErrNotClosed and ErrEmpty; the engine-wide codes go through
// ZYLSubdPathRaise. A handler that tells the two types apart relies on the right one being called.
[[noreturn]] void ZYLSubdPathOwnRaise(uint32_t id, int line) {
  ZYLTopRaise(new ZYLSubdPathIntError(id), ZYLSubdPathSource, line);
}

// The id of the next path; restarted before each face cut.
int32_t ZYLSubdPathNextId = 0;

// A bar's external-boundary flag must be true or false to be counted.
void ZYLSubdPathCheckCountable(ZYLSubdBar* bar, int line) {
  if (!bar) ZYLSubdPathRaise(ZYLSubdErrAbort, line);
  const ZYLSubdBoolean external = bar->IsExternalBoundary();
  // An unset or undetermined flag is refused here because CountBar would otherwise take it for an
  // internal bar and the counts would drift silently.
  if (external != ZYLSubdTrue && external != ZYLSubdFalse) ZYLSubdPathRaise(ZYLSubdErrInvalidBoolean, line);
}

// The bar and its start connector carry id.
void ZYLSubdPathStamp(ZYLSubdBar* bar, int32_t id, int line) {
  ZYLSubdConnector* start = bar->GetStart();
  // Checked before either object is stamped, so a bar without a start is refused with both ids
  // unchanged.
  if (!start) ZYLSubdPathRaise(ZYLSubdErrAbort, line);
  bar->SetPathId(id);
  start->SetPathId(id);
}

// Follows the links step gives from bar until it comes back to bar (bar
// itself left out); every bar met must exist, carry bar's path id and be
// met once, else Abort.
template <class Step>
std::vector<ZYLSubdBar*> ZYLSubdPathCycle(ZYLSubdBar* bar, Step step, bool withBar, int line) {
  if (!bar) ZYLSubdPathRaise(ZYLSubdErrAbort, line);
  std::vector<ZYLSubdBar*> cycle;
  std::unordered_set<ZYLSubdBar*> met;
  // With withBar, bar comes first. For a ring a, b, c read from a, the result is a, b, c with it
  // and b, c without it; a bar linked to itself gives just itself, or nothing.
  if (withBar) cycle.push_back(bar);
  for (ZYLSubdBar* current = step(bar); current != bar; current = step(current)) {
    // The met test is what ends the walk when the links fall into a smaller ring that misses bar:
    // a, b, c, b, c and so on would otherwise run for ever.
    if (!current || current->GetPathId() != bar->GetPathId() || !met.insert(current).second)
      ZYLSubdPathRaise(ZYLSubdErrAbort, line);
    cycle.push_back(current);
  }
  return cycle;
}

// A new loop's location: unknown until a face takes it.
constexpr short ZYLSubdPathNewLoopLocation = 10;
// The debug visualisation list the bars are drawn in.
constexpr short ZYLSubdPathVisuList = 5;
// A bar's edge is sampled at ten ratios, 0.05 to 0.95.
constexpr int32_t ZYLSubdPathSamples = 10;

// A loop is in use once something holds it (a face's domains).
bool ZYLSubdPathLoopInUse(const ZYLCXLoop* loop) { return loop->GetUseCount() != 0; }

// Gives a loop that nothing holds back to its container: isolated, then
// removed; a loop in use stays with its holder. Never throws: a refusal
// leaves the loop to its container, which still owns it.
void ZYLSubdPathGiveUpLoop(ZYLCXLoop* loop) noexcept {
  // Null is accepted, so the destructor can pass its loop whether or not one was built.
  if (!loop || ZYLSubdPathLoopInUse(loop)) return;
  try {
    loop->Isolate();
    if (ZYLKRNContainer* container = loop->GetContainer()) container->Remove(static_cast<ZYLKRNObject*>(loop));
  } catch (ZYLErrorException& e) {
    // Take hands the error over, so it has to be flushed here. Nothing may escape: the path's
    // destructor and BuildLoop's own catch block both call this function.
    if (ZYLError* error = e.Take()) error->Flush();
  } catch (...) {
    // Nothing else to give back: the container keeps the loop.
  }
}

// Where uv lies against loop: in 1, out -1, unknown 2, boundary 3.
ZYLSubdPosition ZYLSubdPathLocate(ZYLCXLoop* loop, const ZYLSurParam& uv) {
  // The call needs somewhere to put the edge and parameter it finds; only the position is used.
  ZYLSubdBoundingEdge* edge = nullptr;
  ZYLCrvParam param;
  return static_cast<ZYLSubdPosition>(loop->MathematicalCalculatePosition(uv, edge, param));
}

// Unknown and boundary are both undecided: the callers go on to another point or another bar.
bool ZYLSubdPathDecided(ZYLSubdPosition position) { return position == ZYLSubdPosIn || position == ZYLSubdPosOut; }

// Samples edge against loop until a point is in or out; the last answer.
ZYLSubdPosition ZYLSubdPathSampleEdge(ZYLCXLoop* loop, ZYLSubdEdge* edge) {
  ZYLSubdPosition position = ZYLSubdPosUnknown;
  for (int32_t k = 0; k < ZYLSubdPathSamples; ++k) {
    ZYLSurParam uv;
    // The ratios are the middles of ten equal slices, k = 3 giving 0.35, so the edge's two ends
    // are never sampled here.
    edge->EvaluateGeometricalMiddle((k + 0.5) / ZYLSubdPathSamples, uv);
    position = ZYLSubdPathLocate(loop, uv);
    if (ZYLSubdPathDecided(position)) break;
  }
  return position;
}

// The paths of a list owned one at a time while they are handled.
using ZYLSubdPathOwned = std::unique_ptr<ZYLSubdPath>;

}  // namespace

// Each path made takes the next number, short-lived ones included, so ids have gaps. The counter
// is shared by all paths and is not guarded against use from several threads.
ZYLSubdPath::ZYLSubdPath(int32_t capacity) : _bars(capacity), _id(ZYLSubdPathNextId++) {}

// Only the loop is given up. The bars are neither deleted nor unmarked, so several paths may list
// the same bars and be deleted independently. A loop got from BuildLoop goes with the path unless
// something holds it by then.
ZYLSubdPath::~ZYLSubdPath() {
  ZYLSubdPathGiveUpLoop(_loop);
  _loop = nullptr;
}

// Ids tell which path a bar belongs to. A path still in use across this call could share its
// number with a new one, and the tests on GetPathId would then confuse their bars.
void ZYLSubdPath::ResetIds() { ZYLSubdPathNextId = 0; }

// --- private helpers

int32_t ZYLSubdPath::IndexOfBar(ZYLSubdBar* bar) {
  const int32_t count = _bars.GetCount();
  // Successive questions tend to move along the path, so the neighbours of the last answer are
  // tried first. The hint may be out of date after a removal: each guess is compared with bar, so
  // a stale hint costs a full search, not a wrong answer.
  for (const int32_t guess : {_hint + 1, _hint, _hint - 1})
    if (guess >= 0 && guess < count && BarAt(guess) == bar) return _hint = guess;
  const int32_t at = _bars.Find(bar);
  if (at >= 0) _hint = at;
  return at;
}

// step is 1 when a bar comes in and -1 when it leaves. Internal-boundary bars are a subset of the
// internal ones: such a bar raises both counts. Its flags must be the same on the way out as on
// the way in; after a change of flags, Recount rebuilds the counts.
void ZYLSubdPath::CountBar(ZYLSubdBar* bar, int32_t step) {
  ZYLSubdPathCheckCountable(bar, __LINE__);
  if (bar->IsExternalBoundary() == ZYLSubdTrue) {
    _nbExternal += step;
    return;
  }
  _nbInternal += step;
  if (bar->IsInternalBoundary() == ZYLSubdTrue) _nbInternalBoundary += step;
}

void ZYLSubdPath::ClearCounts() { _nbExternal = _nbInternal = _nbInternalBoundary = 0; }

// Takes bar out of the links, marks and counts but not out of the array, which the caller does
// afterwards (RemoveBar by index, RemoveBarsOf through KeepBars). The closed flag is not updated.
void ZYLSubdPath::DetachBar(ZYLSubdBar* bar) {
  // The flags are checked before any link is changed, so the CountBar at the end cannot refuse a
  // bar that is already unlinked.
  ZYLSubdPathCheckCountable(bar, __LINE__);
  ZYLSubdBar* previous = bar->GetPreviousBar();
  ZYLSubdBar* next = bar->GetNextBar();
  if (previous) previous->SetNextBar(next);
  if (next) next->SetPreviousBar(previous);
  bar->SetPreviousBar(nullptr);
  bar->SetNextBar(nullptr);
  bar->SetPathId(-1);
  if (!next && bar->GetStart()) bar->GetStart()->SetPathId(-1);
  CountBar(bar, -1);
}

// Gives the same links, marks and counts as AddBar on each bar in turn, but checks the whole run
// before changing anything and makes room once. run must not point into this path's own array,
// which Reserve may move; Concat and ExtractFrom both pass another path's.
void ZYLSubdPath::AppendRun(ZYLSubdBar* const* run, int32_t count) {
  if (count <= 0) return;
  // AddBar's checks, bar after bar: countable, a start, and a start where
  // the bar before ends (the path's last bar for the first one). A run
  // that passes the path's first bar again (a bar held twice) also goes
  // bar by bar: its links then depend on the order of the closings.
  ZYLSubdBar* const head = _bars.GetCount() > 0 ? BarAt(0) : run[0];
  ZYLSubdBar* before = GetLastBar();
  bool sound = true;
  for (int32_t i = 0; sound && i < count; ++i) {
    ZYLSubdBar* bar = run[i];
    const ZYLSubdBoolean external = bar ? bar->IsExternalBoundary() : ZYLSubdUnset;
    // A null bar reads as unset above, so the test stops before using it. The path's first bar is
    // let through only as the very first bar put into an empty path.
    sound = (external == ZYLSubdTrue || external == ZYLSubdFalse) && bar->GetStart() &&
            (!before || before->GetEnd() == bar->GetStart()) && (bar != head || (i == 0 && !before));
    before = bar;
  }
  if (!sound) {
    // AddBar raises at the first bar it refuses; the bars before that one are then already in the
    // path.
    for (int32_t i = 0; i < count; ++i) AddBar(run[i]);
    return;
  }
  const int32_t had = _bars.GetCount();
  // Compared by subtraction because had + count could itself overflow.
  if (had > INT32_MAX - count) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  _bars.Reserve(had + count);
  ZYLSubdBar* last = GetLastBar();
  ZYLSubdBar* const first = head;
  ZYLSubdConnector* const firstStart = first->GetStart();
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubdBar* bar = run[i];
    _bars.Add(bar);
    bar->SetPreviousBar(last);
    if (last) last->SetNextBar(bar);
    bar->SetPathId(_id);
    bar->GetStart()->SetPathId(_id);
    // CountBar's counting, the flags checked above.
    if (bar->IsExternalBoundary() == ZYLSubdTrue) {
      ++_nbExternal;
    } else {
      ++_nbInternal;
      if (bar->IsInternalBoundary() == ZYLSubdTrue) ++_nbInternalBoundary;
    }
    last = bar;
  }
  // Each bar ending where the path starts closed it in turn; the next bar
  // took its next link back, so only the first bar's previous link (the
  // last of them) and the last bar's next link (when it closes) stay.
  for (int32_t i = count - 1; i >= 0; --i) {
    // Run P to Q, Q to P, P to R on an empty path: the second bar is the last to end at P, so it
    // becomes the first bar's previous link, although the third leaves the path open.
    if (run[i]->GetEnd() != firstStart) continue;
    first->SetPreviousBar(run[i]);
    break;
  }
  // Only the last bar decides; closings passed on the way do not count.
  _closed = last->GetEnd() == firstStart ? ZYLSubdTrue : ZYLSubdFalse;
  if (_closed == ZYLSubdTrue) last->SetNextBar(first);
}

// Compacts the array in place, keeping the order. Links, marks, counts and the closed flag are
// left alone, so each caller puts those right itself.
template <class Keep>
void ZYLSubdPath::KeepBars(Keep keep) {
  const int32_t count = _bars.GetCount();
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubdBar* bar = BarAt(i);
    // kept never passes i, so no bar is overwritten before it has been read.
    if (keep(bar)) _bars[kept++] = bar;
  }
  _bars.RemoveAllFrom(kept);
  // Positions have shifted, so the old hint means nothing any more.
  _hint = 0;
}

// --- building and counting

ZYLSubdConnector* ZYLSubdPath::AddBar(ZYLSubdBar* bar) {
  // Everything is checked before the path changes.
  ZYLSubdPathCheckCountable(bar, __LINE__);
  ZYLSubdConnector* start = bar->GetStart();
  if (!start) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBar* last = GetLastBar();
  // The bars must follow head to tail; an empty path takes any bar with a start.
  if (last && last->GetEnd() != start) ZYLSubdPathOwnRaise(ErrNotClosed, __LINE__);
  _bars.Add(bar);
  bar->SetPreviousBar(last);
  if (last) last->SetNextBar(bar);
  ZYLSubdPathStamp(bar, _id, __LINE__);
  CountBar(bar, 1);
  ZYLSubdBar* first = BarAt(0);
  // A bar that starts and ends at one connector closes the path on its own, and its links then
  // point to itself. A closed path answers null; an open one answers the connector where the next
  // bar has to start.
  if (first->GetStart() == bar->GetEnd()) {
    bar->SetNextBar(first);
    first->SetPreviousBar(bar);
    _closed = ZYLSubdTrue;
    return nullptr;
  }
  // A bar added to a closed path opens it again unless it ends at the path's start too. The old
  // closing link has been replaced above by the link to the new bar.
  _closed = ZYLSubdFalse;
  return bar->GetEnd();
}

// Removing a bar leaves the closed flag as it was, which holds for a one-bar loop taken out of a
// closed path (SplitOneBarLoopsAt); for other removals Recount or Close works it out again.
void ZYLSubdPath::RemoveBar(ZYLSubdBar* bar) {
  const int32_t at = IndexOfBar(bar);
  if (at < 0) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  DetachBar(bar);
  _bars.RemoveByIndex(at);
}

void ZYLSubdPath::InsertBarAt(ZYLSubdBar* bar, int32_t index) {
  const int32_t count = _bars.GetCount();
  // The bar goes in front of an existing one, so index equal to the count is refused; adding at
  // the end is AddBar's work.
  if (index < 0 || index >= count) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdPathCheckCountable(bar, __LINE__);
  if (!bar->GetStart()) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBar* next = BarAt(index);
  // In a closed path the bar before position 0 is the last one, so the ring stays linked when the
  // insertion is at the front.
  ZYLSubdBar* previous = index > 0 ? BarAt(index - 1) : (_closed == ZYLSubdTrue ? BarAt(count - 1) : nullptr);
  // Only the join before the bar is checked. InsertLoopAt puts a loop in bar by bar: P to S goes
  // in front of P to Q first, and the ends meet again only once S to P has followed.
  if (previous && previous->GetEnd() != bar->GetStart()) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  _bars.InsertByIndex(index, bar);
  bar->SetNextBar(next);
  next->SetPreviousBar(bar);
  bar->SetPreviousBar(previous);
  if (previous) previous->SetNextBar(bar);
  ZYLSubdPathStamp(bar, _id, __LINE__);
  CountBar(bar, 1);
}

void ZYLSubdPath::InsertLoopAt(ZYLSubdConnector* connector, int32_t index, ZYLSubdPath* loop) {
  if (!loop) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  if (GetSubdDebug()->GetGraph()) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    out << " ZYLSubdPath[" << _id << "]::InsertLoopAt ";
    if (connector) connector->DumpTag();
    out << " du ";
    loop->Dump();
  }
  // An empty loop passes this test with two null ends; the next one stops it, since connector must
  // not be null.
  if (loop->GetStartConnector() != loop->GetEndConnector()) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  if (!connector || loop->GetEndConnector() != connector) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t count = loop->GetBars()->GetCount();
  // Position index + i keeps the loop's own order. The bars now carry this path's id and links,
  // while loop still lists them in its array.
  for (int32_t i = 0; i < count; ++i) InsertBarAt(loop->BarAt(i), index + i);
}

// The bars are shared, not moved: path keeps its array and counts, but the ids and links of its
// bars are this path's from now on. A path cannot be added to itself.
void ZYLSubdPath::Concat(ZYLSubdPath* path) {
  if (!path || path == this) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t count = path->_bars.GetCount();
  if (count > 0) AppendRun(&static_cast<const ZYLSubdArrayBarP&>(path->_bars)[0], count);
}

// bar itself is not added. AddBar also restamps each bar, and the walk requires every bar to carry
// bar's id, which is another reason to finish it before the first addition.
void ZYLSubdPath::AddCycleAfter(ZYLSubdBar* bar) {
  // The cycle is read whole first: adding its bars changes their links.
  for (ZYLSubdBar* next : ZYLSubdPathCycle(bar, [](ZYLSubdBar* b) { return b->GetNextBar(); }, false, __LINE__))
    AddBar(next);
}

// Rebuilds the counts from the bars' present flags and the closed flag from the two end
// connectors. It writes no links, so it suits paths that merely list bars linked elsewhere. An
// empty path is open and answers null.
ZYLSubdConnector* ZYLSubdPath::Recount() {
  ClearCounts();
  _closed = ZYLSubdFalse;
  const int32_t count = _bars.GetCount();
  if (count == 0) return nullptr;
  for (int32_t i = 0; i < count; ++i) CountBar(BarAt(i), 1);
  ZYLSubdConnector* start = GetStartConnector();
  if (start && BarAt(count - 1)->GetEnd() == start) _closed = ZYLSubdTrue;
  return start;
}

// Unlike Recount, this writes the two links between last and first bar when the ends meet, and
// leaves the counts alone. When they do not meet, or the path is empty, the links stay as they
// are.
ZYLSubdBoolean ZYLSubdPath::Close() {
  ZYLSubdBar* last = GetLastBar();
  ZYLSubdBar* first = last ? BarAt(0) : nullptr;
  if (last && first->GetStart() && last->GetEnd() == first->GetStart()) {
    last->SetNextBar(first);
    first->SetPreviousBar(last);
    _closed = ZYLSubdTrue;
  } else {
    _closed = ZYLSubdFalse;
  }
  return _closed;
}

// Makes the array order the truth and rewrites links and marks from it. The joins between
// neighbours are not compared; only the path's two ends are, once all links have been written.
void ZYLSubdPath::Relink() {
  const int32_t count = _bars.GetCount();
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubdBar* bar = BarAt(i);
    // The first bar's previous is the last one, which closes the ring; a single bar is linked to
    // itself.
    ZYLSubdBar* previous = BarAt(i > 0 ? i - 1 : count - 1);
    bar->SetPreviousBar(previous);
    previous->SetNextBar(bar);
    ZYLSubdPathStamp(bar, _id, __LINE__);
  }
  Recount();
  if (_closed != ZYLSubdTrue) ZYLSubdPathOwnRaise(ErrNotClosed, __LINE__);
}

void ZYLSubdPath::Reset() {
  // The marks go first, because they are reached through the array that is emptied next.
  UnmarkPathIds();
  _bars.Flush();
  ClearCounts();
  _closed = ZYLSubdFalse;
  _hint = 0;
}

void ZYLSubdPath::RestartAfterSplit(ZYLSubdConnectedBarSet* set) {
  if (!set) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  ClearCounts();
  _closed = ZYLSubdFalse;
  // An empty path gives back the room its walk took (the path waits, with
  // its room, while the split child is walked).
  if (_bars.GetCount() == 0) {
    _bars.Flush();
    return;
  }
  // The first bar stands for the whole path: when it lies in set the path starts again from
  // nothing, otherwise its bars are kept and only the counts and the closed flag are rebuilt.
  if (set->ContainsBar(BarAt(0)) == ZYLSubdTrue) {
    Reset();
    return;
  }
  Recount();
}

// --- queries

ZYLSubdConnector* ZYLSubdPath::GetStartConnector() { return _bars.GetCount() > 0 ? BarAt(0)->GetStart() : nullptr; }

ZYLSubdConnector* ZYLSubdPath::GetEndConnector() {
  ZYLSubdBar* last = GetLastBar();
  return last ? last->GetEnd() : nullptr;
}

// An empty path answers true, 0 being equal to 0.
ZYLSubdBoolean ZYLSubdPath::IsAllInternalBoundary() {
  return _nbInternalBoundary == _bars.GetCount() ? ZYLSubdTrue : ZYLSubdFalse;
}

ZYLSubdBoolean ZYLSubdPath::IsTwinPair() {
  if (_bars.GetCount() != 2) return ZYLSubdFalse;
  ZYLSubdBar* first = BarAt(0);
  ZYLSubdBar* second = BarAt(1);
  // Both directions are checked, so a one-sided twin link does not pass. Such a path goes along a
  // bar and straight back, and SelectLoop does not ask for its orientation.
  return first->GetTwinBar() == second && second->GetTwinBar() == first ? ZYLSubdTrue : ZYLSubdFalse;
}

// A bar without a twin makes the answer false; an empty path answers true, so CalculateOrientation
// rules that case out first.
ZYLSubdBoolean ZYLSubdPath::AreAllTwinsVirtual() {
  const int32_t count = _bars.GetCount();
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubdBar* twin = BarAt(i)->GetTwinBar();
    if (!twin || twin->IsVirtual() != ZYLSubdTrue) return ZYLSubdFalse;
  }
  return ZYLSubdTrue;
}

ZYLSubdBoolean ZYLSubdPath::ContainsBar(ZYLSubdBar* bar) { return IndexOfBar(bar) >= 0 ? ZYLSubdTrue : ZYLSubdFalse; }

ZYLSubdBoolean ZYLSubdPath::SharesBar(ZYLSubdPath* path) {
  if (!path) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t count = _bars.GetCount();
  const int32_t other = path->_bars.GetCount();
  // Hashing one path keeps the cost near the sum of the two lengths; looking each bar up in the
  // other array would cost their product.
  std::unordered_set<ZYLSubdBar*> mine;
  mine.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) mine.insert(BarAt(i));
  for (int32_t i = 0; i < other; ++i)
    if (mine.count(path->BarAt(i))) return ZYLSubdTrue;
  return ZYLSubdFalse;
}

int32_t ZYLSubdPath::FindStartIndex(ZYLSubdConnector* connector) {
  const int32_t count = _bars.GetCount();
  for (int32_t i = 0; i < count; ++i)
    if (BarAt(i)->GetStart() == connector) return i;
  return -1;
}

// True when exactly one of the bars listed at connector is in this path. A false answer has two
// meanings that index tells apart: -1 when none was found, otherwise the position of the last one
// found, which ConnectBoundary starts from.
ZYLSubdBoolean ZYLSubdPath::CountBarsAt(ZYLSubdConnector* connector, int32_t& index) {
  if (!connector) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  index = -1;
  int32_t found = 0;
  const ZYLSubdArrayBarP& bars = *connector->GetBars();
  for (int32_t i = 0; i < bars.GetCount(); ++i) {
    const int32_t at = IndexOfBar(bars[i]);
    if (at < 0) continue;
    ++found;
    index = at;
  }
  return found == 1 ? ZYLSubdTrue : ZYLSubdFalse;
}

// The neighbour comes from the array, not from the bar's links, which may belong to another path.
// The array is taken as a ring even when the path is open.
ZYLSubdBar* ZYLSubdPath::GetNextBarOf(ZYLSubdBar* bar) {
  const int32_t at = IndexOfBar(bar);
  if (at < 0) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  return BarAt(at + 1 < _bars.GetCount() ? at + 1 : 0);
}

ZYLSubdBar* ZYLSubdPath::GetPreviousBarOf(ZYLSubdBar* bar) {
  const int32_t at = IndexOfBar(bar);
  if (at < 0) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  return BarAt(at > 0 ? at - 1 : _bars.GetCount() - 1);
}

ZYLSubdBar* ZYLSubdPath::FindFirstAfter(ZYLSubdBar* start, ZYLSubdBar* first, ZYLSubdBar* second) {
  const int32_t at = IndexOfBar(start);
  if (at < 0 || first == second) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t count = _bars.GetCount();
  // start is tried last: with 4 bars and start at 2, the order is 3, 0, 1, 2. It can therefore be
  // the answer itself when it is first or second.
  for (int32_t step = 1; step <= count; ++step) {
    ZYLSubdBar* bar = BarAt((at + step) % count);
    if (bar == first || bar == second) return bar;
  }
  ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
}

// The question has a direction: this path's end against the other's start. An empty path on either
// side is an error, not a false.
ZYLSubdBoolean ZYLSubdPath::JoinsTo(ZYLSubdPath* path) {
  if (!path) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  if (_bars.GetCount() == 0 || path->_bars.GetCount() == 0) ZYLSubdPathOwnRaise(ErrEmpty, __LINE__);
  ZYLSubdConnector* end = GetEndConnector();
  ZYLSubdConnector* start = path->GetStartConnector();
  if (!end || !start) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  return end == start ? ZYLSubdTrue : ZYLSubdFalse;
}

void ZYLSubdPath::CollectCommonConnectors(ZYLSubdPath* path, ZYLSubdArrayConnectorP* connectors) {
  if (!path || !connectors) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  std::unordered_set<ZYLSubdConnector*> starts;
  // Start connectors are enough for a closed path, where every connector starts a bar; the final
  // connector of an open path is not looked at.
  for (int32_t i = 0; i < path->_bars.GetCount(); ++i) starts.insert(path->BarAt(i)->GetStart());
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    ZYLSubdConnector* start = BarAt(i)->GetStart();
    // Found connectors join what the list already holds, once each, in this path's order.
    if (start && starts.count(start)) connectors->FindOrAdd(start);
  }
}

// Looks back from the last bar for the nearest one that starts where the path ends. For A to B, B
// to C, C to D, D to B the answer is 1, and bar 0 is the lead-in. allExternal covers only the bars
// from that position on. No such bar gives -1.
int32_t ZYLSubdPath::LocateClosedPart(ZYLSubdBoolean& allExternal) {
  const int32_t count = _bars.GetCount();
  if (count == 0) ZYLSubdPathOwnRaise(ErrEmpty, __LINE__);
  allExternal = ZYLSubdFalse;
  ZYLSubdConnector* end = GetEndConnector();
  bool external = true;
  for (int32_t i = count - 1; i >= 0; --i) {
    ZYLSubdBar* bar = BarAt(i);
    external = external && bar->IsExternalBoundary() == ZYLSubdTrue;
    if (bar->GetStart() == end) {
      allExternal = external ? ZYLSubdTrue : ZYLSubdFalse;
      return i;
    }
  }
  return -1;
}

// --- derived paths

ZYLSubdPath* ZYLSubdPath::ExtractFrom(int32_t index, ZYLSubdBoolean copy) {
  // With copy, the result merely lists the tail: the bars keep this path's ids and links. Without
  // it, they are relinked and stamped for the result and leave this path. The caller owns the
  // result.
  const int32_t count = _bars.GetCount();
  // index equal to the count is allowed and gives an empty path.
  if (index < 0 || index > count) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  auto result = std::make_unique<ZYLSubdPath>(count - index);
  if (copy == ZYLSubdTrue) {
    for (int32_t i = index; i < count; ++i) result->_bars.Add(BarAt(i));
    result->Recount();
    return result.release();
  }
  if (count > index) result->AppendRun(&static_cast<const ZYLSubdArrayBarP&>(_bars)[index], count - index);
  // The array is cut only after the bars have gone into the result, because AppendRun reads them
  // from here.
  _bars.RemoveAllFrom(index);
  Recount();
  return result.release();
}

ZYLSubdPath* ZYLSubdPath::ExtractClosedPath() {
  ZYLSubdBoolean allExternal = ZYLSubdFalse;
  const int32_t at = LocateClosedPart(allExternal);
  // Finding no closed part is an error here; LocateClosedPart lets a caller ask first.
  if (at < 0) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  return ExtractFrom(at, ZYLSubdFalse);
}

ZYLSubdPath* ZYLSubdPath::ExtractLastInternalBars() {
  // For flags external, internal, external, internal, internal, at stops at 3 and the last two
  // bars are taken. When the last bar is not internal nothing is passed over and the result is
  // empty.
  int32_t at = _bars.GetCount();
  while (at > 0 && BarAt(at - 1)->IsExternalBoundary() == ZYLSubdFalse) --at;
  // The trailing run must follow a bar that is not internal.
  if (at == 0) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  return ExtractFrom(at, ZYLSubdFalse);
}

// Twins run the other way, so they are taken from last to first: P to Q, Q to R gives R to Q, Q to
// P. AddBar gives the twins the new path's id and links, and raises if they do not join.
ZYLSubdPath* ZYLSubdPath::BuildReverse() {
  const int32_t count = _bars.GetCount();
  auto result = std::make_unique<ZYLSubdPath>(count > 0 ? count : DefaultCapacity);
  for (int32_t i = count - 1; i >= 0; --i) {
    ZYLSubdBar* twin = BarAt(i)->GetTwinBar();
    if (!twin) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
    result->AddBar(twin);
  }
  return result.release();
}

ZYLSubdPath* ZYLSubdPath::BuildAndReorder(ZYLSubdConnector* connector) {
  if (_closed != ZYLSubdTrue) ZYLSubdPathOwnRaise(ErrNotClosed, __LINE__);
  if (!connector) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  auto result = std::make_unique<ZYLSubdPath>(_bars.GetCount());
  // Concat also stamps the bars with the copy's id. The search below depends on that to pick,
  // among the bars listed at connector, one that belongs to the path.
  result->Concat(this);
  const ZYLSubdArrayBarP& bars = *connector->GetBars();
  for (int32_t i = 0; i < bars.GetCount(); ++i)
    if (bars[i] && bars[i]->GetPathId() == result->_id) {
      result->_bars.Reorder(bars[i]);
      return result.release();
    }
  // No bar listed at connector belongs to the path.
  ZYLTopRaise(new ZYLSubdGraphIntError(ErrMissingLink), ZYLSubdPathSource, __LINE__);
}

// Walking back through the previous links puts the twins in joining order. For the ring a = P to
// Q, b = Q to R, c = R to P, the walk from a gives a, c, b, whose twins are Q to P, P to R, R to
// Q.
void ZYLSubdPath::BuildTwinPath(ZYLSubdBar* bar) {
  std::vector<ZYLSubdBar*> twins =
      ZYLSubdPathCycle(bar, [](ZYLSubdBar* b) { return b->GetPreviousBar(); }, true, __LINE__);
  for (ZYLSubdBar*& member : twins) {
    member = member->GetTwinBar();
    // Every twin is looked up before the first is added, so a missing one leaves this path
    // unchanged.
    if (!member) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  }
  for (ZYLSubdBar* twin : twins) AddBar(twin);
  if (_closed != ZYLSubdTrue) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
}

// Each bar whose twin is still free starts a new path on the twins' side. For the ring a = P to Q,
// b = Q to P, the twin of a is added, the step back gives b, its twin is added, and the next step
// is back at a. The list receives the new paths.
void ZYLSubdPath::Invert(ZYLSubdArrayPathP* paths) {
  if (!paths) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  const int32_t count = _bars.GetCount();
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubdBar* origin = BarAt(i);
    ZYLSubdBar* twin = origin->GetTwinBar();
    if (!twin || twin->IsFreeForInversion() != ZYLSubdTrue) continue;
    auto inverted = std::make_unique<ZYLSubdPath>();
    inverted->AddBar(twin);
    // Round the region on the twins' side: each step back looks at the
    // twin of the previous bar; a twin already taken is passed over by
    // stepping back from it in turn.
    // A bar met twice lies on a cycle that never comes back to the origin.
    std::unordered_set<ZYLSubdBar*> passed;
    ZYLSubdBar* current = origin;
    for (;;) {
      current = current->GetPreviousBar();
      // A missing previous link means the bars do not form a ring, so the walk could not come back
      // to origin.
      if (!current) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
      if (current == origin) break;
      if (!passed.insert(current).second) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
      ZYLSubdBar* candidate = current->GetTwinBar();
      if (!candidate) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
      if (candidate->IsFreeForInversion() == ZYLSubdTrue) {
        inverted->AddBar(candidate);
        continue;
      }
      // The next step goes to the previous bar of the taken twin, which carries the walk across to
      // the neighbouring ring.
      current = candidate;
    }
    paths->Add(inverted.release());
  }
}

// --- marks

void ZYLSubdPath::StampPathIds() {
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    ZYLSubdBar* bar = BarAt(i);
    bar->SetPathId(_id);
    if (ZYLSubdConnector* start = bar->GetStart()) start->SetPathId(_id);
    if (ZYLSubdConnector* end = bar->GetEnd()) end->SetPathId(_id);
  }
}

void ZYLSubdPath::UnmarkPathIds() {
  auto unmark = [this](ZYLSubdGraphObject* object) {
    // Objects that another path has stamped since keep their mark: a path may be reset after its
    // bars have moved on.
    if (object && object->GetPathId() == _id) object->SetPathId(-1);
  };
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    ZYLSubdBar* bar = BarAt(i);
    unmark(bar);
    unmark(bar->GetStart());
    unmark(bar->GetEnd());
  }
}

// CalculatePosition tests a bar's end only while its connector is unset, so old answers have to be
// wiped before a new comparison. Start connectors cover the whole of a closed path.
void ZYLSubdPath::UnsetPositions() {
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    ZYLSubdBar* bar = BarAt(i);
    bar->SetPosition(ZYLSubdPosUnset);
    if (ZYLSubdConnector* start = bar->GetStart()) start->SetPosition(ZYLSubdPosUnset);
  }
}

// A bar can be used once only: it must still be in its connected bar set and not be used yet. The
// check is made bar by bar, so a refusal leaves the bars before it already marked and out of their
// sets.
void ZYLSubdPath::MarkUsed() {
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    ZYLSubdBar* bar = BarAt(i);
    ZYLSubdConnectedBarSet* set = bar->GetCbs();
    if (bar->IsUsed() == ZYLSubdTrue || !set) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
    bar->SetIsUsed(ZYLSubdTrue);
    set->RemoveBar(bar);
  }
}

void ZYLSubdPath::MarkAsBoundary() {
  const int32_t count = _bars.GetCount();
  ClearCounts();
  // Set directly instead of through CountBar, since every bar becomes external in the loop below.
  _nbExternal = count;
  for (int32_t i = 0; i < count; ++i) {
    ZYLSubdBar* bar = BarAt(i);
    bar->SetIsExternalBoundary(ZYLSubdTrue);
    bar->SetIsInternalBoundary(ZYLSubdFalse);
    ZYLSubdBar* twin = bar->GetTwinBar();
    if (!twin) continue;
    if (ZYLSubdConnectedBarSet* set = twin->GetCbs()) {
      // A twin still in a set takes its kind from it: external boundary when the set is oriented,
      // internal boundary otherwise. A twin in no set must already be used or be a boundary.
      const ZYLSubdBoolean oriented = set->IsOriented();
      twin->SetIsExternalBoundary(oriented);
      twin->SetIsInternalBoundary(oriented == ZYLSubdTrue ? ZYLSubdFalse : ZYLSubdTrue);
    } else if (twin->IsUsed() != ZYLSubdTrue && twin->IsExternalBoundary() != ZYLSubdTrue &&
               twin->IsInternalBoundary() != ZYLSubdTrue) {
      ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
    }
  }
}

void ZYLSubdPath::CreateVirtualTwins() {
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    ZYLSubdBar* bar = BarAt(i);
    if (bar->GetTwinBar()) continue;
    // The twin takes the bar's edges: a bar with exactly one kind of them.
    if (!bar->GetStart() || !bar->GetEnd() || !bar->GetSingleEdge() == !bar->GetEdges())
      ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
    // Owned here until both connectors are linked, so a failure before that does not leak the
    // twin.
    auto twin = std::make_unique<ZYLSubdBar>();
    twin->SetIsUsed(ZYLSubdFalse);
    twin->SetIsInternalBoundary(ZYLSubdFalse);
    twin->SetIsExternalBoundary(ZYLSubdFalse);
    twin->SetIsVirtual(ZYLSubdTrue);
    // The ends are swapped: for a bar from P to Q the twin runs from Q to P.
    twin->LinkEnd(bar->GetStart());
    twin->LinkStart(bar->GetEnd());
    // Listed by its start connector, the twin is the graph's from here on
    // (RemoveVirtualTwins or the bar's Destroy deletes it).
    ZYLSubdBar* made = twin.release();
    bar->LinkTwinBar(made);
    // Comes last because it works from the links made above.
    bar->UpdateTwinGeometry();
  }
}

// Real twins are passed over; they belong to the graph and stay.
void ZYLSubdPath::RemoveVirtualTwins() {
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    ZYLSubdBar* twin = BarAt(i)->GetTwinBar();
    if (!twin || twin->IsVirtual() != ZYLSubdTrue) continue;
    if (!twin->GetStart()) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
    // The start connector lists the twin, so it has to drop it before the twin is deleted, or it
    // would keep a dangling pointer.
    twin->GetStart()->RemoveBar(twin);
    twin->Destroy();
    delete twin;
  }
}

void ZYLSubdPath::DestroyBars() {
  const int32_t count = _bars.GetCount();
  // A bar's Destroy deletes its virtual twin: when that twin is still to
  // come in this path, the pair is unlinked first so the twin is freed once,
  // by its own turn.
  ZYLSubdSetBarP pending(count);
  // pending holds the bars still to be freed. Each one leaves it as its turn comes, so a twin
  // found there is one that comes later.
  for (int32_t i = 0; i < count; ++i) pending.Add(BarAt(i));
  int32_t done = 0;
  try {
    for (; done < count; ++done) {
      ZYLSubdBar* bar = BarAt(done);
      pending.Remove(bar);
      ZYLSubdBar* twin = bar->GetTwinBar();
      // For a path holding b and then its virtual twin, the twin is still pending at b's turn: the
      // pair is unlinked, b is freed alone and the twin follows on its own turn. A virtual twin
      // outside the path is left for Destroy.
      if (twin && twin->IsVirtual() == ZYLSubdTrue && pending.Locate(twin) >= 0) {
        twin->LinkTwinBar(nullptr);
        bar->LinkTwinBar(nullptr);
      }
      bar->Destroy();
      // done moves on only after this line, so a bar whose Destroy throws stays in the array with
      // those after it.
      delete bar;
    }
  } catch (...) {
    // The bars freed leave the array: none is freed twice.
    KeepBars([&, index = 0](ZYLSubdBar*) mutable { return index++ >= done; });
    ClearCounts();
    _closed = ZYLSubdFalse;
    throw;
  }
  _bars.Flush();
  ClearCounts();
  _closed = ZYLSubdFalse;
  _hint = 0;
}

// --- loops

ZYLCXLoop* ZYLSubdPath::BuildLoop() {
  // The loop is built once and kept: later calls answer the same one, even if bars have been added
  // or removed since.
  if (_loop) return _loop;
  ZYLCXBody* body = GetParameters()->GetActiveBody();
  if (!body) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  ZYLCXLoop* loop = body->CreateLoopInContainer(ZYLSubdPathNewLoopLocation);
  if (!loop) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  try {
    // The edges go in by array order, so the order of the bars becomes the order of the loop.
    for (int32_t i = 0; i < _bars.GetCount(); ++i) loop->BuildBarEdges(BarAt(i));
    loop->Close();
  } catch (...) {
    // A loop half built goes back to its container.
    ZYLSubdPathGiveUpLoop(loop);
    throw;
  }
  // Kept only once it is complete and closed; a failed build leaves the path without a loop, and a
  // later call tries again.
  return _loop = loop;
}

// Fills a loop supplied by the caller; the path's own loop is neither used nor changed.
void ZYLSubdPath::ExportLoop(ZYLCXLoop* loop) {
  if (!loop) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  for (int32_t i = 0; i < _bars.GetCount(); ++i) loop->ExportBarEdges(BarAt(i));
  loop->Close();
}

ZYLCXLoop* ZYLSubdPath::GetExistingLoop() {
  // An open path has no existing loop, which is an answer and not an error.
  if (_closed != ZYLSubdTrue) return nullptr;
  if (_bars.GetCount() == 0) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdBar* first = BarAt(0);
  ZYLSubdEdge* edge = first->GetSingleEdge();
  if (!edge && first->GetEdges() && first->GetEdges()->GetCount() > 0)
    edge = static_cast<const ZYLSubdArrayEdgeP&>(*first->GetEdges())[0];
  if (!edge) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  // The first edge names the only candidate; the rest of the method tries to disprove it.
  ZYLCXEdgeDomain* domain = edge->ReturnLoop();
  auto* loop = domain && domain->IsLoop() ? dynamic_cast<ZYLCXLoop*>(domain) : nullptr;
  if (!loop || !ZYLSubdPathLoopInUse(loop)) return nullptr;
  // The loop is this path's only when the path holds all its edges and
  // no other: a loop split by a cut holds the edges of several paths, and
  // handing it whole to one of them would give that region the face's
  // whole boundary.
  int32_t held = 0;
  for (int32_t i = 0; i < _bars.GetCount(); ++i) {
    ZYLSubdBar* bar = BarAt(i);
    if (ZYLSubdEdge* single = bar->GetSingleEdge()) {
      if (single->ReturnLoop() != domain) return nullptr;
      ++held;
    } else if (const ZYLSubdArrayEdgeP* edges = bar->GetEdges()) {
      for (int32_t k = 0; k < edges->GetCount(); ++k) {
        if ((*edges)[k]->ReturnLoop() != domain) return nullptr;
        ++held;
      }
    }
  }
  int32_t inLoop = 0;
  // The edges form a ring, so the count stops on coming back to the first one; a null next ends it
  // too.
  if (ZYLSubdBoundingEdge* use = loop->GetFirstEdge()) do {
      ++inLoop;
      use = use->GetNextInEdgeDomain();
    } while (use && use != loop->GetFirstEdge());
  // Every edge counted lies in the loop, so equal numbers mean that the path covers it. With 4
  // edges held out of 6, the path is only a part and the answer is null.
  return held == inLoop ? loop : nullptr;
}

// Builds the loop when there is none yet, so the body must be set in the parameters.
int64_t ZYLSubdPath::EvaluateComplexity() { return BuildLoop()->EvaluateComplexity(); }

// --- orientation and positions

ZYLSubdBoolean ZYLSubdPath::CalculateOrientation(ZYLSubdBoolean flag) {
  // flag set to true turns off the boundary shortcut only; the virtual twins are still tested.
  // SelectLoop asks this way.
  const int32_t count = _bars.GetCount();
  if (count == 0) ZYLSubdPathOwnRaise(ErrEmpty, __LINE__);
  // Along the face's boundary the path turns the face's way; round virtual
  // twins only (a hole's boundary) the other way; no loop is built then.
  if (_nbExternal == count && flag != ZYLSubdTrue) return ZYLSubdTrue;
  if (AreAllTwinsVirtual() == ZYLSubdTrue) return ZYLSubdFalse;
  return BuildLoop()->MathematicalCalculateOrientation();
}

// Tries points from cheap to costly and stops at the first that is in or out: the bar's two ends,
// its middle, then ten points on each of its edges. Unknown or boundary comes back only when none
// of them decides.
ZYLSubdPosition ZYLSubdPath::CalculatePosition(ZYLSubdBar* bar, ZYLSubdBoolean flag) {
  if (_closed != ZYLSubdTrue) ZYLSubdPathOwnRaise(ErrNotClosed, __LINE__);
  if (!bar) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  ZYLCXLoop* loop = BuildLoop();
  ZYLSubdPosition position = ZYLSubdPosUnknown;
  ZYLSurParam uv;
  // The ends only while their connectors are not positioned yet.
  if (flag != ZYLSubdTrue) {
    ZYLSubdConnector* start = bar->GetStart();
    ZYLSubdConnector* end = bar->GetEnd();
    if (!start || !end) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
    // A connector that already has a position is passed over.
    if (start->GetPosition() == ZYLSubdPosUnset) {
      bar->EvaluateGeometricalStart(uv);
      position = ZYLSubdPathLocate(loop, uv);
      if (ZYLSubdPathDecided(position)) return position;
    }
    if (end->GetPosition() == ZYLSubdPosUnset) {
      bar->EvaluateGeometricalEnd(uv);
      position = ZYLSubdPathLocate(loop, uv);
      if (ZYLSubdPathDecided(position)) return position;
    }
  }
  bar->EvaluateGeometricalMiddle(uv);
  position = ZYLSubdPathLocate(loop, uv);
  if (ZYLSubdPathDecided(position)) return position;
  ZYLSubdEdge* single = bar->GetSingleEdge();
  const ZYLSubdArrayEdgeP* edges = bar->GetEdges();
  // A bar has either a single edge or a list of them; both or neither is an error.
  if (!single == !edges) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  if (single) return ZYLSubdPathSampleEdge(loop, single);
  for (int32_t i = 0; i < edges->GetCount(); ++i) {
    position = ZYLSubdPathSampleEdge(loop, (*edges)[i]);
    if (ZYLSubdPathDecided(position)) break;
  }
  return position;
}

// The first bar that is in or out answers for the whole path, which supposes that the two paths
// touch but do not cross.
ZYLSubdPosition ZYLSubdPath::ContainsPath(ZYLSubdPath* path, ZYLSubdBoolean flag) {
  if (_closed != ZYLSubdTrue) ZYLSubdPathOwnRaise(ErrNotClosed, __LINE__);
  if (!path) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  path->UnsetPositions();
  for (int32_t i = 0; i < path->_bars.GetCount(); ++i) {
    const ZYLSubdPosition position = CalculatePosition(path->BarAt(i), flag);
    if (ZYLSubdPathDecided(position)) return position;
  }
  // When no bar decides, the answer is unknown, whatever the last undecided bar gave.
  return ZYLSubdPosUnknown;
}

// Passes true, so bar ends are not tested, only middles and samples: paths compared here often
// share connectors, where an end would decide nothing. An unknown position raises instead of being
// guessed.
int32_t ZYLSubdPath::Contains(ZYLSubdPath* path) {
  switch (ContainsPath(path, ZYLSubdTrue)) {
    case ZYLSubdPosIn:
      return 1;
    case ZYLSubdPosOut:
      return 0;
    case ZYLSubdPosBoundary:
      if (GetSubdDebug()->GetCheck())
        ZYLKRNOutput::GetStandardOutput()
            << "**************************************************\n"
            << "ZYLSubdPath::Contains : Position Boundary Encountered => Considered as In\n"
            << "**************************************************\n";
      return 1;
    default:
      ZYLSubdPathRaise(ZYLSubdErrInvalidPosition, __LINE__);
  }
}

// --- operations on several paths

void ZYLSubdPath::ExtractComplement(ZYLSubdArrayPathP* paths, ZYLSubdPath* result) {
  // Works in two steps: paths not made wholly of this path's bars are deleted from the list, then
  // the bars that no remaining path holds go into result. With bars a, b, c, d and the paths b c
  // and c x, the second is deleted and result gets a, d.
  if (!paths || !result) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  std::unordered_set<ZYLSubdBar*> mine;
  for (int32_t i = 0; i < _bars.GetCount(); ++i) mine.insert(BarAt(i));
  const ZYLSubdArrayPathP& listed = *paths;
  // Runs backwards because a removal shifts the paths after it.
  for (int32_t p = listed.GetCount() - 1; p >= 0; --p) {
    ZYLSubdPath* path = listed[p];
    bool inside = true;
    for (int32_t i = 0; inside && i < path->_bars.GetCount(); ++i) inside = mine.count(path->BarAt(i)) != 0;
    if (inside) continue;
    paths->RemoveByIndex(p);
    delete path;
  }
  std::unordered_set<ZYLSubdBar*> held;
  for (int32_t p = 0; p < listed.GetCount(); ++p)
    for (int32_t i = 0; i < listed[p]->_bars.GetCount(); ++i) held.insert(listed[p]->BarAt(i));
  for (int32_t i = 0; i < _bars.GetCount(); ++i)
    if (!held.count(BarAt(i))) result->_bars.Add(BarAt(i));
  // The bars were listed directly, keeping their ids and links, so the counts and the closed flag
  // still have to be worked out.
  result->Recount();
}

// With flag set the bars merely leave the array, keeping links and marks, and the counts are
// rebuilt. Without it each one is unlinked and unmarked, and the closed flag is left for the
// caller to bring up to date, as SelectLoop does.
void ZYLSubdPath::RemoveBarsOf(ZYLSubdPath* path, ZYLSubdBoolean flag) {
  if (!path) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  std::unordered_set<ZYLSubdBar*> mine;
  for (int32_t i = 0; i < _bars.GetCount(); ++i) mine.insert(BarAt(i));
  std::unordered_set<ZYLSubdBar*> taken;
  for (int32_t i = 0; i < path->_bars.GetCount(); ++i) {
    ZYLSubdBar* bar = path->BarAt(i);
    // Bars that are not in this path are skipped, and a bar the other path lists twice is detached
    // only once.
    if (!mine.count(bar) || !taken.insert(bar).second) continue;
    // Without the flag each bar leaves as RemoveBar takes it, in the other
    // path's order.
    if (flag != ZYLSubdTrue) DetachBar(bar);
  }
  if (taken.empty()) return;
  KeepBars([&taken](ZYLSubdBar* bar) { return taken.count(bar) == 0; });
  if (flag == ZYLSubdTrue) Recount();
}

void ZYLSubdPath::SplitOneBarLoopsAt(ZYLSubdConnector* connector, ZYLSubdArrayPathP* paths) {
  if (!connector || !paths) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  const ZYLSubdArrayBarP& bars = *connector->GetBars();
  for (int32_t i = 0; i < bars.GetCount(); ++i) {
    ZYLSubdBar* bar = bars[i];
    if (!bar || bar->GetStart() != bar->GetEnd() || IndexOfBar(bar) < 0) continue;
    // The removal has to come first: it clears the bar's links and id, and would wipe those the
    // new path gives it if done afterwards.
    RemoveBar(bar);
    ZYLSubdPathOwned single = std::make_unique<ZYLSubdPath>(1);
    single->AddBar(bar);
    paths->Add(single.release());
  }
}

// Works in two phases: first the boundary's loops hanging at the connectors go into this path,
// then the bars that current held are taken out of it. kept receives a path for each loop grafted;
// connectors is emptied for the next call.
void ZYLSubdPath::ConnectBoundary(ZYLSubdPath* boundary, ZYLSubdPath* current, ZYLSubdArrayPathP* kept,
                                  ZYLSubdArrayConnectorP* connectors) {
  if (!boundary || !current || !kept || !connectors) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  if (_bars.GetCount() == 0) ZYLSubdPathOwnRaise(ErrEmpty, __LINE__);
  int32_t index = -1;
  // A boundary that passes the path's end exactly once has no extra loop to graft there.
  if (boundary->CountBarsAt(GetEndConnector(), index) != ZYLSubdTrue) connectors->FindOrAdd(GetEndConnector());
  const ZYLSubdArrayConnectorP& list = *connectors;
  if (GetSubdDebug()->GetGraph()) {
    ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
    out << "ZYLSubdPath::ConnectBoundary " << list.GetCount() << " Connectors";
    for (int32_t c = 0; c < list.GetCount(); ++c) list[c]->DumpTag();
    out << "\n";
  }
  std::vector<ZYLSubdBar*> moving;
  std::unordered_set<ZYLSubdBar*> recorded;
  const int32_t count = boundary->_bars.GetCount();
  for (int32_t c = 0; c < list.GetCount(); ++c) {
    ZYLSubdConnector* connector = list[c];
    const int32_t at = FindStartIndex(connector);
    if (at < 0) continue;
    // The boundary passes several times here: each of its loops hanging
    // at the connector is grafted into this path.
    int32_t last = -1;
    if (boundary->CountBarsAt(connector, last) == ZYLSubdTrue || last < 0) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
    ZYLSubdPathOwned loop;
    for (int32_t step = 0; step < count; ++step) {
      // Goes once round the boundary from a bar at the connector: with 6 bars and last at 2, the
      // order is 2, 3, 4, 5, 0, 1.
      ZYLSubdBar* bar = boundary->BarAt((last + step) % count);
      if (bar->GetStart() == connector) loop = std::make_unique<ZYLSubdPath>();
      if (!loop) continue;
      // The id is read before the graft below restamps the bar, since afterwards nothing would
      // show that it came from current.
      if (bar->GetPathId() == current->_id && recorded.insert(bar).second) moving.push_back(bar);
      if (bar->GetPathId() == _id) {
        // A stretch containing a bar this path already has is not a loop to add. Dropping it frees
        // the list, not the bars.
        loop.reset();
        continue;
      }
      loop->_bars.Add(bar);
      if (bar->GetEnd() != connector) continue;
      // Each loop goes in at the same position, so a later one ends up in front of those before
      // it. Every one starts and ends at connector, so the joins hold in any order.
      InsertLoopAt(connector, at, loop.get());
      loop->Recount();
      kept->Add(loop.release());
    }
    // A stretch that has left the connector must come back to it within one round.
    if (loop) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  }
  for (ZYLSubdBar* bar : moving) {
    // Every bar noted has to have been grafted above; one still marked otherwise would be in
    // neither path after the removal.
    if (bar->GetPathId() != _id) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
    // The bar leaves the walk's array and counts only: its links are this
    // path's now, which unlinking it from the walk would break.
    const int32_t at = current->IndexOfBar(bar);
    if (at < 0) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
    current->CountBar(bar, -1);
    current->_bars.RemoveByIndex(at);
    ZYLSubdPathStamp(bar, _id, __LINE__);
  }
  connectors->RemoveAllFrom(0);
}

// Sorts the kept pieces against one chosen path: pieces that fit its orientation stay in this
// path, the others lose their bars here, and those that are regions of their own may go to
// closedPaths. This path must be closed at the end. kept comes out empty.
void ZYLSubdPath::SelectLoop(ZYLSubdArrayPathP* kept, ZYLSubdArrayPathP* closedPaths) {
  if (!kept || !closedPaths) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  const bool debug = GetSubdDebug()->GetGraph() != 0;
  const ZYLSubdArrayPathP& keptList = *kept;
  // The rest of this path once the kept pieces are taken out.
  ZYLSubdPathOwned rest = std::make_unique<ZYLSubdPath>();
  // Also deletes from kept the pieces that are not wholly part of this path, so the rest of the
  // method can count on that.
  ExtractComplement(kept, rest.get());
  if (debug) {
    Visu("Complet");
    rest->Visu("Sans");
  }
  ZYLSubdPathOwned chosen;
  const int32_t restCount = rest->_bars.GetCount();
  // A rest made of boundary bars only is handled as one more piece; a mixed rest becomes the
  // chosen path; an empty one is dropped and the choice is made among the pieces.
  if (restCount > 0 && rest->_nbExternal == restCount)
    kept->Add(rest.release());
  else if (restCount > 0)
    chosen = std::move(rest);
  rest.reset();
  const bool chosenAmongKept = !chosen;
  if (chosenAmongKept) {
    // The first kept path that no other kept path contains.
    int32_t candidate = -1;
    for (int32_t p = 0; candidate < 0 && p < keptList.GetCount(); ++p) {
      bool contained = false;
      for (int32_t q = 0; !contained && q < keptList.GetCount(); ++q)
        contained = q != p && keptList[q]->Contains(keptList[p]) == 1;
      if (!contained) candidate = p;
    }
    if (candidate < 0 || !keptList[candidate]) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
    // Owned from here on and taken off the list, so that it is not compared with itself. It is
    // deleted on return, while its bars stay where they are.
    chosen.reset(keptList[candidate]);
    kept->RemoveByIndex(candidate);
  }
  ZYLSubdBoolean chosenOrientation = ZYLSubdUndetermined;
  if (keptList.GetCount() > 0) {
    // The orientation matters only against other pieces, so it is not computed when none is left.
    chosenOrientation = chosen->CalculateOrientation(ZYLSubdTrue);
    if (chosenOrientation != ZYLSubdTrue && chosenOrientation != ZYLSubdFalse)
      ZYLSubdPathRaise(ZYLSubdErrInvalidBoolean, __LINE__);
  }
  while (keptList.GetCount() > 0) {
    // Each kept path is handled on its own: out of the list first.
    ZYLSubdPathOwned piece(keptList[0]);
    kept->RemoveByIndex(0);
    if (debug) piece->Visu("Boucle");
    const bool twinPair = piece->IsTwinPair() == ZYLSubdTrue;
    // 0 stands for a twin pair, which encloses nothing and so has no orientation; the tests below
    // let it pass with either sign.
    const int32_t orientation = twinPair ? 0 : piece->CalculateOrientation(ZYLSubdTrue);
    const bool inChosen = chosen->Contains(piece.get()) == 1;
    // A path chosen among the pieces was picked because no other contains it, so the test is not
    // repeated.
    const bool aroundChosen = chosenAmongKept ? false : piece->Contains(chosen.get()) == 1;
    // With the chosen path oriented true, a piece of orientation -1 inside it stays. With it
    // oriented false, a piece of orientation 1 around it stays, and so does one of -1 when neither
    // contains the other.
    const bool stays =
        (chosenOrientation == ZYLSubdTrue && (orientation == -1 || twinPair) && inChosen) ||
        (chosenOrientation == ZYLSubdFalse && (((orientation == 1 || twinPair) && aroundChosen) ||
                                               ((orientation == -1 || twinPair) && !inChosen && !aroundChosen)));
    if (!stays) RemoveBarsOf(piece.get(), ZYLSubdFalse);
    if (orientation != 1 || aroundChosen) continue;
    // A region of its own.
    if (stays) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
    // A piece that shares a bar with a closed path already listed is deleted instead of added, so
    // the same bar is not given to two regions.
    bool shares = false;
    for (int32_t p = 0; !shares && p < closedPaths->GetCount(); ++p)
      shares = piece->SharesBar(static_cast<const ZYLSubdArrayPathP&>(*closedPaths)[p]) == ZYLSubdTrue;
    if (!shares) closedPaths->InsertByIndex(0, piece.release());
  }
  // RemoveBarsOf did not touch the closed flag above, so it is worked out here before being
  // tested.
  Recount();
  if (_closed != ZYLSubdTrue) ZYLSubdPathRaise(ZYLSubdErrAbort, __LINE__);
  if (debug) Visu("SelBoucle");
  kept->RemoveAllFrom(0);
}

// --- debug

void ZYLSubdPath::Dump() {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << " Path{" << _id << "} Closed[" << static_cast<int>(_closed) << "]"
      << " NbBars[" << _bars.GetCount() << "]"
      << " NbExt[" << _nbExternal << "]"
      << " NbIntBndy[" << _nbInternalBoundary << "]"
      << " NbInt[" << _nbInternal << "]"
      << "\n";
  for (int32_t i = 0; i < _bars.GetCount(); ++i) out << " Bar[" << i << "]=" << BarAt(i)->GetId();
  out << "\n";
}

void ZYLSubdPath::Visu(const char* name) {
  ZYLKRNDebug::ActivateImplicitEvents();
  try {
    for (int32_t i = 0; i < _bars.GetCount(); ++i) BarAt(i)->Visu(i);
  } catch (...) {
    // The implicit events are switched off on both ways out, so a failing drawing does not leave
    // them on for the rest of the run.
    ZYLKRNDebug::DesactivateImplicitEvents();
    throw;
  }
  ZYLKRNDebug::DesactivateImplicitEvents();
  // The id tells apart paths drawn under the same name: Sans for path 7 gives Sans[7]. A null name
  // counts as an empty one.
  const std::string label = std::string(name ? name : "") + "[" + std::to_string(_id) + "]";
  ZYLKRNActivateDebug debug(label.c_str());
  debug.CheckPoint(label.c_str());
  // The drawn bars are dropped only after the check point, which is where they can be looked at.
  GetVisuGarbage(ZYLSubdPathVisuList)->Flush();
}
