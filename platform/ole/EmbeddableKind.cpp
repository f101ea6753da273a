/*
 * Keeps one process-wide list of embeddable kinds, seeded with the note and the picture on first
 * use, and looks kinds up by class name, by a path's extension or by index. Registration refuses a
 * null kind or a class name already listed.
 */
#include "platform/ole/EmbeddableKind.h"

#include "platform/core/FrameworkResources.h"
#include "platform/ui/WindowApi.h"

namespace platform {

namespace {

// A function-local static, so the built-in kinds are present before the first registration or
// lookup.
std::vector<const EmbeddableKind*>& Kinds() {
  static std::vector<const EmbeddableKind*> kinds{&NoteKind(), &PictureKind()};
  return kinds;
}

}  // namespace

HICON FrameworkObjectIcon(UINT id) {
  return ::LoadIconW(FrameworkResourceModule(), reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(id)));
}

HICON EmbeddableKind::GetIcon() const { return FrameworkObjectIcon(kIdiObject); }

bool RegisterEmbeddableKind(const EmbeddableKind* kind) {
  if (!kind || FindEmbeddableKind(kind->GetClassName())) return false;
  Kinds().push_back(kind);
  return true;
}

const EmbeddableKind* FindEmbeddableKind(const CStringW& className) {
  for (const EmbeddableKind* kind : Kinds()) {
    if (className == kind->GetClassName()) return kind;
  }
  return nullptr;
}

const EmbeddableKind* FindEmbeddableKindForFile(const CStringW& path) {
  const int dot = path.ReverseFind(u'.');
  const int slash = path.ReverseFind(u'/');
  // A dot before the last slash belongs to a folder: "a.b/file" has no extension, while "x.TXT"
  // yields ".TXT", which matches ".txt" without regard to case.
  if (dot < 0 || dot < slash) return nullptr;
  const CStringW extension = path.Mid(dot);
  for (const EmbeddableKind* kind : Kinds()) {
    if (extension.CompareNoCase(kind->GetFileExtension()) == 0) return kind;
  }
  return nullptr;
}

int GetEmbeddableKindCount() { return static_cast<int>(Kinds().size()); }

const EmbeddableKind* GetEmbeddableKind(int index) {
  if (index < 0 || index >= GetEmbeddableKindCount()) return nullptr;
  return Kinds()[static_cast<size_t>(index)];
}

}  // namespace platform
