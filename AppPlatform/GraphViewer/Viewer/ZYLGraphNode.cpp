/*
 * Keeps what a graph node shows and answers for its links by index, counting from 1. The links
 * themselves are added and dropped by the container; here they are only read or put in a new
 * order, which is also reported to the container. Separately from any node's state, the static
 * icon functions turn a name into a file on the icon path and decode it.
 */
#include "ZYLGraphNode.h"

#include "ZYLEnv.h"
#include "ZYLFileServices.h"
#include "ZYLGraphContainer.h"
#include "ZYLGraphLink.h"
#include "ZYLMetaClass.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
constexpr const char* ZYLGraphNodeIconPath = "ZYLGraphicPath";
constexpr const char* ZYLGraphNodeIconSuffix = ".jpg";
// Icons are small: a larger file is refused unread.
constexpr std::streamoff ZYLGraphNodeMaxIconBytes = 4 << 20;

// The icon's file along the icon path, empty when the name is not plain or
// no folder holds it.
std::string ZYLGraphNodeIconFile(const char* iName) {
  // The character test below accepts dots, so "." and ".." have to be refused here.
  if (!iName || !*iName || std::strcmp(iName, ".") == 0 || std::strcmp(iName, "..") == 0) return std::string();
  for (const char* c = iName; *c; ++c) {
    // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes;
    // the cast prevents that.
    const unsigned char u = static_cast<unsigned char>(*c);
    if (!(std::isalnum(u) || u == '_' || u == '-' || u == '.')) return std::string();
  }
  const char* folders = ZYLGetEnv(ZYLGraphNodeIconPath);
  if (!folders || !*folders) return std::string();
  const std::string file = std::string(iName) + ZYLGraphNodeIconSuffix;
  char path[ZYLMaxPath];
  if (ZYLFindPath(file.c_str(), folders, path, sizeof path) != 0) return std::string();
  return path;
}
}  // namespace

ZYLImplementClassNoCreate(ZYLGraphNode, ZYLGraphObject, ZYLImplementation, "ZYLNull", "GraphViewer");
ZYLBindInterface(ZYLIGraphNode, ZYLGraphNode);

ZYLGraphNode::ZYLGraphNode(ZYLGraphContainer* iContainer, ZYLMetaClass* iType, int iExtensionMode)
    : ZYLGraphObject(iType ? iType : MetaObject()), _Container(iContainer), _ExtensionMode(iExtensionMode) {}

ZYLGraphNode::~ZYLGraphNode() = default;

ZYLBaseUnknown* ZYLGraphNode::GetGraphContainer() { return _Container; }

ZYLBaseUnknown* ZYLGraphNode::GetParentLink(int iIndex) {
  // The range test comes before the subtraction, so 0, negative and too large indices answer null
  // instead of reading outside the list.
  return iIndex >= 1 && iIndex <= GetParentLinkCount() ? _Parents[static_cast<size_t>(iIndex - 1)] : nullptr;
}

ZYLBaseUnknown* ZYLGraphNode::GetChildLink(int iIndex) {
  return iIndex >= 1 && iIndex <= GetChildLinkCount() ? _Children[static_cast<size_t>(iIndex - 1)] : nullptr;
}

ZYLBaseUnknown* ZYLGraphNode::GetChildNode(int iIndex) {
  auto* link = static_cast<ZYLGraphLink*>(GetChildLink(iIndex));
  return link ? link->Child() : nullptr;
}

ZYLBaseUnknown* ZYLGraphNode::GetFatherNode(int iIndex) {
  auto* link = static_cast<ZYLGraphLink*>(GetParentLink(iIndex));
  return link ? link->Father() : nullptr;
}

void ZYLGraphNode::SetTexts(const ZYLListValZYLUnicodeString* iTexts) {
  const int count = iTexts ? iTexts->Size() : 0;
  bool same = count == _TextCount;
  // TextAt is only reached when the counts agree, so each index compared exists in the node; the
  // first difference ends the loop. A null list counts as empty.
  for (int i = 1; same && i <= count; ++i) same = (*iTexts)[i] == TextAt(i);
  if (same) {
    SetMarked(0);
    return;
  }
  _FirstText = count > 0 ? (*iTexts)[1] : ZYLUnicodeString();
  // Texts from the second on go to _MoreTexts: of three texts, the third lies at its index 1, as
  // TextAt computes with 3 - 2.
  if (count > 1)
    _MoreTexts.assign(iTexts->begin() + 1, iTexts->end());
  else
    _MoreTexts.clear();
  _TextCount = count;
}

ZYLUnicodeString ZYLGraphNode::GetText(int iIndex) const {
  return iIndex >= 1 && iIndex <= _TextCount ? TextAt(iIndex) : ZYLUnicodeString();
}

const ZYLUnicodeString& ZYLGraphNode::TextAt(int iIndex) const {
  return iIndex == 1 ? _FirstText : _MoreTexts[static_cast<size_t>(iIndex - 2)];
}

// Entry k is the new place of the k-th child link, not the link to put at place k: with links A,
// B, C, the positions 3, 1, 2 give B, C, A.
void ZYLGraphNode::ReorderChildLinks(const ZYLListValInt& iPositions) {
  const size_t count = _Children.size();
  if (static_cast<size_t>(iPositions.Size()) != count) return;
  std::vector<ZYLGraphLink*> ordered(count, nullptr);
  std::vector<int> positions;
  for (size_t k = 0; k < count; ++k) {
    const int wanted = iPositions[static_cast<int>(k + 1)];
    // Refusing values out of range and places already taken leaves only full permutations, so no
    // slot stays null. The node is untouched until the whole list has passed.
    if (wanted < 1 || static_cast<size_t>(wanted) > count || ordered[static_cast<size_t>(wanted - 1)]) return;
    ordered[static_cast<size_t>(wanted - 1)] = _Children[k];
    positions.push_back(wanted);
  }
  _Children.Assign(std::move(ordered));
  _LastReorder = positions;
  if (_Container) _Container->RecordReorder(positions);
}

void ZYLGraphNode::SetActivator(int iState) {
  if (iState >= ZYLGraphCollapsedWithActivator && iState <= ZYLGraphExpandedNoActivator) _Activator = iState;
}

int ZYLGraphNode::IsExpanded() const {
  return _Activator == ZYLGraphExpandedWithActivator || _Activator == ZYLGraphExpandedNoActivator ? 1 : 0;
}

void ZYLGraphNode::Select(int iMode) {
  // Has to precede the assignment, since the container's clearing also resets this node.
  if (iMode == 2 && _Container) _Container->ClearSelection();
  _Selected = iMode != 0 ? 1 : 0;
}

int ZYLGraphNode::isPixmapNameValid(const char* iName) { return ZYLGraphNodeIconFile(iName).empty() ? 0 : 1; }

ZYLPixelImage* ZYLGraphNode::GetPixelImageFromFile(const char* iName, int iReadOnly) {
  const std::string path = ZYLGraphNodeIconFile(iName);
  if (path.empty()) return nullptr;
  // Opening at the end makes tellg give the file size; its failure value, -1, is refused below
  // together with empty files.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > ZYLGraphNodeMaxIconBytes) return nullptr;
  // The stream still stands at the end, so reading without going back would fail.
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
  return ReadMemoryJPEGPixelImage(bytes.data(), bytes.size(), iReadOnly);
}
