/*
 * Turns a script's reference into an input for a dress-up feature: the reference is converted to
 * its feature, which is then featurized, relative to the shape before the dress-up when there is
 * one. The helpers wrap a feature in a list, remove a result that was not used and compare two
 * features by their cells.
 */
#include "ZYLMmDressUpFeaturize.h"

#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartAutomation.h"

HRESULT ZYLScriptFeaturize(ZYLBaseUnknown* iDressUp, ZYLMOReference* iReference, ZYLISpecObject_var& oConverted,
                           ZYLISpecObject_var& oFeaturized) {
  oConverted = NULL_var;
  oFeaturized = NULL_var;
  const HRESULT status = GetSpecFromReference(iReference, oConverted);
  // A success code other than S_OK, such as S_FALSE, becomes E_INVALIDARG, so a caller testing
  // with SUCCEEDED does not go on.
  if (status != S_OK) return SUCCEEDED(status) ? E_INVALIDARG : status;
  ZYLIFeaturize_var featurize(oConverted.Get());
  if (!featurize) return E_FAIL;
  ZYLISpecObject_var previous;
  if (ZYLIShapeFeatureBody_var body{iDressUp}) previous = body->GetPreviousShape();
  oFeaturized = ZYLScriptFeaturizeOn(*featurize, previous);
  return S_OK;
}

ZYLISpecObject_var ZYLScriptFeaturizeOn(ZYLIFeaturize& iElement, const ZYLISpecObject_var& iRelativeTo) {
  ZYLISpecObject_var featurized;
  if (iRelativeTo) featurized = iElement.Featurize(iRelativeTo, MfPermanentBody);
  // Reached without a relative shape and also when the relative attempt gave nothing.
  if (!featurized) featurized = iElement.Featurize(MfPermanentBody);
  return featurized;
}

ZYLListVal<ZYLISpecObject_var> ZYLScriptListOf(const ZYLISpecObject_var& iFeature) {
  ZYLListVal<ZYLISpecObject_var> list;
  list.Append(iFeature);
  return list;
}

void ZYLScriptDropFeaturized(const ZYLISpecObject_var& iConverted, const ZYLISpecObject_var& iFeaturized) {
  // A featurization that answered the referenced feature itself made
  // nothing new.
  if (!iFeaturized || iFeaturized.Get() == iConverted.Get()) return;
  ZYLScriptRemoveFeature(iFeaturized);
}

bool ZYLScriptSameFace(const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond) {
  ZYLIMfBRep_var first(iFirst.Get()), second(iSecond.Get());
  if (!first || !second) return false;
  std::vector<ZYLCell*> a, b;
  // A feature without cells matches nothing, not even another empty one.
  if (first->GetCells(a) != S_OK || second->GetCells(b) != S_OK || a.empty()) return false;
  return ZYLMfSameCells(a, b) != 0;
}
