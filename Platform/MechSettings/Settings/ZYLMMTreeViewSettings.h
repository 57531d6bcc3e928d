// The feature tree's view settings, one object for the process
// (GetTreeViewSettings, never null). GetVisuTool answers 1 when the tree
// shows a boolean operation's tool body as a node of its own, 0 when it
// shows the body's contents under the operation directly; read on first use
// from the setting "VisuTool" of the repository "TreeViewSettings" (0 when
// absent or unreadable). SetVisuTool changes it for the session and writes
// it to the repository (not saved).
#ifndef ZYLMMTreeViewSettings_h
#define ZYLMMTreeViewSettings_h

class ZYLMMTreeViewSettings {
 public:
  static ZYLMMTreeViewSettings* GetTreeViewSettings();
  int GetVisuTool() const { return _visuTool; }
  void SetVisuTool(int iVisuTool);

  ZYLMMTreeViewSettings(const ZYLMMTreeViewSettings&) = delete;
  ZYLMMTreeViewSettings& operator=(const ZYLMMTreeViewSettings&) = delete;

 private:
  ZYLMMTreeViewSettings();
  int _visuTool = 0;
};

#endif
