/*
 * Keeps one editor pointer per editor kind, indexed by the enum's value, and the view of the
 * innermost editing scope, which each scope sets and later restores.
 */
#include "draft/host/EntityEditorRegistry.h"

namespace {
EntityEditor g_editors[3] = {};
CDraftView* g_view = nullptr;

int IndexOf(EntityEditorKind kind) { return static_cast<int>(kind); }
}  // namespace

void SetEntityEditor(EntityEditorKind kind, EntityEditor editor) { g_editors[IndexOf(kind)] = editor; }

EntityEditor GetEntityEditor(EntityEditorKind kind) { return g_editors[IndexOf(kind)]; }

// Saves the enclosing view so the destructor can restore it, so scopes must end in the reverse
// order of their creation.
CEntityEditingScope::CEntityEditingScope(CDraftView* view) : previous_(g_view) { g_view = view; }

CEntityEditingScope::~CEntityEditingScope() { g_view = previous_; }

CDraftView* GetEntityEditingView() { return g_view; }
