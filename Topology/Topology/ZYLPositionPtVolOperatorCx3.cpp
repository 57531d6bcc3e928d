/*
 * Sets up and runs a ray classification of one point against a set of bounding faces. Either
 * constructor reduces its input, a volume's boundary or an array of faces, to the same state: an
 * array of subdivision faces, a box and a tolerance. The classifier is built last, over the
 * array's storage, so the array must stay as it is from then on. Run does the classification, and
 * GetResult translates whatever position the classifier then holds.
 */
#include "ZYLPositionPtVolOperatorCx3.h"

#include <memory>
#include <new>

#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLPositionPtFaceOperator.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdParameters.h"
#include "ZYLSubdPositionPtVol.h"
#include "ZYLTopIterators.h"
#include "ZYLTopologyErrors.h"

namespace {

const char* const ZYLPositionPtVolOperatorCx3Source = "VorIrezuverovoZivuvar\\Topology.m\\src\\ZYLPositionPtVolOperatorCx3";
// The classifier's answers.
constexpr int ZYLPositionPtVolOperatorCx3In = 1;
constexpr int ZYLPositionPtVolOperatorCx3Out = -1;
constexpr int ZYLPositionPtVolOperatorCx3On = 0;

ZYLSubdBoundingFace* ZYLPositionPtVolOperatorCx3BoundingFace(ZYLFace* face) {
  // A null face, or one whose implementation is null or of another kind, gives null here instead
  // of an error. The callers store that null, so positions in the array still match the faces.
  auto* cx = face ? dynamic_cast<ZYLCXFace*>(face->GetImpl()) : nullptr;
  return cx ? cx->GetSubdFace() : nullptr;
}

}  // namespace

ZYLPositionPtVolOperatorCx3::ZYLPositionPtVolOperatorCx3(ZYLGeoFactory* factory, const ZYLMathPoint& point,
                                                         ZYLVolume* volume)
    : _factory(factory), _volume(volume), _point(point) {
  if (!_factory || !_volume) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLPositionPtVolOperatorCx3Source, 40);
  _tolerance = _factory->GetResolution();
  _volume->GetBoundingBox(_box);
  // Must precede the classifier's construction, which takes both _count and the address of the
  // array filled here.
  SetVolume(volume);
  _classifier = std::make_unique<ZYLSubdPositionPtVol>(_factory, _box, static_cast<int32_t>(_count), _faces.data(),
                                                       _point, _tolerance);
}

ZYLPositionPtVolOperatorCx3::ZYLPositionPtVolOperatorCx3(ZYLGeoFactory* factory, const ZYLMathPoint& point,
                                                         ZYLFace** faces, long count, short* orientations)
    : _factory(factory),
      _count(count),
      _orientations(orientations),
      _point(point) {
  // A null array is accepted when count is 0 or less; the operator then has no faces and an empty
  // box.
  if (!_factory || (count > 0 && !faces))
    ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLPositionPtVolOperatorCx3Source, 52);
  _tolerance = _factory->GetResolution();
  SetFacesArray(faces, count);
  _box.SetToEmpty();
  for (long i = 0; i < count; ++i) {
    // A null face adds nothing to the box but keeps its null entry in _faces.
    if (!faces[i]) continue;
    ZYLMathBox faceBox;
    faces[i]->GetBoundingBox(faceBox);
    _box.SetToUnion(faceBox);
  }
  _classifier = std::make_unique<ZYLSubdPositionPtVol>(_factory, _box, static_cast<int32_t>(_count), _faces.data(),
                                                       _point, _tolerance);
}

ZYLPositionPtVolOperatorCx3::~ZYLPositionPtVolOperatorCx3() = default;

void ZYLPositionPtVolOperatorCx3::SetVolume(ZYLVolume* volume) {
  std::unique_ptr<ZYLBoundaryIterator> iterator(volume->CreateBoundaryIterator());
  long faces = 0;
  // The first pass only counts, so that the array gets its final size once; Reset then restarts
  // the walk to fill it. Cells that are not faces take no entry: face, other cell, face gives a
  // count of 2 and entries 0 and 1.
  while (ZYLCell* cell = iterator->Next(nullptr))
    if (dynamic_cast<ZYLFace*>(cell)) ++faces;
  _faces.assign(static_cast<size_t>(faces), nullptr);
  iterator->Reset();
  size_t at = 0;
  while (ZYLCell* cell = iterator->Next(nullptr))
    if (auto* face = dynamic_cast<ZYLFace*>(cell)) {
      if (at < _faces.size()) _faces[at] = ZYLPositionPtVolOperatorCx3BoundingFace(face);
      ++at;
    }
  _count = faces;
}

void ZYLPositionPtVolOperatorCx3::SetFacesArray(ZYLFace** faces, long count) {
  // A negative count is taken as 0, both for the array and for _count.
  _faces.assign(static_cast<size_t>(count > 0 ? count : 0), nullptr);
  for (long i = 0; i < count; ++i) _faces[static_cast<size_t>(i)] = ZYLPositionPtVolOperatorCx3BoundingFace(faces[i]);
  _count = count > 0 ? count : 0;
}

void ZYLPositionPtVolOperatorCx3::Run() {
  // The faces answer with the engine's current factory: the operator's,
  // for the run only.
  ZYLSubdFactoryScope factory(_factory);
  _classifier->Run();
}

// The two codings have opposite signs: the classifier's 1 for inside becomes -1, and its -1 for
// outside becomes 1.
short ZYLPositionPtVolOperatorCx3::TranslatePosition(int position) {
  switch (position) {
    case ZYLPositionPtVolOperatorCx3In: return ZYLTopPositionInside;
    case ZYLPositionPtVolOperatorCx3Out: return ZYLTopPositionOutside;
    case ZYLPositionPtVolOperatorCx3On: return ZYLTopPositionOnBoundary;
    default: return ZYLTopPositionUnknown;
  }
}

short ZYLPositionPtVolOperatorCx3::GetResult() { return TranslatePosition(_classifier->GetPosition()); }

ZYLPositionPtVolOperator* ZYLCreatePositionPtVolOperator(ZYLGeoFactory* factory, ZYLMathPoint& point,
                                                         ZYLVolume* volume) {
  // Only a failed allocation answers null; an error raised by the constructor still reaches the
  // caller.
  return new (std::nothrow) ZYLPositionPtVolOperatorCx3(factory, point, volume);
}

ZYLPositionPtVolOperator* ZYLCreatePositionPtVolOperator(ZYLGeoFactory* factory, ZYLMathPoint& point,
                                                         ZYLFace** faces, long count, short* orientations) {
  return new (std::nothrow) ZYLPositionPtVolOperatorCx3(factory, point, faces, count, orientations);
}
