// ZYLPartImportedDitto: an exchange ditto (a group of elements placed by a
// rigid transformation) imported by making each element through the run's
// mapping as if it stood alone (given the ditto's transformation, composed
// with an enclosing ditto's), then moving what was made and declaring it
// to the part interface as datum features: the curves of one element as
// one moved wire body when they chain, bodies as moved copies, other
// geometry moved in place. The ditto itself is no feature. At its end the
// results recorded since the ditto began are cleared (earlier elements of
// the run keep theirs).
//
// Failures: an element the mapping does not map or that is no imported
// element is skipped; an element's ZYLPartError_UnusedEntity is skipped;
// any other error goes on to the caller.
#ifndef ZYLPartImportedDitto_h
#define ZYLPartImportedDitto_h

#include "ZYLPartImportedElement.h"

class ZYLPartImportedDitto : public ZYLPartImportedElement {
  ZYLDeclareClass;

 public:
  ZYLPartImportedDitto();
  ~ZYLPartImportedDitto() override;

  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
  int IsFeaturable() override { return 0; }
};

#endif
