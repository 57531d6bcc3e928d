// The board creation command: the edited product (a product document) or
// the document's root product (a part document) becomes a board through
// the board factory, is named after it ("_BOARD" after the part's name, or
// the instance "BOARD"), and the document's board context is set. When
// the document holds pads, one becomes the board's shape: the pad
// preselected in the edited product, else one the user picks ("PadSelect").
//
// Chart: "Begin" runs CreateBoard and ends (no pad), or goes on to
// "Continue" (AssoPadBehaviour, a pad preselected) or to "PadSelect"
// (AssoPadBehaviourwithChoice once the pad agent is valued).
//
// Failures: a target that is already a board (or, in a part document, a
// zone) is refused with "ERR_1001" titled "ERR_0001"; an error the factory
// raises is traced and shown (ZYLPCBShowCaughtError), other errors go
// through. CreateBoard answers TRUE in every handled case, so the chart
// goes on. A picked pad of another product is refused ("NoAdhesion") and
// picked again.
//
// Lifetime: the command holds its pad agent and its last message box; its
// destructor lets both go and sets the current board context again.
#ifndef ZYLPCBCreateBoardCmd_h
#define ZYLPCBCreateBoardCmd_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLIProduct.h"
#include "ZYLISpecObject.h"
#include "ZYLMOSketchBasedShapes.h"
#include "ZYLPCBCommandSupport.h"
#include "ZYLStateCommand.h"

class ZYLPCBCreateBoardCmd : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPCBCreateBoardCmd();
  ~ZYLPCBCreateBoardCmd() override;
  ZYLPCBCreateBoardCmd(const ZYLPCBCreateBoardCmd&) = delete;
  ZYLPCBCreateBoardCmd& operator=(const ZYLPCBCreateBoardCmd&) = delete;

  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  // The pads of the current document; in a part document the root product
  // is kept in the product member.
  int IsTherePad(void* iData);
  ZYLBoolean CreateBoard(void* iData);
  ZYLBoolean AssoPadBehaviour(void* iData);
  ZYLBoolean AssoPadBehaviourwithChoice(void* iData);
  int IsItAGoodPad(ZYLPathElement iPath);
  void AssoPadAndBehaviour(ZYLISpecObject_var iProduct, ZYLMOPad_var iPad);

  ZYLFeatureImportAgent* GetPadAgent() const { return _padAgent; }
  ZYLDlgNotify* GetMessageBox() const { return _messageBox; }

 private:
  void MakeBoard();

  ZYLFeatureImportAgent* _padAgent = nullptr;
  ZYLDlgNotify* _messageBox = nullptr;
  ZYLIProduct_var _product;
};

// The exported creation function, entered in the dictionary under the class name.
ZYLBaseUnknown* fctCreateZYLPCBCreateBoardCmd();

#endif
