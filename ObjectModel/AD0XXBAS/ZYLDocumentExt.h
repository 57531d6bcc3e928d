// The data extension that every document carries (late type "ZYLDocument"):
// - ZYLIDocLinkManager and ZYLIPointedSymbols, answered by the document's
//   link table (E_FAIL when the document has none);
// - ZYLIDocCCP, an internal copy of the document (saved into the temporary
//   folder as <name>_INTERNALCOPY.<ext> and opened as a second document);
// - ZYLINavigateObject, the document in the navigation tree (its file
//   name; its children are the documents it points to);
// - ZYLIDocLinks, the list of the document's links.
#ifndef ZYLDocumentExt_h
#define ZYLDocumentExt_h

#include "ZYLDictionary.h"
#include "ZYLLists.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

class ZYLDocument;
class ZYLDocumentProperty;
class ZYLIBindParameters;
class ZYLISymbolicLink;
class ZYLISymbolProperty;

// The internal copy of a document.
class ZYLIDocCCP : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocCCP);

 public:
  virtual HRESULT MakeCopy() = 0;
  virtual HRESULT AcceptCopy(int iFirst, int iSecond) = 0;
  // The copy (not counted), or null.
  virtual ZYLDocument* GetCopy() = 0;
  virtual HRESULT DiscardCopy() = 0;
};
ZYLDeclareHandler(ZYLIDocCCP);
template <class T>
class TIEZYLIDocCCP : public ZYLTie<ZYLIDocCCP, T> {
 public:
  using ZYLTie<ZYLIDocCCP, T>::ZYLTie;
  HRESULT MakeCopy() override { return this->Target()->MakeCopy(); }
  HRESULT AcceptCopy(int a, int b) override { return this->Target()->AcceptCopy(a, b); }
  ZYLDocument* GetCopy() override { return this->Target()->GetCopy(); }
  HRESULT DiscardCopy() override { return this->Target()->DiscardCopy(); }
};

class ZYLDocumentExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLDocumentExt() = default;
  ~ZYLDocumentExt() override = default;
  ZYLDocumentExt(const ZYLDocumentExt&) = delete;
  ZYLDocumentExt& operator=(const ZYLDocumentExt&) = delete;

  // ZYLIDocLinkManager.
  HRESULT Bind(int32_t iIndex, const _SEQUENCE_octet& iRelativeName, ZYLBaseUnknown_var& oObject,
               ZYLIBindParameters* iParameters, ZYLUnicodeString* oMessage);
  HRESULT GetCompleteName(int32_t iIndex, const _SEQUENCE_octet& iRelativeName, _SEQUENCE_octet& oName);
  HRESULT GetIndex(ZYLBaseUnknown* iObject, int32_t& oIndex, int32_t iMode);
  HRESULT GetIndexLightName(const _SEQUENCE_octet& iName, int32_t& oIndex, _SEQUENCE_octet& oLight, int32_t iMode);
  HRESULT GetIndexLightName(ZYLBaseUnknown* iObject, int32_t& oIndex, _SEQUENCE_octet& oLight, int32_t iMode);
  HRESULT GetIndexList(ZYLRawCollint& oIndexes);
  HRESULT GetRootNameFromIndex(int32_t iIndex, _SEQUENCE_octet& oName);
  HRESULT AddRefForLink(int32_t iIndex, int iMode, uint8_t iForSave);
  HRESULT ReleaseForLink(int32_t iIndex, int iMode, uint8_t iForSave);

  // ZYLIPointedSymbols.
  HRESULT GetPointedSymbols(ZYLListValZYLBaseUnknown_var& oEntries);
  HRESULT AddPointedSymbolList(ZYLISymbolicLink* iLink, int32_t iSaveFlag);
  HRESULT ResetPointedSymbolList();
  HRESULT GetOwnSymbolProperty(ZYLISymbolProperty*& oOwn);
  HRESULT GetRootSymbolProperty(const _SEQUENCE_octet& iName, ZYLBaseUnknown_var& oEntry);
  HRESULT GetPointedFileNames(ZYLListValZYLUnicodeString& oFiles);
  HRESULT ReplaceLink(const ZYLUnicodeString& iOldDirectory, const ZYLUnicodeString& iNewFile);
  HRESULT GetCounter(const ZYLUnicodeString& iFile, int16_t& oCount);
  HRESULT GetPointedDocuments(ZYLListPtr<ZYLDocument>*& oDocuments);
  HRESULT GetPointingDocuments(ZYLListPtr<ZYLDocument>*& oDocuments);
  HRESULT GetPointedDocumentsToSave(ZYLListPtr<ZYLDocument>*& oDocuments);

  // ZYLIDocCCP.
  HRESULT MakeCopy();
  HRESULT AcceptCopy(int, int) { return S_OK; }
  ZYLDocument* GetCopy();
  HRESULT DiscardCopy();

  // ZYLINavigateObject: new lists the caller deletes.
  ZYLListValZYLUnicodeString* GetIdentificators();
  ZYLListValZYLBaseUnknown_var* GetChildren();

  // ZYLIDocLinks: an empty name, the binary name and 1 per entry.
  HRESULT ListDocLinks(ZYLListValZYLUnicodeString& oNames, ZYLListVal<_SEQUENCE_octet>& oBinaryNames,
                       ZYLRawCollint& oValues);

 private:
  ZYLDocument* Document() const;
  ZYLDocumentProperty* Table() const;

  ZYLDocument* _copy = nullptr;
};

#endif
