/*
 * The menu radio item adds no behaviour: clicks, state and the notification come from the check
 * item.
 */
#include "ZYLDlgRadioItem.h"

#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLDlgRadioItem, ZYLDlgCheckItem, ZYLImplementation, "ZYLNull", "DialogWidgets");

ZYLDlgRadioItem::ZYLDlgRadioItem(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDlgCheckItem(iFather, iName, iStyle) {}

ZYLDlgRadioItem::~ZYLDlgRadioItem() = default;
