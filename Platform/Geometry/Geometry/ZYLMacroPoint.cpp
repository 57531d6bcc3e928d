/*
 * Groups points that stand for one position and reports the first member's position as its own.
 * Append and Remove keep the list and the references in step: a point is in the list once and
 * holds one reference from this object while it is there. UnStream and Clone fill their lists
 * through Append, so they keep the same rule.
 */
#include "ZYLMacroPoint.h"

#include <algorithm>

#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

ZYLMathPoint ZYLMacroPoint::GetMathPoint() const {
  return _points.empty() ? ZYLMathPoint() : _points.front()->GetMathPoint();
}

int ZYLMacroPoint::Append(ZYLPoint* point) {
  CheckModifiable("MacroPointAppend");
  if (!point || point == this || dynamic_cast<ZYLMacroPoint*>(point))
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "MacroPointAppend");
  if (Locate(point)) return 0;
  point->AddReference(this);
  _points.push_back(point);
  return 1;
}

int ZYLMacroPoint::Remove(ZYLPoint* point) {
  CheckModifiable("MacroPointRemove");
  auto it = std::find(_points.begin(), _points.end(), point);
  if (it == _points.end()) return 0;
  _points.erase(it);
  // The entry goes first, so the list no longer holds the point when dropping the reference may
  // remove it.
  point->RemoveReference(this);
  return 1;
}

ZYLPoint* ZYLMacroPoint::GetPoint(int i) const {
  if (i < 1 || i > GetNumberOfPoints()) return nullptr;
  return _points[i - 1];
}

int ZYLMacroPoint::Locate(const ZYLPoint* point) const {
  auto it = std::find(_points.begin(), _points.end(), point);
  return it == _points.end() ? 0 : static_cast<int>(it - _points.begin()) + 1;
}

void ZYLMacroPoint::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(static_cast<uint32_t>(_points.size()));
  for (ZYLPoint* p : _points) stream.WriteObject(static_cast<const ZYLKRNObject*>(p));
}

void ZYLMacroPoint::UnStream(ZYLKRNStream& stream) {
  std::vector<ZYLKRNObject*> objects;
  if (stream.ReadListOfLinkedObjects(objects) != S_OK) return;
  for (ZYLKRNObject* o : objects) {
    ZYLPoint* p = dynamic_cast<ZYLPoint*>(o);
    // Append would throw for the first three cases and skip a duplicate, so they are caught here
    // and reported as a corrupted stream.
    if (!p || p == this || dynamic_cast<ZYLMacroPoint*>(p) || p->IsDeleted() || Locate(p)) {
      stream.SetCorrupted();
      return;
    }
    Append(p);
  }
}

ZYLKRNObject* ZYLMacroPoint::Clone(ZYLCloneManager& manager) const {
  ZYLMacroPoint* copy = manager.GetTargetFactory()->CreateMacroPoint();
  for (ZYLPoint* p : _points) copy->Append(manager.ReadImageAs(p));
  manager.CopyStates(*this, *copy);
  return copy;
}
