// Undo records of compact features, registered in the current transaction of
// the feature's container (ZYLSpecTransaction) when the feature's
// GetCurrentTransaction answers one:
//   ZYLEarlyChangeAttribute  kind 1: a slot replaced (old and new copies,
//                            none for an added slot / a removed one);
//                            kind 2: the up-to-date bit of an update slot
//   ZYLEarlyChangeInstance   kind 2: the father changed; kind 3: the rebuild
//                            mark changed
//   ZYLEarlyNewInstance      a compact feature created
//   ZYLEarlyRemoveInstance   a compact feature removed
// Each record holds one reference on its feature (and on the fathers it
// keeps), owns its slot copies, and alternates strictly between applied and
// refused; a call in the wrong state changes nothing (ZYLEarlyChangeAttribute
// then writes "Problem in ZYLEarlyChangeAttribute::Redo\n" or "...::Refuse\n"
// on "UndoRedo"). A creation left undone, or a removal left done, destroys
// the feature's content (PhysicalRemove) when the record goes.
#ifndef ZYLEarlyChanges_h
#define ZYLEarlyChanges_h

#include "ZYLSpecModification.h"

class ZYLEarlySpecAttr;
class ZYLEarlyAttribute;

class ZYLEarlyChangeAttribute final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  enum Kind : int { SlotState = 1, UpToDateBit = 2 };
  // Kind 1: takes both copies (either may be null).
  ZYLEarlyChangeAttribute(ZYLEarlySpecAttr* iFeature, ZYLEarlyAttribute* iOld, ZYLEarlyAttribute* iNew, int iNumber);
  // Kind 2.
  ZYLEarlyChangeAttribute(ZYLEarlySpecAttr* iFeature, unsigned char iOldBit, unsigned char iNewBit, int iNumber);
  ~ZYLEarlyChangeAttribute() override;
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override { return ZYLUnicodeString(); }
  int GetKind() const { return _kind; }

 private:
  void Apply(ZYLEarlyAttribute* iSlot, unsigned char iBit);
  ZYLEarlySpecAttr* _feature;  // counted
  ZYLEarlyAttribute* _old = nullptr;
  ZYLEarlyAttribute* _new = nullptr;
  unsigned char _oldBit = 0;
  unsigned char _newBit = 0;
  int _kind;
  int _number;
};

class ZYLEarlyChangeInstance final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  enum Kind : int { Father = 2, RebuildMark = 3 };
  ZYLEarlyChangeInstance(ZYLSpecNamed* iFeature, ZYLSpecNamed* iOldFather, ZYLSpecNamed* iNewFather);
  ZYLEarlyChangeInstance(ZYLSpecNamed* iFeature, int iOldMark, int iNewMark);
  ~ZYLEarlyChangeInstance() override;
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override { return ZYLUnicodeString(); }

 private:
  void Apply(ZYLSpecNamed* iFather, int iMark);
  ZYLSpecNamed* _feature;  // counted
  int _kind;
  ZYLSpecNamed* _oldFather = nullptr;  // counted
  ZYLSpecNamed* _newFather = nullptr;  // counted
  int _oldMark = 0;
  int _newMark = 0;
};

class ZYLEarlyNewInstance final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  explicit ZYLEarlyNewInstance(ZYLEarlySpecAttr* iFeature);
  ~ZYLEarlyNewInstance() override;
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override { return ZYLUnicodeString(); }

 private:
  ZYLEarlySpecAttr* _feature;  // counted
};

class ZYLEarlyRemoveInstance final : public ZYLSpecModification {
  ZYLDeclareClass;

 public:
  explicit ZYLEarlyRemoveInstance(ZYLEarlySpecAttr* iFeature);
  ~ZYLEarlyRemoveInstance() override;
  void Refuse(ZYLListPtrZYLSpecObject* ioModified) override;
  void Redo(int iNumber, ZYLListPtrZYLSpecObject* ioModified) override;
  ZYLUnicodeString Dump() const override { return ZYLUnicodeString(); }

 private:
  ZYLEarlySpecAttr* _feature;  // counted
};

#endif
