/*
 * Defines the identifiers of the navigation and graph interfaces from one shared pattern, so that
 * they differ only by a small number.
 */
#include "ZYLIGraphInterfaces.h"
#include "ZYLINavigInterfaces.h"

// n must be unique and fit a byte: 10 gives 0x6c1a120a and a final 0x0a.
#define ZYLNavigIID(n) {0x6c1a1200u + (n), 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x07, (n)}}

ZYLDefineInterface(ZYLINavigElement, ZYLNavigIID(1));
ZYLDefineInterface(ZYLINavigContainer, ZYLNavigIID(2));
ZYLDefineInterface(ZYLINavigNodeCtrl, ZYLNavigIID(3));
ZYLDefineInterface(ZYLINavigModify, ZYLNavigIID(4));
ZYLDefineInterface(ZYLINavigElementEvents, ZYLNavigIID(5));
ZYLDefineInterface(ZYLIRedrawEvent, ZYLNavigIID(6));
ZYLDefineInterface(ZYLIGraphNode, ZYLNavigIID(7));
ZYLDefineInterface(ZYLIGraphLink, ZYLNavigIID(8));
ZYLDefineInterface(ZYLIGraphContainer, ZYLNavigIID(9));
ZYLDefineInterface(ZYLIGraphFactory, ZYLNavigIID(10));
