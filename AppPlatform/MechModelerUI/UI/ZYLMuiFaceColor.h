// Forced face colours: a B-rep access that designates faces answers
// ZYLIFaceForceColor (an extension of the access class), through which a
// command colours those faces for as long as it shows something on them.
// SetColor gives each face of the access the colour (components clamped to
// 0..255; a later call replaces it); ResetColor gives each its normal
// colour back. The colours are kept per face for the display, which reads
// them back with ZYLMuiForcedColor.
//
// Lifetime: the colours are the process's, keyed by face; a face whose
// colour is never reset keeps its entry until ZYLMuiResetForcedColors.
// Failures: an access without faces answers E_FAIL and changes nothing.
#ifndef ZYLMuiFaceColor_h
#define ZYLMuiFaceColor_h

#include "ZYLBaseUnknown.h"

class ZYLCell;

class ZYLMuiFaceColor : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLMuiFaceColor();
  ~ZYLMuiFaceColor() override;
  HRESULT SetColor(int iRed, int iGreen, int iBlue);
  HRESULT ResetColor();
};

// 1 and the colour when the face has a forced colour, else 0.
int ZYLMuiForcedColor(const ZYLCell* iFace, int oRGB[3]);
// How many faces have a forced colour.
int ZYLMuiForcedColorCount();
void ZYLMuiResetForcedColors();

#endif
