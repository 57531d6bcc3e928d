/*
 * Stores and reads a scene's root, camera, container and preview as attributes of its feature,
 * keeping no copy in the extension object, so a getter sees what the feature holds at that moment.
 * Each attribute accessor asks its own object for ZYLISpecAttrAccess and reaches the attribute
 * through a key whose static cell is shared by all scenes. Without that interface the getters
 * return null and the setters do nothing, and neither reports an error. The preview alone is
 * transformed on the way: encoded to JPEG bytes when set, decoded again at each read.
 */
#include "ZYLWorkScene.h"

#include "ZYLFeatContExt.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLMetaClass.h"
#include "ZYLPixelImage.h"
#include "ZYLSceneServices.h"

#include <cstdint>
#include <limits>
#include <memory>

// The two identifiers differ only in their last byte, 0x01 here and 0x02 below, and must stay
// distinct for a query to tell the interfaces apart.
ZYLDefineInterface(ZYLIWorkScene, {0x7c3e91a4, 0x2d17, 0x4b8e, {0x9f, 0x42, 0x1a, 0x6c, 0x30, 0x8d, 0x25, 0x01}});
ZYLDefineInterface(ZYLIWorkScenePersistent,
                   {0x7c3e91a4, 0x2d17, 0x4b8e, {0x9f, 0x42, 0x1a, 0x6c, 0x30, 0x8d, 0x25, 0x02}});

// The late type is spelled here and again in ZYLWorkSceneFeatType, so a change to one must be made
// to the other.
ZYLImplementClass(ZYLWorkScene, ZYLSpecObjectExt, ZYLDataExtension, "ZYLWorkSceneFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLIWorkScene, ZYLWorkScene);

ZYLISpecAttrKey* ZYLKeySetZYLObjectSceneStUp::_keyZYLWorkSceneSceneRoot = nullptr;
ZYLISpecAttrKey* ZYLKeySetZYLObjectSceneStUp::_keyZYLWorkSceneSceneCamera = nullptr;
ZYLISpecAttrKey* ZYLKeySetZYLObjectSceneStUp::_keyZYLWorkSceneSceneImage = nullptr;
ZYLISpecAttrKey* ZYLKeySetZYLObjectSceneStUp::_keyZYLWorkSceneSceneContainer = nullptr;

namespace {
// The JPEG quality of the stored previews.
constexpr int kWorkSceneImageQuality = 75;
constexpr int kWorkSceneImageReadOnly = 1;

// Takes the cell by address so that the lookup can work on the static member itself. Attribute
// name and cell must stay paired in the four callers: two attributes sharing a cell could be given
// each other's key.
ZYLISpecAttrKey* ZYLWorkSceneKey(ZYLISpecAttrAccess* iAccess, const char* iAttribute, ZYLISpecAttrKey** ioCell) {
  return ZYLSpecLookupCatalogKey(iAccess, ZYLObjectSceneStUpCatalog, iAttribute, ioCell);
}
}  // namespace

ZYLISpecAttrKey* ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneRoot(ZYLISpecAttrAccess* iAccess) {
  return ZYLWorkSceneKey(iAccess, "SceneRoot", &_keyZYLWorkSceneSceneRoot);
}
ZYLISpecAttrKey* ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneCamera(ZYLISpecAttrAccess* iAccess) {
  return ZYLWorkSceneKey(iAccess, "SceneCamera", &_keyZYLWorkSceneSceneCamera);
}
ZYLISpecAttrKey* ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneImage(ZYLISpecAttrAccess* iAccess) {
  return ZYLWorkSceneKey(iAccess, "SceneImage", &_keyZYLWorkSceneSceneImage);
}
ZYLISpecAttrKey* ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneContainer(ZYLISpecAttrAccess* iAccess) {
  return ZYLWorkSceneKey(iAccess, "SceneContainer", &_keyZYLWorkSceneSceneContainer);
}

ZYLWorkScene::ZYLWorkScene() = default;
ZYLWorkScene::~ZYLWorkScene() = default;

// The feature interface of a scene leads back to this extension: the name
// goes through the feature extension's own operations.
ZYLUnicodeString ZYLWorkScene::GetName() { return ZYLSpecObjectExt::GetName(); }

// Does nothing when the object does not answer ZYLISpecObject. The base class is named in the call
// because a plain SetName would enter this override again without end.
void ZYLWorkScene::SetName(const ZYLUnicodeString& iName) {
  if (ZYLISpecObject_var(this)) ZYLSpecObjectExt::SetName(iName);
}

ZYLILinkableObject_var ZYLWorkScene::GetSceneRoot() {
  ZYLISpecAttrAccess_var access(this);
  if (!access) return ZYLILinkableObject_var();
  ZYLISpecAttrKey* key = ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneRoot(access.Get());
  if (!access->TestAttributeValue(key)) return ZYLILinkableObject_var();
  return ZYLILinkableObject_var(access->GetExternalObject(key, 0, 0).Get());
}

void ZYLWorkScene::SetSceneRoot(const ZYLBaseUnknown_var& iRoot) {
  ZYLISpecAttrAccess_var access(this);
  if (!access) return;
  ZYLISpecAttrKey* key = ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneRoot(access.Get());
  // A null root clears the attribute, after which GetSceneRoot stops at its test and returns null.
  // The container and camera setters instead ignore null and keep the old value.
  if (!iRoot)
    access->UnsetAttributeValue(key);
  else
    access->SetExternalObject(key, iRoot.Get(), 0, 0);
}

ZYLIContainer_var ZYLWorkScene::GetSceneContainer() {
  ZYLISpecAttrAccess_var access(this);
  if (!access) return ZYLIContainer_var();
  ZYLISpecAttrKey* key = ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneContainer(access.Get());
  if (!access->TestAttributeValue(key)) return ZYLIContainer_var();
  ZYLBaseUnknown_var container = access->GetExternalObject(key, 0, 0);
  return ZYLIContainer_var(container.Get());
}

void ZYLWorkScene::SetSceneContainer(const ZYLBaseUnknown_var& iContainer) {
  ZYLISpecAttrAccess_var access(this);
  if (!access || !iContainer) return;
  // The container is stored through its ZYLILinkableObject interface, whereas SetSceneRoot passes
  // its argument on as it came.
  ZYLILinkableObject_var linkable(iContainer.Get());
  access->SetExternalObject(ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneContainer(access.Get()),
                            linkable.Get(), 0, 0);
}

ZYLISpecObject_var ZYLWorkScene::GetSceneCamera() {
  ZYLISpecAttrAccess_var access(this);
  if (!access) return ZYLISpecObject_var();
  // Unlike the other getters this one makes no test first, so an unset camera gives whatever
  // GetSpecObject answers.
  return access->GetSpecObject(ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneCamera(access.Get()), 0);
}

void ZYLWorkScene::SetSceneCamera(const ZYLBaseUnknown_var& iCamera) {
  ZYLISpecAttrAccess_var access(this);
  if (!access || !iCamera) return;
  access->SetSpecObject(ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneCamera(access.Get()),
                        ZYLISpecObject_var(iCamera.Get()).Get(), 0);
}

ZYLPixelImage* ZYLWorkScene::GetSceneImage() {
  ZYLISpecAttrAccess_var access(this);
  if (!access) return nullptr;
  ZYLISpecAttrKey* key = ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneImage(access.Get());
  if (!access->TestAttributeValue(key)) return nullptr;
  // The sequence is owned here and freed on return, once the decoder has run. An empty list counts
  // as no image and never reaches the decoder.
  std::unique_ptr<_SEQUENCE_octet> bytes(access->GetListOctet(key));
  if (!bytes || bytes->length() == 0) return nullptr;
  return ReadMemoryJPEGPixelImage(bytes->_buffer, bytes->length(), kWorkSceneImageReadOnly);
}

void ZYLWorkScene::SetSceneImage(ZYLPixelImage* iImage) {
  ZYLISpecAttrAccess_var access(this);
  if (!access || !iImage) return;
  uint8_t* encoded = nullptr;
  size_t count = 0;
  if (FAILED(WriteToMemoryJPEGPixelImage(iImage, &encoded, &count, kWorkSceneImageQuality, 0))) return;
  // Declared before the sequence built on this buffer, so the buffer is freed after it, and also
  // on the early return below.
  std::unique_ptr<uint8_t[]> owned(encoded);
  // The sequence length has 32 bits: a count of 4294967296 would be cast to 0 and the preview
  // would read back as none. Returning here, as on a failed encoding, leaves the earlier preview
  // in place.
  if (count > std::numeric_limits<uint32_t>::max()) return;
  const _SEQUENCE_octet bytes(static_cast<uint32_t>(count), owned.get());
  access->SetListOctet(ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneImage(access.Get()), bytes);
}
