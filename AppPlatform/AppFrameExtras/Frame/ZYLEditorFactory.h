// Base class of editor factories: extensions of the editor manager, each
// making the editor of one name. A subclass names its editor (EditorName)
// and makes it (NewEditor); Support and Create follow from them:
// - Support(name): 1 when the name equals the editor name exactly, else 0;
// - Create(interface name): a new editor seen through the interface of that
//   name (a reference for the caller), or null when the editor does not
//   answer it (the editor is then freed) or no editor was made.
//
// Lifetime: the factory keeps no reference to the editors it makes.
#ifndef ZYLEditorFactory_h
#define ZYLEditorFactory_h

#include "ZYLExtensionAdapter.h"
#include "ZYLUnicodeString.h"

class ZYLEditor;

class ZYLEditorFactory : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLEditorFactory();
  ~ZYLEditorFactory() override;

  virtual ZYLBoolean Support(const ZYLUnicodeString& iName);
  virtual ZYLBaseUnknown* Create(const ZYLUnicodeString& iInterfaceName);

 protected:
  ZYLEditorFactory(const ZYLEditorFactory&);
  ZYLEditorFactory& operator=(const ZYLEditorFactory&);
  // The name of the editor this factory makes; the base names none, so that
  // it supports no name.
  virtual const char* EditorName() const;
  // A new editor with count 1 for the caller; the base makes none.
  virtual ZYLEditor* NewEditor();
};

#endif
