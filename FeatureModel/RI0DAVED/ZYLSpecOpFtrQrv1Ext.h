// ZYLISpecOperation for an ordinary feature of the previous release's form
// (late type "ZYLSpecOpDummy"): inputs and outputs are the feature's
// attributes of quality input (1) and output (2); sub-operations live in
// its list attribute "SubOperations", declared on first need.
//
// Statuses: empty names E_UNEXPECTED; refused declarations and unknown
// names E_FAIL; Eval E_FAIL when the feature's Build fails. Signature does
// nothing.
#ifndef ZYLSpecOpFtrQrv1Ext_h
#define ZYLSpecOpFtrQrv1Ext_h

#include "ZYLISpecOperation.h"

class ZYLSpecObject;
class ZYLSpecAttribute;

class ZYLSpecOpFtrQrv1Ext : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSpecOpFtrQrv1Ext();
  ~ZYLSpecOpFtrQrv1Ext() override;

  HRESULT AddInput(const ZYLUnicodeString& iName, int iListKind, int iElementKind);
  HRESULT AddInput(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName);
  HRESULT AddInput(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName);
  HRESULT RemoveInput(const ZYLUnicodeString& iName);
  HRESULT AddOutput(const ZYLUnicodeString& iName, int iListKind, int iElementKind);
  HRESULT AddOutput(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName);
  HRESULT AddOutput(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName);
  HRESULT RemoveOutput(const ZYLUnicodeString& iName);
  HRESULT AddSubOperation(const ZYLISpecOperation_var& iOperation);
  HRESULT RemoveSubOperation(const ZYLISpecOperation_var& iOperation);
  HRESULT SwapSubOperation(const ZYLISpecOperation_var& iFirst, const ZYLISpecOperation_var& iSecond);
  HRESULT Prereq(const ZYLUnicodeString& iInputName, const ZYLISpecFormula_var& iFormula);
  HRESULT Prereq(const ZYLISpecAttribute_var& iInput, const ZYLISpecAttribute_var& iAttribute);
  HRESULT Prereq(const ZYLUnicodeString& iInputName, const ZYLISpecAttribute_var& iAttribute);
  HRESULT Eval();
  void Signature(unsigned char) {}
  ZYLListValZYLISpecAttribute_var* ListInputs(unsigned char iAll);
  ZYLISpecAttribute* GetInput(const ZYLUnicodeString& iName);
  ZYLListValZYLISpecAttribute_var* ListOutputs();
  ZYLISpecAttribute* GetOutput(const ZYLUnicodeString& iName);
  ZYLListValZYLISpecOperation_var* ListSubOperations();

 private:
  ZYLSpecObject* Feature() const;
  HRESULT Declare(const ZYLUnicodeString& iName, int iKind, int iListKind, const ZYLUnicodeString& iTypeName,
                  int iQuality);
  HRESULT Remove(const ZYLUnicodeString& iName, bool iInput);
  ZYLListValZYLISpecAttribute_var* List(int iQuality, unsigned char iAll);
  ZYLSpecAttribute* Named(const ZYLUnicodeString& iName, bool iInput);

  ZYLUnicodeString _attrName;
  uint32_t _attrKey;
};

#endif
