// The debugging hook that hands selected features and feature containers to
// the platform's debug registry (ZYLDebugPointers.h): ZYLSpecAddPointerForDebug,
// called when a startup is made (mode 0) and when a feature is read (mode 1).
//
// It acts only while the channel "SpecPurify" is on. The objects it keeps are
// chosen by environment variables, each read once (ZYLSpecDebugPointerReread
// reads them again): "ZYLSpecDbg_ObjectType", "ZYLSpecDbg_ObjectIntf" and
// "ZYLSpecDbg_ObjectName" select features made (mode 0);
// "ZYLSpecDbg_Load_ObjectType", "ZYLSpecDbg_Load_ObjectIntf" and
// "ZYLSpecDbg_Load_ObjectName" features read (mode 1); "ZYLSpecDbg_ContType",
// "ZYLSpecDbg_ContIntf" and "ZYLSpecDbg_ContDocName" feature containers. An
// object is kept when every variable set for it matches: its class name, an
// interface it answers, and its name (a feature's name; the file name of a
// container's document, or of the session's current document when it has
// none). A kept object is traced on "SpecPurify" with the filters set, the
// call stack goes to the standard error stream, every output stream is
// flushed, and the object is registered (50, 50).
//
// Failures: a null object, or one that matches nothing, answers 0; nothing
// throws. The registry takes no reference on the object.
#ifndef ZYLSpecDebugPointer_h
#define ZYLSpecDebugPointer_h

class ZYLBaseUnknown;

// 1 when the object was registered, else 0.
unsigned char ZYLSpecAddPointerForDebug(ZYLBaseUnknown* iObject, int iMode);
// Reads the nine variables again (tests).
void ZYLSpecDebugPointerReread();

#endif
