// The interfaces that the data plug asks of the plugs of a model's entities:
// the conversion of a model's data to the current format and its storage
// unit (of the root entity's plug), the conversion of a current-generation
// model to the previous generation's format (of the root entity's plug),
// and the report of a fatal error of the model routines (of the current
// model's plug). Queried by name; each query answers a counted reference.
#ifndef ZYLMODataInterfaces_h
#define ZYLMODataInterfaces_h

#include "ZYLDictionary.h"

class ZYLIUnitData : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIUnitData);

 public:
  // Brings the model's data from the format triple to the current one; 0 on
  // success.
  virtual int ConvertDataFormat(int iCodePage, int iRealFormat, int iIntFormat) = 0;
  // Applies the storage unit (millimetres); 0 on success.
  virtual int SetStorageUnit(double iUnit) = 0;
};
template <class T>
class TIEZYLIUnitData : public ZYLTie<ZYLIUnitData, T> {
 public:
  using ZYLTie<ZYLIUnitData, T>::ZYLTie;
  int ConvertDataFormat(int c, int r, int i) override { return this->Target()->ConvertDataFormat(c, r, i); }
  int SetStorageUnit(double u) override { return this->Target()->SetStorageUnit(u); }
};

class ZYLINGXToLGXConvertData : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLINGXToLGXConvertData);

 public:
  // Converts the model's data to the format triple (the last is 1); S_OK on
  // success.
  virtual HRESULT ConvertData(int iCodePage, int iRealFormat, int iIntFormat) = 0;
};
template <class T>
class TIEZYLINGXToLGXConvertData : public ZYLTie<ZYLINGXToLGXConvertData, T> {
 public:
  using ZYLTie<ZYLINGXToLGXConvertData, T>::ZYLTie;
  HRESULT ConvertData(int c, int r, int i) override { return this->Target()->ConvertData(c, r, i); }
};

class ZYLMOErrMsg : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLMOErrMsg);

 public:
  // Shows a fatal error of the model routines.
  virtual void ErrMsg(int iAbend, int iValue, const char* iText) = 0;
};
template <class T>
class TIEZYLMOErrMsg : public ZYLTie<ZYLMOErrMsg, T> {
 public:
  using ZYLTie<ZYLMOErrMsg, T>::ZYLTie;
  void ErrMsg(int a, int v, const char* t) override { this->Target()->ErrMsg(a, v, t); }
};

#endif
