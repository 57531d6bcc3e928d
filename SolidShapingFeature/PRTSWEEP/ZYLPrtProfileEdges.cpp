/*
 * Ties the edges of a built body back to the sketch edges they correspond to and rewrites the
 * journal's creations to name the latter. Collect compares shapes, not identities, and stores its
 * finds in _origins; Apply consumes and empties that map. Between the two calls the first new
 * object of a creation must stay the same, since it is the key that joins them.
 */
#include "ZYLPrtProfileEdges.h"

#include <cmath>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLKRNJournal.h"
#include "ZYLPoint.h"

namespace {

// Ends and lengths agree within this (model units).
constexpr double MatchTolerance = 1e-6;
constexpr int CreationType = 21;
constexpr int EdgeDimension = 1;

struct EdgeShape {
  ZYLMathPoint start, end;
  double length = 0;
};

bool ShapeOf(ZYLCell* iCell, EdgeShape& oShape) {
  auto* edge = dynamic_cast<ZYLEdge*>(iCell);
  ZYLVertex* start = nullptr;
  ZYLVertex* end = nullptr;
  if (edge) edge->GetVertices(&start, &end);
  // A cell that is no edge leaves both vertices null and ends here too, so edge is valid below.
  if (!start || !end || !start->GetPoint() || !end->GetPoint()) return false;
  oShape.start = start->GetPoint()->GetMathPoint();
  oShape.end = end->GetPoint()->GetMathPoint();
  oShape.length = edge->CalcLength();
  return true;
}

bool Same(const EdgeShape& iA, const EdgeShape& iB) {
  if (std::abs(iA.length - iB.length) > MatchTolerance) return false;
  // The copy may run the other way: A to B matches B to A once the lengths agree. Comparing
  // lengths first also tells an arc from the chord between the same ends.
  const bool along = iA.start.DistanceTo(iB.start) < MatchTolerance && iA.end.DistanceTo(iB.end) < MatchTolerance;
  const bool against = iA.start.DistanceTo(iB.end) < MatchTolerance && iA.end.DistanceTo(iB.start) < MatchTolerance;
  return along || against;
}

}  // namespace

void ZYLPrtSketchOrigins::Collect(ZYLKRNJournalList* iJournal, ZYLBody* iMade, const std::vector<ZYLBody*>& iSketches) {
  Collect(iJournal, iMade, iSketches, ZYLMathTransformation());
}

void ZYLPrtSketchOrigins::Collect(ZYLKRNJournalList* iJournal, ZYLBody* iMade, const std::vector<ZYLBody*>& iSketches,
                                  const ZYLMathTransformation& iPlacement) {
  if (!iJournal || !iMade) return;
  std::vector<std::pair<ZYLCell*, EdgeShape>> sketchEdges;
  for (ZYLBody* sketch : iSketches) {
    if (!sketch) continue;
    ZYLListPtrZYLCell edges;
    sketch->GetAllCells(edges, EdgeDimension);
    for (ZYLCell* edge : edges) {
      EdgeShape shape;
      if (!ShapeOf(edge, shape)) continue;
      shape.start = iPlacement * shape.start;
      shape.end = iPlacement * shape.end;
      // Only the ends are moved; the length stays as measured, so a match relies on a placement
      // that keeps lengths.
      sketchEdges.emplace_back(edge, shape);
    }
  }
  if (sketchEdges.empty()) return;
  std::unordered_map<ZYLGeometry*, ZYLGeometry*> toSketch;
  ZYLListPtrZYLCell madeEdges;
  iMade->GetAllCells(madeEdges, EdgeDimension);
  for (ZYLCell* edge : madeEdges) {
    EdgeShape shape;
    if (!ShapeOf(edge, shape)) continue;
    for (const auto& [sketchEdge, sketchShape] : sketchEdges)
      if (Same(shape, sketchShape)) {
        toSketch.emplace(edge, sketchEdge);
        break;
      }
  }
  if (toSketch.empty()) return;
  for (ZYLKRNJournal* entry = iJournal->Next(); entry; entry = iJournal->Next(entry)) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (!item || !item->IsActive() || item->GetType() != CreationType || item->GetNewObjects().Size() == 0) continue;
    std::vector<ZYLGeometry*> origins;
    const ZYLListPtrZYLGeometry& olds = item->GetOldObjects();
    for (int i = 1; i <= olds.Size(); ++i)
      if (const auto found = toSketch.find(olds[i]); found != toSketch.end()) origins.push_back(found->second);
    // With old objects e1, e2 and x, where only e1 and e2 match s1 and s2, the entry becomes {s1,
    // s2}; a creation with no match gets no entry.
    if (!origins.empty()) _origins[item->GetNewObjects()[1]] = std::move(origins);
  }
}

void ZYLPrtSketchOrigins::Apply(ZYLKRNJournalList* iJournal, int iUnnumbered) {
  if (!iJournal || _origins.empty()) return;
  // The creations to report again, gathered first: the walk would meet the
  // new reports.
  std::vector<ZYLKRNJournalItem*> noted;
  for (ZYLKRNJournal* entry = iJournal->Next(); entry; entry = iJournal->Next(entry)) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (item && item->IsActive() && item->GetType() == CreationType && item->GetNewObjects().Size() > 0 &&
        _origins.count(item->GetNewObjects()[1]))
      noted.push_back(item);
  }
  for (ZYLKRNJournalItem* item : noted) {
    ZYLListPtrZYLGeometry olds;
    // The lookup cannot add an entry: the walk above noted only items whose key is present.
    for (ZYLGeometry* origin : _origins[item->GetNewObjects()[1]]) olds.Append(origin);
    const ZYLKRNJournalInfo* info = item->GetInfo();
    iJournal->Report(CreationType, olds, item->GetNewObjects(),
                     info ? info->Duplicate() : new ZYLKRNJournalInfo(iUnnumbered));
    // Switched off only after the new report has read its objects and information; leaving it
    // active would give two creations for the same objects.
    item->SetActiveMode(0);
  }
  _origins.clear();
}
