// The draft creation commands ("CreateDraft"): the standard one
// (ZYLPrtDraftStandardCreateCom) and the reflect-line one
// (ZYLPrtDraftReflectCreateCom) create a draft through the part factory
// with the part's stored angle and pulling direction (and its pulling
// element when one can be used without an update cycle), journal the
// creation while a macro is recorded ("AddNewDraft", then
// "SetPullingDirection" on its first draft domain), and run the draft
// modify command on it in their one state "ModificationState". Both open
// the reflect-line layout only under DRAFT_REFLECTLINE.
//
// The command ends with the modify command: done after OK; after Cancel it
// goes to its cancel state, the modify command given no draft, and the
// creation base undoes back to the command's start, so no draft is left.
// Without a part in the editor's active path "PrtInt3" is shown and the
// command ends cancelled, nothing created.
//
// Lifetime: the command owns its modify command, released by the
// platform's delayed destruction.
#ifndef ZYLPrtDraftCreateCom_h
#define ZYLPrtDraftCreateCom_h

#include "ZYLIPrtContainer.h"
#include "ZYLPrtCreateCmd.h"
#include "ZYLPrtDraftModifyCom.h"

// 1 when the feature a B-rep element (a face, an edge or a vertex) was
// taken on stands before the draft in the tool, so the draft may follow the
// element without an update cycle; 0 when it stands after, or when either
// is not found in the tool.
int ZYLPrtDraftElementPrecedes(const ZYLIMechanicalTool_var& iTool, const ZYLISpecObject_var& iElement,
                               ZYLBaseUnknown* iDraft);

class ZYLPrtDraftCreateCom : public ZYLPrtCreateCmd {
  ZYLDeclareClass;

 public:
  ZYLPrtDraftCreateCom();
  ~ZYLPrtDraftCreateCom() override;
  ZYLPrtDraftCreateCom(const ZYLPrtDraftCreateCom&) = delete;
  ZYLPrtDraftCreateCom& operator=(const ZYLPrtDraftCreateCom&) = delete;

  int Activate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Desactivate(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  int Cancel(ZYLCommand* iFromClient, ZYLNotification* iNotification) override;
  using ZYLStateCommand::Activate;
  using ZYLStateCommand::Cancel;
  using ZYLStateCommand::Desactivate;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void BuildGraph() override;

  ZYLPrtDraftModifyCom* GetModifyCommand() const { return _modify; }
  ZYLISpecObject_var GetDraft() const { return _draft; }

 protected:
  void SetModifyCommand(ZYLPrtDraftModifyCom* iModify) { _modify = iModify; }
  void ReleaseModifyCommand();

 private:
  ZYLBoolean ActCreateDraft(void* iData);
  ZYLBoolean CondCancel(void* iData);
  ZYLBoolean ActCancel(void* iData);
  ZYLBoolean CondNoPart(void* iData);
  ZYLPrtDraftModifyCom* _modify = nullptr;
  ZYLISpecObject_var _draft;
  int _noPart = 0;
};

class ZYLPrtDraftStandardCreateCom : public ZYLPrtDraftCreateCom {
  ZYLDeclareClass;

 public:
  ZYLPrtDraftStandardCreateCom();
  ~ZYLPrtDraftStandardCreateCom() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
};

class ZYLPrtDraftReflectCreateCom : public ZYLPrtDraftCreateCom {
  ZYLDeclareClass;

 public:
  ZYLPrtDraftReflectCreateCom();
  ~ZYLPrtDraftReflectCreateCom() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
};

ZYLBaseUnknown* fctCreateZYLPrtDraftStandardCreateCom();
ZYLBaseUnknown* fctCreateZYLPrtDraftReflectCreateCom();

#endif
