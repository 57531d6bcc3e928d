// Edge references among the B-rep features (ZYLMfBRep.h): the interfaces a
// B-rep feature naming an edge answers.
//
// ZYLIMfRedge (a reference edge): the feature names an edge of the part's
// body; its cells are those of ZYLIMfBRep. Its sameness test tells whether
// a B-rep access (ZYLMfBRepAccess.h) designates the same cells.
// ZYLIMfFedge (a feature edge): the same edges with the orientation of
// each relative to the edge the name was made on: 1 along it, -1 against.
// A name follows an edge through the journals of the later reports, which
// keep or split it without turning it, so every orientation is 1; the edge's
// own orientation on its curve is the cell's (ZYLEdge::GetGeometryOrientation).
//
// Both are answered by B-rep features whose name is an edge's ("Edge:(...)")
// and only by them. Lifetime: forwarders of the feature's extension, made by
// the dictionary. Failures: a feature outside a part or without a name has
// no cell (E_FAIL, nothing appended); the sameness test answers 0 then.
#ifndef ZYLIMfFedge_h
#define ZYLIMfFedge_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLLists.h"
#include "ZYLTopology.h"

class ZYLIBRepAccess;

class ZYLIMfRedge : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfRedge);

 public:
  // 1 when the access designates exactly the edges this feature names on
  // the current body (as sets), else 0 (a null access: 0).
  virtual int IsSame(ZYLIBRepAccess* iAccess) = 0;
  // 1 when every cell the access designates is one of the edges this
  // feature names on the current body (a picked edge that lies on the
  // reference edge); 0 for a null access, an access without cell or a
  // feature whose edges are lost.
  virtual int Contains(ZYLIBRepAccess* iAccess) = 0;
};
ZYLDeclareHandler(ZYLIMfRedge);

// What ZYLIMfRedge::Contains answers for a B-rep feature.
int ZYLMfRedgeContains(ZYLBaseUnknown* iEdgeFeature, ZYLIBRepAccess* iAccess);

class ZYLIMfFedge : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfFedge);

 public:
  // Appends the edges it names on the current body and, for each, its
  // orientation: S_OK, or E_FAIL (nothing appended) outside a part or
  // without a name.
  virtual HRESULT GetCellsAndOrientations(ZYLListPtrZYLCell& oCells, ZYLList<int>& oOrientations) = 0;
};
ZYLDeclareHandler(ZYLIMfFedge);

template <class T>
class TIEZYLIMfRedge : public ZYLTie<ZYLIMfRedge, T> {
 public:
  using ZYLTie<ZYLIMfRedge, T>::ZYLTie;
  int IsSame(ZYLIBRepAccess* iAccess) override { return this->Target()->IsSame(iAccess); }
  int Contains(ZYLIBRepAccess* iAccess) override {
    return ZYLMfRedgeContains(static_cast<ZYLBaseUnknown*>(this->Target()), iAccess);
  }
};

template <class T>
class TIEZYLIMfFedge : public ZYLTie<ZYLIMfFedge, T> {
 public:
  using ZYLTie<ZYLIMfFedge, T>::ZYLTie;
  HRESULT GetCellsAndOrientations(ZYLListPtrZYLCell& oCells, ZYLList<int>& oOrientations) override {
    return this->Target()->GetCellsAndOrientations(oCells, oOrientations);
  }
};

#endif
