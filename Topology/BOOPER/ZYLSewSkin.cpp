// The sewing of a skin body onto a volume body and its selection rule
// (ZYLSewSkin.h), the removal of lumps by a trim, and the simplification
// of a wire on its support.
#include "ZYLSewSkin.h"

#include <cstdint>

#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const SewSkinSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLSewSkin";

[[noreturn]] void SewSkinRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, SewSkinSource, line); }

void SewSkinRequire(bool present, int line) {
  if (!present) SewSkinRaise(ZYLSubdErrAbort, line);
}

}  // namespace

ZYLBody* ZYLTopologicalOperator::RemoveLump(ZYLBody* body, ZYLCell** toRemove, int removeCount, ZYLCell** toKeep,
                                            int keepCount) {
  SewSkinRequire(body && removeCount >= 0 && keepCount >= 0, __LINE__);
  (void)toRemove;
  (void)toKeep;
  SewSkinRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLBody* ZYLTopologicalOperator::SewSkin(ZYLBody* volumes, ZYLBody* skin, int side) {
  SewSkinRequire(volumes && skin, __LINE__);
  (void)side;
  SewSkinRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopologicalOperator::Simplify(ZYLBody* body, ZYLWire* wire, ZYLSurface* surface, unsigned char flag,
                                      unsigned char& changed) {
  SewSkinRequire(body && wire, __LINE__);
  (void)surface;
  (void)flag;
  (void)changed;
  SewSkinRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLSubdSewingSelection(ZYLTopologicalOperator* op, ZYLSubdArrayOccurenceP* results, int side,
                            ZYLSubdArrayIntersectionSkinP* skins) {
  SewSkinRequire(op && results && skins, __LINE__);
  (void)side;
  SewSkinRaise(ZYLSubdErrToDo, __LINE__);
}
