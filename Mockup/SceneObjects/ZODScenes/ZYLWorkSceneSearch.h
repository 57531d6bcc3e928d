// The search of a work scene (ZYLISearch on ZYLWorkSceneFeat). While a
// scene is the current scene of its product document, a search walks the
// scene's own tree (ZYLIWorkSceneNavigate) instead of the product's, and
// hands over to an object's own search where the object can be UI-activated
// and has one. Without a current scene it is the default search.
//
// - Search(p, c, k): in scene mode empties p, keeps c and k for the time of
//   the search, analyses the scene (scope 3: the selection leaf below the
//   rest of the selection path, then in scope 2) and answers the found
//   paths as a new set, the caller's; null when nothing was found.
// - Analyse(p, o, r): adds the modified path p + o to r when the criteria
//   accept o; an object answering ZYLIUIActivate is not entered in scope 1,
//   and is replaced by its own search's result when it answers ZYLISearch;
//   otherwise its ZYLIWorkSceneNavigate children are analysed below p + o.
//
// Lifetime: an extension made by the dictionary; it holds one reference on
// the context and the criteria only while a scene-mode search runs.
// Failures: no current scene, no linkable object or no scene set: default
// search; a scene without its tree, or a selection search without a
// selection: null.
#ifndef ZYLWorkSceneSearch_h
#define ZYLWorkSceneSearch_h

#include "ZYLISearch.h"

class ZYLWorkSceneSearch : public ZYLExtISearch {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneSearch();
  ~ZYLWorkSceneSearch() override;
  ZYLWorkSceneSearch(const ZYLWorkSceneSearch&) = delete;
  ZYLWorkSceneSearch& operator=(const ZYLWorkSceneSearch&) = delete;

  ZYLSO* Search(ZYLPathElement& ioPath, ZYLSearchContext* iContext, ZYLSearchCriteria* iCriteria) override;
  void Analyse(ZYLPathElement& iPath, ZYLBaseUnknown* iObject, ZYLSO* ioResult) override;

 private:
  // 1 while the scene is the current scene of its document.
  int IsSceneMode();
  ZYLHandler<ZYLSearchContext> _context;
  ZYLHandler<ZYLSearchCriteria> _criteria;
};

#endif
