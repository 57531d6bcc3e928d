/*
 * Defines the identifiers of four interfaces, told apart by a number that goes into both first
 * field and last byte.
 */
#include "ZYLIUndoInterfaces.h"
#include "ZYLIUUIDManager.h"

#define ZYLOMUndoIID(n) {0x6c1a1200u + (n), 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x06, (n)}}

ZYLDefineInterface(ZYLIUndoTransaction, ZYLOMUndoIID(1));
ZYLDefineInterface(ZYLIBeforeUndoRedo, ZYLOMUndoIID(2));
ZYLDefineInterface(ZYLIDocEvents, ZYLOMUndoIID(3));
ZYLDefineInterface(ZYLIUUIDManager, ZYLOMUndoIID(4));
