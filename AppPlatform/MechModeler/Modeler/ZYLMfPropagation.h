// Propagations of cells (edges or faces reached from initial ones) and the
// registry of their factories.
//
// A propagation (ZYLMfPropagation) is made by its factory, given a body
// and initial cells (Init), and resolved (ResolveInitialCells) into the
// cells it reaches. The registry (ZYLIMfPropagFactManager, implemented by
// ZYLMfPropagFactManager, one per part) finds factories by name and
// registers new ones (a name registered again is replaced). Every registry
// starts with the tangency (strMfTangencyPropagation) and sharpness
// (strMfSharpnessPropagation) factories, whose propagations raise
// ZYLTopOpIntError "NotYet" on resolution until the topology services
// they need are in; the mode strMfSBWithAutomaticSecoursInits is accepted
// and kept. ZYLMfTopoServices::GetSharpness classifies an edge between
// its first two faces in the body: 1 sharp, 2 smooth (the edge's global
// sharpness continuity), 0 for an edge bounding fewer than two faces; an
// edge the body does not own raises the topology library's error.
//
// Propagation features: the features of late type MfPropagation (and its
// subtypes) answer ZYLIMfPropagation through ZYLMfPropagationFeature, the
// base of the applications' propagation features; Init prepares one before
// its first resolution. Its initial B-rep elements (GetInitialBRep) are
// its initial cells as B-rep accesses picked on its naming reference (the
// feature on whose result the cells were selected; empty: none, the
// accesses then taken on the part's current body). A factory that makes such features answers
// CreateMfPropagation, ListPropagationTypes and GetFactoryName (the
// registry's own factories keep the defaults: no feature, no type, no
// name). A part's feature container holds one registry
// (ZYLMfPropagFactManagerOf).
#ifndef ZYLMfPropagation_h
#define ZYLMfPropagation_h

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZYLISpecObject.h"
#include "ZYLLists.h"
#include "ZYLMathVector.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLSpecObjectExt.h"

class ZYLBody;
class ZYLCell;
class ZYLFeatContainer;

extern const char* const strMfTangencyPropagation;
extern const char* const strMfSharpnessPropagation;
extern const char* const strMfSBWithAutomaticSecoursInits;

class ZYLMfPropagation {
 public:
  virtual ~ZYLMfPropagation() = default;
  void Init(ZYLBody* iBody, const std::vector<ZYLCell*>& iInitial, const std::string& iMode = "");
  ZYLBody* GetBody() const { return _body; }
  const std::vector<ZYLCell*>& GetInitialCells() const { return _initial; }
  const std::string& GetMode() const { return _mode; }
  // The cells reached (the initial ones included).
  virtual std::vector<ZYLCell*> ResolveInitialCells() = 0;

 private:
  ZYLBody* _body = nullptr;
  std::vector<ZYLCell*> _initial;
  std::string _mode;
};

class ZYLIMfPropagation : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMfPropagation);

 public:
  // Prepares the propagation for its first resolution.
  virtual void Init() = 0;
  // 1 once Init ran (in memory: a feature read back answers 0).
  virtual int IsInitialized() = 0;
  // The initial cells the propagation starts from (in memory).
  virtual void SetInitialCells(const std::vector<ZYLCell*>& iCells) = 0;
  virtual int GetNbInits() = 0;
  // The body of the scope (the scope is the body the cells are resolved in).
  virtual ZYLBody* GetBody(ZYLBody* iScope) = 0;
  // The initial cells found in the scope (all of them here); their count.
  virtual int ResolveInitialCells(ZYLBody* iScope, std::vector<ZYLCell*>& oCells, int iMode) = 0;
  // One access per initial cell, in order, picked on the naming reference.
  virtual void GetInitialBRep(std::vector<ZYLIBRepAccess_var>& oElements) = 0;
  // The feature the initial cells were picked on (empty when none).
  virtual ZYLISpecObject_var GetNamingReference() = 0;
  virtual void SetNamingReference(const ZYLISpecObject_var& iReference) = 0;
  virtual ZYLUnicodeString GetJournalingName() = 0;
  virtual int IsSolvable(ZYLBody* iScope, int iMode) = 0;
  // The cells the propagation reaches in the scope.
  virtual void Resolve(ZYLBody* iScope, std::vector<ZYLCell*>& oCells, int iMode) = 0;
  // The same from initial cells already in hand.
  virtual void ResolveSecours(ZYLBody* iScope, const std::vector<ZYLCell*>& iInitial, std::vector<ZYLCell*>& oCells,
                              int iMode) = 0;
};
ZYLDeclareHandler(ZYLIMfPropagation);

// The base of the propagation features: Resolve and ResolveSecours answer
// the initial cells, IsSolvable whether there are any, the journaling name
// is empty.
class ZYLMfPropagationFeature : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  virtual void Init() { _initialized = 1; }
  int IsInitialized() const { return _initialized; }
  void SetInitialCells(const std::vector<ZYLCell*>& iCells) { _initial = iCells; }
  virtual int GetNbInits() { return static_cast<int>(_initial.size()); }
  virtual ZYLBody* GetBody(ZYLBody* iScope) { return iScope; }
  virtual int ResolveInitialCells(ZYLBody*, std::vector<ZYLCell*>& oCells, int) {
    oCells = _initial;
    return static_cast<int>(oCells.size());
  }
  virtual void GetInitialBRep(std::vector<ZYLIBRepAccess_var>& oElements);
  virtual ZYLISpecObject_var GetNamingReference() { return _reference; }
  void SetNamingReference(const ZYLISpecObject_var& iReference) { _reference = iReference; }
  virtual ZYLUnicodeString GetJournalingName() { return ZYLUnicodeString(); }
  virtual int IsSolvable(ZYLBody*, int) { return _initial.empty() ? 0 : 1; }
  virtual void Resolve(ZYLBody* iScope, std::vector<ZYLCell*>& oCells, int iMode) {
    ResolveInitialCells(iScope, oCells, iMode);
  }
  virtual void ResolveSecours(ZYLBody*, const std::vector<ZYLCell*>& iInitial, std::vector<ZYLCell*>& oCells, int) {
    oCells = iInitial;
  }

 private:
  int _initialized = 0;
  std::vector<ZYLCell*> _initial;
  ZYLISpecObject_var _reference;
};

template <class T>
class TIEZYLIMfPropagation : public ZYLTie<ZYLIMfPropagation, T> {
 public:
  using ZYLTie<ZYLIMfPropagation, T>::ZYLTie;
  void Init() override { this->Target()->Init(); }
  int IsInitialized() override { return this->Target()->IsInitialized(); }
  void SetInitialCells(const std::vector<ZYLCell*>& iCells) override { this->Target()->SetInitialCells(iCells); }
  int GetNbInits() override { return this->Target()->GetNbInits(); }
  ZYLBody* GetBody(ZYLBody* iScope) override { return this->Target()->GetBody(iScope); }
  int ResolveInitialCells(ZYLBody* iScope, std::vector<ZYLCell*>& oCells, int iMode) override {
    return this->Target()->ResolveInitialCells(iScope, oCells, iMode);
  }
  void GetInitialBRep(std::vector<ZYLIBRepAccess_var>& oElements) override {
    this->Target()->GetInitialBRep(oElements);
  }
  ZYLISpecObject_var GetNamingReference() override { return this->Target()->GetNamingReference(); }
  void SetNamingReference(const ZYLISpecObject_var& iReference) override {
    this->Target()->SetNamingReference(iReference);
  }
  ZYLUnicodeString GetJournalingName() override { return this->Target()->GetJournalingName(); }
  int IsSolvable(ZYLBody* iScope, int iMode) override { return this->Target()->IsSolvable(iScope, iMode); }
  void Resolve(ZYLBody* iScope, std::vector<ZYLCell*>& oCells, int iMode) override {
    this->Target()->Resolve(iScope, oCells, iMode);
  }
  void ResolveSecours(ZYLBody* iScope, const std::vector<ZYLCell*>& iInitial, std::vector<ZYLCell*>& oCells,
                      int iMode) override {
    this->Target()->ResolveSecours(iScope, iInitial, oCells, iMode);
  }
};

class ZYLIMfPropagationFactory {
 public:
  virtual ~ZYLIMfPropagationFactory() = default;
  virtual std::unique_ptr<ZYLMfPropagation> CreatePropagation() const = 0;
  // A new propagation feature of that type in the container (exact name;
  // empty for a type the factory does not make).
  virtual ZYLIMfPropagation_var CreateMfPropagation(ZYLFeatContainer*, const ZYLUnicodeString&) {
    return ZYLIMfPropagation_var();
  }
  // Empties ioTypes, appends the types the factory makes and answers their count.
  virtual int ListPropagationTypes(ZYLListVal<ZYLUnicodeString>& ioTypes) {
    ioTypes.RemoveAll();
    return 0;
  }
  // The name it is registered under.
  virtual ZYLUnicodeString GetFactoryName() { return ZYLUnicodeString(); }
};

class ZYLIMfPropagFactManager {
 public:
  virtual ~ZYLIMfPropagFactManager() = default;
  virtual void Register(const std::string& iName, std::shared_ptr<ZYLIMfPropagationFactory> iFactory) = 0;
  // Null for a name not registered.
  virtual ZYLIMfPropagationFactory* Find(const std::string& iName) const = 0;
};

class ZYLMfPropagFactManager : public ZYLIMfPropagFactManager {
 public:
  ZYLMfPropagFactManager();
  void Register(const std::string& iName, std::shared_ptr<ZYLIMfPropagationFactory> iFactory) override;
  ZYLIMfPropagationFactory* Find(const std::string& iName) const override;

 private:
  std::map<std::string, std::shared_ptr<ZYLIMfPropagationFactory>> _factories;
};

// The registry of a part's feature container (null for another container).
ZYLIMfPropagFactManager* ZYLMfPropagFactManagerOf(ZYLFeatContainer* iContainer);

class ZYLGeoFactory;
ZYLDeclareListPtr(ZYLCell);

struct ZYLMfTopoServices {
  // The continuity of the edge between its two faces in the body (1 sharp,
  // 2 smooth; 0 without two faces or body).
  static int GetSharpness(ZYLCell* iEdge, ZYLBody* iBody);
  // The side of the face's surface in the body: s (1 or -1) such that -s
  // times the surface's normal points out of the body's material. On a
  // solid: whether the half-line along the normal from the middle of the
  // face's parameter box leaves the solid an odd number of times (the
  // normal points into the material: 1); on another body, or when that
  // cannot be told, from the face's orientation on its surface (which the
  // operators make point out of the material). 0 without face or surface.
  static int GetFaceOrientation(ZYLCell* iFace, ZYLBody* iBody);
  // At the nearest point of the face's surface to the point: the surface's
  // unit normal N and unit directions U and V (first derivatives); answers
  // -GetFaceOrientation, so that the answer times N points out of the
  // body. 0 with N, U and V left as they were when the face has no surface
  // or the nearest point cannot be found (errors of the search are
  // absorbed).
  static int GetFaceProjection(ZYLCell* iFace, const ZYLMathPoint& iPoint, ZYLBody* iBody, ZYLGeoFactory* iFactory,
                               ZYLMathVector& ioNormal, ZYLMathVector& ioU, ZYLMathVector& ioV);
  // A point inside the face: its surface's point at the middle of the
  // face's parameter box (the point GetFaceOrientation tests from). 0 with
  // the point left as it was when the face has no surface or no box.
  static int GetPointInside(ZYLCell* iFace, ZYLMathPoint& ioPoint);
  // The cells one dimension down that bound the cells, each once, in the
  // order first met (appended to oBoundary). Null cells are skipped.
  static void GetBoundaryCells(const ZYLListPtrZYLCell& iCells, ZYLListPtrZYLCell& oBoundary);
  // The cells of the body one dimension up that the cells bound, each
  // once, in the order first met (appended to oBounded); nothing without
  // a body.
  static void GetBoundedCells(const ZYLListPtrZYLCell& iCells, ZYLBody* iBody, ZYLListPtrZYLCell& oBounded);
};

#endif
