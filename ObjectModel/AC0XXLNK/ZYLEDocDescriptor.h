// The document descriptor of every storage property (an extension of
// "ZYLStorageProperty" answering ZYLIDocDescriptor): the identifier, type
// and link-table entries of the document the property describes, and the
// means to get that document from the session or by loading its file.
#ifndef ZYLEDocDescriptor_h
#define ZYLEDocDescriptor_h

#include "ZYLIDocLinkInterfaces.h"

class ZYLStorageProperty;

class ZYLEDocDescriptor : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLEDocDescriptor();
  ~ZYLEDocDescriptor() override;
  ZYLEDocDescriptor(const ZYLEDocDescriptor&) = delete;
  ZYLEDocDescriptor& operator=(const ZYLEDocDescriptor&) = delete;

  // The entries of the link table, as they were when first asked for.
  HRESULT GetPointedSymbols(ZYLListValZYLBaseUnknown_var& oSymbols);
  // The storage property's document identifier (ZYLStorageProperty::GetDocId);
  // E_FAIL when it has none and can make none.
  HRESULT GetDocId(ZYLIDocId** oId);
  HRESULT GetDocType(ZYLUnicodeString& oType);
  HRESULT GetDocEnvironment(ZYLIDocEnvironment** oEnvironment);
  HRESULT GetDocument(ZYLDocument** oDocument);
  HRESULT LoadDocument(ZYLDocument** oDocument);

 private:
  ZYLStorageProperty* Property() const;
  // Type and file of the property's current binary name.
  void TypeAndFile(ZYLUnicodeString& oType, ZYLUnicodeString& oFile) const;

  bool _symbolsGathered = false;
  ZYLListValZYLBaseUnknown_var _symbols;
};

#endif
