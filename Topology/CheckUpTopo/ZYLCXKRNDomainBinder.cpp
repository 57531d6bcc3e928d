/*
 * Hands out a binder only to a caller that asks by the exact class name; the domain name is fixed.
 */
#include "ZYLCXKRNDomainBinder.h"

#include <cstring>

std::unique_ptr<ZYLCXKRNDomainBinder> ZYLCXKRNDomainBinder::CreateItself(const char* className) {
  if (!className || std::strcmp(className, ClassName()) != 0) return nullptr;
  return std::make_unique<ZYLCXKRNDomainBinder>();
}

const char* ZYLCXKRNDomainBinder::GetDomainName() const { return "ZYLKRNTopology"; }
