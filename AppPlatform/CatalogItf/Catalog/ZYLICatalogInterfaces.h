// Interfaces of component catalogs: a catalog document's root container
// makes and lists chapters; a chapter has keywords (name and type, in
// order) and descriptions; a description holds one text value per keyword
// and the path of the object it describes; a chapter's query gives its
// descriptions.
//
// Operations answer S_OK, or E_FAIL on a missing or wrong argument (an
// empty name, a keyword the chapter does not have, a second keyword of one
// name). Pointers handed out carry one reference for the caller; lists
// are new ones for the caller.
#ifndef ZYLICatalogInterfaces_h
#define ZYLICatalogInterfaces_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

class ZYLICatalogChapter;
class ZYLICatalogDescription;
class ZYLICatalogQueryResult;

// The root container of a catalog document.
class ZYLICatalogChapterFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICatalogChapterFactory);

 public:
  // A new chapter at the end of the catalog; iFlag is kept with it.
  virtual HRESULT CreateChapter(const ZYLUnicodeString& iName, int iFlag, ZYLICatalogChapter*& oChapter) = 0;
  // The chapters in creation order (a new list, possibly empty).
  virtual ZYLListValZYLBaseUnknown_var* ListChapters() = 0;
};
ZYLDeclareHandler(ZYLICatalogChapterFactory);

class ZYLICatalogChapter : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICatalogChapter);

 public:
  virtual ZYLUnicodeString GetChapterName() = 0;
  virtual int GetChapterFlag() = 0;
  virtual HRESULT AddKeyword(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType) = 0;
  // The keyword names in order (the first is the chapter's key).
  virtual ZYLListValZYLUnicodeString ListKeywords() = 0;
  virtual HRESULT GetKeywordType(const ZYLUnicodeString& iName, ZYLUnicodeString& oType) = 0;
  // A new description at the end of the chapter, every value empty.
  virtual HRESULT AddDescription(ZYLICatalogDescription*& oDescription) = 0;
  virtual int GetDescriptionCount() = 0;
};
ZYLDeclareHandler(ZYLICatalogChapter);

class ZYLICatalogDescription : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICatalogDescription);

 public:
  virtual HRESULT SetValue(const ZYLUnicodeString& iKeyword, const ZYLUnicodeString& iValue) = 0;
  virtual HRESULT GetValue(const ZYLUnicodeString& iKeyword, ZYLUnicodeString& oValue) = 0;
  // The object described, by the path of its file (iFlag is kept); 0
  // (S_OK) when set, E_FAIL for an empty path.
  virtual HRESULT SetObject(const ZYLUnicodeString& iPath, int iFlag) = 0;
  // S_OK with the path, S_FALSE (empty path) when no object is set.
  virtual HRESULT GetObjectPath(ZYLUnicodeString& oPath) = 0;
  // The root container of the object's document, opened from its path
  // when it is not in the session yet; E_FAIL (null) without object or
  // when the file cannot be opened.
  virtual HRESULT GetObject(ZYLBaseUnknown*& oObject) = 0;
};
ZYLDeclareHandler(ZYLICatalogDescription);

// The queries of a chapter. Only the empty query text is served: it gives
// every description in order; any other text answers E_FAIL.
class ZYLICatalogQuery : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICatalogQuery);

 public:
  virtual HRESULT Query(const ZYLUnicodeString& iText, ZYLICatalogQueryResult*& oResult) = 0;
};
ZYLDeclareHandler(ZYLICatalogQuery);

class ZYLICatalogQueryResult : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICatalogQueryResult);

 public:
  virtual int GetCount() = 0;
  // The description at iPosition (1-based), or null.
  virtual ZYLICatalogDescription* GetDescription(int iPosition) = 0;
};
ZYLDeclareHandler(ZYLICatalogQueryResult);

template <class T>
class TIEZYLICatalogChapterFactory : public ZYLTie<ZYLICatalogChapterFactory, T> {
 public:
  using ZYLTie<ZYLICatalogChapterFactory, T>::ZYLTie;
  HRESULT CreateChapter(const ZYLUnicodeString& n, int f, ZYLICatalogChapter*& o) override {
    return this->Target()->CreateChapter(n, f, o);
  }
  ZYLListValZYLBaseUnknown_var* ListChapters() override { return this->Target()->ListChapters(); }
};

template <class T>
class TIEZYLICatalogChapter : public ZYLTie<ZYLICatalogChapter, T> {
 public:
  using ZYLTie<ZYLICatalogChapter, T>::ZYLTie;
  ZYLUnicodeString GetChapterName() override { return this->Target()->GetChapterName(); }
  int GetChapterFlag() override { return this->Target()->GetChapterFlag(); }
  HRESULT AddKeyword(const ZYLUnicodeString& n, const ZYLUnicodeString& t) override {
    return this->Target()->AddKeyword(n, t);
  }
  ZYLListValZYLUnicodeString ListKeywords() override { return this->Target()->ListKeywords(); }
  HRESULT GetKeywordType(const ZYLUnicodeString& n, ZYLUnicodeString& t) override {
    return this->Target()->GetKeywordType(n, t);
  }
  HRESULT AddDescription(ZYLICatalogDescription*& o) override { return this->Target()->AddDescription(o); }
  int GetDescriptionCount() override { return this->Target()->GetDescriptionCount(); }
};

template <class T>
class TIEZYLICatalogDescription : public ZYLTie<ZYLICatalogDescription, T> {
 public:
  using ZYLTie<ZYLICatalogDescription, T>::ZYLTie;
  HRESULT SetValue(const ZYLUnicodeString& k, const ZYLUnicodeString& v) override {
    return this->Target()->SetValue(k, v);
  }
  HRESULT GetValue(const ZYLUnicodeString& k, ZYLUnicodeString& v) override { return this->Target()->GetValue(k, v); }
  HRESULT SetObject(const ZYLUnicodeString& p, int f) override { return this->Target()->SetObject(p, f); }
  HRESULT GetObjectPath(ZYLUnicodeString& p) override { return this->Target()->GetObjectPath(p); }
  HRESULT GetObject(ZYLBaseUnknown*& o) override { return this->Target()->GetObject(o); }
};

template <class T>
class TIEZYLICatalogQuery : public ZYLTie<ZYLICatalogQuery, T> {
 public:
  using ZYLTie<ZYLICatalogQuery, T>::ZYLTie;
  HRESULT Query(const ZYLUnicodeString& t, ZYLICatalogQueryResult*& o) override { return this->Target()->Query(t, o); }
};

template <class T>
class TIEZYLICatalogQueryResult : public ZYLTie<ZYLICatalogQueryResult, T> {
 public:
  using ZYLTie<ZYLICatalogQueryResult, T>::ZYLTie;
  int GetCount() override { return this->Target()->GetCount(); }
  ZYLICatalogDescription* GetDescription(int i) override { return this->Target()->GetDescription(i); }
};

#endif
