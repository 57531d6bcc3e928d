// The interface of operations: features that declare named inputs and
// outputs (attributes of their own) and hold sub-operations. Answered by
// ZYLSpecOperationExt for operation features (late type "ZYLSpecOperation")
// and by ZYLSpecOpFtrQrv1Ext for ordinary features of the previous
// release's form (late type "ZYLSpecOpDummy"), which mark inputs and
// outputs by quality.
//
// Statuses: S_OK; E_FAIL for a refused declaration or an unknown name;
// E_UNEXPECTED for empty arguments (see each implementation). Lists are new
// and belong to the caller, null when empty; GetInput and GetOutput answer a
// new reference or null.
#ifndef ZYLISpecOperation_h
#define ZYLISpecOperation_h

#include "ZYLDictionary.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecFormula.h"
#include "ZYLUnicodeString.h"

class ZYLISpecOperation;
ZYLDeclareHandler(ZYLISpecOperation);
using ZYLListValZYLISpecAttribute_var = ZYLListVal<ZYLISpecAttribute_var>;
using ZYLListValZYLISpecOperation_var = ZYLListVal<ZYLISpecOperation_var>;

class ZYLISpecOperation : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecOperation);

 public:
  // A list input (iListKind must be tk_list) of element kind iElementKind.
  virtual HRESULT AddInput(const ZYLUnicodeString& iName, int iListKind, int iElementKind) = 0;
  virtual HRESULT AddInput(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName) = 0;
  // A feature input of that type.
  virtual HRESULT AddInput(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName) = 0;
  virtual HRESULT RemoveInput(const ZYLUnicodeString& iName) = 0;
  virtual HRESULT AddOutput(const ZYLUnicodeString& iName, int iListKind, int iElementKind) = 0;
  virtual HRESULT AddOutput(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName) = 0;
  virtual HRESULT AddOutput(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName) = 0;
  virtual HRESULT RemoveOutput(const ZYLUnicodeString& iName) = 0;
  virtual HRESULT AddSubOperation(const ZYLISpecOperation_var& iOperation) = 0;
  virtual HRESULT RemoveSubOperation(const ZYLISpecOperation_var& iOperation) = 0;
  virtual HRESULT SwapSubOperation(const ZYLISpecOperation_var& iFirst, const ZYLISpecOperation_var& iSecond) = 0;
  virtual HRESULT Prereq(const ZYLUnicodeString& iInputName, const ZYLISpecFormula_var& iFormula) = 0;
  virtual HRESULT Prereq(const ZYLISpecAttribute_var& iInput, const ZYLISpecAttribute_var& iAttribute) = 0;
  virtual HRESULT Prereq(const ZYLUnicodeString& iInputName, const ZYLISpecAttribute_var& iAttribute) = 0;
  virtual HRESULT Eval() = 0;
  // Writes the table of outputs and inputs on "SpecLife".
  virtual void Signature(unsigned char iExpanded) = 0;
  // iAll 0: only the inputs without value.
  virtual ZYLListValZYLISpecAttribute_var* ListInputs(unsigned char iAll) = 0;
  virtual ZYLISpecAttribute* GetInput(const ZYLUnicodeString& iName) = 0;
  virtual ZYLListValZYLISpecAttribute_var* ListOutputs() = 0;
  virtual ZYLISpecAttribute* GetOutput(const ZYLUnicodeString& iName) = 0;
  virtual ZYLListValZYLISpecOperation_var* ListSubOperations() = 0;
};

template <class T>
class TIEZYLISpecOperation : public ZYLTie<ZYLISpecOperation, T> {
 public:
  using ZYLTie<ZYLISpecOperation, T>::ZYLTie;
  HRESULT AddInput(const ZYLUnicodeString& n, int k, int e) override { return this->Target()->AddInput(n, k, e); }
  HRESULT AddInput(const ZYLUnicodeString& n, int k, const ZYLUnicodeString& t) override {
    return this->Target()->AddInput(n, k, t);
  }
  HRESULT AddInput(const ZYLUnicodeString& n, const ZYLUnicodeString& t) override {
    return this->Target()->AddInput(n, t);
  }
  HRESULT RemoveInput(const ZYLUnicodeString& n) override { return this->Target()->RemoveInput(n); }
  HRESULT AddOutput(const ZYLUnicodeString& n, int k, int e) override { return this->Target()->AddOutput(n, k, e); }
  HRESULT AddOutput(const ZYLUnicodeString& n, int k, const ZYLUnicodeString& t) override {
    return this->Target()->AddOutput(n, k, t);
  }
  HRESULT AddOutput(const ZYLUnicodeString& n, const ZYLUnicodeString& t) override {
    return this->Target()->AddOutput(n, t);
  }
  HRESULT RemoveOutput(const ZYLUnicodeString& n) override { return this->Target()->RemoveOutput(n); }
  HRESULT AddSubOperation(const ZYLISpecOperation_var& o) override { return this->Target()->AddSubOperation(o); }
  HRESULT RemoveSubOperation(const ZYLISpecOperation_var& o) override {
    return this->Target()->RemoveSubOperation(o);
  }
  HRESULT SwapSubOperation(const ZYLISpecOperation_var& a, const ZYLISpecOperation_var& b) override {
    return this->Target()->SwapSubOperation(a, b);
  }
  HRESULT Prereq(const ZYLUnicodeString& n, const ZYLISpecFormula_var& f) override {
    return this->Target()->Prereq(n, f);
  }
  HRESULT Prereq(const ZYLISpecAttribute_var& i, const ZYLISpecAttribute_var& a) override {
    return this->Target()->Prereq(i, a);
  }
  HRESULT Prereq(const ZYLUnicodeString& n, const ZYLISpecAttribute_var& a) override {
    return this->Target()->Prereq(n, a);
  }
  HRESULT Eval() override { return this->Target()->Eval(); }
  void Signature(unsigned char e) override { this->Target()->Signature(e); }
  ZYLListValZYLISpecAttribute_var* ListInputs(unsigned char a) override { return this->Target()->ListInputs(a); }
  ZYLISpecAttribute* GetInput(const ZYLUnicodeString& n) override { return this->Target()->GetInput(n); }
  ZYLListValZYLISpecAttribute_var* ListOutputs() override { return this->Target()->ListOutputs(); }
  ZYLISpecAttribute* GetOutput(const ZYLUnicodeString& n) override { return this->Target()->GetOutput(n); }
  ZYLListValZYLISpecOperation_var* ListSubOperations() override { return this->Target()->ListSubOperations(); }
};

#endif
