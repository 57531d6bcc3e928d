// Base of the schema store's adapters: one object of the object modeler
// around one SDAI object of the run time (a repository, a model ...).
//
// Lifetime: the adapter does not own its SDAI object; once that object is
// deleted through the adapter or by the run time the adapter is marked
// deleted and answers as empty (IsNull 1, GetReference null).
// Failures: none thrown; operations on an empty adapter give empty results.
#ifndef ZYLSDM_Adapter_h
#define ZYLSDM_Adapter_h

#include "ZYLImplementationAdapter.h"

#include <cstdint>

class SdaiObject;

class ZYLSDM_Adapter : public ZYLImplementationAdapter {
  ZYLDeclareClass;

 public:
  explicit ZYLSDM_Adapter(SdaiObject* iObject = nullptr);
  ~ZYLSDM_Adapter() override;

  // 1 when there is no SDAI object or the adapter is deleted.
  int IsNull() const override;
  // ZYLImplementationSDM: the SDAI object, null when none or deleted.
  SdaiObject* GetReference();
  bool IsDeleted() const { return _deleted != 0; }

 protected:
  // Copies take the SDAI object and the deleted flag.
  ZYLSDM_Adapter(const ZYLSDM_Adapter& iOther);
  ZYLSDM_Adapter& operator=(const ZYLSDM_Adapter& iOther);

  SdaiObject* SdaiReference() const { return _object; }
  void SetSdaiReference(SdaiObject* iObject) { _object = iObject; }
  void MarkDeleted() { _deleted = 1; }

 private:
  SdaiObject* _object;
  uint8_t _deleted = 0;
};

#endif
