// What the variable fillet commands share: the scripting names and codes
// of their records, the journal records with a real argument, an index of
// a fillet's edges by cell (so that a pass of n picks finds each picked
// edge among the fillet's edges at once), a set of imposed vertices, and
// the deletion of reference edges a refused pass made.
//
// Stateless free functions and small value types; errors of the platform
// pass through.
#ifndef ZYLPrtVarFilletCommon_h
#define ZYLPrtVarFilletCommon_h

#include <unordered_map>
#include <unordered_set>

#include "ZYLGraphicElementIntersection.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"
#include "ZYLMfBRepAccess.h"

class ZYLCell;
class ZYLSpecObject;

inline constexpr const char* ZYLMOVarRadEdgeFilletName = "ZYLMOVarRadEdgeFillet";

// The scripting code of a boundary relimitation mode (3 and 4 exchanged).
int ZYLVarFilletBoundaryCode(int iMode);
// "AddEdgeToFillet" (edge reference, radius) and a record of one reference
// and one real on the variable fillet, while a macro is recorded.
void ZYLVarFilletJournalEdge(const ZYLISpecObject_var& iFillet, const ZYLISpecObject_var& iEdge, double iRadius);
void ZYLVarFilletJournalReal(const char* iMethod, const ZYLISpecObject_var& iFillet,
                             const ZYLISpecObject_var& iObject, double iValue);
// Deletes the reference features (their life cycle's removal).
void ZYLVarFilletDeleteReferences(ZYLListVal<ZYLISpecObject_var>& ioReferences);

// The fillet's edges by the cells they name on the current body: Locate
// answers the 1-based position of the first edge holding a cell of the
// picked edge (0 when none), as LocatePath does, without a walk.
class ZYLVarFilletEdgeIndex {
 public:
  explicit ZYLVarFilletEdgeIndex(ZYLListVal<ZYLISpecObject_var>* iEdges);
  int Locate(ZYLIBRepAccess* iEdge) const;

 private:
  std::unordered_map<const ZYLCell*, int> _positions;
};

// The imposed vertices of a fillet, by feature.
class ZYLVarFilletPlaceSet {
 public:
  explicit ZYLVarFilletPlaceSet(ZYLListVal<ZYLISpecObject_var>* iPlaces);
  bool Holds(const ZYLISpecObject_var& iPlace) const;

 private:
  std::unordered_set<const ZYLSpecObject*> _places;
};

#endif
