/*
 * Resolves binary names inside a model document; listing and printable names yield nothing here.
 * GetObject_B goes from the document to its root container, to that container's entity and to the
 * entity's model, which turns the number in the name into an element. The element's plug then
 * supplies the next naming context, so a long name is consumed one number at a time. No state is
 * kept between calls.
 */
#include "ZYLMONamingContextForDoc.h"

#include "ZYLDocument.h"
#include "ZYLILinkableObject.h"
#include "ZYLMOBinaryNames.h"
#include "ZYLMOEntity.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLObjectModelerTrace.h"

ZYLImplementClass(ZYLMONamingContextForDoc, ZYLExtensionAdapter, ZYLDataExtension, ZYLMOModelDocumentType,
                  ZYLMOFramework);
ZYLBindInterface(ZYLINamingContext, ZYLMONamingContextForDoc);

ZYLMONamingContextForDoc::ZYLMONamingContextForDoc() { ZYLMOOpenLinkTrace(); }
ZYLMONamingContextForDoc::~ZYLMONamingContextForDoc() = default;

ZYLBaseUnknown* ZYLMONamingContextForDoc::GetObject(const ZYLUnicodeString&, const char*, ZYLIBindParameters*) {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLMONamingContextForDoc::GetObjectFromPrintableName");
  return nullptr;
}

_SEQUENCE_ZYLBaseUnknown_ptr* ZYLMONamingContextForDoc::ListNamedObjects(const char*) {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLMONamingContextForDoc::ListNamedObjects");
  return new _SEQUENCE_ZYLBaseUnknown_ptr;
}

HRESULT ZYLMONamingContextForDoc::ListNamedObjectsHere(const char*, _SEQUENCE_ZYLBaseUnknown_ptr&) {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLMONamingContextForDoc::ListNamedObjectsHere");
  return 0;
}

_SEQUENCE_octet ZYLMONamingContextForDoc::GetRelativeName_B(ZYLBaseUnknown*, const char*) { return {}; }

ZYLBaseUnknown* ZYLMONamingContextForDoc::GetObject_B(const _SEQUENCE_octet& iName, const char* iInterfaceName,
                                                      ZYLIBindParameters* iParameters) {
  const ZYLMONameDepth depth;
  // The length is tested before the first octet is read, so an empty name is refused without being
  // indexed.
  if (!depth.Allowed() || iName.length() < ZYLMONumberNameLength || iName[0] != ZYLMONameKindNumber) return nullptr;
  auto* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
  if (!document) return nullptr;
  ZYLBaseUnknown_var root(document->GetRootContainer(ZYLIContainer::ClassName()), ZYLAdopt);
  ZYLMOEntity* entity = root ? GetZYLMOEntity(root) : nullptr;
  ZYLMOModel* model = entity ? entity->IsOfModel() : nullptr;
  if (!model) return nullptr;
  // The number starts at offset 1, just after the kind octet.
  ZYLMOEntity* designated = model->DecodeNumele(static_cast<int32_t>(ZYLMOReadNumber(iName, 1)));
  ZYLMOPlug* plug = designated ? designated->GetPlug() : nullptr;
  ZYLINamingContext_var context(plug);
  if (!context) return nullptr;
  if (iName.length() == ZYLMONumberNameLength) {
    // The local holder drops its own reference on return, so this extra one is what the caller
    // receives.
    context->AddRef();
    return context.Get();
  }
  // With the 5-octet number form, a 12-octet name leaves 7 octets for the element's own context.
  // The depth object above stays alive during this nested call.
  return context->GetObject_B(ZYLMONameRest(iName, ZYLMONumberNameLength), iInterfaceName, iParameters);
}
