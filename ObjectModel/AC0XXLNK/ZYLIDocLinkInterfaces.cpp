/*
 * Gives the document-link interfaces their identifiers, built from one shared pattern.
 */
#include "ZYLIDocLinkInterfaces.h"

// The number enters the first field and the last byte: 3 gives 0x6c1a1103 and 3. Each interface
// needs its own.
#define ZYLOMDocLinkIID(n) {0x6c1a1100u + (n), 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x05, (n)}}

ZYLDefineInterface(ZYLIBindParameters, ZYLOMDocLinkIID(1));
ZYLDefineInterface(ZYLIDocId, ZYLOMDocLinkIID(2));
ZYLDefineInterface(ZYLIDocLink, ZYLOMDocLinkIID(3));
ZYLDefineInterface(ZYLIDocDescriptor, ZYLOMDocLinkIID(4));
ZYLDefineInterface(ZYLIDocEnvironment, ZYLOMDocLinkIID(5));
ZYLDefineInterface(ZYLIDocLocator, ZYLOMDocLinkIID(6));
ZYLDefineInterface(ZYLIConfigureDocLocator, ZYLOMDocLinkIID(7));
ZYLDefineInterface(ZYLILocate, ZYLOMDocLinkIID(8));
