// Message boxes. DisplayBlocked never blocks: it records the message, title
// and style (tests read them back through the shown-messages list) and
// answers the next answer queued by the test (QueueAnswer), ZYLDlgNfyOK when
// none is queued. Display (not blocking) records the same and publishes the
// box's OK notification when the queued answer is OK.
//
// Answers: ZYLDlgNfyOK 1, ZYLDlgNfyCancel 2, ZYLDlgNfyYes 3, ZYLDlgNfyNo 4.
#ifndef ZYLDlgNotify_h
#define ZYLDlgNotify_h

#include "ZYLDlgWidgets.h"

#include <string>
#include <vector>

inline constexpr int ZYLDlgNfyOK = 1;
inline constexpr int ZYLDlgNfyCancel = 2;
inline constexpr int ZYLDlgNfyYes = 3;
inline constexpr int ZYLDlgNfyNo = 4;

struct ZYLDlgShownMessage {
  std::string _box;
  std::string _title;
  std::string _message;
  ZYLDlgStyle _style;
  int _answer;
};

class ZYLDlgNotify : public ZYLDialog {
  ZYLDeclareClass;

 public:
  ZYLDlgNotify(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle = 0);
  ~ZYLDlgNotify() override;
  void SetText(const ZYLString& iText) { _text = iText; }
  const ZYLString& GetText() const { return _text; }
  int DisplayBlocked(const ZYLString& iMessage, const ZYLString& iTitle);
  void Display(const ZYLString& iMessage, const ZYLString& iTitle);
  ZYLNotification* GetNfyOKNotification() { return _ok; }
  // The user's OK on a shown box: its OK notification is published (what
  // follows is its subscribers' to do); 0 and nothing published while the
  // box is hidden.
  int PressOK();

  static void QueueAnswer(int iAnswer);
  static const std::vector<ZYLDlgShownMessage>& GetShownMessages();
  // Clears the queued answers and the shown messages.
  static void Reset();

 private:
  int Show(const ZYLString& iMessage, const ZYLString& iTitle);
  ZYLString _text;
  ZYLNotification* _ok;
};

#endif
