// The four property editors of board objects and their factories.
//
// Each editor picks its object out of the selection (ExtractFromSelection),
// builds its page in the dialog's frame (BuildPage) and applies it
// (CommitModification):
//   GDPropEditArea      "ElecZone"       the zone's reference product's board
//                                        object (and the instance, updated
//                                        after the apply)      ZYLPropEditArea
//   GDPropEditBoard     "ElecBoard"      the board's reference ZYLPropEditBoard
//   GDPropEditComponent "ElecComponent"  the component instance
//                                                              ZYLPropEditComponent
//   GDPropEditHole      "ElecHole", or any hole of a board's part (given its
//                       board extension on extraction)         ZYLPropEditHole
// A selection element is a path (ZYLPathElement) whose leaf is the product
// instance (or the hole) the user picked; null elements, paths without
// leaf and leaves without reference product are skipped; when several
// elements match, the last one's object is held. The page title is the
// text of "BoardExchangeWorkshop2.Title" in "BoardExchangeWorkshop2".
//
// The factories (extensions of the editor manager, "ZYLEditorManager")
// support exactly their editor's name and make it through the interface
// named (ZYLEditorFactory).
//
// Lifetime: an editor lives while the dialog holds it; it releases the page
// it built (the dialog's widgets do not own their children) and its
// handlers when it dies. Failures: the area editor's commit traces and
// drops a platform error raised by the page or the update (other errors
// pass); the other editors catch nothing.
#ifndef GDPropEditors_h
#define GDPropEditors_h

#include "ZYLDlgWidgets.h"
#include "ZYLEditor.h"
#include "ZYLEditorFactory.h"
#include "ZYLIPcbObject.h"
#include "ZYLIProduct.h"

class ZYLPropEditArea;
class ZYLPropEditBoard;
class ZYLPropEditComponent;
class ZYLPropEditHole;

// What the four editors share: the page and the object held.
class GDPropEditor : public ZYLEditor {
  ZYLDeclareClass;

 public:
  GDPropEditor();
  ~GDPropEditor() override;
  GDPropEditor(const GDPropEditor&) = delete;
  GDPropEditor& operator=(const GDPropEditor&) = delete;
  ZYLUnicodeString GetPageTitle() override;
  ZYLDlgFrame* GetPage() const { return _page.Get(); }
  const ZYLBaseUnknown_var& GetHeldObject() const { return _object; }

  // The product instance owning the selection element's leaf: the leaf
  // object; null for a null element or a path without leaf.
  static ZYLBaseUnknown_var FatherElementOf(const ZYLBaseUnknown_var& iElement);

 protected:
  // Extraction by the class type of the leaf's reference product; the
  // editor holds the instance (iHoldInstance) or the reference's board
  // object. Answers the last matching instance.
  ZYLIProduct_var ExtractByType(ZYLListValZYLBaseUnknown_var* oOutput, ZYLListValZYLBaseUnknown_var* iSelection,
                                const char* iType, bool iHoldInstance);
  template <class Page>
  void MakePage(ZYLDlgFrame* iParent);

  ZYLHandler<ZYLDlgFrame> _page;
  ZYLBaseUnknown_var _object;
};

class GDPropEditArea : public GDPropEditor {
  ZYLDeclareClass;

 public:
  ~GDPropEditArea() override;
  void ExtractFromSelection(ZYLListValZYLBaseUnknown_var* oOutput, ZYLListValZYLBaseUnknown_var* iSelection) override;
  void BuildPage(ZYLDlgFrame* iParent) override;
  void CommitModification(ZYLListValZYLBaseUnknown_var* iObjects) override;
  using ZYLEditor::CommitModification;
  const ZYLIProduct_var& GetProduct() const { return _product; }

 private:
  ZYLIProduct_var _product;
};

// The editors that hold nothing more than the shared members.
#define GDDeclarePropEditor(Editor)                                                                        \
  class Editor : public GDPropEditor {                                                                     \
    ZYLDeclareClass;                                                                                       \
                                                                                                           \
   public:                                                                                                 \
    void ExtractFromSelection(ZYLListValZYLBaseUnknown_var* oOutput,                                       \
                              ZYLListValZYLBaseUnknown_var* iSelection) override;                          \
    void BuildPage(ZYLDlgFrame* iParent) override;                                                         \
    void CommitModification(ZYLListValZYLBaseUnknown_var* iObjects) override;                              \
    using ZYLEditor::CommitModification;                                                                   \
  }

GDDeclarePropEditor(GDPropEditBoard);
GDDeclarePropEditor(GDPropEditComponent);
GDDeclarePropEditor(GDPropEditHole);

// The factories, one per editor.
#define GDDeclarePropEditFactory(Factory)                   \
  class Factory : public ZYLEditorFactory {                 \
    ZYLDeclareClass;                                        \
                                                            \
   protected:                                               \
    const char* EditorName() const override;                \
    ZYLEditor* NewEditor() override;                        \
  }

GDDeclarePropEditFactory(GDPropEditAreaFactory);
GDDeclarePropEditFactory(GDPropEditBoardFactory);
GDDeclarePropEditFactory(GDPropEditComponentFactory);
GDDeclarePropEditFactory(GDPropEditHoleFactory);

#endif
