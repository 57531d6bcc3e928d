// The component catalog browser: the user picks a catalog file in the file
// box ZYLPCBOpenCatalog and sees its first chapter in ZYLPCBCatalogView.
//
// Chart: "Open" (the file box; OK with an existing file goes to
// "OpenPanel", which opens the catalog and the view, then "ClosePanel";
// OK with a missing file shows the warning box "Error" in "BadName",
// whose OK brings the file box back; CANCEL or close of the file box
// ends), "ClosePanel" (OK, CANCEL or close of the view ends, hiding the
// view). A catalog that gives no view ends the command at once.
//
// Lifetime: the boxes and agents are made by BuildGraph and asked for
// delayed destruction by the destructor. The view removes its catalog
// document when the user closes or cancels it; after OK the document stays
// open and the view goes with the command.
#ifndef ZYLPCBCatalogCmnd_h
#define ZYLPCBCatalogCmnd_h

#include "ZYLPcbCatalogCommand.h"

#include <string>

class ZYLDlgNotify;
class ZYLDocument;
class ZYLPCBCatalogView;
class ZYLPCBOpenCatalog;

class ZYLPCBCatalogCmnd : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLPCBCatalogCmnd();
  ~ZYLPCBCatalogCmnd() override;
  ZYLPCBCatalogCmnd(const ZYLPCBCatalogCmnd&) = delete;
  ZYLPCBCatalogCmnd& operator=(const ZYLPCBCatalogCmnd&) = delete;

  void BuildGraph() override;

  ZYLBoolean cb_OK_Activation(void* iData);
  ZYLBoolean cb_Cancel_Activation(void* iData);
  ZYLBoolean cb_Error_Activation(void* iData);
  ZYLBoolean cb_Error2_Activation(void* iData);
  ZYLBoolean cb_OpenTab(void* iData);
  ZYLBoolean CancelTab(void* iData);

  // Observation.
  const std::string& GetCatalogPath() const { return _catalogPath; }
  ZYLPCBCatalogView* GetView() const { return _view; }
  ZYLDocument* GetCatalogDocument() const { return _catalog; }

 private:
  ZYLDlgNotify* _warning = nullptr;
  ZYLPCBOpenCatalog* _fileBox = nullptr;
  ZYLDialogAgent* _openBox = nullptr;
  ZYLDialogAgent* _closeBox = nullptr;
  ZYLDialogAgent* _cancelBox = nullptr;
  ZYLDialogAgent* _openWarningBox = nullptr;
  ZYLDialogAgent* _cancelTable = nullptr;
  ZYLDialogAgent* _closeTable = nullptr;
  ZYLDialogAgent* _okTable = nullptr;
  ZYLPCBCatalogView* _view = nullptr;  // one reference of the command's
  std::string _catalogPath;
  ZYLDocument* _catalog = nullptr;
};

ZYLBaseUnknown* fctCreateZYLPCBCatalogCmnd();

#endif
