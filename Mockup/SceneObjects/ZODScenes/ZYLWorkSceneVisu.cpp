/*
 * Builds the reps through which work scenes are drawn: a labelled thumbnail for a scene, a strip
 * gathering such thumbnails, and a 3D bag around a scene's root. The thumbnail goes from the scene
 * to its document, then to the compound container for its place and to the current scene for the
 * choice of picture. A freshly grabbed picture is written back to the scene, so a later build can
 * find it stored. The strip computes no positions; each thumbnail has already placed itself. Picks
 * return through DecodeGraphic, which completes the path when no scene is current.
 */
#include "ZYLWorkSceneVisu.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCameraTools.h"
#include "ZYLDocument.h"
#include "ZYLILinkableObject.h"
#include "ZYLISpecObject.h"
#include "ZYLIWorkScene.h"
#include "ZYLMetaClass.h"
#include "ZYLPathElement.h"
#include "ZYLSceneServices.h"
#include "ZYLViewer.h"
#include "ZYLWorkScene.h"
#include "ZYLWorkScenePersistent.h"

ZYLDefineInterface(ZYLIWorkScene3DGeoVisu,
                   {0x7c3e91a4, 0x2d17, 0x4b8e, {0x9f, 0x42, 0x1a, 0x6c, 0x30, 0x8d, 0x25, 0x03}});

// Two classes answer ZYLI2DGeoVisu, one on the scene and one on the scenes container. The
// container's class relies on this: it asks its members for the same interface it answers itself.
ZYLImplementClass(ZYLWorkScene2DGeoVisu, ZYLExtIVisu, ZYLDataExtension, "ZYLWorkSceneFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLI2DGeoVisu, ZYLWorkScene2DGeoVisu);
ZYLImplementClass(ZYLWorkSceneCont2DGeoVisu, ZYLExtIVisu, ZYLDataExtension, "ZYLWorkSceneContainer",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLI2DGeoVisu, ZYLWorkSceneCont2DGeoVisu);
ZYLImplementClass(ZYLWorkScene3DGeoVisu, ZYLExtIVisu, ZYLDataExtension, "ZYLWorkSceneFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLIWorkScene3DGeoVisu, ZYLWorkScene3DGeoVisu);

namespace {

// The strip: the step between two thumbnails, the label's place beside and
// above the picture, the size of grabbed pictures.
constexpr float kWorkSceneVisuStep = 20.0f;
constexpr float kWorkSceneVisuLabelShift = 1.0f;
constexpr float kWorkSceneVisuLabelHeight = 15.0f;
constexpr int kWorkSceneVisuWidth = 64;
constexpr int kWorkSceneVisuHeight = 46;
// The label: anchored by its point 3, drawn with the label's attribute set.
constexpr int kWorkSceneVisuLabelAnchor = 3;
constexpr uint32_t kWorkSceneVisuLabelAttribute1 = 0xFD014000u;
constexpr uint32_t kWorkSceneVisuLabelAttribute2 = 0x000000FFu;

ZYLDocument* WorkSceneVisuDocument(ZYLBaseUnknown* iObject) {
  ZYLILinkableObject_var linkable(iObject ? iObject->GetImpl(0) : nullptr);
  return linkable ? linkable->GetDocument() : nullptr;
}

// Both callers have checked the document before they come here. An empty handler means either no
// scene set or no current scene, and the callers treat the two alike.
ZYLIWorkScene_var WorkSceneVisuCurrent(ZYLDocument* iDocument) {
  ZYLIWorkScenePersistent_var scenes(iDocument);
  return scenes ? scenes->GetCurrentScene() : ZYLIWorkScene_var();
}

// The 0-based place of the scene among the scenes of the document's
// scenes container (the last equal one), 0 when it is not there.
int WorkSceneVisuIndex(const ZYLIContainer_var& iCompound, ZYLBaseUnknown* iScene) {
  ZYLIContainer_var scenes;
  for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(iCompound.Get(), "ZYLIContainer")) {
    ZYLBaseUnknown* impl = member ? member->GetImpl(0) : nullptr;
    // If several members are of this kind, the last one is used.
    if (impl && impl->IsAKindOf(ZYLWorkSceneContainerType)) scenes = ZYLIContainer_var(member.Get());
  }
  int index = 0;
  int position = 0;
  for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(scenes.Get(), "ZYLIWorkScene")) {
    // The position advances for null members too, so it stays the place in the listing. With
    // members A, B, C and scene C, the index is 2.
    if (member && member->IsEqual(iScene)) index = position;
    ++position;
  }
  return index;
}

}  // namespace

ZYLWorkScene2DGeoVisu::ZYLWorkScene2DGeoVisu() = default;
ZYLWorkScene2DGeoVisu::~ZYLWorkScene2DGeoVisu() = default;

ZYLRep* ZYLWorkScene2DGeoVisu::BuildRep() {
  // The bag is returned on the early exits as well, so the caller receives a rep it owns whatever
  // is missing.
  auto* bag = new ZYL2DBagRep;
  ZYLHandler<ZYL2DCustomRep> label = ZYLMake<ZYL2DCustomRep>();
  ZYLFrmLayout* layout = ZYLFrmLayout::GetCurrentLayout();
  ZYLFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  ZYLBaseUnknown* scene = GetImpl(0);
  ZYLDocument* document = WorkSceneVisuDocument(scene);
  ZYLIContainer_var compound(document ? document->GetCompoundContainer().Get() : nullptr);
  if (!compound) return bag;
  // Index 2 gives SceneStripOffset + 40 for the picture, and the label then starts at
  // SceneStripOffset + 41.
  const float x = SceneStripOffset + kWorkSceneVisuStep * static_cast<float>(WorkSceneVisuIndex(compound, scene));
  ZYLIWorkScene_var current = WorkSceneVisuCurrent(document);
  ZYLIWorkScene_var self(scene);
  std::string text;
  ZYL3DViewer* viewer = window ? window->GetViewer() : nullptr;
  if (!viewer || !self) return bag;
  const bool isCurrent = current && current->IsEqual(scene);
  auto displayName = [scene]() -> std::string {
    ZYLISpecObject_var feature(scene);
    return feature ? feature->GetDisplayName().ConvertToChar() : std::string();
  };
  ZYLHandler<ZYLPixelImage> stored(self->GetSceneImage(), ZYLAdopt);
  ZYLHandler<ZYL2DImagePixelRep> picture;
  // A stored picture serves for a scene that is not current, and for the first build of the
  // current one. Later builds of the current scene skip it and grab the viewer again, so that the
  // thumbnail follows what is displayed.
  if (stored && (!_built || !isCurrent)) {
    picture = ZYLMake<ZYL2DImagePixelRep>(ZYL2DPoint{x, 0.0f}, stored.Get(), 1, 0, 0, 0);
    text = displayName();
  } else if (ZYLHandler<ZYLPixelImage> grabbed(viewer->GrabPixelImage(), ZYLAdopt); grabbed) {
    grabbed->ConvertFormat(ZYLPixelImage::RGB);
    ZYLHandler<ZYLPixelImage> reduced(
        grabbed->CreateResized(kWorkSceneVisuWidth, kWorkSceneVisuHeight, ZYLPixelImage::RGB), ZYLAdopt);
    if (reduced) {
      picture = ZYLMake<ZYL2DImagePixelRep>(ZYL2DPoint{x, 0.0f}, reduced.Get(), 1, 0, 0, 0);
      text = displayName();
      self->SetSceneImage(reduced.Get());
    }
  }
  // Set only past the early returns: a build that gave an empty bag for lack of a viewer does not
  // count as the first.
  _built = 1;
  ZYLHandler<ZYL2DAnnotationTextGP> gp = ZYLMake<ZYL2DAnnotationTextGP>(
      ZYL2DPoint{x + kWorkSceneVisuLabelShift, kWorkSceneVisuLabelHeight}, text, kWorkSceneVisuLabelAnchor, 0.0f, 0);
  label->AddGP(gp.Get(), kWorkSceneVisuLabelAttribute1, kWorkSceneVisuLabelAttribute2);
  bag->AddChild(label.Get());
  if (picture) bag->AddChild(picture.Get());
  return bag;
}

int ZYLWorkScene2DGeoVisu::DecodeGraphic(const ZYLPickPath& iPick, ZYLPathElement& ioPath) {
  const int decoded = ZYLExtIVisu::DecodeGraphic(iPick, ioPath);
  if (!decoded) return 0;
  ZYLDocument* document = WorkSceneVisuDocument(GetImpl(0));
  if (!document || WorkSceneVisuCurrent(document)) return decoded;
  ZYLBaseUnknown_var compound = document->GetCompoundContainer();
  if (!compound) return decoded;
  ioPath.AddFatherElement(compound.Get());
  ZYLBaseUnknown_var root;
  ZYLObjectsGiveRoot(document, root);
  if (root) ioPath.AddFatherElement(root.Get());
  return decoded;
}

ZYLWorkSceneCont2DGeoVisu::ZYLWorkSceneCont2DGeoVisu() = default;
ZYLWorkSceneCont2DGeoVisu::~ZYLWorkSceneCont2DGeoVisu() = default;

ZYLRep* ZYLWorkSceneCont2DGeoVisu::BuildRep() {
  ZYLIContainer_var container(this);
  if (!container) return nullptr;
  auto* bag = new ZYL2DBagRep;
  // GetRep hands out the rep a member already holds, so it is not adopted here, unlike the new rep
  // from BuildRep in the 3D class below. Members without a rep are skipped.
  for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(container.Get(), "ZYLI2DGeoVisu"))
    if (ZYLI2DGeoVisu_var visu(member.Get()); visu)
      if (ZYLRep* rep = visu->GetRep()) bag->AddChild(rep);
  return bag;
}

ZYLWorkScene3DGeoVisu::ZYLWorkScene3DGeoVisu() = default;
ZYLWorkScene3DGeoVisu::~ZYLWorkScene3DGeoVisu() = default;

ZYLRep* ZYLWorkScene3DGeoVisu::BuildRep() {
  auto* bag = new ZYL3DBagRep;
  // The owner is set before the root is looked up, so even an empty bag is tied to its scene.
  bag->SetOwner(GetImpl(0));
  ZYLIWorkScene_var scene(GetImpl(0));
  ZYLILinkableObject_var root = scene ? scene->GetSceneRoot() : ZYLILinkableObject_var();
  if (!root) return bag;
  if (ZYLHandler<ZYLRep> rep(ZYLVisManager::GetVisManager()->BuildRep(root->GetImpl(0)), ZYLAdopt); rep)
    bag->AddChild(rep.Get());
  return bag;
}
