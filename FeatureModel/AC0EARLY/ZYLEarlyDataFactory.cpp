/*
 * Turns a stored block name into an empty data block by creating the factory class named after it
 * and asking that factory for the block.
 */
#include "ZYLEarlyDataFactory.h"

#include "ZYLEarlyData.h"
#include "ZYLIPersistentEarlyData.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecTraces.h"

#include <string>

ZYLDefineInterface(ZYLIPersistentEarlyData,
                   {0x5a0c71e2, 0x4b21, 0x4f0e, {0x9a, 0x11, 0x2c, 0x63, 0x70, 0x01, 0xe4, 0x01}});
ZYLImplementClassNoCreate(ZYLEarlyDataFactory, ZYLBaseUnknown, ZYLImplementation, "ZYLNULL", "FeatureModeler");
ZYLBindInterface(ZYLIPersistentEarlyData, ZYLEarlyDataFactory);

// A null name is treated as empty, and an empty name skips the lookup, so both end in the trace
// and a null result.
ZYLEarlyData* ZYLEarlyDataFactory::CreateBlock(const char* iBlockName) {
  const char* name = iBlockName ? iBlockName : "";
  std::string factoryName = std::string(kClassPrefix) + name;
  ZYLEarlyData* block = nullptr;
  ZYLIPersistentEarlyData* factory = nullptr;
  if (*name && SUCCEEDED(ZYLCreateClassInstance(factoryName.c_str(), IID_ZYLIPersistentEarlyData,
                                                reinterpret_cast<void**>(&factory))) &&
      factory) {
    // Takes over the reference the creation call returned, so the factory is released on leaving
    // this scope while the block lives on.
    ZYLIPersistentEarlyData_var held(factory, ZYLAdopt);
    block = held->CreateData();
  }
  if (!block && ZYLSpecTraceOn(ZYLSpecChannel::Error))
    ZYLSpecTrace(ZYLSpecChannel::Error).TraPrint(1, "   ReadSpecEarly : block creation of %s failed \n", name);
  return block;
}
