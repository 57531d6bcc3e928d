/*
 * Reads fixture parts from text into ZYLUgPart records and lists the facets of a body. Load works
 * on one absolute path; LoadOne parses that file statement by statement and calls itself for
 * component files that exist. Finished parts gather in a map local to the call, and Load moves
 * them into the store only when the whole tree was read, so a bad file deep down leaves the store
 * as it was. A path already in the store or in that map is not read again.
 */
#include "ZYLUgFixture.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

std::vector<std::vector<std::array<double, 6>>> ZYLUgBodyFacets(const ZYLUgFixtureBody& iBody) {
  // A grid takes the place of facets listed for the same body. Each cell gives two triangles
  // sharing the diagonal from (i, j) to (i + 1, j + 1), both counter-clockwise seen from +z to
  // match their normal 0 0 1. A 2 by 1 grid gives 4 triangles.
  if (iBody._GridU < 1) return iBody._Facets;
  const int nu = iBody._GridU, nv = iBody._GridV;
  std::vector<std::vector<std::array<double, 6>>> facets;
  facets.reserve(size_t(2) * nu * nv);
  auto at = [](int i, int j) { return std::array<double, 6>{double(i), double(j), 0, 0, 0, 1}; };
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      facets.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      facets.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  return facets;
}

int ZYLUgPartStore::Load(const std::string& iPath, ZYLUgPart*& oPart, std::string& oError,
                         std::vector<ZYLUgPart*>* oNew) {
  std::vector<std::string> stack;
  std::map<std::string, std::unique_ptr<ZYLUgPart>> fresh;
  if (LoadOne(ZYLFixtureAbsolutePath(iPath, ""), stack, fresh, oPart, oError) != 0) return -1;
  // The map is walked in path order, not reading order, so oNew lists the parts that way. Moving a
  // unique_ptr leaves the part at its address, which keeps the _Part pointers of the components
  // good.
  for (auto& [path, part] : fresh) {
    if (oNew) oNew->push_back(part.get());
    _parts[path] = std::move(part);
  }
  return 0;
}

int ZYLUgPartStore::LoadOne(const std::string& iPath, std::vector<std::string>& ioStack,
                            std::map<std::string, std::unique_ptr<ZYLUgPart>>& ioNew, ZYLUgPart*& oPart,
                            std::string& oError) {
  if (auto it = _parts.find(iPath); it != _parts.end()) {
    oPart = it->second.get();
    return 0;
  }
  if (auto it = ioNew.find(iPath); it != ioNew.end()) {
    oPart = it->second.get();
    return 0;
  }
  std::vector<ZYLFixtureLine> lines;
  if (ZYLReadFixtureLines(iPath, lines, oError) != 0) return -1;
  if (lines.empty() || lines[0]._Fields != std::vector<std::string>{"ug-fixture", "1"}) {
    oError = iPath + ":" + std::to_string(lines.empty() ? 1 : lines[0]._Line) + ": expected \"ug-fixture 1\"";
    return -1;
  }
  auto part = std::make_unique<ZYLUgPart>();
  part->_Path = iPath;
  part->_Folder = iPath.substr(0, iPath.find_last_of('/'));
  // The stack holds the files being read, from the first one down to this. Every return below has
  // to take this entry off again.
  ioStack.push_back(iPath);
  bool inBody = false;
  for (size_t n = 1; n < lines.size(); ++n) {
    const ZYLFixtureLine& line = lines[n];
    ZYLFixtureFields f(iPath, line);
    const std::string& key = line._Fields[0];
    if (key == "units") {
      // The chain stops at the first bad field. Its result can be dropped because f remembers the
      // failure, and the f.Ok() test at the end of the loop acts on it.
      f.Int(part->_Units) && f.End();
    } else if (key == "wcs") {
      f.Doubles(part->_WcsOrigin, 3) && f.Doubles(part->_WcsMatrix, 9) && f.End();
    } else if (key == "attribute") {
      std::string title, value;
      if (f.Text(title) && f.Text(value) && f.End()) part->_Attributes.emplace_back(title, value);
    } else if (key == "layer") {
      int layer = 0, status = 0;
      if (f.Int(layer) && f.Int(status) && f.End()) {
        if (layer < 1 || layer > 256) f.Fail("layer must lie in 1..256");
        part->_Layers[layer] = status;
      }
    } else if (key == "body") {
      ZYLUgFixtureBody b;
      f.Int(b._Tag) && f.Int(b._Type) && f.Int(b._Subtype) && f.Int(b._Layer) && f.Int(b._Color);
      b._Occurrence = f.Option("occurrence");
      if (f.Option("kind")) f.Int(b._Kind);
      f.End();
      if (f.Ok() && b._Tag <= 0) f.Fail("tags are positive");
      part->_Bodies.push_back(b);
      inBody = true;
    } else if (key == "facet" || key == "grid") {
      if (!inBody) {
        f.Fail(key + " outside a body");
      } else if (key == "grid") {
        ZYLUgFixtureBody& b = part->_Bodies.back();
        if (f.Int(b._GridU) && f.Int(b._GridV) && f.End() &&
            (b._GridU < 1 || b._GridV < 1 || b._GridU > 4096 || b._GridV > 4096))
          f.Fail("grid sizes must lie in 1..4096");
      } else {
        // Field 0 is the keyword. 18 numbers make 3 groups and pass; 20 leave a remainder of 2 and
        // are refused.
        const size_t groups = (line._Fields.size() - 1) / 6;
        if ((line._Fields.size() - 1) % 6 != 0 || groups < 3 || groups > 6) {
          f.Fail("a facet has 3 to 6 groups X Y Z NX NY NZ");
        } else {
          std::vector<std::array<double, 6>> facet(groups);
          for (auto& v : facet) f.Doubles(v.data(), 6);
          if (f.Ok()) part->_Bodies.back()._Facets.push_back(std::move(facet));
        }
      }
    } else if (key == "color") {
      int index = 0;
      ZYLUgFixtureColor c;
      if (f.Int(index) && f.Doubles(c._Rgb, 3) && f.Text(c._Name) && f.End()) part->_Colors[index] = c;
    } else if (key == "refset") {
      ZYLUgFixtureRefset r;
      f.Text(r._Name);
      while (f.Ok() && f.Left() > 0) {
        int tag;
        if (f.Int(tag)) r._Members.push_back(tag);
      }
      part->_Refsets.push_back(r);
    } else if (key == "component") {
      ZYLUgFixtureComponent c;
      std::string written;
      f.Text(written) && f.Text(c._Refset) && f.Int(c._Instance) && f.Int(c._Layer) &&
          f.Doubles(&c._Transform[0][0], 16) && f.End();
      if (f.Ok() && c._Instance <= 0) f.Fail("tags are positive");
      if (f.Ok()) {
        if (written.find_first_of("/\\") == std::string::npos) {
          c._Path = written;
        } else {
          c._Path = ZYLFixtureAbsolutePath(written, part->_Folder);
          struct stat st;
          // A file still being read is in neither map, so without this test a part that contains
          // itself would be read without end.
          if (std::find(ioStack.begin(), ioStack.end(), c._Path) != ioStack.end()) {
            f.Fail("component cycle through " + written);
          } else if (stat(c._Path.c_str(), &st) == 0 &&
                     LoadOne(c._Path, ioStack, ioNew, c._Part, oError) != 0) {
            // oError already names the line in the component's file; leaving here keeps f.Error()
            // from replacing it.
            ioStack.pop_back();
            return -1;
          }
        }
      }
      part->_Components.push_back(c);
    } else if (key == "message") {
      int status = 0;
      std::string text;
      if (f.Int(status) && f.Text(text) && f.End()) part->_Messages[status] = text;
    } else if (key == "fault") {
      part->_Faults.Add(f);
    } else {
      f.Fail("unknown statement " + key);
    }
    // Another statement closes the body: a facet line after body and color is refused.
    if (key != "body" && key != "facet" && key != "grid") inBody = false;
    if (!f.Ok()) {
      oError = f.Error();
      ioStack.pop_back();
      return -1;
    }
  }
  ioStack.pop_back();
  oPart = part.get();
  ioNew[iPath] = std::move(part);
  return 0;
}
