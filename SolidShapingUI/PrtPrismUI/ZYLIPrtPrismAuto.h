// The journal of a pad's or pocket's changes as scripting calls.
//
// ZYLIPrtPrismAuto: each operation reads the feature's current state and,
// while a macro is recorded, writes the one call that makes it (on the
// feature's ZYLMOPad or ZYLMOPocket object, or on a limit's ZYLMOLimit
// object); it never changes the feature. The length operations hand the
// limit's length parameter to the parameter editor's recording.
// ZYLPrtPrismAuto answers it for every pad and pocket (late type "Prism").
#ifndef ZYLIPrtPrismAuto_h
#define ZYLIPrtPrismAuto_h

#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"

class ZYLIPrtPrismAuto : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPrtPrismAuto);

 public:
  virtual void LogModifySym() = 0;
  virtual void LogModifyInnerSide() = 0;
  virtual void LogModifyDirectionOrientation() = 0;
  virtual void LogModifyDirectionType() = 0;
  virtual void LogModifyDirectionReference() = 0;
  virtual void LogModifyEndType() = 0;
  virtual void LogModifyEndOffset() = 0;
  virtual void LogModifyEndInit() = 0;
  virtual void LogModifyStartType() = 0;
  virtual void LogModifyStartOffset() = 0;
  virtual void LogModifyStartInit() = 0;
};
ZYLDeclareHandler(ZYLIPrtPrismAuto);

template <class T>
class TIEZYLIPrtPrismAuto : public ZYLTie<ZYLIPrtPrismAuto, T> {
 public:
  using ZYLTie<ZYLIPrtPrismAuto, T>::ZYLTie;
  void LogModifySym() override { this->Target()->LogModifySym(); }
  void LogModifyInnerSide() override { this->Target()->LogModifyInnerSide(); }
  void LogModifyDirectionOrientation() override { this->Target()->LogModifyDirectionOrientation(); }
  void LogModifyDirectionType() override { this->Target()->LogModifyDirectionType(); }
  void LogModifyDirectionReference() override { this->Target()->LogModifyDirectionReference(); }
  void LogModifyEndType() override { this->Target()->LogModifyEndType(); }
  void LogModifyEndOffset() override { this->Target()->LogModifyEndOffset(); }
  void LogModifyEndInit() override { this->Target()->LogModifyEndInit(); }
  void LogModifyStartType() override { this->Target()->LogModifyStartType(); }
  void LogModifyStartOffset() override { this->Target()->LogModifyStartOffset(); }
  void LogModifyStartInit() override { this->Target()->LogModifyStartInit(); }
};

class ZYLPrtPrismAuto : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPrtPrismAuto();
  ~ZYLPrtPrismAuto() override;
  void LogModifySym();
  void LogModifyInnerSide();
  void LogModifyDirectionOrientation();
  void LogModifyDirectionType();
  void LogModifyDirectionReference();
  void LogModifyEndType();
  void LogModifyEndOffset();
  void LogModifyEndInit();
  void LogModifyStartType();
  void LogModifyStartOffset();
  void LogModifyStartInit();

 private:
  // The feature's scripting interface name (ZYLMOPad or ZYLMOPocket).
  const char* InterfaceName();
  ZYLBaseUnknown* Feature() const { return GetImpl(0); }
  const char* _interface = nullptr;
};

#endif
