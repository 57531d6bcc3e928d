// The package dialog of the component creation: on a two-by-two grid, the
// labels "packagenametitle" and "partnumbertitle" and the text editors
// "labelpackage" (the package label) and "partnumberdlg" (the part
// number), 15 characters shown each. Made on the frame's main window,
// hidden until its command shows it.
//
// Lifetime: the four children are made by the constructor and released by
// the destructor (the dialog holds no reference on its children).
#ifndef ZYLPackagedlg_h
#define ZYLPackagedlg_h

#include "ZYLFrmDialog.h"
#include "ZYLUnicodeString.h"

#include <array>

class ZYLPackagedlg : public ZYLFrmDialog {
  ZYLDeclareClass;

 public:
  // Where a child lies on the dialog's grid.
  struct GridPlace {
    const ZYLDialog* _child = nullptr;
    int _row = 0;
    int _column = 0;
    int _flags = 0;
  };

  ZYLPackagedlg();
  ~ZYLPackagedlg() override;
  ZYLPackagedlg(const ZYLPackagedlg&) = delete;
  ZYLPackagedlg& operator=(const ZYLPackagedlg&) = delete;

  void GetLabelPackage(ZYLUnicodeString& oLabel) const;
  void GetThePartNumber(ZYLUnicodeString& oPartNumber) const;
  void SetThePartNumber(ZYLUnicodeString& iPartNumber);

  ZYLDlgEditor* GetLabelEditor() const { return _labelEditor; }
  ZYLDlgEditor* GetPartNumberEditor() const { return _partNumberEditor; }
  // The place of a child, a default place for another object.
  GridPlace GetGridPlace(const ZYLDialog* iChild) const;

 private:
  ZYLDlgLabel* _labelTitle = nullptr;
  ZYLDlgEditor* _labelEditor = nullptr;
  ZYLDlgLabel* _partNumberTitle = nullptr;
  ZYLDlgEditor* _partNumberEditor = nullptr;
  std::array<GridPlace, 4> _grid{};
};

#endif
