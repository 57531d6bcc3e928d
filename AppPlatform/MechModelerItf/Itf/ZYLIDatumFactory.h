// Interfaces of the part for datum features and open bodies.
//
// ZYLIDatumFactory (answered by the part's feature container): a datum
// feature is a feature of the part that holds geometry made elsewhere
// (imported, not computed by the part); it lists that geometry as its
// "ZYLGeometry" implementation values, keeps it by persistent tag (so it
// is written and read with the part) and answers ZYLIGeometricalElement.
// The datum is added to the part's children. Named: the name given
// (display name too); unnamed: a name of its own. An empty list or objects
// outside the part's geometric container make no datum (empty handler).
// From two paths of an assembly (CreateDatumFromPaths): the plane the
// element path's leaf stands for (a face of a planar surface, its normal
// turned by the face's orientation on its surface; a feature whose
// ZYLIMfGeom geometry is a plane, a reference plane; a plane), seen from
// the context path's part: moved by the absolute placement of the element
// path's last product instance (ZYLIMovable) and back by the inverse of
// the context path's, copied into this part's geometric container and
// held by a new datum (its "ZYLGeometry" value; it answers ZYLIMfGeom with
// that plane). A missing path, a leaf that stands for no plane or a part
// without geometric container make nothing (empty handler). The paths are
// the caller's.
// ZYLIPrtManagement (answered by the part feature): the part's current
// feature (an empty handler makes none current).
// ZYLIWFSTool (answered by open bodies): the features it holds.
#ifndef ZYLIDatumFactory_h
#define ZYLIDatumFactory_h

#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"

class ZYLSpecObject;
class ZYLPathElement;

class ZYLIDatumFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDatumFactory);

 public:
  virtual ZYLISpecObject_var CreateDatum(ZYLListValZYLBaseUnknown_var* iGeometry) = 0;
  virtual ZYLISpecObject_var CreateDatum(ZYLListValZYLBaseUnknown_var* iGeometry, const ZYLUnicodeString& iName) = 0;
  virtual ZYLISpecObject_var CreateDatumFromPaths(ZYLPathElement* iContext, ZYLPathElement* iElement) = 0;
};
ZYLDeclareHandler(ZYLIDatumFactory);

class ZYLIPrtManagement : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtManagement);

 public:
  virtual void SetCurrentFeature(const ZYLISpecObject_var& iFeature) = 0;
  virtual ZYLISpecObject_var GetCurrentFeature() = 0;
};
ZYLDeclareHandler(ZYLIPrtManagement);

class ZYLIWFSTool : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIWFSTool);

 public:
  virtual std::vector<ZYLSpecObject*> GetWFSFeatures() = 0;
};
ZYLDeclareHandler(ZYLIWFSTool);

template <class T>
class TIEZYLIDatumFactory : public ZYLTie<ZYLIDatumFactory, T> {
 public:
  using ZYLTie<ZYLIDatumFactory, T>::ZYLTie;
  ZYLISpecObject_var CreateDatum(ZYLListValZYLBaseUnknown_var* g) override { return this->Target()->CreateDatum(g); }
  ZYLISpecObject_var CreateDatum(ZYLListValZYLBaseUnknown_var* g, const ZYLUnicodeString& n) override {
    return this->Target()->CreateDatum(g, n);
  }
  ZYLISpecObject_var CreateDatumFromPaths(ZYLPathElement* c, ZYLPathElement* e) override {
    return this->Target()->CreateDatumFromPaths(c, e);
  }
};

template <class T>
class TIEZYLIPrtManagement : public ZYLTie<ZYLIPrtManagement, T> {
 public:
  using ZYLTie<ZYLIPrtManagement, T>::ZYLTie;
  void SetCurrentFeature(const ZYLISpecObject_var& f) override { this->Target()->SetCurrentFeature(f); }
  ZYLISpecObject_var GetCurrentFeature() override { return this->Target()->GetCurrentFeatureVar(); }
};

template <class T>
class TIEZYLIWFSTool : public ZYLTie<ZYLIWFSTool, T> {
 public:
  using ZYLTie<ZYLIWFSTool, T>::ZYLTie;
  std::vector<ZYLSpecObject*> GetWFSFeatures() override { return this->Target()->GetWFSFeatures(); }
};

#endif
