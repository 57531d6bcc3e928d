// A macro point: the points (usually points on edge curves) that stand for
// one position, such as a vertex where several edge curves end. It takes a
// reference on each member; members are counted from 1. Its position is
// its first member's (the origin when it has none).
#ifndef ZYLMacroPoint_h
#define ZYLMacroPoint_h

#include <vector>

#include "ZYLPoint.h"

class ZYLMacroPoint : public ZYLPoint {
 public:
  int32_t GetType() const override { return ZYLGeoTypeMacroPoint; }
  uint32_t GetTypeCode() const override { return ZYLGeoCode::MacroPoint; }
  ZYLMathPoint GetMathPoint() const override;

  // Appends point unless already a member (answers 0 then, 1 when added).
  // Null points, the macro point itself and other macro points are
  // refused; refused when frozen.
  int Append(ZYLPoint* point);
  // Removes a member (1) or answers 0; an implicit member left unused is
  // removed from the container. Refused when frozen.
  int Remove(ZYLPoint* point);
  int GetNumberOfPoints() const { return static_cast<int>(_points.size()); }
  ZYLPoint* GetPoint(int i) const;  // 1-based; null out of range
  int Locate(const ZYLPoint* point) const;  // 1-based; 0 when absent

  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;
  ZYLKRNObject* Clone(ZYLCloneManager& manager) const override;

 private:
  std::vector<ZYLPoint*> _points;
};

#endif
