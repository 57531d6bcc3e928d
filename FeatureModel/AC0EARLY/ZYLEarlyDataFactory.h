// The base of the factories of compact data blocks. A block class named N
// (ZYLEarlyData::GetName) has a factory class "ZYLEarlyDataFactory" + N,
// derived from this class and registered in the dictionary by that name; it
// answers ZYLIPersistentEarlyData, whose CreateData makes an empty block.
// This class has no fields and cannot be created by name.
//
// ZYLEarlyDataFactory::CreateBlock re-creates a block on load from its name.
// Failures: an unknown name or a factory that makes nothing answers null and
// writes "   ReadSpecEarly : block creation of <name> failed " on "SpecError".
#ifndef ZYLEarlyDataFactory_h
#define ZYLEarlyDataFactory_h

#include "ZYLBaseUnknown.h"

class ZYLEarlyData;

class ZYLEarlyDataFactory : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  static constexpr const char* kClassPrefix = "ZYLEarlyDataFactory";

  // An empty block of the factory's block class (the caller's).
  virtual ZYLEarlyData* CreateData() = 0;

  // The block of the class named iBlockName, made by its factory; null when
  // no factory of that name answers ZYLIPersistentEarlyData or it makes none.
  static ZYLEarlyData* CreateBlock(const char* iBlockName);

 protected:
  ZYLEarlyDataFactory() = default;
};

#endif
