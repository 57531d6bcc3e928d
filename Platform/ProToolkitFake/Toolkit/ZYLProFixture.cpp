/*
 * Reads fixture files into models and keeps them by absolute path. Load collects everything a call
 * reads in a map of its own and moves it into the store only once the whole component tree has
 * been read, so a failure leaves the store as it was. LoadOne handles one file, statement by
 * statement, and calls itself for components; the stack of paths still being read reveals cycles.
 * The lookups on a finished model are linear scans that return pointers into its vectors.
 */
#include "ZYLProFixture.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ParseColor(ZYLFixtureFields& f, double oColor[3]) { return f.Doubles(oColor, 3); }

// A word from the table gives its code; otherwise the whole field must be an integer, which is
// taken as it stands. "integer" and "52" both give 52, "7" gives 7, and "52x" is refused because
// parsing stops before the end.
bool ParseKind(ZYLFixtureFields& f, int& oKind) {
  std::string kind;
  if (!f.Text(kind)) return false;
  static const std::pair<const char*, int> names[] = {
      {"double", 50}, {"string", 51}, {"integer", 52}, {"boolean", 53}};
  for (const auto& [name, code] : names)
    if (kind == name) {
      oKind = code;
      return true;
    }
  auto [p, ec] = std::from_chars(kind.data(), kind.data() + kind.size(), oKind);
  return (ec == std::errc() && p == kind.data() + kind.size()) || f.Fail("bad parameter kind " + kind);
}

bool ParseTypedId(ZYLFixtureFields& f, std::pair<int, int>& oItem) {
  std::string text;
  if (!f.Text(text)) return false;
  size_t colon = text.find(':');
  if (colon == std::string::npos) return f.Fail("expected TYPE:ID, got " + text);
  const char* b = text.data();
  // Both halves must be used up entirely: "5:12" gives (5, 12), while "5x:12", ":12", "5:" and
  // "5:1:2" are refused.
  auto r1 = std::from_chars(b, b + colon, oItem.first);
  auto r2 = std::from_chars(b + colon + 1, b + text.size(), oItem.second);
  if (r1.ec != std::errc() || r1.ptr != b + colon || r2.ec != std::errc() || r2.ptr != b + text.size())
    return f.Fail("expected TYPE:ID, got " + text);
  return true;
}

}  // namespace

std::string ZYLProAbsolutePath(const std::string& iPath, const std::string& iBase) {
  return ZYLFixtureAbsolutePath(iPath, iBase);
}

// With duplicate ids the first in file order wins; an unknown id gives null. The pointer goes
// stale if _Surfaces grows.
const ZYLProFixtureSurface* ZYLProModel::Surface(int iId) const {
  for (const auto& s : _Surfaces)
    if (s._Id == iId) return &s;
  return nullptr;
}

const ZYLProFixtureFeature* ZYLProModel::Feature(int iId) const {
  for (const auto& f : _Features)
    if (f._Id == iId) return &f;
  return nullptr;
}

const ZYLProFixtureQuilt* ZYLProModel::Quilt(int iId) const {
  for (const auto& q : _Quilts)
    if (q._Id == iId) return &q;
  return nullptr;
}

// Inactive quilts count too, and only feature items of type 5 do: item (5, 12) rules out surface
// 12, item (3, 12) does not. The id itself is not looked up, so one that names no surface answers
// true.
bool ZYLProModel::IsSolidSurface(int iId) const {
  for (const auto& q : _Quilts)
    if (std::find(q._Surfaces.begin(), q._Surfaces.end(), iId) != q._Surfaces.end()) return false;
  for (const auto& f : _Features)
    for (const auto& item : f._Items)
      if (item.first == 5 && item.second == iId) return false;
  return true;
}

bool ZYLProModelStore::Holds(const ZYLProModel* iModel) const {
  return iModel && _handles.count(iModel) != 0;
}

int ZYLProModelStore::Load(const std::string& iPath, ZYLProModel*& oModel, std::string& oError,
                           std::vector<ZYLProModel*>* oNew) {
  std::vector<std::string> stack;
  std::map<std::string, std::unique_ptr<ZYLProModel>> fresh;
  // A path already in the store succeeds with nothing in fresh, so the file is not read again and
  // oNew receives nothing.
  if (int rc = LoadOne(ZYLProAbsolutePath(iPath, ""), stack, fresh, oModel, oError); rc != 0) return rc;
  // Runs in path order, not in reading order. The raw pointer has to be taken before the move
  // empties the unique_ptr; the model itself stays at its address, so the components' _Model
  // pointers remain valid.
  for (auto& [path, model] : fresh) {
    if (oNew) oNew->push_back(model.get());
    _handles.insert(model.get());
    _models[path] = std::move(model);
  }
  return 0;
}

int ZYLProModelStore::LoadOne(const std::string& iPath, std::vector<std::string>& ioStack,
                              std::map<std::string, std::unique_ptr<ZYLProModel>>& ioNew, ZYLProModel*& oModel,
                              std::string& oError) {
  if (auto it = _models.find(iPath); it != _models.end()) {
    oModel = it->second.get();
    return 0;
  }
  // Two components naming the same file in one load share one model. Only finished models are in
  // this map; those still being read are on ioStack.
  if (auto it = ioNew.find(iPath); it != ioNew.end()) {
    oModel = it->second.get();
    return 0;
  }
  std::vector<ZYLFixtureLine> lines;
  if (ZYLReadFixtureLines(iPath, lines, oError) != 0) return -1;
  auto model = std::make_unique<ZYLProModel>();
  model->_Path = iPath;
  // For "/m/a.prt.3" the folder is "/m" and the name "a", cut at the first dot; a model statement
  // can replace the name later. For "/a.prt" the folder comes out empty and becomes "/".
  model->_Folder = iPath.substr(0, iPath.find_last_of('/'));
  if (model->_Folder.empty()) model->_Folder = "/";
  model->_Name = iPath.substr(iPath.find_last_of('/') + 1);
  model->_Name = model->_Name.substr(0, model->_Name.find('.'));
  if (lines.empty() || lines[0]._Fields != std::vector<std::string>{"proe-fixture", "1"}) {
    oError = iPath + ":" + std::to_string(lines.empty() ? 1 : lines[0]._Line) + ": expected \"proe-fixture 1\"";
    return -1;
  }
  // From here on every return must pop this entry, or a later component naming the same file would
  // be taken for a cycle.
  ioStack.push_back(iPath);
  // Tells which record vertex, triangle, grid and item lines extend. It is set only together with
  // a push_back, so back() below has an element. Other statements leave it alone: a vertex after a
  // quilt line still joins the last surface.
  enum { None, InSurface, InFeature } open = None;
  for (size_t n = 1; n < lines.size(); ++n) {
    const ZYLFixtureLine& line = lines[n];
    // The first error sticks and later reads then fail, so the branches may ignore results; the
    // check after them catches it.
    ZYLFixtureFields f(iPath, line);
    const std::string& key = line._Fields[0];
    if (key == "model") {
      std::string kind;
      if (f.Text(kind) && kind != "part" && kind != "asm") f.Fail("model kind must be part or asm");
      model->_Type = kind == "asm" ? 1 : 2;
      f.Text(model->_Name);
      f.End();
    } else if (key == "version") {
      f.Int(model->_Version) && f.End();
    } else if (key == "units") {
      f.Int(model->_Units) && f.End();
    } else if (key == "color") {
      model->_HasColor = ParseColor(f, model->_Color) && f.End();
    } else if (key == "exploded") {
      int e = 0;
      f.Int(e) && f.End();
      model->_Exploded = e != 0;
    } else if (key == "surface") {
      ZYLProFixtureSurface s;
      f.Int(s._Id) && f.Int(s._Type);
      if (f.Option("color")) s._HasColor = ParseColor(f, s._Color);
      f.End();
      model->_Surfaces.push_back(s);
      open = InSurface;
    } else if (key == "vertex" || key == "triangle" || key == "grid") {
      if (open != InSurface) {
        f.Fail(key + " outside a surface");
      } else {
        ZYLProFixtureSurface& s = model->_Surfaces.back();
        if (key == "vertex") {
          std::array<double, 6> v;
          if (f.Doubles(v.data(), 6) && f.End()) s._Vertices.push_back(v);
        } else if (key == "triangle") {
          std::array<int, 3> t;
          if (f.Int(t[0]) && f.Int(t[1]) && f.Int(t[2]) && f.End()) s._Triangles.push_back(t);
        } else if (f.Int(s._GridU) && f.Int(s._GridV) && f.End() &&
                   (s._GridU < 1 || s._GridV < 1 || s._GridU > 4096 || s._GridV > 4096)) {
          // The bound keeps the triangle count within an int: 2 * 4096 * 4096 = 33554432.
          f.Fail("grid sizes must lie in 1..4096");
        }
      }
    } else if (key == "feature") {
      ZYLProFixtureFeature feature;
      f.Int(feature._Id) && f.Int(feature._Type);
      // The options may come in either order, and a repeated one overrides the earlier. At an
      // unknown word End records an error, which ends the loop.
      while (f.Ok() && f.Left() > 0) {
        if (f.Option("visible"))
          f.Int(feature._Visible);
        else if (f.Option("status"))
          f.Int(feature._Status);
        else
          f.End();
      }
      model->_Features.push_back(feature);
      open = InFeature;
    } else if (key == "item") {
      std::pair<int, int> item;
      if (open != InFeature)
        f.Fail("item outside a feature");
      else if (f.Int(item.first) && f.Int(item.second) && f.End())
        model->_Features.back()._Items.push_back(item);
    } else if (key == "quilt") {
      ZYLProFixtureQuilt q;
      f.Int(q._Id);
      q._Inactive = f.Option("inactive");
      while (f.Ok() && f.Left() > 0) {
        int id;
        if (f.Int(id)) q._Surfaces.push_back(id);
      }
      model->_Quilts.push_back(q);
    } else if (key == "component") {
      ZYLProFixtureFeature c;
      c._Type = 1000;
      f.Int(c._Id) && f.Text(c._File);
      if (f.Option("status")) f.Int(c._Status);
      f.Doubles(&c._Matrix[0][0], 16) && f.End();
      // A relative file is taken from this model's folder. If stat fails, _Model stays null and
      // the line is still accepted. Any failure inside the component becomes -2, with oError still
      // naming the nested file and line.
      if (f.Ok()) {
        const std::string path = ZYLProAbsolutePath(c._File, model->_Folder);
        struct stat st;
        if (std::find(ioStack.begin(), ioStack.end(), path) != ioStack.end()) {
          f.Fail("component cycle through " + c._File);
        } else if (stat(path.c_str(), &st) == 0) {
          if (LoadOne(path, ioStack, ioNew, c._Model, oError) != 0) {
            ioStack.pop_back();
            return -2;
          }
        }
      }
      model->_Features.push_back(c);
      open = InFeature;
    } else if (key == "layer") {
      ZYLProFixtureLayer layer;
      f.Int(layer._Id) && f.Int(layer._Status);
      while (f.Ok() && f.Left() > 0) {
        std::pair<int, int> item;
        if (ParseTypedId(f, item)) layer._Items.push_back(item);
      }
      model->_Layers.push_back(layer);
    } else if (key == "parameter") {
      ZYLProFixtureParameter p;
      f.Text(p._Name) && ParseKind(f, p._Kind) && f.Text(p._Text) && f.End();
      if (f.Ok() && p._Name.size() >= 32) f.Fail("parameter name longer than 31 characters");
      // The text is kept for every kind; only 50, 52 and 53 are parsed as well. A boolean must be
      // written as a number, so "true" is refused.
      if (f.Ok() && p._Kind == 50) {
        auto [ptr, ec] = std::from_chars(p._Text.data(), p._Text.data() + p._Text.size(), p._Double);
        if (ec != std::errc() || ptr != p._Text.data() + p._Text.size()) f.Fail("bad number " + p._Text);
      } else if (f.Ok() && (p._Kind == 52 || p._Kind == 53)) {
        auto [ptr, ec] = std::from_chars(p._Text.data(), p._Text.data() + p._Text.size(), p._Int);
        if (ec != std::errc() || ptr != p._Text.data() + p._Text.size()) f.Fail("bad number " + p._Text);
      }
      model->_Parameters.push_back(p);
    } else if (key == "csys") {
      ZYLProFixtureCsys c;
      // Ids follow file order from 1, as the size is read before the push.
      c._Id = static_cast<int>(model->_Csys.size()) + 1;
      f.Text(c._Name) && f.Doubles(&c._Axes[0][0], 12) && f.End();
      model->_Csys.push_back(c);
    } else if (key == "fault") {
      model->_Faults.Add(f);
    } else {
      f.Fail("unknown statement " + key);
    }
    // Records half filled by a bad line do not matter, since the model is discarded here.
    if (!f.Ok()) {
      oError = f.Error();
      ioStack.pop_back();
      return -1;
    }
  }
  // Popped once finished, so a sibling may use this file again without it counting as a cycle.
  ioStack.pop_back();
  oModel = model.get();
  ioNew[iPath] = std::move(model);
  return 0;
}
