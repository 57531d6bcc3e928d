// Trace channel of the schema store ("OMSDMDebug", standard output) and its
// error hook. The channel is made on first use and lives with the process.
// Nothing here throws: callers trace, then return their empty result.
#ifndef ZYLSDMTrace_h
#define ZYLSDMTrace_h

class ZYLTrace;

// The store's channel, made on first call.
ZYLTrace* ZYLSDMDebug();

// Error hook of the working form: takes the operation and a message and
// does nothing; the caller carries on and returns its empty result.
void AC_Raise_Exception(const char* iLocation, const char* iMessage);

#endif
