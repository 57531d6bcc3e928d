/*
 * Carries the life cycle shared by the operators: construction checks the factory and the skill,
 * Run wraps the derived class's Compute in the run flag that guards the results, and a cursor
 * walks a result list by index alone, the caller passing the list's size at each call.
 */
#include "ZYLGeoOperator.h"

#include <algorithm>

#include "ZYLGeoFactory.h"
#include "ZYLSurface.h"

ZYLGeoOperator::ZYLGeoOperator(ZYLGeoFactory* factory, int skill, const char* name)
    : _factory(factory), _skill(skill), _name(name), _resolution(factory ? factory->GetResolution() : 0.0) {
  if (!factory) ZYLGeoOpBadInput(name, "no factory");
  if (skill != 0 && skill != 1) ZYLGeoOpBadInput(name, "skill other than 0 or 1");
}

void ZYLGeoOperator::Run() {
  // Cleared first, so that if Compute throws, the operator counts as not run and RequireRun
  // refuses half-made results.
  _run = false;
  Compute();
  _run = true;
}

void ZYLGeoOperator::RaiseNotRun() const { ZYLGeoOpRaiseIn(ZYLGeoOpInError::NotRun, _name, "", __FILE__, __LINE__); }

double ZYLComputeUVTolerance(const ZYLGeoFactory* factory, const ZYLSurface* surface, const ZYLSurParam& param,
                             double tolerance) {
  if (!surface) ZYLGeoOpBadInput("ZYLComputeUVTolerance", "no surface");
  if (!(tolerance > 0.0)) tolerance = factory ? factory->GetResolution() : ZYLGeoResolution;
  return surface->ComputeParamTolerance(param, tolerance);
}

int ZYLGeoOpCursor::Next(size_t count) {
  // At the end the index parks on count, so Current raises and further calls keep returning 0
  // until Reset. With count 2 the index goes -1, 0, 1, 2.
  if (_index + 1 >= static_cast<long>(count)) {
    _index = static_cast<long>(count);
    return 0;
  }
  ++_index;
  return 1;
}

size_t ZYLGeoOpCursor::Current(size_t count, const char* op, const char* what) const {
  if (_index < 0 || _index >= static_cast<long>(count))
    ZYLGeoOpRaiseIn(ZYLGeoOpInError::NoCurrentResult, op, what, __FILE__, __LINE__);
  return static_cast<size_t>(_index);
}

namespace {
int theCheckGeometry = 0;
}

void ZYLGeoOperator::SetCheckGeometry(int on) { theCheckGeometry = on ? 1 : 0; }
int ZYLGeoOperator::GetCheckGeometry() { return theCheckGeometry; }
