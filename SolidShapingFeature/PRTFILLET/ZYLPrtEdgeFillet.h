// The edge fillet (late type "EdgeFillet"): ZYLPrtEdgeFillet answers
// ZYLIShape, ZYLIFillet, ZYLIEdgeFillet and ZYLIPrtPreview;
// ZYLPrtVariableEdgeFillet answers ZYLIPrtVariableEdgeFillet.
//
// Layout: "RibbonList" lists the ribbons, in creation order, each
// aggregated under the fillet. A constant fillet holds constant ribbons
// (one per object, its first one possibly empty; the first ribbon carries
// the radius and the edges to keep); a variable fillet holds variable
// ribbons (tangent-connected edges share one) with their radii, listed
// again in "FilletRadiiSet"; "VarFilletValidation" is -99 while its only
// ribbon is the empty one the factory made, then 1 when objects were added
// on a known solid (new radius points are checked), else 0.
//
// Build (normal, or preview when the build state wants no report): the
// fillet operator on the input body with the operator ribbons of every
// ribbon: for a constant ribbon one per edge object (all its edges) and
// one per sharp edge bounding a face object or the faces smoothly joined
// to it; for a variable ribbon one over the edges of all its objects, with
// its radii placed on the tangency chain of its first object (one
// constant radius when they are all equal and above 0.0). Every ribbon
// holding objects must give operator ribbons, else "PrtFilletInp2" with
// every object sick. A normal build stores the result through the
// contextual update; a preview sets the build state's body (the input body
// first; null after a failure) and attaches no update error.
//
// Editing: AddObject refuses, when the fillet has objects and a solid is
// known, a non-sharp edge (PrtFilletInp1) and a face without sharp limit
// edge (PrtFilletInp2); always an object met twice, in the fillet or in
// the call (PrtFilletInp12); each object passes all checks before the
// next; nothing changes then. Radii on places of a variable fillet go to
// the ribbon whose chain carries the place (nearest projection of a point,
// the last section of a plane, the ribbon holding the edge of a point on
// an edge, else the nearest chain to that point, which takes the edge as
// a new object); a ribbon whose chain does not carry it is skipped;
// "PrtFilletInp3" when none does.
//
// Failures: a fillet without object (or a variable one without radius
// place) raises "PrtInp1" in a normal build (update error attached),
// nothing in a preview; a null place "PrtInt3"; operator errors become the
// feature's update error (non-sharp edges marked sick, "PrtFilletInp1") or
// the topology update errors. Operator, operator ribbons and radii never
// outlive the call. Lifetime: data extensions of the feature; all the
// fillet's data lives in its attributes: the extension keeps only, while
// one solid stays, where its radii's places stand on it (for the checks of
// new radius points), and during a build what its operator ribbons share.
// User-interface thread only.
#ifndef ZYLPrtEdgeFillet_h
#define ZYLPrtEdgeFillet_h

#include <utility>

#include <string>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ZYLISpecObject.h"
#include "ZYLLists.h"
#include "ZYLMathVector.h"
#include "ZYLPrtFillet.h"
#include "ZYLPrtFilletChainIndex.h"
#include "ZYLPrtFilletPlaceIndex.h"
#include "ZYLPrtFilletRadiusIndex.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtPropagationModes.h"

class ZYLBody;
class ZYLCkeParm;
class ZYLCurve;
class ZYLDynEdgeFilletRibbon;
class ZYLDynFilletRadius;
class ZYLEdge;
class ZYLError;
class ZYLGeoFactory;
class ZYLPlane;
class ZYLPoint;
class ZYLPointOnCurve;

// Where a place meets a chain of edges: the edge, its curve, the
// parameter and the position on it, at that distance (-1 when nothing was
// found).
struct ZYLPrtEdgePoint {
  ZYLCurve* curve = nullptr;
  ZYLEdge* edge = nullptr;
  double param = 0.0;
  ZYLMathPoint position;
  double distance = -1.0;
  bool Found() const { return edge != nullptr; }
};

class ZYLPrtEdgeFillet : public ZYLPrtFillet {
  ZYLDeclareClass;

 public:
  int Build() override;
  virtual int BuildPreviewShape();

  // ZYLIEdgeFillet
  void ModifyRadius(double iRadius);
  void ModifyRadiusOnVertex(const ZYLISpecObject_var& iPlace, double iRadius);
  void ModifyPropagation(int iPropagation);
  void ModifyVariation(int iVariation);
  void AddObject(ZYLListVal<ZYLISpecObject_var> iObjects);
  void RemoveObject(ZYLListVal<ZYLISpecObject_var> iObjects);
  void AddFilletRadius(const ZYLISpecObject_var& iPlace, double iRadius);
  void RemoveFilletRadius(const ZYLISpecObject_var& iPlace);
  void AddKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges);
  void RemoveKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges);
  int GetFilletType();
  double GetRadius();
  ZYLCkeParm* GetRadiusParm();
  double GetRadiusOnVertex(const ZYLISpecObject_var& iPlace);
  ZYLCkeParm* GetRadiusParmOnVertex(const ZYLISpecObject_var& iPlace);
  // GetRadiusParmOnVertex of each place, the radii read once and each
  // place compared only with those of its spec, its edge or its position.
  std::vector<ZYLCkeParm*> GetRadiusParmsOnVertices(const std::vector<ZYLISpecObject_var>& iPlaces);
  int GetPropagation();
  int GetVariation();
  ZYLListVal<ZYLISpecObject_var>* GetObject();
  ZYLListVal<ZYLISpecObject_var>* GetVertex();
  ZYLListVal<ZYLISpecObject_var>* GetKeepEdge();
  ZYLEdge* GetSupportEdge(const ZYLISpecObject_var& iPlace, const ZYLISpecObject_var& iEdgeFeature,
                          ZYLPointOnCurve*& oPoint, ZYLCurve*& oCurve);
  // ZYLIEdgeFilletMembers (ZYLPrtEdgeFilletMembers.cpp)
  int GetObjectCount();
  ZYLISpecObject_var GetObjectAt(int iPosition);
  int GetKeepEdgeCount();
  ZYLISpecObject_var GetKeepEdgeAt(int iPosition);

  void AddFilletRadiusOnVertex(const ZYLISpecObject_var& iPlace, double iRadius);
  void AddFilletRadiusOnEdge(const ZYLISpecObject_var& iEdgeFeature, double iRadius);

  ZYLBody* CreateFillet(ZYLGeoFactory* iFactory, ZYLBody* iInput);
  // The operator ribbons of a constant ribbon (the caller owns them).
  std::vector<ZYLDynEdgeFilletRibbon*> CreateEdgeFilletRibbon(const ZYLISpecObject_var& iRibbon, ZYLBody* iInput);
  ZYLDynEdgeFilletRibbon* CreateEdgeFilletRibbon(const ZYLISpecObject_var& iRibbon, const ZYLListPtrZYLEdge& iEdges);
  // The operator ribbon of a variable ribbon (none or one).
  std::vector<ZYLDynEdgeFilletRibbon*> CreateVarEdgeFilletRibbon(ZYLGeoFactory* iFactory,
                                                                 const ZYLISpecObject_var& iRibbon, ZYLBody* iInput);
  ZYLDynEdgeFilletRibbon* CreateVarEdgeFilletRibbon(ZYLGeoFactory* iFactory, const ZYLISpecObject_var& iRibbon,
                                                    const ZYLListPtrZYLEdge& iEdges, ZYLBody* iInput, int iFirst,
                                                    int iLast, int iObject);
  ZYLDynFilletRadius* CreateVarFilletRadius(ZYLGeoFactory* iFactory, const ZYLISpecObject_var& iRadius,
                                            const ZYLListPtrZYLEdge& iChain, int iVariation,
                                            const ZYLPrtEdgePoint& iWhere, const std::vector<ZYLMathPoint>& iLimits);
  // Where a point or a plane meets the chain; "PrtFilletInp10" when no
  // edge carries it. Any other place leaves the answer empty.
  ZYLPrtEdgePoint SearchEdgePoint(ZYLGeoFactory* iFactory, const ZYLISpecObject_var& iPlace,
                                  const ZYLListPtrZYLEdge& iChain);
  ZYLPrtEdgePoint SearchProjection(ZYLGeoFactory* iFactory, const ZYLMathPoint& iPoint,
                                   const ZYLListPtrZYLEdge& iChain);
  ZYLPrtEdgePoint SearchIntersection(ZYLGeoFactory* iFactory, const ZYLPlane& iPlane, const ZYLListPtrZYLEdge& iChain);
  // Where a point on an edge, or a point or plane on the chain of the edge
  // feature (the fillet's propagation), stands; nothing found when the
  // chain cannot be read.
  ZYLPrtEdgePoint SupportPoint(const ZYLISpecObject_var& iPlace, const ZYLISpecObject_var& iEdgeFeature);

  // Where a radius's place stands on the solid, as the radius points'
  // checks find it: a position, or none with the status and stop the
  // place gives.
  using RadiusPosition = ZYLPrtFilletRadiusIndex::Position;
  // The positions of the ribbons' radii, kept from one check to the next
  // (ZYLPrtFilletRadiusIndex.h), so that adding a radius point evaluates
  // only the new one and finds the radius it meets without a walk.
  ZYLPrtFilletRadiusIndex& RadiusIndex();
  // The tangency chains of the ribbons' objects, kept from one placement
  // of a radius to the next (ZYLPrtFilletChainIndex.h).
  ZYLPrtFilletChainIndex& ChainIndex();
  // The radii that may stand at a place, kept from one lookup to the next
  // (ZYLPrtFilletPlaceIndex.h); read again when stale. Null when the solid
  // gives no key (nothing can be kept).
  ZYLPrtFilletPlaceIndex* CurrentPlaceIndex();
  // A key of the solid that changes with it (0: nothing is kept).
  static uint64_t SolidKey(ZYLBody* iSolid);
  // The first radius literal among the fillet's descendants (empty when
  // none), kept while the descendants list keeps its stamp and no named
  // object was renamed.
  ZYLISpecObject_var FirstRadiusLiteral();
  // The fillet appended a child that is no literal to its descendants,
  // whose stamp was iStampBefore: a literal kept then is still the first.
  void NonLiteralDescendantAdded(int32_t iStampBefore);

  ZYLPrtEdgeFillet();
  ~ZYLPrtEdgeFillet() override;
  ZYLPrtEdgeFillet(const ZYLPrtEdgeFillet&) = delete;
  ZYLPrtEdgeFillet& operator=(const ZYLPrtEdgeFillet&) = delete;

 protected:
  const char* ImplName() const override { return "ZYLPrtEdgeFillet"; }

 protected:
  std::vector<ZYLISpecObject_var> Ribbons() const;
  bool NormalBuild() const;
  ZYLGeoFactory* GeoFactory() const;
  // The solid edited objects are checked and placed on (null when none).
  ZYLBody* CurrentSolid() const;
  // The fillet's own propagation for the selection services.
  ZYLPrtFilletPropagation ServicesPropagation();
  [[noreturn]] void AnalyseError(ZYLError* iError);
  // What every operator ribbon of one CreateFillet reads alike: the kind of
  // build, the relimitation mode, the first ribbon's radius and kept edges
  // (read once, on first need). Set while CreateFillet runs.
  struct BuildScope {
    bool read = false;
    bool normal = true;
    int relimitation = 0;
    bool firstRead = false;
    double radius = 0.0;
    ZYLListPtrZYLEdge kept;
  };
  BuildScope* _scope = nullptr;
  struct BuildSettings {
    bool normal;
    int relimitation;
  };
  BuildSettings Settings();
  ZYLPrtFilletRadiusIndex* _radiusIndex = nullptr;
  // While AddObject gives new variable ribbons their settings: the ribbons
  // (kept in step with the list) and the fillet's propagation and
  // variation, which a ribbon made with them leaves as they are.
  struct RibbonAdding {
    const std::vector<ZYLISpecObject_var>* ribbons = nullptr;
    int propagation = 0;
    int variation = 0;
  };
  RibbonAdding* _adding = nullptr;
  // Its ribbon creation reads the adding state of the fillet's extension.
  friend class ZYLPrtVariableEdgeFillet;
  // The ribbons with their objects' chains on the solid, from the chain
  // index (read again when stale).
  const std::vector<ZYLPrtFilletChainIndex::Ribbon>& KeptChains(ZYLBody* iSolid);
  // The last ribbon one of whose objects' chains holds one of the cells,
  // every object propagated (what the chain index answers).
  ZYLISpecObject_var WalkChains(const std::vector<ZYLCell*>& iCells, ZYLBody* iSolid);
  std::unique_ptr<ZYLPrtFilletChainIndex> _chainIndex;
  ZYLPrtFilletPlaceIndex& PlaceIndex();
  std::unique_ptr<ZYLPrtFilletPlaceIndex> _placeIndex;
  // The first radius literal among the descendants, kept while the
  // descendants list is unchanged and none of its literals is renamed (the
  // name tells a radius literal apart; other objects' renames leave it).
  struct KeptLiteral {
    int32_t stamp = 0;
    ZYLSpecObject* literal = nullptr;
    std::vector<std::pair<ZYLSpecObject*, std::string>> named;  // the literal descendants, their parameter's name
  } _literal;
};

class ZYLIEdgeFillet;
// GetRadiusParmOnVertex of each place on the fillet (null for a null
// place), through its edge fillet's GetRadiusParmsOnVertices when it has
// one.
std::vector<ZYLCkeParm*> ZYLPrtRadiusParmsOnVertices(ZYLIEdgeFillet* iFillet,
                                                     const std::vector<ZYLISpecObject_var>& iPlaces);

class ZYLPrtVariableEdgeFillet : public ZYLPrtEdgeFillet {
  ZYLDeclareClass;

 public:
  void AddVariableEdgeFilletRibbon(ZYLISpecObject_var& oRibbon);
  void RemoveVariableEdgeFilletRibbon(const ZYLISpecObject_var& iRibbon);

 protected:
  const char* ImplName() const override { return "ZYLPrtVariableEdgeFillet"; }
};

#endif
