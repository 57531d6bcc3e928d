// Domains: membership tests on objects, and their three combinations.
//
// ZYLIDomain answers whether an object is inside. ZYLDomainAnd, ZYLDomainOr
// and ZYLDomainNot combine domains that others implement; each holds counted
// handlers on its operands for its whole life. A null operand stands for the
// empty domain. Contains never raises.
#ifndef ZYLIDomain_h
#define ZYLIDomain_h

#include "ZYLDictionary.h"

class ZYLIDomain : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDomain);

 public:
  // 1 when the object is inside the domain, 0 otherwise.
  virtual unsigned char Contains(const ZYLBaseUnknown_var& iObject) = 0;
};
ZYLDeclareHandler(ZYLIDomain);
template <class T>
class TIEZYLIDomain : public ZYLTie<ZYLIDomain, T> {
 public:
  using ZYLTie<ZYLIDomain, T>::ZYLTie;
  unsigned char Contains(const ZYLBaseUnknown_var& iObject) override { return this->Target()->Contains(iObject); }
};

// Objects inside both operands.
class ZYLDomainAnd : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLDomainAnd(const ZYLIDomain_var& iFirst, const ZYLIDomain_var& iSecond);
  ~ZYLDomainAnd() override;
  unsigned char Contains(const ZYLBaseUnknown_var& iObject);

 private:
  ZYLDomainAnd() = default;
  ZYLDomainAnd(const ZYLDomainAnd&) = delete;
  ZYLDomainAnd& operator=(const ZYLDomainAnd&) = delete;
  ZYLIDomain_var _first;
  ZYLIDomain_var _second;
};

// Objects inside either operand.
class ZYLDomainOr : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLDomainOr(const ZYLIDomain_var& iFirst, const ZYLIDomain_var& iSecond);
  ~ZYLDomainOr() override;
  unsigned char Contains(const ZYLBaseUnknown_var& iObject);

 private:
  ZYLDomainOr() = default;
  ZYLDomainOr(const ZYLDomainOr&) = delete;
  ZYLDomainOr& operator=(const ZYLDomainOr&) = delete;
  ZYLIDomain_var _first;
  ZYLIDomain_var _second;
};

// Objects outside the operand (everything when the operand is null).
class ZYLDomainNot : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  explicit ZYLDomainNot(const ZYLIDomain_var& iOperand);
  ~ZYLDomainNot() override;
  unsigned char Contains(const ZYLBaseUnknown_var& iObject);

 private:
  ZYLDomainNot() = default;
  ZYLDomainNot(const ZYLDomainNot&) = delete;
  ZYLDomainNot& operator=(const ZYLDomainNot&) = delete;
  ZYLIDomain_var _operand;
};

#endif
