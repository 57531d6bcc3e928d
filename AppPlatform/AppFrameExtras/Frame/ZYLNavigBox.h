// The navigation-tree box of the frame, headless: it makes a graph viewer
// container (named by the graph style) and the navigation controller of
// its tree, child of the given command. The controller follows the
// application's transactions (ZYLApplication event kind 1) when a main
// application exists at construction.
//
// Lifetime: the box owns the controller and the container. Destroying the
// box destroys the controller, which empties and removes the container.
#ifndef ZYLNavigBox_h
#define ZYLNavigBox_h

#include "ZYLBaseUnknown.h"

#include <string>

class ZYLCommand;
class ZYLGraphContainer;
class ZYLNavigController;

class ZYLNavigBox {
 public:
  // iAllowShared: whether the graph lets a node be the child of several links.
  explicit ZYLNavigBox(ZYLCommand* iFather = nullptr, const char* iName = "ZYLNavigBox", const char* iGraphStyle = "",
                       int iAllowShared = 1);
  ~ZYLNavigBox();
  ZYLNavigBox(const ZYLNavigBox&) = delete;
  ZYLNavigBox& operator=(const ZYLNavigBox&) = delete;

  const char* GetName() const { return _Name.c_str(); }
  ZYLNavigController* GetController() const { return _Controller; }
  ZYLGraphContainer* GetGraphContainer() const { return _Container; }

  // The tree's roots, through the container element.
  void AddRoot(const ZYLBaseUnknown_var& iObject);
  void RemoveRoot(const ZYLBaseUnknown_var& iObject);

 private:
  std::string _Name;
  ZYLGraphContainer* _Container = nullptr;
  ZYLNavigController* _Controller = nullptr;
};

#endif
