// One attribute slot of a compact feature (ZYLEarlySpecAttr): a name, the
// owner feature and the data block holding the slot's values. A slot
// without block is a relay: it stands for the slot of the same number in the
// owner's reference (and further up), and its reads answer defaults here;
// the feature reads through ZYLEarlySpecAttr::GetInstanciedAttribute.
// Derived classes add update behaviour (ZYLEarlyUpdateAttribute), one
// applicative byte per value (ZYLEarlyAppInfoAttribute) and a valued bit and
// an overloaded bit per value (ZYLEarlyInfoAttribute).
//
// Layout: the name is an inline 20-byte buffer (names of up to 15
// characters are what AddAttribute accepts; longer ones are cut at 19).
// Lifetime: a plain object owned by its feature's slot table (no reference
// count); it owns its block, unlocks it and deletes it when it goes. The
// owner is not counted.
// Every change is forwarded to the block with the block unlocked for the
// call and locked again after it (also when the block raises).
// Failures: TestOverload, SetAppInfo, GetAppInfo and GetQuality of a plain
// slot raise ZYLSpecInputError TypeMismatch (0x20006); errors of the block
// pass through.
#ifndef ZYLEarlyAttribute_h
#define ZYLEarlyAttribute_h

#include "ZYLEarlyData.h"

class ZYLSpecObject;

class ZYLEarlyAttribute {
 public:
  static constexpr int kNameSize = 20;

  ZYLEarlyAttribute(const char* iName, ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner);
  virtual ~ZYLEarlyAttribute();
  ZYLEarlyAttribute(const ZYLEarlyAttribute&) = delete;
  ZYLEarlyAttribute& operator=(const ZYLEarlyAttribute&) = delete;

  // Copies. A relay of the same class, name (and quality) for iOwner.
  virtual ZYLEarlyAttribute* MakeRelay(ZYLEarlySpecAttr* iOwner);
  // The same class, name, owner and quality; the block copied exactly
  // (CopyData mode 1) and the slot's state copied (CopyStateFrom).
  virtual ZYLEarlyAttribute* Duplicate();
  // A relay gets a copy (mode 0) of the block of the slot it stands for in
  // iReference (slot number iNumber), and that slot's state.
  virtual void InstanciateAttribute(ZYLEarlySpecAttr* iReference, int iNumber);
  // The same with copy mode 3 (no components) and no state copied.
  void InstanciateAttrWithoutComp(ZYLEarlySpecAttr* iReference, int iNumber);
  // Re-aims the spec objects that the slot iNumber of iReference points to
  // within iReference's tree at the matching objects of the owner's tree.
  virtual void CopyRelative(ZYLEarlySpecAttr* iReference, int iNumber);
  // This slot when it has a block, else iReference's slot iNumber, read on.
  ZYLEarlyAttribute* GetInstanciedAttribute(ZYLEarlySpecAttr* iReference, int iNumber);

  // Whether a value of kind iKind exists at iPosition (a read that does not
  // raise ZYLSpecInputError).
  virtual int TestValued(int iKind, int iPosition);
  virtual void SetValued(int, int) {}
  virtual void UnSetValued(int, int) {}
  virtual int TestOverload(int iKind, int iPosition);
  virtual void Reset() {}
  virtual void SetAppInfo(int iKind, int iPosition, unsigned char iValue);
  virtual unsigned char GetAppInfo(int iKind, int iPosition);
  const char* GetName() const { return _name; }
  virtual int CanBearValueInfo() const { return 0; }
  virtual int CanBearAppInfo() const { return 0; }
  virtual int IsUpdatable() const { return 0; }
  int IsRelay() const { return _data == nullptr; }
  virtual int GetSizeInBytes();
  // On "SpecError".
  virtual void Dump();

  // Arrays of the numeric kinds: none for a relay or a slot bearing value infos.
  const int* GetIntegerAsArray(int& oCount);
  const double* GetDoubleAsArray(int& oCount);
  const unsigned char* GetBooleanAsArray(int& oCount);
  const unsigned char* GetOctetAsArray(int& oCount);

  // Writes (positions are absolute positions of the block); nothing on a relay.
  void SetInteger(int iValue, int iPosition);
  void SetDouble(double iValue, int iPosition);
  void SetBoolean(unsigned char iValue, int iPosition);
  void SetOctet(unsigned char iValue, int iPosition);
  void SetString(const ZYLUnicodeString& iValue, int iPosition);
  void SetListInteger(const ZYLRawCollint& iList);
  void SetListDouble(const ZYLRawColldouble& iList);
  void SetListString(const ZYLListValZYLUnicodeString& iList);
  void SetListComponent(const ZYLListValZYLISpecObject_var& iList);
  void SetListSpecObject(const ZYLListValZYLISpecObject_var& iList);
  void SetSpecObject(const ZYLISpecObject_var& iObject, int iPosition, unsigned char iFlag, int iOption);
  void SetComponent(const ZYLISpecObject_var& iObject, int iPosition, unsigned char iFlag, int iOption);
  void SetExternalObject(const ZYLBaseUnknown_var& iObject, int iPosition, unsigned char iFlag);
  void SetExternalObjectName(const _SEQUENCE_octet& iName, int iPosition);

  // Reads: a relay answers 0, -1.0 for reals, empty strings and names, none
  // for lists and objects.
  int GetInteger(int iPosition);
  double GetDouble(int iPosition);
  unsigned char GetBoolean(int iPosition);
  unsigned char GetOctet(int iPosition);
  ZYLUnicodeString GetString(int iPosition);
  ZYLRawCollint* GetListInteger();
  ZYLRawColldouble* GetListDouble();
  ZYLListValZYLUnicodeString* GetListString();
  ZYLISpecObject* GetSpecObject(int iPosition);
  ZYLISpecObject* GetComponent(int iPosition);
  ZYLBaseUnknown* GetExternalObject(int iFlavour, int iPosition, ZYLUnicodeString* oName);
  _SEQUENCE_octet GetExternalObjectName(int iPosition);

  int GetPosition(const ZYLISpecObject_var& iObject, int iWholeBlock);
  int ChangePosition(const ZYLISpecObject_var& iObject, int iPosition);
  int ChangeComponentPosition(const ZYLISpecObject_var& iObject, int iPosition);
  int RemoveSpecObject(const ZYLISpecObject_var& iObject);
  ZYLListValZYLISpecObject_var* ListSpecObjects(int iWholeBlock);
  int GetComponentPosition(const ZYLISpecObject_var& iObject, int iWholeBlock);
  int RemoveComponent(const ZYLISpecObject_var& iObject);
  ZYLListValZYLISpecObject_var* ListComponents(int iWholeBlock);
  int GetIntegerListSize();
  int GetDoubleListSize();
  int GetOctetListSize();
  int GetStringListSize();
  int GetComponentListSize();
  int GetSpecObjectListSize();

  // Pointed objects at removal and restoration of the owner, at the
  // replacement of iOld by this slot, and when iObject goes away.
  void RemoveAllSpecObjects();
  void UnRemoveAllSpecObjects();
  void ChangeAllSpecObjects(ZYLEarlyAttribute* iOld);
  void SetNullPointer(ZYLSpecObject* iObject);
  // The slot must get its own block at instantiation (it holds components).
  virtual int MustBeInstancied();
  virtual int GetQuality();
  ZYLEarlySpecAttr* GetOwner() const { return _owner; }
  ZYLEarlyData* GetData() const { return _data; }
  // Replaces the block (the old one unlocked and deleted; the new one
  // locked): the stream's upgrade and relay records.
  void ReplaceData(ZYLEarlyData* iData);
  // Hands the block over (the slot becomes a relay), unlocked.
  ZYLEarlyData* ReleaseData();

  // Records this slot as inverse early link on every object and component
  // of its block (iLink 1) or takes the links away (0).
  void LinkObjects(int iLink);

 protected:
  // A new slot of this class with this slot's name (and quality).
  virtual ZYLEarlyAttribute* NewOfSameClass(ZYLEarlyData* iData, ZYLEarlySpecAttr* iOwner);
  // Copies the state beside the block from iSource (same class): stamps,
  // applicative infos, value infos (overload bits cleared). Nothing here.
  virtual void CopyStateFrom(ZYLEarlyAttribute*) {}
  // Hooks after a forwarded change: a value of iKind written at iPosition
  // (0: appended), a list of iCount values written, an object moved from
  // the absolute position iFrom to iTo, or taken out of iFrom.
  virtual void AfterWrite(int, int) {}
  virtual void AfterListWrite(int, int) {}
  virtual void AfterMove(int, int, int) {}
  virtual void AfterRemove(int, int) {}
  // Raises the type-mismatch error from this file.
  [[noreturn]] static void Mismatch(int iLine);

  ZYLEarlyData* _data;
  ZYLEarlySpecAttr* _owner;  // not counted

 private:
  // Unlocks the block for the scope of one forwarded change.
  class Unlocked;
  // The absolute position of list position iPosition of iKind, 0 when the
  // block cannot tell.
  int Absolute(int iKind, int iPosition);

  char _name[kNameSize] = {};
};

#endif
