// The scene workshop "ZODScene" (entered while the user works in a work
// scene) and its configuration.
//
// ZODScene (ZYLIWorkshop): declares the representation headers and the
// scene commands (13 headers); its tree is the workshop "ZODScene" with the
// toolbar "ZODSelect" (select, leave and reset the scene) and the menu bar
// "SceneMenu" whose "TOOLS" menu holds the scene check. Its configurations
// implement "ZYLIDMUSceneConfiguration"; its add-ins "ZYLIDMUSceneAddin".
//
// ZODSceneConfiguration (ZYLIDMUSceneConfiguration): declares 11 analysis
// and simulation headers; its workbench "ZODSceneConfiguration" (priority
// 100) has the toolbar "SceneZODToolbar" (search, explode); while it is
// active the frame replaces select-move and select-show by their scene
// variants.
//
// Neither keeps state; only the factories make them.
#ifndef ZODScene_h
#define ZODScene_h

#include "ZYLBaseUnknown.h"
#include "ZYLCmdAccess.h"
#include "ZYLLists.h"

class ZODScene : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  static constexpr const char* kName = "ZODScene";
  ZODScene();
  ~ZODScene() override;
  ZODScene(const ZODScene&) = delete;
  ZODScene& operator=(const ZODScene&) = delete;
  void BuildCommandHeaders();
  ZYLCmdWorkshop* BuildAccessTree();
  const char* GetConfigurationInterfaceName();
  const char* GetAddinInterfaceName();
};

class ZODSceneConfiguration : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  static constexpr const char* kName = "ZODSceneConfiguration";
  ZODSceneConfiguration();
  ~ZODSceneConfiguration() override;
  ZODSceneConfiguration(const ZODSceneConfiguration&) = delete;
  ZODSceneConfiguration& operator=(const ZODSceneConfiguration&) = delete;
  void BuildCommandHeaders();
  ZYLCmdWorkbench* BuildAccessTree();
  const char* GetAddinInterfaceName();
  // Appends select-move then select-show to the first list and their scene
  // variants to the second; a null list is left alone.
  void ListInterfaceSubstitutions(ZYLRawCollPV* oInterfaces, ZYLRawCollPV* oSubstitutes);
};

#endif
