/*
 * Registers the sub-menu interface and binds it to the adapter, whose defaulted destructor leaves
 * _menu alone, so a derived class must delete its own chain.
 */
#include "ZYLIContextualSubMenu.h"

#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLIContextualSubMenu,
                   {0x7a5e1c42, 0x2b19, 0x4d6e, {0x93, 0x0a, 0x51, 0xc7, 0x2e, 0x84, 0x16, 0x3f}});
ZYLImplementClass(ZYLExtIContextualSubMenu, ZYLBaseUnknown, ZYLDataExtension, "ZYLNull", "AppFrame");
ZYLBindInterface(ZYLIContextualSubMenu, ZYLExtIContextualSubMenu);

ZYLExtIContextualSubMenu::ZYLExtIContextualSubMenu() = default;
ZYLExtIContextualSubMenu::~ZYLExtIContextualSubMenu() = default;
