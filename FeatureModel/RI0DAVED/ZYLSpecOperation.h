// The operation feature: a feature that declares inputs and outputs
// (attributes of its own, marked as such) and holds sub-operations as
// components of its list attribute "SubOperations". Its interface
// ZYLISpecOperation is answered by ZYLSpecOperationExt, bound to the late
// type "ZYLSpecOperation" from which every operation startup's own late
// type derives.
//
// Layout after the feature's: the list of input attributes and the list of
// output attributes declared here (owned lists, attributes not counted),
// which serve removal and the feature stream; listings select attributes
// by their marks.
//
// Failures: declarations refused by the feature (a name in use, a kind the
// form does not take) answer E_FAIL; Signature raises ZYLSpecInputError
// TypeMismatch for an attribute of a kind it cannot show.
// Lifetime: an ordinary feature, held by its container.
#ifndef ZYLSpecOperation_h
#define ZYLSpecOperation_h

#include "ZYLISpecOperation.h"
#include "ZYLSpecList.h"
#include "ZYLSpecObject.h"

class ZYLSpecOperation : public ZYLSpecObject {
  ZYLDeclareLateTypedClass;

 public:
  // A new operation startup (iSuperType may be null); none of the
  // supertype's components is copied. The container holds it.
  static ZYLSpecOperation* CreateStartUp(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                         ZYLFeatContainer* iContainer, ZYLSpecOperation* iSuperType = nullptr);
  ZYLSpecObject* Instanciate(const ZYLUnicodeString& iName = ZYLUnicodeString(),
                             ZYLFeatContainer* iContainer = nullptr, int iDocToSave = 0) override;
  // The name key of "SubOperations".
  static uint32_t _attr_operation_key;

  HRESULT AddInput(const ZYLUnicodeString& iName, int iListKind, int iElementKind);
  HRESULT AddInput(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName);
  HRESULT AddInput(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName);
  HRESULT RemoveInput(ZYLSpecAttribute* iInput);
  HRESULT AddOutput(const ZYLUnicodeString& iName, int iListKind, int iElementKind);
  HRESULT AddOutput(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName);
  HRESULT AddOutput(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName);
  HRESULT RemoveOutput(ZYLSpecAttribute* iOutput);
  HRESULT AddSubOperation(const ZYLISpecOperation_var& iOperation);
  HRESULT RemoveSubOperation(const ZYLISpecOperation_var& iOperation);
  HRESULT SwapSubOperation(const ZYLISpecOperation_var& iFirst, const ZYLISpecOperation_var& iSecond);
  // The input receives its value from elsewhere: a formula, or a reference
  // to another attribute (only an input still without value, of the same
  // declared type name). A non-input: S_OK, nothing done.
  HRESULT Prereq(ZYLSpecAttribute* iInput, const ZYLISpecFormula_var& iFormula);
  HRESULT Prereq(ZYLSpecAttribute* iInput, const ZYLISpecAttribute_var& iAttribute);
  // E_UNEXPECTED: operation classes evaluate by their own override.
  virtual HRESULT Eval();
  void Signature(unsigned char iExpanded);

  // The marked inputs (iAll 0: without value) in attribute order, then each
  // sub-operation's: a new list, null when empty.
  ZYLListPtrZYLSpecRoot* ListInputs(unsigned char iAll);
  ZYLListPtrZYLSpecRoot* ListOutputs();
  // The sub-operations in list order: a new list, null when none.
  ZYLListPtrZYLSpecRoot* ListSubOperations();
  // The first input (output) of that name; not counted; null when none.
  ZYLSpecAttribute* GetInput(const ZYLUnicodeString& iName);
  ZYLSpecAttribute* GetOutput(const ZYLUnicodeString& iName);

  // For the feature stream.
  ZYLListPtrZYLSpecRoot* GetInputsPtr() const { return _inputs; }
  ZYLListPtrZYLSpecRoot* GetOutputsPtr() const { return _outputs; }
  // Takes both lists (either may be null).
  void SetOperationDatas(ZYLListPtrZYLSpecRoot* iInputs, ZYLListPtrZYLSpecRoot* iOutputs);
  // For the stream reader: an empty operation numbered iNumber in the
  // container (whose table holds that slot), completed like any feature
  // read and by SetOperationDatas. The container holds it.
  static ZYLSpecOperation* CreateForLoad(ZYLFeatContainer* iContainer, int32_t iNumber);

  // The operation of a feature (its implementation), or null.
  static ZYLSpecOperation* From(ZYLBaseUnknown* iObject);
  // The declaration of the (name, kind, type name) forms of AddInput and
  // AddOutput, shared with the previous release's operations: kind and list
  // element kind, or false when the form refuses the pair.
  static bool KindsOfForm(int iKind, const ZYLUnicodeString& iTypeName, int& oKind, int& oListKind);
  // The attributes of a list as new interface handlers (null entries
  // skipped); deletes iList. Null when nothing is left.
  static ZYLListValZYLISpecAttribute_var* ToInterfaces(ZYLListPtrZYLSpecRoot* iList);
  // One attribute as a new interface reference (null for null).
  static ZYLISpecAttribute* ToInterface(ZYLSpecAttribute* iAttribute);
  // The type text Signature shows for an attribute; raises TypeMismatch for
  // a kind it cannot show.
  static ZYLUnicodeString SignatureType(const ZYLSpecAttribute* iAttribute);

 protected:
  ZYLSpecOperation(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType, ZYLFeatContainer* iContainer,
                   ZYLSpecObject* iSuperType, ZYLSpecObject* iStartUp, ZYLSpecObject* iReference);
  ~ZYLSpecOperation() override;
  ZYLSpecOperation(ZYLFeatContainer* iContainer, int32_t iNumber);

 private:
  // Declares the attribute (neutral quality), marks it as an input or an
  // output and appends it to that list: S_OK, or E_FAIL when the feature
  // refuses the declaration.
  HRESULT Declare(const ZYLUnicodeString& iName, int iKind, int iListKind, const ZYLUnicodeString& iTypeName,
                  bool iInput);
  HRESULT Remove(ZYLSpecAttribute* iAttribute, bool iInput);
  ZYLListPtrZYLSpecRoot* List(bool iInput, unsigned char iAll);
  ZYLSpecAttribute* SubOperationsKey() const;

  ZYLListPtrZYLSpecRoot* _inputs = nullptr;
  ZYLListPtrZYLSpecRoot* _outputs = nullptr;
};

#endif
