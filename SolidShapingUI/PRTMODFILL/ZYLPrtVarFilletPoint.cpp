/*
 * Runs a click on a radius marker and the teardown that follows it. ActivateMan refreshes the
 * marker and, when active, calls RemoveAssociatedSpec, which edits the fillet and ends in Dismiss.
 * DropPath, DropCallback and LeaveList each clear the field they test, so a later call of any of
 * them does nothing.
 */
#include "ZYLPrtVarFilletPoint.h"

#include <algorithm>

#include "ZYLApplicationFrame.h"
#include "ZYLPrtDressupPicks.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"

namespace {
constexpr int kHidden = 0;
constexpr const char* kVarFilletInterface = "ZYLMOVarRadEdgeFillet";

void OutOfHighlight(ZYLPathElement* iPath) {
  if (ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor())
    if (ZYLHSO* hso = editor->GetHSO()) hso->RemoveElement(iPath);
}
}  // namespace

ZYLPrtVarFilletPoint::ZYLPrtVarFilletPoint() { ZYLPrtUITraceEntry("ZYLPrtVarFilletPoint::ZYLPrtVarFilletPoint"); }

ZYLPrtVarFilletPoint::~ZYLPrtVarFilletPoint() {
  ZYLPrtUITraceEntry("ZYLPrtVarFilletPoint::~ZYLPrtVarFilletPoint");
  DropPath();
  _list = nullptr;
  _fillet = ZYLIEdgeFillet_var();
  _parm = ZYLICkeParm_var();
  _vertex = ZYLISpecObject_var();
}

void ZYLPrtVarFilletPoint::SetFeature(const ZYLISpecObject_var& iFillet) { _fillet = ZYLIEdgeFillet_var(iFillet.Get()); }
void ZYLPrtVarFilletPoint::SetParm(const ZYLICkeParm_var& iParm) { _parm = iParm; }
void ZYLPrtVarFilletPoint::SetVertex(const ZYLISpecObject_var& iVertex) { _vertex = iVertex; }
void ZYLPrtVarFilletPoint::SetCallback(ZYLCallback iCallback) { _callback = iCallback; }
void ZYLPrtVarFilletPoint::SetActive(int iActive) { _active = iActive; }
void ZYLPrtVarFilletPoint::SetList(ZYLPrtVarFilletPoints* iList) { _list = iList; }
void ZYLPrtVarFilletPoint::ReVisualize() { OnModify(); }

void ZYLPrtVarFilletPoint::SetPointPathElement(ZYLPathElement* iPath) {
  // Setting the held path again leaves the count alone. Otherwise the new path is counted before
  // the old one is released, in case the old one was keeping it alive.
  if (iPath == _path) return;
  if (iPath) iPath->AddRef();
  if (_path) _path->Release();
  _path = iPath;
}

void ZYLPrtVarFilletPoint::DropPath() {
  if (!_path) return;
  // The path leaves the highlighted set while this reference still keeps it alive; after Release
  // the pointer may be dangling.
  OutOfHighlight(_path);
  _path->Release();
  _path = nullptr;
}

void ZYLPrtVarFilletPoint::LeaveList() {
  if (!_list) return;
  // Erasing shifts the later points and invalidates iterators, so a loop over this list must allow
  // for it when it calls Dismiss.
  _list->erase(std::remove(_list->begin(), _list->end(), this), _list->end());
  _list = nullptr;
}

void ZYLPrtVarFilletPoint::DropCallback() {
  if (!_callback) return;
  ZYLPrtModifyCmd* command = GetModifyCommand();
  ZYLBaseUnknown* publisher = _parm.Get();
  // The subscription is named by parameter and callback together, so _parm must still be the
  // parameter the callback was set on.
  if (command && publisher) command->RemoveCallback(publisher, _callback);
  _callback = 0;
}

void ZYLPrtVarFilletPoint::ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtVarFilletPoint::ActivateMan");
  OnModify();
  if (!_active) return;
  // The radius goes first: the command's reading of the event (delivered
  // at once here) then finds the fillet without it. The point itself is
  // destroyed later, so the event's pointer stays valid.
  RemoveAssociatedSpec();
  Send(new ZYLPrtPointManipulatorNotification(this));
}

void ZYLPrtVarFilletPoint::RemoveAssociatedSpec() {
  ZYLPrtUITraceEntry("ZYLPrtVarFilletPoint::RemoveAssociatedSpec");
  DropPath();
  // Without a fillet there is no radius to remove or journal, but the marker is dismissed all the
  // same.
  if (_fillet) {
    _fillet->RemoveFilletRadius(_vertex);
    ZYLPrtJournalReference("WithdrawImposedVertex", kVarFilletInterface, ZYLISpecObject_var(_fillet.Get()), _vertex);
  }
  Dismiss();
}

void ZYLPrtVarFilletPoint::Dismiss() {
  SetVisibility(kHidden);
  DropCallback();
  LeaveList();
  RequestDelayedDestruction();
}
