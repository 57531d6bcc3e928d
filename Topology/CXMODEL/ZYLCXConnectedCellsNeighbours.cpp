// Boundaries and neighbours of connected cells: the end vertices of an
// edge chain, the boundary chains of a face patch (an edge is on the
// boundary when the patch uses it once, counting loop uses, so that a seam
// used twice by one face stays inside), the cells around the limits of a
// set (path searches from each limit with the neighbour scanners), and the
// border cells shared with other face sets.
#include <memory>
#include <unordered_set>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXConnectedCells.h"
#include "ZYLCXDomain.h"
#include "ZYLCXNeighbourScans.h"
#include "ZYLCXShell.h"
#include "ZYLCXTopology.h"
#include "ZYLCell.h"
#include "ZYLKRNCountHashTable.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLCXConnectedCellsNeighboursSource = ZYLCX_SOURCE("ConnectedCells");
constexpr uint32_t ZYLCXConnectedCellsNeighboursInvalidDimension = 9;
// Room of the counting table per face of a patch.
constexpr size_t ZYLCXConnectedCellsNeighboursEdgesPerFace = 4;

// Gives null both for a null cell and for a cell whose implementation is not a ZYLCXCell, so
// callers test one result for both cases.
ZYLCXCell* ZYLCXConnectedCellsNeighboursImpl(ZYLCell* cell) {
  return cell ? dynamic_cast<ZYLCXCell*>(cell->GetImpl()) : nullptr;
}

// Whether two neighbours may stand in one run: the same dimension and, for
// faces, a border cell in common.
bool ZYLCXConnectedCellsNeighboursJoin(ZYLCell* a, ZYLCell* b) {
  if (!a || !b || a->GetDimension() != b->GetDimension()) return false;
  // Cells below or above dimension 2 join on dimension alone. NeighboursOfFaces relies on it: an
  // edge standing in for a missing face goes on with the next such edge, but a face next to an
  // edge is refused by the line above and starts a new run.
  if (a->GetDimension() != 2) return true;
  ZYLCXCell* first = ZYLCXConnectedCellsNeighboursImpl(a);
  if (!first) return false;
  ZYLListPtrZYLCell common;
  first->GetCommonBorderCells(b, 2, common, -1);
  return common.Size() > 0;
}

}  // namespace

// Appends to out without emptying it, so callers clear it first when they need a fresh list. An
// edge chain gives either no set or two sets of one vertex, start then end. A face patch gives one
// set per connected chain of boundary edges. An empty set or a set of vertices adds nothing.
void ZYLCXConnectedCells::ConnectedBoundaries(ZYLListPtrZYLConnectedCellsIterator& out,
                                              const ZYLCXConnectedCells* reference, unsigned char flag) {
  if (_cells.Size() == 0 || _dimension == 0) return;
  ZYLCXConnectedCellsListGuard guard(out);
  if (_dimension == 1) {
    // Picks the vertex met first or last when the edge is walked in chain direction. With
    // orientation -1 and first true, start is false, so the end vertex comes back. An orientation
    // other than 1 or -1 gives null, and then the chain yields no boundary.
    auto endOf = [](ZYLCell* cell, long orientation, bool first) -> ZYLCXVertex* {
      ZYLCXCell* impl = ZYLCXConnectedCellsNeighboursImpl(cell);
      ZYLCXEdge* edge = impl ? impl->CastToEdge() : nullptr;
      if (!edge || (orientation != 1 && orientation != -1)) return nullptr;
      const bool start = (orientation == 1) == first;
      return start ? edge->GetStartVertex() : edge->GetEndVertex();
    };
    // Only the two extreme cells are looked at, so _cells must already be in path order, with
    // _orientations parallel to it. Both lists count from 1.
    ZYLCXVertex* first = endOf(_cells[1], _orientations[1], true);
    ZYLCXVertex* last = endOf(_cells[_cells.Size()], _orientations[_orientations.Size()], false);
    // A closed chain has the same vertex at both ends and gets no boundary set. EdgeLimits depends
    // on this, reading zero sets as closed and two sets as open.
    if (first && last && first != last)
      for (ZYLCXVertex* vertex : {first, last}) {
        ZYLListPtrZYLCell one;
        one.Append(vertex->GetCellInterface());
        std::unique_ptr<ZYLCXConnectedCells> set(Create());
        set->DefineConnectedCells(one, _body, reference, flag, nullptr);
        out.Append(set.release());
      }
  } else if (_dimension == 2) {
    ZYLKRNCountHashTable counts(ZYLCXConnectedCellsNeighboursEdgesPerFace * static_cast<size_t>(_cells.Size()));
    std::unordered_set<ZYLCell*> seen;
    ZYLListPtrZYLCell edges;
    for (ZYLCell* face : _cells) {
      // A face listed twice in the set is counted once. Otherwise its edges would reach a count of
      // 2 and drop out of the boundary.
      if (!seen.insert(face).second) continue;
      ZYLCXCell* impl = ZYLCXConnectedCellsNeighboursImpl(face);
      if (!impl) InternalError(395);
      // Every use in the face's loops: a seam used twice is no boundary.
      edges.RemoveAll();
      impl->GetBoundingCells(edges, 1);
      for (ZYLCell* edge : edges) counts.Insert(edge);
    }
    ZYLListPtrZYLCell boundary;
    // Two faces sharing an edge bring its count to 2 and leave it out, while an edge used by one
    // loop only has count 1 and is kept.
    for (int i = 1; i <= counts.Size(); ++i)
      if (counts.GetCountAt(i) == 1) boundary.Append(static_cast<ZYLCell*>(counts.Get(i)));
    // The kept edges come in the order of the counting table, not along the outline. GroupCells
    // sorts them into connected chains, one set for each.
    GroupCells(boundary, _body, out, reference, flag, nullptr, 0);
  } else {
    auto* error = new ZYLTopObInError(ZYLCXConnectedCellsNeighboursInvalidDimension, "TopObInInvalidDimension",
                                      "BrepTopology");
    ZYLTopRaise(error, ZYLCXConnectedCellsNeighboursSource, 413);
  }
  guard.Release();
}

void ZYLCXConnectedCells::SelectBoundaryOfCells(ZYLListPtrZYLConnectedCellsIterator& boundaries) {
  ClearIterators(boundaries);
  ConnectedBoundaries(boundaries, this, 1);
}

// Puts the neighbours found at every limit into one flat list, so a caller can't tell which limit
// a set came from. NeighboursOnEachBoundary keeps them apart. For dimensions other than 1 and 2
// the list stays empty.
void ZYLCXConnectedCells::NeighboursOnLimits(ZYLListPtrZYLConnectedCellsIterator& neighbours) {
  ClearIterators(neighbours);
  ZYLCXConnectedCellsListGuard guard(neighbours);
  if (_dimension == 1) {
    NeighboursOfEdges(neighbours);
  } else if (_dimension == 2) {
    ZYLListPtrZYLConnectedCellsIterator chains;
    // The boundary chains are only working data here and stay with their guard. The sets put into
    // neighbours are built separately and don't depend on them.
    ZYLCXConnectedCellsListGuard chainsGuard(chains);
    ConnectedBoundaries(chains, this, 0);
    for (ZYLConnectedCellsIterator* chain : chains) NeighboursOfFaces(chain, neighbours);
  }
  guard.Release();
}

void ZYLCXConnectedCells::NeighboursOnEachBoundary(ZYLListPtrListPOfZYLConnectedCellsIterator& neighbours) {
  ClearIterators(neighbours);
  // Plays for a list of lists the part that ZYLCXConnectedCellsListGuard plays for a plain list:
  // unless lists is set to null at the end, leaving the function clears what was gathered so far.
  struct Guard {
    ZYLListPtrListPOfZYLConnectedCellsIterator* lists;
    ~Guard() {
      if (lists) ClearIterators(*lists);
    }
  } guard{&neighbours};
  if (_dimension == 1) {
    EdgesNeighboursOnEachBoundary(neighbours);
  } else if (_dimension == 2) {
    ZYLListPtrZYLConnectedCellsIterator chains;
    ZYLCXConnectedCellsListGuard chainsGuard(chains);
    ConnectedBoundaries(chains, this, 0);
    for (ZYLConnectedCellsIterator* chain : chains) {
      auto list = std::make_unique<ZYLListPtrZYLConnectedCellsIterator>();
      ZYLCXConnectedCellsListGuard listGuard(*list);
      NeighboursOfFaces(chain, *list);
      // A chain without neighbours adds no list, so the position in the result is not the rank of
      // the chain. For edges it differs: EdgesNeighboursOnEachBoundary appends a list for each
      // usable limit, even an empty one.
      if (list->Size() == 0) continue;
      // The guard lets go before the list is handed over, or it would clear the list that
      // neighbours now holds.
      listGuard.Release();
      neighbours.Append(list.release());
    }
  }
  guard.lists = nullptr;
}

// Finds the two end vertices of an edge chain through ConnectedBoundaries. Either may come back
// null, so callers test them. errorLine is the number reported when the count of ends is neither 0
// nor 2, and it differs per caller.
void ZYLCXConnectedCells::EdgeLimits(ZYLCXCell*& first, ZYLCXCell*& last, int errorLine) {
  first = last = nullptr;
  ZYLListPtrZYLConnectedCellsIterator ends;
  ZYLCXConnectedCellsListGuard guard(ends);
  ConnectedBoundaries(ends, this, 1);
  if (ends.Size() == 2) {
    first = ZYLCXConnectedCellsNeighboursImpl((*ends[1])[1]);
    last = ZYLCXConnectedCellsNeighboursImpl((*ends[2])[1]);
  } else if (ends.Size() == 0) {
    ZYLCXCell* impl = ZYLCXConnectedCellsNeighboursImpl(_cells[1]);
    ZYLCXEdge* edge = impl ? impl->CastToEdge() : nullptr;
    // With no end sets the chain is taken as closed, and both limits are the vertex where the
    // first edge is entered: its end vertex for orientation -1, its start vertex for any other
    // value.
    if (edge) first = last = _orientations[1] == -1 ? edge->GetEndVertex() : edge->GetStartVertex();
  } else {
    InternalError(errorLine);
  }
}

// Walks up from the vertex with a scanner that knows the limit edge, then groups the cells found
// and appends them to out. The body must be active and be the vertex's active body, which both
// callers see to beforehand.
void ZYLCXConnectedCells::NeighboursAtLimit(ZYLCXCell* limitEdge, ZYLCXCell* vertex,
                                            ZYLListPtrZYLConnectedCellsIterator& out) {
  ZYLCXBody* body = GetCXBody();
  const auto scan = ZYLCXMakeScanner<ZYLCXScanEdgeNeighbours>(limitEdge, vertex, body);
  vertex->Up(ZYLCXTopology::ScanPath, ZYLCXTopology::ActionPathWithVeto, scan.get(),
             short{ZYLCXTopology::KindVolumeDomain}, short{ZYLCXTopology::DimensionLevel}, 0);
  ZYLListPtrZYLCell found;
  scan->GetNeighbours(found);
  if (found.Size() > 0) GroupCells(found, _body, out, nullptr, 1, nullptr, 0);
}

void ZYLCXConnectedCells::NeighboursOfEdges(ZYLListPtrZYLConnectedCellsIterator& out) {
  ZYLCXCell* limits[2] = {};
  EdgeLimits(limits[0], limits[1], 609);
  ZYLCXBody* body = GetCXBody();
  if (!body) return;
  // The upward walk uses links that exist only in the context of an active body, so activation has
  // to come before the test of each limit's active body.
  if (!body->GetActiveBody()) body->Activate();
  // Pairs each limit with the edge at that end of the chain. On a closed chain of several edges
  // the two limits are the same vertex, but the scans still start from different edges.
  ZYLCXCell* limitEdges[2] = {ZYLCXConnectedCellsNeighboursImpl(_cells[1]),
                              ZYLCXConnectedCellsNeighboursImpl(_cells[_cells.Size()])};
  for (int k = 0; k < 2; ++k)
    if (limits[k] && limits[k]->GetActiveBody() == body) NeighboursAtLimit(limitEdges[k], limits[k], out);
}

void ZYLCXConnectedCells::EdgesNeighboursOnEachBoundary(ZYLListPtrListPOfZYLConnectedCellsIterator& out) {
  ZYLCXCell* limits[2] = {};
  EdgeLimits(limits[0], limits[1], 517);
  ZYLCXBody* body = GetCXBody();
  if (!body) return;
  if (!body->GetActiveBody()) body->Activate();
  ZYLCXCell* limitEdges[2] = {ZYLCXConnectedCellsNeighboursImpl(_cells[1]),
                              ZYLCXConnectedCellsNeighboursImpl(_cells[_cells.Size()])};
  for (int k = 0; k < 2; ++k) {
    if (!limits[k] || limits[k]->GetActiveBody() != body) continue;
    auto list = std::make_unique<ZYLListPtrZYLConnectedCellsIterator>();
    {
      ZYLCXConnectedCellsListGuard listGuard(*list);
      NeighboursAtLimit(limitEdges[k], limits[k], *list);
      listGuard.Release();
    }
    out.Append(list.release());
  }
}

// Follows one boundary chain edge by edge and gathers the faces across it into runs, one pass per
// shell. Pass 0 follows the first shell met and notes the others in met. With met holding A and B,
// pass 0 follows A, pass 1 follows B, then the loop ends. Results are appended to out.
void ZYLCXConnectedCells::NeighboursOfFaces(ZYLConnectedCellsIterator* chain,
                                            ZYLListPtrZYLConnectedCellsIterator& out) {
  ZYLCXBody* body = GetCXBody();
  if (!chain || !body) return;
  if (!body->GetActiveBody()) body->Activate();
  ZYLListPtrZYLCell faces;
  ZYLListPtrZYLCXShell shells;
  // The one scanner writes into faces and shells for every edge, so both must be emptied before
  // each scan. They are read as parallel lists: faces[at] lies in shells[at].
  const auto scan = ZYLCXMakeScanner<ZYLCXScanFaceNeighbours>(this, body, &faces, &shells);
  std::vector<ZYLCXShell*> met;
  auto meet = [&met](ZYLCXShell* shell) {
    for (ZYLCXShell* known : met)
      if (known == shell) return;
    met.push_back(shell);
  };
  auto makeSet = [this](const ZYLListPtrZYLCell& cells) {
    std::unique_ptr<ZYLCXConnectedCells> set(Create());
    set->DefineConnectedCells(cells, _body, this, 0, nullptr);
    return set;
  };
  ZYLCXShell* current = nullptr;
  for (size_t pass = 0;; ++pass) {
    const int groupsBefore = out.Size();
    ZYLListPtrZYLCell group;
    ZYLCell* previous = nullptr;
    for (long i = 1; i <= chain->Size(); ++i) {
      ZYLCell* edge = (*chain)[static_cast<int>(i)];
      faces.RemoveAll();
      shells.RemoveAll();
      ZYLCXCell* impl = ZYLCXConnectedCellsNeighboursImpl(edge);
      if (impl && impl->GetActiveBody() == body) {
        impl->Up(ZYLCXTopology::ScanPath, ZYLCXTopology::ActionPathWithVeto, scan.get(),
                 short{ZYLCXTopology::KindVolumeDomain}, short{ZYLCXTopology::DimensionLevel}, 0);
        scan->RemoveOutsideBody();
      }
      ZYLCell* neighbour = nullptr;
      if (!current) {
        if (shells.Size() > 0) {
          current = shells[1];
          neighbour = faces[1];
          for (ZYLCXShell* shell : shells) meet(shell);
        }
      } else if (shells.Size() == 1) {
        if (shells[1] == current) neighbour = faces[1];
        else meet(shells[1]);
      } else if (shells.Size() > 1) {
        // Locate gives a position counted from 1, with 0 for a shell that is not there. The same
        // position then picks the face.
        if (const int at = shells.Locate(current)) neighbour = faces[at];
        for (ZYLCXShell* shell : shells) meet(shell);
      }
      // On the first pass an edge with no face in the followed shell stands for itself, so the
      // stretch is reported as a set of edges. Later passes leave it null, or the same edges would
      // be reported once per shell.
      if (pass == 0 && !neighbour) neighbour = edge;
      // One face may lie along several edges in a row and is added once. As previous is kept
      // across a gap, a face met again right after it is not repeated either.
      if (neighbour == previous) continue;
      if (previous && !ZYLCXConnectedCellsNeighboursJoin(previous, neighbour) && group.Size() > 0) {
        out.Append(makeSet(group).release());
        group.RemoveAll();
      }
      if (neighbour) {
        group.Append(neighbour);
        previous = neighbour;
      }
    }
    if (group.Size() > 0) {
      // A run that comes back to its first cell lists it twice: f1 f2 f3 f1 becomes f1 f2 f3.
      if (group.Size() > 1 && group[group.Size()] == group[1]) group.RemovePosition(group.Size());
      bool joined = false;
      // The walk may have started in the middle of a run, so the last run of this pass is compared
      // with the first. Runs f1 f2 and f5 f1 share f1: it is dropped from the tail, and the merged
      // set is f5 f1 f2.
      if (out.Size() > groupsBefore) {
        ZYLConnectedCellsIterator* firstGroup = out[groupsBefore + 1];
        ZYLCell* head = (*firstGroup)[1];
        ZYLCell* tail = group[group.Size()];
        if (tail == head) {
          group.RemovePosition(group.Size());
          joined = true;
        } else {
          joined = ZYLCXConnectedCellsNeighboursJoin(tail, head);
        }
        if (joined) {
          firstGroup->AppendIntoList(group);
          // The merged set is built before the old one is deleted, so out still holds a valid set
          // if the building raises.
          std::unique_ptr<ZYLCXConnectedCells> merged = makeSet(group);
          delete firstGroup;
          out[groupsBefore + 1] = merged.release();
        }
      }
      if (!joined) out.Append(makeSet(group).release());
    }
    if (pass + 1 >= met.size()) break;
    current = met[pass + 1];
  }
}

// Keeps the border cells of this patch that are also used, within _body, by a face of the other
// sets. A face belonging to both sides therefore has all its borders kept. A null set or one that
// isn't made of faces leaves common empty.
void ZYLCXConnectedCells::CommonCells(const ZYLListPtrZYLConnectedCellsIterator& others,
                                      ZYLListPtrZYLConnectedCellsIterator& common) {
  ClearIterators(common);
  if (_dimension != 2) return;
  size_t total = 0;
  for (ZYLConnectedCellsIterator* other : others) {
    if (!other || other->GetDimension() != 2) return;
    total += static_cast<size_t>(other->Size());
  }
  std::unordered_set<ZYLCell*> table;
  table.reserve(total);
  for (ZYLConnectedCellsIterator* other : others) {
    other->BeginningCell();
    while (ZYLCell* cell = other->Next()) table.insert(cell);
  }
  ZYLListPtrZYLCell kept;
  std::unordered_set<ZYLCell*> keptOnce;
  for (ZYLCell* cell : _cells) {
    const std::unique_ptr<ZYLBoundaryIterator> boundary(cell->CreateBoundaryIterator());
    if (!boundary) continue;
    while (ZYLCell* border = boundary->Next(nullptr)) {
      const std::unique_ptr<ZYLBoundedCellsIterator> bounded(border->CreateBoundedCellsIterator(_body));
      if (!bounded) continue;
      while (ZYLCell* user = bounded->Next())
        if (table.count(user)) {
          // A border lying between two faces of this patch is visited from both but kept once, in
          // the order of first visit. One matching user is enough, hence the break.
          if (keptOnce.insert(border).second) kept.Append(border);
          break;
        }
    }
  }
  ZYLCXConnectedCellsListGuard guard(common);
  GroupCells(kept, _body, common, nullptr, 1, nullptr, 0);
  guard.Release();
}

void ZYLCXConnectedCells::CellNeighbours(ZYLBody* body, const ZYLListPtrZYLCell& cells,
                                         const ZYLRawColllong* orientations,
                                         ZYLListPtrZYLConnectedCellsIterator& out) {
  ClearIterators(out);
  ZYLListPtrZYLConnectedCellsIterator groups;
  ZYLCXConnectedCellsListGuard groupsGuard(groups);
  GroupCells(cells, body, groups, nullptr, 1, orientations, 0);
  // The cells must form exactly one connected group, as the neighbours are asked of a single set.
  // That set belongs to groupsGuard and lives until the function returns.
  if (groups.Size() != 1) InternalError(2005);
  auto* set = static_cast<ZYLCXConnectedCells*>(groups[1]);
  ZYLCXConnectedCellsListGuard guard(out);
  if (set->GetDimension() == 1) {
    set->NeighboursOfEdges(out);
  } else if (set->GetDimension() == 2) {
    ZYLListPtrZYLConnectedCellsIterator chains;
    ZYLCXConnectedCellsListGuard chainsGuard(chains);
    set->ConnectedBoundaries(chains, set, 0);
    for (ZYLConnectedCellsIterator* chain : chains) set->NeighboursOfFaces(chain, out);
  }
  guard.Release();
}

// One face gives its edges from GetAllCells. Several faces give only the outline of each connected
// group: two four-sided faces sharing one edge yield six edges, the shared one being counted twice
// and left out.
void ZYLCXConnectedCells::SelectEdgesFromFaces(ZYLBody* body, const ZYLListPtrZYLFace& faces, ZYLListPtrZYLCell& out) {
  out.RemoveAll();
  if (faces.Size() == 0) return;
  if (faces.Size() == 1) {
    if (faces[1]) faces[1]->GetAllCells(out, 1);
    return;
  }
  ZYLListPtrZYLCell cells;
  for (ZYLFace* face : faces) cells.Append(face);
  ZYLListPtrZYLConnectedCellsIterator groups;
  ZYLCXConnectedCellsListGuard groupsGuard(groups);
  GroupCells(cells, body, groups, nullptr, 1, nullptr, 1);
  for (ZYLConnectedCellsIterator* group : groups) {
    auto* set = static_cast<ZYLCXConnectedCells*>(group);
    ZYLListPtrZYLConnectedCellsIterator chains;
    ZYLCXConnectedCellsListGuard chainsGuard(chains);
    set->ConnectedBoundaries(chains, set, 1);
    for (ZYLConnectedCellsIterator* chain : chains) chain->AppendIntoList(out);
  }
}
