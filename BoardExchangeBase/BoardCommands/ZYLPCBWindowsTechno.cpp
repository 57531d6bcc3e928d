/*
 * Builds and shows the panel in which a zone type is chosen; the constructor fills the window
 * through Build before making it visible.
 */
#include "ZYLPCBWindowsTechno.h"

#include "ZYLPCBCommandSupport.h"
#include "ZYLPcbCommandResources.h"

ZYLImplementClassNoCreate(ZYLPCBWindowsTechno, ZYLDlgDialog, ZYLImplementation, "ZYLNull", "BoardExchangeBase");

namespace {

constexpr const char* kPanelName = "ZYLPCBWindowsTechno";
// OK and CANCEL buttons.
constexpr ZYLDlgStyle kPanelStyle = 0xC00;
constexpr ZYLDlgStyle kFrameStyle = 0x40000;
constexpr int kListWidth = 10;
constexpr int kListHeight = 7;

}  // namespace

ZYLPCBWindowsTechno::ZYLPCBWindowsTechno() : ZYLDlgDialog(ZYLPCBMainWindow(), kPanelName, kPanelStyle) {
  Build();
  SetVisibility(ZYLDlgShow);
}

ZYLPCBWindowsTechno::~ZYLPCBWindowsTechno() {
  // The list goes before the frame that is its parent.
  if (_list) _list->Release();
  if (_frame) _frame->Release();
  _list = nullptr;
  _frame = nullptr;
}

const char* ZYLPCBWindowsTechno::GetResourceFilename(int iLevel) const {
  return ZYLPcbResourceName(kPanelName, ZYLDlgDialog::MetaObject(), iLevel);
}

void ZYLPCBWindowsTechno::Build() {
  // Build is public, and this test keeps a second call from making new widgets over the ones held.
  if (_frame) return;
  _frame = new ZYLDlgFrame(this, "FRAMEControl", kFrameStyle);
  _list = new ZYLDlgSelectorList(_frame, "Selector", 0);
  _list->SetVisibleTextWidth(kListWidth);
  _list->SetVisibleTextHeight(kListHeight);
  // Lines follow the order of ZYLPCBZoneTypes, so a line's position also finds its type in that
  // array.
  for (const char* type : ZYLPCBZoneTypes) _list->SetLine(type, -1, ZYLDlgInsert);
  _frame->Attach4Sides(_list);
  Attach4Sides(_frame);
}
