// The feature interface (answered by ZYLSpecObjectExt and its derived
// implementations) and the build interface a feature type may offer.
#ifndef ZYLISpecObject_h
#define ZYLISpecObject_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

class ZYLSpecObject;

class ZYLISpecObject : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecObject);

 public:
  // The feature's data.
  virtual ZYLSpecObject* GetSpecObject() = 0;
  virtual ZYLUnicodeString GetName() = 0;
  virtual ZYLUnicodeString GetDisplayName() = 0;
  // Brings the feature up to date: 0 on success. May raise
  // ZYLSpecCycleError when the update comes back to a feature being updated.
  // The domain is passed on unread.
  virtual int Update(ZYLBaseUnknown* iDomain = nullptr) = 0;
  virtual unsigned char IsUpToDate(ZYLBaseUnknown* iDomain = nullptr) = 0;
  virtual void SetUpToDate(unsigned char iUpToDate) = 0;
  // The build used when the feature offers no ZYLIBuild: 0 on success.
  virtual int Build() = 0;
  virtual unsigned char ActiveUpdate() = 0;
  virtual int IsInactive() = 0;
};
ZYLDeclareHandler(ZYLISpecObject);

template <class T>
class TIEZYLISpecObject : public ZYLTie<ZYLISpecObject, T> {
 public:
  using ZYLTie<ZYLISpecObject, T>::ZYLTie;
  ZYLSpecObject* GetSpecObject() override { return this->Target()->GetSpecObject(); }
  ZYLUnicodeString GetName() override { return this->Target()->GetName(); }
  ZYLUnicodeString GetDisplayName() override { return this->Target()->GetDisplayName(); }
  int Update(ZYLBaseUnknown* iDomain) override { return this->Target()->Update(iDomain); }
  unsigned char IsUpToDate(ZYLBaseUnknown* iDomain) override { return this->Target()->IsUpToDate(iDomain); }
  void SetUpToDate(unsigned char iUpToDate) override { this->Target()->SetUpToDate(iUpToDate); }
  int Build() override { return this->Target()->Build(); }
  unsigned char ActiveUpdate() override { return this->Target()->ActiveUpdate(); }
  int IsInactive() override { return this->Target()->IsInactive(); }
};

// The build of a feature type: a negative answer is a failure.
class ZYLIBuild : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIBuild);

 public:
  virtual HRESULT Build() = 0;
};
ZYLDeclareHandler(ZYLIBuild);

template <class T>
class TIEZYLIBuild : public ZYLTie<ZYLIBuild, T> {
 public:
  using ZYLTie<ZYLIBuild, T>::ZYLTie;
  HRESULT Build() override { return this->Target()->Build(); }
};

#endif
