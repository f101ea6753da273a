/*
 * Builds the framework's standard resources from text art and registers them as a module on first
 * use. BuildFrameworkResources adds a magnifier cursor, three object icons and the idle status
 * string to a ResourceSet. FrameworkResourceModule hands that set once to a ModuleRegistration
 * under the platform library's module name and returns the registration's handle.
 */
#include "platform/core/FrameworkResources.h"

#include <initializer_list>
#include <string_view>

#include "platform/core/ImageResource.h"
#include "platform/core/Module.h"

namespace platform {
namespace {

// Each Art call takes rows of characters, one character per pixel, plus a table mapping each
// character to a color, with '.' mapped to CLR_NONE. Every picture here is 16 rows of 16
// characters.
ResourceSet BuildFrameworkResources() {
  using namespace rc;
  ResourceSet resources;
  // A magnifying glass, its hot spot in the middle of the lens.
  resources.Add(Cursor(kIdcMagnify)
                    .Art({"....####........",
                          "..##oooo##......",
                          ".#oooooooo#.....",
                          ".#oooooooo#.....",
                          "#oooooooooo#....",
                          "#oooooooooo#....",
                          "#oooooooooo#....",
                          "#oooooooooo#....",
                          ".#oooooooo#.....",
                          ".#oooooooo#.....",
                          "..##oooo####....",
                          "....####..###...",
                          "...........###..",
                          "............###.",
                          ".............###",
                          "..............##"},
                         {{'#', RGB(0, 0, 0)}, {'o', RGB(255, 255, 255)}, {'.', CLR_NONE}})
                    .HotSpot(5, 5));
  // The objects' icons: a sheet with a folded corner; with lines of text
  // on it; with a hill under the sun.
  const auto sheet = [&resources](UINT id, std::initializer_list<std::string_view> rows) {
    // All three icons share this palette: black outline, white paper, navy text lines, green hill,
    // yellow sun and light blue sky. A letter that an icon's rows do not use just does not appear
    // in it.
    resources.Add(Icon(id).Art(rows, {{'#', RGB(0, 0, 0)},
                                      {'o', RGB(255, 255, 255)},
                                      {'t', RGB(0, 0, 128)},
                                      {'g', RGB(0, 128, 0)},
                                      {'y', RGB(255, 200, 0)},
                                      {'s', RGB(128, 192, 255)},
                                      {'.', CLR_NONE}}));
  };
  // The plain sheet; the '#' and 'o' at the top right draw the folded corner.
  sheet(kIdiObject, {"..#########.....",
                     "..#ooooooo##....",
                     "..#ooooooo#o#...",
                     "..#ooooooo####..",
                     "..#oooooooooo#..",
                     "..#oooooooooo#..",
                     "..#oooooooooo#..",
                     "..#oooooooooo#..",
                     "..#oooooooooo#..",
                     "..#oooooooooo#..",
                     "..#oooooooooo#..",
                     "..#oooooooooo#..",
                     "..#oooooooooo#..",
                     "..#oooooooooo#..",
                     "..############..",
                     "................"});
  sheet(kIdiNoteObject, {"..#########.....",
                         "..#ooooooo##....",
                         "..#ooooooo#o#...",
                         "..#otttttt####..",
                         "..#oooooooooo#..",
                         "..#otttttttto#..",
                         "..#oooooooooo#..",
                         "..#otttttttto#..",
                         "..#oooooooooo#..",
                         "..#otttttttto#..",
                         "..#oooooooooo#..",
                         "..#otttttoooo#..",
                         "..#oooooooooo#..",
                         "..#oooooooooo#..",
                         "..############..",
                         "................"});
  // The picture sheet fills the page with sky, except the fold, which stays white.
  sheet(kIdiPictureObject, {"..#########.....",
                            "..#sssssss##....",
                            "..#sssssss#o#...",
                            "..#sssssss####..",
                            "..#sssssssyys#..",
                            "..#ssssssyyyy#..",
                            "..#ssssssyyyy#..",
                            "..#sssssssyys#..",
                            "..#ssssgsssss#..",
                            "..#sssgggssss#..",
                            "..#ssgggggsss#..",
                            "..#sgggggggss#..",
                            "..#gggggggggs#..",
                            "..#gggggggggg#..",
                            "..############..",
                            "................"});
  // The status bar's message while nothing else is said.
  resources.Strings({{kIdsIdleMessage, u"Ready"}});
  return resources;
}

}  // namespace

HINSTANCE FrameworkResourceModule() {
  // A function-local static, so the set is built and registered once, on the first call, and every
  // later call returns the same handle.
  static const ModuleRegistration registration(u"ScrivelPlatform.DLL", BuildFrameworkResources());
  return registration.Handle();
}

}  // namespace platform
