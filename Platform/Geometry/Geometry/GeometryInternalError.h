// The geometry library's internal error: a root container that the
// modeler could not make (0x20002, /p1: the root container's class) or
// that came without its native interface (0x20003, /p1: the class, /p2:
// the interface missing).
#ifndef GeometryInternalError_h
#define GeometryInternalError_h

#include <cstdint>

#include "ZYLError.h"

class GeometryInternalError : public ZYLInternalError {
  ZYLDeclareError(GeometryInternalError, ZYLInternalError);

 public:
  enum : uint32_t { RootContainerNotCreated = 0x20002, RootContainerWithoutInterface = 0x20003 };
};

#endif
