/*
 * Manages the references between an update error and the features it names, so that a feature and
 * the error it holds do not keep each other alive. Each sick entry's counted flag says whether the
 * error owes that feature a Release. ZYLMfUpdateErrorHolder reports through HeldBy and LetGoBy
 * when a feature starts or stops holding the error, and these switch the entry between counted and
 * uncounted. Diagnostics are kept by level, and the messages are built from them.
 */
#include "ZYLMfErrUpdate.h"

#include <algorithm>

#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"

ZYLImplementError(ZYLMfErrUpdate, ZYLError, "MechModeler");
ZYLDefineInterface(ZYLIUpdateError, {0x5b81d3b0, 0x2c47, 0x4e19, {0xa6, 0x3d, 0x71, 0x0e, 0x9c, 0x52, 0x18, 0x10}});
ZYLDefineErrorTable(ZYLMfErrUpdate, {{ZYLMfErrUpdate::Update1, "MfErrUpdate1", "Update error",
                                      "The feature could not be updated."}});

ZYLImplementError(ZYLMfErrInternalError, ZYLInternalError, "MechModeler");
ZYLDefineErrorTable(ZYLMfErrInternalError, {{ZYLMfErrInternalError::Internal1, "MfErrInternal1",
                                             "Mechanical modeler internal error",
                                             "The mechanical modeler met an inconsistent state."}});

ZYLImplementError(ZYLMfErrNotYetImplemented, ZYLInternalError, "MechModeler");
ZYLDefineErrorTable(ZYLMfErrNotYetImplemented, {{ZYLMfErrNotYetImplemented::NotYet1, "MfErrNotYet1",
                                                 "Not yet implemented",
                                                 "The mechanical modeler does not handle this request yet."}});

ZYLMfErrUpdate::ZYLMfErrUpdate() : ZYLError(Update1) {}

ZYLMfErrUpdate::ZYLMfErrUpdate(const ZYLMfErrUpdate& iOther)
    : ZYLError(iOther), _diagnostics(iOther._diagnostics), _sick(iOther._sick) {
  // No feature holds the copy: every feature it names is counted.
  for (Sick& sick : _sick) {
    // The copied flags describe the original's references, so the copy takes its own on every
    // entry, including those the original left uncounted.
    sick.feature->AddRef();
    sick.counted = true;
  }
}

ZYLMfErrUpdate::~ZYLMfErrUpdate() {
  for (const Sick& sick : _sick)
    if (sick.counted) sick.feature->Release();
}

void ZYLMfErrUpdate::SetDiagnostic(int iLevel, const ZYLUnicodeString& iText) {
  _diagnostics[iLevel] = iText.ConvertToChar();
}

ZYLUnicodeString ZYLMfErrUpdate::GetDiagnostic(int iLevel) const {
  const auto it = _diagnostics.find(iLevel);
  return it == _diagnostics.end() ? ZYLUnicodeString() : ZYLUnicodeString(it->second.c_str());
}

void ZYLMfErrUpdate::AddSickFeature(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return;
  ZYLSpecObject* object = iFeature->GetSpecObject();
  // Entries are matched by feature object, because the interface pointer alone may not identify
  // the feature.
  const bool known =
      std::any_of(_sick.begin(), _sick.end(), [object](const Sick& sick) { return sick.object == object; });
  if (known) return;
  const bool counted = !IsHeldBy(object);
  if (counted) iFeature->AddRef();
  _sick.push_back({iFeature.Get(), object, counted});
}

int ZYLMfErrUpdate::RemoveSickFeature(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return 0;
  ZYLSpecObject* object = iFeature->GetSpecObject();
  const auto it = std::find_if(_sick.begin(), _sick.end(), [object](const Sick& sick) { return sick.object == object; });
  if (it == _sick.end()) return 0;
  // Erasing invalidates the iterator, so what the release needs is copied first. The list no
  // longer names the feature when the release runs.
  ZYLISpecObject* feature = it->feature;
  const bool counted = it->counted;
  _sick.erase(it);
  if (counted) feature->Release();
  return 1;
}

std::vector<ZYLISpecObject_var> ZYLMfErrUpdate::GetSickFeatures() const {
  std::vector<ZYLISpecObject_var> features;
  features.reserve(_sick.size());
  for (const Sick& sick : _sick) features.emplace_back(sick.feature);
  return features;
}

ZYLUnicodeString ZYLMfErrUpdate::GetFullDiagnostic() const {
  if (_diagnostics.empty()) return GetNLSMessage();
  std::string text;
  // Levels come in ascending order whatever order they were set in: texts set for 3 and then 1
  // give level 1 on the first line.
  for (const auto& [level, diagnostic] : _diagnostics) {
    if (!text.empty()) text += "\n";
    text += diagnostic;
  }
  return ZYLUnicodeString(text.c_str());
}

ZYLUnicodeString ZYLMfUpdateErrorHolder::GetFullDiagnostic() const {
  return _error ? _error->GetFullDiagnostic() : ZYLUnicodeString();
}

ZYLUnicodeString ZYLMfErrUpdate::GetNLSMessage() const {
  // Only level 1 counts here: an error with just a level 2 text answers its table's message, while
  // GetFullDiagnostic answers that text.
  const auto it = _diagnostics.find(1);
  return it != _diagnostics.end() ? ZYLUnicodeString(it->second.c_str()) : ZYLError::GetNLSMessage();
}

bool ZYLMfErrUpdate::IsHeldBy(const ZYLSpecObject* iFeature) const {
  return iFeature && std::find(_holders.begin(), _holders.end(), iFeature) != _holders.end();
}

void ZYLMfErrUpdate::HeldBy(ZYLSpecObject* iFeature) {
  if (!iFeature || IsHeldBy(iFeature)) return;
  // Recorded even if the feature is not named yet, so that a later AddSickFeature adds it without
  // a reference.
  _holders.push_back(iFeature);
  // Named once at most; the holder keeps the feature through the call.
  const auto named =
      std::find_if(_sick.begin(), _sick.end(), [iFeature](const Sick& sick) { return sick.object == iFeature; });
  if (named == _sick.end() || !named->counted) return;
  // Cleared before the release, so the entry no longer claims a reference that is being given
  // back.
  named->counted = false;
  named->feature->Release();
}

void ZYLMfErrUpdate::LetGoBy(ZYLSpecObject* iFeature, bool iDying) {
  const auto holder = std::find(_holders.begin(), _holders.end(), iFeature);
  if (!iFeature || holder == _holders.end()) return;
  _holders.erase(holder);
  for (auto it = _sick.begin(); it != _sick.end();) {
    if (it->object != iFeature || it->counted) {
      ++it;
    } else if (iDying) {
      // A dying feature cannot be referenced again, and keeping the entry would leave a dangling
      // pointer in an error that others may still hold.
      it = _sick.erase(it);
    } else {
      it->feature->AddRef();
      it->counted = true;
      ++it;
    }
  }
}

void ZYLMfUpdateErrorHolder::SetUpdateError(ZYLMfErrUpdate* iError, ZYLSpecObject* iFeature) {
  if (iError == _error) return;
  // The feature lives through the call, even when the error's reference
  // given back was its last: it then goes, with this holder, at the end.
  if (iFeature) iFeature->AddRef();
  // Referenced before the former error is released, in case that release would drop the last
  // reference to the new one.
  if (iError) iError->AddRef();
  UnsetUpdateError();
  _error = iError;
  _feature = iError ? iFeature : nullptr;
  if (_error) _error->HeldBy(_feature);
  if (iFeature) iFeature->Release();
}

void ZYLMfUpdateErrorHolder::UnsetUpdateError() {
  if (_error) {
    // Comes before the release, which may destroy the error. If the feature is named, LetGoBy adds
    // one reference to it, and the error's destructor gives it back should the error end here, so
    // the feature's count is unchanged.
    _error->LetGoBy(_feature, false);
    _error->Release();
  }
  _error = nullptr;
  _feature = nullptr;
}

ZYLMfUpdateErrorHolder::~ZYLMfUpdateErrorHolder() {
  if (!_error) return;
  _error->LetGoBy(_feature, true);
  _error->Release();
}
