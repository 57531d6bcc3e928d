// How work scenes are shown.
//
// In the 2D layer of scene icons (the icons viewpoint over the viewer) each
// scene is a thumbnail in a horizontal strip: for the scene at index i
// among the scenes of its container, its picture at x = SceneStripOffset +
// 20 i, y = 0, and its display name at x = SceneStripOffset + 20 i + 1,
// y = 15. The picture is the one stored in the scene, or one grabbed from
// the current viewer (reduced to 64 x 46 pixels and stored in the scene)
// when none is stored, and for the current scene at every build after its
// first. ZYLWorkScene2DGeoVisu builds the thumbnail (ZYLI2DGeoVisu of the
// scene) and decodes picks in it; ZYLWorkSceneCont2DGeoVisu gathers the
// thumbnails of the scenes container's scenes (ZYLI2DGeoVisu of the
// container). In 3D, ZYLWorkScene3DGeoVisu (ZYLIWorkScene3DGeoVisu of the
// scene) shows the scene's root.
//
// Failures: a scene outside any document with a compound container, or
// built while the frame has no current window or viewer, gives an empty
// bag; with no image to grab, the thumbnail holds only an empty label; a
// scene missing from its container is placed at index 0; the strip of an
// object that is no container is null.
//
// Lifetime: extensions made by the dictionary, one per object, gone with
// it; the thumbnail keeps whether it was built once.
#ifndef ZYLWorkSceneVisu_h
#define ZYLWorkSceneVisu_h

#include "ZYL2DReps.h"
#include "ZYLIVisu.h"

// The visualisation of a work scene in 3D (the slots of ZYLI3DGeoVisu).
class ZYLIWorkScene3DGeoVisu : public ZYLI3DGeoVisu {
  ZYLDeclareInterface(ZYLIWorkScene3DGeoVisu);
};
ZYLDeclareHandler(ZYLIWorkScene3DGeoVisu);
template <class T>
using TIEZYLIWorkScene3DGeoVisu = ZYLGeoVisuTie<ZYLIWorkScene3DGeoVisu, T>;

class ZYLWorkScene2DGeoVisu : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  ZYLWorkScene2DGeoVisu();
  ~ZYLWorkScene2DGeoVisu() override;
  // A new ZYL2DBagRep (count 1): the label's custom rep, then the picture.
  ZYLRep* BuildRep() override;
  // The adapter's decoding; while no scene is current, the document's
  // compound container and then its root are put above the decoded path.
  int DecodeGraphic(const ZYLPickPath& iPick, ZYLPathElement& ioPath) override;

 private:
  int _built = 0;
};

class ZYLWorkSceneCont2DGeoVisu : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneCont2DGeoVisu();
  ~ZYLWorkSceneCont2DGeoVisu() override;
  // A new ZYL2DBagRep of the held 2D reps of the container's members, or
  // null for an object that is no container.
  ZYLRep* BuildRep() override;
};

class ZYLWorkScene3DGeoVisu : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  ZYLWorkScene3DGeoVisu();
  ~ZYLWorkScene3DGeoVisu() override;
  // A new ZYL3DBagRep owned by the scene, holding the rep the
  // visualisation manager builds for the scene's root (none without root).
  ZYLRep* BuildRep() override;
};

#endif
