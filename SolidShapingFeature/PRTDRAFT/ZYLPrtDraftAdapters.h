// The draft's implementation object (ZYLIPrtImplement on "Draft") and the
// adapters it makes: the ancestry is the supports in order, then the
// pulling-direction, neutral and parting elements that are set; the B-rep
// inputs the supports, then those of the three elements that are
// B-rep features; the favourite input the first support; paste as
// the shell's (ZYLPrtPasteOnSurface). The other answers are the default
// adapters'. Lifetime: the adapters live with their implementation object.
#ifndef ZYLPrtDraftAdapters_h
#define ZYLPrtDraftAdapters_h

#include "ZYLPrtFeatureImpl.h"

class ZYLPrtDraftImpl : public ZYLPrtFeatureImpl {
  ZYLDeclareClass;

 public:
  void Init() override;
};

#endif
