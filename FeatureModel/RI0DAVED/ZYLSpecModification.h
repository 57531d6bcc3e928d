// Undo records of the feature modeler. Every change registers a record in
// the current transaction of its feature's container before it changes
// anything; undo refuses the records from the last to the first, redo
// replays them in order.
//   ZYLSpecModification  base: the refused flag
//   ZYLSpecModChgVal     a change of one attribute value of one feature
//   ZYLSpecNewInstance   the creation of a feature
//   ZYLSpecRemoveInstance the removal of a feature
//   ZYLSpecRemoveAttr    the removal of an attribute from the feature declaring it
//   ZYLSpecRemoveList    the removal of a whole object list, or of one entry,
//                        from a feature's value (for callers that remove list
//                        entries themselves; the feature's own operations
//                        record value changes with ZYLSpecModChgVal)
#ifndef ZYLSpecModification_h
#define ZYLSpecModification_h

#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLSpecObject;
class ZYLSpecAttribute;
class ZYLSpecValRoot;
using ZYLListPtrZYLSpecObject = ZYLListPtr<ZYLSpecObject>;

class ZYLSpecModification {
 public:
  ZYLSpecModification() = default;
  virtual ~ZYLSpecModification() = default;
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
  static void Touch(ZYLListPtrZYLSpecObject* ioModified, ZYLSpecObject* iFeature) {
    if (ioModified && iFeature && !ioModified->Locate(iFeature)) ioModified->Append(iFeature);
  }

 private:
  uint8_t _refused = 0;
};
using ZYLListPtrZYLSpecModification = ZYLListPtr<ZYLSpecModification>;

class ZYLSpecModChgVal final : public ZYLSpecModification {
 public:
  // Keeps a duplicate of iOldValue (null: the feature had no value).
  ZYLSpecModChgVal(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute, const ZYLSpecValRoot* iOldValue);
  ~ZYLSpecModChgVal() override;
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override;

 private:
  void Swap(ZYLListPtrZYLSpecObject* ioModified);
  ZYLSpecObject* _feature;       // not counted: the container keeps it alive
  ZYLSpecAttribute* _attribute;  // counted
  ZYLSpecValRoot* _saved;        // owned: the value to put back
};

class ZYLSpecNewInstance final : public ZYLSpecModification {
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
 public:
  // iOrphans: the instances that lost the feature as their reference.
  ZYLSpecRemoveInstance(ZYLSpecObject* iFeature, const ZYLListPtrZYLSpecObject& iOrphans);
  ~ZYLSpecRemoveInstance() override;
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override;

 private:
  ZYLSpecObject* _feature;  // counted
  ZYLListPtrZYLSpecObject _orphans;
};

class ZYLSpecRemoveAttr final : public ZYLSpecModification {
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
  ZYLSpecObject* _removed = nullptr;  // not counted: the container keeps it
  int _position;                      // -1 for a whole list
  int32_t _attrBefore, _attrAfter, _ownerBefore, _ownerAfter;
  uint8_t _wasAbsent = 0;
};

#endif
