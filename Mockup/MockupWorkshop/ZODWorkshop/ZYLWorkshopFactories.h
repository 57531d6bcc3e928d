// The factories of the mock-up workshops and configurations: extensions of
// the frame ("ZYLApplicationFrame"), each answering its factory interface.
// Support is true for exactly its name ("ZOD2D", "ZOD2DConfiguration",
// "ZODScene", "ZODSceneConfiguration"); Create makes a new object of its
// class and answers it through the named interface (the caller's
// reference), or null when the object does not answer it (the object is then
// freed). They keep nothing.
#ifndef ZYLWorkshopFactories_h
#define ZYLWorkshopFactories_h

#include "ZYLIWorkbench.h"
#include "ZYLUnicodeString.h"

#define ZYLDeclareWorkshopFactory(Cls, Base)                                   \
  class Cls : public Base {                                                    \
    ZYLDeclareClass;                                                           \
                                                                               \
   public:                                                                     \
    Cls();                                                                     \
    ~Cls() override;                                                           \
    ZYLBoolean Support(const ZYLUnicodeString& iName) const;                   \
    ZYLBaseUnknown* Create(const ZYLUnicodeString& iInterfaceName) const;      \
  }

ZYLDeclareWorkshopFactory(ZOD2DFactory, ZYLWorkshopFactory);
ZYLDeclareWorkshopFactory(ZOD2DConfigurationFactory, ZYLWorkshopConfigurationFactory);
ZYLDeclareWorkshopFactory(ZODSceneFactory, ZYLWorkshopFactory);
ZYLDeclareWorkshopFactory(ZODSceneConfigurationFactory, ZYLWorkshopConfigurationFactory);

#endif
