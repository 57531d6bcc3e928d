// The power distribution analysis panel of the application frame, so far
// its frame and its analysis project: made on the frame's main window, it
// takes the current editor's document and owns a new analysis project of
// it (none without a document). The tabs come with the rest of the panel.
// Lifetime: part of the main window's dialog tree; the project goes with
// the panel. Failures: none raised.
#ifndef ZYLPpdPanel_h
#define ZYLPpdPanel_h

#include "ZYLFrmDialog.h"

#include <memory>

class ZYLDocument;
class ZYLPpdProject;

class ZYLPpdPanel : public ZYLFrmDialog {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgStyle PanelStyle = 0x1041800;

  ZYLPpdPanel();
  // A panel adopting a project made by the caller (null: none).
  explicit ZYLPpdPanel(std::unique_ptr<ZYLPpdProject> iProject);
  ~ZYLPpdPanel() override;
  ZYLPpdPanel(const ZYLPpdPanel&) = delete;
  ZYLPpdPanel& operator=(const ZYLPpdPanel&) = delete;

  // The panel's project (not the caller's), null when it has none.
  ZYLPpdProject* GetProject();
  ZYLDocument* GetDocument() const { return _document; }
  // The panel found above a dialog (its father window), or null.
  static ZYLPpdPanel* FindPanel(ZYLCommand* iDialog);

 private:
  ZYLDocument* _document = nullptr;
  std::unique_ptr<ZYLPpdProject> _project;
};

#endif
