/*
 * Passes the arrow's geometry and mode to the base primitive and keeps the two options itself, so
 * they play no part in the base's construction.
 */
#include "ZYLStFixedArrowGP.h"

#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLStFixedArrowGP, ZYL3DFixedArrowGP, ZYLImplementation, "ZYLNull", "ArrowReps");

ZYLStFixedArrowGP::ZYLStFixedArrowGP(const ZYLMathPointf& iOrigin, const ZYLMathVectorf& iDirection, int iLength,
                                     int iHeadSize, int iMode, int iFirstOption, int iSecondOption)
    : ZYL3DFixedArrowGP(iOrigin, iDirection, iLength, iHeadSize, iMode), _first(iFirstOption), _second(iSecondOption) {}

ZYLStFixedArrowGP::~ZYLStFixedArrowGP() = default;
