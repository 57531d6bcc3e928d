/*
 * Drags a camera by rewriting its position from one remembered start. BeginMove reads the position
 * into _start and hands over to Move, which multiplies the incoming transformation by _start and
 * writes the result back, so BeginMove has to come first in a drag.
 */
#include "ZYLCameraSelectMove3D.h"

#include "ZYLIMovable.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLCameraSelectMove3D, ZYLBaseUnknown, ZYLDataExtension, "ZYLCameraFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLISelectMove3D, ZYLCameraSelectMove3D);

namespace {
constexpr int kCameraSelectMove3DMode = 1;
}

ZYLCameraSelectMove3D::ZYLCameraSelectMove3D() = default;
ZYLCameraSelectMove3D::ZYLCameraSelectMove3D(const ZYLCameraSelectMove3D& iOther)
    : ZYLBaseUnknown(iOther), _start(iOther._start) {}
ZYLCameraSelectMove3D& ZYLCameraSelectMove3D::operator=(const ZYLCameraSelectMove3D& iOther) {
  ZYLBaseUnknown::operator=(iOther);
  _start = iOther._start;
  return *this;
}
ZYLCameraSelectMove3D::~ZYLCameraSelectMove3D() = default;

HRESULT ZYLCameraSelectMove3D::Init(ZYLBaseUnknown**) { return S_OK; }
HRESULT ZYLCameraSelectMove3D::End() { return S_OK; }
HRESULT ZYLCameraSelectMove3D::EndMove(const ZYLMathTransformation*) { return S_OK; }

HRESULT ZYLCameraSelectMove3D::BeginMove(const ZYLMathTransformation* iMove) {
  if (ZYLIMovable_var movable(this); movable) {
    ZYLBaseUnknown_var context;
    // Read before Move overwrites the position.
    _start = movable->GetPosition(ZYLIMovable_var(), &context, kCameraSelectMove3DMode);
  }
  return Move(iMove);
}

HRESULT ZYLCameraSelectMove3D::Move(const ZYLMathTransformation* iMove) {
  ZYLIMovable_var movable(this);
  if (!movable) return S_OK;
  // A null iMove becomes a default-constructed transformation, and the position is still written.
  const ZYLMathTransformation move = iMove ? *iMove : ZYLMathTransformation();
  ZYLBaseUnknown_var context;
  // The product uses _start, not the present position: shifts of 5 and then 8 along one axis end
  // at start plus 8, not plus 13.
  movable->SetPosition(move * _start, ZYLIMovable_var(), &context, kCameraSelectMove3DMode);
  return S_OK;
}
