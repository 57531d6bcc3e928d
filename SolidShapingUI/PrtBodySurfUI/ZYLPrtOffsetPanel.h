// The thick surface's panel: a grid of three rows, the first and second
// offsets (a label and the offset parameter's editor, spinner, no label of
// its own) and the surface (a label and a selector), with a "Reverse
// Direction" button in a frame beside it. The editors write the offset
// parameters; the button sends ZYLPrtAxisRevNotification; OK, Apply,
// Cancel and the window's close reach the command. The labels' and
// button's texts come from the resource keys "OffsetFirstOffset",
// "OffsetSecondOffset", "OffsetSurface" and "ReverseDirection" (defaults
// "First Offset:", "Second Offset:", "Offset Element:", "Reverse
// Direction"); the title only from "ThickSurfaceTitle".
//
// Lifetime: the command owns the panel; the layout is built once, by the
// first Initialize given a thick surface (none before SetOffset).
#ifndef ZYLPrtOffsetPanel_h
#define ZYLPrtOffsetPanel_h

#include "ZYLCkeParamFrame.h"
#include "ZYLPrtButtonPanel.h"
#include "ZYLPrtOffset.h"
#include "ZYLPrtSelector.h"

class ZYLPrtOffsetPanel : public ZYLPrtButtonPanel {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtOffsetPanel(const ZYLString& iName);
  ~ZYLPrtOffsetPanel() override;
  const char* GetResourceFilename(int iLevel = 0) const override;
  void SetOffset(ZYLIOffset_var iOffset);
  void Initialize();
  void UpdatePrompt();
  void ReverseDirection();

  ZYLCkeParamFrame* GetFirstOffsetEditor() const { return _firstEditor; }
  ZYLCkeParamFrame* GetSecondOffsetEditor() const { return _secondEditor; }
  ZYLPrtSelector* GetSelector() const { return _selector; }
  ZYLDlgPushButton* GetReverseButton() const { return _reverse; }
  ZYLDlgLabel* GetFirstLabel() const { return _firstLabel; }
  ZYLDlgLabel* GetSecondLabel() const { return _secondLabel; }
  ZYLDlgLabel* GetSurfaceLabel() const { return _surfaceLabel; }

 private:
  void BuildLayout();
  void ReverseDirectionCB(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  std::string Text(const char* iKey, const char* iDefault) const;
  ZYLDlgFrame* _main = nullptr;
  ZYLDlgFrame* _principal = nullptr;
  ZYLDlgFrame* _reverseFrame = nullptr;
  ZYLCkeParamFrame* _secondEditor = nullptr;
  ZYLCkeParamFrame* _firstEditor = nullptr;
  ZYLPrtSelector* _selector = nullptr;
  ZYLDlgPushButton* _reverse = nullptr;
  ZYLDlgLabel* _firstLabel = nullptr;
  ZYLDlgLabel* _secondLabel = nullptr;
  ZYLDlgLabel* _surfaceLabel = nullptr;
  ZYLIOffset_var _offset;
  ZYLBaseUnknown_var _publisher;
};

#endif
