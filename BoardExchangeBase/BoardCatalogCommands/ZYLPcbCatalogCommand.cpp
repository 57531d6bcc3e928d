#include "ZYLPcbCatalogCommand.h"

#include "ZYLPcbCatalog.h"

#include "ZYLApplicationFrame.h"
#include "ZYLIProduct.h"
#include "ZYLError.h"
#include "ZYLMsgCatalog.h"

namespace {
constexpr const char* kCatalogEnding = ".catalog";
}

ZYLCommand* ZYLPcbFrameMainWindow() {
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

std::string ZYLPcbCatalogSelectionPath(const std::string& iSelection) {
  if (iSelection.find(kCatalogEnding) != std::string::npos) return iSelection;
  return iSelection + kCatalogEnding;
}

ZYLIPcbRepresentation_var ZYLPcbRepresentationOf(const ZYLISpecObject_var& iObject) {
  if (!iObject) return ZYLIPcbRepresentation_var();
  if (ZYLIProduct_var product(iObject); product)
    return ZYLIPcbRepresentation_var(ZYLIProduct_var(product->GetReferenceProduct(), ZYLAdopt));
  return ZYLIPcbRepresentation_var(iObject);
}

int ZYLPcbHasPad(const ZYLISpecObject_var& iObject) {
  const ZYLIPcbRepresentation_var shape = ZYLPcbRepresentationOf(iObject);
  ZYLMOPart_var part;
  ZYLMOPad_var pad;
  return shape && SUCCEEDED(shape->GetPad(part, pad)) && pad ? 1 : 0;
}

ZYLUnicodeString ZYLPcbCatalogText(const char* iKey) {
  return ZYLMsgCatalog::BuildMessage(ZYLPcbCatalogMessages, iKey, nullptr, 0, ZYLUnicodeString());
}

int ZYLPcbCatalogMessagesLoad() {
  ZYLMsgCatalog catalog;
  try {
    catalog.LoadMsgCatalog(ZYLPcbCatalogMessages);
  } catch (const ZYLErrorException&) {
    return 0;
  }
  return catalog.IsLoaded();
}
