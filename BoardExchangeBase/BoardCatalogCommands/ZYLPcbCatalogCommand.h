// What the component catalog commands share.
//
// ZYLPcbCatalogSelectionPath: the catalog path of a file box's selection,
// ".catalog" appended when the text occurs nowhere in it (so a directory
// named "x.catalog" keeps the name as it is).
//
// ZYLPcbCatalogText: the text of a key of the message catalog
// "ZYLPCBCatalog" as the catalog gives it, empty when the catalog or the
// key is missing; ZYLPcbCatalogMessagesLoad: 1 when that catalog loads.
#ifndef ZYLPcbCatalogCommand_h
#define ZYLPcbCatalogCommand_h

#include "ZYLIPcbRepresentation.h"
#include "ZYLISpecObject.h"
#include "ZYLStateCommand.h"
#include "ZYLUnicodeString.h"

#include <string>

// The agents of the commands' boxes: behaviour 0, command mode 3.
inline constexpr ZYLDlgEngBehavior ZYLPcbPanelAgentBehavior = 0;
inline constexpr int ZYLPcbPanelAgentMode = 3;
// The board type of the products a component catalog holds.
inline constexpr const char* ZYLPcbComponentType = "ElecComponent";

// Asks for the command's delayed destruction and clears the pointer.
template <class T>
void ZYLPcbDestroyLater(T*& ioCommand) {
  if (ioCommand) ioCommand->RequestDelayedDestruction();
  ioCommand = nullptr;
}

std::string ZYLPcbCatalogSelectionPath(const std::string& iSelection);
ZYLUnicodeString ZYLPcbCatalogText(const char* iKey);
int ZYLPcbCatalogMessagesLoad();

#endif
