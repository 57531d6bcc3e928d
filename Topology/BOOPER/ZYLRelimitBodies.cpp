// The relimitation of a body by a tool body (ZYLTopBooleanOperator::
// RelimitBody and its private helpers) and of a skin body by a volume body
// (ZYLTopologicalOperator::RelimitSkin).
#include <cstdint>

#include "ZYLBody.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const RelimitSource = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\ZYLRelimitBodies";

[[noreturn]] void RelimitRaise(uint32_t id, int line) { ZYLSubdInternalRaise(id, RelimitSource, line); }

void RelimitRequire(bool present, int line) {
  if (!present) RelimitRaise(ZYLSubdErrAbort, line);
}

}  // namespace

ZYLBody* ZYLTopBooleanOperator::RelimitBody(ZYLBody* tool, ZYLBody* body, int side) {
  RelimitRequire(tool && body, __LINE__);
  (void)side;
  RelimitRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopBooleanOperator::GetRegularBodies(ZYLBody* body, ZYLBody** volumes, ZYLBody** skins, ZYLBody** wires) {
  RelimitRequire(body && volumes && skins && wires, __LINE__);
  RelimitRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLBody* ZYLTopBooleanOperator::UniteBodies(ZYLBody* first, ZYLBody* second, int flag) {
  (void)first;
  (void)second;
  (void)flag;
  RelimitRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLBody* ZYLTopBooleanOperator::SkinsRelimitSkins(ZYLBody* tool, ZYLBody* skin) {
  RelimitRequire(tool && skin, __LINE__);
  RelimitRaise(ZYLSubdErrToDo, __LINE__);
}

void ZYLTopBooleanOperator::SkinRelimitSkin(ZYLBody*& result, ZYLBody* firstBody, ZYLDomain* firstShell,
                                            ZYLBody* secondBody, ZYLDomain* secondShell) {
  RelimitRequire(firstBody && firstShell && secondBody && secondShell, __LINE__);
  (void)result;
  RelimitRaise(ZYLSubdErrToDo, __LINE__);
}

ZYLBody* ZYLTopologicalOperator::RelimitSkin(ZYLBody* volumes, ZYLBody* skin, int side) {
  RelimitRequire(volumes && skin, __LINE__);
  (void)side;
  RelimitRaise(ZYLSubdErrToDo, __LINE__);
}
