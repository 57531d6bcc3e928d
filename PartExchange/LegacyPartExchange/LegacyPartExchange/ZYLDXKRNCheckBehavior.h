// ZYLDXKRNCheckBehavior: the check behaviour of an exchange (check
// definition 1): no check error is cancelled. Owned by the exchange
// interface that made it.
#ifndef ZYLDXKRNCheckBehavior_h
#define ZYLDXKRNCheckBehavior_h

#include "ZYLKRNCheckBehavior.h"

class ZYLDXKRNCheckBehavior : public ZYLKRNCheckBehavior {
 public:
  explicit ZYLDXKRNCheckBehavior(int32_t iDefinition) : ZYLKRNCheckBehavior(iDefinition) {}
  unsigned char CancelError(int32_t iCategory, const ZYLKRNObject* iObject) const override;
};

#endif
