// ZYLPartExportedGenericRuledSurface: the modeler's generic ruled surface
// (a procedural surface of late type "ZYLGenericRuledSurfaceKRN") as an
// exchange ruled surface, as ZYLPartExportedRuledSurface describes, with
// the length test of its parameter-space rulings.
#ifndef ZYLPartExportedGenericRuledSurface_h
#define ZYLPartExportedGenericRuledSurface_h

#include "ZYLPartExportedRuledSurface.h"

class ZYLPartExportedGenericRuledSurface : public ZYLPartExportedRuledSurface {
  ZYLDeclareClass;

 public:
  ZYLPartExportedGenericRuledSurface();
};

#endif
