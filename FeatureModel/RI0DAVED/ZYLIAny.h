// A generic typed value seen from code that knows nothing of features: set
// and read in several native types, unset, shown as text. Answered by the
// free-standing typed values (ZYLSpecValue) and, later, by attributes.
//
// Every operation answers a status (S_OK on success, E_FAIL for a kind the
// call does not fit or an unvaluated value on reads, E_UNEXPECTED for UnSet
// of an unvaluated value); none raises. Get (ZYLIAny*&) with a null argument
// hands out a counted reference the caller releases.
#ifndef ZYLIAny_h
#define ZYLIAny_h

#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

class ZYLIAny : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIAny);

 public:
  virtual HRESULT Set(ZYLIAny* iValue) = 0;
  virtual HRESULT Set(const ZYLUnicodeString& iValue) = 0;
  virtual HRESULT Set(double iValue) = 0;
  virtual HRESULT Set(float iValue) = 0;
  virtual HRESULT Set(unsigned char iValue) = 0;
  virtual HRESULT Set(long iValue) = 0;
  virtual HRESULT Set(int iValue) = 0;
  virtual HRESULT Set(short iValue) = 0;
  virtual HRESULT Get(ZYLIAny*& ioValue) = 0;
  virtual HRESULT Get(ZYLUnicodeString& oValue) = 0;
  virtual HRESULT Get(double& oValue) = 0;
  virtual HRESULT Get(float& oValue) = 0;
  virtual HRESULT Get(unsigned char& oValue) = 0;
  virtual HRESULT Get(long& oValue) = 0;
  virtual HRESULT Get(int& oValue) = 0;
  virtual HRESULT Get(short& oValue) = 0;
  virtual HRESULT UnSet() = 0;
  virtual HRESULT IsValuated() = 0;
  virtual HRESULT Show(ZYLUnicodeString& oText) = 0;
};
ZYLDeclareHandler(ZYLIAny);

template <class T>
class TIEZYLIAny : public ZYLTie<ZYLIAny, T> {
 public:
  using ZYLTie<ZYLIAny, T>::ZYLTie;
  HRESULT Set(ZYLIAny* v) override { return this->Target()->Set(v); }
  HRESULT Set(const ZYLUnicodeString& v) override { return this->Target()->Set(v); }
  HRESULT Set(double v) override { return this->Target()->Set(v); }
  HRESULT Set(float v) override { return this->Target()->Set(v); }
  HRESULT Set(unsigned char v) override { return this->Target()->Set(v); }
  HRESULT Set(long v) override { return this->Target()->Set(v); }
  HRESULT Set(int v) override { return this->Target()->Set(v); }
  HRESULT Set(short v) override { return this->Target()->Set(v); }
  HRESULT Get(ZYLIAny*& v) override { return this->Target()->Get(v); }
  HRESULT Get(ZYLUnicodeString& v) override { return this->Target()->Get(v); }
  HRESULT Get(double& v) override { return this->Target()->Get(v); }
  HRESULT Get(float& v) override { return this->Target()->Get(v); }
  HRESULT Get(unsigned char& v) override { return this->Target()->Get(v); }
  HRESULT Get(long& v) override { return this->Target()->Get(v); }
  HRESULT Get(int& v) override { return this->Target()->Get(v); }
  HRESULT Get(short& v) override { return this->Target()->Get(v); }
  HRESULT UnSet() override { return this->Target()->UnSet(); }
  HRESULT IsValuated() override { return this->Target()->IsValuated(); }
  HRESULT Show(ZYLUnicodeString& t) override { return this->Target()->Show(t); }
};

#endif
