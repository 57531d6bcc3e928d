// Scenes in the strip of scene icons (thumbnails placed by their index and
// the strip offset, stored or grabbed pictures, the current scene's picture
// renewed, picks) and in 3D.
#include "ProductScenesFixture.h"
#include "ZYL2DReps.h"
#include "ZYLPathElement.h"
#include "ZYLPixelImage.h"
#include "ZYLWorkSceneVisu.h"

#include "ZYLISpecAttrAccess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {
using product_scenes_test::ProductScenes;
using camera_test::Text;

class SceneVisu : public ProductScenes {
 protected:
  void SetUp() override {
    ProductScenes::SetUp();
    SceneStripOffset = 0.0f;
  }
  void TearDown() override {
    SceneStripOffset = 0.0f;
    ProductScenes::TearDown();
  }
  ZYL3DViewer* Viewer() const { return ZYLFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetViewer(); }
  // The viewer grabs a solid image of that grey level next time.
  void Grabs(uint8_t iLevel) {
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 3, iLevel);
    Viewer()->SetGrabbedImage(ZYLMake<ZYLPixelImage>(kWidth, kHeight, ZYLPixelImage::RGB, pixels.data()).Get());
  }
  static ZYLHandler<ZYL2DBagRep> Thumbnail(const ZYLIWorkScene_var& iScene) {
    ZYLI2DGeoVisu_var visu(iScene.Get());
    EXPECT_TRUE(visu);
    ZYLHandler<ZYLRep> rep(visu ? visu->BuildRep() : nullptr, ZYLAdopt);
    return ZYLHandler<ZYL2DBagRep>(dynamic_cast<ZYL2DBagRep*>(rep.Get()));
  }
  static const ZYL2DAnnotationTextGP* Label(const ZYLHandler<ZYL2DBagRep>& iBag) {
    auto* custom = iBag && iBag->GetChildCount() >= 1 ? dynamic_cast<ZYL2DCustomRep*>(iBag->GetChild(0)) : nullptr;
    if (!custom || custom->GetGPs().size() != 1) return nullptr;
    return dynamic_cast<const ZYL2DAnnotationTextGP*>(custom->GetGPs()[0]._gp.Get());
  }
  static ZYL2DImagePixelRep* Picture(const ZYLHandler<ZYL2DBagRep>& iBag) {
    return iBag && iBag->GetChildCount() == 2 ? dynamic_cast<ZYL2DImagePixelRep*>(iBag->GetChild(1)) : nullptr;
  }
  // The first byte of an image (a solid grey stays near its level through
  // JPEG).
  static int Level(ZYLPixelImage* iImage) { return iImage ? iImage->GetPixels().at(0) : -1; }

  // Writes the scene's stored preview bytes into the fuzzing corpus.
  static void WriteSeed(const ZYLIWorkScene_var& iScene, const char* iName) {
    ZYLISpecAttrAccess_var access(iScene.Get());
    ASSERT_TRUE(access);
    std::unique_ptr<_SEQUENCE_octet> bytes(
        access->GetListOctet(ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneImage(access.Get())));
    ASSERT_TRUE(bytes && bytes->length() > 0);
    std::error_code ignored;
    std::filesystem::create_directories(ZYL_SCENE_SEED_DIR, ignored);
    std::ofstream seed(std::filesystem::path(ZYL_SCENE_SEED_DIR) / iName, std::ios::binary);
    seed.write(reinterpret_cast<const char*>(bytes->_buffer), static_cast<std::streamsize>(bytes->length()));
    EXPECT_TRUE(seed.good());
  }

  static constexpr int kWidth = 128;
  static constexpr int kHeight = 92;
};

TEST_F(SceneVisu, ThumbnailsLineUpByIndexAndOffsetWithTheirNames) {
  Grabs(200);
  std::vector<ZYLIWorkScene_var> scenes;
  for (int i = 0; i < 3; ++i) scenes.push_back(Create(ZYLBaseUnknown_var(_root.Get())));
  for (float offset : {0.0f, 37.0f}) {
    SceneStripOffset = offset;
    for (size_t i = 0; i < scenes.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "offset " << offset << " scene " << i);
      ZYLHandler<ZYL2DBagRep> bag = Thumbnail(scenes[i]);
      ZYL2DImagePixelRep* picture = Picture(bag);
      ASSERT_NE(picture, nullptr);
      EXPECT_FLOAT_EQ(picture->GetAnchor()._x, offset + 20.0f * static_cast<float>(i));
      EXPECT_FLOAT_EQ(picture->GetAnchor()._y, 0.0f);
      EXPECT_EQ(picture->GetWidth(), 64);
      EXPECT_EQ(picture->GetHeight(), 46);
      const ZYL2DAnnotationTextGP* label = Label(bag);
      ASSERT_NE(label, nullptr);
      EXPECT_FLOAT_EQ(label->GetPosition()._x, offset + 20.0f * static_cast<float>(i) + 1.0f);
      EXPECT_FLOAT_EQ(label->GetPosition()._y, 15.0f);
      EXPECT_EQ(label->GetText(), "Scene" + std::to_string(i + 1));
      EXPECT_EQ(label->GetAnchor(), 3);
      auto* custom = dynamic_cast<ZYL2DCustomRep*>(bag->GetChild(0));
      EXPECT_EQ(custom->GetGPs()[0]._attribute1, 0xFD014000u);
      EXPECT_EQ(custom->GetGPs()[0]._attribute2, 0x000000FFu);
    }
  }
  // The first build stored the reduced picture in the scene; its bytes seed
  // the fuzzing of stored previews.
  ZYLHandler<ZYLPixelImage> stored(scenes[0]->GetSceneImage(), ZYLAdopt);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->GetWidth(), 64);
  EXPECT_EQ(stored->GetHeight(), 46);
  WriteSeed(scenes[0], "scene-preview-64x46.jpg");

  // The strip gathers the thumbnails held by the scenes.
  for (const ZYLIWorkScene_var& scene : scenes) ZYLI2DGeoVisu_var(scene.Get())->GetRep();
  ZYLI2DGeoVisu_var strip(ScenesContainer().Get());
  ASSERT_TRUE(strip);
  ZYLHandler<ZYLRep> rep(strip->BuildRep(), ZYLAdopt);
  auto* bag = dynamic_cast<ZYL2DBagRep*>(rep.Get());
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->GetChildCount(), 3);
}

TEST_F(SceneVisu, AStoredPictureIsShownAndOnlyTheCurrentSceneIsPhotographedAgain) {
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIWorkScene_var other = Create(ZYLBaseUnknown_var(_root.Get()));
  // Nothing to grab and nothing stored: an empty label only.
  ZYLHandler<ZYL2DBagRep> empty = Thumbnail(scene);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetChildCount(), 1);
  ASSERT_NE(Label(empty), nullptr);
  EXPECT_EQ(Label(empty)->GetText(), "");

  Grabs(40);
  EXPECT_NEAR(Level(Picture(Thumbnail(other))->GetImage()), 40, 4);
  Grabs(220);
  // Not current: the stored picture, again and again.
  EXPECT_NEAR(Level(Picture(Thumbnail(other))->GetImage()), 40, 4);
  EXPECT_NEAR(Level(Picture(Thumbnail(other))->GetImage()), 40, 4);
  // Current after a first build: photographed anew, and stored.
  Scenes()->SetCurrentScene(other);
  EXPECT_NEAR(Level(Picture(Thumbnail(other))->GetImage()), 220, 4);
  ZYLHandler<ZYLPixelImage> stored(other->GetSceneImage(), ZYLAdopt);
  EXPECT_NEAR(Level(stored.Get()), 220, 4);
}

TEST_F(SceneVisu, APickWhileNoSceneIsCurrentStartsAtTheRootAndTheCompoundContainer) {
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLI2DGeoVisu_var visu(scene.Get());
  ZYLPickPath pick;
  pick._path = ZYLMake<ZYLPathElement>(scene->GetImpl(0));
  ZYLPathElement path;
  ASSERT_EQ(visu->DecodeGraphic(pick, path), 1);
  ASSERT_EQ(path.GetSize(), 3);
  EXPECT_EQ(path.GetElement(1)->IsEqual(_root.Get()), 1);
  EXPECT_EQ(path.GetElement(2)->IsEqual(_document->GetCompoundContainer().Get()), 1);
  EXPECT_EQ(path.GetLeaf()->IsEqual(scene.Get()), 1);

  // While a scene is current the decoded path stays as it is.
  Scenes()->SetCurrentScene(scene);
  ZYLPathElement current;
  ASSERT_EQ(visu->DecodeGraphic(pick, current), 1);
  EXPECT_EQ(current.GetSize(), 1);
  // A pick elsewhere decodes nothing.
  ZYLPickPath elsewhere;
  elsewhere._path = ZYLMake<ZYLPathElement>(_root.Get());
  ZYLPathElement none;
  EXPECT_EQ(visu->DecodeGraphic(elsewhere, none), 0);
  EXPECT_EQ(none.GetSize(), 0);
}

TEST_F(SceneVisu, InThreeDimensionsASceneShowsItsRoot) {
  ZYLIWorkScene_var scene = Create(ZYLBaseUnknown_var(_root.Get()));
  ZYLIWorkScene3DGeoVisu_var visu(scene.Get());
  ASSERT_TRUE(visu);
  ZYLHandler<ZYLRep> rep(visu->BuildRep(), ZYLAdopt);
  auto* bag = dynamic_cast<ZYL3DBagRep*>(rep.Get());
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->GetOwner(), scene->GetImpl(0));
  // The scene's root product, with its three children.
  ASSERT_EQ(bag->GetChildCount(), 1);
  auto* root = dynamic_cast<ZYL3DBagRep*>(bag->GetChild(0));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetOwner(), scene->GetSceneRoot()->GetImpl(0));
  EXPECT_EQ(root->GetChildCount(), 3);
  // Without root, an empty bag.
  scene->SetSceneRoot(NULL_var);
  ZYLHandler<ZYLRep> empty(visu->BuildRep(), ZYLAdopt);
  EXPECT_EQ(dynamic_cast<ZYL3DBagRep*>(empty.Get())->GetChildCount(), 0);
}

}  // namespace
