// A feature panel whose OK, Apply and Cancel buttons (and window close)
// reach its command: each press is forwarded with _Send to the command set
// by SetFatherCommand, where the panel-state base takes it. The widgets a
// concrete panel adds are released with it through Adopt (the last adopted
// released first).
//
// Lifetime: the forwarding callbacks are removed by the destructor.
#ifndef ZYLPrtButtonPanel_h
#define ZYLPrtButtonPanel_h

#include "ZYLPrtDialog.h"

#include <vector>

class ZYLPrtButtonPanel : public ZYLPrtDialog {
 public:
  ZYLPrtButtonPanel(const ZYLString& iName, unsigned long iStyle);
  ~ZYLPrtButtonPanel() override;

 protected:
  // Keeps the widget to release it with the panel; answers it.
  template <class W>
  W* Adopt(W* iWidget) {
    _widgets.push_back(iWidget);
    return iWidget;
  }
  // A widget callback removed with the panel.
  void On(ZYLCommand* iWidget, ZYLNotification* iEvent, ZYLCommandMethod iMethod);

 private:
  void Forward(ZYLCommand*, ZYLNotification* iEvent, ZYLCommandClientData);
  std::vector<ZYLCallback> _callbacks;
  std::vector<ZYLDialog*> _widgets;
};

#endif
