// Test driver of the graph viewer: acts on nodes and links as a user would
// (expand, select, extended select, action, methods, edit: each publishes
// the element's event) and reads what the viewer shows. Test code only.
// Every function takes the graph object (or any of its interfaces) and does
// nothing or answers empty values for an object that is not the viewer's.
#ifndef ZYLGraphDriver_h
#define ZYLGraphDriver_h

#include "ZYLGraphContainer.h"
#include "ZYLGraphLink.h"
#include "ZYLGraphNode.h"

#include <string>
#include <vector>

class ZYLGraphDriver {
 public:
  static ZYLGraphNode* Node(ZYLBaseUnknown* iObject);
  static ZYLGraphLink* Link(ZYLBaseUnknown* iObject);

  // User actions.
  static void Expand(ZYLBaseUnknown* iObject);
  static void Select(ZYLBaseUnknown* iObject);
  static void ExtSelect(ZYLBaseUnknown* iObject);
  static void Action(ZYLBaseUnknown* iObject);
  static void Methods(ZYLBaseUnknown* iObject);
  static void Edit(ZYLBaseUnknown* iObject, const char* iText);

  // Reading.
  static std::vector<std::string> Texts(ZYLBaseUnknown* iNode);
  // The first text ("" when none).
  static std::string Text(ZYLBaseUnknown* iNode);
  static int Activator(ZYLBaseUnknown* iNode);
  // The first texts of the child nodes, in link order.
  static std::vector<std::string> ChildTexts(ZYLBaseUnknown* iNode);
  static ZYLGraphNode* Child(ZYLBaseUnknown* iNode, int iIndex);
  // The first node, depth first from the roots, whose first text is iText.
  static ZYLGraphNode* Find(const ZYLGraphContainer* iContainer, const std::string& iText);
  // Every node shown from the roots whose first text is iText.
  static int Count(const ZYLGraphContainer* iContainer, const std::string& iText);
};

#endif
