// The link of a pad to a board object's behaviour, as the board and the
// component commands make it: the pad, preselected or picked, becomes the
// shape of the edited product (a product document) or of the document's
// root product (a part document).
//
// ZYLPCBCountPads: the pads of the product's part (members of its
// document's root container answering "ZYLMOPad"); 0 without product.
//
// ZYLPCBHasPad: 1 when the board object (the product's reference product,
// or the object itself when it is no product) has its pad already; 0
// without representation or pad.
//
// ZYLPCBIsItAGoodPad: 1 when the path may give the pad: the current
// editor's UI-active path holds no product (a part document), or the
// path's product is the edited product; else 0 ("Bad Pad" traced).
//
// ZYLPCBAssoPadAndBehaviour: the board object is the product's reference
// product (the product itself when it is no product); without its
// representation, without pad, or when it has a pad already ("==========>
// Deja pris " traced), nothing happens. Otherwise the pad is linked
// (AddRepresentationCmp); with ZYLPCBPadDress::Board and a link made, the
// holes and then the pockets of the board's part get their board
// extension, the pad is coloured (0, 128, 0), a ZYLModifyAttribut is
// dispatched through the pad's model events and the part is updated.
//
// The dress of a linked pad, piece by piece (ZYLPCBAssoPadAndBehaviour's
// board dress is the three in this order, the board colour between):
// ZYLPCBExtendHolesAndPockets gives the holes, then the pockets, of the part
// their board extension; ZYLPCBColourPad colours the pad
// (ZYLPCBColourBoardPad: the board colour (0, 128, 0)); ZYLPCBPadChanged
// dispatches a ZYLModifyAttribut through the pad's model events and updates
// the part. Each does nothing for a missing object.
//
// ZYLPCBAssoPreselectedPad: the one selected path's pad, when exactly one
// object is selected and ZYLPCBIsItAGoodPad accepts it, is linked to the
// edited product, or in a part document to iRoot when the UI-active path's
// leaf-most element answers ZYLISpecObject (FALSE otherwise). TRUE in
// every other case.
//
// ZYLPCBAssoPickedPad: the agent's pick. No pick: ZYLPCBPickNone. The
// pick's product and the edited product both present and the same, or no
// edited product (iRoot then): linked, ZYLPCBPickLinked. Otherwise the
// box (iBoxName, iStyle) shows "ERR_1001" titled "NoAdhesion" of
// "ZYLPCBErrors", held by ioBox; the agent is re-armed; ZYLPCBPickRefused.
#ifndef ZYLPCBPadLink_h
#define ZYLPCBPadLink_h

#include "ZYLDlgNotify.h"
#include "ZYLIProduct.h"
#include "ZYLISpecObject.h"
#include "ZYLMOSketchBasedShapes.h"
#include "ZYLPathElement.h"

class ZYLPathElementAgent;

enum class ZYLPCBPadDress { LinkOnly, Board };
enum ZYLPCBPickResult { ZYLPCBPickNone, ZYLPCBPickLinked, ZYLPCBPickRefused };

int ZYLPCBCountPads(const ZYLIProduct_var& iProduct);
int ZYLPCBHasPad(const ZYLISpecObject_var& iObject);
int ZYLPCBIsItAGoodPad(ZYLPathElement* iPath);
void ZYLPCBAssoPadAndBehaviour(const ZYLISpecObject_var& iProduct, const ZYLMOPad_var& iPad, ZYLPCBPadDress iDress);
void ZYLPCBExtendHolesAndPockets(const ZYLMOPart_var& iPart);
void ZYLPCBColourPad(const ZYLMOPad_var& iPad, unsigned int iRed, unsigned int iGreen, unsigned int iBlue);
void ZYLPCBColourBoardPad(const ZYLMOPad_var& iPad);
void ZYLPCBPadChanged(const ZYLMOPad_var& iPad, const ZYLMOPart_var& iPart);
int ZYLPCBAssoPreselectedPad(const ZYLIProduct_var& iRoot, ZYLPCBPadDress iDress);
ZYLPCBPickResult ZYLPCBAssoPickedPad(ZYLPathElementAgent* iAgent, const ZYLIProduct_var& iRoot, ZYLPCBPadDress iDress,
                                     ZYLDlgNotify*& ioBox, const char* iBoxName, ZYLDlgStyle iStyle);
// 1 when the path holds a pad.
int ZYLPCBPathHasPad(ZYLPathElement* iPath);

#endif
