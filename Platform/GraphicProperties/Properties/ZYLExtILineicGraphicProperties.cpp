/*
 * Registers the lineic adapter as a data extension over ZYLExtIGraphicProperties; it adds no
 * behaviour of its own.
 */
#include "ZYLExtILineicGraphicProperties.h"

#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLExtILineicGraphicProperties, ZYLExtIGraphicProperties, ZYLDataExtension, "ZYLNull",
                  "GraphicProperties");

ZYLExtILineicGraphicProperties::ZYLExtILineicGraphicProperties() = default;
ZYLExtILineicGraphicProperties::~ZYLExtILineicGraphicProperties() = default;
