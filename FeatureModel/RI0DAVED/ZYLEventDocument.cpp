/*
 * Binds the document event extension to its interface and, during static initialisation, gives the
 * dictionary one meta object per event name, each with a creation function that returns null.
 */
#include "ZYLEventDocument.h"

#include "ZYLIUndoInterfaces.h"
#include "ZYLMetaClass.h"

ZYLImplementClass(ZYLEventDocument, ZYLExtensionAdapter, ZYLDataExtension, "ZYLDocument", "FeatureModeler");
ZYLBindInterface(ZYLIDocEvents, ZYLEventDocument);

namespace {
// The event classes in the dictionary, for their names only.
[[maybe_unused]] const bool g_eventClassesKnown = [] {
// Expanded once per name in the list, so a name added there is registered here too.
#define ZYLEventDocumentRegister(Name)                                                                      \
  fct_RetrieveMetaObject(ZYLEventDocumentEvt##Name##Evt::ClassName(), ZYLImplementation,                  \
                         ZYLNotification::MetaObject(), "ZYLNull", "FeatureModeler")                      \
      ->SetCreateItself(&ZYLEventDocumentEvt##Name##Evt::CreateItself);
  ZYLEventDocumentNames(ZYLEventDocumentRegister)
#undef ZYLEventDocumentRegister
  return true;
}();
}  // namespace
