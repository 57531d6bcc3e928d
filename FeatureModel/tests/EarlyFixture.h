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
#include "ZYLFeatContainer.h"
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

#ifndef EarlyFixtureFeature_h
#define EarlyFixtureFeature_h

#include "ZYLEarlySpecAttr.h"
#include "ZYLEarlySpecDescription.h"

// A block of one spec-object list (from position 1), name "ZYLTestEarlyLinks".
class ZYLTestEarlyLinks : public ZYLEasyEarlyData {
 public:
  ZYLTestEarlyLinks() = default;
  ~ZYLTestEarlyLinks() override { delete _objects; }
  ZYLTestEarlyLinks(const ZYLTestEarlyLinks&) = delete;
  ZYLTestEarlyLinks& operator=(const ZYLTestEarlyLinks&) = delete;
  // Modes 0 and 3 link the copied objects to the new slot; mode 1 is a plain
  // duplicate (undo copies link when they are put back in a feature).
  ZYLEarlyData* CopyData(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot, int iMode) override;
  const char* GetName() override { return "ZYLTestEarlyLinks"; }
  void StoreValueDescriptions(const char* iSlotName, ZYLEarlySpecDescription* iDescription) override;

 protected:
  int GetSpecObjectListRef(ZYLListValZYLISpecObject_var*& oList) override {
    oList = _objects;
    return 1;
  }
  void SetSpecObjectListRef(ZYLListValZYLISpecObject_var*& ioList) override { _objects = ioList; }
  int SpecObjectAsList() override { return 1; }

 private:
  ZYLListValZYLISpecObject_var* _objects = nullptr;
};

// A block of one component list (from position 1), name "ZYLTestEarlyParts".
class ZYLTestEarlyParts : public ZYLEasyEarlyData {
 public:
  ZYLTestEarlyParts() = default;
  ~ZYLTestEarlyParts() override { delete _components; }
  ZYLTestEarlyParts(const ZYLTestEarlyParts&) = delete;
  ZYLTestEarlyParts& operator=(const ZYLTestEarlyParts&) = delete;
  // Mode 0: the components instantiated for the new owner; mode 3: none;
  // mode 1: the same components, not linked.
  ZYLEarlyData* CopyData(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot, int iMode) override;
  const char* GetName() override { return "ZYLTestEarlyParts"; }
  void StoreValueDescriptions(const char* iSlotName, ZYLEarlySpecDescription* iDescription) override;

 protected:
  int GetComponentListRef(ZYLListValZYLISpecObject_var*& oList) override {
    oList = _components;
    return 1;
  }
  void SetComponentListRef(ZYLListValZYLISpecObject_var*& ioList) override { _components = ioList; }
  int ComponentAsList() override { return 1; }

 private:
  ZYLListValZYLISpecObject_var* _components = nullptr;
};

// A block that is not written with its feature.
class ZYLTestEarlyScratch : public ZYLTestEarlyData {
 public:
  ZYLTestEarlyScratch() = default;
  ZYLEarlyData* CopyData(ZYLEarlySpecAttr*, ZYLEarlyAttribute*, int) override { return new ZYLTestEarlyScratch; }
  int IsPersistent() override { return 0; }
};

class ZYLEarlyDataFactoryZYLTestEarlyLinks : public ZYLEarlyDataFactory {
  ZYLDeclareClass;

 public:
  ZYLEarlyData* CreateData() override { return new ZYLTestEarlyLinks; }
};

class ZYLEarlyDataFactoryZYLTestEarlyParts : public ZYLEarlyDataFactory {
  ZYLDeclareClass;

 public:
  ZYLEarlyData* CreateData() override { return new ZYLTestEarlyParts; }
};

// The compact feature of the tests, registered by class name: slot
// "Values" (plain, ZYLTestEarlyData), "Inputs" (update slot of quality
// sp_IN, ZYLTestEarlyLinks), "Parts" (value-info slot, ZYLTestEarlyParts).
// Keys: Count, Length, Lengths, Flags, Links (Values), Inputs, Parts.
class ZYLTestEarlyFeature : public ZYLEarlySpecAttr {
  ZYLDeclareClass;

 public:
  ZYLTestEarlyFeature() : ZYLTestEarlyFeature(ZYLUnicodeString("Early"), static_cast<ZYLFeatContainer*>(nullptr)) {}
  ZYLTestEarlyFeature(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer);
  ZYLEarlySpecAttr* Copy() override { return new ZYLTestEarlyFeature(*this); }
  // The build counter (Build answers 0).
  int Build() override {
    ++_builds;
    return 0;
  }
  int _builds = 0;

 protected:
  ZYLTestEarlyFeature(const ZYLTestEarlyFeature& iOther) : ZYLEarlySpecAttr(iOther) {}
  ZYLEarlySpecDescription* GetDescription() override;
};

// A compact class without slots of its own (the stream adds them).
class ZYLTestEarlyBare : public ZYLEarlySpecAttr {
  ZYLDeclareClass;

 public:
  ZYLTestEarlyBare() : ZYLEarlySpecAttr(ZYLUnicodeString("Bare"), static_cast<ZYLFeatContainer*>(nullptr)) {}
  ZYLTestEarlyBare(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer) : ZYLEarlySpecAttr(iName, iContainer) {}
  ZYLEarlySpecAttr* Copy() override { return new ZYLTestEarlyBare(*this); }

 protected:
  ZYLTestEarlyBare(const ZYLTestEarlyBare& iOther) : ZYLEarlySpecAttr(iOther) {}
};

#endif
