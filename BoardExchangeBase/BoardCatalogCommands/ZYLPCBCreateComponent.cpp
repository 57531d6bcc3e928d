/*
 * Turns a product into an electrical component with a pad, driven by a dialogue chart. BuildGraph
 * surveys the document first, and the two numbers it obtains, _kind and _padState, decide which
 * states and transitions exist; conditions and actions on those transitions then do the work.
 * MakeComponent and an accepted pick change the same numbers while the chart runs, and
 * cb_Error_Activation reads them to choose its message, so its place in the chart matters.
 * GoodPartOrNot has to run before IsTherePad, because it stores the document that IsTherePad
 * reads.
 */
#include "ZYLPCBCreateComponent.h"
#include "ZYLPcbCatalogCommand.h"

#include "ZYLApplicationFrame.h"
#include "ZYLBoardServices.h"
#include "ZYLDocument.h"
#include "ZYLIPcbObject.h"
#include "ZYLMOMechanical.h"
#include "ZYLMfBRep.h"
#include "ZYLPCBPadLink.h"
#include "ZYLPcbObjectImpl.h"
#include "ZYLProductServices.h"

#include <string>

ZYLImplementClassNoCreate(ZYLPCBCreateComponent, ZYLStateCommand, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLPCBImplementCommandCreator(ZYLPCBCreateComponent);

namespace {

constexpr const char* kComponentCommandName = "ZYLPCBCreateComponent";
constexpr const char* kCatalogMessages = "ZYLPCBCatalog";
constexpr const char* kComponentContext = "COMPONENTEXISTING";
constexpr ZYLDlgEngBehavior kComponentPadBehaviour = 8390724;
constexpr int kComponentAgentMode = 3;
constexpr ZYLDlgStyle kErrorBoxStyle = 135266816;
constexpr ZYLDlgStyle kWarningBoxStyle = 135266304;
constexpr ZYLDlgStyle kInformationBoxStyle = 0;
constexpr ZYLDlgStyle kNoAdhesionStyle = 135266304;

ZYLUnicodeString CatalogText(const char* iKey) { return BuildMessZYLUni(iKey, kCatalogMessages); }

// The document's first root as a product (a new reference adopted).
ZYLIProduct_var DocumentRootProduct(ZYLBaseUnknown* iDocument) {
  // A null pointer, or an object that is no ZYLDocument, casts to null and gives a null product,
  // which callers test for.
  auto* document = dynamic_cast<ZYLDocument*>(iDocument);
  return document ? ZYLIProduct_var(PrdGiveDocRootProduct(document), ZYLAdopt) : ZYLIProduct_var();
}

}  // namespace

ZYLPCBCreateComponent::ZYLPCBCreateComponent() : ZYLStateCommand(kComponentCommandName, 0, ZYLCommandModeExclusive) {
  ZYLPCBCmdTrace(0, "<-> ZYLPCBCreateComponent::ZYLPCBCreateComponent");
  // A refused pick leaves the chart waiting for another; an end ends it.
  SetActionVeto(1);
  SetRepeatMode(0);
}

ZYLPCBCreateComponent::~ZYLPCBCreateComponent() {
  ZYLPCBCmdTrace(0, "<-> ZYLPCBCreateComponent::~ZYLPCBCreateComponent");
  if (_packageDialog) _packageDialog->RequestDelayedDestruction();
  _packageDialog = nullptr;
  ZYLPCBSetBoardContext(kComponentContext);
  ZYLPCBReleaseBox(_errorBox);
  ZYLPCBReleaseBox(_messageBox);
  if (_padAgent) _padAgent->RequestDelayedDestruction();
  _padAgent = nullptr;
  for (ZYLDialogAgent** agent : {&_openAgent, &_closeWindowsAgent, &_closeAgent, &_warningAgent}) {
    if (*agent) (*agent)->RequestDelayedDestruction();
    *agent = nullptr;
  }
  _product = NULL_var;
}

// Level 0 is this command's own name; higher levels go to the base class shifted by one, so level
// 1 here is level 0 there.
const char* ZYLPCBCreateComponent::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return kComponentCommandName;
  return ZYLStateCommand::GetResourceFilename(iLevel - 1);
}

void ZYLPCBCreateComponent::BuildGraph() {
  ZYLPCBCmdTrace(1, "-> ZYLPCBCreateComponent::BuildGraph");
  ZYLDialogState* start = GetInitialState("etatyy");
  // Also fills _document, and for kind 2 _oldPartName, which the steps below rely on.
  _kind = GoodPartOrNot();
  ZYLPCBCmdTrace(0, "HavingProp: " + std::to_string(_kind));
  if (_kind == 0) {
    AddTransition(start, nullptr, nullptr, Action(&ZYLPCBCreateComponent::cb_Error_Activation));
    return;
  }
  // The selection is looked at only when the product has a pad at all. With two pads and none
  // selected, for example, the state is 0; with one of them as the single selected path it is 1.
  if (IsTherePad() == 0) {
    _padState = -1;
  } else {
    _padState = ZYLPCBPathHasPad(ZYLPCBSingleSelectedPath()) ? 1 : 0;
  }
  ZYLPCBCmdTrace(0, "Padselected: " + std::to_string(_padState));
  ZYLDialogState* pick = nullptr;
  // The pick state and its agent exist for pad state 0 only; elsewhere pick stays null, so a
  // transition may use it only under that same test.
  if (_padState == 0) {
    _padAgent = new ZYLFeatureImportAgent("Pad", ZYLMOPad::ClassName(), kComponentPadBehaviour, MfNoFeaturization);
    pick = AddDialogState(BuildName("PadSelect"));
    pick->AddDialogAgent(_padAgent);
  }
  // For an existing component the message comes first and the pad work after it, so with pad state
  // 0 the user reads "ERR_PAD2" before picking. In the kind 2 chart below the message comes last.
  if (_kind == 1) {
    if (_padState == 1) {
      ZYLDialogState* next = AddDialogState("Etatxx");
      AddTransition(start, next, nullptr, Action(&ZYLPCBCreateComponent::cb_Error_Activation));
      AddTransition(next, nullptr, nullptr, Action(&ZYLPCBCreateComponent::AssoPadBehaviour));
    } else if (_padState == 0) {
      AddTransition(start, pick, nullptr, Action(&ZYLPCBCreateComponent::cb_Error_Activation));
      AddTransition(pick, nullptr, IsOutputSetCondition(_padAgent),
                    Action(&ZYLPCBCreateComponent::AssoPadBehaviourwithChoice));
    } else {
      AddTransition(start, nullptr, nullptr, Action(&ZYLPCBCreateComponent::cb_Error_Activation));
    }
    return;
  }

  // Not yet a component: the package dialog first.
  _packageDialog = new ZYLPackagedlg;
  // The dialog starts from the current part number, which GoodPartOrNot stored before it returned
  // 2.
  _packageDialog->SetThePartNumber(_oldPartName);
  _packageDialog->SetVisibility(ZYLDlgShow);
  _openAgent = new ZYLDialogAgent("Open", 0, kComponentAgentMode);
  _openAgent->AcceptOnNotify(_packageDialog, _packageDialog->GetDiaOKNotification());
  _closeWindowsAgent = new ZYLDialogAgent("Close Windows", 0, kComponentAgentMode);
  _closeWindowsAgent->AcceptOnNotify(_packageDialog, _packageDialog->GetWindCloseNotification());
  _closeAgent = new ZYLDialogAgent("Close", 0, kComponentAgentMode);
  _closeAgent->AcceptOnNotify(_packageDialog, _packageDialog->GetDiaCANCELNotification());
  // The start state waits for three events at once: OK, the window close and CANCEL, each with an
  // agent of its own so that the transitions can tell them apart.
  for (ZYLDialogAgent* agent : {_openAgent, _closeWindowsAgent, _closeAgent}) start->AddDialogAgent(agent);

  ZYLDialogState* error = AddDialogState("Error");
  // Without a main window there is no error box; the callbacks therefore test _errorBox before
  // they use it.
  if (ZYLDialog* window = ZYLPCBMainWindow()) {
    _errorBox = new ZYLDlgNotify(window, "Err0", kErrorBoxStyle);
    _errorBox->SetTitle(CatalogText("Warning1.title").Std());
    _errorBox->SetText(CatalogText("ERR_OUV1").Std());
    _errorBox->SetVisibility(ZYLDlgHide);
  }
  _warningAgent = new ZYLDialogAgent("OpenWarningBOX", 0, kComponentAgentMode);
  if (_errorBox) _warningAgent->AcceptOnNotify(_errorBox, _errorBox->GetNfyOKNotification());
  error->AddDialogAgent(_warningAgent);
  ZYLDialogState* message = AddDialogState("Message");

  ZYLStateCondition* opened = IsOutputSetCondition(_openAgent);
  // GivingComportment is a condition that also does the work: when it returns true, the component
  // has been made, so the transitions using it need no action for that.
  ZYLStateCondition* made = AndCondition(opened, Condition(&ZYLPCBCreateComponent::GivingComportment));
  if (_padState == 1) {
    ZYLDialogState* selected = AddDialogState("PadSelected0");
    AddTransition(start, selected, made);
    AddTransition(selected, message, nullptr, Action(&ZYLPCBCreateComponent::AssoPadBehaviour));
  } else if (_padState == 0) {
    AddTransition(start, pick, made);
    AddTransition(pick, message, IsOutputSetCondition(_padAgent),
                  Action(&ZYLPCBCreateComponent::AssoPadBehaviourwithChoice));
  } else {
    AddTransition(start, message, made);
  }
  // The pad paths and the path without pad meet in this state, so cb_Error_Activation sees _kind
  // and _padState as the steps before it left them.
  AddTransition(message, nullptr, nullptr, Action(&ZYLPCBCreateComponent::cb_Error_Activation));
  // The opposite of the condition made: OK was pressed but the texts were refused.
  // GivingComportment refuses before it changes anything, so evaluating it again for the same
  // blank text has no effect on the product.
  AddTransition(start, error,
                AndCondition(IsOutputSetCondition(_openAgent), NotCondition(&ZYLPCBCreateComponent::GivingComportment)),
                Action(&ZYLPCBCreateComponent::cb_Error));
  AddTransition(error, start, IsOutputSetCondition(_warningAgent), Action(&ZYLPCBCreateComponent::cb_Error2));
  AddTransition(start, nullptr, IsOutputSetCondition(_closeWindowsAgent),
                Action(&ZYLPCBCreateComponent::cb_Exit_Activation));
  AddTransition(start, nullptr, IsOutputSetCondition(_closeAgent), Action(&ZYLPCBCreateComponent::cb_Exit_Activation));
  ZYLPCBCmdTrace(1, "<- ZYLPCBCreateComponent::BuildGraph");
}

int ZYLPCBCreateComponent::GoodPartOrNot() {
  const ZYLPCBBusyCursor busy;
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  _document = editor ? editor->GetDocument() : nullptr;
  if (!_document) return 0;
  ZYLPCBOpenParameterCatalog(_document, "ZYLPCBCreateComponent::GoodPartOrNot");
  // A product being edited takes precedence; the active part is considered only when there is
  // none. The type is read from the reference, while the pad is looked for on the edited product
  // itself.
  if (const ZYLIProduct_var edited = ZYLPCBEditedProduct(); edited) {
    const ZYLIProduct_var reference = ZYLPcbReferenceOf(edited);
    if (ZYLPCBClassType(reference.Get()) == ZYLPcbComponentType)
      return PadAndBehaviour(ZYLISpecObject_var(edited)) ? 1 : 0;
    _oldPartName = reference->GetPartNumber();
    ZYLPCBCmdTrace(0, "OldPartName: " + _oldPartName.Std());
    return 2;
  }
  if (!ZYLPCBActiveElement(ZYLMOPart::ClassId())) return 0;
  const ZYLIProduct_var root = DocumentRootProduct(_document);
  if (!root) return 0;
  if (ZYLPCBClassType(root.Get()) == ZYLPcbComponentType) {
    const ZYLIProduct_var last = ZYLPCBLastRootProduct(_document);
    // Only a last root product that has a pad gives 0; when none is found, the component counts as
    // one without pad and the kind is 1.
    return last && !PadAndBehaviour(ZYLISpecObject_var(last)) ? 0 : 1;
  }
  _oldPartName = root->GetPartNumber();
  ZYLPCBCmdTrace(0, "OldPartName: " + _oldPartName.Std());
  return 2;
}

// The result is the reverse of what a pad test suggests: 1 means that no pad was found, 0 that the
// object has one already.
unsigned char ZYLPCBCreateComponent::PadAndBehaviour(ZYLISpecObject_var iObject) {
  if (!ZYLPCBHasPad(iObject)) return 1;
  ZYLPCBCmdTrace(2, "==========> Deja pris ");
  return 0;
}

// Returns the number of pads, 0 also without a document or an edited product. For a part document
// it also stores in _product the product that the pad actions work on later.
int ZYLPCBCreateComponent::IsTherePad() {
  if (!_document) return 0;
  if (ZYLPCBIsPartDocument(_document)) {
    _product = ZYLPCBLastRootProduct(_document);
    return ZYLPCBCountPads(_product);
  }
  const ZYLIProduct_var edited = ZYLPCBEditedProduct();
  return edited ? ZYLPCBCountPads(ZYLPcbReferenceOf(edited)) : 0;
}

// Returns 0 for a text that is empty or holds only spaces and tabs, otherwise 1: " \t" gives 0, "
// A1" gives 1. The text is not trimmed, so leading blanks stay in what the caller uses.
unsigned char ZYLPCBCreateComponent::VerifyPackage(ZYLUnicodeString iText) {
  return iText.Std().find_first_not_of(" \t") == std::string::npos ? 0 : 1;
}

int ZYLPCBCreateComponent::IsItAGoodPad(ZYLPathElement iPath) { return ZYLPCBIsItAGoodPad(&iPath); }

void ZYLPCBCreateComponent::AssoPadAndBehaviour(ZYLISpecObject_var iObject, ZYLMOPad_var iPad) {
  ZYLPCBAssoPadAndBehaviour(iObject, iPad, ZYLPCBPadDress::LinkOnly);
}

// Makes iReference the component. iFactoryProduct only supplies the factory; if it offers none,
// AddComponent is skipped but the attributes and the part number are still set.
void ZYLPCBCreateComponent::MakeComponent(const ZYLIProduct_var& iFactoryProduct, const ZYLIProduct_var& iReference,
                                          const ZYLUnicodeString& iLabel, ZYLUnicodeString& ioPartNumber) {
  ZYLIPcbFactory_var factory(iFactoryProduct);
  ZYLIProduct_var component = iReference;
  // Runs before SetPartNumber below, so the factory is given the part number the product had until
  // now.
  if (factory) factory->AddComponent(iReference->GetPartNumber(), component);
  ZYLPcbSetText(iReference.Get(), "ElecStatus", "UNPLACED", ZYLPCBErrorChannel);
  ZYLPcbSetText(iReference.Get(), "ElecPackageNumber", iLabel.Std().c_str(), ZYLPCBErrorChannel);
  iReference->SetPartNumber(ioPartNumber);
  // From here on cb_Error_Activation picks one of the pad messages instead of "ERR_OUV3".
  _kind = 1;
}

ZYLBoolean ZYLPCBCreateComponent::GivingComportment(void*) {
  ZYLUnicodeString label;
  ZYLUnicodeString partNumber;
  if (_packageDialog) {
    _packageDialog->GetLabelPackage(label);
    _packageDialog->GetThePartNumber(partNumber);
  }
  ZYLPCBCmdTrace(0, "Label Package selected : " + label.Std());
  ZYLPCBCmdTrace(0, "Part Number selected : " + partNumber.Std());
  // Both texts are checked before the document is touched. Without a dialog they are still empty,
  // so that case is refused here as well.
  if (!VerifyPackage(label) || !VerifyPackage(partNumber)) return ZYLFalse;
  const ZYLIProduct_var root = ZYLPCBLastRootProduct(_document);
  if (const ZYLIProduct_var edited = ZYLPCBEditedProduct(); edited) {
    // For an edited product the factory comes from the document's last root product and the
    // component is the edited product's reference; in the part branch below one product plays both
    // roles.
    if (root) MakeComponent(root, ZYLPcbReferenceOf(edited), label, partNumber);
  } else if (ZYLPCBActiveElement(ZYLMOPart::ClassId())) {
    if (const ZYLIProduct_var product = DocumentRootProduct(_document); product) {
      MakeComponent(product, product, label, partNumber);
      if (ZYLISpecObject_var feature(product); feature) feature->Update(nullptr);
    }
  }
  // True means that the texts were accepted, not that a component exists: if no product was found,
  // _kind stays 2 and the closing message is "ERR_OUV3".
  return ZYLTrue;
}

ZYLBoolean ZYLPCBCreateComponent::AssoPadBehaviour(void*) {
  return ZYLPCBAssoPreselectedPad(_product, ZYLPCBPadDress::LinkOnly);
}

ZYLBoolean ZYLPCBCreateComponent::AssoPadBehaviourwithChoice(void*) {
  const ZYLPCBPickResult picked =
      ZYLPCBAssoPickedPad(_padAgent, _product, ZYLPCBPadDress::LinkOnly, _messageBox, "Erreur3", kNoAdhesionStyle);
  // A refused pick leaves _padState at 0 and returns false, which together with the action veto
  // set in the constructor keeps the pick state waiting.
  if (picked == ZYLPCBPickRefused) return ZYLFalse;
  // In the kind 2 chart the closing message follows the pick, so it now reads "ERR_PAD1" rather
  // than asking for a pad with "ERR_PAD2".
  _padState = 1;
  return ZYLTrue;
}

ZYLBoolean ZYLPCBCreateComponent::cb_Error(void*) {
  if (_errorBox) _errorBox->Display(CatalogText("ERR_OUV1").Std(), CatalogText("Warning1.title").Std());
  return ZYLTrue;
}

ZYLBoolean ZYLPCBCreateComponent::cb_Error2(void*) {
  if (_errorBox) _errorBox->SetVisibility(ZYLDlgHide);
  // Both agents are reset before the chart is back in the start state. Otherwise the OK already
  // received would still satisfy the conditions there, without the user pressing it again.
  if (_warningAgent) _warningAgent->InitializeAcquisition();
  if (_openAgent) _openAgent->InitializeAcquisition();
  return ZYLTrue;
}

ZYLBoolean ZYLPCBCreateComponent::cb_Error_Activation(void*) {
  // A survey with nothing to do, or a component that could not be made.
  const char* key = "ERR_OUV3";
  // Kinds 0 and 2 keep "ERR_OUV3". For kind 1 the pad state decides: -1 gives "ERR_PAD0", 1 gives
  // "ERR_PAD1" and 0 gives "ERR_PAD2". The last two appear as information, the others as warnings.
  if (_kind == 1) key = _padState == -1 ? "ERR_PAD0" : _padState == 1 ? "ERR_PAD1" : "ERR_PAD2";
  const bool information = std::string(key) == "ERR_PAD1" || std::string(key) == "ERR_PAD2";
  ZYLPCBShowBox(_messageBox, information ? "Erreur1" : "Erreur4", information ? kInformationBoxStyle : kWarningBoxStyle,
                CatalogText(key), CatalogText(information ? "Info.title" : "Warning1.title"));
  return ZYLTrue;
}

ZYLBoolean ZYLPCBCreateComponent::cb_Exit_Activation(void*) {
  // The dialog is only hidden here; the destructor asks for its destruction.
  if (_packageDialog) _packageDialog->SetVisibility(ZYLDlgHide);
  return ZYLTrue;
}
