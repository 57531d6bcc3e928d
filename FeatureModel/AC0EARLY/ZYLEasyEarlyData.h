// The ready-made data block: every typed operation of ZYLEarlyData over one
// array per value kind, reached through protected storage accessors that a
// concrete block class overrides to hand out and take back its own arrays.
// Here every accessor answers that there is no storage and every list start
// is 0.
//
// Layout rule: in the array of a kind, the scalars of that kind take fixed
// positions from 1 on, and at most one list of that kind runs from its start
// (IntegerAsList, ...) to the end of the array; a start of 0 means no list.
// The numeric arrays are heap blocks made with new[] of exactly count
// elements (a shorter list written in place leaves a longer block), replaced
// by a new block (the old one freed with delete[]) whenever they grow; the
// concrete class frees the arrays it holds at its end.
// Fields: one flag byte whose bit 0 is the lock (clear at construction; the
// copy constructor copies it and nothing else).
// Failures: ZYLSpecInputError TypeMismatch (0x20006) for no storage of the
// kind, no list start where a list is needed, position 0 (or negative) in a
// read, a read on storage without values or beyond the count, a kind outside
// the eight in GetAbsolutePosition; each raised before any change.
#ifndef ZYLEasyEarlyData_h
#define ZYLEasyEarlyData_h

#include "ZYLEarlyData.h"

#include <cstdint>

class ZYLEasyEarlyData : public ZYLEarlyData {
 public:
  ZYLEasyEarlyData() = default;
  ZYLEasyEarlyData(const ZYLEasyEarlyData& iOther) : ZYLEarlyData(iOther), _flags(iOther._flags) {}
  ZYLEasyEarlyData& operator=(const ZYLEasyEarlyData&) = delete;
  ~ZYLEasyEarlyData() override = default;

  const int* GetIntegerAsArray(int& oCount) override;
  const double* GetDoubleAsArray(int& oCount) override;
  const unsigned char* GetBooleanAsArray(int& oCount) override;
  const unsigned char* GetOctetAsArray(int& oCount) override;

  int GetInteger(int iPosition) override;
  double GetDouble(int iPosition) override;
  unsigned char GetBoolean(int iPosition) override;
  unsigned char GetOctet(int iPosition) override;
  ZYLUnicodeString GetString(int iPosition) override;

  ZYLRawCollint* GetListInteger() override;
  ZYLRawColldouble* GetListDouble() override;
  ZYLListValZYLUnicodeString* GetListString() override;

  void SetInteger(int iValue, int iPosition) override;
  void SetDouble(double iValue, int iPosition) override;
  void SetBoolean(unsigned char iValue, int iPosition) override;
  void SetOctet(unsigned char iValue, int iPosition) override;
  void SetString(const ZYLUnicodeString& iValue, int iPosition) override;
  void SetListInteger(const ZYLRawCollint& iList) override;
  void SetListDouble(const ZYLRawColldouble& iList) override;
  void SetListString(const ZYLListValZYLUnicodeString& iList) override;

  // Elements from the kind's start to the end of its array; 0 when the array
  // is shorter than the start or the kind has no list.
  ZYLISpecObject* GetComponent(int iPosition) override;
  unsigned char TestExternalValue(int iPosition) override;
  int GetPosition(const ZYLISpecObject_var& iObject, int iWholeBlock) override;
  int GetComponentPosition(const ZYLISpecObject_var& iObject, int iWholeBlock) override;
  ZYLListValZYLISpecObject_var* ListComponents(int iWholeBlock) override;
  // The non-null externals from the first position considered.
  ZYLListPtrZYLBaseUnknown* ListExternals(int iWholeBlock) override;

  ZYLISpecObject* GetSpecObject(ZYLEarlyAttribute* iSlot, int iPosition) override;
  void SetSpecObject(ZYLEarlyAttribute* iSlot, const ZYLISpecObject_var& iObject, int iPosition, unsigned char iFlag,
                     int iOption) override;
  void SetComponent(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot, const ZYLISpecObject_var& iObject,
                    int iPosition, unsigned char iFlag, int iOption) override;
  void SetListSpecObject(ZYLEarlyAttribute* iSlot, const ZYLListValZYLISpecObject_var& iList) override;
  void SetListComponent(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot,
                        const ZYLListValZYLISpecObject_var& iList) override;
  ZYLListValZYLISpecObject_var* ListSpecObjects(ZYLEarlyAttribute* iSlot, int iWholeBlock) override;
  int ChangePosition(const ZYLISpecObject_var& iObject, int iPosition) override;
  int ChangeComponentPosition(const ZYLISpecObject_var& iObject, int iPosition) override;
  int RemoveSpecObject(ZYLEarlyAttribute* iSlot, const ZYLISpecObject_var& iObject) override;
  int RemoveComponent(ZYLEarlyAttribute* iSlot, const ZYLISpecObject_var& iObject) override;
  void SetExternalObject(ZYLEarlySpecAttr* iOwner, const ZYLBaseUnknown_var& iObject, int iPosition,
                         unsigned char iFlag) override;
  void SetExternalObjectName(ZYLEarlySpecAttr* iOwner, const _SEQUENCE_octet& iName, int iPosition) override;
  ZYLBaseUnknown* GetExternalObject(int iFlavour, int iPosition, ZYLUnicodeString* oName) override;
  _SEQUENCE_octet GetExternalObjectName(int iPosition) override;
  // Copies of lists for the copies of concrete blocks (CopyData): the same
  // features, each linked to iSlot; new instances of the components (their
  // own names, iOwner's container) with iOwner as father; copies of the
  // externals made for iOwner. Null for a null list.
  ZYLListValZYLISpecObject_var* CopySpecObjects(ZYLEarlyAttribute* iSlot, const ZYLListValZYLISpecObject_var* iList);
  ZYLListValZYLISpecObject_var* CopyComponents(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot,
                                               const ZYLListValZYLISpecObject_var* iList);
  virtual ZYLListPtrZYLBaseUnknown* CopyExternals(ZYLEarlySpecAttr* iOwner, const ZYLListPtrZYLBaseUnknown* iList);

  int GetIntegerListSize() override;
  int GetDoubleListSize() override;
  int GetOctetListSize() override;
  int GetStringListSize() override;
  int GetComponentListSize() override;
  int GetSpecObjectListSize() override;

  int GetSizeInBytes() override;
  // On "SpecError": one group of lines per kind that has storage.
  void Dump() override;
  void Lock() override { _flags |= kLockBit; }
  int IsLocked() override { return (_flags & kLockBit) ? 1 : 0; }

 protected:
  int GetIntegerListRef(int*&, int&) override { return 0; }
  void SetIntegerListRef(int*&, int&) override {}
  int GetDoubleListRef(double*&, int&) override { return 0; }
  void SetDoubleListRef(double*&, int&) override {}
  int GetBooleanListRef(unsigned char*&, int&) override { return 0; }
  void SetBooleanListRef(unsigned char*&, int&) override {}
  int GetOctetListRef(unsigned char*&, int&) override { return 0; }
  void SetOctetListRef(unsigned char*&, int&) override {}
  int GetStringListRef(ZYLListValZYLUnicodeString*&) override { return 0; }
  void SetStringListRef(ZYLListValZYLUnicodeString*&) override {}
  int GetSpecObjectListRef(ZYLListValZYLISpecObject_var*&) override { return 0; }
  void SetSpecObjectListRef(ZYLListValZYLISpecObject_var*&) override {}
  int GetExternalListRef(ZYLListPtrZYLBaseUnknown*&) override { return 0; }
  void SetExternalListRef(ZYLListPtrZYLBaseUnknown*&) override {}
  int GetComponentListRef(ZYLListValZYLISpecObject_var*&) override { return 0; }
  void SetComponentListRef(ZYLListValZYLISpecObject_var*&) override {}
  // The raw-collection forms: no storage.
  virtual int GetIntegerListRef(ZYLRawCollint*&) { return 0; }
  virtual void SetIntegerListRef(ZYLRawCollint*&) {}
  virtual int GetDoubleListRef(ZYLRawColldouble*&) { return 0; }
  virtual void SetDoubleListRef(ZYLRawColldouble*&) {}

  // List starts (1-based position in the kind's array; 0: no list).
  virtual int IntegerAsList() { return 0; }
  virtual int DoubleAsList() { return 0; }
  virtual int OctetAsList() { return 0; }
  virtual int BooleanAsList() { return 0; }
  virtual int StringAsList() { return 0; }
  virtual int SpecObjectAsList() { return 0; }
  virtual int ExternalAsList() { return 0; }
  virtual int ComponentAsList() { return 0; }
  // Allocation hooks; nothing here.
  virtual void AllocateInteger() {}
  virtual void AllocateDouble() {}
  virtual void AllocateOctet() {}
  virtual void AllocateBoolean() {}
  virtual void AllocateString() {}
  virtual void AllocateSpecObject() {}
  virtual void AllocateExternal() {}
  virtual void AllocateComponent() {}

  // The start of the kind's list plus iPosition - 1.
  int GetAbsolutePosition(int iKind, int iPosition) override;

 private:
  static constexpr uint8_t kLockBit = 0x1;
  void UnLock() override { _flags &= static_cast<uint8_t>(~kLockBit); }

  uint8_t _flags = 0;
};

#endif
