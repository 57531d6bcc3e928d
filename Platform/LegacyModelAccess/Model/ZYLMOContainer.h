// A container entity of the entity-model store: an entity made to hold other
// entities, created as a member of a father entity or, with no father, as
// the root container of a new model.
//
// Failures: Create answers null with a non-zero error and changes nothing;
// a test can make it refuse one late type (RefuseTypeForTest).
#ifndef ZYLMOContainer_h
#define ZYLMOContainer_h

#include "ZYLMOEntity.h"

class ZYLMOContainer {
 public:
  // A new container entity of late type `iType` under `iSuperType` (null or
  // empty: "ZYLContainer"), with the numeric types iPrimary and iSecondary
  // (3 and 46 for the object modeler's containers). With a father: its last
  // member, in the father's model. Without: the root container of a new
  // model, which becomes current. `iFlags` is 0 and `iInitial` null. When
  // `iPlug` is given it becomes the entity's plug, and the installed
  // persistence plug-in is asked to synchronize it with the entity.
  static ZYLMOEntity* Create(ZYLMOEntity* iFather, int& oError, ZYLMOPlug* iPlug, const char* iType, int iFlags,
                             const void* iInitial, int iPrimary, int iSecondary, const char* iSuperType);

  // Test hook (ours): from now on Create refuses containers of late type
  // `iType` (ZYLMOErrInvalid), as a store that cannot make one would; null
  // or empty refuses none again.
  static void RefuseTypeForTest(const char* iType);
};

#endif
