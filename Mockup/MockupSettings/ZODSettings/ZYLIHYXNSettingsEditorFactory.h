// The factory interface of the viewer's settings editor, as the frame's
// editor manager finds it among the extensions of "ZYLEditorManager" and
// "ZYLEditorManager2": a generic factory with no operation of its own.
// Support(name) tells whether the name is the editor's; Create(interface
// name) makes a new editor seen through that interface (null when the
// editor does not answer it).
#ifndef ZYLIHYXNSettingsEditorFactory_h
#define ZYLIHYXNSettingsEditorFactory_h

#include "ZYLIGenericFactory.h"

class ZYLIHYXNSettingsEditorFactory : public ZYLIGenericFactory {
  ZYLDeclareInterface(ZYLIHYXNSettingsEditorFactory);
};
ZYLDeclareHandler(ZYLIHYXNSettingsEditorFactory);

template <class T>
class TIEZYLIHYXNSettingsEditorFactory : public ZYLTie<ZYLIHYXNSettingsEditorFactory, T> {
 public:
  using ZYLTie<ZYLIHYXNSettingsEditorFactory, T>::ZYLTie;
  ZYLBoolean Support(const ZYLUnicodeString& iName) override { return this->Target()->Support(iName); }
  ZYLBaseUnknown* Create(const ZYLUnicodeString& iInterfaceName) override {
    return this->Target()->Create(iInterfaceName);
  }
};

#endif
