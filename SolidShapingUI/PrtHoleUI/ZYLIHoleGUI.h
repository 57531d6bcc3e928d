// The editors of a hole's type dimensions in the hole panel, answered by the
// hole (ZYLPrtHoleGUIExt). In slot order: BuildTypeFrame builds, in the
// frame given, the labels and editors of the hole's current type;
// RemoveTypeFrame detaches and frees those it built (whatever the type is
// now); SubscribeTypeParms subscribes the panel, with the callback given, to
// the value changes of the parameters those editors show;
// UnsubscribeTypeParms removes those subscriptions.
#ifndef ZYLIHoleGUI_h
#define ZYLIHoleGUI_h

#include "ZYLCallbackManager.h"
#include "ZYLDictionary.h"

class ZYLDialog;
class ZYLDlgFrame;
class ZYLEventSubscriber;

class ZYLIHoleGUI : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIHoleGUI);

 public:
  virtual void BuildTypeFrame(ZYLDlgFrame* iFrame, ZYLDialog* iPanel) = 0;
  virtual void RemoveTypeFrame() = 0;
  virtual void SubscribeTypeParms(ZYLEventSubscriber* iPanel, ZYLSubscriberMethod iCallback) = 0;
  virtual void UnsubscribeTypeParms(ZYLEventSubscriber* iPanel) = 0;
};
ZYLDeclareHandler(ZYLIHoleGUI);

template <class T>
class TIEZYLIHoleGUI : public ZYLTie<ZYLIHoleGUI, T> {
 public:
  using ZYLTie<ZYLIHoleGUI, T>::ZYLTie;
  void BuildTypeFrame(ZYLDlgFrame* iFrame, ZYLDialog* iPanel) override { this->Target()->BuildTypeFrame(iFrame, iPanel); }
  void RemoveTypeFrame() override { this->Target()->RemoveTypeFrame(); }
  void SubscribeTypeParms(ZYLEventSubscriber* iPanel, ZYLSubscriberMethod iCallback) override {
    this->Target()->SubscribeTypeParms(iPanel, iCallback);
  }
  void UnsubscribeTypeParms(ZYLEventSubscriber* iPanel) override { this->Target()->UnsubscribeTypeParms(iPanel); }
};

#endif
