// The scripting objects of the operations between bodies: the base
// ZYLMmBooleanFeatureExt (late type "BooleanOperation", ZYLMOBooleanShape)
// gives the operand body (the operation's second operand) as its ZYLMOBody;
// ZYLMmAddExt, ZYLMmAssembleExt, ZYLMmIntersectExt and ZYLMmRemoveExt answer
// the interface of their kind and add nothing. Name, parent and items are
// the scripting base's. No journal.
#ifndef ZYLMmBooleanFeatureExt_h
#define ZYLMmBooleanFeatureExt_h

#include "ZYLMOBodyShapes.h"
#include "ZYLScripting.h"

class ZYLMmBooleanFeatureExt : public ZYLBaseObject {
  ZYLDeclareClass;

 public:
  ZYLMmBooleanFeatureExt();
  ~ZYLMmBooleanFeatureExt() override;
  // E_FAIL without an operand or when it answers no ZYLMOBody (output
  // untouched then).
  virtual HRESULT get_Body(ZYLMOBody** oBody);
};

#define ZYLMmBooleanKindDeclare(Cls)   \
  class Cls : public ZYLMmBooleanFeatureExt { \
    ZYLDeclareClass;                   \
                                       \
   public:                             \
    Cls();                             \
    ~Cls() override;                   \
  }
ZYLMmBooleanKindDeclare(ZYLMmAddExt);
ZYLMmBooleanKindDeclare(ZYLMmAssembleExt);
ZYLMmBooleanKindDeclare(ZYLMmIntersectExt);
ZYLMmBooleanKindDeclare(ZYLMmRemoveExt);
#undef ZYLMmBooleanKindDeclare

#endif
