// The part errors: ZYLPrtInternalError for an unexpected failure,
// ZYLPrtInputError for unusable input and, below it, one input-error kind
// per family of features (a clause catching ZYLPrtInputError catches them
// all). Messages live in the catalog "ZYLPrtErrorMsg" (ZYLPrtErrorCatalog);
// each class's table gives identifier and key only, the n-th key being the
// class's prefix followed by n ("PrtFilletInp10"), the identifier the
// message number written in hexadecimal digit by digit (0x20010 for the
// tenth). Raise sites pair identifiers and keys freely; the key selects the
// message:
//     ZYLRaise(new ZYLPrtLimitInputError(0x20002, "PrtLimitInp2", ZYLPrtErrorCatalog), __FILE__, __LINE__);
// Errors are counted objects; Throw hands the raiser's reference to the
// catching context. The classes add no data to the platform's errors.
#ifndef ZYLPrtErrors_h
#define ZYLPrtErrors_h

#include "ZYLError.h"

// The message catalog of the part errors.
extern const char* const ZYLPrtErrorCatalog;

// Generic bad input of any feature: "PrtInp1" to "PrtInp6".
class ZYLPrtInputError : public ZYLInputError {
  ZYLDeclareError(ZYLPrtInputError, ZYLInputError);
};

// Unexpected failure: "PrtInt1" to "PrtInt6".
class ZYLPrtInternalError : public ZYLInternalError {
  ZYLDeclareError(ZYLPrtInternalError, ZYLInternalError);
};

// Sketch input of sketch-based features: "PrtSketchInp1" to "PrtSketchInp7".
class ZYLPrtSketchInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtSketchInputError, ZYLPrtInputError);
};

// Profile input: "PrtProfileInp1" to "PrtProfileInp3".
class ZYLPrtProfileInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtProfileInputError, ZYLPrtInputError);
};

// Centre-curve input: "PrtCtrCrvInp1" to "PrtCtrCrvInp2".
class ZYLPrtCtrCrvInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtCtrCrvInputError, ZYLPrtInputError);
};

// Limits of sketch-based features: "PrtLimitInp1" to "PrtLimitInp8".
class ZYLPrtLimitInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtLimitInputError, ZYLPrtInputError);
};

// Pad and pocket: "PrtPrismInp1" to "PrtPrismInp5".
class ZYLPrtPrismInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtPrismInputError, ZYLPrtInputError);
};

// Shaft and groove: "PrtRevolInp1" to "PrtRevolInp4".
class ZYLPrtRevolInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtRevolInputError, ZYLPrtInputError);
};

// Shell: "PrtShellInp1" to "PrtShellInp3".
class ZYLPrtShellInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtShellInputError, ZYLPrtInputError);
};

// Thickness: "PrtThicknessInp1" to "PrtThicknessInp2".
class ZYLPrtThicknessInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtThicknessInputError, ZYLPrtInputError);
};

// Trim between bodies: "PrtTrimInp1" to "PrtTrimInp4".
class ZYLPrtTrimInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtTrimInputError, ZYLPrtInputError);
};

// Edge, face-face, tritangent and variable fillets: "PrtFilletInp1" to "PrtFilletInp16".
class ZYLPrtFilletInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtFilletInputError, ZYLPrtInputError);
};

// Patterns: "PrtPattInp1" to "PrtPattInp6".
class ZYLPrtPatternInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtPatternInputError, ZYLPrtInputError);
};

// Holes: "PrtHoleInp1" to "PrtHoleInp7".
class ZYLPrtHoleInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtHoleInputError, ZYLPrtInputError);
};

// Rib and slot: "PrtSweepInp1" to "PrtSweepInp6".
class ZYLPrtSweepInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtSweepInputError, ZYLPrtInputError);
};

// Contextual (dress-up) features: "PrtContextuelInp1" to "PrtContextuelInp2".
class ZYLPrtContextuelInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtContextuelInputError, ZYLPrtInputError);
};

// Draft: "PrtDraftInp1" to "PrtDraftInp1".
class ZYLPrtDraftInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtDraftInputError, ZYLPrtInputError);
};

// Thick surface: "PrtOffsetInp1" to "PrtOffsetInp1".
class ZYLPrtOffsetInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtOffsetInputError, ZYLPrtInputError);
};

// Close surface: "PrtCloseInp1" to "PrtCloseInp1".
class ZYLPrtCloseInputError : public ZYLPrtInputError {
  ZYLDeclareError(ZYLPrtCloseInputError, ZYLPrtInputError);
};

#endif
