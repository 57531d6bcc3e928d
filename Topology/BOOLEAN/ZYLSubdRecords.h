// Small records of the subdivision engine:
//   ZYLSubdPointSolutionData  the point solution of an intersection: a
//                             surface (not owned), a surface parameter and
//                             whether it is a geometric solution
//   ZYLSubdSkin               the occurrence standing for a skin operand
//                             (an open shell, dimension 2, no class)
//   ZYLSubdGapData            a gap between two confusion zones: a line in
//                             a surface's parameter space and its two ends
//                             (owned: removed from the factory at the end)
//   ZYLSubdPosFaceVsVolAtt    a face and its in-or-out code (1 or 2)
// Copying the first three raises ZYLSubdInternalError 0x20001.
// Destructors never raise: what cannot be removed is left to its container.
#ifndef ZYLSubdRecords_h
#define ZYLSubdRecords_h

#include "ZYLGeoParams.h"
#include "ZYLSubdEnums.h"
#include "ZYLSubdUpperDimContainer.h"

class ZYLCXShell;
class ZYLFace;
class ZYLPLine;
class ZYLPointOnEdgeCurve;
class ZYLSubdIntersectionSkin;
class ZYLSurface;

class ZYLSubdPointSolutionData {
 public:
  ZYLSubdPointSolutionData(ZYLSurface* surface, const ZYLSurParam& param, ZYLSubdBoolean geometricSolution)
      : _surface(surface), _param(param), _geometricSolution(geometricSolution) {}
  virtual ~ZYLSubdPointSolutionData() { _surface = nullptr; }
  ZYLSubdPointSolutionData(const ZYLSubdPointSolutionData&);
  ZYLSubdPointSolutionData& operator=(const ZYLSubdPointSolutionData&);

  ZYLSurface* GetSurface() const { return _surface; }
  const ZYLSurParam* GetParam() const { return &_param; }
  ZYLSubdBoolean GetGeometricSolution() const { return _geometricSolution; }

 private:
  ZYLSurface* _surface;
  ZYLSurParam _param;
  ZYLSubdBoolean _geometricSolution;
};

class ZYLSubdSkin : public ZYLSubdUpperDimContainer {
 public:
  ZYLSubdSkin() = default;
  // In a run, the interface object of an open shell that is not frozen
  // leaves its container.
  ~ZYLSubdSkin() override;
  ZYLSubdSkin(const ZYLSubdSkin&);
  ZYLSubdSkin& operator=(const ZYLSubdSkin&);

  int32_t GetDimension() override { return 2; }
  ZYLCXCell* GetClass() override { return nullptr; }

  void SetOpenShell(ZYLCXShell* shell) { _openShell = shell; }
  ZYLCXShell* GetOpenShell() const { return _openShell; }
  // Keeps shell and makes this skin its federator with orientation.
  void LinkOpenShell(ZYLCXShell* shell, ZYLSubdBoolean orientation);
  // Forgets shell; the shell loses its federator (orientation Unset).
  void UnlinkOpenShell(ZYLCXShell* shell);
  ZYLSubdIntersectionSkin* GetIS() const { return _intersectionSkin; }
  void SetIS(ZYLSubdIntersectionSkin* skin) { _intersectionSkin = skin; }
  ZYLSubdBoolean IsImmersed() const { return _immersed; }
  void SetIsImmersed(ZYLSubdBoolean immersed) { _immersed = immersed; }

 private:
  ZYLCXShell* _openShell = nullptr;
  ZYLSubdIntersectionSkin* _intersectionSkin = nullptr;
  ZYLSubdBoolean _immersed = ZYLSubdUnset;
};

class ZYLSubdGapData {
 public:
  ZYLSubdGapData() = default;
  // Removes the start point's edge curve, the line and both points from
  // the engine's factory (when one is set).
  virtual ~ZYLSubdGapData();
  ZYLSubdGapData(const ZYLSubdGapData&);
  ZYLSubdGapData& operator=(const ZYLSubdGapData&);

  void SetPLine(ZYLPLine* line) { _line = line; }
  void SetStartPLine(ZYLPointOnEdgeCurve* point) { _start = point; }
  void SetEndPLine(ZYLPointOnEdgeCurve* point) { _end = point; }
  ZYLPLine* GetPLine() const { return _line; }
  ZYLPointOnEdgeCurve* GetStartPLine() const { return _start; }
  ZYLPointOnEdgeCurve* GetEndPLine() const { return _end; }

 private:
  ZYLPLine* _line = nullptr;
  ZYLPointOnEdgeCurve* _start = nullptr;
  ZYLPointOnEdgeCurve* _end = nullptr;
};

class ZYLSubdPosFaceVsVolAtt {
 public:
  ZYLSubdPosFaceVsVolAtt(ZYLFace* face, short inOrOut) : _face(face), _inOrOut(inOrOut) {}
  ~ZYLSubdPosFaceVsVolAtt() { _face = nullptr; }
  ZYLSubdPosFaceVsVolAtt(const ZYLSubdPosFaceVsVolAtt&) = default;
  ZYLSubdPosFaceVsVolAtt& operator=(const ZYLSubdPosFaceVsVolAtt&) = default;

  ZYLFace* GetInitFace() const { return _face; }
  short GetInOrOut() const { return _inOrOut; }
  // IN when the other's code is 2 and this one's 1, OUT the reverse;
  // UNKNOWN without face, for different faces and otherwise.
  ZYLSubdPosition GetPositionVs(const ZYLSubdPosFaceVsVolAtt& other) const;

 private:
  ZYLFace* _face;
  int16_t _inOrOut;
};

#endif
