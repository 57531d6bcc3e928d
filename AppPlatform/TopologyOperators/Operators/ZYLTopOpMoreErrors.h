// Further errors of the topological operators, raised like the others of
// the library (ZYLTopOpErrors.h) with the source file and line.
//
//   ZYLOperatorError       "OperatorFailed" (0x20001): an operator could not
//                          build its result (/p1 the operator, /p2 why); it
//                          carries two lists of the faulty geometry (the
//                          input cells it could not treat and the cells of
//                          the other operand involved), which it holds but
//                          does not own.
//   ZYLHybInputError       "HybInvalidInput" (0x20001): unusable input of a
//                          hybrid operator, a body mixing wires, skins and
//                          volumes (/p1 the operator, /p2 what).
//   ZYLHybInternalError    "HybInternalError" (0x20001): a hybrid operator
//                          could not compute its result (/p1 the operator,
//                          /p2 why).
//   ZYLBasicTopInputError  "BasicInvalidInput" (0x20001): unusable input of
//                          a basic operator (edges, wires, skins) (/p1 the
//                          operator, /p2 what).
#ifndef ZYLTopOpMoreErrors_h
#define ZYLTopOpMoreErrors_h

#include <cstdint>

#include "ZYLError.h"
#include "ZYLLists.h"

class ZYLGeometry;
ZYLDeclareListPtr(ZYLGeometry);

class ZYLOperatorError : public ZYLInternalError {
  ZYLDeclareError(ZYLOperatorError, ZYLInternalError);

 public:
  enum : uint32_t { OperatorFailed = 0x20001 };
  // The faulty geometry: the first list the input cells, the second those
  // of the other operand.
  void SetFaultyGeometry(const ZYLListPtrZYLGeometry& iFirst, const ZYLListPtrZYLGeometry& iSecond) {
    _first = iFirst, _second = iSecond;
  }
  void GetFaultyGeometry(ZYLListPtrZYLGeometry& oFirst, ZYLListPtrZYLGeometry& oSecond) const {
    oFirst = _first, oSecond = _second;
  }

 private:
  ZYLListPtrZYLGeometry _first, _second;
};

class ZYLHybInputError : public ZYLInputError {
  ZYLDeclareError(ZYLHybInputError, ZYLInputError);

 public:
  enum : uint32_t { InvalidInput = 0x20001 };
};

class ZYLHybInternalError : public ZYLInternalError {
  ZYLDeclareError(ZYLHybInternalError, ZYLInternalError);

 public:
  enum : uint32_t { InternalError = 0x20001 };
};

class ZYLBasicTopInputError : public ZYLInputError {
  ZYLDeclareError(ZYLBasicTopInputError, ZYLInputError);

 public:
  enum : uint32_t { InvalidInput = 0x20001 };
};

// Raises an error of class E with the operator's name and what went wrong.
template <class E>
[[noreturn]] void ZYLTopOpRaiseAs(uint32_t id, const char* op, const char* what, const char* file, int line) {
  E* error = new E(id);
  const char* params[2] = {op ? op : "", what ? what : ""};
  error->SetNLSParameters(2, params);
  ZYLRaise(error, file, line);
}

#endif
