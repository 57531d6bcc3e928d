/*
 * Turns the edited product, or the root product when none is edited, into a board and then ties a
 * pad to it if the document has pads. BuildGraph counts the pads first and lays out one of three
 * charts, all starting with CreateBoard. CreateBoard wraps MakeBoard to catch platform errors, and
 * MakeBoard leaves the root product in _product, which the pad actions read afterwards. The order
 * therefore matters: a pad action relies on what the board step stored.
 */
#include "ZYLPCBCreateBoardCmd.h"

#include "ZYLIDescendants.h"
#include "ZYLIPcbObject.h"
#include "ZYLMOMechanical.h"
#include "ZYLMfBRep.h"
#include "ZYLPCBPadLink.h"
#include "ZYLPcbObjectImpl.h"

#include <memory>

ZYLImplementClassNoCreate(ZYLPCBCreateBoardCmd, ZYLStateCommand, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLPCBImplementCommandCreator(ZYLPCBCreateBoardCmd);

namespace {

constexpr const char* kBoardCommandName = "ZYLPCBCreateBoardCmd";
constexpr const char* kRefusalMessage = "ERR_1001";
constexpr const char* kRefusalTitle = "ERR_0001";
constexpr ZYLDlgEngBehavior kPadAgentBehaviour = 0x800844;
constexpr const char* kPartBoardName = "Interactive_Board";
constexpr const char* kProductBoardName = "InteractiveBoard";
constexpr const char* kPartSuffix = "_BOARD";
constexpr const char* kInstanceName = "BOARD";

}  // namespace

ZYLPCBCreateBoardCmd::ZYLPCBCreateBoardCmd() : ZYLStateCommand(kBoardCommandName, 0, ZYLCommandModeExclusive) {
  ZYLPCBCmdTrace(0, "<-> ZYLPCBCreateBoardCmd::ZYLPCBCreateBoardCmd");
  // A refused pick leaves the chart waiting for another.
  SetActionVeto(1);
}

ZYLPCBCreateBoardCmd::~ZYLPCBCreateBoardCmd() {
  ZYLPCBCmdTrace(0, "<-> ZYLPCBCreateBoardCmd::~ZYLPCBCreateBoardCmd");
  ZYLPCBReleaseBox(_messageBox);
  ZYLPCBSetBoardContext();
  if (_padAgent) _padAgent->RequestDelayedDestruction();
  _padAgent = nullptr;
  _product = NULL_var;
}

const char* ZYLPCBCreateBoardCmd::GetResourceFilename(int iLevel) const {
  // Level 0 names this class's own resource file; a higher level goes to the base class less one,
  // so level 1 here is level 0 there.
  if (iLevel <= 0) return kBoardCommandName;
  return ZYLStateCommand::GetResourceFilename(iLevel - 1);
}

void ZYLPCBCreateBoardCmd::BuildGraph() {
  ZYLPCBCmdTrace(1, "-> ZYLPCBCreateBoardCmd::BuildGraph");
  // Counted once, while the chart is built, and the count decides its shape; pads added later do
  // not change it. In a part document the call also fills _product.
  const int pads = IsTherePad(nullptr);
  ZYLDialogState* begin = GetInitialState("Begin");
  if (pads == 0) {
    // A null target state ends the chart, so without pads the command is over after this one
    // action.
    AddTransition(begin, nullptr, nullptr, Action(&ZYLPCBCreateBoardCmd::CreateBoard));
  } else if (ZYLPCBPathHasPad(ZYLPCBSingleSelectedPath())) {
    ZYLDialogState* next = AddDialogState("Continue");
    AddTransition(begin, next, nullptr, Action(&ZYLPCBCreateBoardCmd::CreateBoard));
    AddTransition(next, nullptr, nullptr, Action(&ZYLPCBCreateBoardCmd::AssoPadBehaviour));
  } else {
    // The agent is made only in this branch, so _padAgent stays null in the other two charts and
    // the destructor has to test it.
    _padAgent = new ZYLFeatureImportAgent("Pad", ZYLMOPad::ClassName(), kPadAgentBehaviour, MfNoFeaturization,
                                          nullptr, 0);
    ZYLDialogState* pick = AddDialogState("PadSelect");
    pick->AddDialogAgent(_padAgent);
    AddTransition(begin, pick, nullptr, Action(&ZYLPCBCreateBoardCmd::CreateBoard));
    AddTransition(pick, nullptr, IsOutputSetCondition(_padAgent),
                  Action(&ZYLPCBCreateBoardCmd::AssoPadBehaviourwithChoice));
  }
  ZYLPCBCmdTrace(1, "<- ZYLPCBCreateBoardCmd::BuildGraph");
}

int ZYLPCBCreateBoardCmd::IsTherePad(void*) {
  ZYLBaseUnknown* document = ZYLPCBCurrentDocument();
  if (!document) return 0;
  // A part document is counted from its root product. A product document is counted from the
  // reference of the edited product, and _product is then left for MakeBoard to fill.
  if (ZYLPCBIsPartDocument(document)) {
    const ZYLIProduct_var root = ZYLPCBLastRootProduct(document);
    if (!root) return 0;
    _product = root;
    // The root product's descendants when it lists them, else its part's
    // features.
    if (ZYLIDescendants_var descendants(root); descendants) {
      ZYLListVal<ZYLISpecObject_var> pads;
      descendants->ListChildren(ZYLMOPad::ClassName(), pads);
      return pads.Size();
    }
    return ZYLPCBCountPads(root);
  }
  const ZYLIProduct_var edited = ZYLPCBEditedProduct();
  return edited ? ZYLPCBCountPads(ZYLPcbReferenceOf(edited)) : 0;
}

ZYLBoolean ZYLPCBCreateBoardCmd::CreateBoard(void*) {
  ZYLPCBCmdTrace(1, "-> ZYLPCBCreateBoardCmd::CreateBoard");
  // An error is shown and flushed here and the answer is still ZYLTrue, so a chart with a pad
  // state moves on to it even when the factory raised an error.
  ZYLTry { MakeBoard(); }
  ZYLCatch(ZYLError, e) {
    ZYLPCBShowCaughtError(_messageBox, e, "ZYLPCBCreateBoardCmd:: CreateBoard()");
    e->Flush();
  }
  ZYLEndTry;
  ZYLPCBCmdTrace(1, "<- ZYLPCBCreateBoardCmd::CreateBoard");
  return ZYLTrue;
}

// With an edited product, its reference becomes the board and an instance is named. Without one,
// the root product becomes the board and the active part is renamed. A refusal returns before the
// factory is called, so the product is left as it was.
void ZYLPCBCreateBoardCmd::MakeBoard() {
  const ZYLPCBBusyCursor busy;
  ZYLBaseUnknown* document = ZYLPCBCurrentDocument();
  if (!document) return;
  ZYLPCBOpenParameterCatalog(document, "ZYLPCBCreateBoardCmd::CreateBoard");
  const ZYLIProduct_var edited = ZYLPCBEditedProduct();
  const ZYLIProduct_var reference = edited ? ZYLPcbReferenceOf(edited) : ZYLIProduct_var();
  if (edited && ZYLPCBClassType(reference.Get()) == ZYLPCBBoardType) {
    ZYLPCBShowRefusalKeys(_messageBox, kRefusalMessage, kRefusalTitle);
    return;
  }
  const ZYLIProduct_var root = ZYLPCBLastRootProduct(document);
  // Stored before the remaining checks because AssoPadBehaviour and AssoPadBehaviourwithChoice
  // read it later; in a product document it has not been set until now.
  _product = root;
  if (!root) {
    // Nothing to make a board of, but the document's context is still set.
    ZYLPCBCmdTrace(2, "ZYLPCBCreateBoardCmd::CreateBoard : no root product");
    ZYLPCBSetBoardContext();
    return;
  }
  ZYLIPcbFactory_var factory(root);
  if (!edited) {
    const std::string type = ZYLPCBClassType(root.Get());
    // The root product is refused as a board or as a zone, whereas the edited product above is
    // refused only as a board.
    if (type == ZYLPCBBoardType || type == ZYLPCBZoneType) {
      ZYLPCBShowRefusalKeys(_messageBox, kRefusalMessage, kRefusalTitle);
      return;
    }
    // root is const, so the factory gets a variable of its own and root keeps the product that was
    // found.
    ZYLIProduct_var target = root;
    if (factory) factory->AddBoard(kPartBoardName, target);
    if (!ZYLPCBRenameActivePart(kPartSuffix)) ZYLPCBCmdTrace(2, "ZYLPCBCreateBoardCmd::CreateBoard : no part");
  } else {
    ZYLIProduct_var target = reference;
    if (factory) factory->AddBoard(kProductBoardName, target);
    // The name goes on the instance that stands for the reference, looked up from the root
    // product, not on the reference itself. Finding none is only traced, and the board stays.
    if (!ZYLPcbNameInstance(ZYLPcbInstanceOf(root, reference.Get(), true), kInstanceName))
      ZYLPCBCmdTrace(2, "ZYLPCBCreateBoardCmd::CreateBoard : no instance to name");
  }
  ZYLPCBSetBoardContext();
}

int ZYLPCBCreateBoardCmd::IsItAGoodPad(ZYLPathElement iPath) { return ZYLPCBIsItAGoodPad(&iPath); }

void ZYLPCBCreateBoardCmd::AssoPadAndBehaviour(ZYLISpecObject_var iProduct, ZYLMOPad_var iPad) {
  ZYLPCBAssoPadAndBehaviour(iProduct, iPad, ZYLPCBPadDress::Board);
}

ZYLBoolean ZYLPCBCreateBoardCmd::AssoPadBehaviour(void*) {
  ZYLPCBCmdTrace(1, "-> ZYLPCBCreateBoardCmd::AssoPadBehaviour");
  // CreateBoard has already run on the transition into "Continue", so _product is expected to hold
  // the root product by now.
  return ZYLPCBAssoPreselectedPad(_product, ZYLPCBPadDress::Board);
}

ZYLBoolean ZYLPCBCreateBoardCmd::AssoPadBehaviourwithChoice(void*) {
  ZYLPCBCmdTrace(1, "-> ZYLPCBCreateBoardCmd::AssoPadBehaviourwithChoice");
  // Only a refused pick answers ZYLFalse. Together with the action veto set in the constructor
  // this keeps the chart in "PadSelect"; any other outcome ends the command.
  return ZYLPCBAssoPickedPad(_padAgent, _product, ZYLPCBPadDress::Board, _messageBox, "__", ZYLPCBRefusalStyle) !=
                 ZYLPCBPickRefused
             ? ZYLTrue
             : ZYLFalse;
}
