// A radio item of a menu: a check item whose items of one group the caller
// keeps exclusive; its change notification is the check item's.
#ifndef ZYLDlgRadioItem_h
#define ZYLDlgRadioItem_h

#include "ZYLDlgWidgets.h"

class ZYLDlgRadioItem : public ZYLDlgCheckItem {
  ZYLDeclareClass;

 public:
  ZYLDlgRadioItem(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDlgRadioItem() override;
};

#endif
