// The property dialog's walk over the editors of an object. The object's
// root properties (ZYLIRootProperties) name the editors; the factory of a
// name is the extension of the editor manager ("ZYLEditorManager", then
// "ZYLEditorManager2") answering the factory interface named "ZYLI", the
// editor name less its maker's prefix (the capitals before its first word:
// "GDPropEditArea" gives "PropEditArea", "ZYLFooEditor" "FooEditor") and
// "Factory", whose Support accepts the name. The factory makes the editor
// through ZYLIEditProperties; the editor picks its objects out of the
// selection; an editor that found some gets a page frame of the dialog
// (named after the editor) and builds its page there. Commit commits every
// page's editor with the objects it picked; End tells the object the
// dialog is done (EndEdition).
//
// Lifetime: the walk keeps each editor, its picked objects and its page
// frame until it dies (editors first, so a page goes before its frame).
// Failures: a name without factory, an editor not made or one that picks
// nothing is skipped; an object without root properties gives no editor.
// What an editor raises passes through.
#ifndef ZYLPropertyEditors_h
#define ZYLPropertyEditors_h

#include "ZYLDlgWidgets.h"
#include "ZYLIEditProperties.h"
#include "ZYLIGenericFactory.h"
#include "ZYLIRootProperties.h"

#include <memory>
#include <string>
#include <vector>

// The editor manager's extension ("ZYLEditorManager", then
// "ZYLEditorManager2") answering the named factory interface and supporting
// the editor name; empty when none does (or the name is empty).
ZYLHandler<ZYLIGenericFactory> ZYLFindEditorFactory(const std::string& iInterface, const std::string& iEditorName);

class ZYLPropertyEditors {
 public:
  // Pages are built in frames under iDialog.
  explicit ZYLPropertyEditors(ZYLDialog* iDialog);
  ~ZYLPropertyEditors();
  ZYLPropertyEditors(const ZYLPropertyEditors&) = delete;
  ZYLPropertyEditors& operator=(const ZYLPropertyEditors&) = delete;

  // The factory of an editor name among the managers' extensions, or empty.
  static ZYLHandler<ZYLIGenericFactory> FindFactory(const std::string& iEditorName);
  static std::string FactoryInterfaceOf(const std::string& iEditorName);

  // Walks the editors the object names over the selection; answers the
  // number of pages built.
  int Open(ZYLBaseUnknown* iObject, ZYLListValZYLBaseUnknown_var* iSelection);
  void Commit();
  void End();

  int GetPageCount() const { return static_cast<int>(_pages.size()); }
  // Of that 1-based page (null or empty out of range).
  ZYLIEditProperties* GetEditor(int iIndex) const;
  std::string GetEditorName(int iIndex) const;
  ZYLDlgFrame* GetPageFrame(int iIndex) const;
  ZYLListValZYLBaseUnknown_var* GetExtracted(int iIndex) const;

 private:
  struct Page {
    std::string _name;
    ZYLHandler<ZYLDlgFrame> _frame;
    ZYLHandler<ZYLIEditProperties> _editor;
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> _extracted;
  };
  const Page* PageAt(int iIndex) const;
  ZYLDialog* _dialog;
  ZYLHandler<ZYLIRootProperties> _root;
  std::vector<Page> _pages;
};

#endif
