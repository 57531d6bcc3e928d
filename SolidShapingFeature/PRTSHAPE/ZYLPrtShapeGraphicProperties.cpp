// The display attributes of the shape features (shown or hidden, colours,
// pickability), kept with the feature for the session: a command that
// replaces a body by the body it makes (a fillet of a shape) hides the
// input this way. Bound to every shape feature type.
#include "ZYLIGraphicProperties.h"
#include "ZYLMetaClass.h"

class ZYLPrtShapeGraphicProperties : public ZYLExtIGraphicProperties {
  ZYLDeclareClass;
};
ZYLImplementClass(ZYLPrtShapeGraphicProperties, ZYLExtIGraphicProperties, ZYLDataExtension, "MfShapeFeature",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIGraphicProperties, ZYLPrtShapeGraphicProperties);
