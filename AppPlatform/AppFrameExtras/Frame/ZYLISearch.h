// Searching a model by criteria. The frame's search command walks the
// feature tree through the ZYLISearch interface of the objects it
// meets, with a search context (where to search) and criteria (what to
// find). ZYLExtISearch is the adapter an object's search extension derives
// from; its operations are the default search:
// - Search(p, c, k): keeps c and k for the time of the search, analyses the
//   extended object below p (in scope 3, the context's selection leaf below
//   the rest of the selection path instead) and answers the found paths as
//   a new set (the caller releases it), or null when nothing was found; it
//   never answers an empty set.
// - Analyse(p, o, r): when the criteria accept o, adds to r the modified
//   path of p followed by o; then analyses, below p followed by o, each
//   child o lists through ZYLINavigateObject (a child already on the path
//   is skipped, so a cyclic tree ends). Without criteria (outside a
//   search) it does nothing.
// - CreateModifiedPath(p): the path the result holds for p, a new copy by
//   default (the caller releases it); null for a null or empty path.
// - DumpPath(p): the class names of p's elements, top first, joined by "/".
//
// Lifetime: contexts and criteria are counted; the extension holds one
// reference on each only while its Search runs.
#ifndef ZYLISearch_h
#define ZYLISearch_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLExtensionAdapter.h"
#include "ZYLPathElement.h"
#include "ZYLSO.h"
#include "ZYLString.h"

#include <string>

// Where a search looks: its scope and, for a search from the selection,
// the selection path (one reference held).
class ZYLSearchContext : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  static constexpr int kScopeEverywhere = 0;
  static constexpr int kScopeNoUIActive = 1;
  static constexpr int kScopeBelow = 2;
  static constexpr int kScopeSelection = 3;
  explicit ZYLSearchContext(int iScope = kScopeEverywhere, ZYLPathElement* iSelection = nullptr);
  ~ZYLSearchContext() override;
  ZYLSearchContext(const ZYLSearchContext&) = delete;
  ZYLSearchContext& operator=(const ZYLSearchContext&) = delete;
  int GetScope() const { return _scope; }
  // Not counted; null when the context has no selection.
  ZYLPathElement* GetSelectionPath() const { return _selection.Get(); }

 private:
  int _scope;
  ZYLHandler<ZYLPathElement> _selection;
};

// What a search finds: objects whose implementation is a kind of the given
// class name (every object for an empty name). A subclass overrides Test.
class ZYLSearchCriteria : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  explicit ZYLSearchCriteria(const char* iKind = "");
  ~ZYLSearchCriteria() override;
  ZYLSearchCriteria(const ZYLSearchCriteria&) = delete;
  ZYLSearchCriteria& operator=(const ZYLSearchCriteria&) = delete;
  // 1 when the object matches; 0 for null.
  virtual int Test(ZYLBaseUnknown* iObject);

 private:
  std::string _kind;
};

class ZYLISearch : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISearch);

 public:
  virtual ZYLSO* Search(ZYLPathElement& ioPath, ZYLSearchContext* iContext, ZYLSearchCriteria* iCriteria) = 0;
};
ZYLDeclareHandler(ZYLISearch);

template <class T>
class TIEZYLISearch : public ZYLTie<ZYLISearch, T> {
 public:
  using ZYLTie<ZYLISearch, T>::ZYLTie;
  ZYLSO* Search(ZYLPathElement& ioPath, ZYLSearchContext* iContext, ZYLSearchCriteria* iCriteria) override {
    return this->Target()->Search(ioPath, iContext, iCriteria);
  }
};

class ZYLExtISearch : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLExtISearch();
  ~ZYLExtISearch() override;

  virtual ZYLSO* Search(ZYLPathElement& ioPath, ZYLSearchContext* iContext, ZYLSearchCriteria* iCriteria);
  virtual void Analyse(ZYLPathElement& iPath, ZYLBaseUnknown* iObject, ZYLSO* ioResult);
  virtual ZYLString DumpPath(ZYLPathElement* iPath);
  virtual ZYLPathElement* CreateModifiedPath(ZYLPathElement* iPath);

 protected:
  ZYLExtISearch(const ZYLExtISearch&);
  ZYLExtISearch& operator=(const ZYLExtISearch&);
  // The running search's context and criteria (not counted), null outside.
  ZYLSearchContext* GetSearchContext() const { return _context.Get(); }
  ZYLSearchCriteria* GetSearchCriteria() const { return _criteria.Get(); }

 private:
  ZYLHandler<ZYLSearchContext> _context;
  ZYLHandler<ZYLSearchCriteria> _criteria;
};

#endif
