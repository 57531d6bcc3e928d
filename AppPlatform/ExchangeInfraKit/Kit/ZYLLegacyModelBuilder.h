// The builder of kit models for tests and loop-back runs: adds elements of
// every kind in order (each after what it refers to), gives each the next
// tag (from 1) and a name, and writes them as a ".model" file.
//
// Failures: an element that does not hold its kind's layout is not added
// (the builder answers an empty handler); Write answers the writer's status.
#ifndef ZYLLegacyModelBuilder_h
#define ZYLLegacyModelBuilder_h

#include "ZYLLegacyElement.h"

#include <array>
#include <string>
#include <vector>

using ZYLLegacyPoint3 = std::array<double, 3>;

class ZYLLegacyModelBuilder {
 public:
  // Any kind: its own integers, doubles and references (ZYLLegacyElement.h).
  ZYLLegacyElement_var Add(ZYLLegacyKind iKind, const std::string& iName, std::vector<int> iInts,
                           std::vector<double> iValues, std::vector<ZYLLegacyElement_var> iRefs = {});

  ZYLLegacyElement_var Point(const ZYLLegacyPoint3& iPoint, const std::string& iName = "point");
  ZYLLegacyElement_var Line(const ZYLLegacyPoint3& iFrom, const ZYLLegacyPoint3& iTo,
                            const std::string& iName = "line");
  ZYLLegacyElement_var Circle(const ZYLLegacyPoint3& iCenter, const ZYLLegacyPoint3& iNormal,
                              const ZYLLegacyPoint3& iX, double iRadius, double iStart, double iEnd,
                              const std::string& iName = "circle");
  // Non-rational when every weight is 1.
  ZYLLegacyElement_var BSplineCurve(int iDegree, const std::vector<ZYLLegacyPoint3>& iPoles,
                                    const std::vector<double>& iKnots, const std::vector<double>& iWeights,
                                    const std::string& iName = "bspline");
  ZYLLegacyElement_var Plane(const ZYLLegacyPoint3& iOrigin, const ZYLLegacyPoint3& iNormal,
                             const ZYLLegacyPoint3& iX, double iU0, double iU1, double iV0, double iV1,
                             const std::string& iName = "plane");
  ZYLLegacyElement_var Vertex(const ZYLLegacyPoint3& iPoint, const std::string& iName = "vertex");
  ZYLLegacyElement_var Edge(const ZYLLegacyElement_var& iCurve, const ZYLLegacyElement_var& iStart,
                            const ZYLLegacyElement_var& iEnd, const std::string& iName = "edge");
  ZYLLegacyElement_var EdgeUse(const ZYLLegacyElement_var& iEdge, int iOpposed, const std::string& iName = "use");
  ZYLLegacyElement_var Loop(const std::vector<ZYLLegacyElement_var>& iUses, int iOuter,
                            const std::string& iName = "loop");
  ZYLLegacyElement_var Face(const ZYLLegacyElement_var& iSurface, const std::vector<ZYLLegacyElement_var>& iLoops,
                            const std::string& iName = "face");
  ZYLLegacyElement_var Shell(const std::vector<ZYLLegacyElement_var>& iFaces, const std::string& iName = "shell");
  // A square face of side iSide at height iZ in the plane z = iZ, its outer
  // loop of four lines.
  ZYLLegacyElement_var SquareFace(double iZ, double iSide, const std::string& iName);

  const std::vector<ZYLLegacyElement_var>& Elements() const { return _elements; }
  HRESULT Write(const std::string& iPath) const;

 private:
  std::vector<ZYLLegacyElement_var> _elements;
};

// The kit's fixture: a point, a line, a circle, a B-spline curve, a planar
// face with its loop and a shell of one more face, listed in that order.
void ZYLLegacyBuildFixture(ZYLLegacyModelBuilder& ioBuilder);

#endif
