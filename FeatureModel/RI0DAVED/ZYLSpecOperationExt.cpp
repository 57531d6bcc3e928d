/*
 * Forwards each call made through ZYLISpecOperation to the operation feature this extension sits
 * on. Operation() fetches that feature anew for each call, and the macro below it turns a missing
 * one into the method's own failure value. Names are resolved to attributes before the
 * implementation is asked to act, and attributes or features coming back are converted to
 * interfaces. Where a method tests its handlers or names, it does so before looking for the
 * feature, so a bad argument decides the status first.
 */
#include "ZYLSpecOperationExt.h"

#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecOperation.h"

#include <memory>

ZYLImplementClass(ZYLSpecOperationExt, ZYLSpecObjectExt, ZYLDataExtension, "ZYLSpecOperation", "FeatureModeler");
ZYLDefineInterface(ZYLISpecOperation, {0x0a15f0e1, 0x0015, 0x4c15, {0x8f, 0x15, 0x00, 0x00, 0x00, 0x00, 0x15, 0x02}});
ZYLBindInterface(ZYLISpecOperation, ZYLSpecOperationExt);

ZYLSpecOperationExt::ZYLSpecOperationExt() = default;
ZYLSpecOperationExt::~ZYLSpecOperationExt() = default;

// Null when the object behind GetImpl(0) is missing or is not a ZYLSpecOperation, so callers test
// the result before using it.
ZYLSpecOperation* ZYLSpecOperationExt::Operation() const { return dynamic_cast<ZYLSpecOperation*>(GetImpl(0)); }

// Declares the local "operation" in the calling method, so it can stand only once in a scope and
// as a full statement. The last return has no semicolon because the call supplies it.
#define ZYLOperationOrFail(iFailure)      \
  ZYLSpecOperation* operation = Operation(); \
  if (!operation) return iFailure

// The three overloads differ in how the type is told: list kind and element kind, kind and type
// name, or type name alone. Each one goes to the overload of the same shape in the implementation,
// whose status comes back unchanged.
HRESULT ZYLSpecOperationExt::AddInput(const ZYLUnicodeString& iName, int iListKind, int iElementKind) {
  ZYLOperationOrFail(E_FAIL);
  return operation->AddInput(iName, iListKind, iElementKind);
}

HRESULT ZYLSpecOperationExt::AddInput(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName) {
  ZYLOperationOrFail(E_FAIL);
  return operation->AddInput(iName, iKind, iTypeName);
}

HRESULT ZYLSpecOperationExt::AddInput(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName) {
  ZYLOperationOrFail(E_FAIL);
  return operation->AddInput(iName, iTypeName);
}

HRESULT ZYLSpecOperationExt::AddOutput(const ZYLUnicodeString& iName, int iListKind, int iElementKind) {
  ZYLOperationOrFail(E_FAIL);
  return operation->AddOutput(iName, iListKind, iElementKind);
}

HRESULT ZYLSpecOperationExt::AddOutput(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName) {
  ZYLOperationOrFail(E_FAIL);
  return operation->AddOutput(iName, iKind, iTypeName);
}

HRESULT ZYLSpecOperationExt::AddOutput(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName) {
  ZYLOperationOrFail(E_FAIL);
  return operation->AddOutput(iName, iTypeName);
}

// The implementation removes by attribute pointer, so the name is looked up first and an unknown
// name never reaches it.
HRESULT ZYLSpecOperationExt::RemoveInput(const ZYLUnicodeString& iName) {
  ZYLOperationOrFail(E_FAIL);
  ZYLSpecAttribute* input = operation->GetInput(iName);
  return input ? operation->RemoveInput(input) : E_FAIL;
}

HRESULT ZYLSpecOperationExt::RemoveOutput(const ZYLUnicodeString& iName) {
  // Tested before the feature is fetched: an empty name gives E_UNEXPECTED even when there is no
  // operation, while an unknown name gives E_FAIL.
  if (iName.IsEmpty()) return E_UNEXPECTED;
  ZYLOperationOrFail(E_FAIL);
  ZYLSpecAttribute* output = operation->GetOutput(iName);
  return output ? operation->RemoveOutput(output) : E_FAIL;
}

HRESULT ZYLSpecOperationExt::AddSubOperation(const ZYLISpecOperation_var& iOperation) {
  if (!iOperation) return E_UNEXPECTED;
  ZYLOperationOrFail(E_FAIL);
  return operation->AddSubOperation(iOperation);
}

HRESULT ZYLSpecOperationExt::RemoveSubOperation(const ZYLISpecOperation_var& iOperation) {
  if (!iOperation) return E_UNEXPECTED;
  ZYLOperationOrFail(E_FAIL);
  return operation->RemoveSubOperation(iOperation);
}

HRESULT ZYLSpecOperationExt::SwapSubOperation(const ZYLISpecOperation_var& iFirst,
                                              const ZYLISpecOperation_var& iSecond) {
  // Both handlers are needed for an exchange, so one empty handler refuses the call before the
  // implementation sees either.
  if (!iFirst || !iSecond) return E_UNEXPECTED;
  ZYLOperationOrFail(E_FAIL);
  return operation->SwapSubOperation(iFirst, iSecond);
}

namespace {
// Applies iPrereq to every input of that name: the last status, S_OK when
// none matches.
template <class Apply>
HRESULT EveryInputNamed(ZYLSpecOperation* iOperation, const ZYLUnicodeString& iName, Apply iPrereq) {
  // The unique_ptr deletes the list on every way out, including an exception thrown by iPrereq.
  std::unique_ptr<ZYLListPtrZYLSpecRoot> inputs(iOperation->ListInputs(1));
  // Each match overwrites the status and the loop goes on after a failure: two matching inputs
  // answering E_FAIL then S_OK give S_OK. A null list gives S_OK too.
  HRESULT status = S_OK;
  if (inputs)
    for (ZYLSpecRoot* member : *inputs)
      if (auto* input = dynamic_cast<ZYLSpecAttribute*>(member); input && input->GetName().Std() == iName.Std())
        status = iPrereq(input);
  return status;
}
}  // namespace

HRESULT ZYLSpecOperationExt::Prereq(const ZYLUnicodeString& iInputName, const ZYLISpecFormula_var& iFormula) {
  if (iInputName.IsEmpty()) return E_FAIL;
  ZYLOperationOrFail(E_FAIL);
  // The lambda captures by reference, which holds because EveryInputNamed calls it before
  // returning and does not keep it. The formula is passed on untested.
  return EveryInputNamed(operation, iInputName,
                         [&](ZYLSpecAttribute* iInput) { return operation->Prereq(iInput, iFormula); });
}

HRESULT ZYLSpecOperationExt::Prereq(const ZYLUnicodeString& iInputName, const ZYLISpecAttribute_var& iAttribute) {
  if (iInputName.IsEmpty()) return E_FAIL;
  ZYLOperationOrFail(E_FAIL);
  return EveryInputNamed(operation, iInputName,
                         [&](ZYLSpecAttribute* iInput) { return operation->Prereq(iInput, iAttribute); });
}

HRESULT ZYLSpecOperationExt::Prereq(const ZYLISpecAttribute_var& iInput, const ZYLISpecAttribute_var& iAttribute) {
  if (!iInput) return E_UNEXPECTED;
  ZYLOperationOrFail(E_FAIL);
  // The cast gives null when the implementation behind the handler is of another class, and that
  // null is passed on as the input.
  return operation->Prereq(dynamic_cast<ZYLSpecAttribute*>(iInput->GetImpl(0)), iAttribute);
}

HRESULT ZYLSpecOperationExt::Eval() {
  ZYLOperationOrFail(E_FAIL);
  return operation->Eval();
}

void ZYLSpecOperationExt::Signature(unsigned char iExpanded) {
  // There is no status to return here, so without an operation the call does nothing.
  if (ZYLSpecOperation* operation = Operation()) operation->Signature(iExpanded);
}

ZYLListValZYLISpecAttribute_var* ZYLSpecOperationExt::ListInputs(unsigned char iAll) {
  ZYLOperationOrFail(nullptr);
  return ZYLSpecOperation::ToInterfaces(operation->ListInputs(iAll));
}

ZYLListValZYLISpecAttribute_var* ZYLSpecOperationExt::ListOutputs() {
  ZYLOperationOrFail(nullptr);
  return ZYLSpecOperation::ToInterfaces(operation->ListOutputs());
}

ZYLISpecAttribute* ZYLSpecOperationExt::GetInput(const ZYLUnicodeString& iName) {
  ZYLOperationOrFail(nullptr);
  return ZYLSpecOperation::ToInterface(operation->GetInput(iName));
}

ZYLISpecAttribute* ZYLSpecOperationExt::GetOutput(const ZYLUnicodeString& iName) {
  ZYLOperationOrFail(nullptr);
  return ZYLSpecOperation::ToInterface(operation->GetOutput(iName));
}

ZYLListValZYLISpecOperation_var* ZYLSpecOperationExt::ListSubOperations() {
  ZYLOperationOrFail(nullptr);
  std::unique_ptr<ZYLListPtrZYLSpecRoot> subs(operation->ListSubOperations());
  // Null means no operation or no list from the implementation; an existing but empty list gives a
  // new empty list.
  if (!subs) return nullptr;
  // Made with new and handed to the caller, who has to delete it. A sub-operation that gives no
  // ZYLISpecOperation is left out, so positions here may differ from those in the implementation's
  // list.
  auto* result = new ZYLListValZYLISpecOperation_var;
  for (ZYLSpecRoot* sub : *subs)
    if (ZYLISpecOperation_var handler{sub}) result->Append(handler);
  return result;
}
