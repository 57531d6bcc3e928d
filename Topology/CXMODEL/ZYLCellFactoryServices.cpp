// The body's propagation and grouping services, answered by its cell
// factory on the connected-cell service (ZYLCXConnectedCells), the edge
// sharpness and the topology tools.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXConnectedCells.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLCellFactoryKRN.h"
#include "ZYLDomain.h"
#include "ZYLPropagationEdge.h"
#include "ZYLTopIterators.h"
#include "ZYLTopSharpness.h"
#include "ZYLTopTools.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLCellFactoryServicesSource = ZYLCX_SOURCE("BRepAccess");
constexpr short ZYLCellFactoryServicesSmooth = 2;

// Being noreturn, it lets the callers use a pointer right after its null check. The line is a
// fixed number given by each caller, not the place of the call.
[[noreturn]] void ZYLCellFactoryServicesRaise(uint32_t id, int line) {
  ZYLTopObjInternalRaise(id, ZYLCellFactoryServicesSource, line);
}

}  // namespace

// Each given edge on a shell gets its own propagation run, and the chains the runs deliver are
// then merged. Null edges and edges without a shell are passed over; only a null list raises.
ZYLListPtrZYLCell ZYLCellFactoryKRN::ZYLEdgePropagate(ZYLListPtr<ZYLEdge>* edges, ZYLBody::ZYLPropagationTypePr3 type,
                                                      ZYLListPtr<ZYLEdge>* rollingEdges) {
  if (!edges) ZYLCellFactoryServicesRaise(ZYLTopErrMissingObject, 78);
  ZYLBody* body = _body->GetBodyInterface();
  ZYLListPtr<ZYLEdge> chains;
  for (ZYLEdge* edge : *edges) {
    if (!edge) continue;
    ZYLShell* shell = ZYLTopTools::GetShell(body, edge, nullptr);
    if (!shell) continue;
    ZYLPropagationEdge propagation(body, shell, edge, type);
    propagation.SetRollingEdges(rollingEdges);
    propagation.Run();
    propagation.GetResult(chains);
  }
  // Each edge once, in the order first reached.
  ZYLListPtrZYLCell answer;
  // Runs started from two edges of one chain can reach the same edges: chains A, B, C, B, A give
  // A, B, C.
  std::unordered_set<ZYLEdge*> seen;
  for (ZYLEdge* edge : chains)
    if (seen.insert(edge).second) answer.Append(edge);
  return answer;
}

// Crosses an edge when the two faces it bounds on the start face's shell meet smoothly there, and
// goes on from the face beyond. The answer holds the reached faces without the given ones.
ZYLListPtr<ZYLFace> ZYLCellFactoryKRN::ZYLFacePropagate(ZYLListPtr<ZYLFace>* faces) {
  if (!faces) ZYLCellFactoryServicesRaise(ZYLTopErrMissingObject, 153);
  ZYLBody* body = _body->GetBodyInterface();
  ZYLListPtr<ZYLFace> reached;
  // Shared by all the starts, so a face reached from one start is not walked again from a later
  // one; this is also what ends the walk on a closed ring of smooth faces.
  std::unordered_set<ZYLFace*> inAnswer;
  // One face being walked: its boundary iterator keeps its place while the
  // faces reached from it are walked first.
  struct Frame {
    ZYLFace* face;
    std::unique_ptr<ZYLBoundaryIterator> boundary;
  };
  std::vector<Frame> pending;
  for (ZYLFace* start : *faces) {
    if (!start) continue;
    ZYLShell* shell = ZYLTopTools::GetShell(body, start, nullptr);
    if (!shell) continue;
    pending.push_back({start, std::unique_ptr<ZYLBoundaryIterator>(start->CreateBoundaryIterator())});
    while (!pending.empty()) {
      ZYLFace* face = pending.back().face;
      // Both pointers are copied out of the frame because the push_back below may move the frames;
      // the iterator itself stays in place, owned through its unique_ptr.
      ZYLBoundaryIterator* boundary = pending.back().boundary.get();
      // A face without an iterator counts as one whose boundary is used up, so its frame is popped
      // at once.
      ZYLCell* border = boundary ? boundary->Next(nullptr) : nullptr;
      if (!border) {
        pending.pop_back();
        continue;
      }
      if (border->GetDimension() != 1) continue;
      ZYLFace* two[2] = {};
      // The sharpness compares a pair of faces, so an edge that does not give exactly two on this
      // shell stops the walk.
      if (ZYLTopTools::GetBnddFacesOnShell(border, shell, body, two, 2) != 2) continue;
      ZYLFace* next = two[0] == face ? two[1] : two[0];
      ZYLTopSharpness sharpness;
      static_cast<ZYLEdge*>(border)->EvalGlobalSharpness(face, next, sharpness, nullptr, nullptr);
      // The smoothness test must come before the insertion: a face first met across a sharp edge
      // stays unmarked and can still be reached across a smooth one.
      if (sharpness.GetContinuity() != ZYLCellFactoryServicesSmooth || !inAnswer.insert(next).second) continue;
      reached.Append(next);
      pending.push_back({next, std::unique_ptr<ZYLBoundaryIterator>(next->CreateBoundaryIterator())});
    }
  }
  // A given face can be reached back from its neighbour. With F1 given and F1, F2, F3 smooth in a
  // row, F1 is reached from F2 as well, and the answer is F2, F3.
  const std::unordered_set<ZYLFace*> given(faces->begin(), faces->end());
  ZYLListPtr<ZYLFace> answer;
  for (ZYLFace* face : reached)
    if (!given.count(face)) answer.Append(face);
  return answer;
}

// Collects the edges of faces1 that also bound a face of faces2, groups them into chains and gives
// each its sense. The orientations run parallel to the answer, and groupSizes cuts both into
// chains.
ZYLListPtrZYLCell ZYLCellFactoryKRN::CommonEdges(ZYLListPtr<ZYLFace>* faces1, ZYLListPtr<ZYLFace>* faces2,
                                                 ZYLList<long>& orientations, ZYLList<long>& groupSizes) {
  if (!faces1) ZYLCellFactoryServicesRaise(ZYLTopErrMissingObject, 194);
  if (!faces2) ZYLCellFactoryServicesRaise(ZYLTopErrMissingObject, 195);
  orientations.RemoveAll();
  groupSizes.RemoveAll();
  ZYLBody* body = _body->GetBodyInterface();
  // An edge can come up more than once here, through several faces or through equal candidates;
  // the repeats go when firstSense is filled.
  std::vector<std::pair<ZYLCell*, long>> pairs;
  std::unique_ptr<ZYLBoundedCellsIterator> faceBounded;
  std::unique_ptr<ZYLBoundaryIterator> boundary;
  std::unique_ptr<ZYLBoundedCellsIterator> edgeBounded;
  for (ZYLFace* face : *faces1) {
    if (!face) continue;
    // The face's side: in what it bounds in the body, else by its shells.
    if (!faceBounded)
      faceBounded.reset(face->CreateBoundedCellsIterator(body));
    else
      faceBounded->SetElement(face, body);
    faceBounded->Reset();
    short side = 0;
    // Only the first cell the face bounds in the body is asked for its side.
    if (!faceBounded->Next(&side)) {
      auto* cxFace = dynamic_cast<ZYLCXCell*>(face->GetImpl());
      ZYLCXFace* concrete = cxFace ? cxFace->CastToFace() : nullptr;
      if (!concrete) ZYLCellFactoryServicesRaise(ZYLTopErrMissingObject, 231);
      // With a shell on one side only, that side decides. A shell on both sides or on neither
      // leaves the side open, which is an error.
      const bool left = concrete->GetShell(1) != nullptr, right = concrete->GetShell(-1) != nullptr;
      if (left == right) ZYLCellFactoryServicesRaise(ZYLTopErrMissingObject, 231);
      side = left ? 1 : -1;
    }
    if (!boundary)
      boundary.reset(face->CreateBoundaryIterator());
    else
      boundary->SetElement(face);
    boundary->Reset();
    short edgeSide = 0;
    while (ZYLCell* edge = boundary->Next(&edgeSide)) {
      if (edge->GetDimension() != 1) continue;
      if (!edgeBounded)
        edgeBounded.reset(edge->CreateBoundedCellsIterator(body));
      else
        edgeBounded->SetElement(edge, body);
      edgeBounded->Reset();
      // The sense comes from the edge's side in the face times the face's own side: 1 and 1 give
      // -1, 1 and -1 give 1.
      const long sense = edgeSide * side == 1 ? -1 : 1;
      while (ZYLCell* other = edgeBounded->Next()) {
        if (other == face || other->GetDimension() != 2) continue;
        if (faces2->Locate(static_cast<ZYLFace*>(other))) {
          pairs.emplace_back(edge, sense);
          continue;
        }
        // The pointer was not in the list, but a candidate may still be the same face by IsEqual.
        for (ZYLFace* candidate : *faces2)
          if (candidate && candidate->IsEqual(other)) pairs.emplace_back(edge, sense);
      }
    }
  }
  faceBounded.reset();
  boundary.reset();
  edgeBounded.reset();

  ZYLListPtrZYLCell edges;
  // The first sense met for an edge wins, and edges keeps the order of first meeting, which
  // decides the head that GroupCells puts in front.
  std::unordered_map<ZYLCell*, long> firstSense;
  for (const auto& [edge, sense] : pairs)
    if (firstSense.emplace(edge, sense).second) edges.Append(edge);
  ZYLListPtrZYLCell answer;
  if (edges.Size() >= 2) {
    answer = GroupCells(&edges, groupSizes);
  } else if (edges.Size() == 1) {
    answer = edges;
    groupSizes.Append(1);
  }
  // Grouping reorders the edges, so the senses are looked up by edge instead of being copied in
  // order.
  for (ZYLCell* edge : answer) {
    auto found = firstSense.find(edge);
    if (found == firstSense.end()) ZYLCellFactoryServicesRaise(ZYLTopErrWrongCellKind, 304);
    orientations.Append(found->second);
  }
  // A chain runs from its first edge's start (in its sense) away from the
  // second edge.
  int first = 1;
  // Groups lie end to end and the lists count from 1: sizes 3 and 2 give the ranges 1 to 3 and 4
  // to 5.
  for (long size : groupSizes) {
    const int last = first + static_cast<int>(size) - 1;
    if (size >= 2) {
      auto* a = dynamic_cast<ZYLCXCell*>(answer[first]->GetImpl());
      auto* b = dynamic_cast<ZYLCXCell*>(answer[first + 1]->GetImpl());
      ZYLCXEdge* edgeA = a ? a->CastToEdge() : nullptr;
      ZYLCXEdge* edgeB = b ? b->CastToEdge() : nullptr;
      if (edgeA && edgeB) {
        // If the first edge's start, taken in its sense, touches the second edge, the chain is
        // listed backwards and is reversed. The senses move with their edges and keep their signs.
        ZYLCXVertex* vertex = orientations[first] == 1 ? edgeA->GetStartVertex() : edgeA->GetEndVertex();
        if (vertex && (vertex == edgeB->GetStartVertex() || vertex == edgeB->GetEndVertex()))
          for (int i = first, j = last; i < j; ++i, --j) {
            answer.Swap(i, j);
            orientations.Swap(i, j);
          }
      }
    }
    first = last + 1;
  }
  return answer;
}

// Returns the connected groups one after the other, with their sizes in groupSizes. A null or
// empty list gives empty results, and a single cell is its own group without running the service.
ZYLListPtrZYLCell ZYLCellFactoryKRN::GroupCells(ZYLListPtrZYLCell* cells, ZYLList<long>& groupSizes) {
  groupSizes.RemoveAll();
  ZYLListPtrZYLCell answer;
  if (!cells || cells->Size() == 0) return answer;
  if (cells->Size() == 1) {
    answer.Append((*cells)[1]);
    groupSizes.Append(1);
    return answer;
  }
  ZYLListPtrZYLConnectedCellsIterator groups;
  ZYLCXConnectedCellsListGuard guard(groups);
  ZYLCXConnectedCells::GroupCells(*cells, _body->GetBodyInterface(), groups, nullptr, 1, nullptr, 0);
  ZYLCell* head = (*cells)[1];
  ZYLListPtrZYLCell group;
  for (ZYLConnectedCellsIterator* set : groups) {
    groupSizes.Append(set->Size());
    group.RemoveAll();
    int position = 0;
    set->BeginningCell();
    while (ZYLCell* cell = set->Next()) {
      group.Append(cell);
      // Counted from 1, so 0 means that the first given cell is not in this group.
      if (!position && cell == head) position = group.Size();
    }
    // The group is rotated to begin with the first given cell, keeping its cyclic order: with
    // position 3 of 4 the cells come out as 3, 4, 1, 2.
    if (position >= 2) {
      for (int i = position; i <= group.Size(); ++i) answer.Append(group[i]);
      for (int i = 1; i < position; ++i) answer.Append(group[i]);
    } else {
      answer.Append(group);
    }
  }
  return answer;
}

// Hands the group iterators themselves to the caller. A null list raises before groups is touched;
// an empty one leaves groups empty.
void ZYLCellFactoryKRN::GroupCells(ZYLListPtrZYLCell* cells, ZYLListPtr<ZYLConnectedCellsIterator>& groups) {
  if (!cells) ZYLCellFactoryServicesRaise(ZYLTopErrMissingObject, 436);
  groups.RemoveAll();
  if (cells->Size() == 0) return;
  ZYLCXConnectedCellsListGuard guard(groups);
  ZYLCXConnectedCells::GroupCells(*cells, _body->GetBodyInterface(), groups, nullptr, 1, nullptr, 0);
  // Reached only when the grouping succeeded; from here on the iterators are the caller's and no
  // longer the guard's.
  guard.Release();
}

// The cells must be present, not null, and all edges or all faces. These checks come before
// groupSizes is emptied, so a refused call leaves it as it was.
ZYLListPtrZYLCell ZYLCellFactoryKRN::CellNeighbours(ZYLListPtrZYLCell* cells, ZYLList<long>* limits,
                                                    ZYLList<long>& groupSizes) {
  if (!cells) ZYLCellFactoryServicesRaise(ZYLTopErrMissingObject, 456);
  if (!limits) ZYLCellFactoryServicesRaise(ZYLTopErrMissingObject, 457);
  if (cells->Size() == 0) ZYLCellFactoryServicesRaise(ZYLTopErrMissingObject, 460);
  for (ZYLCell* cell : *cells)
    if (!cell) ZYLCellFactoryServicesRaise(ZYLTopErrMissingObject, 460);
  const short dimension = (*cells)[1]->GetDimension();
  if (dimension != 1 && dimension != 2) ZYLCellFactoryServicesRaise(ZYLTopErrWrongCellKind, 468);
  for (ZYLCell* cell : *cells)
    if (cell->GetDimension() != dimension) ZYLCellFactoryServicesRaise(ZYLTopErrWrongCell, 473);
  groupSizes.RemoveAll();
  ZYLListPtrZYLConnectedCellsIterator groups;
  ZYLCXConnectedCellsListGuard guard(groups);
  // An empty limits list is passed on as null, that is, as no limits.
  ZYLCXConnectedCells::CellNeighbours(_body->GetBodyInterface(), *cells, limits->Size() ? limits : nullptr, groups);
  ZYLListPtrZYLCell answer;
  for (ZYLConnectedCellsIterator* set : groups) {
    set->AppendIntoList(answer);
    groupSizes.Append(set->Size());
  }
  return answer;
}

// A null list raises, while an empty one gives an empty answer without asking the service.
ZYLListPtrZYLCell ZYLCellFactoryKRN::SelectEdgesFromFaces(ZYLListPtr<ZYLFace>* faces) {
  if (!faces) ZYLCellFactoryServicesRaise(ZYLTopErrMissingObject, 511);
  ZYLListPtrZYLCell answer;
  if (faces->Size() == 0) return answer;
  ZYLCXConnectedCells::SelectEdgesFromFaces(_body->GetBodyInterface(), *faces, answer);
  return answer;
}
