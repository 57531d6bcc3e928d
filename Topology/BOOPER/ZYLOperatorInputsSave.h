// The debug hooks of the operator's operations: the inputs of an
// operation saved by the library's dump implementation.
//
// Role: an operation names itself; when a debug recorder of that name
// exists (ZYLCX_NKRN::GetDebug was asked for it) and the installed dump
// implementation is the library's (ZYLCX_NKRNImpl), the operation's name
// becomes the platform's current operator name (the dump is named after
// it) and its inputs are saved with an empty text and no one-line dumper.
// Otherwise nothing happens: the hook never changes what the operation
// does.
// Layout: free functions, no state of their own.
// Lifetime: the objects are only read during the call.
// Failures: none raised; null objects are passed on as the save takes
// them (a null first object saves nothing), a body without a concrete
// body is passed as null.
#ifndef ZYLOperatorInputsSave_h
#define ZYLOperatorInputsSave_h

#include <vector>

class ZYLBody;
class ZYLKRNObject;

// The two-object save: first, second (may be null).
void ZYLOperatorSaveInputs(const char* name, ZYLKRNObject* first, ZYLKRNObject* second);
void ZYLOperatorSaveInputs(const char* name, ZYLBody* first, ZYLBody* second);
// The array save: the objects in order (nulls dropped).
void ZYLOperatorSaveInputs(const char* name, const std::vector<ZYLBody*>& bodies);

#endif
