/*
 * Implements small compact data blocks and the feature that uses them in the tests. The value
 * block owns raw arrays and lists: its copy constructor duplicates them except for the components,
 * and its destructor frees them all. The ListRef getters lend this storage out by reference and
 * the setters put a replacement in place. Blocks that hold objects choose in CopyData how the copy
 * treats them, by the mode. The feature's constructor attaches one block per slot, and
 * StoreValueDescriptions declares the keys under which a slot's values are found.
 */
#include "EarlyFixture.h"

#include "ZYLEarlySpecDescription.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecValRoot.h"

#include <algorithm>

ZYLImplementClass(ZYLEarlyDataFactoryZYLTestEarlyData, ZYLEarlyDataFactory, ZYLImplementation, "ZYLNull",
                  "FeatureModeler");
// Needed apart from the factory above: a record that names the old block must first be created as
// such before Upgrade can convert it.
ZYLImplementClass(ZYLEarlyDataFactoryZYLTestEarlyDataOld, ZYLEarlyDataFactory, ZYLImplementation, "ZYLNull",
                  "FeatureModeler");

namespace {
// Returns a new[] array that the caller owns. Null stays null, while a non-null source with count
// 0 gives an empty array that must still be freed.
template <class T>
T* CopyArray(const T* iArray, int iCount) {
  if (!iArray) return nullptr;
  T* copy = new T[static_cast<size_t>(iCount)];
  std::copy(iArray, iArray + iCount, copy);
  return copy;
}
}  // namespace

ZYLTestEarlyData::ZYLTestEarlyData(const ZYLTestEarlyData& iOther)
    : ZYLEasyEarlyData(iOther),
      _ints(CopyArray(iOther._ints, iOther._intCount)),
      _intCount(iOther._intCount),
      _doubles(CopyArray(iOther._doubles, iOther._doubleCount)),
      _doubleCount(iOther._doubleCount),
      _bools(CopyArray(iOther._bools, iOther._boolCount)),
      _boolCount(iOther._boolCount),
      _strings(iOther._strings ? new ZYLListValZYLUnicodeString(*iOther._strings) : nullptr) {}
// Components are not copied: this block's copies carry none.

ZYLTestEarlyData::~ZYLTestEarlyData() {
  // The plain arrays come from new[] and the lists from new, so the two forms of delete must not
  // be mixed. Members never set are null, which delete ignores.
  delete[] _ints;
  delete[] _doubles;
  delete[] _bools;
  delete _strings;
  delete _components;
}

// This block holds no objects: the three modes copy the same values.
ZYLEarlyData* ZYLTestEarlyData::CopyData(ZYLEarlySpecAttr*, ZYLEarlyAttribute*, int) {
  return new ZYLTestEarlyData(*this);
}

// Overridden because the inherited version would build a ZYLTestEarlyData, and the copy would lose
// the old name and its Upgrade.
ZYLEarlyData* ZYLTestEarlyDataOld::CopyData(ZYLEarlySpecAttr*, ZYLEarlyAttribute*, int) {
  return new ZYLTestEarlyDataOld(*this);
}

void ZYLTestEarlyData::StoreValueDescriptions(const char* iSlotName, ZYLEarlySpecDescription* iDescription) {
  iDescription->AddValueDescription(iSlotName, tk_integer, 1, "Count", 0);
  iDescription->AddValueDescription(iSlotName, tk_real, 1, "Length", 0);
  // Position 4 is the value DoubleAsList returns, just after the three scalar reals, so the two
  // must change together.
  iDescription->AddValueDescription(iSlotName, tk_real, 4, "Lengths", 1);
  iDescription->AddValueDescription(iSlotName, tk_boolean, 1, "Flags", 1);
  iDescription->AddValueDescription(iSlotName, tk_external, 1, "Links", 1);
  iDescription->AddAttributeName(iSlotName);
}

// Hands out the block's own array, not a copy; the block still owns it.
int ZYLTestEarlyData::GetIntegerListRef(int*& oArray, int& oCount) {
  oArray = _ints;
  oCount = _intCount;
  return 1;
}
// Takes the pointer over without freeing the previous array. The new one must come from new[],
// since the destructor releases it with delete[].
void ZYLTestEarlyData::SetIntegerListRef(int*& ioArray, int& ioCount) {
  _ints = ioArray;
  _intCount = ioCount;
}
int ZYLTestEarlyData::GetDoubleListRef(double*& oArray, int& oCount) {
  oArray = _doubles;
  oCount = _doubleCount;
  return 1;
}
void ZYLTestEarlyData::SetDoubleListRef(double*& ioArray, int& ioCount) {
  _doubles = ioArray;
  _doubleCount = ioCount;
}
int ZYLTestEarlyData::GetBooleanListRef(unsigned char*& oArray, int& oCount) {
  oArray = _bools;
  oCount = _boolCount;
  return 1;
}
void ZYLTestEarlyData::SetBooleanListRef(unsigned char*& ioArray, int& ioCount) {
  _bools = ioArray;
  _boolCount = ioCount;
}
int ZYLTestEarlyData::GetStringListRef(ZYLListValZYLUnicodeString*& oList) {
  oList = _strings;
  return 1;
}
void ZYLTestEarlyData::SetStringListRef(ZYLListValZYLUnicodeString*& ioList) { _strings = ioList; }
int ZYLTestEarlyData::GetComponentListRef(ZYLListValZYLISpecObject_var*& oList) {
  oList = _components;
  return 1;
}
void ZYLTestEarlyData::SetComponentListRef(ZYLListValZYLISpecObject_var*& ioList) { _components = ioList; }
// Replaces the held list by a duplicate, so the caller keeps its own list.
void ZYLTestEarlyData::PutComponents(const ZYLListValZYLISpecObject_var& iList) {
  delete _components;
  _components = new ZYLListValZYLISpecObject_var(iList);
}

ZYLImplementClass(ZYLEarlyDataFactoryZYLTestEarlyLinks, ZYLEarlyDataFactory, ZYLImplementation, "ZYLNull",
                  "FeatureModeler");
ZYLImplementClass(ZYLEarlyDataFactoryZYLTestEarlyParts, ZYLEarlyDataFactory, ZYLImplementation, "ZYLNull",
                  "FeatureModeler");
ZYLImplementClass(ZYLTestEarlyFeature, ZYLEarlySpecAttr, ZYLImplementation, "ZYLNull", "FeatureModeler");
ZYLImplementClass(ZYLTestEarlyBare, ZYLEarlySpecAttr, ZYLImplementation, "ZYLNull", "FeatureModeler");

ZYLEarlyData* ZYLTestEarlyLinks::CopyData(ZYLEarlySpecAttr*, ZYLEarlyAttribute* iSlot, int iMode) {
  auto* copy = new ZYLTestEarlyLinks;
  // A block without a list gives a copy without one. CopySpecObjects needs the new slot because
  // the links are made from there; the exact copy passes no slot.
  if (_objects)
    copy->_objects = iMode == ZYLEarlyData::CopyExact ? new ZYLListValZYLISpecObject_var(*_objects)
                                                      : CopySpecObjects(iSlot, _objects);
  return copy;
}

void ZYLTestEarlyLinks::StoreValueDescriptions(const char* iSlotName, ZYLEarlySpecDescription* iDescription) {
  iDescription->AddValueDescription(iSlotName, tk_specobject, 1, "Inputs", 1);
  iDescription->AddAttributeName(iSlotName);
}

ZYLEarlyData* ZYLTestEarlyParts::CopyData(ZYLEarlySpecAttr* iOwner, ZYLEarlyAttribute* iSlot, int iMode) {
  auto* copy = new ZYLTestEarlyParts;
  if (!_components) return copy;
  // A mode that matches neither branch leaves the copy's list null, which is how mode 3 yields no
  // components.
  if (iMode == ZYLEarlyData::CopyExact)
    copy->_components = new ZYLListValZYLISpecObject_var(*_components);
  else if (iMode == ZYLEarlyData::CopyForInstance)
    copy->_components = CopyComponents(iOwner, iSlot, _components);
  return copy;
}

void ZYLTestEarlyParts::StoreValueDescriptions(const char* iSlotName, ZYLEarlySpecDescription* iDescription) {
  iDescription->AddValueDescription(iSlotName, tk_component, 1, "Parts", 1);
  iDescription->AddAttributeName(iSlotName);
}

ZYLTestEarlyFeature::ZYLTestEarlyFeature(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer)
    : ZYLEarlySpecAttr(iName, iContainer) {
  UnSetUndo();
  // The order fixes the slot numbers: "Values" is 1, "Inputs" 2 and "Parts" 3. The stream tests
  // fetch slots by these numbers, so a new slot belongs at the end.
  AddAttribute(new ZYLTestEarlyData, "Values", 0, sp_NEUTRAL, 0);
  AddAttribute(new ZYLTestEarlyLinks, "Inputs", kUpdateSlot, sp_IN, 0);
  AddAttribute(new ZYLTestEarlyParts, "Parts", kValueInfoSlot, sp_NEUTRAL, 0);
  SetUndo();
}

ZYLEarlySpecDescription* ZYLTestEarlyFeature::GetDescription() {
  // One description serves all instances of the class; it is built on the first call and the
  // caller must not delete it.
  static ZYLEarlySpecDescription description;
  return &description;
}
