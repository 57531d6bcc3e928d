// The coupling driver, the loops' coupling steps and the coupling's work
// tables.
//
// The driver works on the candidate matrix of its n vertices: the session's
// criterion and the orientation and point-solution filters exclude pairs;
// a vertex left with one candidate is committed with it (its partner's
// other candidates excluded) and the pair is reported; a vertex left with
// none is missing. Excluding a pair also deletes the records that marry
// the two vertices in their data lists. Each pair is asked once; with the
// boolean criterion only the pairs it may couple are asked
// (ZYLSubdCouplingIndex), the others are excluded unasked, and the
// candidates live in rows of those pairs: the tables and every pass then
// cost the pairs (times their rows' lengths), not n^2. Other criteria keep
// the matrix and its n^2 integer work.
#include "ZYLSubdCoupling.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdCouplingIndex.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdEdgeCurveSurfaceData.h"
#include "ZYLSubdHomogenizationTable.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdVertex.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLSubdCouplingSource = "VorIrezuverovoZivuvar\\BOOLEAN.m\\src\\ZYLSubdCoupling";

// ZYLSubdReportMissingIntError's "Unknown" (a coupling that cannot end).
constexpr uint32_t ZYLSubdCouplingUnknownId = 0x20001;
// The capacity of a vertex's data list when it is made.
constexpr int32_t ZYLSubdCouplingListCapacity = 5;
// The debug colours of a touch-and-go and of a single coupling report.
constexpr int ZYLSubdCouplingTouchAndGoColour[3] = {0, 0, 15};
constexpr int ZYLSubdCouplingMonoColour[3] = {0, 15, 0};

[[noreturn]] void ZYLSubdCouplingRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, ZYLSubdCouplingSource, line); }

[[noreturn]] void ZYLSubdCouplingUnknown(int line) {
  ZYLTopRaise(new ZYLSubdReportMissingIntError(ZYLSubdCouplingUnknownId), ZYLSubdCouplingSource, line);
}

uint32_t ZYLSubdCouplingTag(ZYLSubdOccurence* occurrence) {
  ZYLCXCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  return cell ? cell->GetPersistentTag() : 0u;
}

void ZYLSubdCouplingTouch(ZYLKRNObject* object) {
  if (object) object->SetTouched(1);
}

// The driver's view of the tables of one run. The candidates are the
// matrix's, or, when the run was given candidate rows (the pairs a
// criterion declared), the rows': each vertex's candidates in ascending
// order, in one block, a row shrinking in place as its candidates go. Both
// answer every question alike, in the same order.
class ZYLSubdCouplingWork {
 public:
  ZYLSubdCouplingWork(ZYLSubdArrayIntersectionVertexP* vertices, int* counts, ZYLSubdArrayArrayECSurfaceDataPP* data,
                      int** matrix, ZYLSubdCouplingRows* rows = nullptr)
      : _vertices(vertices), _counts(counts), _data(data), _matrix(matrix), _rows(rows), _n(vertices->GetCount()) {}

  int Size() const { return _n; }
  ZYLSubdIntersectionVertex* Vertex(int i) const { return (*_vertices)[i - 1]; }
  int Count(int i) const { return _counts[i]; }
  bool IsCandidate(int i, int j) const {
    if (!_rows) return _matrix[i][j] == j;
    const int* row = RowBegin(i);
    return std::binary_search(row, row + _rows->length[i], j);
  }
  // The candidates of i in ascending order (a copy: the walk may exclude).
  std::vector<int> Candidates(int i) const {
    if (_rows) return std::vector<int>(RowBegin(i), RowBegin(i) + _rows->length[i]);
    std::vector<int> found;
    for (int j = 1; j <= _n; ++j)
      if (_matrix[i][j] == j) found.push_back(j);
    return found;
  }
  // The first candidate of i, 0 when none is left in its row.
  int FirstCandidate(int i) const {
    if (_rows) return _rows->length[i] > 0 ? *RowBegin(i) : 0;
    for (int j = 1; j <= _n; ++j)
      if (_matrix[i][j] == j) return j;
    return 0;
  }
  ZYLSubdArrayEdgeCurveSurfaceDataP* List(int i) const {
    const ZYLSubdArrayArrayECSurfaceDataPP& data = *_data;
    return (i - 1 < data.GetCount()) ? data[i - 1] : nullptr;
  }
  // Appends record to the list of i, made when needed.
  void Append(int i, ZYLSubdEdgeCurveSurfaceData* record) {
    ZYLSubdArrayEdgeCurveSurfaceDataP*& list = (*_data)[i - 1];
    if (!list) list = new ZYLSubdArrayEdgeCurveSurfaceDataP(ZYLSubdCouplingListCapacity);
    list->Add(record);
  }
  // j stops being a candidate of i and i of j; the records marrying them
  // leave both lists (an emptied list is deleted).
  void Exclude(int i, int j) {
    Unlink(i, j);
    --_counts[i];
    --_counts[j];
    DropRecord(i, j);
    DropRecord(j, i);
  }
  // Only the given pairs (i < j, from 1) stay candidates; the counts
  // follow. No list holds a record yet. With rows, they are made here.
  void KeepOnly(const std::vector<std::pair<int, int>>& pairs) {
    for (int i = 1; i <= _n; ++i) _counts[i] = 0;
    for (const auto& [i, j] : pairs) {
      ++_counts[i];
      ++_counts[j];
    }
    if (_rows) {
      _rows->start.assign(static_cast<size_t>(_n) + 2, 0);
      _rows->length.assign(static_cast<size_t>(_n) + 1, 0);
      for (int i = 1; i <= _n; ++i) _rows->start[i + 1] = _rows->start[i] + _counts[i];
      _rows->items.assign(static_cast<size_t>(_rows->start[_n + 1]), 0);
      for (const auto& [i, j] : pairs) {
        _rows->items[static_cast<size_t>(_rows->start[i] + _rows->length[i]++)] = j;
        _rows->items[static_cast<size_t>(_rows->start[j] + _rows->length[j]++)] = i;
      }
      for (int i = 1; i <= _n; ++i) std::sort(RowBegin(i), RowBegin(i) + _rows->length[i]);
      return;
    }
    for (int i = 1; i <= _n; ++i)
      for (int j = 1; j <= _n; ++j) _matrix[i][j] = -1;
    for (const auto& [i, j] : pairs) {
      _matrix[i][j] = j;
      _matrix[j][i] = i;
    }
  }
  // Excludes every candidate of i but keep, in ascending order.
  void ExcludeOthers(int i, int keep) {
    for (const int k : Candidates(i))
      if (k != keep && IsCandidate(i, k)) Exclude(i, k);
  }
  // i and j become a pair; at least one of them has one candidate left.
  void Commit(int i, int j) {
    if (_counts[i] > 1 && _counts[j] == 1)
      ExcludeOthers(i, j);
    else if (_counts[j] > 1 && _counts[i] == 1)
      ExcludeOthers(j, i);
    else if (_counts[i] > 1 && _counts[j] > 1)
      ZYLSubdCouplingUnknown(__LINE__);
    Unlink(i, j);
  }
  // The pairs (k, m), k from i to n - 1 and m from k + 1 to n, in that
  // order, where m is a candidate of both i and k: those the
  // point-solution pass may ask about i now (exclusions only remove
  // pairs, so the pass checks each again when it comes to it).
  std::vector<std::pair<int, int>> PointSolutionPairs(int i) const {
    std::vector<std::pair<int, int>> pairs;
    if (!_rows) {
      for (int k = i; k < _n; ++k)
        for (int m = k + 1; m <= _n; ++m)
          if (IsCandidate(i, m) && IsCandidate(k, m)) pairs.emplace_back(k, m);
      return pairs;
    }
    for (const int m : Candidates(i)) {
      if (m <= i) continue;
      pairs.emplace_back(i, m);
      for (const int k : Candidates(m))
        if (k > i && k < m) pairs.emplace_back(k, m);
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }

 private:
  int* RowBegin(int i) const { return _rows->items.data() + _rows->start[i]; }
  // Takes j out of i's row and i out of j's, the counts left alone.
  void Unlink(int i, int j) {
    if (!_rows) {
      _matrix[i][j] = -1;
      _matrix[j][i] = -1;
      return;
    }
    RemoveFromRow(i, j);
    RemoveFromRow(j, i);
  }
  void RemoveFromRow(int i, int j) {
    int* row = RowBegin(i);
    int* end = row + _rows->length[i];
    int* at = std::lower_bound(row, end, j);
    if (at == end || *at != j) return;
    std::move(at + 1, end, at);
    --_rows->length[i];
  }
  void DropRecord(int i, int j) {
    ZYLSubdArrayEdgeCurveSurfaceDataP* list = List(i);
    if (!list) return;
    ZYLSubdIntersectionVertex* const mine = Vertex(i);
    ZYLSubdIntersectionVertex* const other = Vertex(j);
    for (int32_t k = 0; k < list->GetCount(); ++k) {
      ZYLSubdEdgeCurveSurfaceData* record = (*list)[k];
      if (record && record->GetMarried(mine) == other) {
        list->RemoveByIndex(k);
        delete record;
        break;
      }
    }
    if (list->GetCount() == 0) {
      delete list;
      (*_data)[i - 1] = nullptr;
    }
  }

  ZYLSubdArrayIntersectionVertexP* _vertices;
  int* _counts;
  ZYLSubdArrayArrayECSurfaceDataPP* _data;
  int** _matrix;
  ZYLSubdCouplingRows* _rows;
  int _n;
};

// The banner and the candidates of a vertex left with several.
void ZYLSubdCouplingDumpCandidates(const ZYLSubdCouplingWork& work, ZYLSubdBoundingEdge* edge, int i) {
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  ZYLSubdIntersectionVertex* vertex = work.Vertex(i);
  out << "************************** ZYLSubdCoupling **************************" << "\n";
  out << "    Bord " << ZYLSubdCouplingTag(edge) << " : IV (" << static_cast<const void*>(vertex) << " ["
      << ZYLSubdCouplingTag(vertex) << "]) a " << work.Count(i) << " candidats !!! " << "\n";
  for (const int j : work.Candidates(i)) work.Vertex(j)->DumpIntervalLimit("  -> ");
}

// The active shell of the parameters put back on every exit.
class ZYLSubdCouplingShellScope {
 public:
  ZYLSubdCouplingShellScope() : _saved(GetParameters()->GetActiveShell()) {}
  ~ZYLSubdCouplingShellScope() { GetParameters()->SetActiveShell(_saved); }
  ZYLSubdCouplingShellScope(const ZYLSubdCouplingShellScope&) = delete;
  ZYLSubdCouplingShellScope& operator=(const ZYLSubdCouplingShellScope&) = delete;
  ZYLCXShell* Saved() const { return _saved; }

 private:
  ZYLCXShell* _saved;
};

// The loop of edge: required (0x2000d).
ZYLCXEdgeDomain* ZYLSubdCouplingLoop(ZYLSubdBoundingEdge* edge, int line) {
  ZYLCXEdgeDomain* loop = edge ? edge->RetrieveLoop() : nullptr;
  if (!loop) ZYLSubdCouplingRaise(ZYLSubdErrAbort, line);
  return loop;
}

// Deletes every table of tables and empties it.
void ZYLSubdCouplingDeleteTables(ZYLSubdArrayHomogenizationTableP* tables) {
  if (!tables) return;
  for (int32_t i = 0; i < tables->GetCount(); ++i) delete (*tables)[i];
  tables->RemoveAllFrom(0);
}

// Reports missing onto the adjacent edge of its container edge: it leaves
// the list and the reported vertex absorbs the missing vertices confused
// with it; both edge domains are touched. Debug: banner and display.
void ZYLSubdCouplingReportOnAdjacent(ZYLSubdIntersectionVertex* vertex, ZYLSubdBoundingEdge* container,
                                     ZYLSubdBoundingEdge* adjacent, ZYLSubdArrayIntersectionVertexP* missing,
                                     const char* banner, const int (&colour)[3]) {
  ZYLSubdIntersectionVertex* reported = adjacent->ReportOnEdgeCurve(vertex, nullptr, container, missing);
  missing->Remove(vertex);
  if (reported) reported->AbsorbMissing(missing);
  ZYLSubdCouplingTouch(container->RetrieveEdgeDomain());
  ZYLSubdCouplingTouch(adjacent->RetrieveEdgeDomain());
  ZYLSubdDebug* debug = GetSubdDebug();
  if (debug->GetScar() || debug->GetCheck()) {
    ZYLKRNOutput::GetStandardOutput() << "\n" << banner << "\n" << "\n";
    if (reported) reported->VisuReport(colour[0], colour[1], colour[2]);
  }
}

}  // namespace

// --- the work tables

namespace {

// The counts of count vertices: -1, then count - 1 for each.
int* ZYLSubdCouplingMakeCounts(int count) {
  auto rank = std::make_unique<int[]>(static_cast<size_t>(count) + 1);
  rank[0] = -1;
  for (int i = 1; i <= count; ++i) rank[i] = count - 1;
  return rank.release();
}

// The candidate matrix of count vertices: every other vertex a candidate.
int** ZYLSubdCouplingMakeMatrix(int count) {
  const int size = count + 1;
  auto rows = std::make_unique<int*[]>(static_cast<size_t>(size));
  try {
    for (int i = 0; i < size; ++i) rows[i] = nullptr;
    for (int i = 0; i < size; ++i) {
      rows[i] = new int[static_cast<size_t>(size)];
      for (int j = 0; j < size; ++j) rows[i][j] = (i == 0 || j == 0 || i == j) ? -1 : j;
    }
  } catch (...) {
    for (int i = 0; i < size; ++i) delete[] rows[i];
    throw;
  }
  return rows.release();
}

}  // namespace

void ZYLSubdCouplingAllocateTables(int count, int** counts, int*** matrix) {
  if (count < 0 || !counts || !matrix) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
  std::unique_ptr<int[]> rank(ZYLSubdCouplingMakeCounts(count));
  *matrix = ZYLSubdCouplingMakeMatrix(count);
  *counts = rank.release();
}

void ZYLSubdCouplingFreeTables(int count, int*& counts, ZYLSubdArrayArrayECSurfaceDataPP* data, int**& matrix) {
  delete[] counts;
  counts = nullptr;
  if (matrix) {
    for (int i = 0; i <= count; ++i) delete[] matrix[i];
    delete[] matrix;
    matrix = nullptr;
  }
  if (data) {
    for (int32_t i = 0; i < data->GetCount(); ++i) {
      ZYLSubdArrayEdgeCurveSurfaceDataP*& list = (*data)[i];
      if (!list) continue;
      for (int32_t k = 0; k < list->GetCount(); ++k) delete (*list)[k];
      delete list;
      list = nullptr;
    }
    data->Flush();
  }
}

ZYLSubdCouplingTables::ZYLSubdCouplingTables(int count) : _count(count), _data(ZYLSubdCouplingListCapacity) {
  if (count < 0) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
  _counts = ZYLSubdCouplingMakeCounts(count);
}

int** ZYLSubdCouplingTables::GetMatrix() {
  if (!_matrix) _matrix = ZYLSubdCouplingMakeMatrix(_count);
  return _matrix;
}

ZYLSubdCouplingTables::~ZYLSubdCouplingTables() { ZYLSubdCouplingFreeTables(_count, _counts, &_data, _matrix); }

// --- the driver

namespace {

// The checks every form of the driver makes first: 0 when nothing more is
// to be done (no vertex, or a single one, which is missing), else n.
int ZYLSubdCouplingStart(ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdArrayIntersectionVertexP* missing) {
  const int n = vertices->GetCount();
  if (n == 0) return 0;
  for (int32_t i = 0; i < n; ++i)
    if (!(*vertices)[i]) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
  // 1. A single vertex is missing.
  if (n == 1) {
    missing->FindOrAdd((*vertices)[0]);
    return 0;
  }
  return n;
}

// Steps 2 to 7 on work. The pairs asked, in the order of the double loop
// over i < j: every pair, or, when indexed, the candidates a criterion
// that declares them may couple (the others it would refuse without a
// trace: they are excluded already).
//
// The watch of the vertices destroyed while the run lasts: a report at a
// corner merges the redundant cuttings and point solutions met there and
// destroys them, some of which may be vertices of this very run. On every
// exit it gives what it saw to the watch it replaced (a run within a run).
class ZYLSubdCouplingGoneScope {
 public:
  ZYLSubdCouplingGoneScope() : _previous(GetParameters()->SetGoneWatch(&_gone)) {}
  ~ZYLSubdCouplingGoneScope() {
    GetParameters()->SetGoneWatch(_previous);
    if (_previous) _previous->insert(_gone.begin(), _gone.end());
  }
  ZYLSubdCouplingGoneScope(const ZYLSubdCouplingGoneScope&) = delete;
  ZYLSubdCouplingGoneScope& operator=(const ZYLSubdCouplingGoneScope&) = delete;
  bool IsGone(const ZYLSubdIntersectionVertex* vertex) const { return _gone.count(vertex) != 0; }
  size_t Size() const { return _gone.size(); }

 private:
  ZYLSubdParameters::GoneVertices _gone;
  ZYLSubdParameters::GoneVertices* _previous;
};

void ZYLSubdCouplingRun(ZYLSubdCouplingWork& work, ZYLSubdBoundingEdge* edge, ZYLSubdBoundingEdge* adjacent,
                        ZYLSubdCouplingFunction criterion, bool indexed,
                        const std::vector<std::pair<int, int>>& candidates, ZYLSubdArrayIntersectionVertexP* missing) {
  const int n = work.Size();
  const auto forEachPair = [&](const auto& ask) {
    if (indexed) {
      for (const auto& [i, j] : candidates) ask(i, j);
      return;
    }
    for (int i = 1; i <= n; ++i)
      for (int j = i + 1; j <= n; ++j) ask(i, j);
  };

  // 2. Orientation filter.
  if (n > 2)
    forEachPair([&work](int i, int j) {
      if (work.IsCandidate(i, j) && work.Vertex(i)->OrientationCriterion(work.Vertex(j)) == ZYLSubdFalse)
        work.Exclude(i, j);
    });

  // 3. The session's criterion.
  if (!criterion) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);

  // 4. Criterion pass.
  forEachPair([&](int i, int j) {
      if (!work.IsCandidate(i, j)) return;
      ZYLSubdEdgeCurveSurfaceData* made = nullptr;
      const ZYLSubdBoolean answer = criterion(work.Vertex(i), work.Vertex(j), edge, adjacent, made);
      std::unique_ptr<ZYLSubdEdgeCurveSurfaceData> record(made);
      if (answer == ZYLSubdFalse) {
        work.Exclude(i, j);
      } else if (answer == ZYLSubdTrue) {
        if (record) {
          auto copy = std::make_unique<ZYLSubdEdgeCurveSurfaceData>(*record);
          work.Append(i, record.get());
          record.release();
          work.Append(j, copy.get());
          copy.release();
        }
      } else {
        ZYLSubdCouplingUnknown(__LINE__);
      }
  });

  // 5. Point-solution pass.
  for (int i = 1; i <= n; ++i) {
    if (work.Count(i) < 2) continue;
    for (const auto& [k, m] : work.PointSolutionPairs(i)) {
      if (!work.IsCandidate(i, m) || !work.IsCandidate(k, m)) continue;
      ZYLSubdIntersectionVertex* chosen = work.Vertex(k)->AdmissiblePointSolution(work.Vertex(m), edge, adjacent);
      if (!chosen) continue;
      if (chosen == work.Vertex(k))
        work.ExcludeOthers(k, 0);
      else if (chosen == work.Vertex(m))
        work.ExcludeOthers(m, 0);
      else
        ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
    }
  }

  // 6. Commit pass, until a sweep commits nothing. A vertex a report
  // destroyed leaves the run with its candidates (never read again); its
  // partners couple with another or go missing.
  const ZYLSubdCouplingGoneScope gone;
  // The addresses as they are now (the list's slots of a destroyed
  // vertex are not read again).
  std::vector<const ZYLSubdIntersectionVertex*> at(static_cast<size_t>(n) + 1, nullptr);
  for (int i = 1; i <= n; ++i) at[static_cast<size_t>(i)] = work.Vertex(i);
  std::vector<bool> left(static_cast<size_t>(n) + 1, false);
  size_t seen = 0;
  const auto leaveGone = [&] {
    if (gone.Size() == seen) return;
    seen = gone.Size();
    for (int i = 1; i <= n; ++i)
      if (!left[static_cast<size_t>(i)] && gone.IsGone(at[static_cast<size_t>(i)])) {
        left[static_cast<size_t>(i)] = true;
        work.ExcludeOthers(i, 0);
      }
  };
  for (bool committed = true; committed;) {
    committed = false;
    for (int i = 1; i <= n; ++i) {
      leaveGone();
      if (left[static_cast<size_t>(i)] || work.Count(i) != 1) continue;
      const int j = work.FirstCandidate(i);
      if (j == 0) continue;  // committed already
      work.Commit(i, j);
      committed = true;
      ZYLSubdEdgeCurveSurfaceData* record = nullptr;
      if (ZYLSubdArrayEdgeCurveSurfaceDataP* list = work.List(i)) {
        ZYLSubdArrayEdgeCurveSurfaceDataP* other = work.List(j);
        if (list->GetCount() != 1 || !other || other->GetCount() != 1) ZYLSubdCouplingUnknown(__LINE__);
        record = (*list)[0];
      }
      work.Vertex(i)->VerticesReport(work.Vertex(j), edge, adjacent, record, missing);
    }
  }

  // 7. Final pass.
  leaveGone();
  for (int i = 1; i <= n; ++i) {
    if (left[static_cast<size_t>(i)]) continue;
    const int candidates = work.Count(i);
    if (candidates == 0) {
      missing->FindOrAdd(work.Vertex(i));
    } else if (candidates > 1) {
      if (GetSubdDebug()->GetHomoTable()) ZYLSubdCouplingDumpCandidates(work, edge, i);
      ZYLSubdCouplingUnknown(__LINE__);
    }
  }
}

}  // namespace

void ZYLSubdCoupling(ZYLSubdBoundingEdge* edge, ZYLSubdBoundingEdge* adjacent,
                     ZYLSubdArrayIntersectionVertexP* vertices, int* counts, ZYLSubdArrayArrayECSurfaceDataPP* data,
                     int** matrix, ZYLSubdArrayIntersectionVertexP* missing) {
  if (!vertices || !counts || !data || !matrix || !missing) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
  const int n = ZYLSubdCouplingStart(vertices, missing);
  if (n == 0) return;
  ZYLSubdCouplingWork work(vertices, counts, data, matrix);
  const ZYLSubdCouplingFunction criterion = GetParameters()->GetCouplingFunction();
  std::vector<std::pair<int, int>> candidates;
  const bool indexed = n > 2 && ZYLSubdCouplingIndex::CandidatePairs(criterion, edge, vertices, candidates);
  if (indexed) work.KeepOnly(candidates);
  ZYLSubdCouplingRun(work, edge, adjacent, criterion, indexed, candidates, missing);
}

void ZYLSubdCoupling(ZYLSubdBoundingEdge* edge, ZYLSubdBoundingEdge* adjacent,
                     ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdCouplingTables& tables,
                     ZYLSubdArrayIntersectionVertexP* missing) {
  if (!vertices || !missing || tables.GetCount() != vertices->GetCount())
    ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
  const int n = ZYLSubdCouplingStart(vertices, missing);
  if (n == 0) return;
  const ZYLSubdCouplingFunction criterion = GetParameters()->GetCouplingFunction();
  std::vector<std::pair<int, int>> candidates;
  const bool indexed = n > 2 && ZYLSubdCouplingIndex::CandidatePairs(criterion, edge, vertices, candidates);
  if (!indexed) {
    ZYLSubdCouplingWork work(vertices, tables.GetCounts(), tables.GetData(), tables.GetMatrix());
    ZYLSubdCouplingRun(work, edge, adjacent, criterion, false, candidates, missing);
    return;
  }
  ZYLSubdCouplingWork work(vertices, tables.GetCounts(), tables.GetData(), nullptr, tables.GetRows());
  work.KeepOnly(candidates);
  ZYLSubdCouplingRun(work, edge, adjacent, criterion, true, candidates, missing);
}

// --- the purge of the missing vertices

// The coincident edge's end lies on the vertex's container edge, so the
// point stands on every use of that edge.
bool ZYLSubdEndsConfusedEdge(ZYLSubdIntersectionVertex* vertex) {
  if (!vertex) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
  if ((vertex->GetLeft() != nullptr) == (vertex->GetRight() != nullptr)) return false;
  ZYLSubdBoundingVertex* side = vertex->GetLeft() ? vertex->GetLeft() : vertex->GetRight();
  ZYLSubdEdge* edge = side->GetEdge();
  auto* twin = edge ? dynamic_cast<ZYLSubdEdge*>(edge->RetrieveIntersector()) : nullptr;
  return (edge && edge->GetConfusedEdge()) || (twin && twin->GetConfusedEdge());
}

void ZYLSubdEpureMissingList(ZYLSubdArrayIntersectionVertexP* missing) {
  if (!missing) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
  // 1. Reported vertices leave; point solutions leave and go. One pass: the
  // vertices that stay are gathered in their order and written back once,
  // also when a vertex stops the pass (those not reached yet stay behind).
  {
    std::vector<ZYLSubdIntersectionVertex*> kept;
    kept.reserve(static_cast<size_t>(missing->GetCount()));
    int32_t next = 0;
    const auto writeBack = [missing, &kept, &next] {
      for (int32_t i = next; i < missing->GetCount(); ++i)
        kept.push_back((*static_cast<const ZYLSubdArrayIntersectionVertexP*>(missing))[i]);
      missing->RemoveAllFrom(0);
      for (ZYLSubdIntersectionVertex* vertex : kept) missing->Add(vertex);
    };
    try {
      while (next < missing->GetCount()) {
        ZYLSubdIntersectionVertex* vertex = (*missing)[next];
        if (!vertex) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
        ++next;  // from here on the vertex is out of the list unless kept
        if (vertex->GetReport()) continue;
        if (vertex->IsPointSolution() == ZYLSubdTrue) {
          vertex->Isolate();
          delete vertex;
          continue;
        }
        kept.push_back(vertex);
      }
    } catch (...) {
      writeBack();
      throw;
    }
    writeBack();
  }
  // 2. Each vertex left is looked at once; the list may change under the
  // reports, so the next one is sought among those not seen yet.
  std::unordered_set<ZYLSubdIntersectionVertex*> seen;
  for (;;) {
    ZYLSubdIntersectionVertex* vertex = nullptr;
    for (int32_t i = 0; i < missing->GetCount() && !vertex; ++i) {
      ZYLSubdIntersectionVertex* at = (*missing)[i];
      if (!at) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
      if (!seen.count(at)) vertex = at;
    }
    if (!vertex) break;
    seen.insert(vertex);
    ZYLCXShell* const shell = GetParameters()->GetActiveShell();
    // a. Touch and go: reported onto the adjacent edge when there is one;
    // without, it stays missing.
    if (vertex->IsTouchAndGo() == ZYLSubdTrue) {
      auto* container = dynamic_cast<ZYLSubdEdgeCurve*>(vertex->RetrieveContainerEdge());
      ZYLSubdEdgeCurve* adjacent = container ? container->GetAdjacentEdge(shell, 1) : nullptr;
      if (adjacent)
        ZYLSubdCouplingReportOnAdjacent(vertex, container, adjacent, missing, ">>> TouchAndGo detecte",
                                        ZYLSubdCouplingTouchAndGoColour);
      continue;
    }
    // b. A vertex on the boundary of the active shell needs nothing.
    ZYLSubdOccurence* container = vertex->GetContainer();
    ZYLCXCell* cell = container ? container->GetClass() : nullptr;
    if (!cell || !shell) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
    if (IsCellOnShellBoundary(cell->GetCellInterface(), dynamic_cast<ZYLShell*>(shell->GetDomainInterface()))) {
      const ZYLSubdBoolean iso = vertex->GetIsoDimContainer();
      if (iso != ZYLSubdTrue && iso != ZYLSubdFalse) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
      missing->Remove(vertex);
      const auto touchEdge = [](ZYLSubdEdge* edge) {
        if (!edge) return;
        ZYLSubdCouplingTouch(edge->GetClass());
        if (auto* bounding = dynamic_cast<ZYLSubdBoundingEdge*>(edge))
          ZYLSubdCouplingTouch(bounding->RetrieveEdgeDomain());
      };
      if (iso == ZYLSubdTrue) {
        std::vector<ZYLSubdOccurence*> occurrences;
        cell->GetCopySubdVertices(occurrences);
        for (ZYLSubdOccurence* occurrence : occurrences)
          if (auto* bounding = dynamic_cast<ZYLSubdBoundingVertex*>(occurrence)) touchEdge(bounding->GetEdge());
      } else {
        touchEdge(vertex->RetrieveContainerEdge());
      }
      continue;
    }
    // c. A vertex that couples alone with the adjacent edge is reported
    // onto it.
    auto* edge = dynamic_cast<ZYLSubdEdgeCurve*>(vertex->RetrieveContainerEdge());
    ZYLSubdEdgeCurve* adjacent = edge ? edge->GetAdjacentEdge(shell, 1) : nullptr;
    if (!adjacent) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
    if (vertex->Coupling(edge, adjacent) == ZYLSubdTrue || ZYLSubdEndsConfusedEdge(vertex))
      ZYLSubdCouplingReportOnAdjacent(vertex, edge, adjacent, missing, ">>> MonoCoupling detecte",
                                      ZYLSubdCouplingMonoColour);
  }
}

// --- the loops' steps

void ZYLSubdReport(ZYLSubdArrayBoundingEdgeP* pairs, ZYLSubdArrayBoundingEdgeP* edges,
                   ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdArrayHomogenizationTableP* pairTables,
                   ZYLSubdArrayHomogenizationTableP* edgeTables, ZYLSubdArrayOccurenceP* occurrences) {
  if (!pairs || !edges || !pairTables || !edgeTables) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
  ZYLSubdParameters* const parameters = GetParameters();
  const ZYLSubdCouplingShellScope shell;
  parameters->SetManifoldReport(ZYLSubdTrue);
  for (int32_t k = 0; k + 1 < pairs->GetCount(); k += 2) {
    ZYLSubdBoundingEdge* first = (*pairs)[k];
    ZYLSubdBoundingEdge* second = (*pairs)[k + 1];
    // Both loops checked before either loses its gaps.
    ZYLCXEdgeDomain* const firstLoop = ZYLSubdCouplingLoop(first, __LINE__);
    ZYLCXEdgeDomain* const secondLoop = ZYLSubdCouplingLoop(second, __LINE__);
    firstLoop->Dishermetise();
    secondLoop->Dishermetise();
    parameters->SetActiveShell(first->RetrieveCommonShell(second));
    ZYLSubdHomogenizationTable* tables[2] = {nullptr, nullptr};
    first->AdjacentVerticesCoupling(second, occurrences, vertices, &tables[0], &tables[1]);
    parameters->SetActiveShell(shell.Saved());
    pairTables->Add(tables[0]);
    pairTables->Add(tables[1]);
  }
  for (int32_t k = 0; k < edges->GetCount(); ++k) {
    ZYLSubdBoundingEdge* edge = (*edges)[k];
    ZYLSubdCouplingLoop(edge, __LINE__)->Dishermetise();
    parameters->SetActiveShell(edge->RetrieveMonomeShell(shell.Saved()));
    ZYLSubdHomogenizationTable* table = nullptr;
    edge->VerticesCouplingOnOneSide(occurrences, vertices, &table);
    parameters->SetActiveShell(shell.Saved());
    edgeTables->Add(table);
  }
}

void ZYLSubdNonManifoldReport(ZYLSubdArrayBoundingEdgeP* pairs, ZYLSubdArrayBoundingEdgeP* edges,
                              ZYLSubdArrayHomogenizationTableP* pairTables,
                              ZYLSubdArrayHomogenizationTableP* edgeTables,
                              ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdArrayOccurenceP* occurrences) {
  if (!pairs || !edges || !pairTables || !edgeTables) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
  // 4. Every table goes, however the reports end.
  struct Tables {
    ZYLSubdArrayHomogenizationTableP* pair;
    ZYLSubdArrayHomogenizationTableP* single;
    ~Tables() {
      ZYLSubdCouplingDeleteTables(pair);
      ZYLSubdCouplingDeleteTables(single);
    }
  } const owned{pairTables, edgeTables};
  // The table at index of tables (null past its end); a new one for edge
  // stored there on demand.
  const auto tableAt = [](ZYLSubdArrayHomogenizationTableP* tables, int32_t index) -> ZYLSubdHomogenizationTable* {
    return index < tables->GetCount() ? (*tables)[index] : nullptr;
  };
  const auto makeAt = [](ZYLSubdArrayHomogenizationTableP* tables, int32_t index, ZYLSubdBoundingEdge* edge) {
    auto table = std::make_unique<ZYLSubdHomogenizationTable>(edge);
    (*tables)[index] = table.get();
    return table.release();
  };
  GetParameters()->SetManifoldReport(ZYLSubdFalse);
  // 2. Further pairs against the reference pair.
  const int32_t nbPairEdges = pairs->GetCount();
  if (nbPairEdges > 2) {
    ZYLSubdBoundingEdge* e0 = (*pairs)[0];
    ZYLSubdBoundingEdge* e1 = (*pairs)[1];
    for (int32_t i = 2; i + 1 < nbPairEdges; i += 2) {
      ZYLSubdBoundingEdge* ea = (*pairs)[i];
      ZYLSubdBoundingEdge* eb = (*pairs)[i + 1];
      int32_t side = 0;
      int32_t partner = i;
      ZYLSubdBoundingEdge* reporting = e0;
      if (ZYLSubdBoundingEdge* common = e0->RetrieveCommonEdgeInBinomial(e1, ea, eb)) {
        if (common == e0) {
          side = 1;
          reporting = e1;
        } else if (common == e1) {
          side = 0;
          reporting = e0;
        } else {
          ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
        }
        if (common == ea)
          partner = i + 1;
        else if (common == eb)
          partner = i;
        else
          ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
      }
      ZYLSubdBoundingEdge* other = (*pairs)[partner];
      ZYLSubdHomogenizationTable* reference = tableAt(pairTables, side);
      ZYLSubdHomogenizationTable* table = tableAt(pairTables, partner);
      if (reference && !table)
        table = makeAt(pairTables, partner, other);
      else if (!reference && table)
        reference = makeAt(pairTables, side, reporting);
      reporting->NonManifoldReport(other, reference, table, occurrences, vertices);
    }
  }
  // 3. Single edges against the first pair edge, else the first single.
  if (edges->GetCount() > 0) {
    const bool withPairs = nbPairEdges > 0;
    ZYLSubdBoundingEdge* reference = withPairs ? (*pairs)[0] : (*edges)[0];
    ZYLSubdArrayHomogenizationTableP* referenceTables = withPairs ? pairTables : edgeTables;
    for (int32_t k = withPairs ? 0 : 1; k < edges->GetCount(); ++k) {
      ZYLSubdBoundingEdge* edge = (*edges)[k];
      ZYLSubdHomogenizationTable* mine = tableAt(referenceTables, 0);
      ZYLSubdHomogenizationTable* its = tableAt(edgeTables, k);
      if (mine && !its)
        its = makeAt(edgeTables, k, edge);
      else if (!mine && its)
        mine = makeAt(referenceTables, 0, reference);
      reference->NonManifoldReport(edge, mine, its, occurrences, vertices);
    }
  }
}

// --- the loop's coupling

void ZYLCXEdgeDomain::VerticesCoupling(ZYLSubdArrayIntersectionVertexP* vertices, ZYLSubdArrayOccurenceP* occurrences) {
  const int32_t count = GetNbRingUses();
  ZYLSubdBoundingEdge* edge = GetFirstEdge();
  for (int32_t u = 0; u < count && edge; ++u, edge = edge->GetNextInEdgeDomain()) {
    if (edge->NeedReport() != ZYLSubdTrue) continue;
    auto* cell = dynamic_cast<ZYLCXEdge*>(edge->GetClass());
    if (!cell) ZYLSubdCouplingRaise(ZYLSubdErrAbort, __LINE__);
    if (cell->GetReportDone() == ZYLSubdTrue) continue;
    // 1. The pairs and the single edges of the class.
    ZYLSubdArrayBoundingEdgeP pairs(4), singles(4);
    ZYLSubdArrayEdgeP monomials(4), others(4);
    edge->RetrieveBinomialAndMonomialEdges(&pairs, &monomials, &others, ZYLSubdFalse);
    for (int32_t k = 0; k < monomials.GetCount(); ++k)
      if (auto* single = dynamic_cast<ZYLSubdBoundingEdge*>(monomials[k])) singles.Add(single);
    // 2, 3. The tables made go on every exit.
    ZYLSubdArrayHomogenizationTableP pairTables(4), edgeTables(4);
    struct Tables {
      ZYLSubdArrayHomogenizationTableP* pair;
      ZYLSubdArrayHomogenizationTableP* single;
      ~Tables() {
        ZYLSubdCouplingDeleteTables(pair);
        ZYLSubdCouplingDeleteTables(single);
      }
    } const owned{&pairTables, &edgeTables};
    ZYLSubdReport(&pairs, &singles, vertices, &pairTables, &edgeTables, occurrences);
    ZYLSubdNonManifoldReport(&pairs, &singles, &pairTables, &edgeTables, vertices, occurrences);
    // 4.
    cell->SetReportDone(ZYLSubdTrue);
  }
}
