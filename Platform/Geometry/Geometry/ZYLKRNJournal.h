// Operation journals: what became of each object an operation touched.
//
// A journal list holds, in order, items and child lists. An item has a
// type, old objects, new objects, an optional information (owned) and an
// active mode:
//   21 creation: old = the construction objects, new = the created object;
//   23, 24, 25 modifications: old objects became the new ones;
//   26 deletion: old = the deleted objects, no new object;
//   27 keeping: old = new = the kept object;
//   40, 41: recorded and ignored by the searches.
// Any other type, or a null object, is refused (ZYLKRNError InvalidInput).
// Objects are interface objects (ZYLGeometry) in the platform's 1-based
// lists. While an item lists an object, it keeps the modeler object behind
// it (ZYLKRNObject::Keep): an object removed from its container after it
// was reported stays whole, with its tag, and the journal still compares,
// searches and writes it; it is freed when no item lists it any more. When
// its container frees it all the same (the container cleared or closed),
// the items forget it: it leaves their lists. An interface object with no
// modeler object behind it is held by AddRef instead.
//
// Rules of the searches (over active items unless said otherwise, child
// lists included, in journal order):
// - FindLasts(x, request): the images of x by following items forward:
//   an item whose old objects hold x sends x to its new objects (deletion:
//   to none; keeping: to x itself), each followed again after that item.
//   An object no later item names is its own image. Request 0 follows the
//   active items, 3 the inactive ones too.
// - FindFirsts(x, levels): the old objects of the items that produce x,
//   going back that many levels (1: one step); x itself when nothing
//   produces it.
// - Tass: makes the list one level (child lists are merged in place) and
//   joins chains: when an item's old object was produced by an earlier
//   item, the later item takes the earlier item's old objects instead
//   (A->B, B->C gives A->C; a creation passes on its type), and the earlier
//   item forgets that new object. Items left without objects are dropped;
//   the order is kept. Inactive and ignored items are left as they are.
#ifndef ZYLKRNJournal_h
#define ZYLKRNJournal_h

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ZYLGeometry.h"
#include "ZYLLists.h"

class ZYLKRNContainer;
class ZYLKRNJournalItem;
class ZYLKRNJournalList;
class ZYLMathStream;
class ZYLKRNOutput;

// Information attached to an item: a number.
// The journal generation: a process-wide count that every change of any
// journal raises (an entry appended, dropped or moved, an item made or
// deleted, an item's type, active mode, information or objects changed).
// An index of journals stamped with it reads them as they are while the
// count has not moved; 0 is never a current count.
class ZYLKRNJournalGeneration {
 public:
  static uint64_t Get();
  static void Raise();
};

class ZYLKRNJournalInfo {
 public:
  explicit ZYLKRNJournalInfo(int32_t number = 0) : _number(number) {}
  virtual ~ZYLKRNJournalInfo() = default;
  int32_t GetNumber() const { return _number; }
  virtual ZYLKRNJournalInfo* Duplicate() const { return new ZYLKRNJournalInfo(_number); }

 private:
  int32_t _number;
};

// An entry of a journal list: an item or a child list.
class ZYLKRNJournal {
 public:
  virtual ~ZYLKRNJournal() = default;
  virtual ZYLKRNJournalItem* CastToReportItem() { return nullptr; }
  virtual ZYLKRNJournalList* CastToReportList() { return nullptr; }
  ZYLKRNJournalList* GetFather() const { return _father; }

 protected:
  friend class ZYLKRNJournalList;
  ZYLKRNJournalList* _father = nullptr;
  uint64_t _serial = 0;  // order of arrival in a list, process-wide
};

ZYLDeclareListPtr(ZYLGeometry);

class ZYLKRNJournalItem : public ZYLKRNJournal, private ZYLKRNKeeper {
 public:
  enum : int {
    Creation = 21,
    Modification = 23,
    Modification2 = 24,
    Modification3 = 25,
    UnspecifiedModification = 25,  // what ReportUnspecModify records
    Deletion = 26,
    Keeping = 27,
    Ignored1 = 40,
    Ignored2 = 41
  };
  // Validates and takes references (see above); adopts info.
  ZYLKRNJournalItem(int type, const ZYLListPtrZYLGeometry& olds, const ZYLListPtrZYLGeometry& news,
                    ZYLKRNJournalInfo* info);
  ~ZYLKRNJournalItem() override;
  ZYLKRNJournalItem(const ZYLKRNJournalItem&) = delete;
  ZYLKRNJournalItem& operator=(const ZYLKRNJournalItem&) = delete;

  ZYLKRNJournalItem* CastToReportItem() override { return this; }
  int GetType() const { return _type; }
  // Refuses an invalid type.
  void ChangeType(int type);
  int IsActive() const { return _active; }
  void SetActiveMode(int active) {
    ZYLKRNJournalGeneration::Raise();
    _active = active ? 1 : 0;
  }
  const ZYLListPtrZYLGeometry& GetOldObjects() const { return _olds; }
  const ZYLListPtrZYLGeometry& GetNewObjects() const { return _news; }
  ZYLKRNJournalInfo* GetInfo() const { return _info.get(); }
  // Adopts info in place of the item's (null: none).
  void SetInfo(ZYLKRNJournalInfo* info) {
    ZYLKRNJournalGeneration::Raise();
    _info.reset(info);
  }
  // Removes one occurrence and lets it go; 1 when found.
  int RemoveOldObject(ZYLGeometry* object);
  int RemoveNewObject(ZYLGeometry* object);
  static int IsValidType(int type);
  // Writes the item as one line of its list's dump (see
  // ZYLKRNJournalList::Dump), indented by two blanks per level.
  void Dump(ZYLKRNOutput& output, int level = 0) const;

 private:
  friend class ZYLKRNJournalList;
  void SetOldObjects(const ZYLListPtrZYLGeometry& olds);
  // One hold per listed occurrence (see above).
  void Hold(const ZYLListPtrZYLGeometry& list);
  void Drop(const ZYLListPtrZYLGeometry& list);
  void Drop(ZYLGeometry* object);
  int RemoveOne(ZYLListPtrZYLGeometry& list, ZYLGeometry* object);
  void KeptObjectFreed(ZYLKRNObject* object) override;
  // The modeler object kept for each held occurrence of an interface
  // object that has one.
  std::vector<std::pair<ZYLGeometry*, ZYLKRNObject*>> _kept;
  int _type;
  int _active = 1;
  ZYLListPtrZYLGeometry _olds;
  ZYLListPtrZYLGeometry _news;
  std::unique_ptr<ZYLKRNJournalInfo> _info;
};

class ZYLKRNJournalList : public ZYLKRNJournal {
 public:
  // A child list is appended to its father, which owns it.
  explicit ZYLKRNJournalList(ZYLKRNJournalList* father = nullptr);
  ~ZYLKRNJournalList() override;
  ZYLKRNJournalList(const ZYLKRNJournalList&) = delete;
  ZYLKRNJournalList& operator=(const ZYLKRNJournalList&) = delete;

  ZYLKRNJournalList* CastToReportList() override { return this; }

  // --- reporting (info adopted; answers the new item)
  ZYLKRNJournalItem* Report(int type, const ZYLListPtrZYLGeometry& olds, const ZYLListPtrZYLGeometry& news,
                            ZYLKRNJournalInfo* info = nullptr);
  ZYLKRNJournalItem* ReportCreation(const ZYLListPtrZYLGeometry& from, ZYLGeometry* created,
                                    ZYLKRNJournalInfo* info = nullptr);
  ZYLKRNJournalItem* ReportDeletion(const ZYLListPtrZYLGeometry& deleted, ZYLKRNJournalInfo* info = nullptr);
  ZYLKRNJournalItem* ReportKeeping(ZYLGeometry* kept, ZYLKRNJournalInfo* info = nullptr);
  // A modification of unspecified kind (type 25): old became news.
  ZYLKRNJournalItem* ReportUnspecModify(ZYLGeometry* old, const ZYLListPtrZYLGeometry& news,
                                        ZYLKRNJournalInfo* info = nullptr);

  // Writes the journal, one line per item ("type [olds] -> [news]", each
  // object by its persistent tag, " inactive" for an inactive item) and a
  // "{" ... "}" block per child list, each line indented by two blanks per
  // level from level.
  void Dump(ZYLKRNOutput& output, int level = 0) const;

  // --- walking: the entry after current at this level (null: the first).
  // Asking for the first entry also remembers which entries the list holds
  // at that moment (see ClearFrom).
  // A walk entry after entry costs a constant each (the list remembers
  // where the last answer stood).
  ZYLKRNJournal* Next(const ZYLKRNJournal* current = nullptr) const;
  int GetNumberOfEntries() const { return static_cast<int>(_entries.size()); }
  // The entry at a 0-based position of this level (null outside).
  ZYLKRNJournal* GetEntry(int index) const {
    return index >= 0 && index < GetNumberOfEntries() ? _entries[index].get() : nullptr;
  }
  // Drops former entries and keeps the reports made since: deletes entry
  // and every entry after it at this level that the list already held when
  // its first entry was last asked for (Next with null). Entries reported
  // after that stay, in order. So "take the first entry, report, clear
  // from the first entry" leaves exactly the new reports. Nothing happens
  // when entry is null or not an entry of this level.
  void ClearFrom(ZYLKRNJournal* entry);

  // --- searches (see above)
  void FindLasts(ZYLGeometry* object, ZYLListPtrZYLGeometry& lasts, int request = 0) const;
  void FindFirsts(ZYLGeometry* object, ZYLListPtrZYLGeometry& firsts, int levels = 1) const;
  void SearchReportsAbout(ZYLGeometry* object, std::vector<ZYLKRNJournalItem*>& items) const;
  void Tass();

  // A deep copy: into the given list (appended, answers it), or into a new
  // list when into is null.
  ZYLKRNJournalList* Duplicate(ZYLKRNJournalList* into = nullptr) const;
  // A copy of item (type, objects, information, active mode) appended to
  // this list; answers it (null item: null).
  ZYLKRNJournalItem* DuplicateItem(const ZYLKRNJournalItem* item);
  // Takes journal over (null: nothing) and puts it before every entry of
  // this list, as a child list: what it reports comes first. A journal
  // that already has a father, or this list itself, is refused (ZYLKRNError
  // InvalidInput).
  void InsertJournal(ZYLKRNJournalList* journal);

  // --- storage with the container: objects by persistent tag.
  // Layout (little-endian): entry count (uint32), then per entry a kind
  // (uint8: 0 item, 1 child list); an item: type (int32), active (uint8),
  // information record (a flag, uint8: 0 none; 1 then its number, int32;
  // 2 a merge (ZYLReportMergeInfo.h) then its two records), old count (uint32)
  // and tags (uint32 each), new count and tags; a child list: its own
  // layout. An object with no modeler object behind it, or none in a
  // container, is written as tag 0 and read back as no object.
  void Write(ZYLMathStream& stream) const;
  // Appends what Write wrote, resolving the tags in container. A malformed
  // record (counts past the data, an unknown type or kind, a tag of no
  // object of the container, child lists nested deeper than
  // ZYLKRNJournalMaxDepth) answers E_FAIL and leaves the list as it was.
  HRESULT Read(ZYLMathStream& stream, const ZYLKRNContainer& container);
  static constexpr int ZYLKRNJournalMaxDepth = 64;

 private:
  HRESULT ReadEntries(ZYLMathStream& stream, const ZYLKRNContainer& container, int depth);
  void Append(ZYLKRNJournal* entry);
  void Flatten(std::vector<ZYLKRNJournalItem*>& items, bool all) const;
  std::vector<std::unique_ptr<ZYLKRNJournal>> _entries;
  // Serial of the last entry when the first entry was last asked for.
  mutable uint64_t _walkMark = 0;
  // Where Next found its last answer (a hint, checked before use).
  mutable size_t _nextHint = 0;
};

#endif
