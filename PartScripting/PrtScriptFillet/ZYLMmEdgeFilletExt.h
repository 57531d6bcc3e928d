// The scripting objects of the fillets, each an extension of its feature's
// late type:
//   ZYLMmFilletExt ("Fillet", ZYLMOFillet): the boundary relimitation,
//     translated between the script's codes (0 automatic, 1 UV, 2 connect,
//     3 minimum, 4 maximum) and the feature's (3 and 4 swapped);
//   ZYLMmEdgeFilletExt ("EdgeFillet", ZYLMOEdgeFillet and ZYLIGenTrac): the
//     edge propagation (script 0 minimal / 1 tangency, the feature's 1 / 0)
//     and the journal of every edge fillet (its radius parameter, a radius
//     at an imposed vertex);
//   ZYLMmEdgeFilletBaseAccessExt ("EdgeFillet"): which radius-specific
//     object a script gets for an edge fillet (the fillet's ZYLMOBase is
//     that object too);
//   ZYLMmCstRadiusEdgeFilletExt ("EdgeFillet", ZYLMOConstRadEdgeFillet,
//     offered for constant fillets only) and ZYLMmVarRadiusEdgeFilletExt
//     ("EdgeFillet", ZYLMOVarRadEdgeFillet, variable fillets only): the
//     inputs, the live radius parameters, the variation (script 0 linear /
//     1 cubic, the feature's 1 / 0) and the edits of edges, kept edges and
//     imposed vertices.
// A code outside a table is refused with E_FAIL without calling the
// feature; a feature value outside it gives E_FAIL, the output untouched.
// A reference whose featurization gives no feature (or that names nothing)
// changes nothing and answers E_INVALIDARG (the variable radius's edge
// edits answer E_FAIL for any edge they cannot featurize); a vertex
// reference naming nothing gives E_INVALIDARG, one that is no feature the
// conversion's failure; the feature a withdraw
// featurizes only names what to take out and leaves the part again,
// matched or not. The radius-specific objects keep their collections
// from the first request and cut the collections' link to them when they
// die (a collection kept longer answers E_FAIL).
#ifndef ZYLMmEdgeFilletExt_h
#define ZYLMmEdgeFilletExt_h

#include "ZYLMOShapeFactory.h"
#include "ZYLMmShapeFeatureBases.h"

class ZYLMmFilletCollection;

class ZYLMmFilletExt : public ZYLMmDressUpFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmFilletExt();
  ~ZYLMmFilletExt() override;
  virtual HRESULT get_FilletBoundaryRelimitation(int32_t* oRelimitation);
  virtual HRESULT put_FilletBoundaryRelimitation(int32_t iRelimitation);
};

class ZYLMmEdgeFilletExt : public ZYLMmFilletExt {
  ZYLDeclareClass;

 public:
  ZYLMmEdgeFilletExt();
  ~ZYLMmEdgeFilletExt() override;
  virtual HRESULT get_EdgePropagation(int32_t* oPropagation);
  virtual HRESULT put_EdgePropagation(int32_t iPropagation);
  // The record naming O as the constant radius, or as the radius at the
  // first imposed vertex whose parameter has O's name; null otherwise.
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

class ZYLMmEdgeFilletBaseAccessExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLMmEdgeFilletBaseAccessExt();
  ~ZYLMmEdgeFilletBaseAccessExt() override;
  // The variable-radius object of a variable fillet, else the constant-
  // radius object (with the caller's reference); the last query's status.
  HRESULT GiveAccurateExposedInterface(ZYLBaseDispatch** oObject);
  // The same for an edge fillet feature.
  static HRESULT ExposedObjectOf(ZYLBaseUnknown* iFeature, ZYLBaseDispatch** oObject);
  // The feature (ZYLIBaseAccess).
  ZYLBaseUnknown* GetBaseObject() { return GetImpl(0); }
};

// The owner-bound collections' common base (PrtScriptCollections).
class ZYLMmOwnedCollections {
 public:
  ZYLMmOwnedCollections() = default;
  ~ZYLMmOwnedCollections();
  ZYLMmOwnedCollections(const ZYLMmOwnedCollections&) = delete;
  ZYLMmOwnedCollections& operator=(const ZYLMmOwnedCollections&) = delete;
  // The collection kept in iSlot, made with iMake on the first call; the
  // caller gets a reference.
  template <class Make>
  HRESULT HandOut(int iSlot, Make&& iMake, ZYLMOReferences** oCollection);

 private:
  ZYLMmFilletCollection* _impl[2] = {nullptr, nullptr};
  ZYLMOReferences* _references[2] = {nullptr, nullptr};
};

class ZYLMmCstRadiusEdgeFilletExt : public ZYLMmEdgeFilletExt {
  ZYLDeclareClass;

 public:
  ZYLMmCstRadiusEdgeFilletExt();
  ~ZYLMmCstRadiusEdgeFilletExt() override;
  virtual HRESULT get_ObjectsToFillet(ZYLMOReferences** oObjects);
  virtual HRESULT get_EdgesToKeep(ZYLMOReferences** oEdges);
  virtual HRESULT get_Radius(ZYLMOLength** oRadius);
  virtual HRESULT AddObjectToFillet(ZYLMOReference* iObject);
  virtual HRESULT WithdrawObjectToFillet(ZYLMOReference* iObject);
  virtual HRESULT AddEdgeToKeep(ZYLMOReference* iEdge);
  virtual HRESULT WithdrawEdgeToKeep(ZYLMOReference* iEdge);

 private:
  ZYLMmOwnedCollections _collections;  // 0: edges to keep, 1: objects
};

class ZYLMmVarRadiusEdgeFilletExt : public ZYLMmEdgeFilletExt {
  ZYLDeclareClass;

 public:
  ZYLMmVarRadiusEdgeFilletExt();
  ~ZYLMmVarRadiusEdgeFilletExt() override;
  virtual HRESULT get_EdgesToFillet(ZYLMOReferences** oEdges);
  virtual HRESULT get_FilletVariation(int32_t* oVariation);
  virtual HRESULT put_FilletVariation(int32_t iVariation);
  virtual HRESULT get_ImposedVertices(ZYLMOReferences** oVertices);
  virtual HRESULT ImposedVertexRadius(ZYLMOReference* iVertex, ZYLMOLength** oRadius);
  virtual HRESULT AddEdgeToFillet(ZYLMOReference* iEdge, double iRadius);
  virtual HRESULT WithdrawEdgeToFillet(ZYLMOReference* iEdge);
  virtual HRESULT AddImposedVertex(ZYLMOReference* iVertex, double iRadius);
  virtual HRESULT WithdrawImposedVertex(ZYLMOReference* iVertex);

 private:
  ZYLMmOwnedCollections _collections;  // 0: edges, 1: imposed vertices
};

// The binding conditions (1: the interface applies to the object).
extern "C" int ZYLMOCstRadiusEdgeFilletPreCond(ZYLBaseUnknown* iObject, const IID* iIID);
extern "C" int ZYLMOVarRadiusEdgeFilletPreCond(ZYLBaseUnknown* iObject, const IID* iIID);

#endif
