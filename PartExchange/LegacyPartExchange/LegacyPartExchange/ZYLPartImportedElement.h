// ZYLPartImportedElement: the base of every imported element. The mapping
// makes one per incoming exchange element; the framework calls Create once
// (ZYLIExchangeElement) and releases it.
//
// Roads of Create:
//  - below product level 4, and from level 4 on for points, curves,
//    trimmed surfaces, groups, dittos and loops: CreateOld, the direct
//    road: CreateInSolidShaping builds modeler objects in the geometric
//    container, which become datum features of the part interface (one
//    wire body when the created curves chain: CheckCurvesForWire and
//    ZYLWireOperator), or the element is reported when nothing came back;
//  - any other element from level 4 on: the migration road: CreateKZNGX
//    builds the element's migration object on the interface's exchange
//    engine, the engine transfers it into a body, which must pass its check
//    (a failed check is dump cause 17 and the body is removed), then
//    CreateDatumFeatureKZNGX gives the status handed to ErrorHandling. The
//    exchange engine is replaced after every element of this road.
//
// Failures: from level 4 on, a ZYLPartError_UnusedEntity ends Create
// quietly; any other ZYLError is reported (ErrorHandling with the
// element's special status), the engine replaced, the transferred body
// removed, and raised again. On the direct road a ZYLError reports the
// element, removes the created objects not yet given to a datum feature
// and is raised again. Create always answers an empty handler.
//
// Lifetime: the transformation is not owned; the migration object belongs
// to the engine.
#ifndef ZYLPartImportedElement_h
#define ZYLPartImportedElement_h

#include "ZYLIExchangeModel.h"

class ZYLBody;
class ZYLDXKZEngine;
class ZYLGeoFactory;
class ZYLMathTransformation;
class ZYLMMMObject;
class ZYLPartInterface;

class ZYLPartContainerMark;

class ZYLPartImportedElement : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPartImportedElement();
  ~ZYLPartImportedElement() override;

  virtual ZYLBaseUnknown_var Create(ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange);
  // A new list (the caller's) of the modeler objects made, or null; the
  // base makes nothing.
  virtual ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart);
  // The element's migration object (stored as the migration object), or
  // null; the base makes none.
  virtual ZYLMMMObject* CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart);
  // Lets go of what the migration objects were made from (a face's support
  // surface) once no body came of them, before what they made is removed.
  virtual void ReleaseMigrationInputs();
  // True when a failed migration removes what it made.
  virtual bool TakesBackFailedMigration() const;
  // For an element that imports its parts again after a failed transfer
  // (a shell, a volume), called by its ErrorHandling once it has read the
  // engine's account and before the parts go through again: the engine
  // replaced, the migration inputs let go of, and what the failed
  // migration made in the container removed (its surfaces, curves, a
  // refused body), so that only what the parts make alone stays. Does
  // nothing outside such a failure.
  void DropFailedTransfer(ZYLPartInterface* iPart);
  // Reports the element with the status (PutReport) when it has properties.
  virtual void ErrorHandling(int iStatus, ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange,
                             ZYLDXKZEngine* iEngine);
  virtual int IsFeaturable();

  // The direct road.
  void CreateOld(ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange);

  void SetOpposedToGeometry();
  int IsOpposedToGeometry() const { return _opposedToGeometry; }
  void SetTransfo(ZYLMathTransformation* iTransfo) { _transfo = iTransfo; }
  ZYLMathTransformation* GetTransfo() const { return _transfo; }
  ZYLMMMObject* GetMigrationObject() const { return _migrationObject; }

 protected:
  void SetMigrationObject(ZYLMMMObject* iObject) { _migrationObject = iObject; }
  // The part interface behind an exchange interface handler (null when the
  // handler is empty or not one of ours).
  static ZYLPartInterface* PartOf(const ZYLIExchangeInterface_var& iExchange);
  // The direct road's declaration of the objects an element made: one wire
  // body datum when the element is a curve (or an edge) whose curves
  // chain, else one datum per entry; oGiven counts the entries handed out.
  static void DeclareList(ZYLPartInterface* iPart, ZYLBaseUnknown_var& iElement, ZYLListValZYLBaseUnknown_var* iList,
                          int iLevel, int& oGiven);
  // The checked wire body of the list's curves when they chain, else null.
  static ZYLBody* MakeWireBody(ZYLGeoFactory* iFactory, ZYLListValZYLBaseUnknown_var* iList);

 private:
  void CreateByMigration(ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange, ZYLPartInterface* iPart,
                         ZYLBody*& ioBody);

  ZYLMathTransformation* _transfo = nullptr;
  ZYLMMMObject* _migrationObject = nullptr;
  // While a failed transfer of an element that does not take it back is
  // reported: the mark of what its migration made.
  ZYLPartContainerMark* _failedTransfer = nullptr;
  int _opposedToGeometry = 0;
};

#endif
