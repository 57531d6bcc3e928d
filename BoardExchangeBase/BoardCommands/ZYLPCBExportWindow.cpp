/*
 * Builds the file box from one table of flavours, which feeds both the filters shown to the user
 * and the extension added to a bare name. The constructor builds the controls and then shows the
 * box, so a caller gets a complete window and later reads the name, filter index and unit combo
 * from it. The two free functions need no window and work from a name and an index alone.
 */
#include "ZYLPCBExportWindow.h"

#include "ZYLPCBCommandSupport.h"
#include "ZYLPcbCommandResources.h"
#include "ZYLPcbImportTrace.h"

ZYLImplementClassNoCreate(ZYLPCBExportWindow, ZYLDlgFile, ZYLImplementation, "ZYLNull", "BoardExchangeBase");

namespace {

constexpr ZYLDlgStyle kExportWindowStyle = 0x800C00;
constexpr ZYLDlgStyle kControlFrameStyle = 0x40000;
constexpr ZYLDlgStyle kUnitComboStyle = 0x200000;

struct Flavour {
  const char* title;
  const char* pattern;
  const char* extension;
};
// The row order is the filter index. ZYLPcbExportExtension names rows 1 and 2 explicitly, so a row
// added here must be added there too.
constexpr Flavour kFlavours[] = {
    {"IDF 2.0 ( *.idf) ", "*.idf", ".idf"},
    {"IDF 2.0 (MG) (*.brd)", "*.brd", ".brd"},
    {"IDF 2.0 (Allegro) (*.bdf)", "*.bdf", ".bdf"},
};

}  // namespace

// An index other than 1 or 2, negative ones included, falls back to row 0, so the table is never
// read out of range.
const char* ZYLPcbExportExtension(int iFilter) {
  return iFilter == 1 || iFilter == 2 ? kFlavours[iFilter].extension : kFlavours[0].extension;
}

// For example, "board" with filter 2 gives "board.bdf", but "board.brd" with filter 2 stays
// "board.brd": an extension typed by the user wins over the filter.
std::string ZYLPcbExportFileName(const std::string& iName, int iFilter) {
  const std::string extension = ZYLPcbExportExtension(iFilter);
  if (iName.find(extension) != std::string::npos) return iName;
  for (const Flavour& flavour : kFlavours)
    if (iName.find(flavour.extension) != std::string::npos) return iName;
  return iName + extension;
}

ZYLPCBExportWindow::ZYLPCBExportWindow() : ZYLDlgFile(ZYLPCBMainWindow(), "ZYLPCBExportWindow", kExportWindowStyle) {
  Build();
  SetVisibility(ZYLDlgShow);
}

ZYLPCBExportWindow::~ZYLPCBExportWindow() {
  ZYLPcbImportTrace(0, "ZYLPCBExportWindow::~ZYLPCBExportWindow");
  // The label and the combo are released before the frame that contains them.
  for (ZYLDialog* control :
       {static_cast<ZYLDialog*>(_units), static_cast<ZYLDialog*>(_label), static_cast<ZYLDialog*>(_frame)})
    if (control) control->Release();
}

const char* ZYLPCBExportWindow::GetResourceFilename(int iLevel) const {
  return ZYLPcbResourceName("ZYLPCBExportWindow", ZYLDlgFile::MetaObject(), iLevel);
}

void ZYLPCBExportWindow::Build() {
  // The constructor has already called Build, so a further call returns here and adds no second
  // set of controls.
  if (_frame) return;
  _frame = new ZYLDlgFrame(this, "FRAMEControl", kControlFrameStyle);
  std::vector<ZYLString> filters;
  // The filter list alternates title and pattern, so the three flavours give six strings.
  for (const Flavour& flavour : kFlavours) {
    filters.emplace_back(flavour.title);
    filters.emplace_back(flavour.pattern);
  }
  SetFilterStrings(filters);
  SetActiveFilterIndex(0);
  _units = new ZYLDlgCombo(_frame, "combo2", kUnitComboStyle);
  // The insertion order fixes the row numbers, and the export command passes the row text on as
  // the unit, so changing a text changes what the converter receives.
  _units->SetLine("MM", -1, ZYLDlgInsert);
  _units->SetLine("THOU", -1, ZYLDlgInsert);
  _units->SetSelect(0, 1);
  _label = new ZYLDlgLabel(_frame, "identifier");
  _label->SetTitle(GetResource("identifier.Title", "Unit").c_str());
  // One row: the label on the left, the combo on its right.
  ZYLPcbLabelRow(_frame, _label, _units);
}
