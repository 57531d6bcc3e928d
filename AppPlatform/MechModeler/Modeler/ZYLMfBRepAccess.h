// B-rep accesses: transient references to cells of a part's body as they
// were picked on the result of a feature (the access's scope), what the
// selections and the fillet and draft services hand around before a
// reference becomes a B-rep feature (ZYLMfBRep.h).
//
// An access designates one or more cells of one dimension. ZYLIBRepAccess
// gives them, the feature whose report created them (the name's creating
// feature), the feature they were picked on (the scope), their neighbours
// and a sameness test. It answers ZYLIRSur (a reference surface) when its
// cells are faces and ZYLIREdge (a reference edge) when they are edges;
// ZYLIFeaturize makes the B-rep feature that names its first cell.
//
// Neighbours (GetNeighbours): dimension 1 gives one reference edge per edge
// bounding one of its faces, dimension 2 one reference surface per face of
// the scope's body that one of its edges bounds; each cell once, in the
// order met. The flag is the callers' selection of cells kept and changes
// nothing here (every neighbour is kept).
// The edge type of a reference edge (ZYLIREdge::GetEdgeType): 1 for an edge
// between two faces of the body that meet at an angle (an edge a fillet
// accepts), 2 for an edge between two faces that meet smoothly, 0 for any
// other (a border of one face, an edge of more than two faces).
//
// The body of an access is the scope's result body, or the part's current
// body when the scope has none; it is looked up on the questions that need
// it, so a decoding costs a constant time.
//
// Lifetime: a counted object (ZYLBRepDecode gives one reference to the
// caller). It holds a reference on its scope feature, and plain pointers
// to its cells, which belong to the part's geometric container: an access
// must not outlive the body it was made on. Lists of accesses answered by
// pointer belong to the caller and hold one reference on each access.
// Failures: none raised; an access outside a part has no body, no
// neighbour and no creating feature.
#ifndef ZYLMfBRepAccess_h
#define ZYLMfBRepAccess_h

#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"
#include "ZYLTopology.h"

class ZYLBody;
class ZYLCell;
class ZYLGeoFactory;
class ZYLIBRepAccess;
class ZYLIGeometricalElement;
class ZYLIRSur;
class ZYLMfReportHistory;
ZYLDeclareListPtr(ZYLIBRepAccess);
ZYLDeclareListPtr(ZYLIRSur);

class ZYLIBRepAccess : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIBRepAccess);

 public:
  // Appends the cells it designates.
  virtual void GetCells(ZYLListPtrZYLCell& oCells) = 0;
  // The feature whose report created its first cell (empty when none).
  virtual ZYLISpecObject_var GetFeature() = 0;
  // The feature it was picked on (its scope; empty when none).
  virtual ZYLISpecObject_var GetSelectingFeature() = 0;
  // A new list of the neighbours of that dimension (1 or 2) within the
  // scope (null: its own scope), one reference on each; empty for any
  // other dimension.
  virtual ZYLListPtrZYLIBRepAccess* GetNeighbours(ZYLIGeometricalElement* iScope, int iDimension, int iFlag) = 0;
  // 1 when the other access designates the same cells (as sets), else 0.
  virtual int IsSame(ZYLIBRepAccess* iOther) = 0;
};
ZYLDeclareHandler(ZYLIBRepAccess);

// The history of a reference surface (ZYLIRSur), read from the part's
// reports (ZYLMfDecodeSession): on a given feature, whose result is the
// result body of one of the part's reports (the last report storing the
// feature's first "ZYLBody" value, a body's result for a body):
// - IsOnResultOf: 1 when each of its faces is a face of that result;
// - GetAncestors: the faces of that result its faces come from, followed
//   back through the journals of the reports after that feature's up to
//   the report of its own scope (its faces' body);
// - GetDescendants: the faces of that result its faces became (the pieces
//   a later feature cut them into), followed forward;
// - GetSeenAs: the faces of the part's current body its faces became.
// The lists are new, one access per face (picked on the feature, on the
// current body's feature for GetSeenAs), one reference each, empty when
// the feature has no result or comes on the wrong side of the scope. An
// answerer without history (the defaults) answers 0 and empty lists.
class ZYLIRSur : public ZYLIBRepAccess {
  ZYLDeclareInterface(ZYLIRSur);

 public:
  virtual int IsOnResultOf(const ZYLISpecObject_var&) { return 0; }
  virtual ZYLListPtrZYLIBRepAccess* GetAncestors(const ZYLISpecObject_var&) { return new ZYLListPtrZYLIBRepAccess; }
  virtual ZYLListPtrZYLIBRepAccess* GetDescendants(const ZYLISpecObject_var&) {
    return new ZYLListPtrZYLIBRepAccess;
  }
  virtual ZYLListPtrZYLIBRepAccess* GetSeenAs() { return new ZYLListPtrZYLIBRepAccess; }
};
ZYLDeclareHandler(ZYLIRSur);

class ZYLIREdge : public ZYLIBRepAccess {
  ZYLDeclareInterface(ZYLIREdge);

 public:
  virtual int GetEdgeType() = 0;
};
ZYLDeclareHandler(ZYLIREdge);

// The edge types.
constexpr int ZYLMfEdgeOther = 0;
constexpr int ZYLMfEdgeSharp = 1;
constexpr int ZYLMfEdgeSmooth = 2;

template <class Itf, class T>
class TIEZYLBRepAccessOf : public ZYLTie<Itf, T> {
 public:
  using ZYLTie<Itf, T>::ZYLTie;
  void GetCells(ZYLListPtrZYLCell& oCells) override { this->Target()->GetCells(oCells); }
  ZYLISpecObject_var GetFeature() override { return this->Target()->GetFeature(); }
  ZYLISpecObject_var GetSelectingFeature() override { return this->Target()->GetSelectingFeature(); }
  ZYLListPtrZYLIBRepAccess* GetNeighbours(ZYLIGeometricalElement* iScope, int iDimension, int iFlag) override {
    return this->Target()->GetNeighbours(iScope, iDimension, iFlag);
  }
  int IsSame(ZYLIBRepAccess* iOther) override { return this->Target()->IsSame(iOther); }
};

template <class T>
class TIEZYLIBRepAccess : public TIEZYLBRepAccessOf<ZYLIBRepAccess, T> {
 public:
  using TIEZYLBRepAccessOf<ZYLIBRepAccess, T>::TIEZYLBRepAccessOf;
};

// Forwards the history to implementations that keep one.
template <class T>
class TIEZYLIRSur : public TIEZYLBRepAccessOf<ZYLIRSur, T> {
 public:
  using TIEZYLBRepAccessOf<ZYLIRSur, T>::TIEZYLBRepAccessOf;
  int IsOnResultOf(const ZYLISpecObject_var& iFeature) override {
    if constexpr (requires(T* t) { t->IsOnResultOf(iFeature); }) return this->Target()->IsOnResultOf(iFeature);
    return ZYLIRSur::IsOnResultOf(iFeature);
  }
  ZYLListPtrZYLIBRepAccess* GetAncestors(const ZYLISpecObject_var& iFeature) override {
    if constexpr (requires(T* t) { t->GetAncestors(iFeature); }) return this->Target()->GetAncestors(iFeature);
    return ZYLIRSur::GetAncestors(iFeature);
  }
  ZYLListPtrZYLIBRepAccess* GetDescendants(const ZYLISpecObject_var& iFeature) override {
    if constexpr (requires(T* t) { t->GetDescendants(iFeature); }) return this->Target()->GetDescendants(iFeature);
    return ZYLIRSur::GetDescendants(iFeature);
  }
  ZYLListPtrZYLIBRepAccess* GetSeenAs() override {
    if constexpr (requires(T* t) { t->GetSeenAs(); }) return this->Target()->GetSeenAs();
    return ZYLIRSur::GetSeenAs();
  }
};

template <class T>
class TIEZYLIREdge : public TIEZYLBRepAccessOf<ZYLIREdge, T> {
 public:
  using TIEZYLBRepAccessOf<ZYLIREdge, T>::TIEZYLBRepAccessOf;
  int GetEdgeType() override { return this->Target()->GetEdgeType(); }
};

// The implementation of the accesses.
class ZYLMfBRepAccess : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Cells of one dimension (the first cell's); iScope may be null.
  ZYLMfBRepAccess(std::vector<ZYLCell*> iCells, const ZYLISpecObject_var& iScope);
  ZYLMfBRepAccess();
  ~ZYLMfBRepAccess() override;

  // The dimension of its cells (-1 when it has none).
  int GetDimension() const { return _dimension; }
  const std::vector<ZYLCell*>& Cells() const { return _cells; }

  // ZYLIBRepAccess
  void GetCells(ZYLListPtrZYLCell& oCells);
  ZYLISpecObject_var GetFeature();
  ZYLISpecObject_var GetSelectingFeature() { return _scope; }
  ZYLListPtrZYLIBRepAccess* GetNeighbours(ZYLIGeometricalElement* iScope, int iDimension, int iFlag);
  int IsSame(ZYLIBRepAccess* iOther);
  // ZYLIREdge
  int GetEdgeType();
  // ZYLIRSur's history (above).
  int IsOnResultOf(const ZYLISpecObject_var& iFeature);
  ZYLListPtrZYLIBRepAccess* GetAncestors(const ZYLISpecObject_var& iFeature);
  ZYLListPtrZYLIBRepAccess* GetDescendants(const ZYLISpecObject_var& iFeature);
  ZYLListPtrZYLIBRepAccess* GetSeenAs();
  // ZYLIFeaturize: the B-rep feature naming its first cell on the part's
  // current body (MfTemporaryBody: on a temporary body); empty when the
  // cell was created by no report or the access is outside a part.
  ZYLISpecObject_var Featurize(int iMode);
  // Relative to a feature: its first cell named on that feature's result;
  // empty also when the cell was created after that feature's report.
  ZYLISpecObject_var Featurize(const ZYLISpecObject_var& iRelativeTo, int iMode);

  // The body its cells are taken on (null outside a part).
  ZYLBody* GetBody() const;

 private:
  std::vector<ZYLCell*> _cells;
  ZYLISpecObject_var _scope;
  int _dimension = -1;
};

// 1 when both cell lists hold the same cells (as sets).
int ZYLMfSameCells(const std::vector<ZYLCell*>& iFirst, const std::vector<ZYLCell*>& iSecond);

// The access of a cell picked on the scope's result (null scope: none); one
// reference for the caller, null for a null cell.
ZYLIBRepAccess* ZYLBRepDecode(ZYLCell* iCell, ZYLIGeometricalElement* iScope);
// The same with the scope given as a feature; the geometric container is
// the part's, where the cell lives (kept for the callers, unused).
ZYLIBRepAccess* ZYLBRepDecodeInScope(ZYLGeoFactory* iGeometricContainer, ZYLCell* iCell,
                                     const ZYLISpecObject_var& iScope);

// The report index of a feature's result in its part's history (the last
// report storing the feature's first "ZYLBody" value), -1 when none; the
// history through oHistory (null outside a part).
int ZYLMfResultReportOf(const ZYLISpecObject_var& iFeature, const ZYLMfReportHistory*& oHistory);
// A new list of accesses, one per cell, picked on the scope (one
// reference each).
ZYLListPtrZYLIBRepAccess* ZYLMfNewAccesses(const std::vector<ZYLCell*>& iCells, const ZYLISpecObject_var& iScope);

// The faces of a feature's result generated between two surface
// references it was given (ZYLMfFacesGeneratedBetween of their names): a
// new list of reference surfaces, one per face, picked on the feature, one
// reference on each; empty when either reference is missing, the feature
// is outside a part or has no result. Raises nothing of its own.
ZYLListPtrZYLIBRepAccess* ZYLBRepDecodeContextual(const ZYLISpecObject_var& iFeature, ZYLBaseUnknown* iFirst,
                                                  ZYLBaseUnknown* iSecond);

#endif
