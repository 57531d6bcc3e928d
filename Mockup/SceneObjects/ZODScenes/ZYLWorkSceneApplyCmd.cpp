#include "ZYLWorkSceneApplyCmd.h"

#include "ZYLApplicationFrame.h"
#include "ZYLDocument.h"
#include "ZYLIAsmGraphicProperties.h"
#include "ZYLIModelEvents.h"
#include "ZYLIMovable.h"
#include "ZYLISpecObject.h"
#include "ZYLIWorkScene.h"
#include "ZYLMetaClass.h"
#include "ZYLModelNotifications.h"
#include "ZYLPathElement.h"
#include "ZYLProductServices.h"
#include "ZYLSpecObject.h"
#include "ZYLWorkSceneProducts.h"

#include <memory>
#include <utility>
#include <vector>

ZYLImplementClassNoCreate(ZYLWorkSceneApplyDialog, ZYLDlgDialog, ZYLImplementation, "ZYLNull", "ObjectSceneManagement");
ZYLImplementClass(ZYLWorkSceneApplyCmd, ZYLStateCommand, ZYLImplementation, "ZYLNull", "ObjectSceneManagement");
ZYLImplementClass(ZYLWorkSceneCheckPosition, ZYLStateCommand, ZYLImplementation, "ZYLNull",
                  "ObjectSceneManagement");

ZYLStateCommand* fctCreateZYLWorkSceneApplyCmd() { return new ZYLWorkSceneApplyCmd(); }
ZYLStateCommand* fctCreateZYLWorkSceneCheckPosition() { return new ZYLWorkSceneCheckPosition(); }
ZYLRegisterCreator(ZYLWorkSceneApplyCmd);
ZYLRegisterCreator(ZYLWorkSceneCheckPosition);

namespace {

// The bits of a difference code.
constexpr int kWorkSceneApplyPosition = 1;
constexpr int kWorkSceneApplyShow = 2;
constexpr int kWorkSceneApplyGraphics = 4;
constexpr int kWorkSceneApplyAll = kWorkSceneApplyPosition | kWorkSceneApplyShow | kWorkSceneApplyGraphics;
// The mode placements are read and written in.
constexpr int kWorkSceneApplyPositionMode = 1;
// The scene agent's behaviour word.
constexpr ZYLDlgEngBehavior kWorkSceneApplyBehavior = 0x800800;
// Styles of the dialog and its frames, the list's layout.
constexpr ZYLDlgStyle kWorkSceneApplyDialogStyle = 0x1000C00;
constexpr ZYLDlgStyle kWorkSceneApplyFrameStyle = 0x40000;
constexpr int kWorkSceneApplyColumns = 2;
constexpr int kWorkSceneApplyAttachTop = 1;
constexpr int kWorkSceneApplyAttachEnd = 4;
// The flag a list line is written with.
constexpr int kWorkSceneApplyLineFlag = ZYLDlgInsert;
// The argument of a model notification.
constexpr int kWorkSceneApplyNotifyFlag = 1;
// The emptied children lists a thread keeps for the next walks (one per
// level of a product's depth).
constexpr size_t kWorkSceneApplySpareLists = 16;

ZYLMathTransformation WorkSceneApplyPosition(ZYLBaseUnknown* iProduct) {
  ZYLBaseUnknown_var context;
  // A product's handle reads through its product extension straight.
  if (ZYLProduct* product = ZYLProduct::Of(iProduct))
    return product->GetPosition(ZYLIMovable_var(), &context, kWorkSceneApplyPositionMode);
  ZYLIMovable_var movable(iProduct);
  return movable ? movable->GetPosition(ZYLIMovable_var(), &context, kWorkSceneApplyPositionMode)
                 : ZYLMathTransformation();
}

// The graphic values compared: colour triple, line type, thickness.
bool WorkSceneApplySameGraphics(ZYLIAsmGraphicProperties* iA, ZYLIAsmGraphicProperties* iB) {
  unsigned int a[3] = {0, 0, 0};
  unsigned int b[3] = {0, 0, 0};
  iA->GetColor(a[0], a[1], a[2]);
  iB->GetColor(b[0], b[1], b[2]);
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && iA->GetLineType() == iB->GetLineType() &&
         iA->GetThickness() == iB->GetThickness();
}

// The document's root product of the current editor (null without one).
ZYLIProduct_var WorkSceneApplyDocRoot() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  auto* document = editor ? dynamic_cast<ZYLDocument*>(editor->GetDocument()) : nullptr;
  return ZYLIProduct_var(document ? PrdGiveDocRootProduct(document) : nullptr, ZYLAdopt);
}

// The bits of the difference code of iDocumentProduct and iSceneProduct
// among iCompared (0 when either is null): what is not asked for is not
// read. iDocumentPosition and iScenePosition give the placements.
template <class DocumentPosition, class ScenePosition>
int WorkSceneApplyDifference(ZYLBaseUnknown* iDocumentProduct, ZYLBaseUnknown* iSceneProduct, int iCompared,
                             DocumentPosition iDocumentPosition, ScenePosition iScenePosition) {
  if (!iDocumentProduct || !iSceneProduct) return 0;
  int code = 0;
  if (iCompared & kWorkSceneApplyPosition) {
    const ZYLMathTransformation relative = iDocumentPosition() * iScenePosition().Inverse();
    if (!relative.IsIdentity()) code |= kWorkSceneApplyPosition;
  }
  if (!(iCompared & (kWorkSceneApplyShow | kWorkSceneApplyGraphics))) return code;
  ZYLIAsmGraphicProperties_var document(iDocumentProduct);
  ZYLIAsmGraphicProperties_var scene(iSceneProduct);
  if (document && scene) {
    if ((iCompared & kWorkSceneApplyShow) && document->GetShowAttr() != scene->GetShowAttr())
      code |= kWorkSceneApplyShow;
    if ((iCompared & kWorkSceneApplyGraphics) && !WorkSceneApplySameGraphics(document.Get(), scene.Get()))
      code |= kWorkSceneApplyGraphics;
  }
  return code;
}

// The same of two products' features: the placements are read from them.
int WorkSceneApplyDifference(ZYLSpecObject* iDocumentProduct, ZYLSpecObject* iSceneProduct, int iCompared) {
  return WorkSceneApplyDifference(
      iDocumentProduct, iSceneProduct, iCompared, [&] { return ZYLProduct::PositionOf(iDocumentProduct); },
      [&] { return ZYLProduct::PositionOf(iSceneProduct); });
}

// Calls iEach (scene product, counterpart, code of the bits iCompared, all
// three features) for every product below the scene root, at every level,
// in the order the root lists them (GetChildren of all levels: each
// product, then its own), that has a counterpart under iDocRoot. Each
// product is compared as it is reached, so that it is read once while its
// counterpart is read too, not listed in a pass of its own and read again
// after the whole product was. The walk reads the products' features, not
// their handles (see ZYLWorkSceneCounterparts): iEach asks for a handle of
// a pair only where it needs one.
template <class F>
void WorkSceneApplyForEachPair(const ZYLIWorkScene_var& iScene, ZYLWorkSceneCounterparts& ioCounterparts, F iEach,
                               int iCompared = kWorkSceneApplyAll) {
  ZYLISpecObject_var root(iScene ? iScene->GetSceneRoot().Get() : nullptr);
  ZYLSpecObject* top = root ? root->GetSpecObject() : nullptr;
  if (!top || !ioCounterparts.GetRoot()) return;
  // The children lists being walked, each with the position of its next
  // child (a deep product does not deepen the call stack). The lists come
  // from, and go back to, the ones the thread keeps: a product of thousands
  // of parts lists them in a block large enough that freeing it, and making
  // it again, on every walk would set the allocator merging its small free
  // blocks.
  static thread_local std::vector<ZYLListPtrZYLSpecObject> spareLists;
  std::vector<std::pair<ZYLListPtrZYLSpecObject, int>> levels;
  const auto descend = [&levels](ZYLSpecObject* iFeature) {
    ZYLListPtrZYLSpecObject children;
    if (!spareLists.empty()) {
      children = std::move(spareLists.back());
      spareLists.pop_back();
    }
    ZYLProduct::ChildFeatures(iFeature, children);
    levels.emplace_back(std::move(children), 1);
  };
  descend(top);
  ZYLWorkSceneLookAhead lookAhead;
  while (!levels.empty()) {
    auto& [children, next] = levels.back();
    if (next > children.Size()) {
      children.RemoveAll();
      if (spareLists.size() < kWorkSceneApplySpareLists) spareLists.push_back(std::move(children));
      levels.pop_back();
      continue;
    }
    lookAhead.Ask([&children = children, next = next](int iAhead) {
      return next + iAhead <= children.Size() ? children[next + iAhead] : nullptr;
    });
    ZYLSpecObject* feature = children[next++];
    if (!feature) continue;
    if (ioCounterparts.IsProduct(feature))
      if (ZYLSpecObject* document = ioCounterparts.Find(feature))
        iEach(feature, document, WorkSceneApplyDifference(document, feature, iCompared));
    descend(feature);
  }
}

// The path scene, scene root, ..., product: the product's feature and its
// fathers up to the first that is no product. ioChain is scratch room kept
// by the caller from one path to the next.
ZYLHandler<ZYLPathElement> WorkSceneApplyMakePath(const ZYLIWorkScene_var& iScene, ZYLSpecObject* iProduct,
                                                  ZYLWorkSceneCounterparts& ioCounterparts,
                                                  std::vector<ZYLBaseUnknown*>& ioChain) {
  ioChain.clear();
  for (ZYLSpecObject* at = iProduct; at; at = at->GetFatherObject()) {
    ioChain.push_back(at);
    if (!ioCounterparts.IsProduct(at->GetFatherObject())) break;
  }
  // The room for the whole path first, the scene in it next: a path made
  // with the scene and grown afterwards takes two blocks for its elements.
  ZYLHandler<ZYLPathElement> path = ZYLMake<ZYLPathElement>();
  path->Reserve(static_cast<int>(ioChain.size()) + 1);
  path->AddChildElement(iScene->GetImpl(0));
  for (auto it = ioChain.rbegin(); it != ioChain.rend(); ++it) path->AddChildElement(*it);
  return path;
}

// The dialog's name of a document product: its display name, none when it
// is no feature (it then gets no line).
std::optional<ZYLString> WorkSceneApplyLineName(ZYLBaseUnknown* iDocumentProduct) {
  ZYLISpecObject_var feature(iDocumentProduct);
  if (!feature) return std::nullopt;
  return ZYLString(feature->GetDisplayName().ConvertToChar());
}

}  // namespace

int ZYLWorkSceneDifference(ZYLBaseUnknown* iDocumentProduct, ZYLBaseUnknown* iSceneProduct) {
  return WorkSceneApplyDifference(
      iDocumentProduct, iSceneProduct, kWorkSceneApplyAll, [&] { return WorkSceneApplyPosition(iDocumentProduct); },
      [&] { return WorkSceneApplyPosition(iSceneProduct); });
}

ZYLString ZYLWorkSceneDifferenceText(int iCode) {
  ZYLString text;
  if (iCode & kWorkSceneApplyPosition) text += "Position ";
  if (iCode & kWorkSceneApplyShow) text += "Show / No Show ";
  if (iCode & kWorkSceneApplyGraphics) text += "Graphical ";
  return text;
}

// ---------------------------------------------------------------------------
// The dialog.

ZYLWorkSceneApplyDialog::ZYLWorkSceneApplyDialog(ZYLCommand* iFather)
    : ZYLDlgDialog(iFather, ZYLString("SceneApply"), kWorkSceneApplyDialogStyle) {
  _definition = ZYLMake<ZYLDlgFrame>(this, ZYLString("FrameDefinition"), kWorkSceneApplyFrameStyle);
  _list = ZYLMake<ZYLDlgMultiList>(_definition.Get(), ZYLString("fileList"), kWorkSceneApplyFrameStyle,
                                   kWorkSceneApplyColumns);
  _list->SetColumnTitles({ZYLString("Product Name"), ZYLString("Attribut")});
  _nameFrame = ZYLMake<ZYLDlgFrame>(this, ZYLString("FrameName"), kWorkSceneApplyFrameStyle);
  _selectAll = ZYLMake<ZYLDlgPushButton>(_nameFrame.Get(), ZYLString("LabelName"), 0);
  AddAnalyseNotificationCB(_selectAll.Get(), _selectAll->GetPushBActivateNotification(),
                           ZYLCommandMethodOf(&ZYLWorkSceneApplyDialog::SelectAll), nullptr);
  // The list fills its frame.
  _definition->SetHorizontalAttachment(0, kWorkSceneApplyAttachTop, {_list.Get()});
  _definition->SetVerticalAttachment(0, kWorkSceneApplyAttachTop, {_list.Get()});
  _definition->SetHorizontalAttachment(1, kWorkSceneApplyAttachEnd, {_list.Get()});
  _definition->SetVerticalAttachment(1, kWorkSceneApplyAttachEnd, {_list.Get()});
}

ZYLWorkSceneApplyDialog::~ZYLWorkSceneApplyDialog() = default;

void ZYLWorkSceneApplyDialog::FillList(const std::vector<std::optional<ZYLString>>& iNames,
                                       const ZYLRawCollint& iCodes) {
  for (int k = 1; k <= static_cast<int>(iNames.size()) && k <= iCodes.Size(); ++k) {
    const std::optional<ZYLString>& name = iNames[static_cast<size_t>(k - 1)];
    if (!name) continue;
    const int row = _list->SetColumnItem(0, *name, k - 1, kWorkSceneApplyLineFlag);
    // The second column goes on the line the first one made.
    if (row >= 0) _list->SetColumnItem(1, ZYLWorkSceneDifferenceText(iCodes[k]), row, ZYLDlgReplace);
  }
}

void ZYLWorkSceneApplyDialog::FillList(const ZYLListValZYLBaseUnknown_var& iDocumentProducts,
                                       const ZYLListValZYLBaseUnknown_var&, const ZYLRawCollint& iCodes) {
  std::vector<std::optional<ZYLString>> names;
  names.reserve(static_cast<size_t>(iDocumentProducts.Size()));
  for (int k = 1; k <= iDocumentProducts.Size(); ++k)
    names.push_back(WorkSceneApplyLineName(iDocumentProducts[k].Get()));
  FillList(names, iCodes);
}

void ZYLWorkSceneApplyDialog::SelectAll(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  for (int i = 0; i < GetLineCount(); ++i) {
    const int rows[1] = {i};
    _list->SetSelect(rows, 1, 1);
  }
}

int ZYLWorkSceneApplyDialog::GetLineCount() const { return _list ? _list->GetLineCount() : 0; }

// ---------------------------------------------------------------------------
// The apply command.

ZYLWorkSceneApplyCmd::ZYLWorkSceneApplyCmd()
    : ZYLStateCommand(ZYLString("ZYLWorkSceneApplyCmd"), 0, ZYLCommandModeExclusive) {}

ZYLWorkSceneApplyCmd::~ZYLWorkSceneApplyCmd() {
  if (_dialog) {
    _dialog->SetVisibility(ZYLDlgHide);
    _dialog->RequestDelayedDestruction();
    _dialog = nullptr;
  }
}

void ZYLWorkSceneApplyCmd::BuildGraph() {
  _sceneAgent = ZYLMake<ZYLPathElementAgent>(ZYLString("Element"), nullptr, 0);
  _sceneAgent->SetElementType("ZYLIWorkScene");
  _sceneAgent->SetBehavior(kWorkSceneApplyBehavior);
  AddCSOClient(_sceneAgent.Get());

  // The dialog's events reach the agents up the command tree: the command
  // is its father.
  _dialog = new ZYLWorkSceneApplyDialog(this);
  _dialog->SetVisibility(ZYLDlgHide);
  _okAgent = ZYLMake<ZYLDialogAgent>(ZYLString("OK"));
  _okAgent->AcceptOnNotify(_dialog, _dialog->GetDiaOKNotification());
  _cancelAgent = ZYLMake<ZYLDialogAgent>(ZYLString("Cancel"));
  _cancelAgent->AcceptOnNotify(_dialog, _dialog->GetDiaCANCELNotification());
  _closeAgent = ZYLMake<ZYLDialogAgent>(ZYLString("Close"));
  _closeAgent->AcceptOnNotify(_dialog, _dialog->GetWindCloseNotification());

  ZYLDialogState* initial = GetInitialState(ZYLString("StateInitial"));
  initial->AddDialogAgent(_sceneAgent.Get());
  ZYLDialogState* dialog = AddDialogState(ZYLString("StateDialog"));
  dialog->AddDialogAgent(_cancelAgent.Get());
  dialog->AddDialogAgent(_okAgent.Get());
  dialog->AddDialogAgent(_closeAgent.Get());
  AddDialogState(ZYLString("StateFinal"));

  AddTransition(initial, dialog, IsOutputSetCondition(_sceneAgent.Get()),
                Action(&ZYLWorkSceneApplyCmd::CompareScene));
  AddTransition(dialog, nullptr, IsOutputSetCondition(_cancelAgent.Get()),
                Action(&ZYLWorkSceneApplyCmd::CloseDialog));
  AddTransition(dialog, nullptr, IsOutputSetCondition(_closeAgent.Get()),
                Action(&ZYLWorkSceneApplyCmd::CloseDialog));
  AddTransition(dialog, nullptr, IsOutputSetCondition(_okAgent.Get()), Action(&ZYLWorkSceneApplyCmd::ApplyScene));
  // Once ended (OK, Cancel or close) the command does not start again with
  // its dialog gone and its lists full.
  SetRepeatMode(0);
}

ZYLBoolean ZYLWorkSceneApplyCmd::CompareScene(void*) {
  ZYLIWorkScene_var scene(_sceneAgent ? _sceneAgent->GetElementValue() : nullptr);
  const ZYLIProduct_var docRoot = WorkSceneApplyDocRoot();
  ZYLWorkSceneCounterparts counterparts(docRoot);
  // The dialog's names are read as each pair is listed, while the
  // document product is at hand, not in a pass of their own afterwards.
  std::vector<std::optional<ZYLString>> names;
  WorkSceneApplyForEachPair(
      scene, counterparts, [this, &names](ZYLSpecObject* iScene, ZYLSpecObject* iDocument, int iCode) {
        if (iCode == 0) return;
        const ZYLIProduct_var document(iDocument);
        const ZYLIProduct_var sceneProduct(iScene);
        _documentProducts.Append(ZYLBaseUnknown_var(document.Get()));
        _sceneProducts.Append(ZYLBaseUnknown_var(sceneProduct.Get()));
        _codes.Append(iCode);
        const bool extended = ZYLProduct::Of(document.Get()) && ZYLProduct::Of(sceneProduct.Get());
        _features.emplace_back(extended ? iDocument : nullptr, extended ? iScene : nullptr);
        if (_dialog) names.push_back(WorkSceneApplyLineName(document.Get()));
      });
  if (!_dialog) return 1;
  ZYLISpecObject_var sceneFeature(scene.Get());
  ZYLISpecObject_var rootFeature(docRoot.Get());
  ZYLString title("Apply ");
  if (sceneFeature) title += sceneFeature->GetDisplayName().ConvertToChar();
  title += " to ";
  if (rootFeature) title += rootFeature->GetDisplayName().ConvertToChar();
  _dialog->SetTitle(title);
  _dialog->FillList(names, _codes);
  _dialog->SetVisibility(ZYLDlgShow);
  return 1;
}

ZYLBoolean ZYLWorkSceneApplyCmd::CloseDialog(void*) {
  if (_cancelAgent) _cancelAgent->InitializeAcquisition();
  if (_closeAgent) _closeAgent->InitializeAcquisition();
  if (_dialog) {
    _dialog->SetVisibility(ZYLDlgHide);
    _dialog->RequestDelayedDestruction();
    _dialog = nullptr;
  }
  return 1;
}

ZYLBoolean ZYLWorkSceneApplyCmd::ApplyScene(void*) {
  if (_documentProducts.Size() == 0) return 1;
  const ZYLIProduct_var docRoot = WorkSceneApplyDocRoot();
  ZYLIModelEvents_var events(docRoot.Get());
  // Thousands of pairs lie anywhere in memory, and were left by the
  // comparison long ago: both features of a pair, and their placements,
  // are asked for a few pairs ahead.
  ZYLWorkSceneLookAhead documentAhead;
  ZYLWorkSceneLookAhead sceneAhead;
  const auto ahead = [this](int iAt, bool iDocument) -> ZYLSpecObject* {
    if (iAt > static_cast<int>(_features.size())) return nullptr;
    const auto& [document, scene] = _features[static_cast<size_t>(iAt - 1)];
    return iDocument ? document : scene;
  };
  for (int k = 1; k <= _documentProducts.Size(); ++k) {
    ZYLBaseUnknown* document = _documentProducts[k].Get();
    ZYLBaseUnknown* scene = _sceneProducts[k].Get();
    const int code = _codes[k];
    documentAhead.Ask([&ahead, k](int iAhead) { return ahead(k + iAhead, true); });
    sceneAhead.Ask([&ahead, k](int iAhead) { return ahead(k + iAhead, false); });
    const auto [documentFeature, sceneFeature] = _features[static_cast<size_t>(k - 1)];
    if ((code & kWorkSceneApplyPosition) && documentFeature && sceneFeature)
      ZYLProduct::SetPositionOf(documentFeature, ZYLProduct::PositionOf(sceneFeature));
    else if (code & kWorkSceneApplyPosition)
      ZYLWorkSceneCopyPosition(scene, document);
    // The graphic values are asked for only where the code has them.
    ZYLIAsmGraphicProperties_var to;
    ZYLIAsmGraphicProperties_var from;
    if (code & (kWorkSceneApplyShow | kWorkSceneApplyGraphics)) {
      to = ZYLIAsmGraphicProperties_var(document);
      from = ZYLIAsmGraphicProperties_var(scene);
    }
    if (to && from) {
      if ((code & kWorkSceneApplyGraphics) && !(code & kWorkSceneApplyShow)) {
        const int show = to->GetShowAttr();
        to->CopyFrom(scene);
        to->SetShowAttr(show);
      } else if (code & kWorkSceneApplyGraphics) {
        to->CopyFrom(scene);
      } else if (code & kWorkSceneApplyShow) {
        to->SetShowAttr(from->GetShowAttr());
      }
    }
    if (code > kWorkSceneApplyPosition && events && document) {
      ZYLModify modified(document->GetImpl(0), ZYLModify::ClassId(), kWorkSceneApplyNotifyFlag);
      events->Dispatch(modified);
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// The check of positions.

ZYLWorkSceneCheckPosition::ZYLWorkSceneCheckPosition()
    : ZYLStateCommand(ZYLString("ZYLWorkSceneCheckPosition"), 0, ZYLCommandModeExclusive) {}
ZYLWorkSceneCheckPosition::~ZYLWorkSceneCheckPosition() = default;

void ZYLWorkSceneCheckPosition::BuildGraph() {
  ZYLDialogState* state = GetInitialState(ZYLString("State"));
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  ZYLIWorkScenePersistent_var scenes(editor ? editor->GetDocument() : nullptr);
  ZYLIWorkScene_var scene = scenes ? scenes->GetCurrentScene() : ZYLIWorkScene_var();
  const ZYLIProduct_var docRoot = WorkSceneApplyDocRoot();
  // A scene with a root product gives a selection, empty or not.
  const ZYLIProduct_var sceneRoot(scene ? scene->GetSceneRoot().Get() : nullptr);
  if (sceneRoot && editor && editor->GetCSO()) {
    // Each path enters the selection as soon as it is made, while its
    // product is still at hand: a selection of thousands of paths entered
    // after the walk would read every path and product once more, long
    // after the walk left them. The comparison reads no selection, and only
    // the placements: the show state and graphic values play no part here.
    static thread_local std::vector<ZYLBaseUnknown*> chain;
    ZYLCSO* cso = editor->GetCSO();
    cso->Empty();
    ZYLWorkSceneCounterparts counterparts(docRoot);
    WorkSceneApplyForEachPair(
        scene, counterparts,
        [&](ZYLSpecObject* iScene, ZYLSpecObject*, int iCode) {
          if (iCode & kWorkSceneApplyPosition)
            cso->AddElement(WorkSceneApplyMakePath(scene, iScene, counterparts, chain).Get());
        },
        kWorkSceneApplyPosition);
  }
  SetRepeatMode(0);
  AddTransition(state, nullptr);
}
