/*
 * Declares the attributes an operation takes in and gives out, keeps its sub-operations, and
 * gathers the whole tree's inputs and outputs into lists. Each declaration leaves two records: a
 * mark on the attribute, which the listings read, and an entry in _inputs or _outputs, which
 * removal and the feature stream use. List walks the marked attributes and then recurses into the
 * sub-operations, so removal, Prereq, lookup by name and Signature, which all start from a
 * listing, also reach attributes of nested operations. Refusals thrown by the feature layer are
 * caught where the model is changed and turned into E_FAIL.
 */
#include "ZYLSpecOperation.h"

#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecFormula.h"
#include "ZYLSpecModification.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecTransaction.h"

#include <algorithm>
#include <memory>
#include <string>

// Gives null, since an operation needs at least a container; CreateStartUp, Instanciate and
// CreateForLoad are the ways in.
ZYLBaseUnknown* ZYLSpecOperation::CreateItself() { return nullptr; }
ZYLImplementClassCommon(ZYLSpecOperation, ZYLSpecObject, ZYLImplementation, "ZYLSpecOperation", "FeatureModeler");

namespace {
const char* const kSubOperations = "SubOperations";
}  // namespace

// Computed during static initialisation, so static initialisers in other source files cannot count
// on it being set.
uint32_t ZYLSpecOperation::_attr_operation_key = ZYLSpecNamed::NameKey(ZYLUnicodeString(kSubOperations));

ZYLSpecOperation::ZYLSpecOperation(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                   ZYLFeatContainer* iContainer, ZYLSpecObject* iSuperType, ZYLSpecObject* iStartUp,
                                   ZYLSpecObject* iReference)
    : ZYLSpecObject(iName, iType, iContainer, iSuperType, iStartUp, iReference) {}

// Builds a bare feature without name, startup or reference. The instance number goes in before
// PlugFeature, so the feature already carries it when it is plugged.
ZYLSpecOperation::ZYLSpecOperation(ZYLFeatContainer* iContainer, int32_t iNumber)
    : ZYLSpecObject(BareFeature{}, ZYLUnicodeString(), iContainer, nullptr, nullptr, nullptr) {
  SetLateMetaObject(MetaObject());
  SetInstanceNumber(iNumber);
  PlugFeature();
}

// The creation reference is given up here, so the returned pointer carries none for the caller,
// who must not release it.
ZYLSpecOperation* ZYLSpecOperation::CreateForLoad(ZYLFeatContainer* iContainer, int32_t iNumber) {
  auto* operation = new ZYLSpecOperation(iContainer, iNumber);
  operation->Release();  // the container holds it
  return operation;
}

// Only the two lists are deleted; the attributes in them are not counted by them. Either list is
// still null if nothing was declared or loaded, which delete accepts.
ZYLSpecOperation::~ZYLSpecOperation() {
  delete _inputs;
  delete _outputs;
}

ZYLSpecOperation* ZYLSpecOperation::From(ZYLBaseUnknown* iObject) {
  return iObject ? dynamic_cast<ZYLSpecOperation*>(iObject->GetImpl(0)) : nullptr;
}

ZYLSpecOperation* ZYLSpecOperation::CreateStartUp(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                                  ZYLFeatContainer* iContainer, ZYLSpecOperation* iSuperType) {
  auto* startup = new ZYLSpecOperation(iName, iType, iContainer, iSuperType, nullptr, nullptr);
  startup->Release();  // the container holds it
  // The name, the late type and "SubOperations" are all in place before the transaction hears of
  // the startup.
  if (!iName.IsEmpty()) startup->SetName(iName);
  // Without a supertype, the new type is derived directly from this class's meta object, which
  // ties it to the late type "ZYLSpecOperation". With a supertype nothing is derived here.
  if (!iSuperType) DerivMetaObject(iType.ConvertToChar(), MetaObject());
  // The list attribute is added only when the lookup by key finds none, so it is not declared
  // twice.
  if (!startup->GetAttrKeyPtr(_attr_operation_key))
    startup->AddAttribute(ZYLUnicodeString(kSubOperations), tk_list, tk_component, ZYLUnicodeString(), sp_NEUTRAL);
  // Without a current transaction the startup is still created and returned; it is just not
  // recorded.
  if (ZYLSpecTransaction* t = startup->GetCurrentTransaction()) {
    t->Register(new ZYLSpecNewInstance(startup));
    t->AppendCreatedObject(startup);
  }
  return startup;
}

ZYLSpecObject* ZYLSpecOperation::Instanciate(const ZYLUnicodeString& iName, ZYLFeatContainer* iContainer,
                                             int iDocToSave) {
  // The structure is brought up to date before the new instance is built with this feature as its
  // reference.
  SynchronizeStructure();
  ZYLFeatContainer* container = iContainer ? iContainer : GetFeatContainer();
  // The instance starts with this feature's name, which stays if iName is empty. It has no
  // supertype, shares this feature's startup, and takes this feature as reference.
  auto* instance = new ZYLSpecOperation(GetName(), ZYLUnicodeString(), container, nullptr, GetStartUpPtr(), this);
  instance->Release();  // the container holds it
  if (!iName.IsEmpty()) {
    // The qualified call bypasses any override of SetName. The indexed name field is reset to 0
    // only when the caller supplies a name.
    instance->ZYLSpecNamed::SetName(iName);
    instance->SetIndexedNameField(0);
  }
  InitInstance(instance, container, iDocToSave);
  return instance;
}

// May be null, and the callers answer that differently: adding returns S_OK with nothing done,
// removing and swapping return E_FAIL, and listing returns null.
ZYLSpecAttribute* ZYLSpecOperation::SubOperationsKey() const { return GetAttrKeyPtr(_attr_operation_key); }

// ---------------------------------------------------------------------------
// Inputs and outputs.
// ---------------------------------------------------------------------------

bool ZYLSpecOperation::KindsOfForm(int iKind, const ZYLUnicodeString& iTypeName, int& oKind, int& oListKind) {
  // Both results are written even when the pair is then refused. For example, tk_integer with no
  // type name gives tk_integer and tk_list, while tk_list with a type name gives tk_list and
  // tk_specobject.
  oKind = iKind;
  oListKind = tk_list;
  switch (iKind) {
    case tk_real:
    case tk_boolean:
    case tk_octet:
    case tk_any:
    case tk_string:
    case tk_external:
    case tk_integer:
      // A simple kind has no use for a type name, so one that is given refuses the pair.
      return iTypeName.IsEmpty();
    case tk_specobject:
    case tk_component:
      return true;
    case tk_list:
      oListKind = tk_specobject;
      // A list in this form holds features, so it must name their type. Lists of other elements go
      // through the form that takes an element kind.
      return !iTypeName.IsEmpty();
    default:
      return false;
  }
}

HRESULT ZYLSpecOperation::Declare(const ZYLUnicodeString& iName, int iKind, int iListKind,
                                  const ZYLUnicodeString& iTypeName, bool iInput) {
  if (GetAttrKeyPtr(iName)) return E_FAIL;  // the name is in use
  ZYLSpecAttribute* attribute = nullptr;
  try {
    attribute = AddAttribute(iName, iKind, iListKind, iTypeName, sp_NEUTRAL);
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
  if (!attribute) return E_FAIL;
  // A reference to the member pointer, so that the list created on first need is stored in the
  // object and not in a local copy.
  ZYLListPtrZYLSpecRoot*& list = iInput ? _inputs : _outputs;
  if (!list) list = new ZYLListPtrZYLSpecRoot;
  list->Append(attribute);
  // Without this mark the attribute would sit in the list but appear in no listing, and Remove and
  // Prereq would not recognise it.
  if (iInput)
    attribute->SetOpInput(1);
  else
    attribute->SetOpOutput(1);
  return S_OK;
}

HRESULT ZYLSpecOperation::AddInput(const ZYLUnicodeString& iName, int iListKind, int iElementKind) {
  if (iName.IsEmpty()) return E_UNEXPECTED;
  // The first kind must be tk_list; the element kind is passed on unchecked here and left for
  // AddAttribute to refuse.
  if (iListKind != tk_list) return E_FAIL;
  return Declare(iName, tk_list, iElementKind, ZYLUnicodeString(), true);
}

HRESULT ZYLSpecOperation::AddInput(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName) {
  if (iName.IsEmpty()) return E_UNEXPECTED;
  int kind = 0, listKind = 0;
  if (!KindsOfForm(iKind, iTypeName, kind, listKind)) return E_FAIL;
  return Declare(iName, kind, listKind, iTypeName, true);
}

HRESULT ZYLSpecOperation::AddInput(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName) {
  if (iName.IsEmpty() || iTypeName.IsEmpty()) return E_UNEXPECTED;
  // A type name alone means a feature of that type; the list kind tk_list is the same filler that
  // KindsOfForm gives for kinds that are not lists.
  return Declare(iName, tk_specobject, tk_list, iTypeName, true);
}

HRESULT ZYLSpecOperation::AddOutput(const ZYLUnicodeString& iName, int iListKind, int iElementKind) {
  if (iName.IsEmpty()) return E_UNEXPECTED;
  if (iListKind != tk_list) return E_FAIL;
  return Declare(iName, tk_list, iElementKind, ZYLUnicodeString(), false);
}

HRESULT ZYLSpecOperation::AddOutput(const ZYLUnicodeString& iName, int iKind, const ZYLUnicodeString& iTypeName) {
  if (iName.IsEmpty()) return E_UNEXPECTED;
  int kind = 0, listKind = 0;
  if (!KindsOfForm(iKind, iTypeName, kind, listKind)) return E_FAIL;
  return Declare(iName, kind, listKind, iTypeName, false);
}

HRESULT ZYLSpecOperation::AddOutput(const ZYLUnicodeString& iName, const ZYLUnicodeString& iTypeName) {
  if (iName.IsEmpty() || iTypeName.IsEmpty()) return E_UNEXPECTED;
  return Declare(iName, tk_specobject, tk_list, iTypeName, false);
}

HRESULT ZYLSpecOperation::Remove(ZYLSpecAttribute* iAttribute, bool iInput) {
  if (!iAttribute) return E_FAIL;
  std::unique_ptr<ZYLListPtrZYLSpecRoot> all(iInput ? ListInputs(1) : ListOutputs());
  // An operation with no input (or output) at all answers E_UNEXPECTED, while an attribute missing
  // from a non-empty listing answers E_FAIL.
  if (!all) return E_UNEXPECTED;
  if (!all->Locate(iAttribute)) return E_FAIL;
  // The listing also covers sub-operations, so the owner may be one of them. The attribute must
  // leave that owner and that owner's list, not this one's.
  auto* owner = dynamic_cast<ZYLSpecOperation*>(iAttribute->GetOwner());
  if (!owner) return E_FAIL;
  // Out of the owner first: a refused removal leaves the list as it was.
  ZYLListPtrZYLSpecRoot* list = iInput ? owner->_inputs : owner->_outputs;
  // The position, counted from 1 with 0 for absent, is read beforehand so that the attribute
  // pointer is not needed after the removal.
  const int listed = list ? list->Locate(iAttribute) : 0;
  try {
    owner->RemoveAttribute(iAttribute);
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
  if (listed) list->RemovePosition(listed);
  return listed ? S_OK : E_FAIL;
}

HRESULT ZYLSpecOperation::RemoveInput(ZYLSpecAttribute* iInput) { return Remove(iInput, true); }
HRESULT ZYLSpecOperation::RemoveOutput(ZYLSpecAttribute* iOutput) { return Remove(iOutput, false); }

// ---------------------------------------------------------------------------
// Sub-operations.
// ---------------------------------------------------------------------------

HRESULT ZYLSpecOperation::AddSubOperation(const ZYLISpecOperation_var& iOperation) {
  if (!iOperation) return E_FAIL;
  ZYLSpecAttribute* key = SubOperationsKey();
  if (!key) return S_OK;
  // Any feature implementation is accepted, not only this class. List later passes over members
  // that are not a ZYLSpecOperation, so their inputs and outputs are not gathered.
  auto* operation = dynamic_cast<ZYLSpecObject*>(iOperation->GetImpl(0));
  if (!operation) return E_FAIL;
  try {
    SetSpecObject(key, operation, 0);
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT ZYLSpecOperation::RemoveSubOperation(const ZYLISpecOperation_var& iOperation) {
  ZYLSpecAttribute* key = SubOperationsKey();
  if (!iOperation || !key) return E_FAIL;
  auto* operation = dynamic_cast<ZYLSpecObject*>(iOperation->GetImpl(0));
  if (!operation) return E_FAIL;
  try {
    RemoveSpecObject(key, operation);
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT ZYLSpecOperation::SwapSubOperation(const ZYLISpecOperation_var& iFirst, const ZYLISpecOperation_var& iSecond) {
  ZYLSpecAttribute* key = SubOperationsKey();
  if (!key) return E_FAIL;
  auto* first = iFirst ? dynamic_cast<ZYLSpecObject*>(iFirst->GetImpl(0)) : nullptr;
  auto* second = iSecond ? dynamic_cast<ZYLSpecObject*>(iSecond->GetImpl(0)) : nullptr;
  // Both positions are read before either change, because the first change may shift the other
  // feature.
  const int p = first ? GetPosition(key, first) : 0;
  const int q = second ? GetPosition(key, second) : 0;
  // With positions 1 and 3, the first feature is sent to 3 and then the second to 1. If either
  // feature is absent, or both are the same, the list is left alone and the answer is still S_OK.
  if (p > 0 && q > 0 && p != q) {
    ChangePosition(key, first, q);
    ChangePosition(key, second, p);
  }
  return S_OK;
}

ZYLListPtrZYLSpecRoot* ZYLSpecOperation::ListSubOperations() {
  ZYLSpecAttribute* key = SubOperationsKey();
  if (!key) return nullptr;
  ZYLListPtrZYLSpecObject features;
  ListSpecObjectsPtr(features, key);
  if (!features.Size()) return nullptr;
  auto* list = new ZYLListPtrZYLSpecRoot;
  for (ZYLSpecObject* feature : features) list->Append(feature);
  return list;
}

// ---------------------------------------------------------------------------
// Prerequisites and evaluation.
// ---------------------------------------------------------------------------

HRESULT ZYLSpecOperation::Prereq(ZYLSpecAttribute* iInput, const ZYLISpecAttribute_var& iAttribute) {
  if (!iInput || !iAttribute) return E_UNEXPECTED;
  std::unique_ptr<ZYLListPtrZYLSpecRoot> inputs(ListInputs(1));
  if (!inputs || !inputs->Locate(iInput)) return S_OK;
  auto* target = dynamic_cast<ZYLSpecAttribute*>(iAttribute->GetImpl(0));
  if (!target) return E_UNEXPECTED;
  // An input that already has a value is refused here; the formula form makes no such test.
  if (iInput->TestAttributeValue()) return E_FAIL;
  if (iInput->GetTypeAttr().Std() != target->GetTypeAttr().Std()) return E_FAIL;
  try {
    // The declared type name is cleared only after the comparison above, which needs it.
    iInput->SetTypeAttr(ZYLUnicodeString());
    iInput->SetSpecAttribute(target);
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT ZYLSpecOperation::Prereq(ZYLSpecAttribute* iInput, const ZYLISpecFormula_var& iFormula) {
  if (!iInput) return E_UNEXPECTED;
  std::unique_ptr<ZYLListPtrZYLSpecRoot> inputs(ListInputs(1));
  if (!inputs || !inputs->Locate(iInput)) return S_OK;
  // A null handler and an implementation that is not a ZYLSpecFormula both become null, and that
  // null is passed on to SetFormula.
  auto* formula = iFormula ? dynamic_cast<ZYLSpecFormula*>(iFormula->GetImpl(0)) : nullptr;
  try {
    iInput->SetFormula(formula);
  } catch (ZYLErrorException&) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT ZYLSpecOperation::Eval() { return E_UNEXPECTED; }

// ---------------------------------------------------------------------------
// Listings.
// ---------------------------------------------------------------------------

ZYLListPtrZYLSpecRoot* ZYLSpecOperation::List(bool iInput, unsigned char iAll) {
  auto* result = new ZYLListPtrZYLSpecRoot;
  if (std::unique_ptr<ZYLListPtrZYLSpecAttribute> attributes{ListAttributes()})
    for (ZYLSpecAttribute* attribute : *attributes) {
      if (!(iInput ? attribute->IsOpInput() : attribute->IsOpOutput())) continue;
      // Applies to inputs only: with iAll 0, those that already have a value in this feature are
      // left out.
      if (iInput && !iAll && TestAttributeValue(attribute)) continue;
      result->Append(attribute);
    }
  if (std::unique_ptr<ZYLListPtrZYLSpecRoot> subs{ListSubOperations()})
    for (ZYLSpecRoot* sub : *subs) {
      auto* operation = dynamic_cast<ZYLSpecOperation*>(sub);
      // An operation found among its own sub-operations is skipped, since the recursion would
      // otherwise not end.
      if (!operation || operation == this) continue;
      // The sub-operation lists its own sub-operations in turn, so the result is depth first, with
      // an operation's attributes ahead of those nested below it.
      std::unique_ptr<ZYLListPtrZYLSpecRoot> more(iInput ? operation->ListInputs(iAll) : operation->ListOutputs());
      if (more) result->Append(*more);
    }
  // Callers rely on null for empty: Remove, Prereq, FirstNamed and Signature test the pointer, not
  // the size.
  if (!result->Size()) {
    delete result;
    return nullptr;
  }
  return result;
}

ZYLListPtrZYLSpecRoot* ZYLSpecOperation::ListInputs(unsigned char iAll) { return List(true, iAll); }
ZYLListPtrZYLSpecRoot* ZYLSpecOperation::ListOutputs() { return List(false, 1); }

namespace {
ZYLSpecAttribute* FirstNamed(ZYLListPtrZYLSpecRoot* iList, const ZYLUnicodeString& iName) {
  // Takes over the listing and deletes it on return; the attribute found outlives it because the
  // list does not own its members.
  std::unique_ptr<ZYLListPtrZYLSpecRoot> list(iList);
  if (!list) return nullptr;
  for (ZYLSpecRoot* member : *list)
    if (member && member->GetName().Std() == iName.Std()) return dynamic_cast<ZYLSpecAttribute*>(member);
  return nullptr;
}
}  // namespace

ZYLSpecAttribute* ZYLSpecOperation::GetInput(const ZYLUnicodeString& iName) {
  return iName.IsEmpty() ? nullptr : FirstNamed(ListInputs(1), iName);
}

ZYLSpecAttribute* ZYLSpecOperation::GetOutput(const ZYLUnicodeString& iName) {
  return iName.IsEmpty() ? nullptr : FirstNamed(ListOutputs(), iName);
}

void ZYLSpecOperation::SetOperationDatas(ZYLListPtrZYLSpecRoot* iInputs, ZYLListPtrZYLSpecRoot* iOutputs) {
  // Handing back the list already held must not delete it. Otherwise the old list goes, so
  // pointers from GetInputsPtr or GetOutputsPtr become invalid. The two lists must be distinct and
  // made with new, as the destructor deletes each. No marks are set here, so the listings do not
  // change.
  if (iInputs != _inputs) delete _inputs;
  if (iOutputs != _outputs) delete _outputs;
  _inputs = iInputs;
  _outputs = iOutputs;
}

ZYLISpecAttribute* ZYLSpecOperation::ToInterface(ZYLSpecAttribute* iAttribute) {
  void* out = nullptr;
  if (iAttribute) iAttribute->QueryInterface(IID_ZYLISpecAttribute, &out);
  return static_cast<ZYLISpecAttribute*>(out);
}

ZYLListValZYLISpecAttribute_var* ZYLSpecOperation::ToInterfaces(ZYLListPtrZYLSpecRoot* iList) {
  std::unique_ptr<ZYLListPtrZYLSpecRoot> list(iList);
  if (!list) return nullptr;
  auto* result = new ZYLListValZYLISpecAttribute_var;
  for (ZYLSpecRoot* member : *list)
    if (ZYLISpecAttribute_var attribute{member}) result->Append(attribute);
  if (!result->Size()) {
    delete result;
    return nullptr;
  }
  return result;
}

// ---------------------------------------------------------------------------
// Signature.
// ---------------------------------------------------------------------------

namespace {
constexpr int kTableWidth = 90;
// Two cells side by side fill one table line: 2 x 45 = 90.
constexpr int kCellWidth = 45;

const char* SimpleKindText(int iKind) {
  switch (iKind) {
    case tk_real: return "Real";
    case tk_boolean: return "Boolean";
    case tk_octet: return "Octet";
    case tk_string: return "String";
    case tk_integer: return "Integer";
    // Null doubles as the test for a kind that is not simple, which SignatureType relies on.
    default: return nullptr;
  }
}

// "*", blanks centring iText in iWidth - 2 characters (at least one), the
// text, cut or padded to iWidth - 1, then "*".
std::string Centred(const std::string& iText, int iWidth) {
  const int interior = iWidth - 2;
  // The size is cast to int because an unsigned subtraction would wrap for long text instead of
  // going negative. "Outputs" in 45 columns gives (43 - 7) / 2 = 18 blanks; a title of 100
  // characters in 90 columns gives -6, raised to 1, and the text is then cut.
  const int blanks = std::max(1, (interior - static_cast<int>(iText.size())) / 2);
  std::string cell = "*" + std::string(static_cast<size_t>(blanks), ' ') + iText;
  cell.resize(static_cast<size_t>(iWidth - 1), ' ');
  return cell + "*";
}

std::string Cell(const ZYLSpecAttribute* iAttribute) {
  std::string cell = "* ";
  // A null attribute leaves a blank cell, which fills the shorter column. Long text is cut so that
  // the borders stay aligned.
  if (iAttribute)
    cell += ZYLSpecOperation::SignatureType(iAttribute).Std() + " " + iAttribute->GetName().Std();
  cell.resize(static_cast<size_t>(kCellWidth - 1), ' ');
  return cell + "*";
}
}  // namespace

ZYLUnicodeString ZYLSpecOperation::SignatureType(const ZYLSpecAttribute* iAttribute) {
  const int kind = iAttribute->GetType();
  if (SimpleKindText(kind)) return iAttribute->IsOfType();
  if (kind == tk_specobject) return iAttribute->GetTypeAttr();
  if (kind == tk_list) {
    const int element = iAttribute->GetListType();
    if (const char* text = SimpleKindText(element)) return ZYLUnicodeString(text);
    if (element == tk_specobject) return ZYLUnicodeString("List Of ") + iAttribute->GetTypeAttr();
    // A list of any other element kind has no type text, so its cell shows just the name.
    return ZYLUnicodeString();
  }
  // Reached for tk_component, tk_any and tk_external, which KindsOfForm accepts, so an operation
  // can hold attributes that make Signature raise.
  ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch));
}

void ZYLSpecOperation::Signature(unsigned char iExpanded) {
  std::unique_ptr<ZYLListPtrZYLSpecRoot> outputs(ListOutputs());
  // With iExpanded 0, inputs that already have a value are left out. Inputs of sub-operations are
  // shown in both forms, unlike their outputs.
  std::unique_ptr<ZYLListPtrZYLSpecRoot> inputs(ListInputs(iExpanded));
  // Own outputs only.
  ZYLListPtrZYLSpecRoot own;
  if (outputs)
    for (ZYLSpecRoot* output : *outputs)
      if (auto* attribute = dynamic_cast<ZYLSpecAttribute*>(output); attribute && attribute->GetOwner() == this)
        own.Append(output);
  // The longer column sets the height: one output and three inputs give three rows, the last two
  // with a blank left cell.
  const int rows = std::max(own.Size(), inputs ? inputs->Size() : 0);
  std::string table;
  const std::string border(kTableWidth, '*');
  const std::string title =
      std::string(iExpanded ? "Expanded Signature of operation " : "Signature of operation ") + GetName().Std();
  table += border + "\n" + Centred(title, kTableWidth) + "\n" + border + "\n";
  table += Centred("Outputs", kCellWidth) + Centred("Inputs", kCellWidth) + "\n" + border + "\n";
  for (int i = 1; i <= rows; ++i) {
    // These lists count from 1, hence the loop bounds.
    auto* output = i <= own.Size() ? dynamic_cast<ZYLSpecAttribute*>(own[i]) : nullptr;
    auto* input = inputs && i <= inputs->Size() ? dynamic_cast<ZYLSpecAttribute*>((*inputs)[i]) : nullptr;
    table += Cell(output) + Cell(input) + "\n";
  }
  table += border + "\n";
  // The table is built before the channel is tested, so an attribute that cannot be shown raises
  // even when tracing is off.
  if (ZYLSpecTraceOn(ZYLSpecChannel::Life)) ZYLSpecTrace(ZYLSpecChannel::Life).TraPut(1, table.c_str());
}
