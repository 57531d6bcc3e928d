// The file box in which the user names the component catalog of a board
// import. It records the choice in the published import context
// (ZYLPcbParseContext::Ctx) and nothing else: OK gives the selected path,
// ending in ".catalog" (appended when the name does not end so), to the
// context, and marks the catalog old when the file exists; for a new name
// it asks first (answer 3: a new catalog, answer 4: no catalog). Cancel
// and the window's close button leave the import without catalog. Every
// handler hides the box; its caller destroys it. Without a published
// context the handlers only hide the box.
#ifndef ZYLPCBSaveCatalog_h
#define ZYLPCBSaveCatalog_h

#include "ZYLDlgWidgets.h"

#include <string>

// The catalog name of a selected path: unchanged when it ends in
// ".catalog" after at least one character, else with ".catalog" appended.
std::string ZYLPcbCatalogFileName(const std::string& iSelection);

class ZYLPCBSaveCatalog : public ZYLDlgFile {
  ZYLDeclareClass;

 public:
  // On the frame's main window.
  ZYLPCBSaveCatalog();
  ~ZYLPCBSaveCatalog() override;

  using ZYLDlgFile::Cancel;
  void Build();
  void OK(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void Cancel(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  void Dismiss(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
};

#endif
