/*
 * Answers the update error questions of a feature by passing them to one holder: that of the
 * feature's shape implementation when it has one, else the extension's own. On a shape feature,
 * both ways of asking therefore see the same error.
 */
#include "ZYLMfErrUpdate.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"

const char* const MaFormUpdateError = "MaFormUpdateError";

ZYLImplementClassNoCreate(ZYLMfUpdateError, ZYLBaseUnknown, ZYLDataExtension, "ZYLNull", "MechModeler");

ZYLMfUpdateError::ZYLMfUpdateError() = default;
ZYLMfUpdateError::~ZYLMfUpdateError() = default;

ZYLMfUpdateErrorHolder& ZYLMfUpdateError::Holder() const {
  // A shape once found is kept for later calls; while there is none, the search runs again on each
  // call and _own answers.
  if (!_shape) _shape = ZYLMfShapeFeature::Of(GetImpl(0));
  return _shape ? _shape->UpdateErrorHolder() : _own;
}

void ZYLMfUpdateError::SetUpdateError(ZYLMfErrUpdate* iError) {
  Holder().SetUpdateError(iError, ZYLSpecObjectOf(GetImpl(0)));
}
void ZYLMfUpdateError::UnsetUpdateError() { Holder().UnsetUpdateError(); }
ZYLMfErrUpdate* ZYLMfUpdateError::GetUpdateError() const { return Holder().GetUpdateError(); }
void ZYLMfUpdateError::SetFormUpdateError(ZYLMfErrUpdate* iError) { SetUpdateError(iError); }
void ZYLMfUpdateError::UnsetFormUpdateError() { UnsetUpdateError(); }
int ZYLMfUpdateError::TestFormUpdateError() { return 0; }
ZYLUnicodeString ZYLMfUpdateError::GetFullDiagnostic() { return Holder().GetFullDiagnostic(); }
int ZYLMfUpdateError::TestExistingUpdateError() { return Holder().GetUpdateError() ? 1 : 0; }
void ZYLMfUpdateError::BuildErrorRep() {}
void ZYLMfUpdateError::UnreferenceErrorRep() {}
