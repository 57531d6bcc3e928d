// ZYLPartInterface: the base of the part exchange's interfaces, through
// which the exchange framework reads a source model or builds a target one,
// and which every imported element receives.
//
// State: the geometric factory (root container) the import builds in or
// the export lists, not owned here (the derived class that made or loaded
// it closes it); the two engines of the migration road (made by a derived
// output initialisation, let go by Clean / NewDXKZEngine); the document
// (not owned) and its name (the full file name); the element list; the
// check behaviour (definition 1).
//
// Copies: a copy (construction or assignment) takes every field; the
// engines, the element list and the check behaviour are shared, not
// duplicated, and each is deleted once, when the last interface holding it
// lets it go. The derived container interface, which owns its file's
// container and its trace, is not copied.
//
// The base answers every driver operation neutrally (E_FAIL for the
// initialisations, Close and Clean; null lists and texts), registers the
// imported elements' constructors (InitializeMapping) and answers 1 from
// CreateDatumFeatureKZNGX. Errors of the registration reach the caller.
#ifndef ZYLPartInterface_h
#define ZYLPartInterface_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

#include <memory>
#include <utility>

class ZYLDocument;
class ZYLDXKRNCheckBehavior;
class ZYLDXKZEngine;
class ZYLExchangeMapping;
class ZYLGeoFactory;
class ZYLKZNGXEngine;

// The tolerances the engines are made with.
constexpr double ZYLPartMigrationGap = 0.1;
constexpr double ZYLPartExchangeResolution = 0.001;

class ZYLPartInterface : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPartInterface();
  ~ZYLPartInterface() override;
  ZYLPartInterface(const ZYLPartInterface& iOther);
  ZYLPartInterface& operator=(const ZYLPartInterface& iOther);

  virtual HRESULT InitializeAsInput(ZYLDocument* iDocument);
  virtual HRESULT InitializeAsInput(ZYLUnicodeString iName, ZYLUnicodeString iSecond);
  virtual HRESULT InitializeAsInput(ZYLUnicodeString iName);
  virtual HRESULT InitializeAsOutput(ZYLUnicodeString iName);
  virtual HRESULT InitializeMapping(ZYLExchangeMapping* iMapping);
  virtual ZYLListValZYLBaseUnknown_var* GetListOfElements();
  virtual HRESULT Close();
  virtual HRESULT Clean();
  virtual char* GetInfo();
  virtual ZYLUnicodeString GetDocName();
  virtual ZYLDocument* GetDoc();
  // Called once per object an imported element made (created may be empty).
  virtual void CreateDatumFeature(ZYLBaseUnknown_var& iCreated, ZYLBaseUnknown_var& iElement);
  // Called by the migration road with the body it made; the element's status.
  virtual int CreateDatumFeatureKZNGX(ZYLBaseUnknown_var& iCreated, ZYLBaseUnknown_var& iElement);

  // The geometric factory (null until an initialisation sets it).
  ZYLGeoFactory* GetGeometricContainer() const { return _factory; }
  ZYLKZNGXEngine* GetKZNGXEngine() const { return _migrationEngine.get(); }
  ZYLDXKZEngine* GetDXKZEngine() const { return _exchangeEngine.get(); }
  // Replaces the exchange engine by a new one on the factory (none without
  // a factory).
  virtual void NewDXKZEngine();
  ZYLDXKRNCheckBehavior* GetCheckBehavior() const { return _checkBehavior.get(); }

 protected:
  void SetGeometricContainer(ZYLGeoFactory* iFactory) { _factory = iFactory; }
  // Makes both engines on the factory.
  void CreateEngines();
  // Lets both engines go.
  void DeleteEngines();
  // Puts an exchange engine of the derived class's own in place.
  void SetDXKZEngine(std::shared_ptr<ZYLDXKZEngine> iEngine) { _exchangeEngine = std::move(iEngine); }
  void SetDocName(const ZYLUnicodeString& iName) { _docName = iName; }
  void SetDoc(ZYLDocument* iDocument) { _document = iDocument; }
  ZYLListValZYLBaseUnknown_var* GetElementList() const { return _elements.get(); }
  std::shared_ptr<ZYLListValZYLBaseUnknown_var>& ElementList() { return _elements; }

 private:
  ZYLGeoFactory* _factory = nullptr;
  std::shared_ptr<ZYLKZNGXEngine> _migrationEngine;
  std::shared_ptr<ZYLDXKZEngine> _exchangeEngine;
  ZYLDocument* _document = nullptr;
  ZYLUnicodeString _docName;
  std::shared_ptr<ZYLListValZYLBaseUnknown_var> _elements;
  std::shared_ptr<ZYLDXKRNCheckBehavior> _checkBehavior;
};

#endif
