// A node of the graph viewer: what a tree shows for one object at one place.
// It holds its texts, icon, activator state (ZYLGraphActivator), selection,
// the activation mark and value, and its parent and child links in order.
//
// Lifetime: made by its container's factory and owned by the container
// until removed; a removed node keeps no container and answers null or 0.
// The pixel image set on a node is a ZYLPixelImage on which the node keeps
// its own reference until another image replaces it or the node goes, so
// the caller may release (delete) its own at once.
//
// Icons by name: an icon name is valid when it is a plain name (letters,
// digits, '_', '-', '.'; no folder part) and a JPEG file of that name
// followed by ".jpg" lies in a folder of ZYLGraphicPath (';'-separated).
#ifndef ZYLGraphNode_h
#define ZYLGraphNode_h

#include "ZYLGraphObject.h"
#include "ZYLGraphOrderedList.h"
#include "ZYLIGraphInterfaces.h"
#include "ZYLPixelImage.h"

#include <span>
#include <string>
#include <vector>

class ZYLGraphContainer;
class ZYLGraphLink;

class ZYLGraphNode : public ZYLGraphObject {
  ZYLDeclareLateTypedClass;

 public:
  // iType: the node's late type (null: ZYLGraphNode).
  ZYLGraphNode(ZYLGraphContainer* iContainer, ZYLMetaClass* iType, int iExtensionMode);
  ~ZYLGraphNode() override;
  // One per tree element: kept blocks (ZYLFreeList.h).
  static void* operator new(size_t iSize) { return ZYLFreeList<ZYLGraphNode, kZYLKeptTreeElements>::Take(iSize); }
  static void operator delete(void* iBlock, size_t iSize) noexcept {
    ZYLFreeList<ZYLGraphNode, kZYLKeptTreeElements>::Give(iBlock, iSize);
  }

  const char* GetEditNotification() const override { return ZYLEditNotification::ClassName(); }

  // ZYLIGraphNode, in the order of the interface.
  ZYLBaseUnknown* GetGraphContainer();
  int GetParentLinkCount() const { return static_cast<int>(_Parents.size()); }
  ZYLBaseUnknown* GetParentLink(int iIndex);
  int GetChildLinkCount() const { return static_cast<int>(_Children.size()); }
  ZYLBaseUnknown* GetChildLink(int iIndex);
  // Unchanged texts clear the node's mark (the tree reads it as "no change").
  void SetTexts(const ZYLListValZYLUnicodeString* iTexts);
  void ReorderChildLinks(const ZYLListValInt& iPositions);
  // iImage: a ZYLPixelImage or null (see above).
  void SetPixelImage(void* iImage) { _Image = static_cast<ZYLPixelImage*>(iImage); }
  void SetIconName(const ZYLUnicodeString& iName) { _Icon = iName; }
  void SetActivationValue(int iValue) { _ActivationValue = iValue; }
  void SetActivator(int iState);
  int GetActivator() const { return _Activator; }
  int IsExpanded() const;
  // 2: the node alone is selected; 1: added to the selection; 0: deselected.
  void Select(int iMode);
  void SetActivationMark(int iMark) { _ActivationMark = iMark; }
  int GetActivationMark() const { return _ActivationMark; }
  int IsSelected() const { return _Selected; }
  int GetTextCount() const { return _TextCount; }
  ZYLUnicodeString GetText(int iIndex) const;
  ZYLUnicodeString GetIconName() const { return _Icon; }
  int GetActivationValue() const { return _ActivationValue; }
  void* GetPixelImage() const { return _Image.Get(); }
  ZYLBaseUnknown* GetChildNode(int iIndex);
  ZYLBaseUnknown* GetFatherNode(int iIndex);
  int IsRoot() const { return _Root; }
  int GetExtensionMode() const { return _ExtensionMode; }
  int IsShared() const { return _Parents.size() > 1 ? 1 : 0; }

  // 1 when the icon name is valid (see above), else 0.
  static int isPixmapNameValid(const char* iName);
  // The icon's image decoded from its file: a new image (count 1, the
  // caller's), or null when the name is not valid or the file is no JPEG
  // image. iReadOnly is passed to the decoder.
  static ZYLPixelImage* GetPixelImageFromFile(const char* iName, int iReadOnly);

  // Viewer bookkeeping.
  ZYLGraphContainer* Container() const { return _Container; }
  std::span<ZYLGraphLink* const> ParentLinks() const { return _Parents.Items(); }
  std::span<ZYLGraphLink* const> ChildLinks() const { return _Children.Items(); }
  const std::vector<int>& LastReorder() const { return _LastReorder; }
  void SetSelected(int iSelected) { _Selected = iSelected; }

 private:
  friend class ZYLGraphContainer;
  // The text at iIndex, from 1 to the text count.
  const ZYLUnicodeString& TextAt(int iIndex) const;
  ZYLGraphContainer* _Container;
  size_t _Place = ZYLGraphUnlisted;  // in the container's list
  ZYLGraphOrderedList<ZYLGraphLink> _Parents;
  ZYLGraphOrderedList<ZYLGraphLink> _Children;
  // The texts: the first one in the node itself (a tree node mostly shows
  // one, which then takes no block of its own), the others after it.
  ZYLUnicodeString _FirstText;
  std::vector<ZYLUnicodeString> _MoreTexts;
  int _TextCount = 0;
  std::vector<int> _LastReorder;
  ZYLUnicodeString _Icon;
  ZYLHandler<ZYLPixelImage> _Image;
  int _Activator = ZYLGraphCollapsedNoActivator;
  int _Selected = 0;
  int _ActivationValue = 0;
  int _ActivationMark = 0;
  int _ExtensionMode;
  int _Root = 0;
};

#endif
