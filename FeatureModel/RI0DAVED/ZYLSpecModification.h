// Undo records of the feature modeler. Every change registers a record in
// the current transaction of its feature's container before it changes
// anything; undo refuses the records from the last to the first, redo
// replays them in order.
//   ZYLSpecModification  base: the refused flag
//   ZYLSpecModChgVal     a change of one attribute value of one feature
//   ZYLSpecAppendEntry   a feature appended to the end of a feature's list
//                        (kept instead of a copy of the whole list)
//   ZYLSpecNewInstance   the creation of a feature
//   ZYLSpecRemoveInstance the removal of a feature
//   ZYLSpecAddAttr       the declaration of an attribute on a feature
//   ZYLSpecRemoveAttr    the removal of an attribute from the feature declaring it
//   ZYLSpecRemoveList    the removal of a whole object list, or of one entry,
//                        from a feature's value (for callers that remove list
//                        entries themselves; the feature's own operations
//                        record value changes with ZYLSpecModChgVal)
//   ZYLSpecChangeAttr    a change of a property of an attribute object:
//                        smart flag (4), quality (9), up-to-date flag (10)
//   ZYLSpecChangeObject  a change of a property of a feature: time stamp (1),
//                        user id (2), name (3), father (4), reference (7),
//                        rebuild mark (8), update stamp (9)
//   ZYLSpecDefineProperty a change of a named property of a feature
//                        implementation (an empty name: all of them went)
#ifndef ZYLSpecModification_h
#define ZYLSpecModification_h

#include "ZYLBaseUnknown.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLists.h"
#include "ZYLSpecCompactValue.h"
#include "ZYLSpecKeptValues.h"
#include "ZYLUnicodeString.h"

#include <unordered_set>

class ZYLSpecNamed;
class ZYLSpecObject;
class ZYLSpecAttribute;
class ZYLSpecValRoot;
class ZYLProperties;
using ZYLListPtrZYLSpecObject = ZYLListPtr<ZYLSpecObject>;

class ZYLTrace;
// The object modeler's channel of undo and redo ("UndoRedo").
ZYLTrace& UndoTracer();

// Each record class has a metaclass of its own (under ZYLSpecModification);
// none is made by the dictionary.
// Records are reference counted: the transaction that registers one holds
// the creator's reference and releases it when it lets the record go;
// anybody who keeps a record longer adds a reference of its own.
class ZYLSpecModification : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSpecModification() = default;
  ~ZYLSpecModification() override = default;
  ZYLSpecModification(const ZYLSpecModification&) = delete;
  ZYLSpecModification& operator=(const ZYLSpecModification&) = delete;

  // Takes the change back; the features touched are appended to ioModified.
  virtual void Refuse(ZYLListPtrZYLSpecObject* ioModified) = 0;
  // Makes the change again.
  virtual void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) = 0;
  virtual ZYLUnicodeString Dump() const = 0;
  virtual int IsATransaction() const { return 0; }

  int IsRefused() const { return _refused; }
  void SetRefused(int iRefused) { _refused = iRefused ? 1 : 0; }

 protected:
  // Appends iFeature to ioModified unless the list holds it already.
  static void Touch(ZYLListPtrZYLSpecObject* ioModified, ZYLSpecObject* iFeature);
  // Takes iFeature out of ioModified.
  static void Untouch(ZYLListPtrZYLSpecObject* ioModified, ZYLSpecObject* iFeature);

 private:
  uint8_t _refused = 0;
};
using ZYLListPtrZYLSpecModification = ZYLListPtr<ZYLSpecModification>;

// While it lives, the list of features touched by an undo or redo is
// indexed, so that the records find a feature in it in constant time (the
// list is to be changed only through the records meanwhile). Scopes nest.
class ZYLSpecTouchedIndex {
 public:
  explicit ZYLSpecTouchedIndex(ZYLListPtrZYLSpecObject& ioList);
  ~ZYLSpecTouchedIndex();
  ZYLSpecTouchedIndex(const ZYLSpecTouchedIndex&) = delete;
  ZYLSpecTouchedIndex& operator=(const ZYLSpecTouchedIndex&) = delete;
  // The index of ioList among the live ones, or null.
  static ZYLSpecTouchedIndex* Of(const ZYLListPtrZYLSpecObject* iList);
  bool Holds(ZYLSpecObject* iFeature) const { return _members.count(iFeature) != 0; }
  void Add(ZYLSpecObject* iFeature) { _members.insert(iFeature); }
  void Remove(ZYLSpecObject* iFeature) { _members.erase(iFeature); }

 private:
  const ZYLListPtrZYLSpecObject* _list;
  ZYLSpecTouchedIndex* _outer;
  std::unordered_set<ZYLSpecObject*> _members;
};

class ZYLSpecModChgVal final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  // Keeps a duplicate of iOldValue (null: the feature had no value).
  ZYLSpecModChgVal(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, const ZYLSpecValRoot* iOldValue);
  // The same record, a small iOldValue (ZYLSpecCompactValue.h) kept in the
  // record's own block, behind it, instead of a duplicate of its own: a
  // change of a placement then costs one block instead of three.
  static ZYLSpecModChgVal* Make(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute,
                                const ZYLSpecValRoot* iOldValue);
  ~ZYLSpecModChgVal() override;
  // A record made by Make is larger than the class: its block is given back
  // whole, unsized.
  static void operator delete(void* iBlock) { ::operator delete(iBlock); }
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override;

 private:
  struct CompactTag {};
  ZYLSpecModChgVal(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, CompactTag);
  // The value kept behind the record (Make), until the first exchange.
  ZYLSpecCompactValue* Compact() { return _compact ? reinterpret_cast<ZYLSpecCompactValue*>(this + 1) : nullptr; }
  void Swap(ZYLListPtrZYLSpecObject* ioModified);
  bool _compact = false;         // a value is kept behind the record
  ZYLSpecObject* _feature;       // not counted: the container keeps it alive
  ZYLSpecAttribute* _attribute;  // counted
  ZYLSpecValRoot* _saved;        // owned: the value to put back
  ZYLSpecKeptValue _kept{&_feature, &_saved};
};

class ZYLSpecAppendEntry final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  // iObject appended to iFeature's own list value of iAttribute, of stamp
  // iStamp before; both features of one container, which keeps them.
  ZYLSpecAppendEntry(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, ZYLSpecObject* iObject, int32_t iStamp);
  ~ZYLSpecAppendEntry() override;
  // Takes the last entry naming the object out of the list (and puts it back
  // at the end), the list's stamp exchanged with the one kept.
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecObject* _feature;       // not counted: the container keeps it alive
  ZYLSpecAttribute* _attribute;  // counted
  ZYLSpecObject* _object;        // not counted: the container keeps it alive
  int32_t _stamp;                // the list's stamp on the other side of the change
};

class ZYLSpecNewInstance final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  explicit ZYLSpecNewInstance(ZYLSpecObject* iFeature);
  ~ZYLSpecNewInstance() override;
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecObject* _feature;  // counted
};

class ZYLSpecRemoveInstance final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  // Made before the removal: from then on the record holds the feature
  // (the container does not). Discarded in force, it removes the feature
  // physically and lets it go; discarded undone, the container has it back.
  explicit ZYLSpecRemoveInstance(ZYLSpecObject* iFeature);
  // The instances that lost the feature as their reference.
  void SetOrphans(const ZYLListPtrZYLSpecObject& iOrphans) { _orphans = iOrphans; }
  ~ZYLSpecRemoveInstance() override;
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecObject* _feature;  // counted
  ZYLListPtrZYLSpecObject _orphans;
};

class ZYLSpecAddAttr final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  ZYLSpecAddAttr(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, int32_t iStampBefore, int32_t iStampAfter,
                 int32_t iTimeBefore, int32_t iTimeAfter);
  ~ZYLSpecAddAttr() override;
  // Takes the attribute off the feature (and back on), with the stamps.
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecObject* _feature;       // not counted: the container keeps it alive
  ZYLSpecAttribute* _attribute;  // counted
  int32_t _stampBefore, _stampAfter, _timeBefore, _timeAfter;
};

class ZYLSpecRemoveAttr final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  // iStampBefore, iStampAfter: the feature's update stamp around the removal.
  ZYLSpecRemoveAttr(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, int32_t iStampBefore,
                    int32_t iStampAfter);
  ~ZYLSpecRemoveAttr() override;
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecObject* _feature;       // not counted: the container keeps it alive
  ZYLSpecAttribute* _attribute;  // counted
  int32_t _before;
  int32_t _after;
};

class ZYLSpecRemoveList final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  // The whole list of iFeature's value of iAttribute, whose entries were
  // iEntries (duplicated; null: there were none).
  ZYLSpecRemoveList(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, const ZYLSpecValRoot* iEntries,
                    int32_t iAttrBefore = -1, int32_t iAttrAfter = -1, int32_t iOwnerBefore = -1,
                    int32_t iOwnerAfter = -1);
  // The entry iObject that stood at iPosition.
  ZYLSpecRemoveList(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, ZYLSpecObject* iObject, int iPosition,
                    int32_t iAttrBefore = -1, int32_t iAttrAfter = -1, int32_t iOwnerBefore = -1,
                    int32_t iOwnerAfter = -1);
  ~ZYLSpecRemoveList() override;
  // Puts the entries back (the whole list, or the entry at its position, or
  // last when the list is shorter now).
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  // Removes them again (the whole list's current entries are kept for the
  // next Refuse).
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override;

 private:
  // The feature's own list value of the attribute, or null.
  ZYLSpecValRoot* List() const;
  void Replace(ZYLSpecValRoot* iValue);
  void Stamps(int32_t iAttribute, int32_t iOwner);
  ZYLSpecObject* _feature;       // not counted: the container keeps it alive
  ZYLSpecAttribute* _attribute;  // counted
  ZYLSpecValRoot* _saved = nullptr;  // owned: the entries of a whole list
  ZYLSpecKeptValue _kept;             // listed for a whole list
  ZYLSpecObject* _removed = nullptr;  // not counted: the container keeps it
  int _position;                      // -1 for a whole list
  int32_t _attrBefore, _attrAfter, _ownerBefore, _ownerAfter;
  uint8_t _wasAbsent = 0;
};

class ZYLSpecChangeAttr final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  enum Code { Smart = 4, Quality = 9, UpToDate = 10 };
  // Code 4 (smart flag): old and new flag with the four stamps.
  ZYLSpecChangeAttr(ZYLSpecAttribute* iAttribute, unsigned char iOldFlag, unsigned char iNewFlag, int iCode,
                    int32_t iAttrBefore, int32_t iAttrAfter, int32_t iOwnerBefore, int32_t iOwnerAfter);
  // Code 9 (quality).
  ZYLSpecChangeAttr(ZYLSpecAttribute* iAttribute, int iOldQuality, int iNewQuality, int32_t iAttrBefore,
                    int32_t iAttrAfter, int32_t iOwnerBefore, int32_t iOwnerAfter);
  // Code 10 (up-to-date flag): no stamp is kept.
  ZYLSpecChangeAttr(ZYLSpecAttribute* iAttribute, unsigned char iOldFlag, unsigned char iNewFlag);
  ~ZYLSpecChangeAttr() override;
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override { return ZYLUnicodeString(); }
  int GetCode() const { return _code; }

 private:
  void Apply(bool iNew, ZYLListPtrZYLSpecObject* ioModified);
  ZYLSpecAttribute* _attribute;  // counted
  int _code;
  int32_t _attrBefore = -1, _attrAfter = -1, _ownerBefore = -1, _ownerAfter = -1;
  uint8_t _oldFlag = 0, _newFlag = 0;
  int _oldQuality = 0, _newQuality = 0;
};

class ZYLSpecChangeObject final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  enum Kind { TimeStamp = 1, UserId = 2, Name = 3, Father = 4, Reference = 7, RebuildMark = 8, UpdateStamp = 9 };
  // Kinds 2 and 3: the texts before and after.
  ZYLSpecChangeObject(ZYLSpecObject* iFeature, int iKind, const ZYLUnicodeString& iOld, const ZYLUnicodeString& iNew);
  // Kinds 1, 8 and 9: the values before and after.
  ZYLSpecChangeObject(ZYLSpecObject* iFeature, int iKind, int32_t iOld, int32_t iNew);
  // Kinds 4 and 7: the father or reference before and after (each held).
  ZYLSpecChangeObject(ZYLSpecObject* iFeature, int iKind, ZYLSpecNamed* iOld, ZYLSpecNamed* iNew);
  ~ZYLSpecChangeObject() override;
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override;
  int GetKind() const { return _kind; }
  int32_t GetOldValue() const { return _oldValue; }
  int32_t GetNewValue() const { return _newValue; }

 private:
  void Apply(bool iNew, ZYLListPtrZYLSpecObject* ioModified);
  ZYLSpecObject* _feature;  // counted
  int _kind;
  ZYLUnicodeString _oldText, _newText;
  int32_t _oldValue = -1, _newValue = -1;
  int32_t _oldStamp = 0, _newStamp = 0;
  ZYLSpecNamed* _oldObject = nullptr;  // counted
  ZYLSpecNamed* _newObject = nullptr;  // counted
};

class ZYLSpecDefineProperty final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  // iOwner: the property table of iFeature's implementation (it lives as
  // long as the feature, which the record holds); null for a basic property
  // of the feature itself, put back through its ZYLIProperty. An old or new value that
  // holds nothing means the property was (is) absent. iSnapshot: every
  // property before they all went (empty name only).
  ZYLSpecDefineProperty(ZYLSpecObject* iFeature, ZYLProperties* iOwner, const ZYLUnicodeString& iName,
                        const CORBAAny& iOld, const CORBAAny& iNew, const _SEQUENCE_Property& iSnapshot);
  ~ZYLSpecDefineProperty() override;
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override { return ZYLUnicodeString("DefineProperty ") + _name; }

 private:
  void Put(const CORBAAny& iValue);
  ZYLSpecObject* _feature;  // counted
  ZYLProperties* _owner;
  ZYLUnicodeString _name;
  CORBAAny _old, _new;
  _SEQUENCE_Property _snapshot;
};

#endif
