// Edition of an object on double-click: ZYLIEdit answers the command that
// edits it. The adapter ZYLExtIEdit gives the defaults a feature type's edit
// extension overrides: Activate answers no command, there is no in-panel
// editor and no panel item.
//
// Lifetime: the command Activate answers is new; the frame starts it (and
// owns it then).
#ifndef ZYLIEdit_h
#define ZYLIEdit_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLString.h"

class ZYLCommand;
class ZYLDialog;
class ZYLPathElement;

class ZYLIEdit : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIEdit);

 public:
  virtual ZYLCommand* Activate(ZYLPathElement* iPath) = 0;
  virtual ZYLBaseUnknown* GetInPanelEditor() = 0;
  virtual ZYLDialog* GetPanelItem(ZYLDialog* iFather, const ZYLString& iName) = 0;
};
ZYLDeclareHandler(ZYLIEdit);
template <class T>
class TIEZYLIEdit : public ZYLTie<ZYLIEdit, T> {
 public:
  using ZYLTie<ZYLIEdit, T>::ZYLTie;
  ZYLCommand* Activate(ZYLPathElement* iPath) override { return this->Target()->Activate(iPath); }
  ZYLBaseUnknown* GetInPanelEditor() override { return this->Target()->GetInPanelEditor(); }
  ZYLDialog* GetPanelItem(ZYLDialog* iFather, const ZYLString& iName) override {
    return this->Target()->GetPanelItem(iFather, iName);
  }
};

class ZYLExtIEdit : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLExtIEdit();
  ~ZYLExtIEdit() override;
  virtual ZYLCommand* Activate(ZYLPathElement* iPath);
  virtual ZYLBaseUnknown* GetInPanelEditor();
  virtual ZYLDialog* GetPanelItem(ZYLDialog* iFather, const ZYLString& iName);
};

// A double-click on the path's leaf: its ZYLIEdit command, started by the
// engine when it is a state command; null when the leaf has no edition.
ZYLCommand* ZYLEditObject(ZYLPathElement* iPath);

#endif
