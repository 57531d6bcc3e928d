// The input error of the power distribution utilities, message catalog
// "ZYLPowerDistUtilsErrMsgCat".
//
//   0 "InvalidInput"          bad master path, program start arguments or
//                             job file; refused job argument
//   1 "UndefinedZYLEDSAPath"  no analysis program folder (ZYLEDSAPATH)
//   2 "UndefinedJobFile"      no valid master file
//   3 "UnableToLocateExe"     program not found (parameter: its name)
//
// Raised as any ZYLError (new, Throw with the source position); the catcher
// owns it. The class has an empty error table: its texts are in the catalog.
#ifndef ZYLPowerDistUtilsInputErr_h
#define ZYLPowerDistUtilsInputErr_h

#include "ZYLError.h"

extern const char* const ZYLPowerDistUtilsErrMsgCat;

class ZYLPowerDistUtilsInputErr : public ZYLInputError {
  ZYLDeclareError(ZYLPowerDistUtilsInputErr, ZYLInputError);

 public:
  enum : uint32_t { InvalidInput = 0, UndefinedZYLEDSAPath = 1, UndefinedJobFile = 2, UnableToLocateExe = 3 };
  // An error of the catalog with the key of its identifier.
  static ZYLPowerDistUtilsInputErr* Create(uint32_t iId);
  // Message key of an identifier ("" for an unknown one).
  static const char* KeyOf(uint32_t iId);
};

#endif
