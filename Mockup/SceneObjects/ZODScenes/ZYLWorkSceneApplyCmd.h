// Comparing a work scene's product copy with the document's products.
//
// A scene product S (every descendant product of the scene root) and its
// counterpart D (the product reached by the same instance chain under the
// document's root product) differ by a code of three bits: 1 position (D's
// placement times the inverse of S's is not the identity), 2 show state,
// 4 graphic values (colour triple, line type, thickness). Its text joins
// "Position ", "Show / No Show " and "Graphical " in that order. Scene
// products without a counterpart are skipped.
//
// - ZYLWorkSceneApplyCmd ("ZYLWorkSceneApplyCmd"): waits for a picked scene,
//   lists the differing products in its dialog titled "Apply <scene> to
//   <root>", and ends on OK (every listed difference applied to D, with one
//   ZYLModify through the root product's model events for each code above
//   1), Cancel or close (nothing applied). The list's selection plays no
//   part in what OK applies. It runs once: no restart after its end.
// - ZYLWorkSceneCheckPosition ("ZYLWorkSceneCheckPosition"): makes the paths
//   (scene, scene root ... product) of the current scene's moved products
//   the current selection, then ends. Without a current scene, or with a
//   scene root that lists no products, the selection is left alone.
//
// Lifetime: the commands own their agents; the apply dialog is made by the
// command's chart and handed to delayed destruction at Cancel, close or the
// command's end. The lists hold a reference on their products.
#ifndef ZYLWorkSceneApplyCmd_h
#define ZYLWorkSceneApplyCmd_h

#include "ZYLDlgWidgets.h"
#include "ZYLLists.h"
#include "ZYLPathElementAgent.h"
#include "ZYLStateCommand.h"

#include <optional>
#include <utility>
#include <vector>

class ZYLSpecObject;

// The difference code of a document product and a scene product (0 when
// either is null), and the text of a code.
int ZYLWorkSceneDifference(ZYLBaseUnknown* iDocumentProduct, ZYLBaseUnknown* iSceneProduct);
ZYLString ZYLWorkSceneDifferenceText(int iCode);

class ZYLWorkSceneApplyDialog : public ZYLDlgDialog {
  ZYLDeclareClass;

 public:
  explicit ZYLWorkSceneApplyDialog(ZYLCommand* iFather);
  ~ZYLWorkSceneApplyDialog() override;
  ZYLWorkSceneApplyDialog(const ZYLWorkSceneApplyDialog&) = delete;
  ZYLWorkSceneApplyDialog& operator=(const ZYLWorkSceneApplyDialog&) = delete;
  // One line per document product answering ZYLISpecObject: its display
  // name (iNames, read by the caller; none for a product that does not
  // answer), then the text of its code.
  void FillList(const std::vector<std::optional<ZYLString>>& iNames, const ZYLRawCollint& iCodes);
  // The same from the compared lists: document product k's display name
  // (when it answers ZYLISpecObject) and code k on line k - 1 (the scene
  // products name no line).
  void FillList(const ZYLListValZYLBaseUnknown_var& iDocumentProducts, const ZYLListValZYLBaseUnknown_var& iSceneProducts,
                const ZYLRawCollint& iCodes);
  // The callback of "LabelName": selects every line.
  void SelectAll(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  int GetLineCount() const;
  ZYLDlgMultiList* GetList() const { return _list.Get(); }
  static constexpr const char* ResourceFile = "ZYLWorkSceneApplyDialog";

 private:
  ZYLHandler<ZYLDlgFrame> _definition;
  ZYLHandler<ZYLDlgMultiList> _list;
  ZYLHandler<ZYLDlgFrame> _nameFrame;
  ZYLHandler<ZYLDlgPushButton> _selectAll;
};

class ZYLWorkSceneApplyCmd : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneApplyCmd();
  ~ZYLWorkSceneApplyCmd() override;
  ZYLWorkSceneApplyCmd(const ZYLWorkSceneApplyCmd&) = delete;
  ZYLWorkSceneApplyCmd& operator=(const ZYLWorkSceneApplyCmd&) = delete;
  void BuildGraph() override;
  // The transitions' actions: each answers true.
  ZYLBoolean CompareScene(void* iData);
  ZYLBoolean CloseDialog(void* iData);
  ZYLBoolean ApplyScene(void* iData);

  // Observation.
  ZYLWorkSceneApplyDialog* GetDialog() const { return _dialog; }
  const ZYLListValZYLBaseUnknown_var& GetDocumentProducts() const { return _documentProducts; }
  const ZYLRawCollint& GetCodes() const { return _codes; }

 private:
  ZYLWorkSceneApplyDialog* _dialog = nullptr;
  ZYLHandler<ZYLPathElementAgent> _sceneAgent;
  ZYLHandler<ZYLDialogAgent> _okAgent;
  ZYLHandler<ZYLDialogAgent> _cancelAgent;
  ZYLHandler<ZYLDialogAgent> _closeAgent;
  ZYLListValZYLBaseUnknown_var _documentProducts;
  ZYLListValZYLBaseUnknown_var _sceneProducts;
  ZYLRawCollint _codes;
  // The features of each listed pair (document, scene), alive as long as
  // the lists' handles, when both are served by the product extension
  // (nulls otherwise): OK reads and writes their placements from them,
  // looking a few pairs ahead, instead of through each handle.
  std::vector<std::pair<ZYLSpecObject*, ZYLSpecObject*>> _features;
};

class ZYLWorkSceneCheckPosition : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneCheckPosition();
  ~ZYLWorkSceneCheckPosition() override;
  void BuildGraph() override;
};

ZYLStateCommand* fctCreateZYLWorkSceneApplyCmd();
ZYLStateCommand* fctCreateZYLWorkSceneCheckPosition();

#endif
