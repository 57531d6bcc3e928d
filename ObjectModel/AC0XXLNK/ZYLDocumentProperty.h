// The link table of a document (the documents and objects it points to),
// kept in the stream 0x03"ZYLDocumentProperty" of the document's storage.
// For now the table holds no entries: it is saved as an empty table record
// and loads one back.
#ifndef ZYLDocumentProperty_h
#define ZYLDocumentProperty_h

#include "ZYLBaseClassProperty.h"
#include "ZYLSequence.h"

class ZYLDocument;

class ZYLDocumentProperty : public ZYLBaseClassProperty {
  ZYLDeclareClass;

 public:
  // With a document, the table belongs to it; without one, a given binary
  // name (may be null) is the document's name.
  explicit ZYLDocumentProperty(ZYLDocument* iDocument = nullptr, const _SEQUENCE_octet* iName = nullptr);
  ~ZYLDocumentProperty() override;
  ZYLDocumentProperty(const ZYLDocumentProperty&) = delete;
  ZYLDocumentProperty& operator=(const ZYLDocumentProperty&) = delete;

  void Dump() override;
  // The stream 0x03"ZYLDocumentProperty" of iStorage: the open or the
  // stream operation's status.
  HRESULT Load(ZYLStorage* iStorage) override;
  HRESULT Save(ZYLStorage* iStorage, uint32_t iFlags) override;

  // The owning document (not counted); nothing happens for the current one.
  void SetDocument(ZYLDocument* iDocument);
  ZYLDocument* GetDocument() const { return _document; }
  const _SEQUENCE_octet& GetDocumentName() const { return _documentName; }

  // Number of entries of the table.
  int32_t GetNbOfPointedSymbols() const { return 0; }

  // ZYLIDuplicateData: a table of the same document and version.
  ZYLBaseUnknown_var Duplicate();
  // LifeCycleObject: empties the table and marks it removed.
  void remove(int iForCloseContext = 0);
  int IsRemoved() const { return _removed != 0 || IsNull(); }

  // The version this build writes: 2 while link counting is on, else 1.
  static int32_t LastVersion();

 private:
  ZYLDocument* _document = nullptr;
  _SEQUENCE_octet _documentName;
  int16_t _removed = 0;
};

#endif
