// The adapter that gives a lineic object (a wire, a symbol drawn with
// lines) its ZYLILineicGraphicProperties: a model library derives its
// extension from it and binds the interface for its late type. Colour,
// thickness, line type, show and pick modes and the lineic value are kept
// as data by the base adapter (ZYLExtIGraphicProperties), through which the
// interface's forwarder answers them.
//
// Lifetime: an extension, made on the first query and gone with the object.
#ifndef ZYLExtILineicGraphicProperties_h
#define ZYLExtILineicGraphicProperties_h

#include "ZYLIGraphicProperties.h"

class ZYLExtILineicGraphicProperties : public ZYLExtIGraphicProperties {
  ZYLDeclareClass;

 public:
  ZYLExtILineicGraphicProperties();
  ~ZYLExtILineicGraphicProperties() override;
};

#endif
