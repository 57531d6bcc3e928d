// User features: ZYLISpecUF for every feature (data extension of the late
// type "ZYLSpecObject"). A user feature's parameters are attributes added to
// the feature itself; its behaviour is the operation feature held by its
// attribute "Operation" (and an optional presentation feature by
// "Presentation").
//
// Parameters: AddParameter declares an attribute whose quality comes from
// the user-access mask (ZYLUFParameterOutput wins over ZYLUFParameterInput;
// one of them is required) and stores the whole mask as its user access;
// ZYLUFParameterHidden keeps GetParameter from answering it. A parameter may
// carry a query cluster (ZYLQueryCluster.h) that arguments must satisfy.
// Declaring marks the feature as a user feature (it carries attribute
// definitions of its own).
//
// InstanciateUF: the instance is removed again and null answered whenever
// its parameters cannot be initialised from the arguments (any failure,
// including an error raised while doing so), so no half-made feature stays.
//
// Statuses: E_UNEXPECTED for missing arguments (empty name, mask without
// quality bit, no operation); E_FAIL for declarations the kind refuses, an
// unknown parameter to remove, an argument that fails its cluster; otherwise
// the status of the assignment or operation run. A ZYLError raised while a
// parameter is declared gives E_FAIL and is discarded; other errors pass.
// Traces on "SpecUF" while it is on.
// Lifetime: the extension keeps no data; the name keys are computed once per
// process.
#ifndef ZYLSpecUFExt_h
#define ZYLSpecUFExt_h

#include "ZYLISpecUF.h"

class ZYLSpecObject;
class ZYLSpecAttribute;

// Bits of a parameter's user-access mask.
enum ZYLUFParameterMask : unsigned long {
  ZYLUFParameterHidden = 0x01,
  ZYLUFParameterInput = 0x40,
  ZYLUFParameterOutput = 0x80,
};

// The names of user features and of the dialog-feature catalog.
extern const ZYLUnicodeString strUFOperationName;     // "Operation"
extern const ZYLUnicodeString strUFOperationType;     // "ZYLSpecOperation"
extern const ZYLUnicodeString strUFPresentationName;  // "Presentation"
extern const ZYLUnicodeString strUFPresentationType;  // "UFPresentation"
extern const ZYLUnicodeString strDfCatalog;           // "DialogFeatures.feat"
extern const ZYLUnicodeString strDfObjectSU;
extern const ZYLUnicodeString strDfComponentSU;
extern const ZYLUnicodeString strDfMenuSU;
extern const ZYLUnicodeString strDfLayoutSU;
extern const ZYLUnicodeString strDfButtonSU;
extern const ZYLUnicodeString strDfEditorSU;
extern const ZYLUnicodeString strDfNavigatorSU;
extern const ZYLUnicodeString strDfListSU;
extern const ZYLUnicodeString strDfContainerSU;
extern const ZYLUnicodeString strDfFrameSU;
extern const ZYLUnicodeString strDfCptrBlockSU;
extern const ZYLUnicodeString strDfWindowSU;
extern const ZYLUnicodeString strDfCellSU;  // "CellStartUp"

class ZYLSpecUFExt : public ZYLBaseUnknown, public ZYLSpecUFParameters {
  ZYLDeclareClass;

 public:
  ZYLSpecUFExt();
  ~ZYLSpecUFExt() override;

  // The feature held by "Presentation" (a new reference), null when unset.
  ZYLISpecObject* GetPresentation();
  // A new instance of the feature named iName in iContainer (null: the
  // feature's), its parameters set from iArguments; null on any failure
  // (the instance is then removed). iFlag is not used.
  ZYLISpecUF* InstanciateUF(ZYLListValZYLISpecArgument_var* iArguments, const ZYLUnicodeString& iName,
                            const ZYLHandler<ZYLIContainer>& iContainer, unsigned char iFlag);
  // The feature held by "Operation" as an operation (a new reference), or null.
  ZYLISpecOperation* GetOperation();
  // InitOperation, then the operation's Eval and each sub-operation's in
  // order, stopping at the first failure: the last status.
  HRESULT LaunchOperation(ZYLListValZYLISpecArgument_var* iArguments);
  // Unsets every output of the operation.
  HRESULT ResetOperation();
  // Each argument's value is given to the last input of the operation
  // (iOperation, else the user feature's) named as the argument's operand,
  // stopping at the first failure; arguments without inputs: E_FAIL.
  HRESULT InitOperation(ZYLListValZYLISpecArgument_var* iArguments, ZYLISpecOperation* iOperation);
  // A list parameter (iKind must be tk_list) of element kind iElementKind.
  HRESULT AddParameter(const ZYLUnicodeString& iName, unsigned long iMask, int iKind, int iElementKind);
  HRESULT AddParameter(const ZYLUnicodeString& iName, unsigned long iMask, int iKind,
                       const ZYLUnicodeString& iTypeName, const char* iClusterId);
  HRESULT RemoveParameter(const ZYLUnicodeString& iName);
  // A new reference, null when unknown or hidden.
  ZYLISpecAttribute* GetParameter(const ZYLUnicodeString& iName);
  // The attributes whose user access shares a bit with iAccessMask, in the
  // reverse of the feature's listing order: a new list, null when none.
  ZYLListValZYLISpecAttribute_var* ListParameters(unsigned long iAccessMask);
  // Each argument's value given to the parameter named as its operand
  // (unknown names skipped), stopping at the first failure.
  HRESULT InitParameters(ZYLListValZYLISpecArgument_var* iArguments) override;

 private:
  ZYLSpecObject* Feature() const;
  // The feature held by the attribute of that name key, or null.
  ZYLSpecObject* HeldFeature(uint32_t iNameKey) const;
  HRESULT Declare(const ZYLUnicodeString& iName, unsigned long iMask, int iKind, int iListKind,
                  const ZYLUnicodeString& iTypeName, const char* iClusterId);
  HRESULT InitParameter(ZYLISpecArgument* iArgument);
};

#endif
