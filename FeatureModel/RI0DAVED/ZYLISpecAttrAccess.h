// The attribute access of a feature, as other frameworks see it: answered
// by every feature (bound to ZYLSpecObject), each operation forwarded to
// the feature's own (see ZYLSpecObject.h for what they do). Where an
// operation comes in pairs, the key form comes first and the name form
// second; a null key, or a name no level of the feature knows, reads as
// the empty value of its kind and writes nothing. Lists answered by
// pointer are new lists the caller deletes (null when empty, as the
// feature answers them). Errors of the feature (a write of the wrong kind:
// ZYLSpecInputError TypeMismatch) pass through.
#ifndef ZYLISpecAttrAccess_h
#define ZYLISpecAttrAccess_h

#include "ZYLDictionary.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

class ZYLError;
class ZYLSpecAttribute;

using ZYLListValZYLISpecAttrKey_var = ZYLListVal<ZYLISpecAttrKey_var>;

class ZYLISpecAttrAccess : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecAttrAccess);

 public:
  // Keys. GetAttrKey answers a new reference, or null.
  virtual ZYLISpecAttrKey* GetAttrKey(const char* iName) = 0;
  virtual void ListAttrNames(ZYLList<ZYLUnicodeString>& oNames) = 0;
  virtual ZYLListValZYLISpecAttrKey_var* ListAttrKeys(int iQuality = -1) = 0;
  virtual void ListAttrKeys(ZYLListValZYLISpecAttrKey_var& oKeys, int iQuality = -1) = 0;
  virtual int TestAttrName(const char* iName) = 0;
  virtual int TestAttrKey(ZYLISpecAttrKey* iKey) = 0;
  virtual int TestAttributeValue(ZYLISpecAttrKey* iKey) = 0;
  virtual int TestAttributeValue(const char* iName) = 0;
  virtual void UnsetAttributeValue(ZYLISpecAttrKey* iKey) = 0;
  virtual void UnsetAttributeValue(const char* iName) = 0;
  virtual void SetAccess(ZYLISpecAttrKey* iKey, int iAccess) = 0;
  virtual int GetAccess(ZYLISpecAttrKey* iKey) = 0;
  virtual int32_t GetTimeStamp(ZYLISpecAttrKey* iKey) = 0;
  virtual int GetQuality(ZYLISpecAttrKey* iKey) = 0;
  virtual void SetQuality(ZYLISpecAttrKey* iKey, int iQuality) = 0;
  // Writes (position 0: a single value, or an append to a list).
  virtual void SetDouble(ZYLISpecAttrKey* iKey, double iValue, int iPosition = 0) = 0;
  virtual void SetDouble(const char* iName, double iValue, int iPosition = 0) = 0;
  virtual void SetInteger(ZYLISpecAttrKey* iKey, int iValue, int iPosition = 0) = 0;
  virtual void SetInteger(const char* iName, int iValue, int iPosition = 0) = 0;
  virtual void SetBoolean(ZYLISpecAttrKey* iKey, unsigned char iValue, int iPosition = 0) = 0;
  virtual void SetOctet(ZYLISpecAttrKey* iKey, unsigned char iValue, int iPosition = 0) = 0;
  virtual void SetString(ZYLISpecAttrKey* iKey, const ZYLUnicodeString& iValue, int iPosition = 0) = 0;
  virtual void SetString(const char* iName, const ZYLUnicodeString& iValue, int iPosition = 0) = 0;
  virtual void SetSpecObject(ZYLISpecAttrKey* iKey, ZYLISpecObject* iObject, int iPosition = 0) = 0;
  virtual void SetSpecObject(const char* iName, ZYLISpecObject* iObject, int iPosition = 0) = 0;
  virtual void SetExternalObject(ZYLISpecAttrKey* iKey, ZYLBaseUnknown* iObject, int iPosition = 0,
                                 int iDocToSave = 0) = 0;
  virtual void SetExternalObject(const char* iName, ZYLBaseUnknown* iObject, int iPosition = 0,
                                 int iDocToSave = 0) = 0;
  virtual void SetExternalObjectName(ZYLISpecAttrKey* iKey, const _SEQUENCE_octet& iName, int iPosition = 0) = 0;
  virtual void SetExternalObjectName(const char* iName, const _SEQUENCE_octet& iValue, int iPosition = 0) = 0;
  virtual void SetSpecAttribute(ZYLISpecAttrKey* iKey, ZYLISpecObject* iObject, ZYLISpecAttrKey* iAttribute) = 0;
  virtual void SetSpecAttribute(const char* iName, ZYLISpecObject* iObject, const char* iAttribute) = 0;
  // Reads.
  virtual double GetDouble(ZYLISpecAttrKey* iKey, int iPosition = 0) = 0;
  virtual double GetDouble(const char* iName, int iPosition = 0) = 0;
  virtual int GetInteger(ZYLISpecAttrKey* iKey, int iPosition = 0) = 0;
  virtual int GetInteger(const char* iName, int iPosition = 0) = 0;
  virtual unsigned char GetBoolean(ZYLISpecAttrKey* iKey, int iPosition = 0) = 0;
  virtual unsigned char GetBoolean(const char* iName, int iPosition = 0) = 0;
  virtual unsigned char GetOctet(ZYLISpecAttrKey* iKey, int iPosition = 0) = 0;
  virtual unsigned char GetOctet(const char* iName, int iPosition = 0) = 0;
  virtual ZYLUnicodeString GetString(ZYLISpecAttrKey* iKey, int iPosition = 0) = 0;
  virtual ZYLUnicodeString GetString(const char* iName, int iPosition = 0) = 0;
  virtual ZYLISpecObject_var GetSpecObject(ZYLISpecAttrKey* iKey, int iPosition = 0) = 0;
  virtual ZYLISpecObject_var GetSpecObject(const char* iName, int iPosition = 0) = 0;
  virtual ZYLBaseUnknown_var GetExternalObject(ZYLISpecAttrKey* iKey, int iFlavour = 0, int iPosition = 0) = 0;
  virtual ZYLBaseUnknown_var GetExternalObject(const char* iName, int iFlavour = 0, int iPosition = 0) = 0;
  virtual _SEQUENCE_octet GetExternalObjectName(ZYLISpecAttrKey* iKey, int iPosition = 0) = 0;
  virtual _SEQUENCE_octet GetExternalObjectName(const char* iName, int iPosition = 0) = 0;
  // The attribute referred to (its feature in oObject, counted), or null.
  virtual ZYLISpecAttrKey_var GetSpecAttribute(ZYLISpecAttrKey* iKey, ZYLISpecObject_var& oObject) = 0;
  virtual ZYLISpecAttrKey_var GetSpecAttribute(const char* iName, ZYLISpecObject_var& oObject) = 0;
  virtual void SetError(ZYLISpecAttrKey* iKey, ZYLError* iError) = 0;
  virtual void SetError(const char* iName, ZYLError* iError) = 0;
  virtual ZYLError* GetError(ZYLISpecAttrKey* iKey) = 0;
  virtual ZYLError* GetError(const char* iName) = 0;
  // Whole lists.
  virtual void SetListInteger(ZYLISpecAttrKey* iKey, const ZYLList<int>& iValues) = 0;
  virtual void SetListInteger(const char* iName, const ZYLList<int>& iValues) = 0;
  virtual void SetListDouble(ZYLISpecAttrKey* iKey, const ZYLList<double>& iValues) = 0;
  virtual void SetListDouble(const char* iName, const ZYLList<double>& iValues) = 0;
  virtual void SetListString(ZYLISpecAttrKey* iKey, const ZYLList<ZYLUnicodeString>& iValues) = 0;
  virtual void SetListString(const char* iName, const ZYLList<ZYLUnicodeString>& iValues) = 0;
  virtual void SetListOctet(ZYLISpecAttrKey* iKey, const _SEQUENCE_octet& iValues) = 0;
  virtual ZYLList<int>* GetListInteger(ZYLISpecAttrKey* iKey) = 0;
  virtual ZYLList<int>* GetListInteger(const char* iName) = 0;
  virtual ZYLList<double>* GetListDouble(ZYLISpecAttrKey* iKey) = 0;
  virtual ZYLList<double>* GetListDouble(const char* iName) = 0;
  virtual ZYLList<ZYLUnicodeString>* GetListString(ZYLISpecAttrKey* iKey) = 0;
  virtual ZYLList<ZYLUnicodeString>* GetListString(const char* iName) = 0;
  virtual _SEQUENCE_octet* GetListOctet(ZYLISpecAttrKey* iKey) = 0;
  virtual int TestFinalAttributeValue(ZYLISpecAttrKey* iKey) = 0;
  virtual int TestFinalAttributeValue(const char* iName) = 0;
  virtual ZYLISpecAttrKey_var GetFinalSpecAttribute(ZYLISpecAttrKey* iKey, ZYLISpecObject_var& oObject) = 0;
  virtual ZYLISpecAttrKey_var GetFinalSpecAttribute(const char* iName, ZYLISpecObject_var& oObject) = 0;
  // Formulas belong to the knowledge frameworks, which features here do
  // not carry: SetFormula answers E_NOTIMPL, GetFormula null.
  virtual HRESULT SetFormula(ZYLISpecAttrKey* iKey, ZYLBaseUnknown* iFormula) = 0;
  virtual ZYLBaseUnknown_var GetFormula(ZYLISpecAttrKey* iKey) = 0;
  // Lists, positions 1..size.
  virtual int GetListSize(ZYLISpecAttrKey* iKey) = 0;
  virtual int GetListSize(const char* iName) = 0;
  virtual int GetListType(ZYLISpecAttrKey* iKey) = 0;
  virtual int GetListType(const char* iName) = 0;
  virtual void RemovePosition(ZYLISpecAttrKey* iKey, int iPosition) = 0;
  virtual void RemovePosition(const char* iName, int iPosition) = 0;
  virtual void RemoveAll(ZYLISpecAttrKey* iKey) = 0;
  virtual void RemoveAll(const char* iName) = 0;
  virtual int GetPosition(ZYLISpecAttrKey* iKey, ZYLISpecObject* iObject) = 0;
  virtual int GetPosition(const char* iName, ZYLISpecObject* iObject) = 0;
  virtual void RemoveSpecObject(ZYLISpecAttrKey* iKey, ZYLISpecObject* iObject) = 0;
  virtual void RemoveSpecObject(const char* iName, ZYLISpecObject* iObject) = 0;
  virtual int ChangePosition(ZYLISpecAttrKey* iKey, ZYLISpecObject* iObject, int iNewPosition) = 0;
  virtual int ChangePosition(const char* iName, ZYLISpecObject* iObject, int iNewPosition) = 0;
  // The held features answering an interface (by identifier), or of a
  // type (by late type name).
  virtual ZYLListValZYLBaseUnknown_var* ListSpecObjects(ZYLISpecAttrKey* iKey, const IID& iIID) = 0;
  virtual ZYLListValZYLBaseUnknown_var* ListSpecObjects(const char* iName, const IID& iIID) = 0;
  virtual ZYLListValZYLBaseUnknown_var* ListSpecObjects(ZYLISpecAttrKey* iKey, const char* iTypeName) = 0;
  virtual ZYLListValZYLBaseUnknown_var* ListSpecObjects(const char* iName, const char* iTypeName) = 0;
  // The list cursor.
  virtual void Beginning(ZYLISpecAttrKey* iKey) = 0;
  virtual void Beginning(const char* iName) = 0;
  virtual void End(ZYLISpecAttrKey* iKey) = 0;
  virtual void End(const char* iName) = 0;
  virtual int Next(ZYLISpecAttrKey* iKey) = 0;
  virtual int Next(const char* iName) = 0;
  virtual int Previous(ZYLISpecAttrKey* iKey) = 0;
  virtual int Previous(const char* iName) = 0;
  virtual void SetCurrentPosition(ZYLISpecAttrKey* iKey, ZYLISpecObject* iObject) = 0;
  virtual void SetCurrentPosition(const char* iName, ZYLISpecObject* iObject) = 0;
  virtual int InsertBeforeCurrent(ZYLISpecAttrKey* iKey, ZYLISpecObject* iObject) = 0;
  virtual int InsertBeforeCurrent(const char* iName, ZYLISpecObject* iObject) = 0;
  virtual int InsertAfterCurrent(ZYLISpecAttrKey* iKey, ZYLISpecObject* iObject) = 0;
  virtual int InsertAfterCurrent(const char* iName, ZYLISpecObject* iObject) = 0;
  virtual void RemoveCurrent(ZYLISpecAttrKey* iKey) = 0;
  virtual void RemoveCurrent(const char* iName) = 0;
  virtual ZYLUnicodeString IsOfType(ZYLISpecAttrKey* iKey) = 0;
  virtual ZYLUnicodeString IsOfType(const char* iName) = 0;
  virtual void Synchronize() = 0;
  virtual void SynchronizeAllInstances() = 0;
  virtual ZYLUnicodeString DumpValue(ZYLISpecAttrKey* iKey) = 0;
  // The literal of a key as its interface iIID (a new reference), or null.
  virtual ZYLBaseUnknown* GetLiteral(ZYLISpecAttrKey* iKey, const IID& iIID) = 0;
  virtual ZYLListValZYLBaseUnknown_var* ListPointingObjects(const char* iInterfaceName) = 0;
};
ZYLDeclareHandler(ZYLISpecAttrAccess);

// The forwarder to a feature (ZYLSpecObject); defined in
// ZYLISpecAttrAccess.cpp, which binds it.
template <class T>
class TIEZYLISpecAttrAccess;

#endif
