/*
 * Turns clipboard data into temporary feature containers and binds the formats that do so by name.
 * A binding function first asks the format registry for the name and creates the format with its
 * system format only when none is found. For OLE content, SystemFormat states which medium is
 * wanted, ProvideTempoObject builds a site container from the data, and ReleaseTempoObject removes
 * it again. These containers are made through the root container of one scratch document that the
 * system format keeps from construction to destruction. The feature file format moves no data and
 * only removes documents.
 */
#include "ZYLSpecFormat.h"

#include "ZYLDocument.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMORootContainer.h"
#include "ZYLSpecCCPServices.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecOleSiteExt.h"
#include "ZYLSpecTraces.h"
#include "ZYLWinClipboard.h"
#include "ZYLWinOleObject.h"

#include <cstring>
#include <memory>

namespace {
constexpr const char* kFeatureContainerType = "ZYLFeatCont";
constexpr const char* kLinkSource = "Link Source";
constexpr const char* kOleSiteContainer = "ZYLOleSiteCont";
constexpr const char* kOleSiteType = "ZYLOleSite";
constexpr int32_t kAllIndexes = -1;

// A format without a name counts as not being a link, so it takes the storage path in both
// SystemFormat and ProvideTempoObject.
bool IsLinkSource(ZYLFormat* iFormat) {
  const char* name = iFormat ? iFormat->Name() : nullptr;
  return name && std::strcmp(name, kLinkSource) == 0;
}
}  // namespace

ZYLSpecFormat::ZYLSpecFormat(const char* iName) : ZYLFormat(iName) {}
ZYLSpecFormat::~ZYLSpecFormat() = default;

int ZYLSpecFormat::Match(const char* iName) {
  if (!iName) return 0;
  if (std::strcmp(iName, kFeatureContainerType) == 0) return 1;
  const char* own = Name();
  return own && std::strcmp(own, iName) == 0 ? 1 : 0;
}

ZYLSystemSpecFileFormat::ZYLSystemSpecFileFormat(ZYLFormat* iFormat) : ZYLSystemFileFormat(iFormat) {}
ZYLSystemSpecFileFormat::~ZYLSystemSpecFileFormat() = default;

// Only an object that answers ZYLIContainer has its document looked up and removed. The caller's
// pointer is neither released nor cleared here, and the result is 1 in every case.
int ZYLSystemSpecFileFormat::ReleaseTempoObject(ZYLBaseUnknown*& ioObject) {
  if (ioObject && ZYLIContainer_var(ioObject))
    if (ZYLDocument* document = ZYLDocument::GetDocumentOfContainer(ioObject)) document->remove();
  return 1;
}

int ZYLSystemSpecFileFormat::ObjectToTempoFile(ZYLBaseUnknown*, ZYLUnicodeString&) { return 1; }

// Success here does not mean an object was made: a path that is not empty gives 1 with oObject
// null.
int ZYLSystemSpecFileFormat::FileToTempoObject(const ZYLUnicodeString& iPath, ZYLBaseUnknown*& oObject) {
  oObject = nullptr;
  return iPath.IsEmpty() ? 0 : 1;
}

ZYLSystemOleContentFormat::ZYLSystemOleContentFormat(ZYLFormat* iFormat) : ZYLSystemFormat(iFormat) {
  _document = ZYLDocument::Create("feat", ZYLSpecScratchPath("TempDoc.feat").c_str());
  if (!_document) return;
  // This reference is the one the destructor gives back. When creation failed, _document stays
  // null and ProvideTempoObject answers 0.
  _document->AddRef();
  _document->SetSaveFlag(1);
  _root = ZYLIContainer_var(
      static_cast<ZYLIContainer*>(ZYLMOCreateRootContainer(_document, kFeatureContainerType, "ZYLIContainer", "")),
      ZYLAdopt);
}

ZYLSystemOleContentFormat::~ZYLSystemOleContentFormat() {
  // The root container is let go before its document is removed, and the document's own reference
  // is released last because the removal still uses the document.
  _root = ZYLIContainer_var();
  if (!_document) return;
  ZYLDocument* document = _document;
  _document = nullptr;
  if (!document->IsNull())
    if (LifeCycleObject_var life(document); life) life->remove(0);
  document->Release();
}

FORMATETC* ZYLSystemOleContentFormat::SystemFormat() {
  // Both tests are needed: the base may already have cached a description that was not yet
  // completed with the OLE fields below.
  if (_filled && _description) return _description.get();
  // The base's description (cached by the base) is completed in place.
  FORMATETC* description = ZYLSystemFormat::SystemFormat();
  if (!description) return nullptr;
  description->ptd = nullptr;
  description->dwAspect = DVASPECT_CONTENT;
  description->lindex = kAllIndexes;
  description->tymed = IsLinkSource(Format()) ? TYMED_ISTREAM : TYMED_ISTORAGE;
  _filled = true;
  return description;
}

// Both branches leave exactly one reference in data, which the single Release near the end gives
// back. The early returns must release for themselves whatever they already hold.
int ZYLSystemOleContentFormat::ProvideTempoObject(FORMATETC* iFormat, STGMEDIUM* iMedium, ZYLBaseUnknown*& oObject) {
  oObject = nullptr;
  if (!iFormat || !iMedium || !_document) return 0;
  const bool link = IsLinkSource(Format());
  IDataObject* data = nullptr;
  if (link) {
    IDataObject* clipboard = nullptr;
    if (FAILED(OleGetClipboard(&clipboard)) || !clipboard) {
      ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, "COULD NOT GET CLIPBOARD DADA\n");
      return 0;
    }
    STGMEDIUM medium{};
    // For a link the stream itself is not read. GetData only proves that the clipboard can deliver
    // the requested format, and the medium is let go at once.
    const HRESULT status = clipboard->GetData(iFormat, &medium);
    data = clipboard;  // the linked object is made from the clipboard's data object
    if (FAILED(status)) {
      clipboard->Release();
      return 0;
    }
    if (medium.pUnkForRelease) medium.pUnkForRelease->Release();
    else if (medium.tymed == TYMED_ISTREAM && medium.pstm) medium.pstm->Release();
  } else {
    // The caller's medium keeps its own storage reference; only the one added by QueryInterface is
    // released after the load.
    if (iMedium->tymed != TYMED_ISTORAGE || !iMedium->pstg) return 0;
    IStorage* storage = nullptr;
    if (FAILED(iMedium->pstg->QueryInterface(IID_IStorage, reinterpret_cast<void**>(&storage))) || !storage) return 0;
    void* loaded = nullptr;
    const HRESULT status = OleLoad(storage, IID_IDataObject, nullptr, &loaded);
    storage->Release();
    data = static_cast<IDataObject*>(loaded);
    if (FAILED(status) || !data) {
      ZYLSpecTrace(ZYLSpecChannel::Error)
          .TraPrint(1, "  ZYLSystemOleContentFormat: Error During OleLoad: 0x%x\n", static_cast<unsigned>(status));
      if (data) data->Release();
      return 0;
    }
  }
  int made = 0;
  ZYLIFactoryOfContainers_var factory(
      static_cast<ZYLIFactoryOfContainers*>(_document->GetRootContainer("ZYLIFactoryOfContainers")), ZYLAdopt);
  ZYLBaseUnknown* container =
      factory ? factory->CreateContainer(kOleSiteContainer, "ZYLIContainer", kFeatureContainerType) : nullptr;
  if (container) {
    // The container is handed out before the site is attempted, so a result of 0 can still come
    // with a container that the caller has to release.
    oObject = container;
    ZYLFeatContainer* features = ZYLSpecFeatContainerOf(container);
    ZYLISpecObject_var site = link ? ZYLCreateOleLinkedObject(data, features, 0, ZYLUnicodeString(kOleSiteType), 1)
                                   : ZYLCreateOleEmbeddedObject(data, features, 0, ZYLUnicodeString(kOleSiteType));
    made = site ? 1 : 0;
  }
  data->Release();
  return made;
}

// Removal comes before Release because it needs the object alive. The pointer is then cleared, so
// a second call with the same variable does nothing.
int ZYLSystemOleContentFormat::ReleaseTempoObject(ZYLBaseUnknown*& ioObject) {
  if (ioObject) {
    if (LifeCycleObject_var life(ioObject); life) life->remove(0);
    ioObject->Release();
    ioObject = nullptr;
  }
  return 1;
}

const ZYLFormat* SpecBindNativeFormat(const ZYLUnicodeString& iName, const char* iFullName) {
  ZYLFormat* format = ZYLFormat::GetRegisteredFormat(iName.ConvertToChar());
  if (!format) {
    format = new ZYLSpecFormat(iName.ConvertToChar());
    new ZYLSystemSpecFileFormat(format);  // bound to the format, which owns it
  }
  // The full name is applied to a format found in the registry too, so a later call with another
  // full name replaces the earlier one; null leaves it alone.
  if (iFullName) format->SetFullName(ZYLUnicodeString(iFullName));
  return format;
}

const ZYLFormat* SpecBindOleInsertionFormat(const ZYLUnicodeString& iName) {
  // A format already registered under this name is returned as it is, with no OLE content format
  // added to it.
  if (ZYLFormat* format = ZYLFormat::GetRegisteredFormat(iName.ConvertToChar())) return format;
  auto* format = new ZYLSpecFormat(iName.ConvertToChar());
  new ZYLSystemOleContentFormat(format);
  return format;
}
