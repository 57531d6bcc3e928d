// The exchange interfaces of a whole model and of the elements' common
// parts: the model interface that a run drives (ZYLIExchangeInterface), the
// element that an output model makes for each incoming element
// (ZYLIExchangeElement) and the properties every element answers
// (ZYLIExchangeProperty). Operations are listed in their slot order.
//
// Ownership: a list or a character string returned by an operation belongs
// to the caller (strings are freed with delete[]). Handlers are counted.
// Failures: statuses (S_OK, E_FAIL, E_NOINTERFACE ...); an implementation may
// raise a ZYLError, which reaches the caller.
#ifndef ZYLIExchangeModel_h
#define ZYLIExchangeModel_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

class ZYLDocument;
class ZYLExchangeMapping;

class ZYLIExchangeInterface : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeInterface);

 public:
  virtual HRESULT InitializeAsInput(ZYLDocument* iDocument) = 0;
  virtual HRESULT InitializeAsInput(ZYLUnicodeString iName, ZYLUnicodeString iSecond) = 0;
  virtual HRESULT InitializeAsInput(ZYLUnicodeString iName) = 0;
  virtual HRESULT InitializeAsOutput(ZYLUnicodeString iName) = 0;
  virtual HRESULT InitializeMapping(ZYLExchangeMapping* iMapping) = 0;
  virtual HRESULT Close() = 0;
  virtual HRESULT Clean() = 0;
  virtual ZYLListValZYLBaseUnknown_var* GetListOfElements() = 0;
  virtual char* GetInfo() = 0;
  virtual ZYLUnicodeString GetDocName() = 0;
  virtual ZYLDocument* GetDoc() = 0;
};
ZYLDeclareHandler(ZYLIExchangeInterface);
template <class T>
class TIEZYLIExchangeInterface : public ZYLTie<ZYLIExchangeInterface, T> {
 public:
  using ZYLTie<ZYLIExchangeInterface, T>::ZYLTie;
  HRESULT InitializeAsInput(ZYLDocument* iDocument) override { return this->Target()->InitializeAsInput(iDocument); }
  HRESULT InitializeAsInput(ZYLUnicodeString iName, ZYLUnicodeString iSecond) override { return this->Target()->InitializeAsInput(iName, iSecond); }
  HRESULT InitializeAsInput(ZYLUnicodeString iName) override { return this->Target()->InitializeAsInput(iName); }
  HRESULT InitializeAsOutput(ZYLUnicodeString iName) override { return this->Target()->InitializeAsOutput(iName); }
  HRESULT InitializeMapping(ZYLExchangeMapping* iMapping) override { return this->Target()->InitializeMapping(iMapping); }
  HRESULT Close() override { return this->Target()->Close(); }
  HRESULT Clean() override { return this->Target()->Clean(); }
  ZYLListValZYLBaseUnknown_var* GetListOfElements() override { return this->Target()->GetListOfElements(); }
  char* GetInfo() override { return this->Target()->GetInfo(); }
  ZYLUnicodeString GetDocName() override { return this->Target()->GetDocName(); }
  ZYLDocument* GetDoc() override { return this->Target()->GetDoc(); }
};

class ZYLIExchangeElement : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeElement);

 public:
  virtual ZYLBaseUnknown_var Create(ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange) = 0;
};
ZYLDeclareHandler(ZYLIExchangeElement);
template <class T>
class TIEZYLIExchangeElement : public ZYLTie<ZYLIExchangeElement, T> {
 public:
  using ZYLTie<ZYLIExchangeElement, T>::ZYLTie;
  ZYLBaseUnknown_var Create(ZYLBaseUnknown_var& iElement, ZYLIExchangeInterface_var& iExchange) override { return this->Target()->Create(iElement, iExchange); }
};

class ZYLIExchangeProperty : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeProperty);

 public:
  virtual char* GetName() = 0;
  virtual HRESULT GetColor(double& oRed, double& oGreen, double& oBlue) = 0;
  virtual short GetShow() = 0;
  virtual HRESULT GetTypeName(ZYLUnicodeString& oName) = 0;
  virtual HRESULT GetType(int& oType) = 0;
  virtual char* GetLabel() = 0;
  virtual HRESULT GetTag(int& oTag) = 0;
};
ZYLDeclareHandler(ZYLIExchangeProperty);
template <class T>
class TIEZYLIExchangeProperty : public ZYLTie<ZYLIExchangeProperty, T> {
 public:
  using ZYLTie<ZYLIExchangeProperty, T>::ZYLTie;
  char* GetName() override { return this->Target()->GetName(); }
  HRESULT GetColor(double& oRed, double& oGreen, double& oBlue) override { return this->Target()->GetColor(oRed, oGreen, oBlue); }
  short GetShow() override { return this->Target()->GetShow(); }
  HRESULT GetTypeName(ZYLUnicodeString& oName) override { return this->Target()->GetTypeName(oName); }
  HRESULT GetType(int& oType) override { return this->Target()->GetType(oType); }
  char* GetLabel() override { return this->Target()->GetLabel(); }
  HRESULT GetTag(int& oTag) override { return this->Target()->GetTag(oTag); }
};

#endif
