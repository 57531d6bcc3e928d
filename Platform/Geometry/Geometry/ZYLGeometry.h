// ZYLGeometry: the interface of every object of the geometric modeler that
// callers hold (points, curves, surfaces here; the topology objects through
// their interface classes). ZYLKRNObject::FromInterface gives the modeler
// object behind it.
//
// ZYLGeometricObject (ours) is the base of the geometric objects of this
// library: each is its own interface object and a modeler object of its
// factory's container. Its lifetime is the container's: AddRef and Release
// of the interface side never delete it (handlers and journals may hold it
// while the container keeps it).
#ifndef ZYLGeometry_h
#define ZYLGeometry_h

#include "ZYLBaseUnknown.h"
#include "ZYLKRNObject.h"
#include "ZYLMathBox.h"

class ZYLGeoFactory;
class ZYLMathTransformation;

class ZYLGeometry : public ZYLBaseUnknown {
 public:
  // The modeler object behind this interface (null when none).
  ZYLKRNObject* GetKRNObject() const { return ZYLKRNObject::FromInterface(this); }
};

class ZYLGeometricObject : public ZYLGeometry, public ZYLKRNObject {
 public:
  ZYLGeometricObject() { SetInterface(this); }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  // The box of the object within its limits; it always contains the object.
  virtual void GetBoundingBox(ZYLMathBox& box) const = 0;
};

#endif
