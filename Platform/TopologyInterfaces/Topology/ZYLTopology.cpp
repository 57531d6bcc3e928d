/*
 * Forwards the modeler-object operations of an interface to the object that GetKRNObject finds
 * behind it. Each method looks that object up on every call and keeps no state here. Errors raised
 * by the object pass through to the caller.
 */
#include "ZYLTopology.h"

#include "ZYLKRNObject.h"

void ZYLTopology::Completed(unsigned char status, const char* name) {
  if (ZYLKRNObject* o = GetKRNObject()) o->Completed(status, name);
}
// The 0 given with nothing behind is also what a completed object answers, so the result alone
// does not tell the two apart.
int ZYLTopology::IsModifiable() const {
  ZYLKRNObject* o = GetKRNObject();
  return o ? o->IsModifiable() : 0;
}
uint32_t ZYLTopology::GetUseCount() const {
  ZYLKRNObject* o = GetKRNObject();
  return o ? o->GetUseCount() : 0;
}
uint32_t ZYLTopology::GetPersistentTag() const {
  ZYLKRNObject* o = GetKRNObject();
  return o ? o->GetPersistentTag() : 0;
}
ZYLKRNContainer* ZYLTopology::GetContainer() const {
  ZYLKRNObject* o = GetKRNObject();
  return o ? o->GetContainer() : nullptr;
}
void ZYLTopology::SetMode(int explicitMode) {
  if (ZYLKRNObject* o = GetKRNObject()) o->SetMode(explicitMode);
}
int ZYLTopology::IsExplicit() const {
  ZYLKRNObject* o = GetKRNObject();
  return o ? o->IsExplicit() : 0;
}
int ZYLTopology::IsATypeOf(uint32_t code) const {
  ZYLKRNObject* o = GetKRNObject();
  return o ? o->IsATypeOf(code) : 0;
}
int ZYLTopology::PutAttribute(int key, void* value, int size, int option) {
  ZYLKRNObject* o = GetKRNObject();
  return o ? o->PutAttribute(key, value, size, option) : 0;
}
// With nothing behind, the attribute is not attached, and the void return gives the caller no sign
// of it.
void ZYLTopology::PutAttribute(ZYLKRNAttribute* attribute) {
  if (ZYLKRNObject* o = GetKRNObject()) o->PutAttribute(attribute);
}
void* ZYLTopology::GetAttribute(int key, int& size) const {
  // Cleared before the lookup, so that with nothing behind the caller reads 0 and not the value
  // size held before.
  size = 0;
  ZYLKRNObject* o = GetKRNObject();
  return o ? o->GetAttribute(key, size) : nullptr;
}
ZYLKRNAttribute* ZYLTopology::GetAttribute(int attributeId) const {
  ZYLKRNObject* o = GetKRNObject();
  return o ? o->GetAttribute(attributeId) : nullptr;
}
void ZYLTopology::ReleaseAttribute(ZYLKRNAttribute* attribute) {
  if (ZYLKRNObject* o = GetKRNObject()) o->ReleaseAttribute(attribute);
}
ZYLKRNAttribute* ZYLTopology::GetNextAttribute(const ZYLKRNAttribute* previous) const {
  ZYLKRNObject* o = GetKRNObject();
  return o ? o->GetNextAttribute(previous) : nullptr;
}
int ZYLTopology::DeleteAttribute(int key) {
  ZYLKRNObject* o = GetKRNObject();
  return o ? o->DeleteAttribute(key) : 0;
}
void ZYLTopology::DeleteAllAttribute() {
  if (ZYLKRNObject* o = GetKRNObject()) o->DeleteAllAttribute();
}
int ZYLTopology::IsTouched() const {
  ZYLKRNObject* o = GetKRNObject();
  return o ? o->IsTouched() : 0;
}
