// The interface of user features: a feature whose parameters are its own
// attributes and whose behaviour is the operation held in its attribute
// "Operation". The operation services create user-feature startups through
// it; the user-feature extension answers it.
//
// ZYLSpecUFParameters is the extension's operation that is not in the
// interface: the operation services reach it through the extension object
// behind the interface (GetImpl(1)).
#ifndef ZYLISpecUF_h
#define ZYLISpecUF_h

#include "ZYLISpecArgument.h"
#include "ZYLISpecOperation.h"

class ZYLISpecObject;
class ZYLIContainer;
using ZYLListValZYLISpecArgument_var = ZYLListVal<ZYLHandler<ZYLISpecArgument>>;

class ZYLISpecUF : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISpecUF);

 public:
  virtual ZYLISpecObject* GetPresentation() = 0;
  virtual ZYLISpecUF* InstanciateUF(ZYLListValZYLISpecArgument_var* iArguments, const ZYLUnicodeString& iName,
                                    const ZYLHandler<ZYLIContainer>& iContainer, unsigned char iFlag) = 0;
  virtual ZYLISpecOperation* GetOperation() = 0;
  virtual HRESULT LaunchOperation(ZYLListValZYLISpecArgument_var* iArguments) = 0;
  virtual HRESULT ResetOperation() = 0;
  virtual HRESULT InitOperation(ZYLListValZYLISpecArgument_var* iArguments, ZYLISpecOperation* iOperation) = 0;
  virtual HRESULT AddParameter(const ZYLUnicodeString& iName, unsigned long iMask, int iKind, int iElementKind) = 0;
  virtual HRESULT AddParameter(const ZYLUnicodeString& iName, unsigned long iMask, int iKind,
                               const ZYLUnicodeString& iTypeName, const char* iClusterId) = 0;
  virtual HRESULT RemoveParameter(const ZYLUnicodeString& iName) = 0;
  virtual ZYLISpecAttribute* GetParameter(const ZYLUnicodeString& iName) = 0;
  virtual ZYLListValZYLISpecAttribute_var* ListParameters(unsigned long iAccessMask) = 0;
};
ZYLDeclareHandler(ZYLISpecUF);

// The parameter step of the user-feature extension.
class ZYLSpecUFParameters {
 public:
  virtual HRESULT InitParameters(ZYLListValZYLISpecArgument_var* iArguments) = 0;

 protected:
  ~ZYLSpecUFParameters() = default;
};

template <class T>
class TIEZYLISpecUF : public ZYLTie<ZYLISpecUF, T> {
 public:
  using ZYLTie<ZYLISpecUF, T>::ZYLTie;
  ZYLISpecObject* GetPresentation() override { return this->Target()->GetPresentation(); }
  ZYLISpecUF* InstanciateUF(ZYLListValZYLISpecArgument_var* a, const ZYLUnicodeString& n,
                            const ZYLHandler<ZYLIContainer>& c, unsigned char f) override {
    return this->Target()->InstanciateUF(a, n, c, f);
  }
  ZYLISpecOperation* GetOperation() override { return this->Target()->GetOperation(); }
  HRESULT LaunchOperation(ZYLListValZYLISpecArgument_var* a) override { return this->Target()->LaunchOperation(a); }
  HRESULT ResetOperation() override { return this->Target()->ResetOperation(); }
  HRESULT InitOperation(ZYLListValZYLISpecArgument_var* a, ZYLISpecOperation* o) override {
    return this->Target()->InitOperation(a, o);
  }
  HRESULT AddParameter(const ZYLUnicodeString& n, unsigned long m, int k, int e) override {
    return this->Target()->AddParameter(n, m, k, e);
  }
  HRESULT AddParameter(const ZYLUnicodeString& n, unsigned long m, int k, const ZYLUnicodeString& t,
                       const char* c) override {
    return this->Target()->AddParameter(n, m, k, t, c);
  }
  HRESULT RemoveParameter(const ZYLUnicodeString& n) override { return this->Target()->RemoveParameter(n); }
  ZYLISpecAttribute* GetParameter(const ZYLUnicodeString& n) override { return this->Target()->GetParameter(n); }
  ZYLListValZYLISpecAttribute_var* ListParameters(unsigned long m) override {
    return this->Target()->ListParameters(m);
  }
};

#endif
