/*
 * Serves one model as either the input or the output end of an exchange run. On input, Read fills
 * _elements from the file and GetListOfElements hands out those that stand on their own. On
 * output, InitializeMapping registers importers; each finds its way back to this object and has it
 * copy the incoming element, and Close then writes what has gathered. The initialising call sets
 * _output, which decides whether Close writes at all.
 */
#include "ZYLLegacyModelInterface.h"

#include "ZYLDictionary.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLLegacyModelFile.h"
#include "ZYLMetaClass.h"


ZYLImplementClass(ZYLLegacyModelInterface, ZYLBaseUnknown, ZYLImplementation, "ZYLLegacyModel", "ExchangeInfraKit");
ZYLBindInterface(ZYLIExchangeInterface, ZYLLegacyModelInterface);

// The importer the output's mapping makes for every kind: copies the
// element into the output model.
class ZYLLegacyModelImporter : public ZYLBaseUnknown {
  ZYLDeclareClass;
  // The statuses recorded: copied, or of a kind the kit does not hold.
  static constexpr int kDone = 1;
  static constexpr int kNotHeld = 2;

 public:
  ZYLBaseUnknown_var Create(ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange) {
    // The exchange handler is traced back to its implementation; an empty handler, or an output of
    // another class, gives an empty result and no record.
    auto* model = iExchange ? dynamic_cast<ZYLLegacyModelInterface*>(iExchange->GetImpl(0)) : nullptr;
    if (!model) return {};
    ZYLLegacyElement_var copy = model->CopyElement(iElement);
    // Recorded even when the copy is empty, so an element of a kind the kit lacks still leaves
    // status 2.
    StaticMapping().PutResult(iElement, ZYLBaseUnknown_var(copy.Get()), copy ? kDone : kNotHeld);
    return ZYLBaseUnknown_var(copy.Get());
  }
};
ZYLImplementClass(ZYLLegacyModelImporter, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ExchangeInfraKit");
ZYLBindInterface(ZYLIExchangeElement, ZYLLegacyModelImporter);

namespace {
ZYLIExchangeElement_var ZYLLegacyModelMakeImporter() {
  return ZYLIExchangeElement_var(new ZYLLegacyModelImporter, ZYLAdopt);
}
}  // namespace

ZYLLegacyModelInterface::~ZYLLegacyModelInterface() { Clean(); }

HRESULT ZYLLegacyModelInterface::InitializeAsInput(ZYLDocument*) { return E_NOINTERFACE; }

HRESULT ZYLLegacyModelInterface::InitializeAsInput(ZYLUnicodeString iName, ZYLUnicodeString iSecond) {
  return Read(iName.Std() + "." + iSecond.Std());
}

HRESULT ZYLLegacyModelInterface::InitializeAsInput(ZYLUnicodeString iName) {
  return Read(iName.Std() + "." + ZYLLegacyModelExtension);
}

HRESULT ZYLLegacyModelInterface::Read(const std::string& iPath) {
  _output = false;
  _path = iPath;
  std::string reason;
  if (SUCCEEDED(ZYLLegacyReadModel(iPath, _elements, reason))) return S_OK;
  if (ZYLExchangeErr* messages = GetExchangeErr())
    messages->PutMsgPars(ZYLUnicodeString(iPath.c_str()), ZYLUnicodeString(reason.c_str()), ZYLLegacyModelCatalog,
                         ZYLLegacyModelBadFile);
  return E_FAIL;
}

HRESULT ZYLLegacyModelInterface::InitializeAsOutput(ZYLUnicodeString iName) {
  // Drops what an earlier use left, so that Close writes only the elements copied for this output.
  Clean();
  _output = true;
  _path = iName.Std() + "." + ZYLLegacyModelExtension;
  return S_OK;
}

HRESULT ZYLLegacyModelInterface::InitializeMapping(ZYLExchangeMapping* iMapping) {
  if (!iMapping) return E_INVALIDARG;
  // Kinds count from 1 and the last one equals ZYLLegacyKindCount, hence the inclusive bound.
  for (int kind = 1; kind <= ZYLLegacyKindCount; ++kind)
    iMapping->Add(new ZYLExchangeInstanceConstructor(ZYLLegacyElement::KindInterface(static_cast<ZYLLegacyKind>(kind)),
                                                     &ZYLLegacyModelMakeImporter));
  iMapping->Add(new ZYLExchangeInstanceConstructor(IID_ZYLIExchangeTrimmedSurface, &ZYLLegacyModelMakeImporter));
  return S_OK;
}

HRESULT ZYLLegacyModelInterface::Close() {
  if (!_output) return S_OK;
  std::string reason;
  return ZYLLegacyWriteModel(_elements, _path, reason);
}

HRESULT ZYLLegacyModelInterface::Clean() {
  _elements.clear();
  _copies.clear();
  _copied.clear();
  _copying.clear();
  return S_OK;
}

ZYLListValZYLBaseUnknown_var* ZYLLegacyModelInterface::GetListOfElements() {
  // The marks stay on the elements between calls, so they are cleared before any reference is
  // marked. With a shell that refers to one face, the face is marked and only the shell is listed.
  // The list is new at each call and the caller deletes it.
  for (const auto& e : _elements) e->SetReferred(false);
  for (const auto& e : _elements)
    for (const auto& r : e->Refs()) r->SetReferred(true);
  auto* list = new ZYLListValZYLBaseUnknown_var;
  for (const auto& e : _elements)
    if (!e->IsReferred()) list->Append(ZYLBaseUnknown_var(e.Get()));
  return list;
}

char* ZYLLegacyModelInterface::GetInfo() { return nullptr; }
ZYLUnicodeString ZYLLegacyModelInterface::GetDocName() { return ZYLUnicodeString(_path.c_str()); }
ZYLDocument* ZYLLegacyModelInterface::GetDoc() { return nullptr; }
