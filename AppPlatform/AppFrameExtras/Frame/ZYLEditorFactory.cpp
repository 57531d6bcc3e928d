/*
 * Answers whether an editor name is handled and makes the editor, both through hooks a subclass
 * fills in. Support looks only at EditorName and Create only at NewEditor, so Create does not
 * check that the name was supported.
 */
#include "ZYLEditorFactory.h"

#include "ZYLEditor.h"
#include "ZYLMetaClass.h"

#include <cstring>

ZYLImplementClass(ZYLEditorFactory, ZYLExtensionAdapter, ZYLDataExtension, "ZYLEditorManager", "AppFrameExtras");

ZYLEditorFactory::ZYLEditorFactory() = default;
ZYLEditorFactory::~ZYLEditorFactory() = default;
ZYLEditorFactory::ZYLEditorFactory(const ZYLEditorFactory& iOther) : ZYLExtensionAdapter(iOther) {}
ZYLEditorFactory& ZYLEditorFactory::operator=(const ZYLEditorFactory&) { return *this; }

const char* ZYLEditorFactory::EditorName() const { return nullptr; }
ZYLEditor* ZYLEditorFactory::NewEditor() { return nullptr; }

ZYLBoolean ZYLEditorFactory::Support(const ZYLUnicodeString& iName) {
  const char* name = EditorName();
  return name && iName.Std() == name ? 1 : 0;
}

ZYLBaseUnknown* ZYLEditorFactory::Create(const ZYLUnicodeString& iInterfaceName) {
  // Adopts the creation reference, so it is given back on each way out; on success the caller
  // keeps the one from QueryInterface.
  ZYLHandler<ZYLEditor> editor(NewEditor(), ZYLAdopt);
  if (!editor) return nullptr;
  void* found = nullptr;
  if (FAILED(editor->QueryInterface(iInterfaceName.ConvertToChar(), &found))) return nullptr;
  return static_cast<ZYLBaseUnknown*>(found);
}
