// The errors of the network modeler, message catalog
// "ZYLPowerDistModelerErrMsgCat" (texts in the catalog; empty error tables).
//
//   ZYLPowerDistModelerInputErr    0 "InvalidInput"     object that cannot be
//                                                       removed, empty handle
//                                  1 "DuplicateNode"    (the node id)
//                                  2 "DuplicateBranch"  (from id, to id)
//   ZYLPowerDistModelerInternalErr 0 "InitFailure"      no network container
//                                  1 "CreateFailure"    ("Node" or "Branch")
//
// Raised as any ZYLError (Raise: new, parameters, Throw with the source
// position); the catcher owns it.
#ifndef ZYLPowerDistModelerErrors_h
#define ZYLPowerDistModelerErrors_h

#include "ZYLError.h"

#include <initializer_list>

extern const char* const ZYLPowerDistModelerErrMsgCat;

class ZYLPowerDistModelerInputErr : public ZYLInputError {
  ZYLDeclareError(ZYLPowerDistModelerInputErr, ZYLInputError);

 public:
  enum : uint32_t { InvalidInput = 0, DuplicateNode = 1, DuplicateBranch = 2 };
  static const char* KeyOf(uint32_t iId);
  [[noreturn]] static void Raise(uint32_t iId, std::initializer_list<ZYLUnicodeString> iParameters,
                                 const char* iFile, int iLine);
};

class ZYLPowerDistModelerInternalErr : public ZYLInternalError {
  ZYLDeclareError(ZYLPowerDistModelerInternalErr, ZYLInternalError);

 public:
  enum : uint32_t { InitFailure = 0, CreateFailure = 1 };
  static const char* KeyOf(uint32_t iId);
  [[noreturn]] static void Raise(uint32_t iId, std::initializer_list<ZYLUnicodeString> iParameters,
                                 const char* iFile, int iLine);
};

#endif
