// The component creation command: the edited product (a product document)
// or the document's root product (a part document) becomes an electrical
// component the component catalog can hold, and gets its pad.
//
// The survey (GoodPartOrNot) gives the kind: 0 nothing to do (no product or
// part, or a component with a pad already), 1 a component without pad, 2
// not yet a component. Kind 2 asks a package label and a part number in
// the package dialog (ZYLPackagedlg); on OK, GivingComportment makes the
// component ("ElecStatus" "UNPLACED", "ElecPackageNumber" the label, the
// new part number), or refuses a blank label or part number with the error
// box "ERR_OUV1", whose OK goes back to the dialog. Then the pad: the one
// preselected (pad state 1) is linked, or one the user picks (pad state 0,
// a pick of another product refused with "ERR_1001"), or there is none
// (pad state -1). The closing message (cb_Error_Activation) says what
// happened: "ERR_OUV3" nothing to do (also when no component could be
// made), "ERR_PAD0" no pad, "ERR_PAD1" the preselected pad, "ERR_PAD2" a
// pad to pick.
//
// Lifetime: the command holds its dialog, boxes and agents; its destructor
// lets them go and sets the current board context with
// "COMPONENTEXISTING".
#ifndef ZYLPCBCreateComponent_h
#define ZYLPCBCreateComponent_h

#include "ZYLFeatureImportAgent.h"
#include "ZYLIProduct.h"
#include "ZYLISpecObject.h"
#include "ZYLMOSketchBasedShapes.h"
#include "ZYLPCBCommandSupport.h"
#include "ZYLPackagedlg.h"
#include "ZYLStateCommand.h"

class ZYLPCBCreateComponent : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPCBCreateComponent();
  ~ZYLPCBCreateComponent() override;
  ZYLPCBCreateComponent(const ZYLPCBCreateComponent&) = delete;
  ZYLPCBCreateComponent& operator=(const ZYLPCBCreateComponent&) = delete;

  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  int GoodPartOrNot();
  int IsTherePad();
  unsigned char PadAndBehaviour(ZYLISpecObject_var iObject);
  unsigned char VerifyPackage(ZYLUnicodeString iText);
  int IsItAGoodPad(ZYLPathElement iPath);
  void AssoPadAndBehaviour(ZYLISpecObject_var iObject, ZYLMOPad_var iPad);

  ZYLBoolean GivingComportment(void* iData);
  ZYLBoolean AssoPadBehaviour(void* iData);
  ZYLBoolean AssoPadBehaviourwithChoice(void* iData);
  ZYLBoolean cb_Error(void* iData);
  ZYLBoolean cb_Error2(void* iData);
  ZYLBoolean cb_Error_Activation(void* iData);
  ZYLBoolean cb_Exit_Activation(void* iData);

  int GetKind() const { return _kind; }
  int GetPadState() const { return _padState; }
  ZYLPackagedlg* GetPackageDialog() const { return _packageDialog; }
  ZYLDlgNotify* GetErrorBox() const { return _errorBox; }

 private:
  void MakeComponent(const ZYLIProduct_var& iFactoryProduct, const ZYLIProduct_var& iReference,
                     const ZYLUnicodeString& iLabel, ZYLUnicodeString& ioPartNumber);

  ZYLBaseUnknown* _document = nullptr;  // the current editor's (not held)
  int _kind = -1;
  int _padState = -1;
  ZYLUnicodeString _oldPartName;
  ZYLIProduct_var _product;
  ZYLPackagedlg* _packageDialog = nullptr;
  ZYLDlgNotify* _errorBox = nullptr;
  ZYLDlgNotify* _messageBox = nullptr;
  ZYLFeatureImportAgent* _padAgent = nullptr;
  ZYLDialogAgent* _openAgent = nullptr;
  ZYLDialogAgent* _closeWindowsAgent = nullptr;
  ZYLDialogAgent* _closeAgent = nullptr;
  ZYLDialogAgent* _warningAgent = nullptr;
};

// The exported creation function, entered in the dictionary under the class name.
ZYLBaseUnknown* fctCreateZYLPCBCreateComponent();

#endif
