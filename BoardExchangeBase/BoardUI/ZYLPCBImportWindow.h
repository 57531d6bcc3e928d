// The file box in which the user picks the component library of a board
// import opened as a document, and says, with the check button "OpenCat",
// whether the import is to use a component catalog (named in the catalog
// box ZYLPCBSaveCatalog, built on first use). OK hands a library path
// ending in ".lib" or ".ldf" to the published import context
// (ZYLPcbParseContext::Ctx) and runs the parse: on success it deletes the
// context and closes the window; a refused board file shows the failure
// box with the reader's cause and leaves the window open, so that another
// library may be picked or the import cancelled. Cancel and the close
// button give the import up: its context is deleted (without catalog or
// box) and the window closes.
// Ctxwindows is the window open last (cleared when it is destroyed).
#ifndef ZYLPCBImportWindow_h
#define ZYLPCBImportWindow_h

#include "ZYLDlgWidgets.h"

#include <string>

class ZYLPCBSaveCatalog;

// The extension of a board file name: "idf", "brd" or "bdf" for a name
// ending so, else empty.
std::string ZYLPcbBoardFileType(const std::string& iPath);
// The library pattern of a board file: "*.lib" (idf, brd), "*.ldf" (bdf)
// or empty.
std::string ZYLPcbLibraryPattern(const std::string& iBoardPath);
// Whether a picked path names a library file (ends in ".lib" or ".ldf"
// after at least one character).
bool ZYLPcbIsLibraryPath(const std::string& iPath);

class ZYLPCBImportWindow : public ZYLDlgFile {
  ZYLDeclareClass;

 public:
  static ZYLPCBImportWindow* Ctxwindows;

  explicit ZYLPCBImportWindow(ZYLDialog* iParent);
  ~ZYLPCBImportWindow() override;

  void Build();
  using ZYLDlgFile::Cancel;
  void OK(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void Cancel(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void Dismiss(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void OnCatalogPushBActivateNotification(ZYLCommand* iPublisher, ZYLNotification* iNotification,
                                          ZYLCommandClientData iData);

  ZYLPCBSaveCatalog* GetCatalogBox() const { return _catalog; }
  ZYLDlgCheckButton* GetCatalogButton() const { return _catalogButton; }
  int IsCatalogBoxBuilt() const { return _catalogBuilt; }

 private:
  void Close();

  ZYLPCBSaveCatalog* _catalog = nullptr;
  ZYLDlgFrame* _frame = nullptr;
  ZYLDlgLabel* _label = nullptr;
  ZYLDlgCheckButton* _catalogButton = nullptr;
  int _catalogBuilt = 0;
  bool _closing = false;
};

// The failure box of a board import ("NoSuccess.Message", with the cause
// when one is given) on the frame's main window.
void ZYLPcbShowImportFailure(const std::string& iCause);

#endif
