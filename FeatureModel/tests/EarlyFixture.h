// Compact data blocks for the tests (the system defines none).
//   ZYLTestEarlyData     integers (2 scalars, list from 3), reals (3 scalars,
//                        list from 4), booleans (scalars only), strings (list
//                        from 3), components (list from 2); no octets, spec
//                        objects or externals. Name "ZYLTestEarlyData".
//   ZYLTestEarlyDataOld  the same storage under the name "ZYLTestEarlyDataOld";
//                        Upgrade answers a ZYLTestEarlyData with its values.
// Factories "ZYLEarlyDataFactoryZYLTestEarlyData" and
// "ZYLEarlyDataFactoryZYLTestEarlyDataOld" are registered by name.
#ifndef EarlyFixture_h
#define EarlyFixture_h

#include "ZYLEarlyDataFactory.h"
#include "ZYLEasyEarlyData.h"

class ZYLTestEarlyData : public ZYLEasyEarlyData {
 public:
  ZYLTestEarlyData() = default;
  ZYLTestEarlyData(const ZYLTestEarlyData& iOther);
  ZYLTestEarlyData& operator=(const ZYLTestEarlyData&) = delete;
  ~ZYLTestEarlyData() override;

  ZYLEarlyData* CopyData(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot, int iMode) override;
  const char* GetName() override { return "ZYLTestEarlyData"; }
  void StoreValueDescriptions(const char* iSlotName, ZYLEarlySpecDescription* iDescription) override;

  // Test access to the storage.
  int GetAbsolute(int iKind, int iPosition) { return GetAbsolutePosition(iKind, iPosition); }
  // Puts a component list in place as it is (no links, no fathers).
  void PutComponents(const ZYLListValZYLISpecObject_var& iList);

 protected:
  int GetIntegerListRef(int*& oArray, int& oCount) override;
  void SetIntegerListRef(int*& ioArray, int& ioCount) override;
  int GetDoubleListRef(double*& oArray, int& oCount) override;
  void SetDoubleListRef(double*& ioArray, int& ioCount) override;
  int GetBooleanListRef(unsigned char*& oArray, int& oCount) override;
  void SetBooleanListRef(unsigned char*& ioArray, int& ioCount) override;
  int GetStringListRef(ZYLListValZYLUnicodeString*& oList) override;
  void SetStringListRef(ZYLListValZYLUnicodeString*& ioList) override;
  using ZYLEasyEarlyData::GetDoubleListRef;
  using ZYLEasyEarlyData::GetIntegerListRef;
  using ZYLEasyEarlyData::SetDoubleListRef;
  using ZYLEasyEarlyData::SetIntegerListRef;
  int IntegerAsList() override { return 3; }
  int DoubleAsList() override { return 4; }
  int StringAsList() override { return 3; }
  int ComponentAsList() override { return 2; }
  int GetComponentListRef(ZYLListValZYLISpecObject_var*& oList) override;
  void SetComponentListRef(ZYLListValZYLISpecObject_var*& ioList) override;

 private:
  int* _ints = nullptr;
  int _intCount = 0;
  double* _doubles = nullptr;
  int _doubleCount = 0;
  unsigned char* _bools = nullptr;
  int _boolCount = 0;
  ZYLListValZYLUnicodeString* _strings = nullptr;
  ZYLListValZYLISpecObject_var* _components = nullptr;
};

class ZYLTestEarlyDataOld : public ZYLTestEarlyData {
 public:
  ZYLTestEarlyDataOld() = default;
  ZYLTestEarlyDataOld(const ZYLTestEarlyData& iOther) : ZYLTestEarlyData(iOther) {}
  ZYLEarlyData* CopyData(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot, int iMode) override;
  const char* GetName() override { return "ZYLTestEarlyDataOld"; }
  ZYLEarlyData* Upgrade() override { return new ZYLTestEarlyData(*this); }
};

class ZYLEarlyDataFactoryZYLTestEarlyData : public ZYLEarlyDataFactory {
  ZYLDeclareClass;

 public:
  ZYLEarlyData* CreateData() override { return new ZYLTestEarlyData; }
};

class ZYLEarlyDataFactoryZYLTestEarlyDataOld : public ZYLEarlyDataFactory {
  ZYLDeclareClass;

 public:
  ZYLEarlyData* CreateData() override { return new ZYLTestEarlyDataOld; }
};

#endif
