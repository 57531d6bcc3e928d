/*
 * Gives a model document its persistence interface, of which only loading does any work. Both load
 * methods end in Load, which has the document's root container loaded from a path; Load_B first
 * turns a name held as bytes into that path. The save methods do nothing, and the document is
 * reported as unmodified.
 */
#include "ZYLAdhesionModel.h"

#include "ZYLBinaryNames.h"
#include "ZYLDocument.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMOPlug.h"
#include "ZYLMORootContainer.h"
#include "ZYLNameServices.h"

#include <memory>
#include <string>

ZYLImplementClass(ZYLAdhesionModel, ZYLExtensionAdapter, ZYLDataExtension, ZYLMOModelDocumentType, ZYLMOFramework);
ZYLBindInterface(ZYLIPersistent, ZYLAdhesionModel);

namespace {
const char* const kContainerName = "ZYLIContainer";

// The bytes of a part as text (empty when they cannot be).
std::string TextOf(const _SEQUENCE_octet& iPart) {
  const char* text = AsString(static_cast<int>(iPart.length()), iPart.buffer(), 0);
  return text ? std::string(text) : std::string();
}
}  // namespace

ZYLAdhesionModel::ZYLAdhesionModel() = default;
ZYLAdhesionModel::~ZYLAdhesionModel() = default;

int ZYLAdhesionModel::Dirty() { return 0; }
void ZYLAdhesionModel::Save() {}
void ZYLAdhesionModel::SaveAs(const char*, int) {}
void ZYLAdhesionModel::SaveAs_B(const _SEQUENCE_octet&, int) {}

void ZYLAdhesionModel::Load(const char* iPath, int iFlag) {
  auto* document = dynamic_cast<ZYLDocument*>(GetImpl(0));
  // The flag is narrowed to one byte, so 256 would arrive as 0. The returned reference is not
  // needed here and is released at once.
  if (ZYLBaseUnknown* root =
          ZYLMOLoadRootContainer(document, iPath, static_cast<unsigned char>(iFlag), kContainerName))
    root->Release();
}

void ZYLAdhesionModel::Load_B(const _SEQUENCE_octet& iName, int iFlag) {
  if (iName.length() == 0) {
    Load(nullptr, iFlag);
    return;
  }
  _SHAREDSEQUENCE_octet identifier, relative, locatorType, hint;
  std::string path;
  // Only the identifier and the relative part go into the path; the locator type and the hint are
  // dropped.
  if (ZYLSplitName_B(iName, identifier, relative, locatorType, hint)) {
    const std::string first = TextOf(identifier);
    const std::string second = TextOf(relative);
    const std::unique_ptr<char[]> assembled(ZYLAssembleName(first.c_str(), second.c_str(), nullptr, nullptr));
    if (assembled) path = assembled.get();
  } else {
    path.assign(reinterpret_cast<const char*>(iName.buffer()), iName.length());
  }
  Load(path.c_str(), iFlag);
}
