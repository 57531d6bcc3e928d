/*
 * Records what modeling operations did to geometric objects, as a tree of items (old objects, new
 * objects, a type) and nested lists. Lists own their entries, and items hold their objects through
 * Keep or AddRef until they drop them. Flatten turns the tree into one ordered run of items, on
 * which the forward, backward and by-object searches work. Tass rewrites the tree as a single
 * level with chains of changes merged. Write and Read store the tree with objects named by
 * persistent tag. Changes to the entries or objects raise a process-wide generation count.
 */
#include "ZYLKRNJournal.h"

#include "ZYLReportMergeInfo.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "ZYLKRNContainer.h"
#include "ZYLKRNError.h"
#include "ZYLKRNObject.h"
#include "ZYLMathStream.h"
#include "ZYLKRNOutput.h"
#include "ZYLReportMergeInfo.h"

namespace {
// Locate answers a position counted from 1, and 0 when the object is absent.
bool Contains(const ZYLListPtrZYLGeometry& list, const ZYLGeometry* object) {
  return list.Locate(const_cast<ZYLGeometry*>(object)) != 0;
}

void AddUnique(ZYLListPtrZYLGeometry& list, ZYLGeometry* object) {
  if (!Contains(list, object)) list.Append(object);
}

ZYLListPtrZYLGeometry One(ZYLGeometry* object) {
  ZYLListPtrZYLGeometry list;
  list.Append(object);
  return list;
}

bool IsModification(int type) { return type >= 23 && type <= 25; }
// Keeping is left out: it names its object as new without having made it, so Tass must not take it
// for a producer.
bool Produces(int type) { return type == 21 || IsModification(type); }
// Items of these types are stored, copied and dumped, but the searches and the merging of Tass
// pass over them.
bool IsIgnored(int type) { return type == 40 || type == 41; }

// Relaxed access is enough for a bare counter; it does not order any other data between threads.
std::atomic<uint64_t> journalGeneration{1};
}  // namespace

uint64_t ZYLKRNJournalGeneration::Get() { return journalGeneration.load(std::memory_order_relaxed); }
void ZYLKRNJournalGeneration::Raise() { journalGeneration.fetch_add(1, std::memory_order_relaxed); }

// ------------------------------------------------------------------- item

int ZYLKRNJournalItem::IsValidType(int type) { return type == 21 || (type >= 23 && type <= 27) || IsIgnored(type); }

// Checks everything before it holds anything. A constructor that throws runs no destructor, so
// objects held before the throw would never be dropped.
ZYLKRNJournalItem::ZYLKRNJournalItem(int type, const ZYLListPtrZYLGeometry& olds, const ZYLListPtrZYLGeometry& news,
                                     ZYLKRNJournalInfo* info)
    : _type(type), _info(info) {
  if (!IsValidType(type)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "JournalReport: type");
  for (const ZYLListPtrZYLGeometry* list : {&olds, &news})
    for (ZYLGeometry* o : *list)
      if (!o) ZYLKRNThrow(ZYLKRNError::InvalidInput, "JournalReport: null object");
  _olds = olds;
  _news = news;
  // An object in both lists is held twice, once for each, and the destructor drops it twice.
  Hold(_olds);
  Hold(_news);
  ZYLKRNJournalGeneration::Raise();
}

ZYLKRNJournalItem::~ZYLKRNJournalItem() {
  ZYLKRNJournalGeneration::Raise();
  Drop(_olds);
  Drop(_news);
}

void ZYLKRNJournalItem::ChangeType(int type) {
  if (!IsValidType(type)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "JournalChangeType");
  ZYLKRNJournalGeneration::Raise();
  _type = type;
}

int ZYLKRNJournalItem::RemoveOldObject(ZYLGeometry* object) { return RemoveOne(_olds, object); }
int ZYLKRNJournalItem::RemoveNewObject(ZYLGeometry* object) { return RemoveOne(_news, object); }

// An object with a modeler object behind it is held by Keep, any other by AddRef. The pair stored
// in _kept lets Drop undo the right one without asking the object again.
void ZYLKRNJournalItem::Hold(const ZYLListPtrZYLGeometry& list) {
  for (ZYLGeometry* o : list) {
    if (ZYLKRNObject* object = o->GetKRNObject()) {
      object->Keep(this);
      _kept.emplace_back(o, object);
    } else {
      o->AddRef();
    }
  }
}

void ZYLKRNJournalItem::Drop(const ZYLListPtrZYLGeometry& list) {
  for (ZYLGeometry* o : list) Drop(o);
}

// Undoes one hold only. No pair in _kept means that the hold was an AddRef.
void ZYLKRNJournalItem::Drop(ZYLGeometry* o) {
  auto kept = std::find_if(_kept.begin(), _kept.end(), [o](const auto& k) { return k.first == o; });
  if (kept == _kept.end()) {
    o->Release();
    return;
  }
  ZYLKRNObject* object = kept->second;
  // The pair goes before Unkeep, so that the item no longer lists an object that the call may
  // free.
  _kept.erase(kept);
  object->Unkeep(this);  // may free it
}

// Removes the first occurrence and its one hold; an object that is also in the other list stays
// held for that one. Answers 1 when removed, 0 when absent.
int ZYLKRNJournalItem::RemoveOne(ZYLListPtrZYLGeometry& list, ZYLGeometry* object) {
  const int position = list.Locate(object);
  if (!position) return 0;
  ZYLKRNJournalGeneration::Raise();
  list.RemovePosition(position);
  Drop(object);
  return 1;
}

// Forgets an object that is being freed, without Unkeep or Release, since there is nothing left to
// give back.
void ZYLKRNJournalItem::KeptObjectFreed(ZYLKRNObject* object) {
  // Only addresses are compared: the object may be half destroyed.
  ZYLKRNJournalGeneration::Raise();
  // The lists hold interface pointers while the caller gives the modeler object, so the matching
  // interface addresses are collected from _kept first.
  std::vector<ZYLGeometry*> gone;
  for (auto it = _kept.begin(); it != _kept.end();) {
    if (it->second == object) {
      gone.push_back(it->first);
      it = _kept.erase(it);
    } else {
      ++it;
    }
  }
  // The object may stand in both lists and several times in each, so each list is emptied of it.
  for (ZYLGeometry* o : gone)
    for (ZYLListPtrZYLGeometry* list : {&_olds, &_news})
      while (list->RemoveValue(o)) {
      }
}

void ZYLKRNJournalItem::SetOldObjects(const ZYLListPtrZYLGeometry& olds) {
  ZYLKRNJournalGeneration::Raise();
  // The new objects are held before the former ones are dropped; otherwise an object in both lists
  // could be freed in between.
  Hold(olds);
  Drop(_olds);
  _olds = olds;
}

// ------------------------------------------------------------------- list

ZYLKRNJournalList::ZYLKRNJournalList(ZYLKRNJournalList* father) {
  if (father) father->Append(this);
}

ZYLKRNJournalList::~ZYLKRNJournalList() { ZYLKRNJournalGeneration::Raise(); }

// Takes ownership of entry. The serial rises across all the journals of the process, and ClearFrom
// uses it to tell new entries from old.
void ZYLKRNJournalList::Append(ZYLKRNJournal* entry) {
  static std::atomic<uint64_t> lastSerial{0};
  ZYLKRNJournalGeneration::Raise();
  entry->_father = this;
  entry->_serial = ++lastSerial;
  _entries.emplace_back(entry);
}

// The list owns both info and the item made; the pointer answered is only for use while the entry
// stays in the list.
ZYLKRNJournalItem* ZYLKRNJournalList::Report(int type, const ZYLListPtrZYLGeometry& olds,
                                             const ZYLListPtrZYLGeometry& news, ZYLKRNJournalInfo* info) {
  std::unique_ptr<ZYLKRNJournalInfo> guard(info);
  auto* item = new ZYLKRNJournalItem(type, olds, news, guard.release());
  Append(item);
  return item;
}

ZYLKRNJournalItem* ZYLKRNJournalList::ReportCreation(const ZYLListPtrZYLGeometry& from, ZYLGeometry* created,
                                                     ZYLKRNJournalInfo* info) {
  return Report(ZYLKRNJournalItem::Creation, from, One(created), info);
}

ZYLKRNJournalItem* ZYLKRNJournalList::ReportDeletion(const ZYLListPtrZYLGeometry& deleted, ZYLKRNJournalInfo* info) {
  return Report(ZYLKRNJournalItem::Deletion, deleted, ZYLListPtrZYLGeometry(), info);
}

// The object is both old and new, so that searches in either direction meet the item.
ZYLKRNJournalItem* ZYLKRNJournalList::ReportKeeping(ZYLGeometry* kept, ZYLKRNJournalInfo* info) {
  return Report(ZYLKRNJournalItem::Keeping, One(kept), One(kept), info);
}

ZYLKRNJournalItem* ZYLKRNJournalList::ReportUnspecModify(ZYLGeometry* old, const ZYLListPtrZYLGeometry& news,
                                                         ZYLKRNJournalInfo* info) {
  return Report(ZYLKRNJournalItem::UnspecifiedModification, One(old), news, info);
}

namespace {
void DumpObjects(ZYLKRNOutput& output, const ZYLListPtrZYLGeometry& list) {
  output << "[";
  bool first = true;
  for (ZYLGeometry* o : list) {
    const ZYLKRNObject* object = o->GetKRNObject();
    // An object with no modeler object behind it is shown as 0.
    output << (first ? "" : " ") << (object ? object->GetPersistentTag() : 0u);
    first = false;
  }
  output << "]";
}

void Indent(ZYLKRNOutput& output, int level) {
  for (int i = 0; i < level; ++i) output << "  ";
}
}  // namespace

// Child lists are put in braces, and their entries are indented two more spaces.
void ZYLKRNJournalList::Dump(ZYLKRNOutput& output, int level) const {
  for (const auto& entry : _entries) {
    if (const ZYLKRNJournalList* child = entry->CastToReportList()) {
      Indent(output, level);
      output << "{\n";
      child->Dump(output, level + 1);
      Indent(output, level);
      output << "}\n";
    } else if (const ZYLKRNJournalItem* item = entry->CastToReportItem()) {
      item->Dump(output, level);
    }
  }
}

// One line per item, for example "23 [4 7] -> [9] inactive" for type 23, old tags 4 and 7 and new
// tag 9.
void ZYLKRNJournalItem::Dump(ZYLKRNOutput& output, int level) const {
  Indent(output, level);
  output << GetType() << " ";
  DumpObjects(output, GetOldObjects());
  output << " -> ";
  DumpObjects(output, GetNewObjects());
  if (!IsActive()) output << " inactive";
  output << "\n";
}

// Null starts a walk, and any other value asks for the entry after it. Answers null at the end, or
// when current is not in this list.
ZYLKRNJournal* ZYLKRNJournalList::Next(const ZYLKRNJournal* current) const {
  if (!current) {
    if (_entries.empty()) return nullptr;
    // Remembers the last entry's serial at the start of the walk; ClearFrom spares later entries
    // whose serial is higher.
    _walkMark = _entries.back()->_serial;
    _nextHint = 0;
    return _entries.front().get();
  }
  // The hint is the index of the entry answered last, so a walk in order costs one comparison a
  // step. It is checked against current because the entries may have moved since.
  if (_nextHint < _entries.size() && _entries[_nextHint].get() == current) {
    if (++_nextHint < _entries.size()) return _entries[_nextHint].get();
    return nullptr;
  }
  // Slow path when the hint does not fit. The last entry is left out of the search, having nothing
  // after it.
  for (size_t i = 0; i + 1 < _entries.size(); ++i)
    if (_entries[i].get() == current) {
      _nextHint = i + 1;
      return _entries[i + 1].get();
    }
  return nullptr;
}

// Deletes entry and those after it, except entries added since the walk began. With serials 1 to
// 5, a mark of 3 and entry 2, entries 1, 4 and 5 stay. An unknown or null entry changes nothing.
void ZYLKRNJournalList::ClearFrom(ZYLKRNJournal* entry) {
  auto from = std::find_if(_entries.begin(), _entries.end(), [entry](const auto& e) { return e.get() == entry; });
  if (!entry || from == _entries.end()) return;
  ZYLKRNJournalGeneration::Raise();
  std::vector<std::unique_ptr<ZYLKRNJournal>> kept(std::make_move_iterator(_entries.begin()),
                                                   std::make_move_iterator(from));
  // Starts after entry, so entry itself goes whatever its serial.
  for (auto it = from + 1; it != _entries.end(); ++it)
    if ((*it)->_serial > _walkMark) kept.push_back(std::move(*it));
  // What was not moved (entry and the former entries) is deleted here.
  _entries.swap(kept);
}

// Depth-first, so items come out in journal order. The pointers stay owned by their lists. With
// all set, inactive items are included too, but ignored types still are not.
void ZYLKRNJournalList::Flatten(std::vector<ZYLKRNJournalItem*>& items, bool all) const {
  for (const auto& entry : _entries) {
    if (ZYLKRNJournalList* child = entry->CastToReportList()) {
      child->Flatten(items, all);
    } else if (ZYLKRNJournalItem* item = entry->CastToReportItem()) {
      if ((all || item->IsActive()) && !IsIgnored(item->GetType())) items.push_back(item);
    }
  }
}

namespace {
// Follows object forward through the items from start on. Images are followed from the item after
// the one that made them, so the recursion ends even when an item has one object as both old and
// new. With A to B, then B to C and D, then D deleted, the answer for A is C alone.
void Follow(const std::vector<ZYLKRNJournalItem*>& items, ZYLGeometry* object, size_t start,
            ZYLListPtrZYLGeometry& out) {
  bool named = false;
  for (size_t i = start; i < items.size(); ++i) {
    const ZYLKRNJournalItem* item = items[i];
    if (!Contains(item->GetOldObjects(), object)) continue;
    named = true;
    // The object was named but adds nothing: a deleted object has no last image.
    if (item->GetType() == ZYLKRNJournalItem::Deletion) continue;
    if (item->GetType() == ZYLKRNJournalItem::Keeping) {
      Follow(items, object, i + 1, out);
      continue;
    }
    for (ZYLGeometry* image : item->GetNewObjects()) Follow(items, image, i + 1, out);
  }
  // No item consumes the object, so it is its own last image.
  if (!named) AddUnique(out, object);
}
}  // namespace

void ZYLKRNJournalList::FindLasts(ZYLGeometry* object, ZYLListPtrZYLGeometry& lasts, int request) const {
  lasts.RemoveAll();
  if (!object) return;
  std::vector<ZYLKRNJournalItem*> items;
  // Request 3 also follows inactive items.
  Flatten(items, request == 3);
  Follow(items, object, 0, lasts);
}

// Goes back one step per level, and at least one. With A to B and B to C, one level from C gives
// B, and two give A.
void ZYLKRNJournalList::FindFirsts(ZYLGeometry* object, ZYLListPtrZYLGeometry& firsts, int levels) const {
  firsts.RemoveAll();
  if (!object) return;
  std::vector<ZYLKRNJournalItem*> items;
  Flatten(items, false);
  ZYLListPtrZYLGeometry current = One(object);
  for (int level = 0; level < std::max(levels, 1); ++level) {
    ZYLListPtrZYLGeometry previous;
    for (ZYLGeometry* x : current) {
      bool produced = false;
      for (const ZYLKRNJournalItem* item : items) {
        if (!(Produces(item->GetType()) || item->GetType() == ZYLKRNJournalItem::Keeping)) continue;
        if (!Contains(item->GetNewObjects(), x)) continue;
        produced = true;
        // A creation without old objects adds nothing, so an object made from nothing drops out of
        // the answer.
        for (ZYLGeometry* o : item->GetOldObjects()) AddUnique(previous, o);
      }
      // An object that no item produced is carried on unchanged to the next level.
      if (!produced) AddUnique(previous, x);
    }
    current = previous;
  }
  firsts = current;
}

void ZYLKRNJournalList::SearchReportsAbout(ZYLGeometry* object, std::vector<ZYLKRNJournalItem*>& found) const {
  found.clear();
  std::vector<ZYLKRNJournalItem*> items;
  Flatten(items, false);
  for (ZYLKRNJournalItem* item : items)
    if (Contains(item->GetOldObjects(), object) || Contains(item->GetNewObjects(), object)) found.push_back(item);
}

// Flattens the tree, merges chains, then removes emptied items. A creation of A followed by a
// modification of A into B ends as one creation of B. Items are taken in order, so a producer's
// old objects are already merged when a later item takes them: A to B, B to C, C to D leaves A to
// D in a single pass.
void ZYLKRNJournalList::Tass() {
  ZYLKRNJournalGeneration::Raise();
  // One level: child lists give their entries up in place.
  std::vector<std::unique_ptr<ZYLKRNJournal>> flat;
  // Keeps the former tree alive until the method ends; the child lists, emptied of their items,
  // are deleted with it.
  std::vector<std::unique_ptr<ZYLKRNJournal>> pending;
  pending.swap(_entries);
  // Depth-first, keeping order.
  struct Local {
    static void Collect(std::vector<std::unique_ptr<ZYLKRNJournal>>& from,
                        std::vector<std::unique_ptr<ZYLKRNJournal>>& to) {
      for (auto& entry : from) {
        if (ZYLKRNJournalList* child = entry->CastToReportList())
          Collect(child->_entries, to);
        else
          to.push_back(std::move(entry));
      }
    }
  };
  Local::Collect(pending, flat);
  // Items from child lists still point to fathers that are about to be deleted.
  for (auto& entry : flat) entry->_father = this;

  // Chains: a later item takes the old objects of the earlier item that
  // produced its old object.
  std::vector<ZYLKRNJournalItem*> items;
  for (auto& entry : flat) items.push_back(entry->CastToReportItem());
  // Objects to take out of their producers after the loop. Doing it at once would change the lists
  // while later items may still consume the same object.
  std::map<ZYLKRNJournalItem*, std::set<ZYLGeometry*>> consumed;
  std::set<ZYLKRNJournalItem*> dropped;
  // The active producing items of each object, in journal order: the
  // nearest earlier one is found without walking back the whole journal.
  std::unordered_map<ZYLGeometry*, std::vector<size_t>> producers;
  // Indices are pushed in rising order, which the binary search below relies on.
  for (size_t j = 0; j < items.size(); ++j)
    if (items[j]->IsActive() && Produces(items[j]->GetType()))
      for (ZYLGeometry* x : items[j]->GetNewObjects()) producers[x].push_back(j);
  for (size_t k = 0; k < items.size(); ++k) {
    ZYLKRNJournalItem* later = items[k];
    const int type = later->GetType();
    if (!later->IsActive() || IsIgnored(type)) continue;
    ZYLListPtrZYLGeometry olds;
    bool changed = false;
    bool fromCreation = false;
    for (ZYLGeometry* x : later->GetOldObjects()) {
      ZYLKRNJournalItem* producer = nullptr;
      if (const auto found = producers.find(x); found != producers.end()) {
        const std::vector<size_t>& makers = found->second;
        // lower_bound finds the first maker at or after item k, so stepping back from it gives
        // makers strictly before k, the nearest first.
        for (auto j = std::lower_bound(makers.begin(), makers.end(), k); j != makers.begin();) {
          ZYLKRNJournalItem* earlier = items[*--j];
          if (!dropped.count(earlier)) {
            producer = earlier;
            break;
          }
        }
      }
      // Nothing earlier in the journal made this object, so it stays an old object as it is.
      if (!producer || producer == later) {
        AddUnique(olds, x);
        continue;
      }
      if (type == ZYLKRNJournalItem::Keeping) {
        // Kept after it was produced: the producer already says it all.
        dropped.insert(later);
        break;
      }
      changed = true;
      consumed[producer].insert(x);
      // Made and deleted within the journal: the object leaves both items. If it was their only
      // object, both are then empty and are removed.
      if (type == ZYLKRNJournalItem::Deletion && producer->GetType() == ZYLKRNJournalItem::Creation) continue;
      if (producer->GetType() == ZYLKRNJournalItem::Creation) fromCreation = true;
      for (ZYLGeometry* o : producer->GetOldObjects()) AddUnique(olds, o);
    }
    if (dropped.count(later) || !changed) continue;
    later->SetOldObjects(olds);
    // Since an old object was itself created in this journal, the result counts as a creation,
    // even if other old objects were there before.
    if (fromCreation && IsModification(type)) later->ChangeType(ZYLKRNJournalItem::Creation);
  }
  for (auto& [producer, objects] : consumed)
    for (ZYLGeometry* x : objects) producer->RemoveNewObject(x);

  // Emptied items go; order is kept.
  for (auto& entry : flat) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    const int type = item->GetType();
    bool keep = !dropped.count(item);
    // Inactive and ignored items are kept even when empty.
    if (keep && item->IsActive() && !IsIgnored(type)) {
      if (Produces(type) && item->GetNewObjects().Size() == 0) keep = false;
      if (type == ZYLKRNJournalItem::Deletion && item->GetOldObjects().Size() == 0) keep = false;
    }
    if (keep) _entries.push_back(std::move(entry));
  }
}

// Without into, the caller owns the list answered; otherwise the copies are added at the end of
// into. Items are copied through Report, so each copy holds the objects for itself.
ZYLKRNJournalList* ZYLKRNJournalList::Duplicate(ZYLKRNJournalList* into) const {
  std::unique_ptr<ZYLKRNJournalList> made;
  if (!into) {
    made = std::make_unique<ZYLKRNJournalList>();
    into = made.get();
  }
  for (const auto& entry : _entries) {
    if (ZYLKRNJournalList* child = entry->CastToReportList()) {
      // The constructor appends the new list to into, which owns it from then on.
      child->Duplicate(new ZYLKRNJournalList(into));
    } else if (ZYLKRNJournalItem* item = entry->CastToReportItem()) {
      // The information is duplicated because each item owns its own.
      ZYLKRNJournalItem* copy = into->Report(item->GetType(), item->GetOldObjects(), item->GetNewObjects(),
                                             item->GetInfo() ? item->GetInfo()->Duplicate() : nullptr);
      copy->SetActiveMode(item->IsActive());
    }
  }
  // Hands the new list to the caller; when into was given, made is null and this does nothing.
  made.release();
  return into;
}

// --- storage by persistent tag

namespace {

// These values are written in stored journals, so changing them would make existing data
// unreadable.
constexpr uint8_t JournalEntryItem = 0;
constexpr uint8_t JournalEntryList = 1;

// A count, then one tag per object. A deleted object, or one with no modeler object, is written as
// 0 to match the count.
void WriteObjects(ZYLMathStream& stream, const ZYLListPtrZYLGeometry& objects) {
  stream.WriteULong(static_cast<uint32_t>(objects.Size()));
  for (int i = 1; i <= objects.Size(); ++i) {
    const ZYLKRNObject* object = ZYLKRNObject::FromInterface(objects[i]);
    stream.WriteULong(object && !object->IsDeleted() ? object->GetPersistentTag() : 0u);
  }
}

HRESULT ReadObjects(ZYLMathStream& stream, const ZYLKRNContainer& container, ZYLListPtrZYLGeometry& objects) {
  uint32_t count = 0;
  // Refuses a count that the remaining bytes cannot hold before looping on it: with 40 bytes left,
  // at most 10 tags of 4 bytes.
  if (stream.ReadULong(count) != S_OK || count > stream.GetRemainingSize() / sizeof(uint32_t)) return E_FAIL;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    if (stream.ReadULong(tag) != S_OK) return E_FAIL;
    // 0 stands for an object that could not be named, so the list read may be shorter than the one
    // written.
    if (tag == 0) continue;
    ZYLKRNObject* object = container.FindObjectFromTag(tag);
    // An unknown tag fails the whole read and is not skipped.
    if (!object) return E_FAIL;
    auto* geometry = dynamic_cast<ZYLGeometry*>(object->GetInterface());
    if (!geometry) geometry = dynamic_cast<ZYLGeometry*>(object);
    if (!geometry) return E_FAIL;
    objects.Append(geometry);
  }
  return S_OK;
}

}  // namespace

namespace {

// An information's record: a flag (0 none, 1 a number, 2 a merge), then
// the number, or the two merged records.
void WriteInfo(ZYLMathStream& stream, const ZYLKRNJournalInfo* info) {
  // Tested first, because a merge is also a ZYLKRNJournalInfo and would otherwise be written as a
  // plain number. A null info fails the cast and is written as flag 0.
  if (const auto* merge = dynamic_cast<const ZYLReportMergeInfo*>(info)) {
    stream.WriteUChar(2);
    WriteInfo(stream, merge->GetFirst());
    WriteInfo(stream, merge->GetSecond());
    return;
  }
  stream.WriteUChar(info ? 1 : 0);
  if (info) stream.WriteLong(info->GetNumber());
}

// Leaves info null for flag 0. The depth bound keeps deeply nested merges in the data from
// exhausting the stack.
HRESULT ReadInfo(ZYLMathStream& stream, std::unique_ptr<ZYLKRNJournalInfo>& info, int depth) {
  uint8_t flag = 0;
  if (depth > ZYLKRNJournalList::ZYLKRNJournalMaxDepth || stream.ReadUChar(flag) != S_OK) return E_FAIL;
  if (flag == 0) return S_OK;
  if (flag == 1) {
    int32_t number = 0;
    if (stream.ReadLong(number) != S_OK) return E_FAIL;
    info = std::make_unique<ZYLKRNJournalInfo>(number);
    return S_OK;
  }
  if (flag != 2) return E_FAIL;
  std::unique_ptr<ZYLKRNJournalInfo> first, second;
  // The first record must be read before the second, in the order WriteInfo puts them.
  if (ReadInfo(stream, first, depth + 1) != S_OK || ReadInfo(stream, second, depth + 1) != S_OK) return E_FAIL;
  info = std::make_unique<ZYLReportMergeInfo>(first.release(), second.release());
  return S_OK;
}

}  // namespace

// The count of entries, then for each a kind byte and its content. Inactive items and ignored
// types are written too, so the tree comes back whole.
void ZYLKRNJournalList::Write(ZYLMathStream& stream) const {
  stream.WriteULong(static_cast<uint32_t>(_entries.size()));
  for (const auto& entry : _entries) {
    if (ZYLKRNJournalList* child = entry->CastToReportList()) {
      stream.WriteUChar(JournalEntryList);
      child->Write(stream);
    } else if (ZYLKRNJournalItem* item = entry->CastToReportItem()) {
      stream.WriteUChar(JournalEntryItem);
      stream.WriteLong(item->GetType());
      stream.WriteUChar(static_cast<uint8_t>(item->IsActive()));
      WriteInfo(stream, item->GetInfo());
      WriteObjects(stream, item->GetOldObjects());
      WriteObjects(stream, item->GetNewObjects());
    }
  }
}

HRESULT ZYLKRNJournalList::ReadEntries(ZYLMathStream& stream, const ZYLKRNContainer& container, int depth) {
  // Bounds the recursion through nested lists, whose depth comes from the data.
  if (depth > ZYLKRNJournalMaxDepth) return E_FAIL;
  uint32_t count = 0;
  // Each entry takes at least its kind byte.
  if (stream.ReadULong(count) != S_OK || count > stream.GetRemainingSize()) return E_FAIL;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t kind = 0;
    if (stream.ReadUChar(kind) != S_OK) return E_FAIL;
    if (kind == JournalEntryList) {
      // Appended to this list on construction, so a failed read below still leaves it with an
      // owner.
      auto* child = new ZYLKRNJournalList(this);  // owned by this list
      if (child->ReadEntries(stream, container, depth + 1) != S_OK) return E_FAIL;
      continue;
    }
    if (kind != JournalEntryItem) return E_FAIL;
    int32_t type = 0;
    uint8_t active = 0;
    std::unique_ptr<ZYLKRNJournalInfo> info;
    // The type is checked before the rest is read, in the order Write uses: type, active,
    // information, then objects.
    if (stream.ReadLong(type) != S_OK || !ZYLKRNJournalItem::IsValidType(type) || stream.ReadUChar(active) != S_OK ||
        ReadInfo(stream, info, 0) != S_OK)
      return E_FAIL;
    ZYLListPtrZYLGeometry olds, news;
    if (ReadObjects(stream, container, olds) != S_OK || ReadObjects(stream, container, news) != S_OK) return E_FAIL;
    ZYLKRNJournalItem* item = nullptr;
    try {
      item = Report(type, olds, news, info.release());
    } catch (ZYLErrorException& e) {
      // An item the journal refuses (objects a kind of item cannot hold).
      e.Take()->Flush();
      return E_FAIL;
    }
    item->SetActiveMode(active);
  }
  return S_OK;
}

// Reads into a temporary list and copies it only when all of it was read, so bad data leaves this
// journal unchanged. The entries read are added after those already here.
HRESULT ZYLKRNJournalList::Read(ZYLMathStream& stream, const ZYLKRNContainer& container) {
  ZYLKRNJournalList read;
  if (read.ReadEntries(stream, container, 0) != S_OK) return E_FAIL;
  read.Duplicate(this);
  return S_OK;
}

// The copy belongs to this list, and the item copied may come from any journal. Null gives null.
ZYLKRNJournalItem* ZYLKRNJournalList::DuplicateItem(const ZYLKRNJournalItem* item) {
  if (!item) return nullptr;
  ZYLKRNJournalItem* copy = Report(item->GetType(), item->GetOldObjects(), item->GetNewObjects(),
                                   item->GetInfo() ? item->GetInfo()->Duplicate() : nullptr);
  copy->SetActiveMode(item->IsActive());
  return copy;
}

// Takes ownership of journal and makes it the first entry. A journal that already has a father is
// refused, as two lists would then own and delete it.
void ZYLKRNJournalList::InsertJournal(ZYLKRNJournalList* journal) {
  if (!journal) return;
  if (journal == this || journal->_father) ZYLKRNThrow(ZYLKRNError::InvalidInput, "InsertJournal");
  Append(journal);
  // Appended last, then moved to the front: the walk's hint is reset.
  std::rotate(_entries.begin(), _entries.end() - 1, _entries.end());
  _nextHint = 0;
}
