// ZYLPartImportedFace: the imported face from product level 4 on, and each
// face of an incoming shell (ZYLPartImportedFaceBase.h holds the direct
// road). On the migration road (CreateKZNGX) it describes itself to the
// interface's exchange engine instead of building topology: a migration
// face on its support's migration surface (sense -1 for a reversed face),
// one migration loop per loop, and per edge use of a loop the migration
// edge of the edge's identifier (found in the engine when another face
// made it) with a migration p-curve of the p-curves the edge walk gives
// (CreateEdgesKZNGX: the walk of the direct road over the uses' edges,
// reversed when the use's and the curve's orientations differ, without
// settling alternatives). The engine transfers the description later.
//
// Failures: on the migration road a ZYLError is consumed (dump cause 9,
// no migration face, null); a missing surface or support records cause 7
// and answers null with the migration face kept; a first loop of several
// that is not outer records cause 18.
#ifndef ZYLPartImportedFace_h
#define ZYLPartImportedFace_h

#include "ZYLPartImportedFaceBase.h"

class ZYLDXKZLoop;
class ZYLMMMEngine;

class ZYLPartImportedFace : public ZYLPartImportedFaceBase {
  ZYLDeclareClass;

 public:
  ZYLPartImportedFace();
  ~ZYLPartImportedFace() override;

  ZYLMMMObject* CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
  ZYLListValZYLBaseUnknown_var* CreateEdgesKZNGX(ZYLIExchangeLoop_var& iLoop, ZYLPartImportedSurface* iSurface,
                                                 ZYLPartInterface* iPart, ZYLDXKZLoop* iLoopObject,
                                                 ZYLMMMEngine* iEngine);
  void TraiteEchecCreateKZNGX(int iCause, const char* iText);
  void ErrorHandling(int iStatus, ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange,
                     ZYLDXKZEngine* iEngine) override;
  void ReleaseMigrationInputs() override { _support = ZYLIExchangeElement_var(); }
  bool TakesBackFailedMigration() const override { return true; }

 private:
  // The support element of the migration road, alive until the transfer
  // has asked the support for its pieces.
  ZYLIExchangeElement_var _support;
};

#endif
