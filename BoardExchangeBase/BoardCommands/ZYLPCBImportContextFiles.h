// The two file boxes of the board import in context, both on the frame's
// main window: ZYLPCBIdfFile, the board file ("*.idf"), and ZYLPCBLibFile,
// the component library ("*.lib"), with the check button "catalogutil"
// with which the user asks for a component catalog (beside the label
// "LabelList", in the frame "FRAMEControl"). Build sets the filter and
// makes the controls (once); the controls go with the box.
#ifndef ZYLPCBImportContextFiles_h
#define ZYLPCBImportContextFiles_h

#include "ZYLDlgWidgets.h"

class ZYLPCBIdfFile : public ZYLDlgFile {
  ZYLDeclareClass;

 public:
  ZYLPCBIdfFile();
  ~ZYLPCBIdfFile() override;
  void Build();
  virtual const char* GetResourceFilename(int iLevel = 0) const;
};

class ZYLPCBLibFile : public ZYLDlgFile {
  ZYLDeclareClass;

 public:
  ZYLPCBLibFile();
  ~ZYLPCBLibFile() override;
  ZYLPCBLibFile(const ZYLPCBLibFile&) = delete;
  ZYLPCBLibFile& operator=(const ZYLPCBLibFile&) = delete;
  void Build();
  virtual const char* GetResourceFilename(int iLevel = 0) const;

  ZYLDlgCheckButton* GetCatalogButton() const { return _catalog; }

 private:
  ZYLDlgFrame* _frame = nullptr;
  ZYLDlgLabel* _label = nullptr;
  ZYLDlgCheckButton* _catalog = nullptr;
};

#endif
