/*
 * Builds the package dialog's two titled text fields and moves their text in and out as Unicode
 * strings. The constructor makes the four children, then records each one in a grid table that
 * GetGridPlace searches by child pointer. The destructor releases the children and empties that
 * table.
 */
#include "ZYLPackagedlg.h"

#include "ZYLPCBCommandSupport.h"

ZYLImplementClassNoCreate(ZYLPackagedlg, ZYLFrmDialog, ZYLImplementation, "ZYLNull", "BoardExchangeBase");

namespace {

constexpr const char* kPackageDialogName = "ZYLPackagedlg";
constexpr ZYLDlgStyle kPackageDialogStyle = 0x40c01;
constexpr int kPackageGridFlags = 30;
constexpr int kPackageEditorWidth = 15;

}  // namespace

ZYLPackagedlg::ZYLPackagedlg() : ZYLFrmDialog(ZYLPCBMainWindow(), kPackageDialogName, kPackageDialogStyle) {
  SetVisibility(ZYLDlgHide);
  _labelTitle = new ZYLDlgLabel(this, "packagenametitle");
  _labelEditor = new ZYLDlgEditor(this, "labelpackage");
  _labelEditor->SetVisibleTextWidth(kPackageEditorWidth);
  _partNumberTitle = new ZYLDlgLabel(this, "partnumbertitle");
  _partNumberEditor = new ZYLDlgEditor(this, "partnumberdlg");
  _partNumberEditor->SetVisibleTextWidth(kPackageEditorWidth);
  // Filled last, since the table takes the children's pointers. A title lies in column 0 and its
  // editor in column 1 of the same row, so the part number editor is at row 1, column 1.
  _grid = {GridPlace{_labelTitle, 0, 0, kPackageGridFlags}, GridPlace{_labelEditor, 0, 1, kPackageGridFlags},
           GridPlace{_partNumberTitle, 1, 0, kPackageGridFlags}, GridPlace{_partNumberEditor, 1, 1, kPackageGridFlags}};
}

ZYLPackagedlg::~ZYLPackagedlg() {
  for (ZYLDialog* child : {static_cast<ZYLDialog*>(_labelTitle), static_cast<ZYLDialog*>(_labelEditor),
                           static_cast<ZYLDialog*>(_partNumberTitle), static_cast<ZYLDialog*>(_partNumberEditor)})
    if (child) child->Release();
  // The entries still hold the addresses of the released children, so they are dropped too.
  _grid = {};
}

void ZYLPackagedlg::GetLabelPackage(ZYLUnicodeString& oLabel) const {
  // Without an editor the caller's string becomes empty instead of keeping its old text.
  oLabel = _labelEditor ? _labelEditor->GetText().CastToCharPtr() : "";
}

void ZYLPackagedlg::GetThePartNumber(ZYLUnicodeString& oPartNumber) const {
  oPartNumber = _partNumberEditor ? _partNumberEditor->GetText().CastToCharPtr() : "";
}

void ZYLPackagedlg::SetThePartNumber(ZYLUnicodeString& iPartNumber) {
  if (_partNumberEditor) _partNumberEditor->SetText(iPartNumber.Std().c_str());
}

ZYLPackagedlg::GridPlace ZYLPackagedlg::GetGridPlace(const ZYLDialog* iChild) const {
  for (const GridPlace& place : _grid)
    if (place._child == iChild) return place;
  // The null _child tells this answer from a real place at row 0, column 0.
  return GridPlace{};
}
