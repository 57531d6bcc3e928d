// A fixed-size arrow primitive (screen-sized, whatever the zoom) with the
// two display options of the handles' highlights (stored).
#ifndef ZYLStFixedArrowGP_h
#define ZYLStFixedArrowGP_h

#include "ZYLReps.h"

class ZYLStFixedArrowGP : public ZYL3DFixedArrowGP {
  ZYLDeclareClass;

 public:
  ZYLStFixedArrowGP(const ZYLMathPointf& iOrigin, const ZYLMathVectorf& iDirection, int iLength, int iHeadSize,
                    int iMode, int iFirstOption, int iSecondOption);
  ~ZYLStFixedArrowGP() override;
  int GetFirstOption() const { return _first; }
  int GetSecondOption() const { return _second; }

 private:
  int _first;
  int _second;
};

#endif
