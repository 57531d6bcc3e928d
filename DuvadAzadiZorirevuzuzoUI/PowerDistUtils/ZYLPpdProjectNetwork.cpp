// The network operations of the analysis project: nodes and branches made,
// found, listed and deleted through the document's factory, plant elements
// linked and unlinked, and the colouring of linked elements with the colour
// results of the analysis.
#include "ZYLError.h"
#include "ZYLISearchObject.h"
#include "ZYLIVisu.h"
#include "ZYLPpdErrorHandler.h"
#include "ZYLPpdProject.h"
#include "ZYLPpdUtilsTrace.h"

#include <memory>

namespace {
constexpr int ZYLPpdProjectNetworkOk = 0;
// Also the answer when a precondition fails, so a caller cannot tell a missing factory from a
// refused operation.
constexpr int ZYLPpdProjectNetworkFailed = 1;
// Display kind of the error handler for errors.
constexpr int ZYLPpdProjectNetworkError = 1;
// The modeler's input errors shown to the user.
constexpr uint32_t ZYLPpdProjectNetworkDuplicateNode = 1;
constexpr uint32_t ZYLPpdProjectNetworkDuplicateBranch = 2;
// Representations coloured by the analysis keep their own colour whatever
// their parents give (the inheritance mode of the visualisation).
constexpr int ZYLPpdProjectNetworkOwnColour = 4;
constexpr int ZYLPpdProjectNetworkOpaque = 255;
constexpr const char* ZYLPpdProjectNetworkArrow = "->";

// Zero is a valid component: (0, 0, 0) is black and gets painted, while (-1, -1, -1), the answer
// for no result, is not.
bool ZYLPpdProjectNetworkIsColour(const EDSA_RGB& iColor) {
  return iColor.red >= 0 && iColor.green >= 0 && iColor.blue >= 0;
}

// Runs a creation: a duplicate id (input error iShown) is shown as an error;
// other input errors are dropped; any other error goes on. 1 on failure.
template <class Create>
int ZYLPpdProjectNetworkCreate(uint32_t iShown, Create&& iCreate) {
  // Starts as failed, so a creation that answers an empty handle and one that raises an input
  // error both give 1.
  int status = ZYLPpdProjectNetworkFailed;
  ZYLTry {
    if (iCreate()) status = ZYLPpdProjectNetworkOk;
  }
  ZYLCatch(ZYLInputError, e) {
    // The same number can mean something else for another operation, so each caller passes the id
    // of its own duplicate error.
    if (e->GetId() == iShown) {
      ZYLPpdErrorHandler handler;
      handler.DisplayError(ZYLPpdProjectNetworkError, e);
    }
    // Comes after the display, which still reads the message from the error. It runs for input
    // errors that are not shown as well.
    e->Flush();
  }
  ZYLEndTry return status;
}

// 1 when the list holds at least one component; the list is deleted.
bool ZYLPpdProjectNetworkLinked(ZYLListValZYLIPpd3DComponent_var* iComponents) {
  // Takes the list over, so it is deleted on return whatever the answer. A null list counts as not
  // linked.
  std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> components(iComponents);
  return components && components->Size() > 0;
}
}  // namespace

int ZYLPpdProject::CreateNode(ZYLUnicodeString iNodeId) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdProject::CreateNode\n");
  if (!_factory || iNodeId.IsEmpty()) return ZYLPpdProjectNetworkFailed;
  // The lambda may refer to the argument by reference because it runs before this call returns. It
  // turns the new node's handle into a success flag, and an empty handle becomes a failure.
  return ZYLPpdProjectNetworkCreate(ZYLPpdProjectNetworkDuplicateNode,
                                    [&] { return static_cast<bool>(_factory->CreateNode(iNodeId)); });
}

int ZYLPpdProject::CreateBranch(ZYLUnicodeString iFromId, ZYLUnicodeString iToId) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdProject::CreateBranch\n");
  // A branch is identified by its pair of ends, so one missing end is enough to refuse it.
  if (!_factory || iFromId.IsEmpty() || iToId.IsEmpty()) return ZYLPpdProjectNetworkFailed;
  return ZYLPpdProjectNetworkCreate(ZYLPpdProjectNetworkDuplicateBranch,
                                    [&] { return static_cast<bool>(_factory->CreateBranch(iFromId, iToId)); });
}

int ZYLPpdProject::LinkNode(ZYLIAECElement_var iElement, ZYLIPpdNode_var iNode) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdProject::LinkNode\n");
  if (!iElement || !iNode) return ZYLPpdProjectNetworkFailed;
  ZYLIPpd3DComponent_var component(iElement.Get());
  // An element that gives no ZYLIPpd3DComponent cannot carry links, which is reported as a
  // failure.
  if (!component) return ZYLPpdProjectNetworkFailed;
  component->LinkNode(iNode);
  return ZYLPpdProjectNetworkOk;
}

int ZYLPpdProject::LinkBranch(ZYLIAECElement_var iElement, ZYLIPpdBranch_var iBranch) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdProject::LinkBranch\n");
  if (!iElement || !iBranch) return ZYLPpdProjectNetworkFailed;
  ZYLIPpd3DComponent_var component(iElement.Get());
  // The same rule as for nodes: without the component interface there is nothing to link the
  // branch to.
  if (!component) return ZYLPpdProjectNetworkFailed;
  component->LinkBranch(iBranch);
  return ZYLPpdProjectNetworkOk;
}

int ZYLPpdProject::UnLinkNode(ZYLIPpd3DComponent_var iComponent, ZYLIPpdNode_var iNode) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdProject::UnLinkNode\n");
  // Unlike linking, this needs a factory, so a project whose document gave none answers 1 here
  // even with valid arguments.
  if (!_factory || !iComponent || !iNode) return ZYLPpdProjectNetworkFailed;
  iComponent->UnlinkNode(iNode);
  return ZYLPpdProjectNetworkOk;
}

int ZYLPpdProject::UnLinkBranch(ZYLIPpd3DComponent_var iComponent, ZYLIPpdBranch_var iBranch) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdProject::UnLinkBranch\n");
  if (!_factory || !iComponent || !iBranch) return ZYLPpdProjectNetworkFailed;
  iComponent->UnlinkBranch(iBranch);
  return ZYLPpdProjectNetworkOk;
}

int ZYLPpdProject::DeleteNode(ZYLIPpdNode_var iNode) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdProject::DeleteNode\n");
  if (!iNode || !_factory) return ZYLPpdProjectNetworkFailed;
  // The components have to be taken off with UnLinkNode first; one remaining link keeps the node.
  if (ZYLPpdProjectNetworkLinked(iNode->List3DComponents())) return ZYLPpdProjectNetworkFailed;
  // Traced before the deletion because the id is read from the node itself.
  ZYLPpdUtilsTrace(2).TraPrint(1, "Deleting Node: %s\n", iNode->GetId().ConvertToChar());
  _factory->DeleteNode(iNode);
  return ZYLPpdProjectNetworkOk;
}

int ZYLPpdProject::DeleteBranch(ZYLIPpdBranch_var iBranch) {
  ZYLPpdUtilsTrace(1).TraPrint(1, "--> ZYLPpdProject::DeleteBranch\n");
  if (!iBranch || !_factory) return ZYLPpdProjectNetworkFailed;
  // As for nodes, links must be removed first, here with UnLinkBranch. The check precedes the
  // factory call, so a refused branch is left as it was.
  if (ZYLPpdProjectNetworkLinked(iBranch->List3DComponents())) return ZYLPpdProjectNetworkFailed;
  ZYLPpdUtilsTrace(2).TraPrint(1, "Deleting Branch: %s-->%s\n", iBranch->GetFromId().ConvertToChar(),
                               iBranch->GetToId().ConvertToChar());
  _factory->DeleteBranch(iBranch);
  return ZYLPpdProjectNetworkOk;
}

ZYLIPpdNode_var ZYLPpdProject::SearchForNodeId(ZYLUnicodeString iNodeId) {
  // The empty handle stands for "not found" as well as for a missing id or factory, so callers
  // test the handle alone.
  if (iNodeId.IsEmpty() || !_factory) return ZYLIPpdNode_var();
  return _factory->GetNode(iNodeId);
}

ZYLIPpdBranch_var ZYLPpdProject::SearchForBranchId(ZYLUnicodeString iFromId, ZYLUnicodeString iToId) {
  // Also catches the two empty ids that SplitBranchId gives for an identifier without an arrow.
  if (iFromId.IsEmpty() || iToId.IsEmpty() || !_factory) return ZYLIPpdBranch_var();
  return _factory->GetBranch(iFromId, iToId);
}

ZYLListValZYLIPpdNode_var* ZYLPpdProject::GetLstOfNodes() { return _factory ? _factory->ListNodes() : nullptr; }

ZYLListValZYLIPpdBranch_var* ZYLPpdProject::GetLstOfBranches() { return _factory ? _factory->ListBranches() : nullptr; }

void ZYLPpdProject::BuildListOfAllNodeId() {}

void ZYLPpdProject::BuildListOfAllBranchId() {}

void ZYLPpdProject::ColorWithEDSA_RGB(ZYLNavigation3DViewer* iViewer, ZYLListValZYLUnicodeString iIds) {
  ZYLPpdUtilsTrace(2).TraPrint(1, "--> ZYLPpdProject::ColorWithEDSA_RGB\n");
  if (iIds.Size() == 0 || !iViewer) return;
  // These lists count from 1, so the last index equals the size. An error raised for one
  // identifier ends the loop, and the redraw below is then not reached.
  for (int i = 1; i <= iIds.Size(); ++i) ApplyColor(iIds[i]);
  iViewer->Draw();
}

EDSA_RGB ZYLPpdProject::GetRGBColor(const ZYLUnicodeString& iId) {
  if (iId.IsEmpty() || !_results) return EDSA_RGB();
  // Required by the reader's call but not used here; ApplyColor is the method that needs the kind.
  int kind = 0;
  return _results->GetRGBColor(iId, kind);
}

void ZYLPpdProject::SplitBranchId(const ZYLUnicodeString& iId, ZYLUnicodeString& oFromId, ZYLUnicodeString& oToId) {
  // Both outputs are cleared before iId is read, so iId must not be the same object as either of
  // them.
  oFromId = ZYLUnicodeString();
  oToId = ZYLUnicodeString();
  const ZYLUnicodeString arrow(ZYLPpdProjectNetworkArrow);
  const int at = iId.IsEmpty() ? -1 : iId.SearchSubString(arrow);
  if (at < 0) return;
  // For "A->B->C" the arrow is found at 1, so the second part starts at 3 and takes the remaining
  // 7 - 3 = 4 characters: the ids are "A" and "B->C".
  const int after = at + arrow.GetLengthInChar();
  oFromId = iId.SubString(0, at);
  oToId = iId.SubString(after, iId.GetLengthInChar() - after);
}

void ZYLPpdProject::ApplyColor(const ZYLUnicodeString& iId) {
  if (iId.IsEmpty() || !_results) return;
  int kind = 0;
  // The reader also fills in the kind, which decides below whether the identifier is looked up as
  // a node or as a branch. A kind that is neither paints nothing.
  const EDSA_RGB color = _results->GetRGBColor(iId, kind);
  if (!ZYLPpdProjectNetworkIsColour(color)) return;
  if (kind == ZYLPpdResultData::SubTypeNode) {
    const ZYLIPpdNode_var node = SearchForNodeId(iId);
    // The list is passed straight on, and ColorElements deletes it.
    if (node) ColorElements(node->List3DComponents(), color);
  } else if (kind == ZYLPpdResultData::SubTypeBranch) {
    ZYLUnicodeString from, to;
    SplitBranchId(iId, from, to);
    const ZYLIPpdBranch_var branch = SearchForBranchId(from, to);
    // An identifier whose branch is no longer in the network is passed over without an error, as
    // is a missing node above.
    if (branch) ColorElements(branch->List3DComponents(), color);
  }
}

void ZYLPpdProject::ColorElements(ZYLListValZYLIPpd3DComponent_var* iComponents, const EDSA_RGB& iColor) {
  // Ownership is taken before the tests, so the list is deleted even when the colour is refused.
  std::unique_ptr<ZYLListValZYLIPpd3DComponent_var> components(iComponents);
  if (!components || !ZYLPpdProjectNetworkIsColour(iColor)) return;
  // The objects are gathered in a list of their own first, without the empty entries, and painted
  // in a second pass.
  ZYLListValZYLBaseUnknown_var objects;
  for (int i = 1; i <= components->Size(); ++i)
    if ((*components)[i]) objects.Append(ZYLBaseUnknown_var((*components)[i].Get()));
  for (int i = 1; i <= objects.Size(); ++i) ColorObject(objects[i], iColor);
}

void ZYLPpdProject::ColorObject(const ZYLBaseUnknown_var& iObject, const EDSA_RGB& iColor) {
  if (!iObject) return;
  // The object itself is asked first; only when it has no visualisation does the search interface
  // get a try.
  ZYLI3DGeoVisu_var visu(iObject.Get());
  if (!visu) {
    ZYLISearchObject_var search(iObject.Get());
    void* found = nullptr;
    // The found pointer is not released here by hand; it is handed to the handle with ZYLAdopt.
    if (search && SUCCEEDED(search->SearchObject(IID_ZYLI3DGeoVisu, &found)) && found)
      visu = ZYLI3DGeoVisu_var(static_cast<ZYLI3DGeoVisu*>(found), ZYLAdopt);
  }
  if (!visu) {
    ZYLPpdUtilsTrace(1).TraPrint(2, "ZYLPpdProject::ColorObject: no visualisation\n");
    return;
  }
  ZYLRep* rep = visu->GiveRep();
  // A visualisation may have no representation, and then there is nothing to colour.
  if (!rep) return;
  // Set before the colour test, so the mode changes even if the colour is then refused.
  // ColorElements has already filtered such colours, so on that path both steps run.
  rep->SetInheritanceMode(ZYLPpdProjectNetworkOwnColour);
  if (ZYLPpdProjectNetworkIsColour(iColor))
    rep->SetColorRGBA(iColor.red, iColor.green, iColor.blue, ZYLPpdProjectNetworkOpaque);
}
