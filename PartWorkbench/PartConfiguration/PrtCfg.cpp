/*
 * Supplies the part workbench to the frame on request. The factory recognises the workbench by
 * name, constructs a configuration object and returns it through the interface asked for.
 * Constructing that object already opens the catalog, so this precedes any call for its command
 * headers or access tree. The object holds no state; the two cached flags belong to the process,
 * so changing their variables after the first reading has no effect.
 */
#include "PrtCfg.h"

#include "PrtCfgPart.h"
#include "ZYLEnv.h"
#include "ZYLIPrtCfgConfigurationFactory.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtWksConfiguration.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtModelHeader.h"

#include <new>

ZYLImplementClass(PrtCfg, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "PartConfiguration");
ZYLImplementClass(PrtCfgFactory, ZYLBaseUnknown, ZYLDataExtension, "ZYLApplicationFrame", "PartConfiguration");
ZYLBindInterface(ZYLIPrtWksConfiguration, PrtCfg);
ZYLBindInterface(ZYLIPrtCfgConfigurationFactory, PrtCfgFactory);

ZYLDefineInterface(ZYLIPrtCfgConfigurationFactory,
                   {0x9fa6c1f6, 0xbd84, 0x11d1, {0xa5, 0xdf, 0x00, 0xa0, 0xc9, 0x5a, 0xf8, 0x4c}});

namespace {
// -1 until read, then 1 (defined) or 0.
int gOpenFeature = -1;
int gAxisSystem = -1;

// Only the return code counts, zero meaning defined; the value is not fetched, so its content
// plays no part.
int Defined(const char* iVariable) { return ZYLGetEnvValue(iVariable, nullptr) == 0 ? 1 : 0; }
}  // namespace

int PrtCfgOpenFeatureDefined() {
  // An undefined variable stores 0, which is no longer negative, so later calls skip the
  // environment.
  if (gOpenFeature < 0) gOpenFeature = Defined("OPENFEATURE_QRV3");
  return gOpenFeature;
}

int PrtCfgAxisSystemDefined() {
  if (gAxisSystem < 0) gAxisSystem = Defined("AXIS_SYSTEM");
  return gAxisSystem;
}

PrtCfg::PrtCfg() {
  ZYLISpecObject_var part = PrtCfgEditedPart();
  if (!part) return;
  ZYLBaseUnknown_var container = part->GetFeatContainer();
  if (!container) return;
  // The part's startup catalog is open before any of its commands runs.
  ZYLIPrtFactory_var factory(container.Get());
  // When the container does not answer the factory interface itself, its implementation object is
  // asked; if neither does, the catalog stays unopened and no error is reported.
  if (!factory) factory = ZYLIPrtFactory_var(container->GetImpl(0));
  if (factory) factory->OpenCatalog();
}

PrtCfg::~PrtCfg() = default;

void PrtCfg::BuildCommandHeaders() { ZYLPrtBuildHeaders(); }

ZYLCmdWorkbench* PrtCfg::BuildAccessTree() {
  // The previous layout reads neither added starter's variable: their first
  // reading stays for the current layout or the initialisation.
  if (Defined("OLD_PRT_WORKSHOP")) return PrtCfgBuildAccessTree(true, false, false).release();
  return PrtCfgBuildAccessTree(false, PrtCfgOpenFeatureDefined() != 0, PrtCfgAxisSystemDefined() != 0).release();
}

const char* PrtCfg::GetAddinInterfaceName() { return ZYLIPrtCfgAddin::ClassName(); }

void PrtCfg::ListInterfaceSubstitutions(ZYLRawCollPV*, ZYLRawCollPV*) {}

PrtCfgFactory::PrtCfgFactory() = default;
PrtCfgFactory::~PrtCfgFactory() = default;

ZYLBoolean PrtCfgFactory::Support(const ZYLUnicodeString& iName) const {
  return iName == ZYLUnicodeString(PrtCfg::kName) ? ZYLTrue : ZYLFalse;
}

ZYLBaseUnknown* PrtCfgFactory::Create(const ZYLUnicodeString& iInterfaceName) const {
  auto* configuration = new (std::nothrow) PrtCfg();
  if (!configuration) return nullptr;
  void* answer = nullptr;
  // The count goes from 1 to 2 when the query succeeds and back to 1 at the Release, leaving the
  // caller's reference; releasing before the query would destroy the object.
  configuration->QueryInterface(iInterfaceName.ConvertToChar(), &answer);
  // The answer holds the object; without one the object goes.
  configuration->Release();
  return static_cast<ZYLBaseUnknown*>(answer);
}
