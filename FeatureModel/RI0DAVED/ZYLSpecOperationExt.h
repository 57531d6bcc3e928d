// The interface ZYLISpecOperation of operation features (late type
// "ZYLSpecOperation"): every operation goes to the ZYLSpecOperation it
// extends, names are turned into its attributes and its lists into
// interface lists. It keeps no data of its own.
//
// Statuses beyond the implementation's: RemoveInput/RemoveOutput of a name
// no input/output has E_FAIL (a null output name E_UNEXPECTED);
// AddSubOperation/RemoveSubOperation with an empty handler and
// SwapSubOperation with either empty E_UNEXPECTED; Prereq by name: E_FAIL
// for an empty name, else the status of the last input of that name (S_OK
// when none).
#ifndef ZYLSpecOperationExt_h
#define ZYLSpecOperationExt_h

#include "ZYLISpecOperation.h"
#include "ZYLSpecObjectExt.h"

class ZYLSpecOperation;

class ZYLSpecOperationExt : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLSpecOperationExt();
  ~ZYLSpecOperationExt() override;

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
  void Signature(unsigned char iExpanded);
  ZYLListValZYLISpecAttribute_var* ListInputs(unsigned char iAll);
  ZYLISpecAttribute* GetInput(const ZYLUnicodeString& iName);
  ZYLListValZYLISpecAttribute_var* ListOutputs();
  ZYLISpecAttribute* GetOutput(const ZYLUnicodeString& iName);
  ZYLListValZYLISpecOperation_var* ListSubOperations();

 private:
  ZYLSpecOperation* Operation() const;
};

#endif
