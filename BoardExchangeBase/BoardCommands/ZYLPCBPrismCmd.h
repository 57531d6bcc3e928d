// The pad command of boards and zones: the part modeler's pad command,
// whose end gives the board or zone being edited the pad the user drew.
// When the command goes (whatever way it ended) and the selection holds
// exactly one pad lying under the edited product, a board or zone without
// pad takes that pad as its shape (ZYLPCBAssociatePrism): the holes and
// pockets of its part get their board extensions, the pad is coloured
// (the board green, a zone by its type) and, for "PLACE_KEEPOUT" and
// "OTHER_OUTLINE", its limits are tied to the zone's heights (the board
// modeler's ZYLPcbTieZoneHeights, then the limits' own lengths in the
// heights). The board context is set in every case.
//
// Failures: an error raised during the association never leaves the
// destructor: an error of the platform's class is traced on
// "BOARDEXCHANGE2" and shown as the board commands show caught errors,
// any other is traced; the association then counts as failed (E_FAIL).
#ifndef ZYLPCBPrismCmd_h
#define ZYLPCBPrismCmd_h

#include "ZYLPCBCommandSupport.h"

#include "ZYLIPcbObject.h"
#include "ZYLMOSketchBasedShapes.h"
#include "ZYLPrtCreatePrismCom.h"

class ZYLPCBPrismCmd : public ZYLPrtCreatePadCom {
  ZYLDeclareClass;

 public:
  ZYLPCBPrismCmd();
  ~ZYLPCBPrismCmd() override;
  ZYLPCBPrismCmd(const ZYLPCBPrismCmd&) = delete;
  ZYLPCBPrismCmd& operator=(const ZYLPCBPrismCmd&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const override;
};

// The new command (the dictionary's creation function under "ZYLPCBPrismCmd").
ZYLBaseUnknown* fctCreateZYLPCBPrismCmd();

// The association of the current selection's pad with the edited board or
// zone (see above); errors pass through. S_OK when it ran to its end or
// stopped on a case it refuses (traced).
HRESULT ZYLPCBAssociatePrism();

#endif
