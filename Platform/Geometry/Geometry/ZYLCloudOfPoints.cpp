/*
 * Holds a list of points with a tolerance, and checks, bounds, stores and copies them. Set and
 * UnStream share the IsValid test and replace the members only after it passes, so refused input
 * leaves the cloud as it was.
 */
#include "ZYLCloudOfPoints.h"

#include <cmath>

#include "ZYLCloneManager.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"

namespace {
bool IsValid(const std::vector<ZYLMathPoint>& points, double tolerance) {
  // Zero is a valid tolerance; the negated test refuses NaN, and infinity is refused separately.
  if (!(tolerance >= 0.0) || !std::isfinite(tolerance)) return false;
  for (const ZYLMathPoint& p : points)
    if (!std::isfinite(p.GetX()) || !std::isfinite(p.GetY()) || !std::isfinite(p.GetZ())) return false;
  return true;
}
}  // namespace

void ZYLCloudOfPoints::Set(const std::vector<ZYLMathPoint>& points, double tolerance) {
  CheckModifiable("CloudOfPointsSet");
  if (!IsValid(points, tolerance)) ZYLKRNThrow(ZYLKRNError::InvalidInput, "CloudOfPointsSet");
  _points = points;
  _tolerance = tolerance;
}

ZYLMathPoint ZYLCloudOfPoints::GetPoint(int32_t index) const {
  // An index out of range answers a default point instead of raising.
  return (index >= 0 && index < GetNumberOfPoints()) ? _points[static_cast<size_t>(index)] : ZYLMathPoint();
}

void ZYLCloudOfPoints::GetBoundingBox(ZYLMathBox& box) const {
  box.SetToEmpty();
  for (const ZYLMathPoint& p : _points) box.AddInside(p);
}

void ZYLCloudOfPoints::Stream(ZYLKRNStream& stream) const {
  stream.WriteLinkedObjectsCount(0);
  stream.WriteDouble(_tolerance);
  // The count precedes the coordinates because UnStream sizes its vector from it.
  stream.WriteULong(static_cast<uint32_t>(_points.size()));
  for (const ZYLMathPoint& p : _points) {
    double c[3];
    p.GetCoord(c);
    stream.WriteDouble(c, 3);
  }
}

void ZYLCloudOfPoints::UnStream(ZYLKRNStream& stream) {
  stream.SkipLinkedObjects();
  double tolerance = 0;
  uint32_t count = 0;
  // Each point takes three doubles, 24 bytes, so a count of 1000 needs 24000 bytes still unread.
  // The test comes before the allocation, and the 64-bit product cannot overflow for any 32-bit
  // count.
  if (stream.ReadDouble(tolerance) != S_OK || stream.ReadULong(count) != S_OK ||
      static_cast<uint64_t>(count) * 24u > stream.GetRemainingSize())
    return stream.SetCorrupted();
  std::vector<ZYLMathPoint> points(count);
  for (ZYLMathPoint& p : points) {
    double c[3] = {0, 0, 0};
    if (stream.ReadDouble(c, 3) != S_OK) return stream.SetCorrupted();
    p = ZYLMathPoint(c);
  }
  if (!IsValid(points, tolerance)) return stream.SetCorrupted();
  _points = std::move(points), _tolerance = tolerance;
}

ZYLKRNObject* ZYLCloudOfPoints::Clone(ZYLCloneManager& manager) const {
  std::vector<ZYLMathPoint> points;
  // Points are carried one by one and GetScale is not called, so a non-uniform transformation is
  // not refused here.
  for (const ZYLMathPoint& p : _points) points.push_back(manager.Apply(p));
  ZYLCloudOfPoints* copy = manager.GetTargetFactory()->CreateCloudOfPoints(points, _tolerance);
  manager.CopyStates(*this, *copy);
  return copy;
}
