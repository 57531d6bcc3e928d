/*
 * Stores, reads back and clones a point that holds its own coordinates and links to no other
 * object.
 */
#include "ZYLPoint.h"

#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNStream.h"

void ZYLCartesianPoint::SetMathPoint(const ZYLMathPoint& point) {
  CheckModifiable("PointSetCoord");
  _point = point;
}

void ZYLCartesianPoint::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(0);
  stream.WritePoint(_point);
}

void ZYLCartesianPoint::UnStream(ZYLKRNStream& stream) {
  // The empty link list written by Stream comes before the coordinates and must be passed first.
  stream.SkipLinkedObjects();
  stream.ReadPoint(_point);
}

ZYLKRNObject* ZYLCartesianPoint::Clone(ZYLCloneManager& manager) const {
  ZYLCartesianPoint* copy = manager.GetTargetFactory()->CreateCartesianPoint(manager.Apply(_point));
  manager.CopyStates(*this, *copy);
  return copy;
}
