/*
 * Defines the ids of the workshop interfaces and the factories through which the frame gets
 * workshops and configurations. A factory is asked by name with Support and then makes the object
 * with Create, which goes through WorkshopFactoriesCreate to find the wanted interface. The four
 * factories come from one macro and differ only in their base, the interface they answer and the
 * class they make.
 */
#include "ZYLWorkshopFactories.h"

#include "ZOD2D.h"
#include "ZODScene.h"
#include "ZYLIDMUSceneConfiguration.h"
#include "ZYLMetaClass.h"
#include "ZYLWorkshopInterfaces.h"

#include <new>

// Interfaces are told apart by these ids and not by their names, so each of the nine needs a value
// of its own. Changing one breaks every library built with the old value.
ZYLDefineInterface(ZYLIDMU2DConfiguration,
                   {0x4b8c2e30, 0x7f1a, 0x4d25, {0xb3, 0x6e, 0x51, 0x09, 0xa2, 0xc4, 0x7d, 0x01}});
ZYLDefineInterface(ZYLIDMU2DAddin, {0x4b8c2e31, 0x7f1a, 0x4d25, {0xb3, 0x6e, 0x51, 0x09, 0xa2, 0xc4, 0x7d, 0x02}});
ZYLDefineInterface(ZYLIDMU2DConfigurationAddin,
                   {0x4b8c2e32, 0x7f1a, 0x4d25, {0xb3, 0x6e, 0x51, 0x09, 0xa2, 0xc4, 0x7d, 0x03}});
ZYLDefineInterface(ZYLIDMUSceneAddin, {0x4b8c2e33, 0x7f1a, 0x4d25, {0xb3, 0x6e, 0x51, 0x09, 0xa2, 0xc4, 0x7d, 0x04}});
ZYLDefineInterface(ZYLIDMUSceneConfigurationAddin,
                   {0x4b8c2e34, 0x7f1a, 0x4d25, {0xb3, 0x6e, 0x51, 0x09, 0xa2, 0xc4, 0x7d, 0x05}});
ZYLDefineInterface(ZYLIDMU2DWorkshopFactory,
                   {0x4b8c2e35, 0x7f1a, 0x4d25, {0xb3, 0x6e, 0x51, 0x09, 0xa2, 0xc4, 0x7d, 0x06}});
ZYLDefineInterface(ZYLIDMU2DConfigurationFactory,
                   {0x4b8c2e36, 0x7f1a, 0x4d25, {0xb3, 0x6e, 0x51, 0x09, 0xa2, 0xc4, 0x7d, 0x07}});
ZYLDefineInterface(ZYLIDMUSceneWorkshopFactory,
                   {0x4b8c2e37, 0x7f1a, 0x4d25, {0xb3, 0x6e, 0x51, 0x09, 0xa2, 0xc4, 0x7d, 0x08}});
ZYLDefineInterface(ZYLIDMUSceneConfigurationFactory,
                   {0x4b8c2e38, 0x7f1a, 0x4d25, {0xb3, 0x6e, 0x51, 0x09, 0xa2, 0xc4, 0x7d, 0x09}});

namespace {
// A new T seen through the named interface (the caller's reference); the
// object goes when it does not answer.
template <class T>
ZYLBaseUnknown* WorkshopFactoriesCreate(const ZYLUnicodeString& iInterfaceName) {
  // With nothrow a failed allocation gives null, which the next line passes on to the caller.
  T* object = new (std::nothrow) T();
  if (!object) return nullptr;
  // Starts as null so that a query which finds nothing and leaves it alone yields a null result;
  // the return code is not looked at.
  void* answer = nullptr;
  object->QueryInterface(iInterfaceName.ConvertToChar(), &answer);
  // Drops the reference that came with new. If the query succeeded, the count goes from 2 to 1 and
  // the caller holds the last reference; if not, it goes from 1 to 0 and the object is freed.
  // Releasing before the query would destroy the object too early.
  object->Release();
  return static_cast<ZYLBaseUnknown*>(answer);
}
}  // namespace

// Writes out a whole factory: registration as an extension of the frame, interface binding,
// constructors, Support and Create. Support compares the full name with Made::kName, the constant
// that also names the root of the tree, so the two cannot drift apart. Create does not check
// Support; the caller must have picked the right factory. The closing static_assert only gives the
// semicolon after each use something to end.
#define ZYLImplementWorkshopFactory(Cls, Base, Itf, Made)                                         \
  ZYLImplementClass(Cls, Base, ZYLDataExtension, "ZYLApplicationFrame", "NavigatorHYXUI");       \
  ZYLBindInterface(Itf, Cls);                                                                     \
  Cls::Cls() = default;                                                                           \
  Cls::~Cls() = default;                                                                          \
  ZYLBoolean Cls::Support(const ZYLUnicodeString& iName) const {                                  \
    return iName == ZYLUnicodeString(Made::kName) ? ZYLTrue : ZYLFalse;                           \
  }                                                                                               \
  ZYLBaseUnknown* Cls::Create(const ZYLUnicodeString& iInterfaceName) const {                     \
    return WorkshopFactoriesCreate<Made>(iInterfaceName);                                         \
  }                                                                                               \
  static_assert(true, "")

// Answers "ZOD2D" but not "ZOD2DConfiguration", since the names must be equal and a common
// beginning is not enough.
ZYLImplementWorkshopFactory(ZOD2DFactory, ZYLWorkshopFactory, ZYLIDMU2DWorkshopFactory, ZOD2D);
ZYLImplementWorkshopFactory(ZOD2DConfigurationFactory, ZYLWorkshopConfigurationFactory,
                            ZYLIDMU2DConfigurationFactory, ZOD2DConfiguration);
ZYLImplementWorkshopFactory(ZODSceneFactory, ZYLWorkshopFactory, ZYLIDMUSceneWorkshopFactory, ZODScene);
ZYLImplementWorkshopFactory(ZODSceneConfigurationFactory, ZYLWorkshopConfigurationFactory,
                            ZYLIDMUSceneConfigurationFactory, ZODSceneConfiguration);
