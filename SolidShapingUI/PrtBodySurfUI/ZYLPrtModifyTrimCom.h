// The trim modify command: edits the face lists of a trim between bodies
// or of a remove lump. The user clicks the faces-to-remove or the
// faces-to-keep list of the trim panel (ZYLPrtCreateTrimPanel), then picks
// faces on the trim's shape, which is the plain union of its operands
// while the command runs (ZYLITrim::Union; the six face lists are no
// inputs meanwhile). A picked face is classified against the operands
// (CheckSelectedFace): a face of an operand, or of the union with one
// ancestor in one operand, is stored relative to that operand; one the
// union cut into several pieces is stored with a neighbour of the other
// operand that touches the meant piece only ("...2" lists); one made of
// faces of both operands, or of no operand, is refused ("PrtTrimInp3",
// "PrtTrimInp2"). A face stored before is taken out of its list instead.
// Each change goes into the trim (ZYLITrim), the panel's lists and, while
// a macro is recorded, the journal ("AddFaceToRemove", "AddFaceToRemove2",
// "AddFaceToKeep", "AddFaceToKeep2" and their "Withdraw..." forms on
// ZYLMOTrim).
//
// While it runs the stored faces are coloured (remove 255,0,255; keep
// 0,255,255; by an adjacent face 255,0,225 and 0,225,255) and the faces of
// the union made of both operands are red (only when an operand has at
// most 20 faces). Opening it withdraws the stored faces no operand holds
// any more and says so once ("PrtTrimInp1"). OK or Apply makes the face
// lists inputs again and takes the colours off; Cancel before OK does the
// same.
//
// Types: 0 trim, 1 remove lump, 2 a feature edited without second operand
// (the remove-lump form). Creation flag 1 under a creation command, 0
// editing.
//
// Lifetime: the command owns its panel and agents (delayed destruction)
// and holds the trim. Errors of the platform met in its steps are shown in
// its error panel; the trim's input errors are shown, never raised.
#ifndef ZYLPrtModifyTrimCom_h
#define ZYLPrtModifyTrimCom_h

#include "ZYLISpecObject.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPathElementAgent.h"
#include "ZYLPrtCreateTrimPanel.h"
#include "ZYLPrtModifyCmd.h"

// The trim's scripting interface name.
inline constexpr const char* ZYLMOTrimName = "ZYLMOTrim";

class ZYLPrtModifyTrimCom : public ZYLPrtModifyCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtModifyTrimCom(int iComType, int iType);
  ~ZYLPrtModifyTrimCom() override;
  ZYLPrtModifyTrimCom(const ZYLPrtModifyTrimCom&) = delete;
  ZYLPrtModifyTrimCom& operator=(const ZYLPrtModifyTrimCom&) = delete;

  void SetTrim(const ZYLISpecObject_var& iTrim) { _trim = iTrim; }
  ZYLISpecObject_var GiveMyFeature() override { return _trim; }
  ZYLDlgDialog* GiveMyPanel() override { return _panel; }
  void BuildGraph() override;
  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  const char* GetResourceFilename(int iLevel = 0) const override;
  ZYLBoolean OkAction(void* iData) override;
  ZYLBoolean ApplyAction(void* iData) override;

  void Initialize();
  ZYLBoolean AddFace(void* iData);
  int AlreadyDefinedFace(ZYLIRSur* iFace, const ZYLUnicodeString& iList);
  ZYLBoolean Select(void* iData);
  ZYLBoolean CondBidon(void* iData);
  ZYLBoolean ActOK(void* iData);

  // Face resolution and highlighting.
  ZYLIRSur_var CheckSelectedFace(ZYLIRSur* iPicked, ZYLIRSur_var& oNeighbour, ZYLISpecObject_var& oOwn,
                                 ZYLISpecObject_var& oOther);
  ZYLIRSur_var GetAdjacentFace(ZYLIRSur* iPicked, const std::vector<ZYLIRSur_var>& iPieces,
                               const ZYLISpecObject_var& iOther, const ZYLISpecObject_var& iOwn);
  ZYLIRSur_var GetFaceByAdjacent(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iNeighbour,
                                 const ZYLISpecObject_var& iUnion);
  int Unresolved(const ZYLUnicodeString& iList, const ZYLISpecObject_var& iFirst, const ZYLISpecObject_var& iSecond);
  int InactivateLostSpecifications();
  void SColorizeFace(const ZYLUnicodeString& iList, int iMode);
  void ColorizeFace(int iMode);
  void SetSelectableFaces(int iMode);

  // Observation.
  ZYLPrtCreateTrimPanel* GetPanel() const { return _panel; }
  int GetType() const { return _type; }
  int GetComType() const { return _comType; }
  int IsValidated() const { return _validated; }
  ZYLPathElementAgent* GetRemoveFaceAgent() const { return _removeFace; }
  ZYLPathElementAgent* GetKeepFaceAgent() const { return _keepFace; }

 private:
  ZYLISpecObject_var UnionResult() const;
  ZYLBody* ResultBody() const;
  void Journal(const char* iMethod, const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iNeighbour);
  void ShowTrimError(uint32_t iId, const char* iKey);

  int _type;
  int _comType;
  int _validated = 0;
  ZYLPrtCreateTrimPanel* _panel = nullptr;
  ZYLPathElementAgent* _removeFace = nullptr;
  ZYLPathElementAgent* _keepFace = nullptr;
  ZYLDialogAgent* _reference1 = nullptr;
  ZYLDialogAgent* _reference2 = nullptr;
  ZYLISpecObject_var _trim;
};

#endif
