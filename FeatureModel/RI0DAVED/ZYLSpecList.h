// A list attribute value held as a spec root of its own: an ordered list of
// spec roots of one kind (features 23, components 26, externals 24, or
// simple values of a basic kind) for an owner feature, with a cursor.
//
// Layout: the element kind, the owner feature (not counted), the members (a
// list made on the first insertion, null while the list has no value: an
// empty but present list is valuated) and the cursor (0 at construction).
// The list counts each member it holds (one reference, taken on insertion
// and given back when the member leaves the list). A member whose root
// "loaded" flag is clear stands for a feature that is not loaded yet (a
// link placeholder): it is bound to its feature through the member binder
// (ZYLSpecSetMemberBinder) when it is read by position or removed from a
// list of components.
//
// Removal: simple values and externals are removed with their entry;
// components of a list of components are removed from the model when the
// removal asks for it (their father must have let them go); other members
// are only taken out.
//
// Failures: positions outside the list are ignored by the writes and the
// removals, answered with null by GiveObjectAt and with 0 by the cursor
// insertions; nothing is raised.
#ifndef ZYLSpecList_h
#define ZYLSpecList_h

#include "ZYLLists.h"
#include "ZYLSpecRoot.h"

class ZYLNotification;
class ZYLSpecObject;
class ZYLSpecAttribute;
using ZYLListPtrZYLSpecRoot = ZYLListPtr<ZYLSpecRoot>;

// What binding a link placeholder gives: the feature it stands for (null
// when it cannot be bound), the attribute it was made for, and the number
// of instances that still use the placeholder.
struct ZYLSpecBoundMember {
  ZYLSpecObject* _object = nullptr;
  ZYLSpecAttribute* _attribute = nullptr;
  int _instances = 0;
};
using ZYLSpecMemberBinder = ZYLSpecBoundMember (*)(ZYLSpecRoot* iPlaceholder);
// Installs the binder of placeholders (null: the default, which binds
// nothing); answers the previous one.
ZYLSpecMemberBinder ZYLSpecSetMemberBinder(ZYLSpecMemberBinder iBinder);

class ZYLSpecList : public ZYLSpecRoot {
  ZYLDeclareClass;

 public:
  ZYLSpecList(int iKind, ZYLSpecObject* iOwner);
  // Adopts iMembers (may be null) and takes a reference on each member.
  ZYLSpecList(int iKind, ZYLSpecObject* iOwner, ZYLListPtrZYLSpecRoot* iMembers);
  // The copy of iSource's list for iOwner's attribute iAttribute (see the
  // source): externals are copied for the owner, components instantiated in
  // the owner's container, other members taken as they are; each member
  // records the inverse link of the attribute.
  ZYLSpecList(const ZYLSpecList& iSource, ZYLSpecObject* iOwner, ZYLSpecAttribute* iAttribute,
              ZYLSpecAttribute* iReferenceAttribute);
  ~ZYLSpecList() override;
  ZYLSpecList(const ZYLSpecList&) = delete;
  ZYLSpecList& operator=(const ZYLSpecList&) = delete;

  int GetListType() const { return _kind; }
  // The element kind (a list definition of any elements is given one).
  void SetListType(int iKind) { _kind = static_cast<int8_t>(iKind); }
  ZYLListPtrZYLSpecRoot* GetList() const { return _members; }
  ZYLSpecObject* GetOwner() const { return _owner; }
  int GetIterator() const { return _iterator; }
  void SetIterator(int iIterator) { _iterator = iIterator; }
  int Size() const { return _members ? _members->Size() : 0; }
  int IsAList() const override { return 1; }
  int TestAttributeValue() const { return _members != nullptr; }
  // With an owner, every member is removed (RemoveAll); then the members
  // list is freed and the list is no longer valuated.
  void UnsetAttributeValue(int iOnClose = 0);

  void Append(ZYLSpecRoot* iMember);
  void Prepend(ZYLSpecRoot* iMember);
  // Puts iMember at iPosition, replacing the member there (removed as by
  // RemovePosition (position, 1)) unless iInsert. Refused for a position
  // < 0, > Size, or 0 without iInsert; 0 with iInsert appends.
  void PutObjectAt(ZYLSpecRoot* iMember, int iPosition, int iInsert);
  void RemovePosition(int iPosition, int iFlag = 1);
  void RemoveAll(int iOnClose = 0);
  // The first position of the member; when absent, the last position
  // whose formula designates it for this list; 0 when neither.
  int GetPosition(ZYLSpecRoot* iMember) const;
  // Inserts iMember at iNewPosition (1..Size + 1) and removes the entry at
  // iOldPosition (one further when the new position is before it). 0 when
  // either position is 0 or the new one is beyond Size + 1.
  int ChangePosition(ZYLSpecRoot* iMember, int iOldPosition, int iNewPosition);
  // The member at a position (0: the cursor, when not 0); null outside. A
  // placeholder is bound first and replaced by its feature (null when it
  // cannot be bound).
  ZYLSpecRoot* GiveObjectAt(int iPosition = 0);
  // Whether the member at a position (0: the cursor, when not 0) is loaded;
  // false outside the list or for an empty entry.
  int PositionIsLoaded(int iPosition = 0) const;

  // Cursor.
  void Beginning() { _iterator = 0; }
  void End() { _iterator = Size() + 1; }
  int Next();
  int Previous();
  void SetCurrentPosition(ZYLSpecRoot* iMember) { _iterator = GetPosition(iMember); }
  int InsertBeforeCurrent(ZYLSpecRoot* iMember);
  int InsertAfterCurrent(ZYLSpecRoot* iMember);
  void RemoveCurrent() { RemovePosition(_iterator, 1); }

  // Removal of a placeholder of a list of components that held iPosition.
  void RemoveUnloaded(ZYLSpecRoot* iMember, int iPosition);
  // Lists pass no events on ("SpecEvents" notes the call).
  void Propagate(const char* iEvent, ZYLNotification* iNotification, ZYLSpecRoot* iRoot);
  // Removal of the list itself: its members with it.
  void remove(int iFlag = 0);
  void PhysicalRemove(int iFlag = 0);
  ZYLUnicodeString DumpValue() const { return ZYLUnicodeString("List"); }
  int GetSizeInBytes() const;

  // Kinds of members.
  static int IsAFormula(const ZYLSpecRoot* iMember);
  static int IsASimple(const ZYLSpecRoot* iMember);
  static int IsAnExternal(const ZYLSpecRoot* iMember);

 private:
  friend class ZYLSpecListRef;
  ZYLListPtrZYLSpecRoot& Members();
  // Plain list changes of the undo records (members neither removed from
  // the model nor bound): an entry taken out and released, an emptied
  // members list freed.
  void DropAt(int iPosition);
  void ReplaceAt(int iPosition, ZYLSpecRoot* iMember);
  void FreeIfEmpty();
  void Insert(ZYLSpecRoot* iMember, int iPosition);
  // Takes the member at a position out of the list (its reference given to
  // the caller).
  ZYLSpecRoot* TakeOut(int iPosition);
  // The position a read at iPosition designates (0: the cursor when not 0).
  int ReadPosition(int iPosition) const { return iPosition == 0 ? _iterator : iPosition; }
  // Removes a simple value, an external or a placeholder from the model.
  static void RemoveMember(ZYLSpecRoot* iMember);

  int8_t _kind;
  ZYLSpecObject* _owner;
  ZYLListPtrZYLSpecRoot* _members = nullptr;  // owned (the list, not the members)
  int _iterator = 0;
};

#endif
