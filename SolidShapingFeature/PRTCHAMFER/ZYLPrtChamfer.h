// The implementation of the chamfer feature (late type "Chamfer"):
// ZYLPrtChamfer answers ZYLIShape, ZYLIChamfer and ZYLIPrtPreview.
//
// Layout: the chamfer's "RibbonList" lists its ribbons (ZYLPrtChamferRibbon);
// the first one owns the shared sizes and is never removed, every object
// added through AddObject gets a ribbon of its own. The objects are the
// ribbons' "ObjectList"s, ribbon after ribbon (B-rep features of edges or
// faces).
//
// Build (normal, or preview once the build state says no report is
// wanted): the chamfer operator on the input body with one operator ribbon
// per edge object (reference faces from the first edge of the ribbon, on
// side 1 or, reference face 1, side 2), per sharp edge bounding a face
// object and the faces smoothly joined to it (reference face 0), or per
// limit edge of a face object against the neighbour outside it (reference
// face 1). Every ribbon holding objects must give operator ribbons, else
// "PrtFilletInp2" with every object sick. A normal build stores the result
// through the contextual update; a preview sets the build state's body (the
// input body first, so a failed preview still shows the solid; null after
// an operator failure) and attaches no update error.
//
// Editing: mode, propagation and reference face are written on every
// ribbon; the common mode and propagation are read over the ribbons.
// AddObject refuses, when the chamfer already has objects, a non-sharp
// edge (PrtFilletInp1) and a face without sharp limit edge
// (PrtFilletInp2); always an object met twice, in the chamfer or in the
// call (PrtFilletInp12); nothing is changed then. A new edge takes its
// reference side from a neighbouring edge already held (crossed faces
// reverse it). The held objects are answered by an index kept across
// calls (ZYLPrtChamferObjectIndex), read again whenever anything it read
// may have changed; the walks over the ribbons stay its reference.
//
// Failures: a chamfer without object raises "PrtInp1" in a normal build
// (update error attached), nothing in a preview; operator errors become
// the feature's update error (non-sharp edges marked sick, "PrtFilletInp1")
// or the topology update errors. Operator, operator ribbons and temporary
// limit edges never outlive the call. Lifetime: a data extension of the
// feature. User-interface thread only.
#ifndef ZYLPrtChamfer_h
#define ZYLPrtChamfer_h

#include <vector>

#include "ZYLIChamfer.h"
#include "ZYLPrtChamferObjectIndex.h"
#include "ZYLPrtFormFeature.h"

class ZYLBody;
class ZYLDynChamferRibbon;
class ZYLEdge;
class ZYLError;
class ZYLGeoFactory;
class ZYLSpecObject;

class ZYLPrtChamfer : public ZYLPrtContextualFeature {
  ZYLDeclareClass;

 public:
  int Build() override;
  int BuildPreviewShape();

  void ModifyLength1(double iLength);
  void ModifyLength2(double iValue);
  void ModifyPropagation(int iPropagation);
  void ModifyMode(int iMode);
  void ModifyReferenceFace(int iReferenceFace);
  void AddObject(ZYLListVal<ZYLISpecObject_var> iObjects);
  void RemoveObject(ZYLListVal<ZYLISpecObject_var> iObjects);
  double GetLength1();
  ZYLCkeParm* GetLength1Parm();
  double GetLength2();
  ZYLCkeParm* GetLength2Parm();
  ZYLCkeParm* GetAngleParm();
  int GetPropagation();
  int GetMode();
  int GetReferenceFace();
  ZYLListVal<ZYLISpecObject_var>* GetObject();

 protected:
  const char* ImplName() const override { return "ZYLPrtChamfer"; }

 private:
  ZYLSpecObject* Feature() const;
  std::vector<ZYLISpecObject_var> Ribbons() const;
  bool NormalBuild() const;
  ZYLBody* CreateChamfer(ZYLGeoFactory* iFactory, ZYLBody* iInput);
  // The operator ribbons of one chamfer ribbon (appended, the caller owns them).
  void CreateChamferRibbon(const ZYLISpecObject_var& iRibbon, ZYLBody* iInput,
                           std::vector<ZYLDynChamferRibbon*>& ioMade);
  // The body AddObject checks the new objects against (null when none).
  // The feature holding the solid the chamfer's objects are read on: the
  // result-out of the chamfer's body, else the chamfer's input.
  ZYLISpecObject_var EditedCarrier() const;
  ZYLBody* EditedBody() const;
  // The reference side of ribbon i from a neighbour among ribbons [1, iBefore)
  // of the edge (ioValue kept when none): the walk over the ribbons, and
  // the same answered by the index of held objects.
  void SideFromNeighbour(ZYLEdge* iEdge, const std::vector<ZYLISpecObject_var>& iRibbons, size_t iBefore,
                         int& ioValue) const;
  void SideFromIndex(ZYLEdge* iEdge, size_t iBefore, int& ioValue);
  // Makes the index of held objects current (within a call of its own).
  void ReadIndex();
  // AddObject's sharpness rule for one object on that body: a non-sharp
  // edge raises "PrtFilletInp1", a face without sharp limit edge
  // "PrtFilletInp2".
  void CheckSharp(const ZYLISpecObject_var& iObject, ZYLBody* iBody);
  [[noreturn]] void AnalyseError(ZYLError* iError);

  ZYLPrtChamferObjectIndex _index;
};

#endif
