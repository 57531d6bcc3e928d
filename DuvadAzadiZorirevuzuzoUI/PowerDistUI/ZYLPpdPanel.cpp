#include "ZYLPpdPanel.h"

#include "ZYLApplicationFrame.h"
#include "ZYLDocument.h"
#include "ZYLMetaClass.h"
#include "ZYLPpdProject.h"
#include "ZYLPpdUITrace.h"

ZYLImplementClassNoCreate(ZYLPpdPanel, ZYLFrmDialog, ZYLImplementation, "ZYLNull", "DuvadAzadiZorirevuzuzoUI");

ZYLPpdPanel::ZYLPpdPanel() : ZYLFrmDialog(nullptr, "ZYLPpdPanel", PanelStyle) {
  ZYLPpdUITrace(1).TraPrint(1, "<-> ZYLPpdPanel::Constructor\n");
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  _document = editor ? dynamic_cast<ZYLDocument*>(editor->GetDocument()) : nullptr;
  if (_document) _project = std::make_unique<ZYLPpdProject>(_document);
}

ZYLPpdPanel::ZYLPpdPanel(std::unique_ptr<ZYLPpdProject> iProject)
    : ZYLFrmDialog(nullptr, "ZYLPpdPanel", PanelStyle), _project(std::move(iProject)) {
  ZYLPpdUITrace(1).TraPrint(1, "<-> ZYLPpdPanel::Constructor\n");
  if (_project) _document = _project->GetDocument();
}

ZYLPpdPanel::~ZYLPpdPanel() { ZYLPpdUITrace(1).TraPrint(1, "<-> ZYLPpdPanel::Destructor\n"); }

ZYLPpdProject* ZYLPpdPanel::GetProject() {
  if (!_project) ZYLPpdUITrace(2).TraPrint(1, "NULL Project\n");
  return _project.get();
}

ZYLPpdPanel* ZYLPpdPanel::FindPanel(ZYLCommand* iDialog) {
  for (ZYLCommand* father = iDialog; father; father = father->GetFather())
    if (auto* panel = dynamic_cast<ZYLPpdPanel*>(father)) return panel;
  return nullptr;
}
