// ZYLPartImportedFaceBase: what the imported face (ZYLPartImportedFace) and
// the imported trimmed surface (ZYLPartImportedTrimmedSurface) share: one
// exchange face rebuilt as one body of the part's geometric container.
//
// Road (CreateInSolidShaping): the support surface is imported through the
// run's mapping (CreateSupportSurface: its C2 pieces, working surfaces and
// body); each loop becomes p-curves on the working surfaces (CreateEdges:
// the loop's edges walked as one chain, edges that cannot start the walk
// put off to the end, alternative p-curves settled from their neighbours
// or the walking direction); then
//  - a surface other than a plane with a usable body: the loops relimit
//    the shell of the support's body (ZYLPartRelimitShell), an outer loop
//    that is the surface's own border dropped;
//  - a plane or an unusable body: the skin operator builds the face from
//    the loops (the first the boundary, the others holes), within the
//    largest end gap of each loop (abandoned above 0.1), a second
//    operator of tolerance 0.1 taking over when the first raises.
// A plane without loops is a construction plane: nothing is made (status
// 3); another surface without loops is the whole support body.
//
// Statuses recorded (PutResult): 1 made, -1 failed, 3 bare plane. Dump
// causes: 5 support kind, 6 gaps, 7 no support, 8 a loop without p-curve,
// 9 error, 10 no edge starts a loop's walk, 14 3D gap of a loop.
//
// Lifetime: one object per incoming face, CreateInSolidShaping run once;
// the body made is handed out in the list and stays in the container. A
// face that fails removes every object it made from the container (the
// support body, relimitation and skin bodies, the p-curves), after the
// dump's save of the marked geometry at dump level 1.
// Failures: every ZYLError inside is consumed (cause 9, status -1 when the
// support and a loop's p-curves were made, null answered); other errors go
// on. CreateSupportSurface raises on every failure.
#ifndef ZYLPartImportedFaceBase_h
#define ZYLPartImportedFaceBase_h

#include "ZYLIExchangeTopology.h"
#include "ZYLPartImportedElement.h"

#include <cstdint>
#include <functional>
#include <vector>

class ZYLPartImportedEdgeBase;
class ZYLPartImportedSurface;

class ZYLPartImportedFaceBase : public ZYLPartImportedElement {
  ZYLDeclareClass;

 public:
  struct Variant {
    const char* className;
    const char* faceCreateKey;
    const char* faceSurfKey;
    const char* faceKey;
    bool trimmed;
  };
  ~ZYLPartImportedFaceBase() override;

  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
  // The support element whose CreateInSolidShaping built the support;
  // raises on every failure.
  ZYLIExchangeElement_var CreateSupportSurface(ZYLIExchangeSurface_var& iSurface, ZYLPartInterface* iPart);
  // The p-curves of one loop (the caller's list), or null.
  ZYLListValZYLBaseUnknown_var* CreateEdges(ZYLIExchangeLoop_var& iLoop, ZYLPartImportedSurface* iSurface,
                                            ZYLPartInterface* iPart);
  // Dump level 1: the marked geometry of the part's container written to
  // "<doc name><element name up to its first digit>.NKRN".
  void CreateFileNKRN(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart);
  // The dump marks removed from every object of the part's container.
  void SupressAttribute(ZYLPartInterface* iPart);

  int32_t GetLoopOnIsopares() const { return _LoopOnIsopares; }
  int32_t GetIsParamReversed() const { return _IsParamReversed; }

 protected:
  explicit ZYLPartImportedFaceBase(const Variant& iVariant);
  // The face's element through its face or trimmed-surface interface.
  ZYLListValZYLIExchangeLoop_var* EnumLoopsOf(const ZYLBaseUnknown_var& iElement) const;
  ZYLIExchangeSurface_var SurfaceOf(const ZYLBaseUnknown_var& iElement) const;
  int IsParamReversedOf(const ZYLBaseUnknown_var& iElement) const;
  // Told of each transcribed edge (its position in the loop from 1, the
  // edge object, its p-curves) before the edge object goes.
  using EdgeDone = std::function<void(int, ZYLPartImportedEdgeBase&, ZYLListValZYLBaseUnknown_var&)>;
  // The walk of one loop's edges shared by CreateEdges and the migration
  // road: iReversed (may be null) gives each edge's reversed flag,
  // iSingle the single-edge flag; alternatives are settled when asked.
  ZYLListValZYLBaseUnknown_var* WalkLoop(const std::vector<ZYLBaseUnknown_var>& iEdges,
                                         ZYLPartImportedSurface* iSurface, ZYLPartInterface* iPart,
                                         const std::vector<int>* iReversed, int iSingle, bool iResolveAlternatives,
                                         const EdgeDone& iDone);

  const Variant& _variant;
  // The side of the material along each edge's walk in the working
  // surfaces' parameters, given to the edges (+1 left, 0 unknown: the walk
  // follows the edge's own curve, not its use).
  int _materialSide = 0;
  int32_t _LoopOnIsopares = 1;
  int32_t _IsParamReversed = 0;
};

#endif
