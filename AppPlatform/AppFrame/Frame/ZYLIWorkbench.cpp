#include "ZYLIWorkbench.h"

#include "ZYLDictionaryExtensions.h"
#include "ZYLMetaClass.h"

#include <string>

ZYLDefineInterface(ZYLIWorkshop, {0x51c0e7a3, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x02}});
ZYLDefineInterface(ZYLIWorkbench, {0x51c0e7a4, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x03}});
ZYLDefineInterface(ZYLIWorkbenchAddin,
                   {0x51c0e7a5, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x04}});
ZYLDefineInterface(ZYLIWorkbenchInitialization,
                   {0x51c0e7a6, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x05}});

namespace {
// What the dictionary is asked with for a workbench's initialisation: an
// object of the late type "<workbench>_init" and nothing else.
class FrmWorkbenchInitTarget final : public ZYLBaseUnknown {
 public:
  explicit FrmWorkbenchInitTarget(ZYLMetaClass* iLateType) : _lateType(iLateType) {}
  // Answering the late type here, not this class's own meta object, is what lets the interface
  // query reach the extensions declared on that type.
  ZYLMetaClass* GetMetaObject() const override { return _lateType; }

 private:
  ZYLMetaClass* _lateType;  // never deleted (the registry's)
};
}  // namespace

int ZYLInitializeWorkbench(const char* iWorkbenchName) {
  if (!iWorkbenchName) return 0;
  // For a workbench called "Part" the late type looked up is "Part_init"; the match is on the
  // exact text.
  const std::string name = std::string(iWorkbenchName) + "_init";
  // Only a late type something extends is looked at (and named).
  if (ZYLListExtensionsOf(name.c_str()).Size() == 0) return 0;
  ZYLMetaClass* lateType = fct_FindMetaObject(name.c_str());
  // The handler adopts the new target, so the early return below needs no explicit release.
  ZYLHandler<FrmWorkbenchInitTarget> target(new FrmWorkbenchInitTarget(lateType), ZYLAdopt);
  ZYLIWorkbenchInitialization_var initialization(static_cast<ZYLBaseUnknown*>(target.Get()));
  if (!initialization) return 0;
  initialization->Initialize();
  // 1 means Initialize was called; it returns nothing, so its own outcome is not reported.
  return 1;
}

ZYLImplementClass(ZYLWorkshopConfigurationFactory, ZYLBaseUnknown, ZYLDataExtension, "ZYLNull", "AppFrame");

ZYLWorkshopConfigurationFactory::ZYLWorkshopConfigurationFactory() = default;
ZYLWorkshopConfigurationFactory::~ZYLWorkshopConfigurationFactory() = default;

ZYLImplementClass(ZYLWorkshopFactory, ZYLBaseUnknown, ZYLDataExtension, "ZYLNull", "AppFrame");

ZYLWorkshopFactory::ZYLWorkshopFactory() = default;
ZYLWorkshopFactory::~ZYLWorkshopFactory() = default;
