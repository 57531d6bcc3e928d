/*
 * Drives one exchange from an input model to an output model. Run makes the two interfaces,
 * initialises them, walks the input's list and passes elements, or the parts of a body, to
 * ImportElement, which has the shared mapping build an importer. The message holder, the counters
 * and the static mapping and report are emptied first, so they describe the last run alone. One
 * element's ZYLError is absorbed in ImportElement, while one raised elsewhere in the loop ends the
 * run.
 */
#include "ZYLExchangeRun.h"

#include "ZYLDictionary.h"
#include "ZYLError.h"
#include "ZYLExchangeMapping.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLMetaClass.h"

#include <cstring>
#include <memory>

namespace {
// Cleans both interfaces on every way out of a run.
class ZYLExchangeRunCleaner {
 public:
  // Keeps references, so both handlers must outlive the cleaner; Run declares them before it.
  ZYLExchangeRunCleaner(ZYLIExchangeInterface_var& iInput, ZYLIExchangeInterface_var& iOutput)
      : _input(iInput), _output(iOutput) {}
  ~ZYLExchangeRunCleaner() {
    if (_output) _output->Clean();
    if (_input) _input->Clean();
  }
  ZYLExchangeRunCleaner(const ZYLExchangeRunCleaner&) = delete;
  ZYLExchangeRunCleaner& operator=(const ZYLExchangeRunCleaner&) = delete;

 private:
  ZYLIExchangeInterface_var& _input;
  ZYLIExchangeInterface_var& _output;
};

// Takes ownership of iList and frees it on return. A null list adds nothing. Lists here count from
// 1.
template <class List>
void ZYLExchangeRunAppend(List* iList, ZYLListValZYLBaseUnknown_var& ioOut) {
  std::unique_ptr<List> list(iList);
  if (!list) return;
  for (int i = 1; i <= list->Size(); ++i) ioOut.Append(ZYLBaseUnknown_var((*list)[i].Get()));
}
}  // namespace

ZYLExchangeRun::ZYLExchangeRun(const char* iInputType, const char* iOutputType)
    : _inputType(iInputType), _outputType(iOutputType) {}

// Gives the first class whose late type matches and whose creation succeeds; a match that can't be
// created is passed over and the search goes on.
ZYLIExchangeInterface_var ZYLExchangeRun::CreateInterface(const char* iLateType) {
  if (!iLateType) return {};
  const ZYLListValZYLString classes = ZYLMetaClass::ListOfSupportedClass(ZYLIExchangeInterface::ClassName());
  for (int i = 1; i <= classes.Size(); ++i) {
    const ZYLMetaClass* meta = QueryMetaObject(classes[i]);
    if (!meta || std::strcmp(meta->GetLateType(), iLateType) != 0) continue;
    void* out = nullptr;
    if (SUCCEEDED(ZYLCreateClassInstance(classes[i], IID_ZYLIExchangeInterface, &out)) && out)
      return ZYLIExchangeInterface_var(static_cast<ZYLIExchangeInterface*>(out), ZYLAdopt);
  }
  return {};
}

// Compares message counts to see whether the interface spoke for itself: with 2 before and 3 now,
// its own message stands and iKey is not added.
HRESULT ZYLExchangeRun::Fail(const char* iKey, size_t iMessagesBefore) {
  // An interface that said why it failed has recorded its own message.
  if (_messages.GetMessages().size() == iMessagesBefore) _messages.PutMsg(ZYLExchangeRunCatalog, iKey);
  return E_FAIL;
}

// Construct is called outside the try, so a ZYLError it raises reaches Run and ends the run. Only
// elements that got an importer are counted.
void ZYLExchangeRun::ImportElement(const ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& ioOutput) {
  ZYLExchangeMapping& mapping = StaticMapping();
  ZYLIExchangeElement_var imported = mapping.Construct(iElement);
  if (!imported) {
    mapping.PutResult(iElement, NULL_var, ZYLExchangeStatusNoImporter);
    return;
  }
  ++_elements;
  // Create takes a non-const handler, so it gets a copy and iElement stays as the key for
  // PutResult.
  ZYLBaseUnknown_var element = iElement;
  try {
    imported->Create(element, ioOutput);
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    ++_errors;
    _messages.PutMsg(error->GetMsgCatalog(), error->GetMsgId());
    mapping.PutResult(iElement, NULL_var, ZYLExchangeStatusFailed);
    error->Flush();
  }
}

HRESULT ZYLExchangeRun::Run(const ZYLUnicodeString& iInputName, const ZYLUnicodeString& iInputExtension,
                            const ZYLUnicodeString& iOutputName) {
  _messages.Clear();
  _elements = _errors = 0;
  // Set before the interfaces are made, so that messages they record land in _messages, where Fail
  // counts them.
  ZYLExchangeErrScope current(_messages);
  ZYLExchangeMapping& mapping = StaticMapping();
  mapping.Clear();
  StaticReport()->Clear();

  ZYLIExchangeInterface_var input = CreateInterface(_inputType);
  ZYLIExchangeInterface_var output = CreateInterface(_outputType);
  if (!input || !output) return Fail(ZYLExchangeRunNoInterface, 0);
  ZYLExchangeRunCleaner cleaner(input, output);
  try {
    size_t before = _messages.GetMessages().size();
    const HRESULT in = iInputExtension.GetLengthInChar() > 0 ? input->InitializeAsInput(iInputName, iInputExtension)
                                                               : input->InitializeAsInput(iInputName);
    // The tests short-circuit: once one step fails, the later ones are not called.
    if (FAILED(in) || FAILED(output->InitializeAsOutput(iOutputName)) ||
        FAILED(output->InitializeMapping(&mapping)))
      return Fail(ZYLExchangeRunInitFailed, before);
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> elements(input->GetListOfElements());
    if (!elements) return Fail(ZYLExchangeRunListFailed, before);
    for (int i = 1; i <= elements->Size(); ++i) {
      const ZYLBaseUnknown_var& element = (*elements)[i];
      // An element that does not answer the body interface gives an empty handler here and is
      // imported as it is.
      ZYLIExchangeSurfaceBody_var body(element.Get());
      if (!body) {
        ImportElement(element, output);
        continue;
      }
      ZYLListValZYLBaseUnknown_var parts;
      ZYLExchangeRunAppend(body->EnumVolumes(), parts);
      ZYLExchangeRunAppend(body->EnumShells(), parts);
      ZYLExchangeRunAppend(body->EnumWires(), parts);
      for (int p = 1; p <= parts.Size(); ++p) ImportElement(parts[p], output);
    }
    // Counted again because failed elements may have added messages. With 0 before and 3 element
    // errors, the old count would make Fail drop the Close message.
    before = _messages.GetMessages().size();
    if (FAILED(output->Close())) return Fail(ZYLExchangeRunCloseFailed, before);
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    _messages.PutMsg(error->GetMsgCatalog(), error->GetMsgId());
    error->Flush();
    return E_FAIL;
  }
  return S_OK;
}
