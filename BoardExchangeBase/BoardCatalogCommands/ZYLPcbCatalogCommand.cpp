/*
 * Completes a chosen catalog path, looks up message texts and tests whether the message catalog
 * loads.
 */
#include "ZYLPcbCatalogCommand.h"

#include "ZYLPcbCatalog.h"

#include "ZYLApplicationFrame.h"
#include "ZYLIProduct.h"
#include "ZYLError.h"
#include "ZYLMsgCatalog.h"

namespace {
constexpr const char* kCatalogEnding = ".catalog";
}

std::string ZYLPcbCatalogSelectionPath(const std::string& iSelection) {
  // With this test "a.catalog" and "a.catalog.bak" come back unchanged, while "a" becomes
  // "a.catalog".
  if (iSelection.find(kCatalogEnding) != std::string::npos) return iSelection;
  return iSelection + kCatalogEnding;
}

ZYLUnicodeString ZYLPcbCatalogText(const char* iKey) {
  return ZYLMsgCatalog::BuildMessage(ZYLPcbCatalogMessages, iKey, nullptr, 0, ZYLUnicodeString());
}

int ZYLPcbCatalogMessagesLoad() {
  ZYLMsgCatalog catalog;
  try {
    catalog.LoadMsgCatalog(ZYLPcbCatalogMessages);
  } catch (const ZYLErrorException&) {
    // A platform error while loading becomes a plain 0, so callers need no handler of their own
    // for it.
    return 0;
  }
  return catalog.IsLoaded();
}
