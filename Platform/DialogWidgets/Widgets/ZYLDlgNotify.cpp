/*
 * Answers message boxes from a static queue instead of a user and records what was shown. Both
 * display calls go through Show, which takes one queued answer; the queue and the record are
 * shared by all boxes until Reset.
 */
#include "ZYLDlgNotify.h"

#include "ZYLMetaClass.h"

#include <deque>

ZYLImplementClassNoCreate(ZYLDlgNotify, ZYLDialog, ZYLImplementation, "ZYLNull", "DialogWidgets");

namespace {

struct NotifyState {
  std::deque<int> _answers;
  std::vector<ZYLDlgShownMessage> _shown;
};

NotifyState& Boxes() {
  static NotifyState state;
  return state;
}

}  // namespace

ZYLDlgNotify::ZYLDlgNotify(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDialog(iFather, iName, iStyle), _ok(new ZYLDlgNfyOKNotification) {
  // Hidden until Display is called, so PressOK answers 0 before that; DisplayBlocked leaves the
  // box hidden.
  SetVisibility(ZYLDlgHide);
}

ZYLDlgNotify::~ZYLDlgNotify() { _ok->Release(); }

int ZYLDlgNotify::Show(const ZYLString& iMessage, const ZYLString& iTitle) {
  NotifyState& s = Boxes();
  int answer = ZYLDlgNfyOK;
  if (!s._answers.empty()) {
    answer = s._answers.front();
    s._answers.pop_front();
  }
  _text = iMessage;
  SetTitle(iTitle);
  s._shown.push_back({GetName(), iTitle.CastToCharPtr(), iMessage.CastToCharPtr(), GetStyle(), answer});
  return answer;
}

int ZYLDlgNotify::DisplayBlocked(const ZYLString& iMessage, const ZYLString& iTitle) {
  return Show(iMessage, iTitle);
}

void ZYLDlgNotify::Display(const ZYLString& iMessage, const ZYLString& iTitle) {
  SetVisibility(ZYLDlgShow);
  // Any other answer publishes nothing, and the box is left visible for a later PressOK.
  if (Show(iMessage, iTitle) == ZYLDlgNfyOK) PublishNotification(_ok);
}

int ZYLDlgNotify::PressOK() {
  if (GetVisibility() == ZYLDlgHide) return 0;
  // Keeps the box alive if a subscriber releases it during the publication.
  ZYLBaseUnknown_var keep(this);
  PublishNotification(_ok);
  return 1;
}

void ZYLDlgNotify::QueueAnswer(int iAnswer) { Boxes()._answers.push_back(iAnswer); }

const std::vector<ZYLDlgShownMessage>& ZYLDlgNotify::GetShownMessages() { return Boxes()._shown; }

void ZYLDlgNotify::Reset() {
  Boxes()._answers.clear();
  Boxes()._shown.clear();
}
