/*
 * Splits a list of topological cells into connected groups and turns each group into an oriented
 * set that can be walked, searched, compared and inverted. GroupCells marks the input,
 * GroupPropagate gathers one group at a time from neighbour queries, and DefineConnectedCells
 * stores the group and works out its orientations, from a shell for faces and by chaining for
 * edges. _cells and _orientations are parallel lists counted from 1, so code that reorders one
 * must reorder the other. A set must be defined before IsManifold or the inversion is called. Each
 * set has a single walking cursor, which Next advances and BeginningCell rewinds.
 */
#include "ZYLCXConnectedCells.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXScanner.h"
#include "ZYLCXShell.h"
#include "ZYLCXTopology.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNOutput.h"
#include "ZYLTopTools.h"
#include "ZYLTopologyErrors.h"

ZYLCGAMEM_DEFINE_POOL(ZYLCXConnectedCells, 10)

namespace {

constexpr const char* ZYLCXConnectedCellsSource = ZYLCX_SOURCE("ConnectedCells");
constexpr int ZYLCXConnectedCellsGenericLine = 1826;
constexpr uint32_t ZYLCXConnectedCellsEmptyObject = 2;

ZYLCXCell* ZYLCXConnectedCellsImpl(ZYLCell* cell) {
  return cell ? dynamic_cast<ZYLCXCell*>(cell->GetImpl()) : nullptr;
}

// The grouping marks of one GroupCells: a small integer per distinct cell
// under a key of its own, removed from every marked cell when the marks go
// (errors included).
class ZYLCXConnectedCellsMarks {
 public:
  ZYLCXConnectedCellsMarks() : _key(ZYLGiveUniqueAttributeKey()) {}
  ~ZYLCXConnectedCellsMarks() {
    for (ZYLCXCell* cell : _marked) cell->DeleteAttribute(_key);
  }
  // A copy would hold the same key and the same cells, and its destructor would strip the marks
  // while the first object still needs them.
  ZYLCXConnectedCellsMarks(const ZYLCXConnectedCellsMarks&) = delete;
  ZYLCXConnectedCellsMarks& operator=(const ZYLCXConnectedCellsMarks&) = delete;

  // false for a cell without mark.
  bool Get(ZYLCXCell* cell, intptr_t& value) const {
    // A stored mark may be 0, which reads back as a null word, so presence is judged by the
    // attribute size and not by the word.
    int size = 0;
    void* word = cell->GetAttribute(_key, size);
    if (size == 0) return false;
    value = reinterpret_cast<intptr_t>(word);
    return true;
  }
  void Set(ZYLCXCell* cell, intptr_t value) {
    // The integer itself is carried in the pointer word. It points to nothing and must not be
    // dereferenced.
    cell->PutAttribute(_key, reinterpret_cast<void*>(value), static_cast<int>(sizeof(void*)), 1);
  }
  // Marks a cell of the input: 0 the first time, one less each further time.
  // Answers true the first time.
  bool Count(ZYLCXCell* cell) {
    // Zero and negative marks mean "waiting", positive marks are group numbers, so groups must be
    // numbered from 1. A cell given three times goes 0, -1, -2, and GroupPropagate later emits it
    // 1 - (-2) = 3 times.
    intptr_t value = 0;
    if (Get(cell, value)) {
      Set(cell, value - 1);
      return false;
    }
    // Reached only on first sight, so _marked holds each cell once and in input order. GroupCells
    // takes the order of its groups from this.
    _marked.push_back(cell);
    Set(cell, 0);
    return true;
  }
  const std::vector<ZYLCXCell*>& Distinct() const { return _marked; }

 private:
  int _key;
  std::vector<ZYLCXCell*> _marked;
};

// The input positions of each cell, for the orientations given with them;
// each occurrence in a group takes the next position of its cell.
class ZYLCXConnectedCellsPositions {
 public:
  explicit ZYLCXConnectedCellsPositions(const ZYLListPtrZYLCell& cells) {
    // Positions are pushed in rising order, so Next hands them out in input order. For the input
    // A, B, A the cell A has positions 1 and 3, and a third request for it answers 0.
    for (int i = 1; i <= cells.Size(); ++i) _positions[cells[i]].push_back(i);
  }
  int Next(ZYLCell* cell) {
    auto found = _positions.find(cell);
    if (found == _positions.end()) return 0;
    size_t& cursor = _cursors[cell];
    if (cursor >= found->second.size()) return 0;
    return found->second[cursor++];
  }

 private:
  std::unordered_map<ZYLCell*, std::vector<int>> _positions;
  std::unordered_map<ZYLCell*, size_t> _cursors;
};

}  // namespace

struct ZYLCXConnectedCells::GroupingContext {
  ZYLBody* body;
  ZYLCXConnectedCellsMarks& marks;
  // Null when no orientations were given. GroupPropagate reads the orientations only when this is
  // set, so the two pointers must be set together.
  ZYLCXConnectedCellsPositions* positions;
  const ZYLRawColllong* orientations;
};

void ZYLCXConnectedCells::GroupPropagate(ZYLCXCell* start, long group, GroupingContext& context,
                                         ZYLListPtrZYLCell& groupCells, ZYLRawColllong* groupOrientations) {
  // A work list in place of recursion: pushed last neighbour first, so the
  // order is that of a recursive walk.
  std::vector<ZYLCXCell*> pending{start};
  ZYLListPtrZYLCell neighbours;
  while (!pending.empty()) {
    ZYLCXCell* cell = pending.back();
    pending.pop_back();
    intptr_t value = 0;
    if (!context.marks.Get(cell, value)) continue;  // not in the input
    // Several neighbours can push a cell before it is first popped. Later pops find the current
    // group number and stop there, which also ends cycles. A different positive number means that
    // an earlier group was completed without reaching the present one, so the neighbour relation
    // is not symmetric.
    if (value > 0) {
      if (value != group) ZYLCXTopology::InvalidUpwardModelisation();
      continue;
    }
    ZYLCell* itf = cell->GetCellInterface();
    // Repeats come out side by side. With A and B neighbours, the input A, B, A gives the group A,
    // A, B, whose orientations are read at positions 1, 3 and 2.
    for (intptr_t k = 0; k < 1 - value; ++k) {
      groupCells.Append(itf);
      if (context.positions && groupOrientations) {
        const int position = context.positions->Next(itf);
        if (position == 0) InternalError(1160);
        groupOrientations->Append((*context.orientations)[position]);
      }
    }
    // The group number overwrites the repeat count, so it is written only after the loop above has
    // used that count.
    context.marks.Set(cell, group);
    cell->CellNeighbours(context.body, neighbours);
    for (int i = neighbours.Size(); i >= 1; --i) {
      ZYLCXCell* next = ZYLCXConnectedCellsImpl(neighbours[i]);
      intptr_t mark = 0;
      // Neighbours outside the input or already in this group are dropped. One that carries
      // another group's number is still pushed, so that the test after the pop reports it.
      if (!next || !context.marks.Get(next, mark) || mark == group) continue;
      pending.push_back(next);
    }
  }
}

int ZYLCXConnectedCells::IsDebugOn() {
  static const int on = ZYLKRNIsUnderODT::GetOutput() && std::getenv("ZYLCX_BREP") ? 1 : 0;
  return on;
}

ZYLCXConnectedCells::~ZYLCXConnectedCells() = default;

ZYLCXConnectedCells* ZYLCXConnectedCells::Create() {
  auto* set = new ZYLCXConnectedCells();
  if (!set) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXConnectedCellsSource, 120);
  return set;
}

void ZYLCXConnectedCells::InternalError(int line) {
  ZYLTopObjInternalRaise(ZYLTopErrWrongCell, ZYLCXConnectedCellsSource, line);
}

ZYLCXBody* ZYLCXConnectedCells::GetCXBody() const {
  return _body ? dynamic_cast<ZYLCXBody*>(_body->GetImpl()) : nullptr;
}

void ZYLCXConnectedCells::ClearIterators(ZYLListPtrZYLConnectedCellsIterator& list) {
  for (ZYLConnectedCellsIterator* set : list) delete set;
  // The pointers are dangling by now, so the list must be emptied before it is read or cleared
  // again.
  list.RemoveAll();
}

void ZYLCXConnectedCells::ClearIterators(ZYLListPtrListPOfZYLConnectedCellsIterator& lists) {
  for (ZYLListPtrZYLConnectedCellsIterator* list : lists) {
    if (!list) continue;
    ClearIterators(*list);
    delete list;
  }
  lists.RemoveAll();
}

void ZYLCXConnectedCells::GroupCells(const ZYLListPtrZYLCell& cells, ZYLBody* body,
                                     ZYLListPtrZYLConnectedCellsIterator& out, const ZYLCXConnectedCells* reference,
                                     unsigned char flag, const ZYLRawColllong* orientations, unsigned char) {
  const int n = cells.Size();
  if (n == 0) return;
  if (orientations && orientations->Size() != n) InternalError(ZYLCXConnectedCellsGenericLine);
  // Finished groups are held here until all are built. If a later group raises an error, the
  // earlier ones are deleted and out is left as it was.
  std::vector<std::unique_ptr<ZYLCXConnectedCells>> groups;
  // A lone cell is a group by itself, so marks and neighbour queries are skipped and its
  // orientation list is passed on unchanged.
  if (n == 1) {
    std::unique_ptr<ZYLCXConnectedCells> set(Create());
    set->DefineConnectedCells(cells, body, reference, flag, orientations);
    groups.push_back(std::move(set));
  } else {
    ZYLCXConnectedCellsMarks marks;
    for (int i = 1; i <= n; ++i) {
      ZYLCXCell* cell = ZYLCXConnectedCellsImpl(cells[i]);
      if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCXConnectedCellsSource, 1130);
      marks.Count(cell);
    }
    std::unique_ptr<ZYLCXConnectedCellsPositions> positions;
    if (orientations) positions = std::make_unique<ZYLCXConnectedCellsPositions>(cells);
    GroupingContext context{body, marks, positions.get(), orientations};
    long group = 0;
    for (ZYLCXCell* cell : marks.Distinct()) {
      intptr_t value = 0;
      marks.Get(cell, value);
      if (value > 0) continue;  // already in a group
      ZYLListPtrZYLCell groupCells;
      ZYLRawColllong groupOrientations;
      // For the input A, B, C where only A and C touch, A opens group 1 and takes C along, B opens
      // group 2, and C is then skipped.
      GroupPropagate(cell, ++group, context, groupCells, orientations ? &groupOrientations : nullptr);
      std::unique_ptr<ZYLCXConnectedCells> set(Create());
      set->DefineConnectedCells(groupCells, body, reference, flag, orientations ? &groupOrientations : nullptr);
      groups.push_back(std::move(set));
    }
  }
  for (auto& set : groups) out.Append(set.release());
}

int32_t GroupCells(ZYLBody* body, const ZYLListPtrZYLCell& cells, const ZYLRawColllong* orientations,
                   ZYLConnectedCellsIterator*& group) {
  group = nullptr;
  ZYLListPtrZYLConnectedCellsIterator groups;
  ZYLCXConnectedCellsListGuard guard(groups);
  ZYLCXConnectedCells::GroupCells(cells, body, groups, nullptr, 1, orientations, 0);
  // An empty input produces no group and therefore fails here as well.
  if (groups.Size() != 1) return E_FAIL;
  group = groups[1];
  // The list is emptied without deleting the set, so the guard has nothing to delete and the set
  // passes to the caller.
  groups.RemoveAll();
  return S_OK;
}

void ZYLCXConnectedCells::DefineConnectedCells(const ZYLListPtrZYLCell& cells, ZYLBody* body,
                                               const ZYLCXConnectedCells* reference, unsigned char flag,
                                               const ZYLRawColllong* orientations) {
  if (_defined) InternalError(1057);
  if (!body || cells.Size() == 0) {
    auto* error = new ZYLTopObInError(ZYLCXConnectedCellsEmptyObject, "TopObInEmptyObject", "BrepTopology");
    const char* params[1] = {"domain"};
    error->SetNLSParameters(1, params);
    ZYLTopRaise(error, ZYLCXConnectedCellsSource, 1065);
  }
  _walk = 0;
  _body = body;
  if (!cells[1]) InternalError(1087);
  _dimension = cells[1]->GetDimension();
  // All cells must share the first one's dimension, because BuildOrientations picks one method for
  // the whole set. The placeholder orientation keeps both lists equally long, and it remains for
  // dimensions other than 1 and 2.
  for (ZYLCell* cell : cells) {
    if (!cell || cell->GetDimension() != _dimension) InternalError(1087);
    _cells.Append(static_cast<ZYLCell*>(ZYLKRNDebug::zylcxitf(cell)));
    _orientations.Append(Undetermined);
  }
  BuildOrientations(reference, flag, orientations);
  // Set last, so an error raised while orienting leaves the set undefined.
  _defined = 1;
  if (IsDebugOn()) Check();
}

void ZYLCXConnectedCells::SearchReferenceDomain() {
  _referenceDomain = nullptr;
  if (_dimension == 0 || _cells.Size() == 0) return;
  ZYLCXBody* body = GetCXBody();
  if (!body) return;
  if (!body->GetActiveBody()) body->Activate();
  ZYLCXCell* first = ZYLCXConnectedCellsImpl(_cells[1]);
  if (!first || first->GetActiveBody() != body) return;
  int32_t count = 0;
  ZYLCXTopology** objects = nullptr;
  const auto statistics = ZYLCXMakeScanner<ZYLCXScanStatistics>(&count, &objects);
  first->Up(ZYLCXTopology::ScanOneLevel, ZYLCXTopology::ActionStatistics, statistics.get(), nullptr);
  // From here the scan's array is freed on every way out, early exits included.
  const std::unique_ptr<ZYLCXTopology*[]> owned(objects);
  std::vector<ZYLCXDomain*> candidates;
  for (int32_t i = 0; i < count; ++i) candidates.push_back(owned[static_cast<size_t>(i)]->CastToDomain());
  // Running from last to first keeps the lower indices valid after an erase, and comparing only
  // with earlier entries keeps the first copy of a duplicate. The list D, null, D shrinks to a
  // single D, provided D has an upward path to the body.
  for (size_t i = candidates.size(); i-- > 0;) {
    bool drop = !candidates[i];
    for (size_t j = 0; !drop && j < i; ++j) drop = candidates[j] == candidates[i];
    if (!drop) drop = !candidates[i]->HasUpwardPathToBody(body);
    if (drop) candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const auto path = ZYLCXMakeScanner<ZYLCXScanner>();
  for (int k = 2; k <= _cells.Size() && !candidates.empty(); ++k) {
    ZYLCXCell* cell = ZYLCXConnectedCellsImpl(_cells[k]);
    if (!cell || cell->GetActiveBody() != body) {
      candidates.clear();
      break;
    }
    // The candidates come from the first cell alone. Each further cell removes those it has no
    // upward path to, so the survivors hold every cell of the set.
    for (size_t i = candidates.size(); i-- > 0;)
      if (cell->Up(ZYLCXTopology::ScanPath, ZYLCXTopology::ActionPlain, path.get(), candidates[i]) <= 0)
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // When several domains hold all the cells, the one the scan met first wins.
  if (!candidates.empty()) _referenceDomain = candidates.front();
}

void ZYLCXConnectedCells::BuildOrientations(const ZYLCXConnectedCells* reference, unsigned char flag,
                                            const ZYLRawColllong* orientations) {
  if (_dimension == 2) return BuildFaceOrientations(orientations);
  if (_dimension == 1) return BuildEdgeChain(reference, flag, orientations);
}

void ZYLCXConnectedCells::BuildFaceOrientations(const ZYLRawColllong* orientations) {
  // A single face with a given orientation skips the domain search, so _referenceDomain stays
  // null. Any value other than -1 counts as 1. For several faces the given orientations are not
  // read, and the shell decides.
  if (orientations && _cells.Size() == 1) {
    if (orientations->Size() != 1) InternalError(1420);
    _orientations[1] = (*orientations)[1] == -1 ? -1 : 1;
    return;
  }
  SearchReferenceDomain();
  ZYLCXShell* shell = _referenceDomain ? _referenceDomain->CastToShell() : nullptr;
  if (shell) {
    for (int i = 1; i <= _cells.Size(); ++i) {
      // Starts at 2 so that a face for which the shell reports neither 1 nor -1 ends up
      // undetermined.
      short orientation = 2;
      shell->Owns(_cells[i], &orientation);
      _orientations[i] = orientation == 1 || orientation == -1 ? orientation : Undetermined;
    }
    return;
  }
  // A lone face without a shell defaults to 1. Several faces without a common shell keep their
  // undetermined placeholders, and a debug message is written.
  if (_cells.Size() == 1) {
    _orientations[1] = 1;
    return;
  }
  ZYLKRNOutput::GetDebugOutput() << "<** ZYLCXConnectedCells::BuildOrientations() with set of Faces \n"
                                 << " ********  underControl without ReferenceDomain *******\n";
}

void ZYLCXConnectedCells::BuildEdgeChain(const ZYLCXConnectedCells* reference, unsigned char flag,
                                         const ZYLRawColllong* orientations) {
  const int n = _cells.Size();
  // Slot 0 stays unused so that edges, triples and used share the 1-based index of _cells.
  std::vector<ZYLCXEdge*> edges(static_cast<size_t>(n) + 1, nullptr);
  for (int i = 1; i <= n; ++i) {
    ZYLCXCell* cell = ZYLCXConnectedCellsImpl(_cells[i]);
    edges[static_cast<size_t>(i)] = cell ? cell->CastToEdge() : nullptr;
    if (!edges[static_cast<size_t>(i)]) InternalError(1480);
  }
  // Decide whether the first edge runs backwards.
  bool reverse = false;
  ZYLCXEdge* firstEdge = edges[1];
  ZYLCXShell* referenceShell = nullptr;
  if (!orientations && reference && reference->GetDimension() == 2 && reference->GetReferenceDomain())
    referenceShell = reference->GetReferenceDomain()->CastToShell();
  if (orientations) {
    if (orientations->Size() != n) InternalError(1500);
    // Only the first orientation is read. The others follow from how the edges meet in the chain.
    reverse = (*orientations)[1] == -1;
  } else if (referenceShell) {
    ZYLFace* faces[2] = {};
    const int found = ZYLTopTools::GetBnddFacesOnShell(_cells[1], static_cast<ZYLShell*>(referenceShell->GetDomainInterface()),
                                                       reference->GetBody(), faces, 2);
    ZYLFace* own = nullptr;
    int owned = 0;
    for (int i = 0; i < found && i < 2; ++i)
      if (reference->Locate(faces[i]) > 0) {
        own = faces[i];
        ++owned;
      }
    // The edge must border exactly one face of the reference set. With two it lies inside the set
    // and with none it is off its boundary, so no face could decide the direction.
    if (owned != 1) InternalError(1530);
    const short side = firstEdge->GetMatterSide(own);
    short orientation = 2;
    if (!referenceShell->Owns(own, &orientation)) InternalError(1536);
    // With side 1 and the face used with orientation -1 the product is -1, so the edge is reversed
    // for flag 1 and kept for flag 0.
    const int product = side * orientation;
    reverse = (product == 1 && flag == 0) || (product == -1 && flag == 1);
  } else {
    if (reference && reference->GetDimension() == 2)
      ZYLKRNOutput::GetDebugOutput() << "<** ZYLCXConnectedCells::BuildOrientations() with set of Edges \n"
                                     << " ********  underControl without ReferenceDomain *******\n";
    SearchReferenceDomain();
    ZYLCXEdgeDomain* domain = _referenceDomain ? _referenceDomain->CastToEdgeDomain() : nullptr;
    if (domain) {
      short orientation = 2;
      if (domain->GetCellRank(_cells[1], &orientation) < 1) InternalError(1560);
      reverse = orientation == -1;
    }
  }

  // The chain, grown from the first edge: each end vertex indexes the
  // edges (second to last) that touch it, in the set's order; an edge used
  // by the chain is blanked.
  struct Triple {
    ZYLCXVertex* start;
    ZYLCXVertex* end;
  };
  std::vector<Triple> triples(static_cast<size_t>(n) + 1);
  std::vector<char> used(static_cast<size_t>(n) + 1, 0);
  std::unordered_map<ZYLCXVertex*, std::vector<int>> byVertex;
  std::unordered_map<ZYLCXVertex*, size_t> cursor;
  for (int i = 2; i <= n; ++i) {
    Triple& t = triples[static_cast<size_t>(i)];
    edges[static_cast<size_t>(i)]->GetVerticesImpl(&t.start, &t.end);
    if (t.start) byVertex[t.start].push_back(i);
    // A closed edge has one vertex at both ends and is entered only once under it.
    if (t.end && t.end != t.start) byVertex[t.end].push_back(i);
  }
  auto firstHolding = [&](ZYLCXVertex* vertex) -> int {
    if (!vertex) return 0;
    auto found = byVertex.find(vertex);
    if (found == byVertex.end()) return 0;
    // An edge is never released once used, so the cursor only moves forward and each vertex list
    // is passed over once in the whole build.
    size_t& at = cursor[vertex];
    while (at < found->second.size() && used[static_cast<size_t>(found->second[at])]) ++at;
    return at < found->second.size() ? found->second[at] : 0;
  };
  ZYLCXVertex* tail = nullptr;
  ZYLCXVertex* head = nullptr;
  firstEdge->GetVerticesImpl(&tail, &head);
  long firstOrientation = 1;
  if (reverse) {
    firstOrientation = -1;
    // After the swap, head is the vertex where the first edge arrives in its chosen direction, so
    // the growth below needs no special case for a reversed start.
    std::swap(tail, head);
  }
  auto grow = [&](ZYLCXVertex* end, long sign, std::vector<int>& chain, std::vector<long>& signs) {
    // The sign tells whether an edge runs with the chain. Take edge 1 from A to B, edge 2 from C
    // to B and edge 3 from D to A. Growing from B with sign 1 meets edge 2 at its end, giving -1.
    // Growing from A with sign -1 meets edge 3 at its end, giving 1. The result is 3, 1, 2 with
    // signs 1, 1, -1, the path D, A, B, C.
    while (int i = firstHolding(end)) {
      const Triple& t = triples[static_cast<size_t>(i)];
      used[static_cast<size_t>(i)] = 1;
      chain.push_back(i);
      if (t.start == end) {
        signs.push_back(sign);
        end = t.end;
      } else {
        signs.push_back(-sign);
        end = t.start;
      }
    }
  };
  std::vector<int> forward, backward;
  std::vector<long> forwardSigns, backwardSigns;
  // The first edge is not in the vertex index, so a simple closed chain stops when it comes back
  // to it. Forward growth has then used every other edge and the backward call finds none.
  grow(head, 1, forward, forwardSigns);
  grow(tail, -1, backward, backwardSigns);

  ZYLListPtrZYLCell cells;
  ZYLRawColllong signs;
  // This part was collected moving away from the first edge, so it is emitted last to first.
  for (size_t k = backward.size(); k-- > 0;) {
    cells.Append(_cells[backward[k]]);
    signs.Append(backwardSigns[k]);
  }
  cells.Append(_cells[1]);
  signs.Append(firstOrientation);
  for (size_t k = 0; k < forward.size(); ++k) {
    cells.Append(_cells[forward[k]]);
    signs.Append(forwardSigns[k]);
  }
  // Being manifold here means only that every edge found a place, so an open chain qualifies as
  // well as a closed one.
  _manifold = static_cast<int>(backward.size() + 1 + forward.size()) == n ? 1 : 0;
  if (!_manifold)
    for (int i = 2; i <= n; ++i)
      if (!used[static_cast<size_t>(i)]) {
        cells.Append(_cells[i]);
        signs.Append(Undetermined);
      }
  if (cells.Size() != n || signs.Size() != n) InternalError(1640);
  // The lists are replaced only now because the steps above still read _cells by its old indices.
  _cells = std::move(cells);
  _orientations = std::move(signs);
}

ZYLCell* ZYLCXConnectedCells::operator[](int index) const {
  if (index < 1 || index > _cells.Size()) InternalError(1710);
  return _cells[index];
}

short ZYLCXConnectedCells::Orientation(int index) const {
  if (index < 1 || index > _orientations.Size()) InternalError(1723);
  return static_cast<short>(_orientations[index]);
}

ZYLCell* ZYLCXConnectedCells::Next(short* orientation) {
  // The cursor stops one past the last cell, so further calls keep answering null until
  // BeginningCell is called.
  if (_walk < _cells.Size()) ++_walk;
  else _walk = _cells.Size() + 1;
  if (!CheckRank(_walk)) return nullptr;
  if (orientation) *orientation = static_cast<short>(_orientations[_walk]);
  return _cells[_walk];
}

int ZYLCXConnectedCells::Locate(ZYLCell* cell, short* orientation) const {
  const int position = _cells.Locate(cell);
  if (position && orientation) *orientation = static_cast<short>(_orientations[position]);
  return position;
}

int ZYLCXConnectedCells::IsSimilarTo(ZYLConnectedCellsIterator* other) {
  if (!other || other->GetDimension() != _dimension || other->Size() != Size()) return 0;
  // The comparison uses the other set's own cursor and leaves it moved, so a walk in progress on
  // that set has to be restarted.
  other->BeginningCell();
  while (ZYLCell* cell = other->Next())
    if (!_cells.Locate(cell)) return 0;
  return 1;
}

int ZYLCXConnectedCells::HasTheSameOrder(ZYLConnectedCellsIterator* other) {
  if (!other || other->GetDimension() != _dimension || other->Size() != Size()) return 0;
  other->BeginningCell();
  ZYLCell* first = other->Next();
  const int start = first ? _cells.Locate(first) : 0;
  if (start == 0) return 0;
  const int n = _cells.Size();
  other->BeginningCell();
  // Compares as a ring, so two closed chains match even if they begin at different cells. If the
  // other set's first cell stands at 3 of 4 here, the positions checked are 3, 4, 1, 2.
  // Orientations are not compared.
  for (int k = 0; k < n; ++k)
    if (other->Next() != _cells[(start - 1 + k) % n + 1]) return 0;
  return 1;
}

int ZYLCXConnectedCells::IsManifold() const {
  if (!_defined) InternalError(1865);
  return _manifold;
}

void ZYLCXConnectedCells::InvertGlobalOrientation_1Manifold() {
  if (!_defined) InternalError(1882);
  if (_dimension == 0) return;
  // The value 2 is left alone, since -2 would no longer be recognised as undetermined.
  for (long& orientation : _orientations)
    if (orientation != Undetermined) orientation = -orientation;
  // An edge chain must also be read from its other end to remain a continuous path. Edges 3, 1, 2
  // with signs 1, 1, -1 become 2, 1, 3 with signs 1, -1, -1. Faces keep their order.
  if (_dimension == 1) {
    const int n = _cells.Size();
    for (int i = 1, j = n; i < j; ++i, --j) {
      _cells.Swap(i, j);
      _orientations.Swap(i, j);
    }
  }
  _inverted = _inverted ? 0 : 1;
}
