// The work scene feature: its four attributes through ZYLIWorkScene (kept,
// unset, decoded), the preview's damaged bytes, and the scene services
// (document root, containers of the startups and of the current scene,
// containers found by kind, the selection path of a feature).
#include "CameraFixture.h"
#include "ZYLFeatContExt.h"
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLIWorkScene.h"
#include "ZYLMetaClass.h"
#include "ZYLPathElement.h"
#include "ZYLPixelImage.h"
#include "ZYLSceneServices.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLWorkScene.h"
#include "ZYLRunTool.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The scene set of the test's part documents: only its current scene,
// which the tests set.
class TestWorkScenePersistent : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The test sets the current scene itself, so creation answers null and deletion does nothing.
  ZYLIWorkScene* CreateScene(const ZYLBaseUnknown_var&) { return nullptr; }
  void DeleteScene(ZYLBaseUnknown*) {}
  ZYLIWorkScene_var GetCurrentScene() { return _current; }
  void SetCurrentScene(const ZYLIWorkScene_var& iScene) { _current = iScene; }
  ZYLBaseUnknown* GetScenesContainer() { return nullptr; }
  // The scene being left is ignored: switching comes down to recording the target as current.
  void SwitchScene(const ZYLIWorkScene_var&, const ZYLIWorkScene_var& iTo) { _current = iTo; }
  // Static, so one current scene is shared by every part document of the process. The tests write
  // it directly, and the fixture's TearDown clears it so that no test inherits the scene of the
  // one before.
  static ZYLIWorkScene_var _current;
};
ZYLIWorkScene_var TestWorkScenePersistent::_current;
// The registration as a data extension of ZYLPart and the binding below work together: a part
// asked for ZYLIWorkScenePersistent answers with this class, which is how a scene put in _current
// reaches the services under test.
ZYLImplementClass(TestWorkScenePersistent, ZYLBaseUnknown, ZYLDataExtension, "ZYLPart", "SceneObjectsTests");
ZYLBindInterface(ZYLIWorkScenePersistent, TestWorkScenePersistent);

namespace {
using camera_test::CameraTest;

// Fixture with a document whose startup container holds the work scene startup. SetUp loads the
// catalog into it, and NewScene makes instances of that startup in the same feature container. The
// byte helpers go below ZYLIWorkScene, straight to the stored attribute, so that tests can plant
// or inspect the encoded preview without going through the picture setter and getter.
class WorkScene : public CameraTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, so it is in place for everything that follows, including the
    // catalog that is opened by its bare file name below.
    setenv("ZYLGraphicPath", ZYL_SCENE_CATALOG_DIR, 1);
    CameraTest::SetUp();
    _startups = GetObjectsStartupContainer(_document);
    ASSERT_TRUE(_startups);
    _features = ZYLIFeatPlug_var(_startups.Get())->GetFeatContainer();
    ASSERT_NE(_features, nullptr);
    // Opening the catalog has to precede FindStartUp, which looks the scene type up through the
    // same feature container. ZYLAdopt makes the variable take over the returned reference instead
    // of adding one.
    ZYLBaseUnknown_var catalog(
        ZYLFeatContExt::Of(_features)->OpenCatalog(ZYLUnicodeString("ZYLObjectSceneStUp.feat"), "ZYLIContainer"),
        ZYLAdopt);
    ASSERT_TRUE(catalog);
    _sceneStartup = ZYLISpecObject_var(
        FindStartUp("ZYLISpecObject", ZYLUnicodeString(), ZYLUnicodeString(ZYLWorkSceneFeatType), _features),
        ZYLAdopt);
    ASSERT_TRUE(_sceneStartup);
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload does not throw, so a file that was registered but never written does
    // not disturb the teardown.
    for (const std::filesystem::path& path : _tempFiles) std::filesystem::remove(path, ignored);
    // Dropped before the base TearDown: a static reference would otherwise keep hold of a scene
    // while its document is taken down.
    TestWorkScenePersistent::_current = NULL_var;
    CameraTest::TearDown();
    unsetenv("ZYLGraphicPath");
  }
  // Instantiates the scene startup under the given name. The callers test the result before use,
  // since it is null when no instance comes back.
  ZYLIWorkScene_var NewScene(const char* iName) {
    ZYLSpecObject* scene = _sceneStartup->GetSpecObject()->Instanciate(ZYLUnicodeString(iName), _features);
    return ZYLIWorkScene_var(scene);
  }
  // Stores raw bytes as the scene's preview.
  static void StoreImageBytes(const ZYLIWorkScene_var& iScene, const std::vector<uint8_t>& iBytes) {
    // ASSERT_TRUE leaves this helper, not the test that called it; the failure is recorded and the
    // caller goes on.
    ZYLISpecAttrAccess_var access(iScene.Get());
    ASSERT_TRUE(access);
    const _SEQUENCE_octet bytes(static_cast<uint32_t>(iBytes.size()), iBytes.data());
    access->SetListOctet(ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneImage(access.Get()), bytes);
  }

  // The scene's stored preview bytes.
  static std::vector<uint8_t> StoredImageBytes(const ZYLIWorkScene_var& iScene) {
    ZYLISpecAttrAccess_var access(iScene.Get());
    if (!access) return {};
    // The list is handed over to the caller, hence the unique_ptr. A missing list and a list
    // without a buffer both read as an empty vector.
    std::unique_ptr<_SEQUENCE_octet> bytes(
        access->GetListOctet(ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneImage(access.Get())));
    if (!bytes || !bytes->_buffer) return {};
    return std::vector<uint8_t>(bytes->_buffer, bytes->_buffer + bytes->length());
  }

  // Whether the system Python with Pillow (python3-pil) is there to read
  // and write JPEG files beside ours.
  static bool HasPillow() {
    std::string out;
    // The first character is tested before anything is run, so an empty interpreter path answers
    // false without starting a process. Otherwise the exit status of the import decides.
    return *ZYL_SCENE_PYTHON && ZYLRunTool({ZYL_SCENE_PYTHON, "-c", "import PIL"}, out) == 0;
  }
  // A file of this test's own in the temporary folder, removed with the
  // fixture.
  std::string TempFile(const char* iName) {
    // The process id keeps test processes running side by side from sharing a file. Within one
    // test, two files need different names.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("scene-" + std::to_string(::getpid()) + "-" + iName);
    // Registered before the file exists, so it is removed even when a later assertion ends the
    // test early.
    _tempFiles.push_back(path);
    return path.string();
  }
  std::vector<std::filesystem::path> _tempFiles;
  ZYLIContainer_var _startups;
  ZYLFeatContainer* _features = nullptr;
  ZYLISpecObject_var _sceneStartup;
};
}  // namespace

TEST_F(WorkScene, TheAttributesKeepWhatIsSetAndOnlyTheRootIsUnsetByNull) {
  ZYLIWorkScene_var scene = NewScene("Scene1");
  ASSERT_TRUE(scene);
  EXPECT_EQ(camera_test::Text(scene->GetName()), "Scene1");
  scene->SetName(ZYLUnicodeString("Front"));
  EXPECT_EQ(camera_test::Text(ZYLISpecObject_var(scene)->GetName()), "Front");

  // A new scene has none of the three links, and unsetting a root that was never set is accepted.
  EXPECT_FALSE(scene->GetSceneRoot());
  EXPECT_FALSE(scene->GetSceneCamera());
  EXPECT_FALSE(scene->GetSceneContainer());
  scene->SetSceneRoot(NULL_var);
  EXPECT_FALSE(scene->GetSceneRoot());

  ZYLIFeatCamera_var camera = NewCamera();
  // A second scene serves as the root, which shows that the link takes a feature other than a
  // product root.
  ZYLIWorkScene_var root = NewScene("Root stand-in");
  ZYLIContainer_var container = ZYLFindContainers(_document, "ZYLIContainer", "ZYLWorkSceneContainer");
  // All three must exist first: a null passed to the setters below would test unsetting instead of
  // setting.
  ASSERT_TRUE(camera && root && container);
  scene->SetSceneRoot(ZYLBaseUnknown_var(root.Get()));
  scene->SetSceneCamera(ZYLBaseUnknown_var(camera.Get()));
  scene->SetSceneContainer(ZYLBaseUnknown_var(container.Get()));
  ASSERT_TRUE(scene->GetSceneRoot());
  // Identity is asked of IsEqual, which answers 1 for the same object, because the getter and the
  // test hold it through different interface types.
  EXPECT_EQ(scene->GetSceneRoot()->IsEqual(root.Get()), 1);
  ASSERT_TRUE(scene->GetSceneCamera());
  EXPECT_EQ(scene->GetSceneCamera()->IsEqual(camera.Get()), 1);
  ASSERT_TRUE(scene->GetSceneContainer());
  EXPECT_EQ(scene->GetSceneContainer()->IsEqual(container.Get()), 1);

  // Null keeps the camera and the container, and unsets the root.
  scene->SetSceneCamera(NULL_var);
  scene->SetSceneContainer(NULL_var);
  EXPECT_TRUE(scene->GetSceneCamera());
  EXPECT_TRUE(scene->GetSceneContainer());
  scene->SetSceneRoot(NULL_var);
  EXPECT_FALSE(scene->GetSceneRoot());
}

TEST_F(WorkScene, ThePreviewIsStoredAsJpegAndDamagedBytesReadAsNoImage) {
  ZYLIWorkScene_var scene = NewScene("Scene1");
  ASSERT_TRUE(scene);
  // A scene without a preview gives null rather than an empty picture. The raw pointer returned by
  // GetSceneImage belongs to the caller, so the calls that expect a picture adopt it.
  EXPECT_EQ(scene->GetSceneImage(), nullptr);
  // JPEG codes pixels in blocks of at least 8 x 8, and 46 is no multiple of 8: the coded rows are
  // padded to at least 48. Getting 46 back shows that the size comes from the frame header and not
  // from the blocks.
  auto picture = ZYLMake<ZYLPixelImage>(64, 46, ZYLPixelImage::RGB);
  scene->SetSceneImage(picture);
  ZYLHandler<ZYLPixelImage> back(scene->GetSceneImage(), ZYLAdopt);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetWidth(), 64);
  EXPECT_EQ(back->GetHeight(), 46);
  // Null leaves the stored preview in place, as it does for the camera and the container.
  scene->SetSceneImage(nullptr);
  EXPECT_TRUE(ZYLHandler<ZYLPixelImage>(scene->GetSceneImage(), ZYLAdopt));

  // Bytes read from a document are outside input: a JPEG cut short, one
  // announcing a huge picture, bytes that are no JPEG, and no bytes at all
  // give no image, and the process goes on.
  uint8_t* encoded = nullptr;
  size_t count = 0;
  ASSERT_EQ(WriteToMemoryJPEGPixelImage(picture, &encoded, &count, 75, 0), S_OK);
  // Copied at once so that the encoder's array can be freed with delete[] before any assertion
  // could leave the test.
  std::vector<uint8_t> whole(encoded, encoded + count);
  delete[] encoded;
  std::vector<uint8_t> huge = whole;
  // The bound keeps i + 8, the last byte written, inside the vector. After the two marker bytes
  // come two of segment length and one of precision, so height is at i + 5 and i + 6 and width at
  // i + 7 and i + 8. All four at 0xFF announce 65535 x 65535 pixels. If no such marker were found,
  // huge would stay a valid JPEG and the loop below would fail on it.
  for (size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {  // start of frame: height, then width
      huge[i + 5] = huge[i + 6] = huge[i + 7] = huge[i + 8] = 0xFF;
      break;
    }
  }
  const std::vector<std::vector<uint8_t>> damaged = {
      std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 3)),
      huge,
      {'n', 'o', ' ', 'j', 'p', 'e', 'g'},
      {},
  };
  for (const std::vector<uint8_t>& bytes : damaged) {
    // Each case overwrites the one before on the same scene, so a null answer also shows that no
    // earlier decoded picture is handed out.
    StoreImageBytes(scene, bytes);
    // The byte count tells which case failed: 7 for the text and 0 for the empty list.
    EXPECT_EQ(scene->GetSceneImage(), nullptr) << bytes.size() << " bytes";
  }
}

// Joined from adjacent literals at compile time, so ZYL_SCENE_PYTHON has to be a string literal.
constexpr const char* kWorkSceneNoPillow =
    "the system Python (" ZYL_SCENE_PYTHON ") with Pillow is absent: install python3-pil";

// Another JPEG reader takes the stored preview as a 64 x 46 JPEG of the
// picture's colour.
TEST_F(WorkScene, PillowReadsTheStoredPreviewAsA64By46Jpeg) {
  // A machine without Pillow skips the test instead of failing it.
  if (!HasPillow()) GTEST_SKIP() << kWorkSceneNoPillow;
  ZYLIWorkScene_var scene = NewScene("Scene1");
  ASSERT_TRUE(scene);
  // One flat colour, so lossy coding shifts the pixels only slightly and any sampled pixel can
  // stand for the whole.
  constexpr uint8_t kColour[3] = {200, 40, 90};
  std::vector<uint8_t> pixels;
  // 64 x 46 is 2944 pixels, or 8832 bytes, with the rows packed end to end.
  for (int i = 0; i < 64 * 46; ++i) pixels.insert(pixels.end(), std::begin(kColour), std::end(kColour));
  scene->SetSceneImage(ZYLMake<ZYLPixelImage>(64, 46, ZYLPixelImage::RGB, pixels.data()).Get());
  const std::vector<uint8_t> bytes = StoredImageBytes(scene);
  ASSERT_FALSE(bytes.empty());
  const std::string file = TempFile("preview.jpg");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Python opens it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  // Image.open reads only the header; load() forces the full decode, so damaged pixel data makes
  // the script fail. The pixel is taken at the centre, and the expected output is close to "JPEG
  // 64 46 RGB 200 40 90".
  const char* script =
      "import sys\n"
      "from PIL import Image\n"
      "im = Image.open(sys.argv[1]); im.load()\n"
      "print(im.format, im.size[0], im.size[1], im.mode, *im.getpixel((32, 23)))\n";
  std::string out;
  ASSERT_EQ(ZYLRunTool({ZYL_SCENE_PYTHON, "-c", script, file}, out), 0) << out;
  std::istringstream words(out);
  std::string format, mode;
  // The colours start at -1, which lies outside each tolerance below, so output that ends early
  // cannot pass.
  int width = 0, height = 0, red = -1, green = -1, blue = -1;
  words >> format >> width >> height >> mode >> red >> green >> blue;
  EXPECT_EQ(format, "JPEG");
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 46);
  EXPECT_EQ(mode, "RGB");
  // JPEG loses a little in the colour conversion and the quantisation. A tolerance of 6 lets red
  // be 194 to 206.
  EXPECT_NEAR(red, kColour[0], 6);
  EXPECT_NEAR(green, kColour[1], 6);
  EXPECT_NEAR(blue, kColour[2], 6);
}

// A grayscale progressive JPEG written by another encoder decodes as the
// scene's preview.
TEST_F(WorkScene, AGrayscaleProgressiveJpegFromPillowDecodesAsThePreview) {
  if (!HasPillow()) GTEST_SKIP() << kWorkSceneNoPillow;
  const std::string file = TempFile("grey.jpg");
  const char* script =
      "import sys\n"
      "from PIL import Image\n"
      "Image.new('L', (64, 46), 120).save(sys.argv[1], 'JPEG', quality=90, progressive=True)\n"
      "im = Image.open(sys.argv[1])\n"
      "print(im.mode, int(bool(im.info.get('progressive'))))\n";
  std::string out;
  ASSERT_EQ(ZYLRunTool({ZYL_SCENE_PYTHON, "-c", script, file}, out), 0) << out;
  // Checks the input itself: one grey channel, and the progressive flag read back from the file.
  // Without this the test could pass on an ordinary baseline JPEG.
  ASSERT_EQ(out, "L 1\n") << "Pillow wrote no grayscale progressive JPEG";
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  ZYLIWorkScene_var scene = NewScene("Scene1");
  ASSERT_TRUE(scene);
  // Stored raw, so our encoder has no part in the test and only the decoding is exercised.
  StoreImageBytes(scene, bytes);
  ZYLHandler<ZYLPixelImage> image(scene->GetSceneImage(), ZYLAdopt);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetWidth(), 64);
  EXPECT_EQ(image->GetHeight(), 46);
  // An empty pixel list would let the loop below pass without checking anything.
  ASSERT_FALSE(image->GetPixels().empty());
  // The check holds whether grey is decoded to one channel or spread over equal red, green and
  // blue samples.
  for (uint8_t level : image->GetPixels()) ASSERT_NEAR(level, 120, 3);
}

TEST_F(WorkScene, TheSceneCompoundContainerFollowsTheCurrentScene) {
  ZYLIContainer_var compound(_document->GetCompoundContainer().Get());
  ASSERT_TRUE(compound);
  // No current scene is set at this point, so the document's own compound container is the answer.
  ASSERT_TRUE(GetSceneCompoundContainer(_document));
  EXPECT_EQ(GetSceneCompoundContainer(_document)->IsEqual(compound.Get()), 1);
  EXPECT_EQ(GetObjectsStartupContainer(_document)->IsEqual(_startups.Get()), 1);

  ZYLIContainer_var found = ZYLFindContainers(_document, "ZYLIContainer", "ZYLWorkSceneContainer");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetImpl(0)->IsAKindOf("ZYLWorkSceneContainer"), 1);
  // Looking the kind up again gives the same container, not a new one.
  EXPECT_EQ(ZYLFindContainers(_document, "ZYLIContainer", "ZYLWorkSceneContainer")->IsEqual(found.Get()), 1);

  // A current scene without a container of its own gives none.
  ZYLIWorkScene_var scene = NewScene("Scene1");
  TestWorkScenePersistent::_current = scene;
  EXPECT_FALSE(GetSceneCompoundContainer(_document));
  // A kind that the document does not hold gives nothing.
  EXPECT_FALSE(ZYLFindContainers(_document, "ZYLIContainer", "ZYLWorkSceneProdContainer"));
  scene->SetSceneContainer(ZYLBaseUnknown_var(found.Get()));
  EXPECT_EQ(GetSceneCompoundContainer(_document)->IsEqual(found.Get()), 1);
  EXPECT_FALSE(GetSceneCompoundContainer(nullptr));
}

TEST_F(WorkScene, TheRootOfADocumentIsItsFirstRootOrLeftAsItWas) {
  // The variable starts with a known object, so that a call which finds no root can be seen to
  // leave it alone.
  ZYLBaseUnknown_var root(_startups.Get());
  ZYLObjectsGiveRoot(nullptr, root);
  EXPECT_EQ(root.Get(), _startups.Get());
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(ZYLIDocRoots_var(_document)->GiveDocRoots());
  ZYLObjectsGiveRoot(_document, root);
  // The list counts from 1, so [1] is the first root. Which branch applies depends on whether the
  // fixture's document has roots.
  if (roots && roots->Size() >= 1)
    EXPECT_EQ(root.Get(), (*roots)[1].Get());
  else
    EXPECT_EQ(root.Get(), _startups.Get());
}

TEST_F(WorkScene, ThePathOfAFeatureRunsFromTheUIActiveTopThroughItsFathers) {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  ASSERT_NE(editor, nullptr);
  ZYLIWorkScene_var scene = NewScene("Scene1");
  ZYLPathElement* path = nullptr;
  // Nothing UI-active yet.
  EXPECT_EQ(BuildPathObject(ZYLBaseUnknown_var(scene.Get()), &path), E_UNEXPECTED);

  // The active path runs from the document to the startup container; BuildPathObject takes it from
  // the editor as the start of the new path.
  ZYLPathElement active(_document);
  active.AddChildElement(_startups.Get());
  editor->SetUIActiveObject(active);
  ASSERT_EQ(BuildPathObject(ZYLBaseUnknown_var(scene.Get()), &path), S_OK);
  // The path is handed over to the caller and released through this handle.
  ZYLHandler<ZYLPathElement> built(path, ZYLAdopt);
  // The document at the top is left out; the scene has no father.
  ASSERT_EQ(built->GetSize(), 2);
  EXPECT_EQ(built->GetElement(1)->IsEqual(_startups.Get()), 1);
  EXPECT_EQ(built->GetLeaf()->IsEqual(scene.Get()), 1);

  // The handle owns the earlier path, so the pointer is cleared. The last check then shows that
  // neither failing call wrote to it.
  path = nullptr;
  // The startup container is no feature, which is told apart from a null object by its own error
  // code.
  EXPECT_EQ(BuildPathObject(ZYLBaseUnknown_var(_startups.Get()), &path), E_NOINTERFACE);
  EXPECT_EQ(BuildPathObject(NULL_var, &path), E_UNEXPECTED);
  EXPECT_EQ(path, nullptr);
}

// A key found through a feature outside the scene catalog is answered for
// that call only: a feature of another type, without the attribute, then
// gets none, and the key is not held once its container goes.
TEST(WorkSceneKeys, AKeyFoundOutsideTheCatalogIsNotKept) {
  // No fixture here: the features live in a bare container that the test releases itself.
  auto* container = new ZYLFeatContainer;
  // Makes a startup of the given type and one instance of it, named for example "OtherScene.1".
  // Only a startup made with iWithImage carries an attribute of the name the key set looks for.
  auto make = [container](const char* iType, bool iWithImage) {
    ZYLSpecObject* startup =
        ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iType), ZYLUnicodeString(iType), container);
    if (iWithImage) startup->AddAttribute("SceneImage", tk_string);
    return ZYLISpecAttrAccess_var(startup->Instanciate(ZYLUnicodeString(iType) + ZYLUnicodeString(".1")));
  };
  ZYLISpecAttrAccess_var other = make("OtherScene", true);
  ZYLISpecAttrAccess_var bare = make("BareScene", false);
  ZYLISpecAttrKey* key = ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneImage(other.Get());
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->GetName(), ZYLUnicodeString("SceneImage"));
  // Asked right after a successful lookup on the other type: a remembered key would be returned
  // here instead of null.
  EXPECT_EQ(ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneImage(bare.Get()), nullptr);
  EXPECT_EQ(ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneImage(other.Get()), key);
  EXPECT_EQ(ZYLKeySetZYLObjectSceneStUp::GetKeyZYLWorkSceneSceneImage(nullptr), nullptr);
  // Both references go before the container that holds their features is released.
  other = NULL_var;
  bare = NULL_var;
  container->Release();
}
