/*
 * Pairs an identifier text with the environment that can interpret it, and hands both out on
 * request. The text is returned as it was given, without any check.
 */
#include "ZYLDocId.h"

ZYLImplementClassNoCreate(ZYLDocId, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");
ZYLBindInterface(ZYLIDocId, ZYLDocId);

ZYLDocId::ZYLDocId() = default;

ZYLDocId::ZYLDocId(ZYLIDocEnvironment* iEnvironment, const ZYLUnicodeString& iIdentifier)
    : _environment(iEnvironment), _identifier(iIdentifier) {}

ZYLDocId::ZYLDocId(const ZYLDocId& iOther)
    : ZYLBaseUnknown(iOther), _environment(iOther._environment), _identifier(iOther._identifier) {}

ZYLDocId::~ZYLDocId() = default;

HRESULT ZYLDocId::GetDocEnvironment(ZYLIDocEnvironment** oEnvironment) {
  if (!oEnvironment) return E_FAIL;
  *oEnvironment = _environment.Get();
  if (!_environment) return E_FAIL;
  // The caller gets its own reference, separate from the one the identifier keeps.
  _environment->AddRef();
  return S_OK;
}

HRESULT ZYLDocId::GetIdentifier(ZYLUnicodeString& oIdentifier) {
  oIdentifier = _identifier;
  return S_OK;
}
