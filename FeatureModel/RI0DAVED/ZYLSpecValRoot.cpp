#include "ZYLSpecValRoot.h"

#include "ZYLSpecErrors.h"

namespace {
int32_t& ModificationCounter() {
  static int32_t counter = 0;
  return counter;
}
}  // namespace

ZYLSpecValRoot::ZYLSpecValRoot() : _upToDate(0), _active(0), _read(1), _write(1), _set(0), _copied(0) {
  StampModification();
}

ZYLSpecValRoot::~ZYLSpecValRoot() = default;

void ZYLSpecValRoot::Mismatch() { ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch)); }

ZYLSpecValRoot* ZYLSpecValRoot::Copy() const {
  ZYLSpecValRoot* copy = Duplicate();
  copy->_upToDate = 0;
  copy->_active = 0;
  copy->_copied = 1;
  copy->_pointing.clear();
  return copy;
}

int ZYLSpecValRoot::HoldsObjects() const {
  int kind = GetType() == tk_list ? GetListType() : GetType();
  return kind == tk_specobject || kind == tk_component;
}

int ZYLSpecValRoot::RefersToFeatures() const {
  return HoldsObjects() || IsAttributeReference() || (GetType() == tk_list ? GetListType() : GetType()) == tk_any;
}

int ZYLSpecValRoot::IsComponent() const {
  return GetType() == tk_component || (GetType() == tk_list && GetListType() == tk_component);
}

void ZYLSpecValRoot::UnsetAttributeValue() {
  _set = 0;
  _copied = 0;
}

int ZYLSpecValRoot::GetInteger(int) const { Mismatch(); }
void ZYLSpecValRoot::SetInteger(int, int) { Mismatch(); }
double ZYLSpecValRoot::GetDouble(int) const { Mismatch(); }
void ZYLSpecValRoot::SetDouble(double, int) { Mismatch(); }
ZYLUnicodeString ZYLSpecValRoot::GetString(int) const { Mismatch(); }
void ZYLSpecValRoot::SetString(const ZYLUnicodeString&, int) { Mismatch(); }
ZYLBaseUnknown_var ZYLSpecValRoot::GetExternalObject(int) const { Mismatch(); }
void ZYLSpecValRoot::SetExternalObject(ZYLBaseUnknown*) { Mismatch(); }
void ZYLSpecValRoot::SetExternalObjectName(const _SEQUENCE_octet&) { Mismatch(); }
_SEQUENCE_octet ZYLSpecValRoot::GetExternalObjectName() const { Mismatch(); }
void ZYLSpecValRoot::ResetExternal() { Mismatch(); }
ZYLError* ZYLSpecValRoot::GetError() const { Mismatch(); }
void ZYLSpecValRoot::SetError(ZYLError*) { Mismatch(); }
ZYLSpecObject* ZYLSpecValRoot::GetSpecObject(int, ZYLSpecAttribute** oAttribute) const {
  if (oAttribute) *oAttribute = nullptr;
  return nullptr;
}
ZYLSpecObject* ZYLSpecValRoot::SetSpecObject(ZYLSpecObject*, ZYLSpecAttribute*, int, ZYLSpecRelative*) { Mismatch(); }
int ZYLSpecValRoot::RemovePosition(int) { return 0; }
int ZYLSpecValRoot::GetPosition(const ZYLSpecObject*) const { return 0; }
int ZYLSpecValRoot::ChangePosition(ZYLSpecObject*, int) { return 0; }

void ZYLSpecValRoot::StampModification() { _stamp = ++ModificationCounter(); }
int32_t ZYLSpecValRoot::GetModificationCounter() { return ModificationCounter(); }

void ZYLSpecValRoot::TakeHeader(const ZYLSpecValRoot& iOther) {
  _stamp = iOther._stamp;
  _access = iOther._access;
  _quality = iOther._quality;
  _upToDate = iOther._upToDate;
  _active = iOther._active;
  _read = iOther._read;
  _write = iOther._write;
  _set = iOther._set;
  _copied = iOther._copied;
}

void ZYLSpecValRoot::AddPointing(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute) {
  for (const Pointing& p : _pointing)
    if (p._feature == iFeature && p._attribute == iAttribute) return;
  _pointing.push_back({iFeature, iAttribute});
}

void ZYLSpecValRoot::RemovePointing(ZYLSpecObject* iFeature, ZYLSpecAttribute* iAttribute) {
  for (auto it = _pointing.begin(); it != _pointing.end(); ++it) {
    if (it->_feature == iFeature && it->_attribute == iAttribute) {
      _pointing.erase(it);
      return;
    }
  }
}
