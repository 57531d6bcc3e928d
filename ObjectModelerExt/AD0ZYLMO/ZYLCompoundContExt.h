// The lookup of an applicative container by its user identifier inside a
// document's compound container (late type "ZYLCompoundCont"): the member
// found is loaded on demand before it is answered.
//
// Lifetime: a data extension of the compound container's plug, with no data
// of its own; made on the first query, it dies with the plug.
// Failures: a member that does not load is not answered; no member of that
// identifier gives an empty handler (traced on "DocComposite").
#ifndef ZYLCompoundContExt_h
#define ZYLCompoundContExt_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

class ZYLCompoundContExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLCompoundContExt();
  ~ZYLCompoundContExt() override;

  // ZYLICompoundContainer: the last member container whose user identifier
  // is iUserId and that loads (all of it under partial load, through its
  // storage extension; otherwise through ZYLIPersistStorage::Load with no
  // storage); empty when none.
  ZYLBaseUnknown_var GetApplicativeContainer(const ZYLUnicodeString& iUserId);

 private:
  ZYLCompoundContExt(const ZYLCompoundContExt&) = delete;
  ZYLCompoundContExt& operator=(const ZYLCompoundContExt&) = delete;
};

#endif
