// Fixture of the schema utilities' tests: the SDAI fixture with the
// synchronisation schema loaded by the utilities' own loader first, and
// bind parameters that never load a document.
#ifndef SchemaUtilsFixture_h
#define SchemaUtilsFixture_h

#include "KVQ_SynchronizableEntity.h"
#include "SdaiFixture.h"
#include "ZYLBindParameters.h"

class SchemaUtilsFixture : public SdaiFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(KVQ_SynchronizableEntityReady());
    SdaiFixture::SetUp();
    _noLoad = ZYLIBindParameters_var(ZYLBindParameters::Default(), ZYLAdopt);
    _noLoad->Set(NoLoad, 1);
  }
  void TearDown() override {
    _noLoad = NULL_var;
    SdaiFixture::TearDown();
  }
  SdaiAppInstance* New(SdaiModel* iModel, const char* iEntity) {
    return iModel->GetEntityDefinition(iEntity)->CreateEntityInstance(iModel);
  }
  ZYLIBindParameters_var _noLoad;
};

#endif
