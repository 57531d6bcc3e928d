// Interfaces of the graph viewer that draws a navigation tree. This
// library declares them and calls them; the platform's viewer implements
// them on its graph objects (nodes, links from a father node to a child
// node, and the container that holds the root nodes).
//
// Lifetimes: graph objects belong to their container. Every graph object
// answered here is not counted and stays valid until it is removed from the
// container; a node removed from the container takes with it its links and
// the nodes that no other link reaches.
// Indexing: links and positions are 1-based; an index out of range gives null.
// Activator states: ZYLGraphActivator below.
#ifndef ZYLIGraphInterfaces_h
#define ZYLIGraphInterfaces_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLUnicodeString.h"

class ZYLNavigInstance;

// Activator state of a node: whether it is expanded and shows an activator.
enum ZYLGraphActivator : int {
  ZYLGraphCollapsedWithActivator = 0,
  ZYLGraphExpandedWithActivator = 1,
  ZYLGraphCollapsedNoActivator = 2,
  ZYLGraphExpandedNoActivator = 3
};

using ZYLListValInt = ZYLListVal<int>;

// A node of the graph. The operations keep their order: later libraries call
// the 8th (SetPixelImage), 9th (SetIconName), 10th (SetActivationValue), 15th
// (SetActivationMark) and 16th (GetActivationMark).
class ZYLIGraphNode : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIGraphNode);

 public:
  virtual ZYLBaseUnknown* GetGraphContainer() = 0;                             // 1
  virtual int GetParentLinkCount() = 0;                                        // 2
  virtual ZYLBaseUnknown* GetParentLink(int iIndex) = 0;                       // 3
  virtual int GetChildLinkCount() = 0;                                         // 4
  virtual ZYLBaseUnknown* GetChildLink(int iIndex) = 0;                        // 5
  // Replaces the node's texts (null: no text).
  virtual void SetTexts(const ZYLListValZYLUnicodeString* iTexts) = 0;         // 6
  // iPositions[k] is the position that the k-th child link must take; the
  // list must be a permutation of 1..GetChildLinkCount, else nothing moves.
  virtual void ReorderChildLinks(const ZYLListValInt& iPositions) = 0;         // 7
  // A pixel image (the viewer's image object) on which the node keeps its
  // own reference: the caller may give up its own at once.
  virtual void SetPixelImage(void* iImage) = 0;                                // 8
  virtual void SetIconName(const ZYLUnicodeString& iName) = 0;                 // 9
  virtual void SetActivationValue(int iValue) = 0;                             // 10
  virtual void SetActivator(int iState) = 0;                                   // 11
  virtual int GetActivator() = 0;                                              // 12
  virtual int IsExpanded() = 0;                                                // 13
  virtual void Select(int iMode) = 0;                                          // 14
  virtual void SetActivationMark(int iMark) = 0;                               // 15
  virtual int GetActivationMark() = 0;                                         // 16
  virtual int IsSelected() = 0;                                                // 17
  virtual int GetTextCount() = 0;                                              // 18
  virtual ZYLUnicodeString GetText(int iIndex) = 0;                            // 19
  virtual ZYLUnicodeString GetIconName() = 0;                                  // 20
  virtual int GetActivationValue() = 0;                                        // 21
  virtual void* GetPixelImage() = 0;                                          // 22
  virtual ZYLBaseUnknown* GetChildNode(int iIndex) = 0;                        // 23
  virtual ZYLBaseUnknown* GetFatherNode(int iIndex) = 0;                       // 24
  virtual int IsRoot() = 0;                                                    // 25
  virtual int GetExtensionMode() = 0;                                          // 26
  virtual int IsShared() = 0;                                                  // 27
};
ZYLDeclareHandler(ZYLIGraphNode);
template <class T>
class TIEZYLIGraphNode : public ZYLTie<ZYLIGraphNode, T> {
 public:
  using ZYLTie<ZYLIGraphNode, T>::ZYLTie;
  ZYLForward(GetGraphContainer, ZYLBaseUnknown*, (), ())
  ZYLForward(GetParentLinkCount, int, (), ())
  ZYLForward(GetParentLink, ZYLBaseUnknown*, (int iIndex), (iIndex))
  ZYLForward(GetChildLinkCount, int, (), ())
  ZYLForward(GetChildLink, ZYLBaseUnknown*, (int iIndex), (iIndex))
  ZYLForward(SetTexts, void, (const ZYLListValZYLUnicodeString* iTexts), (iTexts))
  ZYLForward(ReorderChildLinks, void, (const ZYLListValInt& iPositions), (iPositions))
  ZYLForward(SetPixelImage, void, (void* iImage), (iImage))
  ZYLForward(SetIconName, void, (const ZYLUnicodeString& iName), (iName))
  ZYLForward(SetActivationValue, void, (int iValue), (iValue))
  ZYLForward(SetActivator, void, (int iState), (iState))
  ZYLForward(GetActivator, int, (), ())
  ZYLForward(IsExpanded, int, (), ())
  ZYLForward(Select, void, (int iMode), (iMode))
  ZYLForward(SetActivationMark, void, (int iMark), (iMark))
  ZYLForward(GetActivationMark, int, (), ())
  ZYLForward(IsSelected, int, (), ())
  ZYLForward(GetTextCount, int, (), ())
  ZYLForward(GetText, ZYLUnicodeString, (int iIndex), (iIndex))
  ZYLForward(GetIconName, ZYLUnicodeString, (), ())
  ZYLForward(GetActivationValue, int, (), ())
  ZYLForward(GetPixelImage, void*, (), ())
  ZYLForward(GetChildNode, ZYLBaseUnknown*, (int iIndex), (iIndex))
  ZYLForward(GetFatherNode, ZYLBaseUnknown*, (int iIndex), (iIndex))
  ZYLForward(IsRoot, int, (), ())
  ZYLForward(GetExtensionMode, int, (), ())
  ZYLForward(IsShared, int, (), ())
};

// A link from a father node to a child node.
class ZYLIGraphLink : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIGraphLink);

 public:
  virtual ZYLBaseUnknown* GetGraphContainer() = 0;
  virtual ZYLBaseUnknown* GetFatherNode() = 0;
  virtual ZYLBaseUnknown* GetChildNode() = 0;
  virtual void Select(int iMode) = 0;
  virtual int IsSelected() = 0;
};
ZYLDeclareHandler(ZYLIGraphLink);
template <class T>
class TIEZYLIGraphLink : public ZYLTie<ZYLIGraphLink, T> {
 public:
  using ZYLTie<ZYLIGraphLink, T>::ZYLTie;
  ZYLForward(GetGraphContainer, ZYLBaseUnknown*, (), ())
  ZYLForward(GetFatherNode, ZYLBaseUnknown*, (), ())
  ZYLForward(GetChildNode, ZYLBaseUnknown*, (), ())
  ZYLForward(Select, void, (int iMode), (iMode))
  ZYLForward(IsSelected, int, (), ())
};

// The container of the graph. Removing a node publishes the node's delete
// event (ZYLINavigElementEvents) before returning, as do the nodes it takes
// with it.
class ZYLIGraphContainer : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIGraphContainer);

 public:
  // Adds a node made by the factory: a root when iFather is null.
  virtual void AddNode(ZYLBaseUnknown* iNode, ZYLBaseUnknown* iFather) = 0;
  // Removes the child links of the node (collapse).
  virtual void RemoveChildLinks(ZYLBaseUnknown* iNode) = 0;
  virtual void RemoveLink(ZYLBaseUnknown* iLink) = 0;
  virtual void RemoveNode(ZYLBaseUnknown* iNode) = 0;
  // A new list of the root nodes (the caller deletes it).
  virtual ZYLListValZYLBaseUnknown_var* GetRootNodes() = 0;
  // 1 when a node may be the child of several links.
  virtual int AllowsSharedNodes() = 0;
  virtual void Redisplay() = 0;
  virtual void ClearSelection() = 0;
};
ZYLDeclareHandler(ZYLIGraphContainer);
template <class T>
class TIEZYLIGraphContainer : public ZYLTie<ZYLIGraphContainer, T> {
 public:
  using ZYLTie<ZYLIGraphContainer, T>::ZYLTie;
  ZYLForward(AddNode, void, (ZYLBaseUnknown * iNode, ZYLBaseUnknown* iFather), (iNode, iFather))
  ZYLForward(RemoveChildLinks, void, (ZYLBaseUnknown * iNode), (iNode))
  ZYLForward(RemoveLink, void, (ZYLBaseUnknown * iLink), (iLink))
  ZYLForward(RemoveNode, void, (ZYLBaseUnknown * iNode), (iNode))
  ZYLForward(GetRootNodes, ZYLListValZYLBaseUnknown_var*, (), ())
  ZYLForward(AllowsSharedNodes, int, (), ())
  ZYLForward(Redisplay, void, (), ())
  ZYLForward(ClearSelection, void, (), ())
};

// Makes the graph objects of a container (answered by the container).
class ZYLIGraphFactory : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIGraphFactory);

 public:
  // A new node showing the instance, not yet added (AddNode); null on failure.
  virtual ZYLBaseUnknown* CreateNode(ZYLBaseUnknown* iFather, ZYLNavigInstance* iInstance, int iExtensionMode) = 0;
  // A new link from the father node to the child node; null when either is
  // missing or not of this container.
  virtual ZYLBaseUnknown* CreateLink(ZYLBaseUnknown* iFather, ZYLBaseUnknown* iChild) = 0;
};
ZYLDeclareHandler(ZYLIGraphFactory);
template <class T>
class TIEZYLIGraphFactory : public ZYLTie<ZYLIGraphFactory, T> {
 public:
  using ZYLTie<ZYLIGraphFactory, T>::ZYLTie;
  ZYLForward(CreateNode, ZYLBaseUnknown*, (ZYLBaseUnknown * iFather, ZYLNavigInstance* iInstance, int iExtensionMode),
             (iFather, iInstance, iExtensionMode))
  ZYLForward(CreateLink, ZYLBaseUnknown*, (ZYLBaseUnknown * iFather, ZYLBaseUnknown* iChild), (iFather, iChild))
};

#endif
