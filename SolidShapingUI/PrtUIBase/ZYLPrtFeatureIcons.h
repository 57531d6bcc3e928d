// The icons the feature tree shows for fillets, holes and patterns:
// extensions of their late types answering ZYLIIcon. GetIconName sets the
// icon's name by the feature's kind and answers 1, leaving the name as it
// is for a feature of another kind; SetIconName is refused (E_FAIL).
//
//   ZYLPrtFilletIcon    edge fillet: "I_FilletVarCub" (variable radius) or
//                       "I_Fillet"; face fillet "I_FilletFaceFace";
//                       tritangent fillet "I_FilletRemoveFace"
//   ZYLPrtHoleIcone     "I_Hole"; "I_HoleThread" for a threaded hole while
//                       the hole-thread switch is on
//   ZYLPrtPatternIcone  "I_RectangularPattern", "I_CircularPattern",
//                       "I_UserPattern"
#ifndef ZYLPrtFeatureIcons_h
#define ZYLPrtFeatureIcons_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

#define ZYLPrtDeclareFeatureIcon(Cls)                      \
  class Cls : public ZYLBaseUnknown {                      \
    ZYLDeclareClass;                                       \
                                                           \
   public:                                                 \
    Cls();                                                 \
    ~Cls() override;                                       \
    int GetIconName(ZYLUnicodeString& ioName);             \
    HRESULT SetIconName(const ZYLUnicodeString& iName);    \
  }

ZYLPrtDeclareFeatureIcon(ZYLPrtFilletIcon);
ZYLPrtDeclareFeatureIcon(ZYLPrtHoleIcone);
ZYLPrtDeclareFeatureIcon(ZYLPrtPatternIcone);

#endif
