// Sets of objects: the highlighted (ZYLHSO), preselected (ZYLPSO) and
// interactive (ZYLISO) sets of the frame's editor, and the base ZYLSO that
// the current selection set of the frame (ZYLCSO) extends.
//
// A set holds its own reference on each member, so a caller may release what
// it put in. Members are usually path elements; two paths with the same
// elements count as the same member, other objects by identity. Adding a
// member already present does nothing; removing an absent one answers 0.
// Positions of GetElement are 1-based. Adding, removing and finding cost
// constant time (a hash of the member); indexed reads after a change rebuild
// the order once. A path must not change while it is a member.
#ifndef ZYLSO_h
#define ZYLSO_h

#include "ZYLEventSubscriber.h"
#include "ZYLPathElement.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ZYLSO : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  // iAutoRelease is stored (sets always hold their own reference).
  explicit ZYLSO(int iAutoRelease = 1);
  ~ZYLSO() override;
  ZYLSO(const ZYLSO&) = delete;
  ZYLSO& operator=(const ZYLSO&) = delete;

  // 1 when added, 0 when null or already present.
  virtual int AddElement(ZYLBaseUnknown* iObject);
  // 1 when removed.
  virtual int RemoveElement(ZYLBaseUnknown* iObject);
  // Releases every member; the set keeps its room for the next ones.
  virtual void Empty();
  int GetSize() const { return static_cast<int>(_live); }
  // Member at 1-based position iPos (not counted), null out of range.
  ZYLBaseUnknown* GetElement(int iPos) const;
  ZYLBaseUnknown* operator[](int iPos) const { return GetElement(iPos + 1); }
  // The member equal to iObject (same path or same object), or null.
  ZYLBaseUnknown* Find(ZYLBaseUnknown* iObject) const;
  int IsPresent(ZYLBaseUnknown* iObject) const { return Find(iObject) ? 1 : 0; }
  // The members in insertion order.
  std::vector<ZYLBaseUnknown*> GetMembers() const;

 private:
  // Members in insertion order; a removed member leaves a null entry until
  // the next compaction. The table is open addressing over entry positions
  // in 32-bit slots, so that it stays small enough for the processor's
  // second-level cache up to about 100,000 members: in a table of 2^k slots
  // a slot holds the entry position plus 2 in its low k bits (0 free, 1 a
  // removal mark) and further bits of its member's spread key above them,
  // so that a probe passes the slots of other members without reading their
  // entries, which lie all over the list.
  struct Entry {
    ZYLBaseUnknown_var _object;
    size_t _key;
  };
  static size_t KeyOf(ZYLBaseUnknown* iObject);
  static bool Same(ZYLBaseUnknown* a, ZYLBaseUnknown* b);
  // The table slot holding an equal member, or -1.
  int64_t Locate(ZYLBaseUnknown* iObject, size_t iKey) const;
  // Drops the removed entries and places the members again in a table with
  // room for iMinimumCount members. Throws std::length_error past the
  // largest table.
  void Rebuild(size_t iMinimumCount);
  // The position of the entry in a taken slot's value.
  size_t PositionIn(uint32_t iSlotValue) const { return (iSlotValue & _positionMask) - kFirstPosition; }
  // The slot value of the entry at iPosition whose key spreads to iSpread.
  uint32_t SlotValue(uint64_t iSpread, size_t iPosition) const {
    return (static_cast<uint32_t>(iSpread >> 32) & ~_positionMask) | static_cast<uint32_t>(iPosition + kFirstPosition);
  }
  static constexpr uint32_t kFreeSlot = 0;
  static constexpr uint32_t kRemovedSlot = 1;
  static constexpr uint32_t kFirstPosition = 2;

 protected:
  // Removes the member equal to iObject and hands back the set's reference
  // on it (null when absent): one lookup both removes and reports it.
  ZYLBaseUnknown_var TakeElement(ZYLBaseUnknown* iObject);

 private:
  std::vector<Entry> _entries;
  std::vector<uint32_t> _table;
  uint32_t _positionMask = 0;  // the table's size less 1
  size_t _live = 0;
  size_t _usedSlots = 0;  // slots not free (members and removal marks)
  size_t _maxUsed = 0;    // slots that may be taken before the table grows
  mutable std::vector<ZYLBaseUnknown*> _order;
  mutable bool _orderValid = true;
};

class ZYLHSO : public ZYLSO {
  ZYLDeclareClass;

 public:
  using ZYLSO::ZYLSO;
  // Adds a whole set's members.
  void AddElements(const ZYLSO& iSet);
};

class ZYLPSO : public ZYLSO {
  ZYLDeclareClass;

 public:
  using ZYLSO::ZYLSO;
};

class ZYL3DViewer;

// The interactive set also knows the 3D viewers that show it (each window
// enters its viewer; the set holds a reference on each), read in order with
// Init3DViewerList then GetNext3DViewer until null.
class ZYLISO : public ZYLSO {
  ZYLDeclareClass;

 public:
  using ZYLSO::ZYLSO;
  ~ZYLISO() override;
  // Enters a viewer once (null and repeats are ignored).
  void Add3DViewer(ZYL3DViewer* iViewer);
  void Init3DViewerList() { _nextViewer = 0; }
  // The next viewer (not counted), or null after the last.
  ZYL3DViewer* GetNext3DViewer();

 private:
  std::vector<ZYLHandler<ZYL3DViewer>> _viewers;
  size_t _nextViewer = 0;
};

#endif
