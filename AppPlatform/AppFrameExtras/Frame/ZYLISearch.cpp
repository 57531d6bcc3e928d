/*
 * Walks a tree of objects and collects the paths to those that meet the criteria. Search stores
 * the context and criteria on the extension, chooses the starting object and calls Analyse, which
 * tests it and recurses into its children. Each match passes through CreateModifiedPath before it
 * enters the result.
 */
#include "ZYLISearch.h"

#include "ZYLIStorageInterfaces.h"
#include "ZYLMetaClass.h"

#include <memory>

ZYLDefineInterface(ZYLISearch, {0x6a2f41c0, 0x7e19, 0x4b2d, {0x9c, 0x35, 0x18, 0xe4, 0x0a, 0x5d, 0x62, 0x03}});

ZYLImplementClass(ZYLSearchContext, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "AppFrameExtras");
ZYLImplementClass(ZYLSearchCriteria, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "AppFrameExtras");
ZYLImplementClass(ZYLExtISearch, ZYLExtensionAdapter, ZYLDataExtension, "ZYLNull", "AppFrameExtras");

ZYLSearchContext::ZYLSearchContext(int iScope, ZYLPathElement* iSelection) : _scope(iScope), _selection(iSelection) {}
ZYLSearchContext::~ZYLSearchContext() = default;

ZYLSearchCriteria::ZYLSearchCriteria(const char* iKind) : _kind(iKind ? iKind : "") {}
ZYLSearchCriteria::~ZYLSearchCriteria() = default;

// A null kind was stored as an empty one, which accepts any object except null. Otherwise the
// class is asked of the implementation object when there is one, since iObject may be only a view
// of it.
int ZYLSearchCriteria::Test(ZYLBaseUnknown* iObject) {
  if (!iObject) return 0;
  if (_kind.empty()) return 1;
  ZYLBaseUnknown* impl = iObject->GetImpl(0) ? iObject->GetImpl(0) : iObject;
  return impl->IsAKindOf(_kind.c_str()) ? 1 : 0;
}

ZYLExtISearch::ZYLExtISearch() = default;
ZYLExtISearch::~ZYLExtISearch() = default;
ZYLExtISearch::ZYLExtISearch(const ZYLExtISearch& iOther) : ZYLExtensionAdapter(iOther) {}
ZYLExtISearch& ZYLExtISearch::operator=(const ZYLExtISearch&) { return *this; }

namespace {

// Holds a search's context and criteria on the extension for the time of
// the search, whichever way it ends.
class SearchScope {
 public:
  // Holds references to the extension's own handlers, so it must not outlive the extension.
  SearchScope(ZYLHandler<ZYLSearchContext>& ioContext, ZYLHandler<ZYLSearchCriteria>& ioCriteria,
              ZYLSearchContext* iContext, ZYLSearchCriteria* iCriteria)
      : _context(ioContext), _criteria(ioCriteria) {
    _context = iContext;
    _criteria = iCriteria;
  }
  ~SearchScope() {
    _context = nullptr;
    _criteria = nullptr;
  }
  SearchScope(const SearchScope&) = delete;
  SearchScope& operator=(const SearchScope&) = delete;

 private:
  ZYLHandler<ZYLSearchContext>& _context;
  ZYLHandler<ZYLSearchCriteria>& _criteria;
};

}  // namespace

ZYLSO* ZYLExtISearch::Search(ZYLPathElement& ioPath, ZYLSearchContext* iContext, ZYLSearchCriteria* iCriteria) {
  if (!iCriteria) return nullptr;
  SearchScope scope(_context, _criteria, iContext, iCriteria);
  ZYLHandler<ZYLSO> result(new ZYLSO(0), ZYLAdopt);
  if (iContext && iContext->GetScope() == ZYLSearchContext::kScopeSelection) {
    ZYLPathElement* selection = iContext->GetSelectionPath();
    if (selection && selection->GetSize() > 0) {
      ZYLHandler<ZYLPathElement> above(new ZYLPathElement(), ZYLAdopt);
      // Elements are numbered from 1 and the loop stops before the last: for a selection A/B/C,
      // above becomes A/B and Analyse appends the leaf C itself. ioPath is not used in this scope.
      for (int i = 1; i < selection->GetSize(); ++i) above->AddChildElement(selection->GetElement(i));
      Analyse(*above, selection->GetLeaf(), result);
    }
  } else if (ZYLBaseUnknown* object = GetImpl(0)) {
    // Analyse appends the object to a copy, so ioPath stands for what lies above it and stays
    // unchanged.
    Analyse(ioPath, object, result);
  }
  if (result->GetSize() == 0) return nullptr;
  // Needed because the handler drops its own reference on return; without it the caller would get
  // a freed object.
  result->AddRef();  // the caller's reference
  return result.Get();
}

// Depth first, parent before children. A match does not stop the descent, and an object under two
// parents is reached once by each path.
void ZYLExtISearch::Analyse(ZYLPathElement& iPath, ZYLBaseUnknown* iObject, ZYLSO* ioResult) {
  if (!_criteria || !iObject || !ioResult) return;
  // A copy for each level keeps siblings out of each other's paths.
  ZYLHandler<ZYLPathElement> below(iPath.Clone(), ZYLAdopt);
  below->AddChildElement(iObject);
  if (_criteria->Test(iObject)) {
    ZYLHandler<ZYLPathElement> modified(CreateModifiedPath(below), ZYLAdopt);
    if (modified) ioResult->AddElement(modified);
  }
  ZYLINavigateObject_var navigate(iObject);
  if (!navigate) return;
  // The list is the caller's to delete, hence the unique_ptr.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(navigate->GetChildren());
  if (!children) return;
  // A child already on the path would walk a cycle forever: it is skipped.
  for (int i = 1; i <= children->Size(); ++i)
    if (!below->Contains((*children)[i])) Analyse(*below, (*children)[i], ioResult);
}

// Joins class names from the root down, for example "Part/Hole" for two elements of those classes;
// a null path gives empty text.
ZYLString ZYLExtISearch::DumpPath(ZYLPathElement* iPath) {
  std::string text;
  if (iPath)
    for (int i = 1; i <= iPath->GetSize(); ++i) {
      if (i > 1) text += '/';
      ZYLBaseUnknown* element = iPath->GetElement(i);
      ZYLBaseUnknown* impl = element->GetImpl(0) ? element->GetImpl(0) : element;
      text += impl->IsA();
    }
  return ZYLString(text.c_str());
}

// Returns a new path that the caller owns; on null, Analyse drops the match but still searches
// below it.
ZYLPathElement* ZYLExtISearch::CreateModifiedPath(ZYLPathElement* iPath) {
  if (!iPath || iPath->GetSize() == 0) return nullptr;
  return iPath->Clone();
}
