#include "ZYLDocumentProperty.h"

#include "ZYLIDocumentInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLObjectModelerTrace.h"

// The link-table interface has no operation of its own yet.
template <class T>
class TIEZYLIPointedSymbols : public ZYLTie<ZYLIPointedSymbols, T> {
 public:
  using ZYLTie<ZYLIPointedSymbols, T>::ZYLTie;
};

ZYLImplementClassNoCreate(ZYLDocumentProperty, ZYLBaseClassProperty, ZYLImplementation, "ZYLNull",
                          "ObjectModelerBase");
ZYLBindInterface(ZYLIPointedSymbols, ZYLDocumentProperty);
ZYLBindInterface(ZYLIPersistStorage, ZYLDocumentProperty);
ZYLBindInterface(ZYLIDuplicateData, ZYLDocumentProperty);
ZYLBindInterface(LifeCycleObject, ZYLDocumentProperty);

namespace {
constexpr const char* kStreamName = "\x03ZYLDocumentProperty";
}

int32_t ZYLDocumentProperty::LastVersion() { return ActiveLinkCount ? 2 : 1; }

ZYLDocumentProperty::ZYLDocumentProperty(ZYLDocument* iDocument, const _SEQUENCE_octet* iName)
    : _document(iDocument) {
  _version = _lastVersion = LastVersion();
  if (!iDocument && iName) _documentName = *iName;
}

ZYLDocumentProperty::~ZYLDocumentProperty() { remove(0); }

void ZYLDocumentProperty::Dump() {
  ZYLBaseClassProperty::Dump();
  ZYLOMTrace(TraceCompo, "\n Version = %d", static_cast<int>(_version));
  ZYLOMTrace(TraceCompo, " >>Nb Of Root Links %d", static_cast<int>(GetNbOfPointedSymbols()));
}

HRESULT ZYLDocumentProperty::Load(ZYLStorage* iStorage) {
  ZYLOMTrace(TraceCompo, "\n ZYLDocumentProperty::Load\n");
  return LoadFromStorageStream(iStorage, kStreamName);
}

HRESULT ZYLDocumentProperty::Save(ZYLStorage* iStorage, uint32_t) {
  ZYLOMTrace(TraceCompo, "\n ZYLDocumentProperty::Save\n");
  return SaveInStorageStream(iStorage, kStreamName);
}

void ZYLDocumentProperty::SetDocument(ZYLDocument* iDocument) {
  if (iDocument == _document) return;
  _document = iDocument;
  if (!iDocument) _documentName.length(0);
}

ZYLBaseUnknown_var ZYLDocumentProperty::Duplicate() {
  auto* copy = new ZYLDocumentProperty();
  if (!_removed) {
    copy->_version = _version;
    copy->_lastVersion = _lastVersion;
    copy->_document = _document;
    copy->_documentName = _documentName;
  } else {
    copy->_removed = 1;
  }
  ZYLBaseUnknown_var result(copy);
  copy->Release();
  return result;
}

void ZYLDocumentProperty::remove(int) {
  if (_removed) return;
  _document = nullptr;
  _documentName.length(0);
  _removed = 1;
}
