/*
 * Builds composite domains out of other domains: intersection, union and complement, each
 * answering Contains by asking its operands. Operands may themselves be composites, so a query
 * descends the tree, and a null operand has a defined meaning in each class.
 */
#include "ZYLIDomain.h"

#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLIDomain, {0x6c1a1001, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x05, 0x01}});

ZYLImplementClassNoCreate(ZYLDomainAnd, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");
ZYLImplementClassNoCreate(ZYLDomainOr, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");
ZYLImplementClassNoCreate(ZYLDomainNot, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");
ZYLBindInterface(ZYLIDomain, ZYLDomainAnd);
ZYLBindInterface(ZYLIDomain, ZYLDomainOr);
ZYLBindInterface(ZYLIDomain, ZYLDomainNot);

ZYLDomainAnd::ZYLDomainAnd(const ZYLIDomain_var& iFirst, const ZYLIDomain_var& iSecond)
    : _first(iFirst), _second(iSecond) {}
ZYLDomainAnd::~ZYLDomainAnd() = default;

unsigned char ZYLDomainAnd::Contains(const ZYLBaseUnknown_var& iObject) {
  // With either operand missing the intersection is empty.
  if (!_first || !_second) return 0;
  if (_first->Contains(iObject) != 1) return 0;
  return _second->Contains(iObject) == 1 ? 1 : 0;
}

ZYLDomainOr::ZYLDomainOr(const ZYLIDomain_var& iFirst, const ZYLIDomain_var& iSecond)
    : _first(iFirst), _second(iSecond) {}
ZYLDomainOr::~ZYLDomainOr() = default;

unsigned char ZYLDomainOr::Contains(const ZYLBaseUnknown_var& iObject) {
  if (!!_first && _first->Contains(iObject) == 1) return 1;
  if (!_second) return 0;
  // The second operand's answer is passed on unchanged, whereas an answer from the first counts
  // only when it is exactly 1.
  return _second->Contains(iObject);
}

ZYLDomainNot::ZYLDomainNot(const ZYLIDomain_var& iOperand) : _operand(iOperand) {}
ZYLDomainNot::~ZYLDomainNot() = default;

unsigned char ZYLDomainNot::Contains(const ZYLBaseUnknown_var& iObject) {
  // A missing operand stands for the empty domain, so its complement contains every object.
  if (!_operand) return 1;
  return _operand->Contains(iObject) == 1 ? 0 : 1;
}
