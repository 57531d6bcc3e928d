// What the fillet and chamfer creations ask of the dress-up features and of
// their ribbons, declared here for them; the features answer them.
//   ZYLIFaceFillet: SetFace1, SetFace2 set the face fillet's "Face1" or
//     "Face2" to the face, replacing the previous one among its children
//     (ZYLPrtFilletInputError 0x20012 when it is the fillet's other face).
//   ZYLITritangentFillet: the same for "Face1", "Face2" and "RemoveFace"
//     (0x20012 when the face is already one of the two others).
//   ZYLIEdgeFillet: AddObject hands edges or faces to the edge fillet
//     through the ribbons of its "RibbonList" (ZYLPrtFilletInputError on an
//     object it cannot take).
//   ZYLIPrtVariableEdgeFillet: AddVariableEdgeFilletRibbon makes a variable
//     ribbon through the part factory, aggregates it, appends it to the
//     fillet's "RibbonList" and answers it.
//   ZYLIPrtEdgeRibbon (every edge ribbon): ModifyPropagation sets
//     "Propagation"; ModifyObject adds each object to "ObjectList" and
//     aggregates the B-rep ones.
//   ZYLIPrtCstEdgeRibbon: ModifyRadius sets the stored value of the
//     ribbon's radius parameter, made first ("Radius", a length) when the
//     ribbon has none and its fillet's "RibbonList" is still empty.
//   ZYLIPrtVarEdgeRibbon: ModifyVariation sets "Variation".
//   ZYLIPrtChamferRibbon: ModifyLength1, ModifyLength2 set the stored value
//     of the first or second length (or angle) parameter, made first when
//     the ribbon has none and its chamfer's "RibbonList" is still empty;
//     ModifyPropagation, ModifyReferenceFace set "Propagation",
//     "ReferenceFace"; ModifyMode sets "Mode" and fits the ribbon's length
//     and angle parameters to it; ModifyObject as for the edge ribbons.
//     The getters read the sizes from the first ribbon of the chamfer
//     (null parameters, 0.0 without one) and map stored integers outside
//     0 and 1 to the defaults (propagation 0, mode 1, reference face 0);
//     GetObject answers a new list the caller deletes.
// Faces are handed over as the B-rep features that name them. Lists come by
// value: the callee keeps its own copy.
#ifndef ZYLIPrtDressUpFeatures_h
#define ZYLIPrtDressUpFeatures_h

#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"

class ZYLCkeParm;

class ZYLIFaceFillet : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIFaceFillet);

 public:
  virtual void SetFace1(const ZYLISpecObject_var& iFace) = 0;
  virtual void SetFace2(const ZYLISpecObject_var& iFace) = 0;
};
ZYLDeclareHandler(ZYLIFaceFillet);

class ZYLITritangentFillet : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITritangentFillet);

 public:
  virtual void SetFace1(const ZYLISpecObject_var& iFace) = 0;
  virtual void SetFace2(const ZYLISpecObject_var& iFace) = 0;
  virtual void SetRemoveFace(const ZYLISpecObject_var& iFace) = 0;
};
ZYLDeclareHandler(ZYLITritangentFillet);

class ZYLIEdgeFillet : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIEdgeFillet);

 public:
  virtual void AddObject(ZYLListVal<ZYLISpecObject_var> iObjects) = 0;
};
ZYLDeclareHandler(ZYLIEdgeFillet);

class ZYLIPrtVariableEdgeFillet : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtVariableEdgeFillet);

 public:
  virtual void AddVariableEdgeFilletRibbon(ZYLISpecObject_var& oRibbon) = 0;
};
ZYLDeclareHandler(ZYLIPrtVariableEdgeFillet);

class ZYLIPrtEdgeRibbon : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtEdgeRibbon);

 public:
  virtual void ModifyPropagation(int iPropagation) = 0;
  virtual void ModifyObject(ZYLListVal<ZYLISpecObject_var> iObjects) = 0;
};
ZYLDeclareHandler(ZYLIPrtEdgeRibbon);

class ZYLIPrtCstEdgeRibbon : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtCstEdgeRibbon);

 public:
  virtual void ModifyRadius(double iRadius) = 0;
};
ZYLDeclareHandler(ZYLIPrtCstEdgeRibbon);

class ZYLIPrtVarEdgeRibbon : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtVarEdgeRibbon);

 public:
  virtual void ModifyVariation(int iVariation) = 0;
};
ZYLDeclareHandler(ZYLIPrtVarEdgeRibbon);

class ZYLIPrtChamferRibbon : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtChamferRibbon);

 public:
  virtual void ModifyLength1(double iLength) = 0;
  virtual void ModifyLength2(double iValue) = 0;
  virtual void ModifyPropagation(int iPropagation) = 0;
  virtual void ModifyReferenceFace(int iReferenceFace) = 0;
  virtual void ModifyMode(int iMode) = 0;
  virtual void ModifyObject(ZYLListVal<ZYLISpecObject_var> iObjects) = 0;
  virtual double GetLength1() = 0;
  virtual ZYLCkeParm* GetLength1Parm() = 0;
  virtual double GetLength2() = 0;
  virtual ZYLCkeParm* GetLength2Parm() = 0;
  virtual ZYLCkeParm* GetAngleParm() = 0;
  virtual int GetPropagation() = 0;
  virtual int GetMode() = 0;
  virtual int GetReferenceFace() = 0;
  virtual ZYLListVal<ZYLISpecObject_var>* GetObject() = 0;
};
ZYLDeclareHandler(ZYLIPrtChamferRibbon);

template <class T>
class TIEZYLIFaceFillet : public ZYLTie<ZYLIFaceFillet, T> {
 public:
  using ZYLTie<ZYLIFaceFillet, T>::ZYLTie;
  void SetFace1(const ZYLISpecObject_var& iFace) override { this->Target()->SetFace1(iFace); }
  void SetFace2(const ZYLISpecObject_var& iFace) override { this->Target()->SetFace2(iFace); }
};

template <class T>
class TIEZYLITritangentFillet : public ZYLTie<ZYLITritangentFillet, T> {
 public:
  using ZYLTie<ZYLITritangentFillet, T>::ZYLTie;
  void SetFace1(const ZYLISpecObject_var& iFace) override { this->Target()->SetFace1(iFace); }
  void SetFace2(const ZYLISpecObject_var& iFace) override { this->Target()->SetFace2(iFace); }
  void SetRemoveFace(const ZYLISpecObject_var& iFace) override { this->Target()->SetRemoveFace(iFace); }
};

template <class T>
class TIEZYLIEdgeFillet : public ZYLTie<ZYLIEdgeFillet, T> {
 public:
  using ZYLTie<ZYLIEdgeFillet, T>::ZYLTie;
  void AddObject(ZYLListVal<ZYLISpecObject_var> iObjects) override { this->Target()->AddObject(std::move(iObjects)); }
};

template <class T>
class TIEZYLIPrtVariableEdgeFillet : public ZYLTie<ZYLIPrtVariableEdgeFillet, T> {
 public:
  using ZYLTie<ZYLIPrtVariableEdgeFillet, T>::ZYLTie;
  void AddVariableEdgeFilletRibbon(ZYLISpecObject_var& oRibbon) override {
    this->Target()->AddVariableEdgeFilletRibbon(oRibbon);
  }
};

template <class T>
class TIEZYLIPrtEdgeRibbon : public ZYLTie<ZYLIPrtEdgeRibbon, T> {
 public:
  using ZYLTie<ZYLIPrtEdgeRibbon, T>::ZYLTie;
  void ModifyPropagation(int iPropagation) override { this->Target()->ModifyPropagation(iPropagation); }
  void ModifyObject(ZYLListVal<ZYLISpecObject_var> iObjects) override {
    this->Target()->ModifyObject(std::move(iObjects));
  }
};

template <class T>
class TIEZYLIPrtCstEdgeRibbon : public ZYLTie<ZYLIPrtCstEdgeRibbon, T> {
 public:
  using ZYLTie<ZYLIPrtCstEdgeRibbon, T>::ZYLTie;
  void ModifyRadius(double iRadius) override { this->Target()->ModifyRadius(iRadius); }
};

template <class T>
class TIEZYLIPrtVarEdgeRibbon : public ZYLTie<ZYLIPrtVarEdgeRibbon, T> {
 public:
  using ZYLTie<ZYLIPrtVarEdgeRibbon, T>::ZYLTie;
  void ModifyVariation(int iVariation) override { this->Target()->ModifyVariation(iVariation); }
};

template <class T>
class TIEZYLIPrtChamferRibbon : public ZYLTie<ZYLIPrtChamferRibbon, T> {
 public:
  using ZYLTie<ZYLIPrtChamferRibbon, T>::ZYLTie;
  void ModifyLength1(double iLength) override { this->Target()->ModifyLength1(iLength); }
  void ModifyLength2(double iValue) override { this->Target()->ModifyLength2(iValue); }
  void ModifyPropagation(int iPropagation) override { this->Target()->ModifyPropagation(iPropagation); }
  void ModifyReferenceFace(int iReferenceFace) override { this->Target()->ModifyReferenceFace(iReferenceFace); }
  void ModifyMode(int iMode) override { this->Target()->ModifyMode(iMode); }
  void ModifyObject(ZYLListVal<ZYLISpecObject_var> iObjects) override {
    this->Target()->ModifyObject(std::move(iObjects));
  }
  double GetLength1() override { return this->Target()->GetLength1(); }
  ZYLCkeParm* GetLength1Parm() override { return this->Target()->GetLength1Parm(); }
  double GetLength2() override { return this->Target()->GetLength2(); }
  ZYLCkeParm* GetLength2Parm() override { return this->Target()->GetLength2Parm(); }
  ZYLCkeParm* GetAngleParm() override { return this->Target()->GetAngleParm(); }
  int GetPropagation() override { return this->Target()->GetPropagation(); }
  int GetMode() override { return this->Target()->GetMode(); }
  int GetReferenceFace() override { return this->Target()->GetReferenceFace(); }
  ZYLListVal<ZYLISpecObject_var>* GetObject() override { return this->Target()->GetObject(); }
};

#endif
