/*
 * Holds the range, steps, values and texts offered for a parameter, and tests a value against the
 * range and the enumerated values. Each setter stores its argument and then calls Changed, which
 * has the keeping parameters record the new state, so a run of setter calls causes one recording
 * per call. SetRange goes through SetAccurateRange and so records once.
 */
#include "ZYLCkeParmManipulator.h"

#include <algorithm>
#include <cmath>

#include "ZYLCkeParm.h"

namespace {
// An unknown kind, say 7, turns into no bound, so TestValue and Range meet just the three known
// kinds.
int CheckedKind(int iKind) {
  return iKind == ZYLCkeBoundInclusive || iKind == ZYLCkeBoundExclusive ? iKind : ZYLCkeBoundNone;
}
}  // namespace

void ZYLCkeParmManipulator::Changed() const {
  for (const ZYLCkeParm* parm : _keepers._parms) parm->RecordManipulator();
}

void ZYLCkeParmManipulator::SetAccurateRange(double iLow, int iLowKind, double iHigh, int iHighKind) {
  _low = iLow, _lowKind = CheckedKind(iLowKind);
  _high = iHigh, _highKind = CheckedKind(iHighKind);
  Changed();
}

void ZYLCkeParmManipulator::SetAuthorizedValues(const std::vector<std::string>& iValues) {
  _texts = iValues;
  Changed();
}

void ZYLCkeParmManipulator::SetNbSteps(int iCount) {
  _nbSteps = iCount;
  Changed();
}

void ZYLCkeParmManipulator::SetNbValues(int iCount) {
  _nbValues = iCount;
  Changed();
}

void ZYLCkeParmManipulator::SetStep(double iStep) {
  _steps.push_back(iStep);
  Changed();
}

void ZYLCkeParmManipulator::SetValue(double iValue) {
  _values.push_back(iValue);
  Changed();
}

void ZYLCkeParmManipulator::SetEnumerateValues(const std::vector<double>& iValues) {
  _enumerated = iValues;
  Changed();
}

void ZYLCkeParmManipulator::SuppressEnumerateValues() {
  _enumerated.clear();
  Changed();
}

void ZYLCkeParmManipulator::AccurateRange(double& oLow, int& oLowKind, double& oHigh, int& oHighKind) const {
  oLow = _low, oLowKind = _lowKind, oHigh = _high, oHighKind = _highKind;
}

void ZYLCkeParmManipulator::SetRange(double iLow, bool iHasLow, double iHigh, bool iHasHigh) {
  SetAccurateRange(iLow, iHasLow ? ZYLCkeBoundInclusive : ZYLCkeBoundNone, iHigh,
                   iHasHigh ? ZYLCkeBoundInclusive : ZYLCkeBoundNone);
}

void ZYLCkeParmManipulator::Range(double& oLow, bool& oHasLow, double& oHigh, bool& oHasHigh) const {
  oLow = _low, oHasLow = _lowKind != ZYLCkeBoundNone, oHigh = _high, oHasHigh = _highKind != ZYLCkeBoundNone;
}

int ZYLCkeParmManipulator::TestValue(double iValue, const ZYLICkeMagnitude*) const {
  // This must come first: a NaN fails every bound comparison below and would otherwise end up as
  // valid.
  if (!std::isfinite(iValue)) return ZYLCkeValueRefused;
  // Matching is by exact equality and comes before the bounds: with 1 and 2 enumerated and a low
  // bound of 1, 0 gives Refused, not Below.
  if (!_enumerated.empty() && std::find(_enumerated.begin(), _enumerated.end(), iValue) == _enumerated.end())
    return ZYLCkeValueRefused;
  if ((_lowKind == ZYLCkeBoundInclusive && iValue < _low) || (_lowKind == ZYLCkeBoundExclusive && iValue <= _low))
    return ZYLCkeValueBelow;
  if ((_highKind == ZYLCkeBoundInclusive && iValue > _high) ||
      (_highKind == ZYLCkeBoundExclusive && iValue >= _high))
    return ZYLCkeValueAbove;
  return ZYLCkeValueValid;
}
