// Services that create operation and user-feature startups. Each answers a
// new reference (or null) and traces its refusals on "SpecError": a type the
// container's type factory already knows, a supertype name without startup,
// a failed creation or query.
#ifndef ZYLSpecOperationServices_h
#define ZYLSpecOperationServices_h

#include "ZYLISpecObject.h"
#include "ZYLISpecUF.h"

class ZYLFeatContainer;

// A new operation startup deriving from iSuperType, else from the startup
// of type iSuperTypeName found for the container (FindStartUp).
ZYLISpecOperation* CreateOperation(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                   ZYLFeatContainer* iContainer, const ZYLUnicodeString& iSuperTypeName,
                                   const ZYLISpecOperation_var& iSuperType);
// A new user-feature startup holding iOperation as its component
// "Operation", its parameters initialised from iArguments and its operation
// launched. Null when the supertype is an operation, when the new startup
// answers no ZYLISpecUF (it is removed), and when both the parameter step
// and the launch fail (the startup is then physically removed).
ZYLISpecUF* CreateUserFeature(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                              ZYLFeatContainer* iContainer, const ZYLISpecOperation_var& iOperation,
                              ZYLListValZYLISpecArgument_var* iArguments, const ZYLUnicodeString& iSuperTypeName,
                              const ZYLISpecObject_var& iSuperType);

#endif
