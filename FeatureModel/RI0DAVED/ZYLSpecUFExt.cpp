/*
 * Gives a feature named parameters and an operation to run on them. Parameters are attributes of
 * the feature itself, so calls begin by finding the feature or something it holds, and a missing
 * one ends them early. Declare adds an attribute, GetParameter finds it by name, and
 * InitParameters carries argument values into it. InitOperation does the same for the inputs of
 * the held operation, which LaunchOperation then evaluates. InstanciateUF makes a new instance,
 * fills its parameters through the instance's own extension, and takes the instance away again
 * when that fails.
 */
#include "ZYLSpecUFExt.h"

#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLIAny.h"
#include "ZYLMetaClass.h"
#include "ZYLQueryCluster.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecOperation.h"
#include "ZYLSpecTraces.h"

#include <memory>

ZYLImplementClass(ZYLSpecUFExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLSpecObject", "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLISpecUF, ZYLSpecUFExt);

const ZYLUnicodeString strUFOperationName("Operation");
const ZYLUnicodeString strUFOperationType("ZYLSpecOperation");
const ZYLUnicodeString strUFPresentationName("Presentation");
const ZYLUnicodeString strUFPresentationType("UFPresentation");
const ZYLUnicodeString strDfCatalog("DialogFeatures.feat");
const ZYLUnicodeString strDfObjectSU("DfObjectSU");
const ZYLUnicodeString strDfComponentSU("DfComponentSU");
const ZYLUnicodeString strDfMenuSU("DfMenuSU");
const ZYLUnicodeString strDfLayoutSU("DfLayoutSU");
const ZYLUnicodeString strDfButtonSU("DfButtonSU");
const ZYLUnicodeString strDfEditorSU("DfEditorSU");
const ZYLUnicodeString strDfNavigatorSU("DfNavigatorSU");
const ZYLUnicodeString strDfListSU("DfListSU");
const ZYLUnicodeString strDfContainerSU("DfContainerSU");
const ZYLUnicodeString strDfFrameSU("DfFrameSU");
const ZYLUnicodeString strDfCptrBlockSU("DfCptrBlockSU");
const ZYLUnicodeString strDfWindowSU("DfWindowSU");
const ZYLUnicodeString strDfCellSU("CellStartUp");

namespace {

// The key is computed on the first call and then reused. The literal is written out here instead
// of read from strUFOperationName, so the result does not depend on that constant being
// constructed already; a change of the name has to be made in both places.
uint32_t OperationKey() {
  static const uint32_t key = ZYLSpecNamed::NameKey(ZYLUnicodeString("Operation"));
  return key;
}
uint32_t PresentationKey() {
  static const uint32_t key = ZYLSpecNamed::NameKey(ZYLUnicodeString("Presentation"));
  return key;
}

bool UFTraceOn() { return ZYLSpecTraceOn(ZYLSpecChannel::UF) != 0; }
ZYLTrace& UFTrace() { return ZYLSpecTrace(ZYLSpecChannel::UF); }

// A feature made by InstanciateUF: removed again when it goes out of scope
// before being kept.
class HalfMadeFeature {
 public:
  explicit HalfMadeFeature(ZYLSpecObject* iFeature) : _feature(iFeature) {}
  ~HalfMadeFeature() {
    // Null after Keep, so a finished feature is left alone.
    if (!_feature) return;
    _feature->remove();
    _feature->PhysicalRemove();
  }
  // Two guards on one feature would remove it twice, so copying is ruled out.
  HalfMadeFeature(const HalfMadeFeature&) = delete;
  HalfMadeFeature& operator=(const HalfMadeFeature&) = delete;
  void Keep() { _feature = nullptr; }

 private:
  ZYLSpecObject* _feature;
};

// The value of an argument (a new reference, or null).
ZYLBaseUnknown_var ValueOf(ZYLISpecArgument* iArgument) {
  return ZYLBaseUnknown_var(iArgument->GetValue(), ZYLAdopt);
}

// iTarget (answering ZYLIAny) takes iValue.
HRESULT Assign(ZYLBaseUnknown* iTarget, ZYLBaseUnknown* iValue) {
  // A null iValue gets through and reaches Set as null. A value that exists but does not answer
  // ZYLIAny is refused before Set, because its empty handler would otherwise look just like that
  // null.
  ZYLIAny_var target(iTarget);
  if (!target) return E_FAIL;
  ZYLIAny_var value(iValue);
  if (iValue && !value) return E_FAIL;
  return target->Set(value.Get());
}

}  // namespace

ZYLSpecUFExt::ZYLSpecUFExt() = default;
ZYLSpecUFExt::~ZYLSpecUFExt() = default;

// Null when the object behind implementation 0 is not a ZYLSpecObject; callers test for it before
// use.
ZYLSpecObject* ZYLSpecUFExt::Feature() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

// Gives a plain pointer without adding a reference; GetPresentation and GetOperation turn it into
// a counted one with QueryInterface. An attribute that exists but has no value is sorted out
// before it is read, so it answers null just as a missing attribute does.
ZYLSpecObject* ZYLSpecUFExt::HeldFeature(uint32_t iNameKey) const {
  ZYLSpecObject* feature = Feature();
  ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(iNameKey) : nullptr;
  if (!key || !feature->TestAttributeValue(key)) return nullptr;
  return feature->GetSpecObject(key);
}

ZYLISpecObject* ZYLSpecUFExt::GetPresentation() {
  ZYLSpecObject* presentation = HeldFeature(PresentationKey());
  if (!presentation) return nullptr;
  // The status of the query is not looked at: the answer rests on this pointer alone, which
  // therefore has to start as null.
  void* out = nullptr;
  presentation->QueryInterface(IID_ZYLISpecObject, &out);
  return static_cast<ZYLISpecObject*>(out);
}

ZYLISpecOperation* ZYLSpecUFExt::GetOperation() {
  ZYLSpecObject* operation = HeldFeature(OperationKey());
  if (!operation) return nullptr;
  void* out = nullptr;
  operation->QueryInterface(IID_ZYLISpecOperation, &out);
  return static_cast<ZYLISpecOperation*>(out);
}

ZYLISpecUF* ZYLSpecUFExt::InstanciateUF(ZYLListValZYLISpecArgument_var* iArguments, const ZYLUnicodeString& iName,
                                        const ZYLHandler<ZYLIContainer>& iContainer, unsigned char) {
  ZYLSpecObject* feature = Feature();
  if (!feature) return nullptr;
  ZYLFeatContainer* container = nullptr;
  if (iContainer) {
    // A container that was given but is no feature container ends the call. Passing null on
    // instead would quietly create the instance in the default place.
    container = ZYLSpecFeatContainerOf(iContainer.Get());
    if (!container) return nullptr;
  }
  ZYLSpecObject* instance = nullptr;
  try {
    instance = feature->Instanciate(iName, container);
  } catch (ZYLErrorException&) {
    return nullptr;
  }
  if (!instance) return nullptr;
  // From here each early return removes the instance. The guard is declared before userFeature and
  // so destroyed after it: on failure the interface reference is released first and the feature
  // removed second.
  HalfMadeFeature made(instance);
  void* out = nullptr;
  instance->QueryInterface(IID_ZYLISpecUF, &out);
  ZYLISpecUF_var userFeature(static_cast<ZYLISpecUF*>(out), ZYLAdopt);
  if (!userFeature) return nullptr;
  // A missing extension, a failed status and a raised error all end up in this one variable, so a
  // single test below decides whether the instance stays.
  HRESULT status = E_FAIL;
  try {
    // InitParameters belongs to the extension class and not to the interface, so the call goes to
    // implementation 1 behind the interface; implementation 0 is what Feature() reads as the
    // feature.
    auto* parameters = dynamic_cast<ZYLSpecUFParameters*>(userFeature->GetImpl(1));
    status = parameters ? parameters->InitParameters(iArguments) : E_FAIL;
  } catch (ZYLErrorException&) {
    status = E_FAIL;
  }
  instance->SetUserFeature(1);
  if (FAILED(status)) return nullptr;  // the instance goes with `made`
  if (UFTraceOn())
    UFTrace().TraPrint(1, "InstanciateUF <%s>, InitParameters=>%s\n", feature->GetName().ConvertToChar(),
                       Hresult2String(status).ConvertToChar());
  // Comes after the last step that can fail; earlier, a return in between would leave a
  // half-filled instance behind.
  made.Keep();
  // Balances the release that userFeature makes when it goes out of scope, so the caller receives
  // a reference of its own.
  userFeature->AddRef();
  return userFeature.Get();
}

HRESULT ZYLSpecUFExt::InitParameter(ZYLISpecArgument* iArgument) {
  ZYLSpecObject* feature = Feature();
  if (!feature) return E_FAIL;
  const ZYLUnicodeString name = iArgument->GetAssociatedOperand();
  if (UFTraceOn()) UFTrace().TraPrint(1, "         parametre associe: %s \n", name.ConvertToChar());
  // The lookup goes through GetParameter, so a hidden parameter counts as unknown and its argument
  // is skipped. The handler also holds the interface while the attribute behind it is in use.
  ZYLISpecAttribute_var parameter(GetParameter(name), ZYLAdopt);
  ZYLSpecAttribute* attribute = parameter ? dynamic_cast<ZYLSpecAttribute*>(parameter->GetImpl(0)) : nullptr;
  if (!attribute) {
    if (UFTraceOn()) UFTrace().TraPut(1, "On ne retrouve pas ce parametre !\n");
    // Success, so that InitParameters carries on with the remaining arguments.
    return S_OK;
  }
  const ZYLBaseUnknown_var value = ValueOf(iArgument);
  const char* cluster = attribute->GetClusterId();
  // An external parameter stores the object itself and needs one, so null is refused. Other kinds
  // take their value through ZYLIAny in Assign. In both branches the cluster is tested before
  // anything is written, so a refused argument leaves the old value in place.
  if (attribute->GetType() == tk_external) {
    if (!value) return E_FAIL;
    if (cluster && FAILED(ZYLQueryCluster(value.Get(), cluster, "", nullptr))) return E_FAIL;
    feature->SetExternalObject(attribute, value.Get());
    return S_OK;
  }
  if (cluster && FAILED(ZYLQueryCluster(value.Get(), cluster, "", nullptr))) return E_FAIL;
  return Assign(attribute, value.Get());
}

// Nothing is rolled back here. With arguments for A, B and C where B is refused, A keeps its new
// value, C is not reached and B's status is returned; InstanciateUF copes by removing the whole
// instance. A null or empty list is a success.
HRESULT ZYLSpecUFExt::InitParameters(ZYLListValZYLISpecArgument_var* iArguments) {
  if (!iArguments) return S_OK;
  HRESULT status = S_OK;
  for (const ZYLISpecArgument_var& argument : *iArguments) {
    if (!argument) continue;
    status = InitParameter(argument.Get());
    if (FAILED(status)) break;
  }
  return status;
}

HRESULT ZYLSpecUFExt::Declare(const ZYLUnicodeString& iName, unsigned long iMask, int iKind, int iListKind,
                              const ZYLUnicodeString& iTypeName, const char* iClusterId) {
  ZYLSpecObject* feature = Feature();
  if (!feature) return E_FAIL;
  // Set before the attribute is added, so the feature stays marked even when the declaration then
  // fails.
  feature->SetUserFeature(1);
  // Only the output bit is tested: 0x40 gives sp_IN, while 0x80 and 0xC0 both give sp_OUT. Callers
  // have already refused masks with neither bit.
  const int quality = (iMask & ZYLUFParameterOutput) ? sp_OUT : sp_IN;
  try {
    ZYLSpecAttribute* attribute = feature->AddAttribute(iName, iKind, iListKind, iTypeName, quality);
    if (!attribute) return E_FAIL;
    // The whole mask is kept because GetParameter later reads the hidden bit from it and
    // ListParameters filters on it.
    attribute->SetUserAccess(iMask);
    if (iClusterId) attribute->SetClusterId(iClusterId);
    return S_OK;
  } catch (ZYLErrorException&) {
    return E_FAIL;  // the error goes with the exception
  }
}

namespace {
// The hidden bit alone is not enough: 0x01 has no bit in common with 0xC0 and is refused, while
// 0x41 declares a hidden input.
bool HasQuality(unsigned long iMask) { return (iMask & (ZYLUFParameterInput | ZYLUFParameterOutput)) != 0; }

// The trace of a parameter declaration, written whatever its kinds turn out to be.
void TraceDeclaration(ZYLSpecObject* iFeature, const ZYLUnicodeString& iName, const char* iClusterId) {
  if (!iFeature || !UFTraceOn()) return;
  UFTrace().TraPrint(1, "AddParameter <%s> on UF <%s>\n", iName.ConvertToChar(), iFeature->GetName().ConvertToChar());
  if (iClusterId) UFTrace().TraPrint(1, "            cluster = <%s>\n", iClusterId);
}
}  // namespace

HRESULT ZYLSpecUFExt::AddParameter(const ZYLUnicodeString& iName, unsigned long iMask, int iKind,
                                   const ZYLUnicodeString& iTypeName, const char* iClusterId) {
  // Tested before the trace and before the feature is touched, so a call refused here has no
  // effect.
  if (iName.IsEmpty() || !HasQuality(iMask)) return E_UNEXPECTED;
  TraceDeclaration(Feature(), iName, iClusterId);
  int kind = 0, listKind = 0;
  if (!ZYLSpecOperation::KindsOfForm(iKind, iTypeName, kind, listKind)) {
    // Declare is not reached on this path, so the marking it would have made is done here and a
    // refused kind leaves the same mark as a failed declaration.
    if (ZYLSpecObject* feature = Feature()) feature->SetUserFeature(1);
    return E_FAIL;
  }
  return Declare(iName, iMask, kind, listKind, iTypeName, iClusterId);
}

HRESULT ZYLSpecUFExt::AddParameter(const ZYLUnicodeString& iName, unsigned long iMask, int iKind, int iElementKind) {
  if (iName.IsEmpty() || !HasQuality(iMask)) return E_UNEXPECTED;
  TraceDeclaration(Feature(), iName, nullptr);
  // This form describes the element by its kind alone, without type name or cluster, which is why
  // it takes nothing but lists.
  if (iKind != tk_list) {
    if (ZYLSpecObject* feature = Feature()) feature->SetUserFeature(1);
    return E_FAIL;
  }
  return Declare(iName, iMask, tk_list, iElementKind, ZYLUnicodeString(), nullptr);
}

HRESULT ZYLSpecUFExt::RemoveParameter(const ZYLUnicodeString& iName) {
  if (iName.IsEmpty()) return E_UNEXPECTED;
  ZYLSpecObject* feature = Feature();
  // The hidden bit is not tested here, so a parameter that GetParameter keeps back can still be
  // removed.
  ZYLSpecAttribute* attribute = feature ? feature->GetAttrKeyPtr(iName) : nullptr;
  if (!attribute) return E_FAIL;
  feature->RemoveAttribute(attribute);
  return S_OK;
}

ZYLISpecAttribute* ZYLSpecUFExt::GetParameter(const ZYLUnicodeString& iName) {
  ZYLSpecObject* feature = Feature();
  if (!feature || iName.IsEmpty()) return nullptr;
  // Filled by GetAttribute as a second result; it is not needed here.
  uint32_t key = 0;
  ZYLSpecAttribute* attribute = feature->GetAttribute(iName, key);
  if (!attribute || (attribute->GetUserAccess() & ZYLUFParameterHidden)) return nullptr;
  return ZYLSpecOperation::ToInterface(attribute);
}

ZYLListValZYLISpecAttribute_var* ZYLSpecUFExt::ListParameters(unsigned long iAccessMask) {
  ZYLSpecObject* feature = Feature();
  if (!feature) return nullptr;
  ZYLListPtrZYLSpecAttribute listed;
  feature->ListAttributesByAccess(listed, iAccessMask);
  if (!listed.Size()) return nullptr;
  auto parameters = std::make_unique<ZYLListValZYLISpecAttribute_var>();
  // Positions run from 1 to Size(), and the walk from last to first makes the reversed order:
  // attributes listed as a, b, c come out as c, b, a.
  for (int i = listed.Size(); i >= 1; --i)
    if (ZYLSpecAttribute* attribute = listed[i])
      parameters->Append(ZYLISpecAttribute_var(ZYLSpecOperation::ToInterface(attribute), ZYLAdopt));
  // An empty result is given as null and never as an empty list. release() hands the list to the
  // caller, who has to delete it; until then the unique_ptr frees it if an error is raised.
  return parameters->Size() ? parameters.release() : nullptr;
}

HRESULT ZYLSpecUFExt::InitOperation(ZYLListValZYLISpecArgument_var* iArguments, ZYLISpecOperation* iOperation) {
  // The caller's operation is only borrowed, so this handler counts a reference of its own.
  // GetOperation below already returns a new reference, which is adopted instead.
  ZYLISpecOperation_var operation(iOperation);
  if (!operation) operation = ZYLISpecOperation_var(GetOperation(), ZYLAdopt);
  if (!operation) return E_UNEXPECTED;
  std::unique_ptr<ZYLListValZYLISpecAttribute_var> inputs(operation->ListInputs(1));
  const bool arguments = iArguments && iArguments->Size() > 0;
  // Arguments with no input to take them are an error, while no arguments is a success with or
  // without inputs, and the inputs then stay as they are.
  if (!inputs || !inputs->Size()) return arguments ? E_FAIL : S_OK;
  if (!arguments) return S_OK;
  HRESULT status = S_OK;
  for (const ZYLISpecArgument_var& argument : *iArguments) {
    if (!argument) continue;
    const ZYLUnicodeString name = argument->GetAssociatedOperand();
    // Stays valid without a reference of its own because the inputs list holds the attribute until
    // the method returns.
    ZYLISpecAttribute* input = nullptr;
    for (const ZYLISpecAttribute_var& candidate : *inputs)
      if (candidate && candidate->GetName() == name) input = candidate.Get();  // the last one of that name
    // An argument that names no input is passed over and does not change the status.
    if (!input) continue;
    const ZYLBaseUnknown_var value = ValueOf(argument.Get());
    status = Assign(input, value.Get());
    if (FAILED(status)) break;
  }
  return status;
}

HRESULT ZYLSpecUFExt::LaunchOperation(ZYLListValZYLISpecArgument_var* iArguments) {
  ZYLISpecOperation_var operation(GetOperation(), ZYLAdopt);
  if (!operation) return E_UNEXPECTED;
  // Nothing is evaluated until the inputs have been accepted. The operation is passed along so
  // that the one filled is surely the one evaluated.
  HRESULT status = InitOperation(iArguments, operation.Get());
  if (FAILED(status)) return status;
  status = operation->Eval();
  if (FAILED(status)) return status;
  std::unique_ptr<ZYLListValZYLISpecOperation_var> subOperations(operation->ListSubOperations());
  // Without sub-operations the result is the status of the main operation.
  if (!subOperations) return status;
  for (const ZYLISpecOperation_var& sub : *subOperations) {
    if (!sub) continue;
    status = sub->Eval();
    if (FAILED(status)) break;
  }
  return status;
}

HRESULT ZYLSpecUFExt::ResetOperation() {
  ZYLISpecOperation_var operation(GetOperation(), ZYLAdopt);
  if (!operation) return E_UNEXPECTED;
  // Only outputs are unset; inputs are not touched. An operation without outputs counts as reset.
  std::unique_ptr<ZYLListValZYLISpecAttribute_var> outputs(operation->ListOutputs());
  if (outputs)
    for (const ZYLISpecAttribute_var& output : *outputs)
      if (output) output->UnsetAttributeValue(0);
  return S_OK;
}
