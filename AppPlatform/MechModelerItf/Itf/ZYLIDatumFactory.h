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

class ZYLIDatumFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDatumFactory);

 public:
  virtual ZYLISpecObject_var CreateDatum(ZYLListValZYLBaseUnknown_var* iGeometry) = 0;
  virtual ZYLISpecObject_var CreateDatum(ZYLListValZYLBaseUnknown_var* iGeometry, const ZYLUnicodeString& iName) = 0;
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
