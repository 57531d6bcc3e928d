#include "ZYLCloneManager.h"

#include <cmath>

#include "ZYLGeoFactory.h"

ZYLCloneManager::ZYLCloneManager(ZYLGeoFactory* target) : ZYLCloneManager(target, ZYLMathTransformation()) {}

ZYLCloneManager::ZYLCloneManager(ZYLGeoFactory* target, const ZYLMathTransformation& transformation)
    : _target(target), _transformation(transformation) {
  if (!target) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ZYLCloneManager");
}

ZYLCloneManager::~ZYLCloneManager() = default;

ZYLKRNContainer* ZYLCloneManager::GetTargetContainer() const { return _target->GetContainer(); }

void ZYLCloneManager::Add(ZYLKRNObject* object) {
  if (object && _addedSet.insert(object).second) _added.push_back(object);
}

void ZYLCloneManager::Run() {
  for (ZYLKRNObject* object : _added) ReadImage(object);
}

ZYLKRNObject* ZYLCloneManager::ReadImage(const ZYLKRNObject* object) {
  if (!object) return nullptr;
  auto found = _images.find(object);
  if (found != _images.end()) return found->second;
  if (object->IsDeleted()) ZYLKRNThrow(ZYLKRNError::DeletedObject, "ReadImage");
  if (object->GetContainer() == GetTargetContainer() && !_addedSet.count(object) && _transformation.IsIdentity())
    return const_cast<ZYLKRNObject*>(object);
  if (!_inProgress.insert(object).second) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ReadImage: cyclic references");
  ZYLKRNObject* image = nullptr;
  try {
    image = object->Clone(*this);
  } catch (...) {
    _inProgress.erase(object);
    throw;
  }
  _inProgress.erase(object);
  if (!image) ZYLKRNThrow(ZYLKRNError::InvalidInput, "ReadImage: object cannot be copied");
  _images[object] = image;
  return image;
}

double ZYLCloneManager::GetScale() const {
  const ZYLMath3x3Matrix& m = _transformation.GetMatrix();
  const ZYLMathVector c[3] = {m.GetColumn(0), m.GetColumn(1), m.GetColumn(2)};
  const double s2 = c[0].SquareNorm();
  const double tol = 1e-9 * (s2 > 1.0 ? s2 : 1.0);
  if (!(s2 > ZYLEpsg) || std::fabs(c[1].SquareNorm() - s2) > tol || std::fabs(c[2].SquareNorm() - s2) > tol ||
      std::fabs(c[0] * c[1]) > tol || std::fabs(c[0] * c[2]) > tol || std::fabs(c[1] * c[2]) > tol)
    ZYLKRNThrow(ZYLKRNError::InvalidInput, "non-uniform transformation");
  return std::sqrt(s2);
}

void ZYLCloneManager::CopyStates(const ZYLKRNObject& source, ZYLKRNObject& copy) const {
  copy.SetMode(source.IsExplicit());
}
