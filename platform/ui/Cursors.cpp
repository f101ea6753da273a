// Cursor resources of modules. A cursor loaded twice is the same handle, as
// LoadCursor shares the cursors of a module.
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/core/Module.h"
#include "platform/core/ResourceModule.h"
#include "platform/core/ResourceSet.h"
#include "platform/ui/IconPixels.h"
#include "platform/ui/WindowSystem.h"

namespace platform {
namespace {

// One record for each module and resource number; its heap address is the handle given out.
struct ModuleCursor {
  HINSTANCE module;
  UINT id;
};

// The record for (module, id) is made on the first request and kept for the program's life. Asking
// for (m, 5) twice therefore returns the same pointer. The mutex guards the map across threads.
HCURSOR CursorHandle(HINSTANCE module, UINT id) {
  static std::mutex mutex;
  static std::map<std::pair<HINSTANCE, UINT>, std::unique_ptr<ModuleCursor>> cursors;
  std::lock_guard lock(mutex);
  auto& slot = cursors[{module, id}];
  if (!slot) slot = std::make_unique<ModuleCursor>(ModuleCursor{module, id});
  return reinterpret_cast<HCURSOR>(slot.get());
}

// Icons have handles of their own, shared per module and number as well.
struct IconTable {
  std::mutex mutex;
  std::map<std::pair<HINSTANCE, UINT>, std::unique_ptr<ModuleCursor>> icons;
};

// A function-local static table, shared by IconHandle and GetIconPixels.
IconTable& Icons() {
  static IconTable table;
  return table;
}

HICON IconHandle(HINSTANCE module, UINT id) {
  IconTable& table = Icons();
  std::lock_guard lock(table.mutex);
  auto& slot = table.icons[{module, id}];
  if (!slot) slot = std::make_unique<ModuleCursor>(ModuleCursor{module, id});
  return reinterpret_cast<HICON>(slot.get());
}

}  // namespace

HCURSOR LoadModuleCursor(HINSTANCE module, LPCWSTR name) {
  // Cursors are declared by number; a name that is a text is no resource.
  if (!IS_INTRESOURCE(name)) return nullptr;
  UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
  // With a module, only that module's resources are searched. With none, the resource chain is
  // searched and the handle is keyed by the module that holds the cursor.
  if (module) {
    auto resources = ModuleResources(module);
    return (resources && resources->FindCursor(id)) ? CursorHandle(module, id) : nullptr;
  }
  FoundResources found = FindResources(ResourceType::Cursor, id);
  return found ? CursorHandle(found.module, id) : nullptr;
}

HICON LoadModuleIcon(HINSTANCE module, LPCWSTR name) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
  // A null module gives null; unlike cursors, icons are not searched along the chain.
  auto resources = module ? ModuleResources(module) : nullptr;
  return (resources && resources->FindIcon(id)) ? IconHandle(module, id) : nullptr;
}

// Finds the record by comparing the handle with each entry in the icon table. It copies the record
// under the lock, then reads the resource outside it. Cursor handles are not in this table, so
// they give false.
bool GetIconPixels(HICON icon, ImagePixels* out) {
  if (!icon || !out) return false;
  ModuleCursor found{};
  {
    IconTable& table = Icons();
    std::lock_guard lock(table.mutex);
    bool known = false;
    for (const auto& [key, slot] : table.icons) {
      if (reinterpret_cast<HICON>(slot.get()) != icon) continue;
      found = *slot;
      known = true;
      break;
    }
    if (!known) return false;
  }
  auto resources = ModuleResources(found.module);
  const ImageResource* image = resources ? resources->FindIcon(found.id) : nullptr;
  return image && LoadImagePixels(*image, found.module, out);
}

}  // namespace platform
