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
//
// Late types: a geometric object answers, as its metaclass, the late type
// "ZYL<Kind>KRN" of its kind ("ZYLCircleKRN", "ZYLNurbsSurfaceKRN" ...),
// whose bases are the classes of the kind ("ZYLCircle", "ZYLCurve") and
// ZYLGeometricObject, so that extensions bound to the late type and
// IsAKindOf on the class names both work. Metaclasses are made on first
// use and kept for the process.
#ifndef ZYLGeometry_h
#define ZYLGeometry_h

#include "ZYLBaseUnknown.h"
#include "ZYLKRNObject.h"
#include "ZYLMathBox.h"

class ZYLGeoFactory;
class ZYLMathTransformation;
class ZYLKRNStream;

class ZYLGeometry : public ZYLBaseUnknown {
 public:
  // The modeler object behind this interface (null when none).
  ZYLKRNObject* GetKRNObject() const { return ZYLKRNObject::FromInterface(this); }
};

class ZYLGeometricObject : public ZYLGeometry, public ZYLKRNObject {
  ZYLDeclareLateTypedClass;

 public:
  ZYLGeometricObject() { SetInterface(this); }
  // The late type of the object's kind (see above); this class's own
  // metaclass for a kind that has none.
  ZYLMetaClass* GetMetaObject() const override;
  // "ZYL<Kind>KRN", or null for a kind without a late type.
  virtual const char* GetLateTypeName() const;
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  // The box of the object within its limits; it always contains the object.
  virtual void GetBoundingBox(ZYLMathBox& box) const = 0;
};

// Makes object the one that slot references for referrer: takes a
// reference on object, then drops the former one's (RemoveReference, so an
// implicit object left unused goes). Nothing happens when it is the same.
template <class T>
void ZYLReplaceReference(ZYLKRNObject* referrer, T*& slot, T* object) {
  if (object == slot) return;
  if (object) object->AddReference(referrer);
  T* former = slot;
  slot = object;
  if (former) former->RemoveReference(referrer);
}

// Reads a reference part that must hold at least one reference and answers
// its first object (the others are skipped). A missing or null first
// reference, or a deleted object, marks the stream corrupted and answers
// null.
ZYLKRNObject* ZYLReadFirstLinkedObject(ZYLKRNStream& stream);

#endif
