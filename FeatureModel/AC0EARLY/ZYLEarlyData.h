// The data block of one slot of a compact feature: the interface every block
// class answers. It has no fields and no reference count; the slot that holds
// a block owns it and deletes it. ZYLEasyEarlyData implements the typed
// operations over one array per value kind; concrete block classes (defined
// by the applications) derive from it, fix their arrays and list starts, and
// write CopyData.
//
// Positions are 1-based. A block is locked while a slot holds it: a slot
// unlocks it just before each change it forwards and locks it again after;
// the block's own operations do not consult the mark.
// A block is re-created on load by the name its class answers (GetName),
// through the factory class "ZYLEarlyDataFactory" + name (ZYLEarlyDataFactory.h).
// Failures: operations that do not fit the block's storage raise
// ZYLSpecInputError TypeMismatch (0x20006).
#ifndef ZYLEarlyData_h
#define ZYLEarlyData_h

#include "ZYLISpecObject.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"
#include "ZYLSequence.h"

class ZYLEarlyAttribute;
class ZYLEarlySpecAttr;
using ZYLListValZYLISpecObject_var = ZYLListVal<ZYLISpecObject_var>;
class ZYLBaseUnknown;
using ZYLListPtrZYLBaseUnknown = ZYLListPtr<ZYLBaseUnknown>;
class ZYLEarlySpecDescription;
using ZYLListValZYLUnicodeString = ZYLListVal<ZYLUnicodeString>;

class ZYLEarlyData {
 public:
  // Modes of CopyData.
  enum CopyMode : int {
    CopyForInstance = 0,     // a relay slot of an instance gets its own block
    CopyExact = 1,           // exact duplicate (undo copies, Duplicate)
    CopyWithoutComponents = 3  // instance copy; components are copied one by one after
  };

  virtual ~ZYLEarlyData() = default;

  // A new block of the same class for iOwner and iSlot holding a copy of
  // this block's values, as iMode says (the caller's).
  virtual ZYLEarlyData* CopyData(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot, int iMode) = 0;
  // Written with its feature; a block answering 0 is left out of the stream.
  virtual int IsPersistent() { return 1; }

  // The block's own array of a numeric kind and its length (read only).
  virtual const int* GetIntegerAsArray(int& oCount) = 0;
  virtual const double* GetDoubleAsArray(int& oCount) = 0;
  virtual const unsigned char* GetBooleanAsArray(int& oCount) = 0;
  virtual const unsigned char* GetOctetAsArray(int& oCount) = 0;

  virtual int GetInteger(int iPosition) = 0;
  virtual double GetDouble(int iPosition) = 0;
  virtual unsigned char GetBoolean(int iPosition) = 0;
  virtual unsigned char GetOctet(int iPosition) = 0;
  virtual ZYLUnicodeString GetString(int iPosition) = 0;

  // The values of the slot's list part (new lists, the caller's).
  virtual ZYLRawCollint* GetListInteger() = 0;
  virtual ZYLRawColldouble* GetListDouble() = 0;
  virtual ZYLListValZYLUnicodeString* GetListString() = 0;

  // Position 0 appends; a position beyond the end lengthens the array.
  virtual void SetInteger(int iValue, int iPosition) = 0;
  virtual void SetDouble(double iValue, int iPosition) = 0;
  virtual void SetBoolean(unsigned char iValue, int iPosition) = 0;
  virtual void SetOctet(unsigned char iValue, int iPosition) = 0;
  virtual void SetString(const ZYLUnicodeString& iValue, int iPosition) = 0;
  // Replace the slot's list part.
  virtual void SetListInteger(const ZYLRawCollint& iList) = 0;
  virtual void SetListDouble(const ZYLRawColldouble& iList) = 0;
  virtual void SetListString(const ZYLListValZYLUnicodeString& iList) = 0;

  // Pointed objects. iWholeBlock 0 covers the slot's list part, 1 the whole
  // array of the kind (absolute positions). iSlot is the slot holding the
  // block: every object stored records it as an inverse early link, a
  // component also gets iOwner as father (ZYLSpecInputError
  // MultiFatherForbiden, raised before any change, when it has one already).
  // The feature at iPosition (a new reference), null beyond the list; a link
  // placeholder is resolved and replaced by its feature.
  virtual ZYLISpecObject* GetSpecObject(ZYLEarlyAttribute* iSlot, int iPosition) = 0;
  virtual void SetSpecObject(ZYLEarlyAttribute* iSlot, const ZYLISpecObject_var& iObject, int iPosition,
                             unsigned char iFlag, int iOption) = 0;
  virtual void SetComponent(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot, const ZYLISpecObject_var& iObject,
                            int iPosition, unsigned char iFlag, int iOption) = 0;
  virtual void SetListSpecObject(ZYLEarlyAttribute* iSlot, const ZYLListValZYLISpecObject_var& iList) = 0;
  virtual void SetListComponent(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot,
                                const ZYLListValZYLISpecObject_var& iList) = 0;
  // New list (the caller's) of the features from the first position
  // considered, null entries kept; null without list.
  virtual ZYLListValZYLISpecObject_var* ListSpecObjects(ZYLEarlyAttribute* iSlot, int iWholeBlock) = 0;
  // Move or take out an object: the former position, 0 when absent.
  virtual int ChangePosition(const ZYLISpecObject_var& iObject, int iPosition) = 0;
  virtual int ChangeComponentPosition(const ZYLISpecObject_var& iObject, int iPosition) = 0;
  virtual int RemoveSpecObject(ZYLEarlyAttribute* iSlot, const ZYLISpecObject_var& iObject) = 0;
  virtual int RemoveComponent(ZYLEarlyAttribute* iSlot, const ZYLISpecObject_var& iObject) = 0;
  // Externals (ZYLSpecExternal objects made for iOwner, owned by the block).
  virtual void SetExternalObject(ZYLEarlySpecAttr* iOwner, const ZYLBaseUnknown_var& iObject, int iPosition,
                                 unsigned char iFlag) = 0;
  virtual void SetExternalObjectName(ZYLEarlySpecAttr* iOwner, const _SEQUENCE_octet& iName, int iPosition) = 0;
  // The object of the external at iPosition read with iFlavour (a new
  // reference), null when none.
  virtual ZYLBaseUnknown* GetExternalObject(int iFlavour, int iPosition, ZYLUnicodeString* oName) = 0;
  virtual _SEQUENCE_octet GetExternalObjectName(int iPosition) = 0;
  // The component at iPosition (a new reference), null beyond the list.
  virtual ZYLISpecObject* GetComponent(int iPosition) = 0;
  // 1 when an external value is set at iPosition.
  virtual unsigned char TestExternalValue(int iPosition) = 0;
  // The position of iObject (1 for the first position considered), 0 when absent.
  virtual int GetPosition(const ZYLISpecObject_var& iObject, int iWholeBlock) = 0;
  virtual int GetComponentPosition(const ZYLISpecObject_var& iObject, int iWholeBlock) = 0;
  // New lists (the caller's); null without list.
  virtual ZYLListValZYLISpecObject_var* ListComponents(int iWholeBlock) = 0;
  virtual ZYLListPtrZYLBaseUnknown* ListExternals(int iWholeBlock) = 0;

  // Lengths of the list parts.
  virtual int GetIntegerListSize() = 0;
  virtual int GetDoubleListSize() = 0;
  virtual int GetOctetListSize() = 0;
  virtual int GetStringListSize() = 0;
  virtual int GetComponentListSize() = 0;
  virtual int GetSpecObjectListSize() = 0;

  // The block class's name, which finds its factory; none by default (a
  // block without a name cannot be re-created on load).
  virtual const char* GetName() { return nullptr; }
  virtual int GetSizeInBytes() = 0;
  virtual void Dump() = 0;
  virtual void Lock() = 0;
  virtual int IsLocked() = 0;
  // Records the block's values in the type description of the feature class
  // under the slot iSlotName; nothing by default.
  virtual void StoreValueDescriptions(const char* /*iSlotName*/, ZYLEarlySpecDescription* /*iDescription*/) {}
  // A replacement block of a newer class (the caller's), or none.
  virtual ZYLEarlyData* Upgrade() { return nullptr; }

 protected:
  ZYLEarlyData() = default;
  ZYLEarlyData(const ZYLEarlyData&) = default;
  ZYLEarlyData& operator=(const ZYLEarlyData&) = default;

  // The storage areas, one per kind: a getter answers non-zero when the block
  // has that area (even empty) and hands it out; the setter takes it back
  // after the caller changed it.
  virtual int GetIntegerListRef(int*& oArray, int& oCount) = 0;
  virtual void SetIntegerListRef(int*& ioArray, int& ioCount) = 0;
  virtual int GetDoubleListRef(double*& oArray, int& oCount) = 0;
  virtual void SetDoubleListRef(double*& ioArray, int& ioCount) = 0;
  virtual int GetBooleanListRef(unsigned char*& oArray, int& oCount) = 0;
  virtual void SetBooleanListRef(unsigned char*& ioArray, int& ioCount) = 0;
  virtual int GetOctetListRef(unsigned char*& oArray, int& oCount) = 0;
  virtual void SetOctetListRef(unsigned char*& ioArray, int& ioCount) = 0;
  virtual int GetStringListRef(ZYLListValZYLUnicodeString*& oList) = 0;
  virtual void SetStringListRef(ZYLListValZYLUnicodeString*& ioList) = 0;
  virtual int GetSpecObjectListRef(ZYLListValZYLISpecObject_var*& oList) = 0;
  virtual void SetSpecObjectListRef(ZYLListValZYLISpecObject_var*& ioList) = 0;
  // Pointers to ZYLSpecExternal objects owned by the block.
  virtual int GetExternalListRef(ZYLListPtrZYLBaseUnknown*& oList) = 0;
  virtual void SetExternalListRef(ZYLListPtrZYLBaseUnknown*& ioList) = 0;
  virtual int GetComponentListRef(ZYLListValZYLISpecObject_var*& oList) = 0;
  virtual void SetComponentListRef(ZYLListValZYLISpecObject_var*& ioList) = 0;

  // The absolute position in the kind's array of position iPosition of the
  // slot's list part.
  virtual int GetAbsolutePosition(int iKind, int iPosition) = 0;

 private:
  friend class ZYLEarlyAttribute;
  friend class ZYLEarlySpecAttr;
  friend class ZYLEarlyUpdateAttribute;
  friend class ZYLEarlyInfoAttribute;
  friend class ZYLSpecEarlyStream;
  friend class ZYLEarlyAppInfoAttribute;
  // Clears the lock mark (the slot that holds the block).
  virtual void UnLock() = 0;
};

#endif
