// The model events of the shape features: a command that changes how a
// feature is shown (its colour) tells the feature's views through them.
// Bound to every shape feature type.
#include "ZYLExtIModelEvents.h"
#include "ZYLIModelEvents.h"
#include "ZYLMetaClass.h"

class ZYLPrtShapeModelEvents : public ZYLExtIModelEvents {
  ZYLDeclareClass;
};
ZYLImplementClass(ZYLPrtShapeModelEvents, ZYLExtIModelEvents, ZYLDataExtension, "MfShapeFeature",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIModelEvents, ZYLPrtShapeModelEvents);
