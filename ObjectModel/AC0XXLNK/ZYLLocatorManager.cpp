/*
 * Keeps a process-wide table of locator objects, one per type name, and uses it to turn the parts
 * of a binary name into an object. Bind tries the registered symbolic links first, then asks the
 * type's locator, which AddLocator makes on demand, and hands what was found to
 * ZYLSymbolicLink::create. The table is two static lists read by the same position.
 */
#include "ZYLLocatorManager.h"

#include "ZYLBinaryNames.h"
#include "ZYLBindParameters.h"
#include "ZYLLinkTraces.h"
#include "ZYLNameServices.h"
#include "ZYLObject.h"
#include "ZYLSymbolicLink.h"
#include "ZYLTrace.h"

namespace {
// Parallel lists: position n of gLocators belongs to position n of gTypes, so an append or a
// removal must touch both. Both are null until the first locator is made, and again after
// RemoveAllLocators.
ZYLListValZYLBaseUnknown_var* gLocators = nullptr;
ZYLListValZYLUnicodeString* gTypes = nullptr;

void LocatorManagerTrace(const char* iText) {
  ZYLTrace* trace = ZYLLinkDebugTrace();
  if (trace && trace->IsActive()) trace->TraPrint(0, "%s", iText);
}
}  // namespace

int ZYLLocatorManager::Find(const ZYLUnicodeString& iType) { return gTypes ? gTypes->Locate(iType) : 0; }

int ZYLLocatorManager::AddLocator(const ZYLUnicodeString& iType) {
  if (int position = Find(iType)) return position;
  if (iType.IsEmpty()) return 0;
  // The handle takes over the new object's reference, so a type that has no ZYLILocate leaves
  // neither an object nor an entry behind.
  const ZYLILocate_var locate(static_cast<ZYLBaseUnknown*>(new ZYLObject(iType.ConvertToChar(), nullptr)), ZYLAdopt);
  if (!locate) return 0;
  if (!gLocators) {
    gLocators = new ZYLListValZYLBaseUnknown_var;
    gTypes = new ZYLListValZYLUnicodeString;
  }
  gLocators->Append(ZYLBaseUnknown_var(locate.Get()));
  gTypes->Append(iType);
  return gLocators->Size();
}

bool ZYLLocatorManager::RemoveLocator(const ZYLUnicodeString& iType) {
  int position = Find(iType);
  if (!position) return false;
  // Find answers 0 while the lists are null, so both exist once a position was found.
  gLocators->RemovePosition(position);
  gTypes->RemovePosition(position);
  return true;
}

void ZYLLocatorManager::RemoveAllLocators() {
  delete gLocators;
  delete gTypes;
  gLocators = nullptr;
  gTypes = nullptr;
}

ZYLILocate* ZYLLocatorManager::Create(const ZYLUnicodeString& iType) {
  int position = AddLocator(iType);
  if (!position) return nullptr;
  ZYLILocate* out = nullptr;
  if (ZYLBaseUnknown* object = (*gLocators)[position].Get())
    object->QueryInterface(IID_ZYLILocate, reinterpret_cast<void**>(&out));
  return out;
}

ZYLBaseUnknown* ZYLLocatorManager::ScanSessionSymbols(const _SEQUENCE_octet& iIdentifier,
                                                      const _SEQUENCE_octet& iHint, const char* iInterfaceName) {
  // The name looked up carries the identifier and the hint alone, with the relative name and the
  // locator type left empty.
  _SEQUENCE_octet name = ZYLAssembleName_B(iIdentifier, _SEQUENCE_octet(), _SEQUENCE_octet(), iHint);
  if (name.length() == 0 || !iInterfaceName) return nullptr;
  ZYLSymbolicLink* link = ZYLSymbolicLink::find(name);
  ZYLBaseUnknown* pointed = link ? link->GetPointedObject() : nullptr;
  if (!pointed) return nullptr;
  ZYLBaseUnknown* out = nullptr;
  if (FAILED(pointed->QueryInterface(iInterfaceName, reinterpret_cast<void**>(&out)))) return nullptr;
  return out;
}

void ZYLLocatorManager::AddObjectSymbolToSymbolsList(ZYLBaseUnknown* iObject) {
  if (iObject) ZYLSymbolicLink::create(iObject);
}

ZYLBaseUnknown* ZYLLocatorManager::Bind(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet& iLocatorType,
                                        const _SEQUENCE_octet& iHint, ZYLIBindParameters* iParameters,
                                        const char* iInterfaceName) {
  LocatorManagerTrace("\n> ZYLLocatorManager::Bind <");
  const ZYLIBindParameters_var parameters = ZYLParametersOrDefaults(iParameters);
  const int32_t searchOrderOnly = parameters ? parameters->Get(SearchOrderOnly) : 0;
  // A SearchOrderOnly value of -1 skips the session's links; with another value, or without
  // parameters, they are searched before a locator is made.
  if (searchOrderOnly != -1)
    if (ZYLBaseUnknown* found = ScanSessionSymbols(iIdentifier, iHint, iInterfaceName)) return found;
  if (iLocatorType.length() == 0) return nullptr;
  int position = AddLocator(SequenceToUnicode(iLocatorType));
  if (!position) return nullptr;
  // The registry may change while the locator works: hold it.
  ZYLILocate_var locate((*gLocators)[position].Get());
  if (!locate) return nullptr;
  ZYLBaseUnknown* result = locate->Seek(iIdentifier, iLocatorType, iHint, nullptr, iParameters, iInterfaceName);
  // An object found through an identifier of at most one byte is returned without being recorded
  // as a link.
  if (result && iIdentifier.length() > 1) AddObjectSymbolToSymbolsList(result);
  return result;
}
