/*
 * Rewrites a journal so that it speaks of whole faces. The entry points share one pattern: they
 * gather a body's faces into a list and a set, then either walk the journal's items recursively or
 * query it face by face, and retype, trim, switch off or add reports. Apart from the trace switch
 * nothing survives a call, so the journal itself carries the result from one function to the next.
 * Searches that feed new reports therefore finish before the reports that could alter their
 * answers are written.
 */
#include "ZYLBooleanJournal.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCell.h"
#include "ZYLEnv.h"
#include "ZYLKRNAttribute.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNOutput.h"
#include "ZYLTopologicalOperator.h"

// Only the presence of the variable counts: setting it to "0" still turns the traces on.
int ZYLBothJournalTrace = ZYLGetEnv("ZYLBothJournalTrace") != nullptr ? 1 : 0;

namespace {

constexpr short ZYLBooleanJournalFaceDimension = 2;
// The size of the marker BuildBooleanReport hangs on the result's faces.
constexpr int ZYLBooleanJournalMarkerSize = 4;
// Initial room of the list of reports about one face.
constexpr size_t ZYLBooleanJournalReportsRoom = 5;

// The faces of a body, in the body's order, and the same as a set.
struct ZYLBooleanJournalFaces {
  // The list gives a repeatable report order and is indexed from 1; the set answers membership
  // without scanning it.
  ZYLListPtrZYLCell list;
  std::unordered_set<const ZYLGeometry*> set;

  // Calls accumulate, so several input bodies can share one collection. A null body adds nothing.
  void Add(ZYLTopology* body) {
    if (!body) return;
    ZYLListPtrZYLCell cells;
    body->GetAllCells(cells, ZYLBooleanJournalFaceDimension);
    for (ZYLCell* cell : cells) {
      list.Append(cell);
      set.insert(cell);
    }
  }
  // Compares addresses, not geometry. A null object is simply not found, which callers use for
  // items without new objects.
  bool Has(const ZYLGeometry* object) const { return set.count(object) != 0; }
};

bool ZYLBooleanJournalIsModification(int type) {
  return type == ZYLKRNJournalItem::Modification || type == ZYLKRNJournalItem::Modification2 ||
         type == ZYLKRNJournalItem::Modification3;
}

// Calls visit(item, list holding it) for every item of journal, child lists
// included, in journal order. visit answers true when it took new objects
// away from the item; such a list then gets an empty child list appended
// once its own walk is over. Items reported into a list during its walk are
// visited too.
template <class Visit>
void ZYLBooleanJournalWalk(ZYLKRNJournalList* journal, Visit&& visit) {
  // Local to one level of the recursion, so the empty list goes to the list that held the changed
  // item, not to its parents. The visit stands left of the "or" below because the other order
  // would skip every visit after the first true answer.
  bool lost = false;
  for (ZYLKRNJournal* entry = journal->Next(); entry; entry = journal->Next(entry)) {
    if (ZYLKRNJournalList* child = entry->CastToReportList())
      ZYLBooleanJournalWalk(child, visit);
    else if (ZYLKRNJournalItem* item = entry->CastToReportItem())
      lost = visit(item, journal) || lost;
  }
  if (lost) new ZYLKRNJournalList(journal);  // owned by journal
}

// The object an item produces or keeps: its first new object.
ZYLGeometry* ZYLBooleanJournalFirstNew(const ZYLKRNJournalItem* item) {
  // Only the first new object represents a creation or a keeping; null when the item has none.
  const ZYLListPtrZYLGeometry& news = item->GetNewObjects();
  return news.Size() > 0 ? news[1] : nullptr;
}

// One matching old object is enough, even if the others lie outside the body.
bool ZYLBooleanJournalHasOldIn(const ZYLKRNJournalItem* item, const ZYLBooleanJournalFaces& faces) {
  for (ZYLGeometry* old : item->GetOldObjects())
    if (faces.Has(old)) return true;
  return false;
}

// Keeps deletion reports without objects out of the journal.
void ZYLBooleanJournalReportDeletion(ZYLKRNJournalList* journal, const ZYLListPtrZYLGeometry& deleted) {
  if (deleted.Size() > 0) journal->ReportDeletion(deleted);
}

// --- traces

void ZYLBooleanJournalTraceLine(const char* text, uint32_t tag, ZYLKRNJournalList* journal) {
  if (!ZYLBothJournalTrace) return;
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << "\n" << text << tag << "\n";
  if (journal) {
    journal->Dump(out, 0);
    out << "\n";
  }
}

void ZYLBooleanJournalTraceFaces(const char* title, const ZYLListPtrZYLCell& faces) {
  if (!ZYLBothJournalTrace) return;
  ZYLKRNOutput& out = ZYLKRNOutput::GetStandardOutput();
  out << title;
  for (int i = 1; i <= faces.Size(); ++i) out << (i > 1 ? "  " : "") << faces[i]->GetPersistentTag();
  out << "\n";
}

// A marker attribute under a fresh key on cells, removed from each of them
// when the scope ends.
class ZYLBooleanJournalMarker {
 public:
  // The key is initialized before this body runs, so it is ready for the first cell.
  explicit ZYLBooleanJournalMarker(const ZYLListPtrZYLCell& cells) : _cells(cells) {
    for (ZYLCell* cell : _cells) cell->PutAttribute(_key, &_marker, ZYLBooleanJournalMarkerSize, 0);
  }
  ~ZYLBooleanJournalMarker() {
    for (ZYLCell* cell : _cells) cell->DeleteAttribute(_key);
  }
  // A copy would share the key, and its destructor would strip the attribute while the first
  // marker is still in use.
  ZYLBooleanJournalMarker(const ZYLBooleanJournalMarker&) = delete;
  ZYLBooleanJournalMarker& operator=(const ZYLBooleanJournalMarker&) = delete;

  // Null, and geometry that is not topology, fail the cast and count as unmarked.
  bool IsOn(ZYLGeometry* object) const {
    auto* topology = dynamic_cast<ZYLTopology*>(object);
    int size = 0;
    return topology && topology->GetAttribute(_key, size) != nullptr;
  }

 private:
  // A reference, not a copy: the list must outlive the marker and keep its cells until the
  // destructor has run.
  const ZYLListPtrZYLCell& _cells;
  const int _key = ZYLGiveUniqueAttributeKey();
  int32_t _marker = 1;
};

}  // namespace

void ZYLTopBooleanOperator::RattrapJournal(ZYLKRNJournalList* journal, ZYLBody* body) {
  if (!journal || !body) return;
  ZYLBooleanJournalFaces faces;
  faces.Add(body);
  ZYLListPtrZYLGeometry lasts;
  // A face whose only last image is itself gets a creation. This comes before the walk, which
  // leaves creations as they are.
  for (ZYLCell* face : faces.list) {
    journal->FindLasts(face, lasts, 0);
    if (lasts.Size() == 1 && lasts[1] == face) journal->ReportCreation(lasts, face);
  }
  ZYLListPtrZYLGeometry deleted;
  ZYLBooleanJournalWalk(journal, [&](ZYLKRNJournalItem* item, ZYLKRNJournalList*) {
    const int type = item->GetType();
    const bool modification = ZYLBooleanJournalIsModification(type);
    // For a modification of A and B into C with only A in the body, the item becomes a creation of
    // C, and both A and B go into the deletion reported after the walk. A keeping is retyped
    // without any deletion.
    if ((modification || type == ZYLKRNJournalItem::Keeping) && ZYLBooleanJournalHasOldIn(item, faces)) {
      item->ChangeType(ZYLKRNJournalItem::Creation);
      if (modification) deleted.Append(item->GetOldObjects());
    }
    return false;
  });
  ZYLBooleanJournalReportDeletion(journal, deleted);
}

void InactivateOrdersEnTrop(ZYLCXBody* body, ZYLKRNJournalList* journal) {
  if (!body || !journal) return;
  const uint32_t tag = body->GetPersistentTag();
  ZYLBooleanJournalTraceLine(" >>>DEBUT>>> InactivateOrdersEnTrop body ", tag, journal);
  journal->Tass();
  ZYLBooleanJournalFaces faces;
  faces.Add(body->GetBodyInterface());
  ZYLBooleanJournalWalk(journal, [&](ZYLKRNJournalItem* item, ZYLKRNJournalList*) {
    const int type = item->GetType();
    if (type == ZYLKRNJournalItem::Creation || type == ZYLKRNJournalItem::Keeping) {
      // An item with no new object yields null here and is switched off too.
      if (!faces.Has(ZYLBooleanJournalFirstNew(item))) item->SetActiveMode(0);
    } else if (ZYLBooleanJournalIsModification(type)) {
      // A copy: removals change the item's list.
      const ZYLListPtrZYLGeometry news = item->GetNewObjects();
      // With new objects P and Q both outside, P is removed, then Q is the last one left, so it
      // stays and the item is switched off. With P outside and F inside, P is removed and the item
      // stays active for F.
      for (ZYLGeometry* made : news) {
        if (faces.Has(made)) continue;
        if (item->GetNewObjects().Size() > 1)
          item->RemoveNewObject(made);
        else
          item->SetActiveMode(0);
      }
    }
    // False even after removals: the single empty list appended to the top journal below replaces
    // the one per list.
    return false;
  });
  new ZYLKRNJournalList(journal);  // owned by journal
  ZYLBooleanJournalTraceLine(" <<<FIN<<<   InactivateOrdersEnTrop body ", tag, journal);
}

void TreatBitonioCaseKeeps(ZYLCXBody* body, ZYLKRNJournalList* journal) {
  if (!body || !journal) return;
  const uint32_t tag = body->GetPersistentTag();
  ZYLBooleanJournalTraceLine(" >>>DEBUT>>> TreatBitonioCaseKeeps bodyshape ", tag, journal);
  ZYLBooleanJournalFaces faces;
  faces.Add(body->GetBodyInterface());
  std::vector<ZYLKRNJournalItem*> reports;
  reports.reserve(ZYLBooleanJournalReportsRoom);
  std::vector<ZYLCell*> unmentioned;
  // Searching ends before the first keeping is reported, so the new reports cannot influence which
  // faces count as unmentioned.
  for (ZYLCell* face : faces.list) {
    journal->SearchReportsAbout(face, reports);
    if (reports.empty()) unmentioned.push_back(face);
  }
  for (ZYLCell* face : unmentioned) journal->ReportKeeping(face);
  ZYLBooleanJournalTraceLine(" <<<FIN<<<   TreatBitonioCaseKeeps bodyout ", tag, journal);
}

// A null result is accepted: it has no faces, so every input face is reported deleted.
void BuildBooleanReport(const ZYLListPtrZYLBody& bodies, ZYLBody* result, ZYLKRNJournalList* journal) {
  if (!journal) return;
  const uint32_t tag = result ? result->GetPersistentTag() : 0;
  ZYLBooleanJournalTraceLine(" >>>DEBUT>>> BuilBooleanReport bodyout ", tag, journal);
  ZYLBooleanJournalFaces facesIn, facesOut;
  for (ZYLBody* body : bodies) facesIn.Add(body);
  facesOut.Add(result);
  ZYLBooleanJournalTraceLine(" >>>AVANT INACTIVE>>> BuilBooleanReport bodyout ", tag, nullptr);
  ZYLBooleanJournalTraceFaces("   FacesIn  = ", facesIn.list);
  ZYLBooleanJournalTraceFaces("   FacesOut = ", facesOut.list);
  {
    // The walk mark taken with the first entry lets ClearFrom keep only
    // the reports made below.
    ZYLKRNJournal* first = journal->Next();
    // One entry per input face, at its list position minus one. All images are collected before
    // any report is written, since a new report could change the last images of the faces still to
    // be searched.
    std::vector<ZYLListPtrZYLGeometry> images(static_cast<size_t>(facesIn.list.Size()));
    {
      const ZYLBooleanJournalMarker marker(facesOut.list);
      ZYLListPtrZYLGeometry lasts;
      for (int i = 1; i <= facesIn.list.Size(); ++i) {
        journal->FindLasts(facesIn.list[i], lasts, 3);
        for (ZYLGeometry* last : lasts)
          if (marker.IsOn(last)) images[static_cast<size_t>(i - 1)].Append(last);
      }
    }
    // If face A led to R in the result and X elsewhere, its report names R alone; a face that led
    // only to X is reported deleted.
    for (int i = 1; i <= facesIn.list.Size(); ++i) {
      ZYLCell* face = facesIn.list[i];
      const ZYLListPtrZYLGeometry& towards = images[static_cast<size_t>(i - 1)];
      if (towards.Size() > 0) {
        journal->ReportUnspecModify(face, towards);
      } else {
        ZYLListPtrZYLGeometry deleted;
        deleted.Append(face);
        journal->ReportDeletion(deleted);
      }
    }
    // Must follow the searches above, which need the old entries.
    journal->ClearFrom(first);
  }
  new ZYLKRNJournalList(journal);  // owned by journal
  ZYLListPtrZYLGeometry lasts, deleted;
  // This search runs on the rewritten journal, so it follows the reports just made, not the
  // history they replaced.
  for (ZYLCell* face : facesIn.list) {
    journal->FindLasts(face, lasts, 0);
    for (ZYLGeometry* last : lasts)
      if (!facesOut.Has(last)) deleted.Append(last);
  }
  ZYLBooleanJournalReportDeletion(journal, deleted);
  ZYLBooleanJournalTraceLine(" <<<FIN<<<   BuilBooleanReport bodyout ", tag, journal);
}

void EliminateModificationsInBody(ZYLCXBody* body, ZYLKRNJournalList* journal) {
  if (!body || !journal) return;
  const uint32_t tag = body->GetPersistentTag();
  ZYLBooleanJournalTraceLine(" >>>DEBUT>>> EliminateModificationsInBody body ", tag, journal);
  ZYLBooleanJournalFaces faces;
  faces.Add(body->GetBodyInterface());
  ZYLBooleanJournalWalk(journal, [&](ZYLKRNJournalItem* item, ZYLKRNJournalList* holder) {
    const int type = item->GetType();
    if (type == ZYLKRNJournalItem::Keeping) {
      if (faces.Has(ZYLBooleanJournalFirstNew(item))) item->SetActiveMode(0);
      return false;
    }
    if (!ZYLBooleanJournalIsModification(type)) return false;
    // Collected first, because removing objects while looping over the item's own list would
    // change it underfoot.
    ZYLListPtrZYLGeometry inside;
    for (ZYLGeometry* made : item->GetNewObjects())
      if (faces.Has(made)) inside.Append(made);
    // Also protects an item with no new objects: zero would equal zero in the next test, and its
    // old objects would be reported deleted.
    if (inside.Size() == 0) return false;
    // If A became F and G, both in the body, the item is switched off and A is reported deleted in
    // the same list. The walk then meets that deletion too, but its type matches no case here.
    if (inside.Size() == item->GetNewObjects().Size()) {
      item->SetActiveMode(0);
      ZYLBooleanJournalReportDeletion(holder, item->GetOldObjects());
      return false;
    }
    // If only F is in the body, A keeps G as its image, and answering true makes the walk append
    // the empty list.
    for (ZYLGeometry* made : inside) item->RemoveNewObject(made);
    return true;
  });
  ZYLBooleanJournalTraceLine(" <<<FIN<<<   EliminateModificationsInBody body ", tag, journal);
}
