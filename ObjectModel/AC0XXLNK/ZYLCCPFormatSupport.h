// Format-support objects: an application says that it can paste one format
// onto one kind of object by binding ZYLICCPFormatSupport to the type
// "<format name>_To_<class of the target's implementation>".
//
// ZYLCCPFormatSupport is a late-typed object of that type (super type
// "ZYLCCPFormatSupport") keeping the format and the target (neither owned).
// ZYLECCPFormatSupport is the default data extension applications derive
// from. Lifetime: reference counted; ZYLDeleteCCPFormatSupport lets go of
// both the interface and the object.
// Failures: E_UNEXPECTED for null arguments, E_FAIL when nothing is bound.
#ifndef ZYLCCPFormatSupport_h
#define ZYLCCPFormatSupport_h

#include "ZYLDictionary.h"
#include "ZYLFormat.h"
#include "ZYLObject.h"

class ZYLICCPFormatSupport : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICCPFormatSupport);

 public:
  virtual ZYLFormat* GetFormat() = 0;
  virtual ZYLBaseUnknown* GetTarget() = 0;
  virtual HRESULT CreateBeforePasteData(ZYLListValZYLBaseUnknown_var& ioFirst, ZYLListValZYLBaseUnknown_var& ioSecond,
                                        ZYLListValZYLBaseUnknown_var& ioThird) = 0;
  virtual HRESULT CreateAfterPasteData(ZYLListValZYLBaseUnknown_var& ioFirst, ZYLListValZYLBaseUnknown_var& ioSecond,
                                       ZYLListValZYLBaseUnknown_var& ioThird) = 0;
};
ZYLDeclareHandler(ZYLICCPFormatSupport);
template <class T>
class TIEZYLICCPFormatSupport : public ZYLTie<ZYLICCPFormatSupport, T> {
 public:
  using ZYLTie<ZYLICCPFormatSupport, T>::ZYLTie;
  ZYLFormat* GetFormat() override { return this->Target()->GetFormat(); }
  ZYLBaseUnknown* GetTarget() override { return this->Target()->GetTarget(); }
  HRESULT CreateBeforePasteData(ZYLListValZYLBaseUnknown_var& a, ZYLListValZYLBaseUnknown_var& b,
                                ZYLListValZYLBaseUnknown_var& c) override {
    return this->Target()->CreateBeforePasteData(a, b, c);
  }
  HRESULT CreateAfterPasteData(ZYLListValZYLBaseUnknown_var& a, ZYLListValZYLBaseUnknown_var& b,
                               ZYLListValZYLBaseUnknown_var& c) override {
    return this->Target()->CreateAfterPasteData(a, b, c);
  }
};

class ZYLCCPFormatSupport : public ZYLObject {
 public:
  ZYLCCPFormatSupport(const char* iType, ZYLFormat* iFormat, ZYLBaseUnknown* iTarget);
  ~ZYLCCPFormatSupport() override;
  ZYLFormat* GetFormat() const { return _format; }
  ZYLBaseUnknown* GetTarget() const { return _target; }

 private:
  ZYLFormat* _format;
  ZYLBaseUnknown* _target;
};

class ZYLECCPFormatSupport : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLECCPFormatSupport();
  ~ZYLECCPFormatSupport() override;
  ZYLFormat* GetFormat();
  ZYLBaseUnknown* GetTarget();
  HRESULT CreateBeforePasteData(ZYLListValZYLBaseUnknown_var& ioFirst, ZYLListValZYLBaseUnknown_var& ioSecond,
                                ZYLListValZYLBaseUnknown_var& ioThird);
  HRESULT CreateAfterPasteData(ZYLListValZYLBaseUnknown_var& ioFirst, ZYLListValZYLBaseUnknown_var& ioSecond,
                               ZYLListValZYLBaseUnknown_var& ioThird);

 private:
  ZYLCCPFormatSupport* Supported();
};

HRESULT ZYLMatchCCPFormat(ZYLFormat* iFormat, ZYLBaseUnknown* iTarget);
HRESULT ZYLCreateCCPFormatSupport(ZYLFormat* iFormat, ZYLBaseUnknown* iTarget, ZYLICCPFormatSupport*& oSupport);
HRESULT ZYLDeleteCCPFormatSupport(ZYLICCPFormatSupport* iSupport);

#endif
