/*
 * Stores the element and interface when the migration object is made, then replays the derived
 * kind's creation from them when CreateC2 is called. CreateKZNGX therefore has to run before
 * CreateC2. The rest is arithmetic for the derived kinds: a linear parameter map, a pair of axes
 * in a plane and an angle measured in that plane.
 */
#include "ZYLPartImportedCurve.h"

#include "ZYLCurve.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPartInterface.h"

#include <algorithm>
#include <cmath>
#include <memory>

ZYLImplementClassNoCreate(ZYLPartImportedCurve, ZYLPartImportedElement, ZYLImplementation, "ZYLNull",
                          "LegacyDocExchange");

ZYLPartImportedCurve::~ZYLPartImportedCurve() { _part = nullptr; }

void ZYLPartImportedCurve::SetNewParametrisation(double iA, double iB, double iC, double iD) {
  if (iA == iB) return;
  _reparametrised = 1;
  // Taking [0, 2] onto [10, 20] gives scale 5 and offset 10, so parameter 1 becomes 15.
  _scale = (iD - iC) / (iB - iA);
  _offset = iC - iA * _scale;
}

ZYLMMMObject* ZYLPartImportedCurve::CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) {
  _element = iElement;
  // Kept before the engine is tested, so element and interface are stored even when null is
  // returned.
  _part = iPart;
  ZYLDXKZEngine* engine = iPart ? iPart->GetDXKZEngine() : nullptr;
  if (!engine) return nullptr;
  int tag = 0;
  if (ZYLIExchangeProperty_var property = ZYLIExchangeProperty_var(iElement.Get())) property->GetTag(tag);
  ZYLMMMObject* object = new ZYLDXKZCurve(this, engine, static_cast<ZYLMMMId>(tag));
  SetMigrationObject(object);
  return object;
}

void ZYLPartImportedCurve::CreateC2(std::vector<ZYLCurve*>& ioCurves) {
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(CreateInSolidShaping(_element, _part));
  if (!list) return;
  // Entries that are not modeler curves are passed over without a message.
  for (int i = 1; i <= list->Size(); ++i)
    if (auto* curve = dynamic_cast<ZYLCurve*>((*list)[i].Get())) ioCurves.push_back(curve);
}

void ZYLPartImportedCurve::PlaneAxes(const ZYLMathVector& iNormal, ZYLMathVector& oU, ZYLMathVector& oV) {
  const ZYLMathVector n = iNormal.GetNormalizedVector();
  // The axis least along the normal gives the first direction.
  const double ax = std::fabs(n.GetX()), ay = std::fabs(n.GetY()), az = std::fabs(n.GetZ());
  const ZYLMathVector seed = ax <= ay && ax <= az ? ZYLMathVector(1, 0, 0)
                             : ay <= az           ? ZYLMathVector(0, 1, 0)
                                                  : ZYLMathVector(0, 0, 1);
  // Removes the seed's part along n. A seed close to n would leave almost nothing to normalize,
  // hence the choice above; n = (0,0,1) gives U = (1,0,0) and V = (0,1,0).
  oU = (seed - n * (seed * n)).GetNormalizedVector();
  oV = n ^ oU;
}

bool ZYLPartImportedCurve::ConicAngle(const ZYLMathPoint&, const ZYLMathVector& iU, const ZYLMathVector& iV,
                                      const ZYLMathVector& iDirection, double iTolerance, double& oDegrees) {
  const double norm = iDirection.Norm();
  // A zero direction is left as it is, which avoids a division by zero.
  const ZYLMathVector d = norm > 0.0 ? iDirection / norm : iDirection;
  double c = d * iU;
  const double s = d * iV;
  if (c > iTolerance || c < -iTolerance) return false;
  // Rounding can push a cosine slightly past 1, where acos would return NaN.
  c = std::clamp(c, -1.0, 1.0);
  double angle = std::acos(c);
  // acos covers only 0 .. pi, so the sign along V selects the other half: c = 0 and s = -1 give
  // 270 degrees.
  if (s < 0.0) angle = ZYL2PI - angle;
  oDegrees = angle * ZYLRadianToDegree;
  return true;
}
