// The second road of the feature update, answered on every feature by
// ZYLSpecUpdateExt whatever the feature's implementation. While "NEW_UPDATE"
// is on, every update of features and of their values goes through it.
#ifndef ZYLISpecUpdate_h
#define ZYLISpecUpdate_h

#include "ZYLDictionary.h"

class ZYLISpecUpdate : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecUpdate);

 public:
  // 0 on success; may raise ZYLSpecCycleError. The domain is passed on unread.
  virtual int Update(ZYLBaseUnknown* iDomain = nullptr) = 0;
  virtual unsigned char IsUpToDate(ZYLBaseUnknown* iDomain = nullptr) = 0;
  // 1: up to date with a new update stamp; 0: marked for rebuild (the
  // impact told when the feature was up to date).
  virtual void SetUpToDate(unsigned char iUpToDate) = 0;
  virtual int32_t GetUpdateStamp() = 0;
  virtual int IsInactive() = 0;
};
ZYLDeclareHandler(ZYLISpecUpdate);

template <class T>
class TIEZYLISpecUpdate : public ZYLTie<ZYLISpecUpdate, T> {
 public:
  using ZYLTie<ZYLISpecUpdate, T>::ZYLTie;
  int Update(ZYLBaseUnknown* iDomain) override { return this->Target()->Update(iDomain); }
  unsigned char IsUpToDate(ZYLBaseUnknown* iDomain) override { return this->Target()->IsUpToDate(iDomain); }
  void SetUpToDate(unsigned char iUpToDate) override { this->Target()->SetUpToDate(iUpToDate); }
  int32_t GetUpdateStamp() override { return this->Target()->GetUpdateStamp(); }
  int IsInactive() override { return this->Target()->IsInactive(); }
};

#endif
