/*
 * Turns identifier texts into identifier objects, and those into document descriptors, keeping one
 * of each per text. Three lists run in parallel: a position found in the texts is also that of the
 * identifier object and of the descriptor, which stays an empty handler until first asked for. An
 * append must therefore go to all three. The locators are a separate list, filled once on demand.
 */
#include "ZYLFileDocEnv.h"

#include "ZYLDocEnvManager.h"
#include "ZYLDocId.h"
#include "ZYLDocIdServices.h"
#include "ZYLDocPathServices.h"
#include "ZYLFileServices.h"
#include "ZYLObject.h"

#include <cstring>
#include <string>

ZYLImplementClass(ZYLFileDocEnv, ZYLBaseUnknown, ZYLDataExtension, "File", "ObjectModelerBase");
ZYLBindInterface(ZYLIDocEnvironment, ZYLFileDocEnv);

ZYLFileDocEnv::ZYLFileDocEnv() = default;

ZYLFileDocEnv::~ZYLFileDocEnv() = default;

// _locatorsMade is left as it is: once the locators have been made, GetDocLocators gives an empty
// list after this call instead of making new ones.
void ZYLFileDocEnv::Clear() {
  _locators.RemoveAll();
  _identifiers.RemoveAll();
  _docIds.RemoveAll();
  _descriptors.RemoveAll();
}

// The locators are the late types "<own type>_..." bound to ZYLIDocLocator,
// in the dictionary's order. Made on first demand: the extended object is
// known only once the dictionary has attached the extension.
void ZYLFileDocEnv::MakeLocators() {
  if (_locatorsMade) return;
  _locatorsMade = true;
  ZYLBaseUnknown* self = GetImpl(0);
  // The underscore is part of the prefix: for "File" it admits "File_StorageName" and refuses a
  // type such as "FileOther".
  std::string prefix = std::string(self && self->IsA() ? self->IsA() : "File") + "_";
  for (const ZYLString& type : ZYLMetaClass::ListOfSupportedClass("ZYLIDocLocator")) {
    const char* name = type.CastToCharPtr();
    if (!name || std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
    _locators.Append(ZYLBaseUnknown_var(ZYLMake<ZYLObject>(name, "ZYLDocLocator").Get()));
  }
}

HRESULT ZYLFileDocEnv::GetName(ZYLUnicodeString& oName) {
  oName = ZYLGetNLSResourceFromKey("DocEnv.Name", "File");
  return S_OK;
}

HRESULT ZYLFileDocEnv::GetDocLocators(ZYLListValZYLBaseUnknown_var& oLocators) {
  MakeLocators();
  oLocators = _locators;
  return S_OK;
}

HRESULT ZYLFileDocEnv::RecoverDocId(const ZYLUnicodeString& iIdentifier, ZYLIDocId** oId) {
  if (!oId) return E_FAIL;
  *oId = nullptr;
  ZYLUnicodeString key = iIdentifier;
  ZYLUnicodeString type = GetFileExtensionName(iIdentifier);
  if (IsCatalogType(type.ConvertToChar()) == S_OK) {
    // Catalogs are identified by their file name alone.
    char folder[ZYLMaxPath];
    char file[ZYLMaxPath];
    if (ZYLSplitPath(iIdentifier.ConvertToChar(), folder, file) != 0) return E_FAIL;
    // Paths such as "/a/x.feat" and "/b/x.feat" thus share the key "x.feat" and get the same
    // identifier object.
    key = ZYLUnicodeString(file);
  }
  // Positions count from 1, so 0 from Locate means that the text is new.
  if (int position = _identifiers.Locate(key)) {
    ZYLBaseUnknown* known = _docIds[position].Get();
    return known ? known->QueryInterface(IID_ZYLIDocId, reinterpret_cast<void**>(oId)) : E_FAIL;
  }
  ZYLIDocEnvironment_var self;
  HRESULT rc = QueryInterface(IID_ZYLIDocEnvironment, reinterpret_cast<void**>(self.Out()));
  if (FAILED(rc) || !self) return FAILED(rc) ? rc : E_FAIL;
  const ZYLHandler<ZYLDocId> id = ZYLMake<ZYLDocId>(self.Get(), key);
  rc = id->QueryInterface(IID_ZYLIDocId, reinterpret_cast<void**>(oId));
  // Recorded only once the caller has its interface; a failed query leaves the three lists at
  // equal length.
  if (SUCCEEDED(rc)) {
    _identifiers.Append(key);
    _docIds.Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(id.Get())));
    _descriptors.Append(ZYLBaseUnknown_var());
  }
  return rc;
}

HRESULT ZYLFileDocEnv::RecoverDocDescriptor(ZYLIDocId* iId, ZYLIDocDescriptor** oDescriptor) {
  if (oDescriptor) *oDescriptor = nullptr;
  if (!iId || !oDescriptor) return E_FAIL;
  ZYLIDocEnvironment_var environment;
  HRESULT rc = iId->GetDocEnvironment(environment.Out());
  if (FAILED(rc) || !environment) return FAILED(rc) ? rc : E_FAIL;
  ZYLBaseUnknown* envObject = environment->GetImpl(0);
  // Tested by kind, not by identity, so an identifier from another environment object of this kind
  // is accepted too.
  if (!envObject || !envObject->IsAKindOf("File")) return E_FAIL;
  ZYLUnicodeString text;
  rc = iId->GetIdentifier(text);
  if (FAILED(rc)) return rc;
  int position = _identifiers.Locate(text);
  // An identifier not met before is adopted under its text, and a later RecoverDocId with that key
  // gives this object back.
  if (!position) {
    _identifiers.Append(text);
    _docIds.Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(iId)));
    _descriptors.Append(ZYLBaseUnknown_var());
    position = _identifiers.Size();
  }
  if (ZYLBaseUnknown* known = _descriptors[position].Get()) {
    rc = known->QueryInterface(IID_ZYLIDocDescriptor, reinterpret_cast<void**>(oDescriptor));
  } else {
    rc = ZYLCreateDocDescriptor(oDescriptor, iId, text, ZYLUnicodeString());
    // A failed creation stores nothing, so the next call tries again.
    if (SUCCEEDED(rc) && *oDescriptor) _descriptors[position] = ZYLBaseUnknown_var(*oDescriptor);
  }
  return rc;
}
