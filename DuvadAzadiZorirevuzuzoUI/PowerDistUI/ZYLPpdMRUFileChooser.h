// The chooser of a path used before: a small dialog with one list of paths
// that its opener (the project tab, the cables tab) fills from its own list.
// Confirming, cancelling or closing hides it and sends ZYLPpdMRUFileChosen
// through its callback manager; the subscriber reads GetSelectedEntry (empty
// after a cancel, a close, or a confirmation without a selected line),
// removes its subscriptions and asks for the chooser's delayed destruction.
// The chooser keeps no list of its own beyond its lines.
//
// ZYLPpdCheckFrm: a frame with a program list and a "Run" button, without
// behaviour.
// Lifetime: made under the opener's father window; the chooser releases the
// widgets it made. Failures: none.
#ifndef ZYLPpdMRUFileChooser_h
#define ZYLPpdMRUFileChooser_h

#include "ZYLFrmDialog.h"
#include "ZYLNotification.h"

class ZYLPpdPanel;

class ZYLPpdMRUFileChosen : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLPpdMRUFileChosen() : ZYLNotification(0) {}
};

class ZYLPpdMRUFileChooser : public ZYLFrmDialog {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgStyle DialogStyle = 0x40E01;
  static constexpr ZYLDlgStyle FrameStyle = 0x80001;

  ZYLPpdMRUFileChooser(ZYLDialog* iDialog, ZYLPpdPanel* iPanel, ZYLListValZYLUnicodeString iPaths);
  ~ZYLPpdMRUFileChooser() override;
  ZYLPpdMRUFileChooser(const ZYLPpdMRUFileChooser&) = delete;
  ZYLPpdMRUFileChooser& operator=(const ZYLPpdMRUFileChooser&) = delete;

  const char* GetResourceFilename(int iLevel = 0) const;
  // Replaces the lines by the non-empty paths, in order.
  void UpdateList(ZYLListValZYLUnicodeString iPaths);
  void GetSelectedEntry(ZYLUnicodeString& oEntry) const { oEntry = _selectedEntry; }
  ZYLDlgMultiList* GetList() const { return _list; }

  void ChooseEntry(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelOK(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void SelCancel(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);

 private:
  ZYLPpdPanel* _panel = nullptr;
  ZYLDlgFrame* _frame = nullptr;
  ZYLDlgMultiList* _list = nullptr;
  ZYLUnicodeString _selectedEntry;
};

class ZYLPpdCheckFrm : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgStyle FrameStyle = 0xc0001;

  explicit ZYLPpdCheckFrm(ZYLDialog* iParent);
  ~ZYLPpdCheckFrm() override;
  ZYLPpdCheckFrm(const ZYLPpdCheckFrm&) = delete;
  ZYLPpdCheckFrm& operator=(const ZYLPpdCheckFrm&) = delete;
  const char* GetResourceFilename(int iLevel = 0) const;

 private:
  ZYLDlgFrame* _checkFrm = nullptr;
  ZYLDlgPushButton* _run = nullptr;
  ZYLDlgSelectorList* _programList = nullptr;
};

#endif
