// The shell's orientation against its volume told by its faces, for a
// shell read from a record that does not hold it.
#include <vector>

#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLMathBox.h"
#include "ZYLPCurve3D.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdOrientationVol.h"
#include "ZYLSubdParameters.h"

namespace {

// The faces whose rays must agree.
constexpr int32_t kShellOrientationRays = 3;

}  // namespace

ZYLSubdBoolean ZYLCXShell::OrientationFromFaces() {
  const int32_t count = _faces.GetCount();
  const short location = GetLocation();
  if (count == 0 || (location != 1 && location != -1)) return ZYLSubdUnset;
  ZYLGeoFactory* factory = ZYLGeoFactoryOf(this);
  if (!factory) return ZYLSubdUnset;
  int32_t enclosed = 0;  // 1: the stored sides face the enclosed region
  try {
    // A face that cannot tell its box (one read without its loops) or a
    // ray that stops leaves the orientation unknown.
    if (!GetFederator() || !IsClosed()) return ZYLSubdUnset;
    ZYLMathBox box;
    std::vector<ZYLSubdBoundingFace*> faces(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      faces[static_cast<size_t>(i)] = _faces[i];
      ZYLMathBox faceBox;
      if (ZYLCXFace* face = GetFaceImpl(i + 1)) face->GetBoundingBox(faceBox);
      if (!faceBox.IsEmpty()) box.SetToUnion(faceBox);
    }
    if (box.IsEmpty()) return ZYLSubdUnset;
    const ZYLSubdFactoryScope current(factory);
    for (int32_t i = 0; i < count && i < kShellOrientationRays; ++i) {
      ZYLSubdOrientationVol rays(factory, box, faces.data(), count, faces[static_cast<size_t>(i)], _orientations[i],
                                 factory->GetResolution());
      rays.Run();
      const int32_t answer = rays.GetOrientation();
      if ((answer != 1 && answer != -1) || (enclosed != 0 && answer != enclosed)) return ZYLSubdUnset;
      enclosed = answer;
    }
  } catch (ZYLErrorException&) {
    return ZYLSubdUnset;
  }
  // The outer shell encloses its matter, an inner one a void.
  return (enclosed == 1) == (location == 1) ? ZYLSubdTrue : ZYLSubdFalse;
}

void ZYLCXShell::Loaded() {
  if (!_orientationToDerive) return;
  _orientationToDerive = false;
  if (_oriVsFederator == ZYLSubdUnset) _oriVsFederator = OrientationFromFaces();
}
