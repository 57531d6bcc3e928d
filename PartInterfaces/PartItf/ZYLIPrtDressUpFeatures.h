// What the fillet and chamfer creations ask of the dress-up features and of
// their ribbons, declared here for them; the features answer them.
//   ZYLIFaceFillet: SetFace1, SetFace2 set the face fillet's "Face1" or
//     "Face2" to the face, replacing the previous one among its children
//     (ZYLPrtFilletInputError 0x20012 when it is the fillet's other face).
//     ModifyRadius, GetRadius, GetRadiusParm: the "Radius" parameter;
//     GetFace1, GetFace2: the faces (empty when unset).
//   ZYLITritangentFillet: the same for "Face1", "Face2" and "RemoveFace"
//     (0x20012 when the face is already one of the two others).
//   ZYLIPrtFaceFillet: the face-face fillets' default radius.
//   ZYLIEdgeFillet: the edge fillet's settings, objects (edges or faces
//     handed to the ribbons of its "RibbonList"; ZYLPrtFilletInputError on
//     an object it cannot take), radius, keep edges, and the radii of a
//     variable fillet at places on its edges (ZYLPrtEdgeFillet.h says
//     what each does). ZYLIPrtEdgeFillet: its radius literal (a "Radius"
//     parameter among its descendants) and the part-wide default radius.
//   ZYLIPrtVariableEdgeFillet: AddVariableEdgeFilletRibbon answers the
//     empty ribbon a new variable fillet holds, else makes a variable
//     ribbon through the part factory, aggregates it and appends it to the
//     fillet's "RibbonList"; RemoveVariableEdgeFilletRibbon drops an empty
//     one.
//   ZYLIPrtEdgeRibbon (every edge ribbon): ModifyPropagation sets
//     "Propagation"; ModifyObject adds each object to "ObjectList" and
//     aggregates the B-rep ones; GetType, GetPropagation read the stored
//     values (0 for values outside 0 and 1; a variable ribbon's type 1);
//     GetObject answers a new list the caller deletes.
//   ZYLIPrtCstEdgeRibbon: ModifyRadius sets the stored value of the
//     ribbon's radius parameter, made first ("Radius", a length) when the
//     ribbon has none and its fillet's "RibbonList" is still empty; the
//     radius and the keep edges are read from the fillet's first ribbon.
//   ZYLIPrtVarEdgeRibbon: the variation and the radii at places.
//   ZYLIPrtVariableEdgeFilletRibbon: objects and radius points of a
//     variable ribbon (nothing on other ribbons).
//   ZYLIPrtFilletRadius: a variable fillet's radius at one place.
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
class ZYLCurve;
class ZYLEdge;
class ZYLPointOnCurve;

class ZYLIFaceFillet : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIFaceFillet);

 public:
  virtual void SetFace1(const ZYLISpecObject_var& iFace) = 0;
  virtual void SetFace2(const ZYLISpecObject_var& iFace) = 0;
  // The radius parameter's stored value (set as is; 0.0 read without a
  // parameter), the parameter ("Radius", null when unset) and the faces
  // (the attribute's final value, else empty).
  virtual void ModifyRadius(double iRadius) = 0;
  virtual double GetRadius() = 0;
  virtual ZYLCkeParm* GetRadiusParm() = 0;
  virtual ZYLISpecObject_var GetFace1() = 0;
  virtual ZYLISpecObject_var GetFace2() = 0;
};
ZYLDeclareHandler(ZYLIFaceFillet);

class ZYLITritangentFillet : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLITritangentFillet);

 public:
  virtual void SetFace1(const ZYLISpecObject_var& iFace) = 0;
  virtual void SetFace2(const ZYLISpecObject_var& iFace) = 0;
  virtual void SetRemoveFace(const ZYLISpecObject_var& iFace) = 0;
  virtual ZYLISpecObject_var GetFace1() = 0;
  virtual ZYLISpecObject_var GetFace2() = 0;
  virtual ZYLISpecObject_var GetRemoveFace() = 0;
};
ZYLDeclareHandler(ZYLITritangentFillet);

// The default radius new face-face fillets start from (5.0 until one is
// stored as the feature's default value "FaceFillet_Radius").
class ZYLIPrtFaceFillet : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtFaceFillet);

 public:
  virtual double GetDefaultRadius() = 0;
  virtual void SetDefaultRadius(double iRadius) = 0;
};
ZYLDeclareHandler(ZYLIPrtFaceFillet);

class ZYLIEdgeFillet : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIEdgeFillet);

 public:
  // The fillet settings (as ZYLIFillet answers them).
  virtual void ModifyBoundariesRelimitation(int iMode) = 0;
  virtual int GetBoundariesRelimitation() = 0;
  virtual void ModifyTransitionalCorner(int iMode) = 0;
  virtual int GetTransitionalCorner() = 0;
  // Its own operations.
  virtual void ModifyRadius(double iRadius) = 0;
  virtual void ModifyRadiusOnVertex(const ZYLISpecObject_var& iPlace, double iRadius) = 0;
  virtual void ModifyPropagation(int iPropagation) = 0;
  virtual void ModifyVariation(int iVariation) = 0;
  virtual void AddObject(ZYLListVal<ZYLISpecObject_var> iObjects) = 0;
  virtual void RemoveObject(ZYLListVal<ZYLISpecObject_var> iObjects) = 0;
  virtual void AddFilletRadius(const ZYLISpecObject_var& iPlace, double iRadius) = 0;
  virtual void RemoveFilletRadius(const ZYLISpecObject_var& iPlace) = 0;
  virtual void AddKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges) = 0;
  virtual void RemoveKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges) = 0;
  virtual int GetFilletType() = 0;
  virtual double GetRadius() = 0;
  virtual ZYLCkeParm* GetRadiusParm() = 0;
  virtual double GetRadiusOnVertex(const ZYLISpecObject_var& iPlace) = 0;
  virtual ZYLCkeParm* GetRadiusParmOnVertex(const ZYLISpecObject_var& iPlace) = 0;
  virtual int GetPropagation() = 0;
  virtual int GetVariation() = 0;
  virtual ZYLListVal<ZYLISpecObject_var>* GetObject() = 0;
  virtual ZYLListVal<ZYLISpecObject_var>* GetVertex() = 0;
  virtual ZYLListVal<ZYLISpecObject_var>* GetKeepEdge() = 0;
  // The edge of the solid that carries the place (a point, a plane or a
  // point on an edge) on the chain of the edge feature, with the point
  // found on it and its curve (null when none).
  virtual ZYLEdge* GetSupportEdge(const ZYLISpecObject_var& iPlace, const ZYLISpecObject_var& iEdgeFeature,
                                  ZYLPointOnCurve*& oPoint, ZYLCurve*& oCurve) = 0;
};
ZYLDeclareHandler(ZYLIEdgeFillet);

// The edge fillet's radius literal and the part-wide default radius.
class ZYLIPrtEdgeFillet : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtEdgeFillet);

 public:
  virtual ZYLCkeParm* AddVarRadiusLitteral() = 0;
  virtual void RemoveVarRadiusLitteral() = 0;
  virtual ZYLListVal<ZYLISpecObject_var> GetVarRadiusLitteral() = 0;
  virtual double GetDefaultRadius() = 0;
  virtual void SetDefaultRadius(double iRadius) = 0;
};
ZYLDeclareHandler(ZYLIPrtEdgeFillet);

class ZYLIPrtVariableEdgeFillet : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtVariableEdgeFillet);

 public:
  virtual void AddVariableEdgeFilletRibbon(ZYLISpecObject_var& oRibbon) = 0;
  virtual void RemoveVariableEdgeFilletRibbon(const ZYLISpecObject_var& iRibbon) = 0;
};
ZYLDeclareHandler(ZYLIPrtVariableEdgeFillet);

class ZYLIPrtEdgeRibbon : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtEdgeRibbon);

 public:
  virtual void ModifyPropagation(int iPropagation) = 0;
  virtual void ModifyObject(ZYLListVal<ZYLISpecObject_var> iObjects) = 0;
  virtual int GetType() = 0;
  virtual int GetPropagation() = 0;
  virtual ZYLListVal<ZYLISpecObject_var>* GetObject() = 0;
};
ZYLDeclareHandler(ZYLIPrtEdgeRibbon);

class ZYLIPrtCstEdgeRibbon : public ZYLIPrtEdgeRibbon {
  ZYLDeclareInterface(ZYLIPrtCstEdgeRibbon);

 public:
  virtual void ModifyRadius(double iRadius) = 0;
  virtual void ModifyKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges) = 0;
  virtual void RemoveKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges) = 0;
  virtual double GetRadius() = 0;
  virtual ZYLCkeParm* GetRadiusParm() = 0;
  virtual ZYLListVal<ZYLISpecObject_var>* GetKeepEdge() = 0;
};
ZYLDeclareHandler(ZYLIPrtCstEdgeRibbon);

class ZYLIPrtVarEdgeRibbon : public ZYLIPrtEdgeRibbon {
  ZYLDeclareInterface(ZYLIPrtVarEdgeRibbon);

 public:
  virtual void ModifyRadiusOnVertex(const ZYLISpecObject_var& iPlace, double iRadius) = 0;
  virtual void ModifyVariation(int iVariation) = 0;
  virtual double GetRadiusOnVertex(const ZYLISpecObject_var& iPlace) = 0;
  virtual ZYLCkeParm* GetRadiusParmOnVertex(const ZYLISpecObject_var& iPlace) = 0;
  virtual int GetVariation() = 0;
  virtual ZYLListVal<ZYLISpecObject_var>* GetVertex() = 0;
};
ZYLDeclareHandler(ZYLIPrtVarEdgeRibbon);

// Every edge ribbon answers it; it acts on variable ribbons only.
class ZYLIPrtVariableEdgeFilletRibbon : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtVariableEdgeFilletRibbon);

 public:
  virtual void AddObject(const ZYLISpecObject_var& iObject) = 0;
  virtual void AddFilletRadius(const ZYLISpecObject_var& iPlace, double iRadius, ZYLPointOnCurve* iPoint,
                               ZYLEdge* iEdge) = 0;
  virtual int RemoveFilletRadius(const ZYLISpecObject_var& iPlace) = 0;
};
ZYLDeclareHandler(ZYLIPrtVariableEdgeFilletRibbon);

// A radius of a variable edge fillet at one place ("Vertex"), its
// parameter "Radius" (GetRadius -1.0 without one).
class ZYLIPrtFilletRadius : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtFilletRadius);

 public:
  virtual void ModifyRadius(double iRadius) = 0;
  virtual double GetRadius() = 0;
  virtual ZYLCkeParm* GetRadiusParm() = 0;
  virtual ZYLISpecObject_var GetObject() = 0;
};
ZYLDeclareHandler(ZYLIPrtFilletRadius);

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
  void ModifyRadius(double iRadius) override { this->Target()->ModifyRadius(iRadius); }
  double GetRadius() override { return this->Target()->GetRadius(); }
  ZYLCkeParm* GetRadiusParm() override { return this->Target()->GetRadiusParm(); }
  ZYLISpecObject_var GetFace1() override { return this->Target()->GetFace1(); }
  ZYLISpecObject_var GetFace2() override { return this->Target()->GetFace2(); }
};

template <class T>
class TIEZYLIPrtFaceFillet : public ZYLTie<ZYLIPrtFaceFillet, T> {
 public:
  using ZYLTie<ZYLIPrtFaceFillet, T>::ZYLTie;
  double GetDefaultRadius() override { return this->Target()->GetDefaultRadius(); }
  void SetDefaultRadius(double iRadius) override { this->Target()->SetDefaultRadius(iRadius); }
};

template <class T>
class TIEZYLITritangentFillet : public ZYLTie<ZYLITritangentFillet, T> {
 public:
  using ZYLTie<ZYLITritangentFillet, T>::ZYLTie;
  void SetFace1(const ZYLISpecObject_var& iFace) override { this->Target()->SetFace1(iFace); }
  void SetFace2(const ZYLISpecObject_var& iFace) override { this->Target()->SetFace2(iFace); }
  void SetRemoveFace(const ZYLISpecObject_var& iFace) override { this->Target()->SetRemoveFace(iFace); }
  ZYLISpecObject_var GetFace1() override { return this->Target()->GetFace1(); }
  ZYLISpecObject_var GetFace2() override { return this->Target()->GetFace2(); }
  ZYLISpecObject_var GetRemoveFace() override { return this->Target()->GetRemoveFace(); }
};

#define ZYLPrtTieEdgeRibbonOperations                                                            \
  void ModifyPropagation(int iPropagation) override { this->Target()->ModifyPropagation(iPropagation); } \
  void ModifyObject(ZYLListVal<ZYLISpecObject_var> iObjects) override {                          \
    this->Target()->ModifyObject(std::move(iObjects));                                            \
  }                                                                                               \
  int GetType() override { return this->Target()->GetType(); }                                    \
  int GetPropagation() override { return this->Target()->GetPropagation(); }                      \
  ZYLListVal<ZYLISpecObject_var>* GetObject() override { return this->Target()->GetObject(); }

template <class T>
class TIEZYLIEdgeFillet : public ZYLTie<ZYLIEdgeFillet, T> {
 public:
  using ZYLTie<ZYLIEdgeFillet, T>::ZYLTie;
  void ModifyBoundariesRelimitation(int iMode) override { this->Target()->ModifyBoundariesRelimitation(iMode); }
  int GetBoundariesRelimitation() override { return this->Target()->GetBoundariesRelimitation(); }
  void ModifyTransitionalCorner(int iMode) override { this->Target()->ModifyTransitionalCorner(iMode); }
  int GetTransitionalCorner() override { return this->Target()->GetTransitionalCorner(); }
  void ModifyRadius(double iRadius) override { this->Target()->ModifyRadius(iRadius); }
  void ModifyRadiusOnVertex(const ZYLISpecObject_var& iPlace, double iRadius) override {
    this->Target()->ModifyRadiusOnVertex(iPlace, iRadius);
  }
  void ModifyPropagation(int iPropagation) override { this->Target()->ModifyPropagation(iPropagation); }
  void ModifyVariation(int iVariation) override { this->Target()->ModifyVariation(iVariation); }
  void AddObject(ZYLListVal<ZYLISpecObject_var> iObjects) override { this->Target()->AddObject(std::move(iObjects)); }
  void RemoveObject(ZYLListVal<ZYLISpecObject_var> iObjects) override {
    this->Target()->RemoveObject(std::move(iObjects));
  }
  void AddFilletRadius(const ZYLISpecObject_var& iPlace, double iRadius) override {
    this->Target()->AddFilletRadius(iPlace, iRadius);
  }
  void RemoveFilletRadius(const ZYLISpecObject_var& iPlace) override { this->Target()->RemoveFilletRadius(iPlace); }
  void AddKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges) override { this->Target()->AddKeepEdge(std::move(iEdges)); }
  void RemoveKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges) override {
    this->Target()->RemoveKeepEdge(std::move(iEdges));
  }
  int GetFilletType() override { return this->Target()->GetFilletType(); }
  double GetRadius() override { return this->Target()->GetRadius(); }
  ZYLCkeParm* GetRadiusParm() override { return this->Target()->GetRadiusParm(); }
  double GetRadiusOnVertex(const ZYLISpecObject_var& iPlace) override {
    return this->Target()->GetRadiusOnVertex(iPlace);
  }
  ZYLCkeParm* GetRadiusParmOnVertex(const ZYLISpecObject_var& iPlace) override {
    return this->Target()->GetRadiusParmOnVertex(iPlace);
  }
  int GetPropagation() override { return this->Target()->GetPropagation(); }
  int GetVariation() override { return this->Target()->GetVariation(); }
  ZYLListVal<ZYLISpecObject_var>* GetObject() override { return this->Target()->GetObject(); }
  ZYLListVal<ZYLISpecObject_var>* GetVertex() override { return this->Target()->GetVertex(); }
  ZYLListVal<ZYLISpecObject_var>* GetKeepEdge() override { return this->Target()->GetKeepEdge(); }
  ZYLEdge* GetSupportEdge(const ZYLISpecObject_var& iPlace, const ZYLISpecObject_var& iEdgeFeature,
                          ZYLPointOnCurve*& oPoint, ZYLCurve*& oCurve) override {
    return this->Target()->GetSupportEdge(iPlace, iEdgeFeature, oPoint, oCurve);
  }
};

template <class T>
class TIEZYLIPrtEdgeFillet : public ZYLTie<ZYLIPrtEdgeFillet, T> {
 public:
  using ZYLTie<ZYLIPrtEdgeFillet, T>::ZYLTie;
  ZYLCkeParm* AddVarRadiusLitteral() override { return this->Target()->AddVarRadiusLitteral(); }
  void RemoveVarRadiusLitteral() override { this->Target()->RemoveVarRadiusLitteral(); }
  ZYLListVal<ZYLISpecObject_var> GetVarRadiusLitteral() override { return this->Target()->GetVarRadiusLitteral(); }
  double GetDefaultRadius() override { return this->Target()->GetDefaultRadius(); }
  void SetDefaultRadius(double iRadius) override { this->Target()->SetDefaultRadius(iRadius); }
};

template <class T>
class TIEZYLIPrtVariableEdgeFillet : public ZYLTie<ZYLIPrtVariableEdgeFillet, T> {
 public:
  using ZYLTie<ZYLIPrtVariableEdgeFillet, T>::ZYLTie;
  void AddVariableEdgeFilletRibbon(ZYLISpecObject_var& oRibbon) override {
    this->Target()->AddVariableEdgeFilletRibbon(oRibbon);
  }
  void RemoveVariableEdgeFilletRibbon(const ZYLISpecObject_var& iRibbon) override {
    this->Target()->RemoveVariableEdgeFilletRibbon(iRibbon);
  }
};

template <class T>
class TIEZYLIPrtEdgeRibbon : public ZYLTie<ZYLIPrtEdgeRibbon, T> {
 public:
  using ZYLTie<ZYLIPrtEdgeRibbon, T>::ZYLTie;
  ZYLPrtTieEdgeRibbonOperations
};

template <class T>
class TIEZYLIPrtCstEdgeRibbon : public ZYLTie<ZYLIPrtCstEdgeRibbon, T> {
 public:
  using ZYLTie<ZYLIPrtCstEdgeRibbon, T>::ZYLTie;
  ZYLPrtTieEdgeRibbonOperations
  void ModifyRadius(double iRadius) override { this->Target()->ModifyRadius(iRadius); }
  void ModifyKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges) override {
    this->Target()->ModifyKeepEdge(std::move(iEdges));
  }
  void RemoveKeepEdge(ZYLListVal<ZYLISpecObject_var> iEdges) override {
    this->Target()->RemoveKeepEdge(std::move(iEdges));
  }
  double GetRadius() override { return this->Target()->GetRadius(); }
  ZYLCkeParm* GetRadiusParm() override { return this->Target()->GetRadiusParm(); }
  ZYLListVal<ZYLISpecObject_var>* GetKeepEdge() override { return this->Target()->GetKeepEdge(); }
};

template <class T>
class TIEZYLIPrtVarEdgeRibbon : public ZYLTie<ZYLIPrtVarEdgeRibbon, T> {
 public:
  using ZYLTie<ZYLIPrtVarEdgeRibbon, T>::ZYLTie;
  ZYLPrtTieEdgeRibbonOperations
  void ModifyRadiusOnVertex(const ZYLISpecObject_var& iPlace, double iRadius) override {
    this->Target()->ModifyRadiusOnVertex(iPlace, iRadius);
  }
  void ModifyVariation(int iVariation) override { this->Target()->ModifyVariation(iVariation); }
  double GetRadiusOnVertex(const ZYLISpecObject_var& iPlace) override {
    return this->Target()->GetRadiusOnVertex(iPlace);
  }
  ZYLCkeParm* GetRadiusParmOnVertex(const ZYLISpecObject_var& iPlace) override {
    return this->Target()->GetRadiusParmOnVertex(iPlace);
  }
  int GetVariation() override { return this->Target()->GetVariation(); }
  ZYLListVal<ZYLISpecObject_var>* GetVertex() override { return this->Target()->GetVertex(); }
};

template <class T>
class TIEZYLIPrtVariableEdgeFilletRibbon : public ZYLTie<ZYLIPrtVariableEdgeFilletRibbon, T> {
 public:
  using ZYLTie<ZYLIPrtVariableEdgeFilletRibbon, T>::ZYLTie;
  void AddObject(const ZYLISpecObject_var& iObject) override { this->Target()->AddObject(iObject); }
  void AddFilletRadius(const ZYLISpecObject_var& iPlace, double iRadius, ZYLPointOnCurve* iPoint,
                       ZYLEdge* iEdge) override {
    this->Target()->AddFilletRadius(iPlace, iRadius, iPoint, iEdge);
  }
  int RemoveFilletRadius(const ZYLISpecObject_var& iPlace) override {
    return this->Target()->RemoveFilletRadius(iPlace);
  }
};

template <class T>
class TIEZYLIPrtFilletRadius : public ZYLTie<ZYLIPrtFilletRadius, T> {
 public:
  using ZYLTie<ZYLIPrtFilletRadius, T>::ZYLTie;
  void ModifyRadius(double iRadius) override { this->Target()->ModifyRadius(iRadius); }
  double GetRadius() override { return this->Target()->GetRadius(); }
  ZYLCkeParm* GetRadiusParm() override { return this->Target()->GetRadiusParm(); }
  ZYLISpecObject_var GetObject() override { return this->Target()->GetObject(); }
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
