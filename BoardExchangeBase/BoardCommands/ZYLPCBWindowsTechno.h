// The zone type panel: a dialog window (OK and CANCEL) holding, in its frame
// "FRAMEControl", the selector list "Selector" of the seven zone types, no
// line selected at first. The panel shows itself when made.
//
// Lifetime: the frame and the list are made by Build and released by the
// destructor (the dialog holds no reference on its children).
#ifndef ZYLPCBWindowsTechno_h
#define ZYLPCBWindowsTechno_h

#include "ZYLDlgWidgets.h"

#include <array>

// The zone types, in the order of the panel's lines.
inline constexpr std::array<const char*, 7> ZYLPCBZoneTypes = {
    "ROUTE_OUTLINE", "PLACE_OUTLINE", "OTHER_OUTLINE", "VIA_KEEPOUT", "PLACE_KEEPOUT", "PLACE_REGION", "ROUTE_KEEPOUT"};

class ZYLPCBWindowsTechno : public ZYLDlgDialog {
  ZYLDeclareClass;

 public:
  ZYLPCBWindowsTechno();
  ~ZYLPCBWindowsTechno() override;
  ZYLPCBWindowsTechno(const ZYLPCBWindowsTechno&) = delete;
  ZYLPCBWindowsTechno& operator=(const ZYLPCBWindowsTechno&) = delete;

  void Build();
  const char* GetResourceFilename(int iLevel = 0) const;
  ZYLDlgSelectorList* GetList() const { return _list; }
  ZYLDlgFrame* GetFrame() const { return _frame; }

 private:
  ZYLDlgSelectorList* _list = nullptr;
  ZYLDlgFrame* _frame = nullptr;
};

#endif
