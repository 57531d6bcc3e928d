/*
 * Supplies two file boxes that differ in their filter and in the extra row of controls of the
 * library box. The constructors only create the bare boxes; the owner must call Build before using
 * the filter or asking for the catalog button.
 */
#include "ZYLPCBImportContextFiles.h"

#include "ZYLPCBCommandSupport.h"
#include "ZYLPcbCommandResources.h"

ZYLImplementClassNoCreate(ZYLPCBIdfFile, ZYLDlgFile, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLImplementClassNoCreate(ZYLPCBLibFile, ZYLDlgFile, ZYLImplementation, "ZYLNull", "BoardExchangeBase");

namespace {

constexpr ZYLDlgStyle kFileBoxStyle = 0xC00;
constexpr ZYLDlgStyle kLibControlFrameStyle = 0x80000;
constexpr int kLabelBlanks = 27;

}  // namespace

ZYLPCBIdfFile::ZYLPCBIdfFile() : ZYLDlgFile(ZYLPCBMainWindow(), "ZYLPCBIdfFile", kFileBoxStyle) {}
ZYLPCBIdfFile::~ZYLPCBIdfFile() = default;

void ZYLPCBIdfFile::Build() { SetFilterStrings({"idf files", "*.idf"}); }

const char* ZYLPCBIdfFile::GetResourceFilename(int iLevel) const {
  return ZYLPcbResourceName("ZYLPCBIdfFile", ZYLDlgFile::MetaObject(), iLevel);
}

ZYLPCBLibFile::ZYLPCBLibFile() : ZYLDlgFile(ZYLPCBMainWindow(), "ZYLPCBLibFile", kFileBoxStyle) {}

// The controls are null if Build was never called. Otherwise the two inside the frame are released
// before the frame itself.
ZYLPCBLibFile::~ZYLPCBLibFile() {
  for (ZYLDialog* control :
       {static_cast<ZYLDialog*>(_catalog), static_cast<ZYLDialog*>(_label), static_cast<ZYLDialog*>(_frame)})
    if (control) control->Release();
}

void ZYLPCBLibFile::Build() {
  // A repeated Build sets the filter again but keeps the existing controls, so a subscription to
  // the check button stays valid.
  if (!_frame) {
    _frame = new ZYLDlgFrame(this, "FRAMEControl", kLibControlFrameStyle);
    _label = new ZYLDlgLabel(_frame, "LabelList");
    // The label shows no text; its 27 blanks only take up room to the left of the check button.
    _label->SetTitle(std::string(kLabelBlanks, ' ').c_str());
    _catalog = new ZYLDlgCheckButton(_frame, "catalogutil");
    // One row: the label first, the check button on its right.
    ZYLPcbLabelRow(_frame, _label, _catalog);
  }
  SetFilterStrings({"library files", "*.lib"});
}

const char* ZYLPCBLibFile::GetResourceFilename(int iLevel) const {
  return ZYLPcbResourceName("ZYLPCBLibFile", ZYLDlgFile::MetaObject(), iLevel);
}
