// Interfaces of a document's link table and of its entries:
// - ZYLISymbolProperty, one entry: one pointed document as reached through
//   one root symbolic link of the pointing document;
// - ZYLIDocLinkManager, the table's operations on indexes and light names
//   (the name of a pointed object relative to its entry's root) and the
//   link counters;
// - ZYLIDocLinks, the list of a document's links.
// Statuses: S_OK, S_FALSE (1) where stated, E_FAIL on failure.
#ifndef ZYLILinkTables_h
#define ZYLILinkTables_h

#include "ZYLDictionary.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

class ZYLDocument;
class ZYLIDocId;
class ZYLIBindParameters;
class ZYLISymbolicLink;

// Research modes of the index operations: 2 only finds an existing entry,
// 3 also takes the table's stored document file as a name of the document
// itself; any other value finds or creates.
using ZYLIndexResearch = int32_t;
constexpr ZYLIndexResearch ZYLFindOrCreateIndex = 1;
constexpr ZYLIndexResearch ZYLFindIndexOnly = 2;
constexpr ZYLIndexResearch ZYLFindIndexOrStoredFile = 3;

// Modes of AddRefForLink / ReleaseForLink: persistent links, session links,
// both.
constexpr int ZYLLinkPersistent = 1;
constexpr int ZYLLinkSession = 2;
constexpr int ZYLLinkBoth = 3;

class ZYLISymbolProperty : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISymbolProperty);

 public:
  // The pointed file of the entry's name; E_FAIL when empty.
  virtual HRESULT GetPointedFileName(ZYLUnicodeString& oFile) = 0;
  // Gives the entry a new pointed file (S_FALSE for an entry with a live
  // link, which keeps its name).
  virtual HRESULT SetPointedFileName(const ZYLUnicodeString& iFile) = 0;
  virtual _SEQUENCE_octet GetName_B() = 0;
  virtual _SEQUENCE_octet GetStoredName_B() = 0;
  // The entry's symbolic link (counted), or null.
  virtual ZYLISymbolicLink* GetSymbolicLink() = 0;
  virtual ZYLDocument* GetDocument() = 0;
  virtual int32_t NeedToSavePointed() = 0;
  virtual int32_t GetInsertionMode() = 0;
  virtual HRESULT AddRefForLink(int iMode, uint8_t iForSave) = 0;
  virtual HRESULT ReleaseForLink(int iMode, uint8_t iForSave) = 0;
  virtual HRESULT GetLinkCounter(int32_t& oCount, uint8_t iSession, uint8_t iForSave) = 0;
  virtual HRESULT SetPointedDocId(ZYLIDocId* iDocId, const ZYLUnicodeString& iType) = 0;
};
ZYLDeclareHandler(ZYLISymbolProperty);
template <class T>
class TIEZYLISymbolProperty : public ZYLTie<ZYLISymbolProperty, T> {
 public:
  using ZYLTie<ZYLISymbolProperty, T>::ZYLTie;
  HRESULT GetPointedFileName(ZYLUnicodeString& o) override { return this->Target()->GetPointedFileName(o); }
  HRESULT SetPointedFileName(const ZYLUnicodeString& f) override { return this->Target()->SetPointedFileName(f); }
  _SEQUENCE_octet GetName_B() override { return this->Target()->GetName_B(); }
  _SEQUENCE_octet GetStoredName_B() override { return this->Target()->GetStoredName_B(); }
  ZYLISymbolicLink* GetSymbolicLink() override { return this->Target()->GetSymbolicLink(); }
  ZYLDocument* GetDocument() override { return this->Target()->GetDocument(); }
  int32_t NeedToSavePointed() override { return this->Target()->NeedToSavePointed(); }
  int32_t GetInsertionMode() override { return this->Target()->GetInsertionMode(); }
  HRESULT AddRefForLink(int m, uint8_t s) override { return this->Target()->AddRefForLink(m, s); }
  HRESULT ReleaseForLink(int m, uint8_t s) override { return this->Target()->ReleaseForLink(m, s); }
  HRESULT GetLinkCounter(int32_t& o, uint8_t s, uint8_t f) override {
    return this->Target()->GetLinkCounter(o, s, f);
  }
  HRESULT SetPointedDocId(ZYLIDocId* d, const ZYLUnicodeString& t) override {
    return this->Target()->SetPointedDocId(d, t);
  }
};

class ZYLIDocLinkManager : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocLinkManager);

 public:
  // The object of another document (or of this one, index 0) that an index
  // and a light name designate.
  virtual HRESULT Bind(int32_t iIndex, const _SEQUENCE_octet& iRelativeName, ZYLBaseUnknown_var& oObject,
                       ZYLIBindParameters* iParameters, ZYLUnicodeString* oMessage) = 0;
  virtual HRESULT GetCompleteName(int32_t iIndex, const _SEQUENCE_octet& iRelativeName,
                                  _SEQUENCE_octet& oCompleteName) = 0;
  // The index of the entry through which the document reaches the object
  // (0 for an object of the document itself).
  virtual HRESULT GetIndex(ZYLBaseUnknown* iObject, int32_t& oIndex, ZYLIndexResearch iMode) = 0;
  virtual HRESULT GetIndexLightName(const _SEQUENCE_octet& iName, int32_t& oIndex, _SEQUENCE_octet& oLightName,
                                    ZYLIndexResearch iMode) = 0;
  virtual HRESULT GetIndexLightName(ZYLBaseUnknown* iObject, int32_t& oIndex, _SEQUENCE_octet& oLightName,
                                    ZYLIndexResearch iMode) = 0;
  // S_FALSE without copying for an empty table.
  virtual HRESULT GetIndexList(ZYLRawCollint& oIndexes) = 0;
  virtual HRESULT GetRootNameFromIndex(int32_t iIndex, _SEQUENCE_octet& oName) = 0;
  virtual HRESULT AddRefForLink(int32_t iIndex, int iMode, uint8_t iForSave) = 0;
  virtual HRESULT ReleaseForLink(int32_t iIndex, int iMode, uint8_t iForSave) = 0;
};
ZYLDeclareHandler(ZYLIDocLinkManager);
template <class T>
class TIEZYLIDocLinkManager : public ZYLTie<ZYLIDocLinkManager, T> {
 public:
  using ZYLTie<ZYLIDocLinkManager, T>::ZYLTie;
  HRESULT Bind(int32_t i, const _SEQUENCE_octet& r, ZYLBaseUnknown_var& o, ZYLIBindParameters* p,
               ZYLUnicodeString* m) override {
    return this->Target()->Bind(i, r, o, p, m);
  }
  HRESULT GetCompleteName(int32_t i, const _SEQUENCE_octet& r, _SEQUENCE_octet& o) override {
    return this->Target()->GetCompleteName(i, r, o);
  }
  HRESULT GetIndex(ZYLBaseUnknown* o, int32_t& i, ZYLIndexResearch m) override {
    return this->Target()->GetIndex(o, i, m);
  }
  HRESULT GetIndexLightName(const _SEQUENCE_octet& n, int32_t& i, _SEQUENCE_octet& l, ZYLIndexResearch m) override {
    return this->Target()->GetIndexLightName(n, i, l, m);
  }
  HRESULT GetIndexLightName(ZYLBaseUnknown* o, int32_t& i, _SEQUENCE_octet& l, ZYLIndexResearch m) override {
    return this->Target()->GetIndexLightName(o, i, l, m);
  }
  HRESULT GetIndexList(ZYLRawCollint& o) override { return this->Target()->GetIndexList(o); }
  HRESULT GetRootNameFromIndex(int32_t i, _SEQUENCE_octet& o) override {
    return this->Target()->GetRootNameFromIndex(i, o);
  }
  HRESULT AddRefForLink(int32_t i, int m, uint8_t s) override { return this->Target()->AddRefForLink(i, m, s); }
  HRESULT ReleaseForLink(int32_t i, int m, uint8_t s) override { return this->Target()->ReleaseForLink(i, m, s); }
};

class ZYLIDocLinks : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDocLinks);

 public:
  // Appends, per link, a name, a binary name and an integer.
  virtual HRESULT ListDocLinks(ZYLListValZYLUnicodeString& oNames, ZYLListVal<_SEQUENCE_octet>& oBinaryNames,
                               ZYLRawCollint& oValues) = 0;
};
ZYLDeclareHandler(ZYLIDocLinks);
template <class T>
class TIEZYLIDocLinks : public ZYLTie<ZYLIDocLinks, T> {
 public:
  using ZYLTie<ZYLIDocLinks, T>::ZYLTie;
  HRESULT ListDocLinks(ZYLListValZYLUnicodeString& n, ZYLListVal<_SEQUENCE_octet>& b, ZYLRawCollint& v) override {
    return this->Target()->ListDocLinks(n, b, v);
  }
};

#endif
