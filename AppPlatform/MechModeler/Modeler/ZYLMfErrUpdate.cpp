#include "ZYLMfErrUpdate.h"

#include <algorithm>

#include "ZYLMetaClass.h"

ZYLImplementError(ZYLMfErrUpdate, ZYLError, "MechModeler");
ZYLDefineInterface(ZYLIUpdateError, {0x5b81d3b0, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x10}});
ZYLDefineErrorTable(ZYLMfErrUpdate, {{ZYLMfErrUpdate::Update1, "MfErrUpdate1", "Update error",
                                      "The feature could not be updated."}});

ZYLImplementError(ZYLMfErrInternalError, ZYLInternalError, "MechModeler");
ZYLDefineErrorTable(ZYLMfErrInternalError, {{ZYLMfErrInternalError::Internal1, "MfErrInternal1",
                                             "Mechanical modeler internal error",
                                             "The mechanical modeler met an inconsistent state."}});

ZYLMfErrUpdate::ZYLMfErrUpdate() : ZYLError(Update1) {}

void ZYLMfErrUpdate::SetDiagnostic(int iLevel, const ZYLUnicodeString& iText) {
  _diagnostics[iLevel] = iText.ConvertToChar();
}

ZYLUnicodeString ZYLMfErrUpdate::GetDiagnostic(int iLevel) const {
  const auto it = _diagnostics.find(iLevel);
  return it == _diagnostics.end() ? ZYLUnicodeString() : ZYLUnicodeString(it->second.c_str());
}

void ZYLMfErrUpdate::AddSickFeature(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return;
  const bool known = std::any_of(_sick.begin(), _sick.end(), [&](const ZYLISpecObject_var& f) {
    return f->GetSpecObject() == iFeature->GetSpecObject();
  });
  if (!known) _sick.push_back(iFeature);
}

ZYLUnicodeString ZYLMfErrUpdate::GetNLSMessage() const {
  const auto it = _diagnostics.find(1);
  return it != _diagnostics.end() ? ZYLUnicodeString(it->second.c_str()) : ZYLError::GetNLSMessage();
}

void ZYLMfUpdateErrorHolder::SetUpdateError(ZYLMfErrUpdate* iError) {
  if (iError == _error) return;
  if (iError) iError->AddRef();
  UnsetUpdateError();
  _error = iError;
}

void ZYLMfUpdateErrorHolder::UnsetUpdateError() {
  if (_error) _error->Release();
  _error = nullptr;
}
