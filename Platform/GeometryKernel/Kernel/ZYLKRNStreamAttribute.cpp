/*
 * Supplies empty default streaming and registers the parent definition once, through a
 * function-local static.
 */
#include "ZYLKRNStreamAttribute.h"

void ZYLKRNStreamAttribute::Stream(ZYLKRNStream&) const {}
void ZYLKRNStreamAttribute::UnStream(ZYLKRNStream&) {}

int ZYLKRNStreamAttribute::GetStreamAttributeId() {
  static const int id = LoadAttributeDef("ZYLKRNStreamAttribute", "", GetBaseAttributeId(), nullptr);
  return id;
}
