/*
 * Lets a search on a work scene walk the scene's own tree while its document has a current scene,
 * and falls back on the default search otherwise. Search empties the path it is given, parks
 * context and criteria on the extension and starts Analyse, which tests one object, then hands
 * over to that object's own search or calls itself on the children. Analyse reads the parked
 * handles at every depth, so in scene mode it adds nothing outside a running Search.
 */
#include "ZYLWorkSceneSearch.h"

#include "ZYLIStorageInterfaces.h"
#include "ZYLIUIActivate.h"
#include "ZYLIWorkScene.h"
#include "ZYLMetaClass.h"
#include "ZYLWorkScenePersistent.h"
#include "ZYLWorkSceneTree.h"

#include <memory>

ZYLImplementClass(ZYLWorkSceneSearch, ZYLExtISearch, ZYLDataExtension, "ZYLWorkSceneFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLISearch, ZYLWorkSceneSearch);

namespace {
// The argument of a new result set.
constexpr int kWorkSceneSearchResultFlag = 0;

// Holds the running search's context and criteria on the extension, and
// lets them go whichever way the search ends.
class WorkSceneSearchScope {
 public:
  WorkSceneSearchScope(ZYLHandler<ZYLSearchContext>& ioContext, ZYLHandler<ZYLSearchCriteria>& ioCriteria,
                       ZYLSearchContext* iContext, ZYLSearchCriteria* iCriteria)
      : _context(ioContext), _criteria(ioCriteria) {
    _context = iContext;
    _criteria = iCriteria;
  }
  // The handles are set to null, not put back to earlier values, so one extension can serve only
  // one scene-mode search at a time.
  ~WorkSceneSearchScope() {
    _context = nullptr;
    _criteria = nullptr;
  }
  WorkSceneSearchScope(const WorkSceneSearchScope&) = delete;
  WorkSceneSearchScope& operator=(const WorkSceneSearchScope&) = delete;

 private:
  ZYLHandler<ZYLSearchContext>& _context;
  ZYLHandler<ZYLSearchCriteria>& _criteria;
};
}  // namespace

ZYLWorkSceneSearch::ZYLWorkSceneSearch() = default;
ZYLWorkSceneSearch::~ZYLWorkSceneSearch() = default;

int ZYLWorkSceneSearch::IsSceneMode() {
  ZYLILinkableObject_var linkable(GetImpl(0));
  if (!linkable) return 0;
  ZYLIWorkScenePersistent_var scenes(linkable->GetDocument());
  return scenes && scenes->GetCurrentScene() ? 1 : 0;
}

ZYLSO* ZYLWorkSceneSearch::Search(ZYLPathElement& ioPath, ZYLSearchContext* iContext, ZYLSearchCriteria* iCriteria) {
  if (!IsSceneMode()) return ZYLExtISearch::Search(ioPath, iContext, iCriteria);
  // The scene's tree replaces the path the frame walked to the scene.
  while (ioPath.GetSize() > 0)
    if (FAILED(ioPath.RemoveElement(ioPath.GetTop()))) {
      ioPath.RemoveAllElements();
      break;
    }
  WorkSceneSearchScope scope(_context, _criteria, iContext, iCriteria);
  ZYLHandler<ZYLSO> result(new ZYLSO(kWorkSceneSearchResultFlag), ZYLAdopt);
  ZYLBaseUnknown* scene = GetImpl(0);
  if (ZYLIWorkSceneNavigate_var navigate(scene); navigate) {
    if (iContext && iContext->GetScope() == ZYLSearchContext::kScopeSelection) {
      ZYLPathElement* selection = iContext->GetSelectionPath();
      if (selection && selection->GetSize() > 0) {
        ZYLBaseUnknown* leaf = selection->GetLeaf();
        ZYLHandler<ZYLPathElement> above(new ZYLPathElement(), ZYLAdopt);
        // The last element is left out because Analyse appends the object it is given: for a
        // selection of A, B and C, above holds A and B, and Analyse builds A, B, C.
        for (int i = 1; i < selection->GetSize(); ++i) above->AddChildElement(selection->GetElement(i));
        // Searches that Analyse hands over to receive this context, so they go downwards instead
        // of starting from the selection again.
        _context = ZYLHandler<ZYLSearchContext>(new ZYLSearchContext(ZYLSearchContext::kScopeBelow), ZYLAdopt);
        Analyse(*above, leaf, result);
      }
    } else {
      Analyse(ioPath, scene, result);
    }
  }
  if (result->GetSize() == 0) return nullptr;
  result->AddRef();  // the caller's reference
  return result.Get();
}

void ZYLWorkSceneSearch::Analyse(ZYLPathElement& iPath, ZYLBaseUnknown* iObject, ZYLSO* ioResult) {
  if (!IsSceneMode()) {
    ZYLExtISearch::Analyse(iPath, iObject, ioResult);
    return;
  }
  if (!_criteria || !iObject || !ioResult) return;
  ZYLHandler<ZYLPathElement> added;
  if (_criteria->Test(iObject)) {
    ZYLHandler<ZYLPathElement> below(iPath.Clone(), ZYLAdopt);
    below->AddChildElement(iObject);
    ZYLHandler<ZYLPathElement> modified(CreateModifiedPath(below), ZYLAdopt);
    // added stays null unless the path went in, so the removal further down takes out only what
    // this call added.
    if (modified && ioResult->AddElement(modified)) added = modified;
  }
  ZYLBaseUnknown* self = GetImpl(0);
  ZYLIUIActivate_var activable(iObject);
  // The scene itself is excluded: its own search is this one, and entering it would go from Search
  // to Analyse and back without end.
  if (activable && !iObject->IsEqual(self)) {
    if (_context && _context->GetScope() == ZYLSearchContext::kScopeNoUIActive) return;
    if (ZYLISearch_var search(iObject); search) {
      if (added) ioResult->RemoveElement(added);
      // A copy: a scene's own search empties the path it is given, and the
      // caller's walk goes on with this one.
      ZYLHandler<ZYLPathElement> path(iPath.Clone(), ZYLAdopt);
      ZYLHandler<ZYLSO> own(search->Search(*path, _context, _criteria), ZYLAdopt);
      // A null result means the object adds nothing, even if it met the criteria, since its own
      // path was taken out above.
      if (own)
        for (int i = 1; i <= own->GetSize(); ++i) ioResult->AddElement(own->GetElement(i));
      return;
    }
  }
  ZYLIWorkSceneNavigate_var navigate(iObject);
  if (!navigate) return;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> children(navigate->GetChildren());
  if (!children) return;
  ZYLHandler<ZYLPathElement> below(iPath.Clone(), ZYLAdopt);
  below->AddChildElement(iObject);
  // The children share below: Analyse clones its path before adding to it, so one child leaves no
  // trace for the next. A null child ends at the check near the top.
  for (int i = 1; i <= children->Size(); ++i) Analyse(*below, (*children)[i], ioResult);
}
