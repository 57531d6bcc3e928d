// The compound container of a document in the product tree (late type
// "ZYLCompoundCont"): a node "Applications" whose children are the
// applicative containers that have something to show, name themselves (a
// first identificator that is not empty) and are none of the seven
// technical container types. A "ZYLSimListCont" shows when one of its
// navigable features has no integer "all_type" or one other than 3 and 4;
// any other container when one of its navigable members is of a class other
// than "List" and "ZYLCatalogManager".
//
// GetChildren answers a new list (the caller deletes it), null when no
// container is shown. Lifetime: an extension without data.
#ifndef ZYLCompoundNavigation_h
#define ZYLCompoundNavigation_h

#include "ZYLIStorageInterfaces.h"

class ZYLCompoundNavigation : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // ZYLIPrdNavigContainer: the interface the children are navigated by.
  ZYLUnicodeString GetNavigInterfaceName();
  ZYLListValZYLUnicodeString* GetIdentificators();
  ZYLListValZYLBaseUnknown_var* GetChildren();
};

#endif
