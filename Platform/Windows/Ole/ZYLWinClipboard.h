// The in-process clipboard: registered format names and one current data
// object, with a change event that replaces the clipboard viewer window.
//
// Layout: a table of registered names (ids from 0xC000 up, one stable id per
// name for the life of the process) and the current data object, on which
// the clipboard holds one reference.
// Lifetime: the current object is released when replaced, flushed or when
// ZYLWinResetClipboard runs (test clean-up).
// Failures: null arguments answer 0 or E_INVALIDARG; an empty clipboard
// answers E_FAIL with a null object. Used from one thread.
#ifndef ZYLWinClipboard_h
#define ZYLWinClipboard_h

#include "ZYLWinOle.h"

// The id of a format name (the same id for the same name); 0 for null/empty.
uint32_t RegisterClipboardFormatA(const char* iName);

// Places a data object (or nothing) on the clipboard; raises the change event.
HRESULT OleSetClipboard(IDataObject* iData);
// The current data object with one reference for the caller.
HRESULT OleGetClipboard(IDataObject** oData);
// Lets the clipboard's data object go (the clipboard becomes empty).
HRESULT OleFlushClipboard();
// S_OK when the object is the clipboard's current one, S_FALSE otherwise.
HRESULT OleIsCurrentClipboard(IDataObject* iData);

// Change event: called after every change of the clipboard's content.
using ZYLClipboardListener = void (*)(void* iClientData);
int ZYLWinAddClipboardListener(ZYLClipboardListener iListener, void* iClientData);
void ZYLWinRemoveClipboardListener(int iCookie);
// Drops the current object (no event): for test clean-up.
void ZYLWinResetClipboard();

#endif
