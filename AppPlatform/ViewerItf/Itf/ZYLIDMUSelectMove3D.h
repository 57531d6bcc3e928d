// The viewer's select-move interface inside a work scene: the operations of
// ZYLISelectMove3D, which a scene configuration substitutes for it. No
// implementation here.
#ifndef ZYLIDMUSelectMove3D_h
#define ZYLIDMUSelectMove3D_h

#include "ZYLISelectMove3D.h"

class ZYLIDMUSelectMove3D : public ZYLISelectMove3D {
  ZYLDeclareInterface(ZYLIDMUSelectMove3D);
};
ZYLDeclareHandler(ZYLIDMUSelectMove3D);

#endif
