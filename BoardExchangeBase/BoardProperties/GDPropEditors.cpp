/*
 * Connects the property dialog to board areas, boards, components and holes through one editor and
 * one factory for each. An editor is used in order: extraction filters the selection and sets
 * _object, BuildPage makes a page on that object, and the commit passes control to the page. Three
 * editors share ExtractByType, which matches the class type of a product's reference, while the
 * hole editor has its own loop because a hole is a feature and may need a board extension first.
 * The output lists and the held object serve different ends: a list may carry several matches, the
 * editor holds only the last.
 */
#include "GDPropEditors.h"

#include "ZYLBoardPropertiesTrace.h"
#include "ZYLBoardServices.h"
#include "ZYLDocument.h"
#include "ZYLError.h"
#include "ZYLICBDRootProperties.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIEditProperties.h"
#include "ZYLILinkableObject.h"
#include "ZYLIPcbRepresentation.h"
#include "ZYLISpecObject.h"
#include "ZYLMOScripting.h"
#include "ZYLMetaClass.h"
#include "ZYLPathElement.h"
#include "ZYLPropAccess.h"
#include "ZYLPropEditArea.h"
#include "ZYLPropEditBoard.h"
#include "ZYLPropEditComponent.h"

#include <memory>
#include <string>

ZYLImplementClassNoCreate(GDPropEditor, ZYLEditor, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLImplementClass(GDPropEditArea, GDPropEditor, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLImplementClass(GDPropEditBoard, GDPropEditor, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLImplementClass(GDPropEditComponent, GDPropEditor, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLImplementClass(GDPropEditHole, GDPropEditor, ZYLImplementation, "ZYLNull", "BoardExchangeBase");
ZYLBindInterface(ZYLIEditProperties, GDPropEditArea);
ZYLBindInterface(ZYLIEditProperties, GDPropEditBoard);
ZYLBindInterface(ZYLIEditProperties, GDPropEditComponent);
ZYLBindInterface(ZYLIEditProperties, GDPropEditHole);

namespace {

// The first root of the object's document that is a product (null when
// none).
ZYLIProduct_var RootProductOf(const ZYLBaseUnknown_var& iObject) {
  ZYLILinkableObject_var linkable(iObject);
  ZYLDocument* document = linkable ? linkable->GetDocument() : nullptr;
  ZYLIDocRoots_var roots(document);
  // The list is owned here and goes away on each return, including the one from inside the loop.
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> list(roots ? roots->GiveDocRoots() : nullptr);
  for (int i = 1; list && i <= list->Size(); ++i)
    if (ZYLIProduct_var product((*list)[i]); product) return product;
  return ZYLIProduct_var();
}

}  // namespace

GDPropEditor::GDPropEditor() = default;

GDPropEditor::~GDPropEditor() {
  // The page was built on _object, so it is let go before the object.
  _page = ZYLHandler<ZYLDlgFrame>();
  _object = NULL_var;
}

ZYLUnicodeString GDPropEditor::GetPageTitle() {
  return BuildLabelName(ZYLUnicodeString("BoardExchangeWorkshop2.Title"), "BoardExchangeWorkshop2");
}

ZYLBaseUnknown_var GDPropEditor::FatherElementOf(const ZYLBaseUnknown_var& iElement) {
  auto* path = dynamic_cast<ZYLPathElement*>(iElement.Get());
  if (!path) return ZYLBaseUnknown_var();
  // The path carries its own cursor. Once it is set to the leaf, the first step towards the
  // fathers answers the leaf itself, not its parent; without this call the answer would depend on
  // earlier walks of the same path.
  path->InitToLeafElement();
  return ZYLBaseUnknown_var(path->NextFatherElement());
}

ZYLIProduct_var GDPropEditor::ExtractByType(ZYLListValZYLBaseUnknown_var* oOutput,
                                            ZYLListValZYLBaseUnknown_var* iSelection, const char* iType,
                                            bool iHoldInstance) {
  ZYLListValZYLBaseUnknown_var picked;
  // Reset before the search, so that a selection without a match leaves nothing held from an
  // earlier extraction.
  _object = NULL_var;
  ZYLIProduct_var held;
  for (int i = 1; iSelection && i <= iSelection->Size(); ++i) {
    const ZYLBaseUnknown_var element = (*iSelection)[i];
    if (!element) continue;
    ZYLIProduct_var instance(FatherElementOf(element));
    if (!instance) continue;
    // The reference product comes with a count of its own, which the handler adopts and releases
    // at the end of each pass.
    ZYLIProduct_var reference(instance->GetReferenceProduct(), ZYLAdopt);
    if (!reference || ZYLPropClassType(ZYLBaseUnknown_var(reference)) != iType) continue;
    // The output receives the selection element itself, that is the path, and not the product
    // found at its leaf.
    picked.Append(element);
    // Each match overwrites the one before. The instance is returned through held in both cases,
    // so a caller that has the reference's board object in _object can still reach the instance.
    _object = iHoldInstance ? ZYLBaseUnknown_var(instance) : ZYLBaseUnknown_var(ZYLIPcbObject_var(reference));
    held = instance;
  }
  // Written only after the loop, so the selection is read in full even if the caller passes the
  // same list for both.
  if (oOutput) *oOutput = picked;
  return held;
}

// The page takes _object as it is at this moment, so extraction has to come first; a later
// extraction does not by itself rebuild the page. Adopting the new page gives the editor its
// initial reference, and assigning it drops a page built earlier.
template <class Page>
void GDPropEditor::MakePage(ZYLDlgFrame* iParent) {
  ZYLPropTrace(0, "-----------BEGIN EDITOR--------------");
  _page = ZYLHandler<ZYLDlgFrame>(new Page(iParent, ZYLString("BoardExchange"), _object), ZYLAdopt);
}

GDPropEditArea::~GDPropEditArea() { _product = NULL_var; }

void GDPropEditArea::ExtractFromSelection(ZYLListValZYLBaseUnknown_var* oOutput,
                                          ZYLListValZYLBaseUnknown_var* iSelection) {
  // The zone's instance is kept beside the reference's board object, because the commit edits
  // through the page but updates the instance.
  _product = ExtractByType(oOutput, iSelection, "ElecZone", false);
}

void GDPropEditArea::BuildPage(ZYLDlgFrame* iParent) { MakePage<ZYLPropEditArea>(iParent); }

void GDPropEditArea::CommitModification(ZYLListValZYLBaseUnknown_var*) {
  // The page is applied before the update so that the rebuild sees the new values. A platform
  // error in DoApply jumps to the handler and skips the update too. Without a page the cast gives
  // null and only the update runs.
  try {
    if (auto* page = dynamic_cast<ZYLPropEditArea*>(_page.Get())) page->DoApply();
    if (ZYLISpecObject_var feature(_product); feature) {
      ZYLPropTrace(0, "GDPropEditArea::CommitModification Update");
      feature->Update(nullptr);
    }
  } catch (const ZYLErrorException&) {
    ZYLPropTrace(2, " CommitModification***ERROR***");
  }
}

void GDPropEditBoard::ExtractFromSelection(ZYLListValZYLBaseUnknown_var* oOutput,
                                           ZYLListValZYLBaseUnknown_var* iSelection) {
  ExtractByType(oOutput, iSelection, "ElecBoard", false);
}

void GDPropEditBoard::BuildPage(ZYLDlgFrame* iParent) { MakePage<ZYLPropEditBoard>(iParent); }

void GDPropEditBoard::CommitModification(ZYLListValZYLBaseUnknown_var*) {
  if (auto* page = dynamic_cast<ZYLPropEditBoard*>(_page.Get())) page->DoApply();
}

void GDPropEditComponent::ExtractFromSelection(ZYLListValZYLBaseUnknown_var* oOutput,
                                               ZYLListValZYLBaseUnknown_var* iSelection) {
  // Passing true holds the component's placed instance, where the area and board editors hold the
  // board object of the reference.
  ExtractByType(oOutput, iSelection, "ElecComponent", true);
}

void GDPropEditComponent::BuildPage(ZYLDlgFrame* iParent) { MakePage<ZYLPropEditComponent>(iParent); }

void GDPropEditComponent::CommitModification(ZYLListValZYLBaseUnknown_var*) {
  if (auto* page = dynamic_cast<ZYLPropEditComponent*>(_page.Get())) page->DoCommit();
}

// Accepts a hole in two ways: one already of type "ElecHole" is taken as it is, and another is
// taken if its document's root product refers to an "ElecBoard" and the extension can be made.
// Extraction therefore changes the model in the second case, even if nothing is committed later.
void GDPropEditHole::ExtractFromSelection(ZYLListValZYLBaseUnknown_var* oOutput,
                                          ZYLListValZYLBaseUnknown_var* iSelection) {
  ZYLListValZYLBaseUnknown_var picked;
  _object = NULL_var;
  for (int i = 1; iSelection && i <= iSelection->Size(); ++i) {
    const ZYLBaseUnknown_var element = (*iSelection)[i];
    if (!element) continue;
    const ZYLBaseUnknown_var father = FatherElementOf(element);
    if (!ZYLMOHole_var(father.Get())) continue;
    const std::string type = ZYLPropClassType(father);
    ZYLPropTrace(0, "GDPropEditHole::ExtractFromSelection " + type);
    if (type == "ElecHole") {
      picked.Append(element);
      _object = ZYLBaseUnknown_var(ZYLIPcbObject_var(father));
      // Leaves the pass here so that a board hole is not given an extension.
      continue;
    }
    // A hole of a board's part gets its board extension.
    const ZYLIProduct_var root = RootProductOf(father);
    if (!root) continue;
    ZYLPropTrace(0, "GDPropEditHole::ExtractFromSelection root " + ZYLPropClassType(ZYLBaseUnknown_var(root)));
    // The board type is tested on the root's reference product, as ExtractByType does, and not on
    // the root itself.
    ZYLIProduct_var reference(root->GetReferenceProduct(), ZYLAdopt);
    if (!reference || ZYLPropClassType(ZYLBaseUnknown_var(reference)) != "ElecBoard") continue;
    ZYLIPcbHole_var hole(father);
    // The extension must exist before the hole counts as a board object; if it cannot be made, the
    // hole enters neither the output nor _object.
    if (!hole || FAILED(hole->CreateExtension())) continue;
    // This branch puts the hole itself in the output, while the "ElecHole" branch puts in the
    // selected path, so readers of the list meet both kinds.
    picked.Append(ZYLBaseUnknown_var(hole));
    _object = ZYLBaseUnknown_var(ZYLIPcbObject_var(father));
  }
  if (oOutput) *oOutput = picked;
}

void GDPropEditHole::BuildPage(ZYLDlgFrame* iParent) { MakePage<ZYLPropEditHole>(iParent); }

void GDPropEditHole::CommitModification(ZYLListValZYLBaseUnknown_var*) {
  ZYLPropTrace(0, "***********GDPropEditHole: Commit");
  if (auto* page = dynamic_cast<ZYLPropEditHole*>(_page.Get())) page->DoApply();
}

// The editor's name and the class created both come from the one Editor argument, so they cannot
// drift apart: GDPropEditArea yields the text "GDPropEditArea" and new GDPropEditArea(). That text
// has to equal the name listed by ZYLCBDProperties::GetListOfEditors, so renaming an editor means
// changing both places.
#define GDImplementPropEditFactory(Factory, Itf, Editor)                                                    \
  ZYLImplementClass(Factory, ZYLEditorFactory, ZYLDataExtension, "ZYLEditorManager", "BoardExchangeBase"); \
  ZYLBindInterface(Itf, Factory);                                                                           \
  const char* Factory::EditorName() const { return #Editor; }                                               \
  ZYLEditor* Factory::NewEditor() { return new Editor(); }

GDImplementPropEditFactory(GDPropEditAreaFactory, ZYLIPropEditAreaFactory, GDPropEditArea)
GDImplementPropEditFactory(GDPropEditBoardFactory, ZYLIPropEditBoardFactory, GDPropEditBoard)
GDImplementPropEditFactory(GDPropEditComponentFactory, ZYLIPropEditComponentFactory, GDPropEditComponent)
GDImplementPropEditFactory(GDPropEditHoleFactory, ZYLIPropEditHoleFactory, GDPropEditHole)
