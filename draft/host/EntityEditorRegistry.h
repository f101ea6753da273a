// The editors of the entity kinds whose dialogs the library above the host
// holds: tables (the dialog of the table's kind), tendon graphs (the
// coordinate-table dialog) and equation curves (the equation dialog). The
// library registers each when it loads, as the dimension-value editor
// does, and the entity's own editor (CEntity::EditInDialog) runs it in the
// view of the pick-and-edit that asked (CEntityEditingScope). An editor
// gives the edited replacement (the caller's, in the entity's layer and
// group, no owner) or null when the user cancels or changes nothing; it
// leaves the entity and the drawing as they were.
#pragma once

class CDraftView;
class CEntity;

enum class EntityEditorKind { kTable, kTendonGraph, kEquationCurve };

using EntityEditor = CEntity* (*)(CEntity& entity, CDraftView* view);

void SetEntityEditor(EntityEditorKind kind, EntityEditor editor);
// Null while none is registered.
EntityEditor GetEntityEditor(EntityEditorKind kind);

// The view in which entity editors run, for the scope's life (the entity's
// EditInDialog is given only the drawing's layer and group tables).
// Scopes nest; the innermost view counts.
class CEntityEditingScope {
 public:
  explicit CEntityEditingScope(CDraftView* view);
  ~CEntityEditingScope();
  CEntityEditingScope(const CEntityEditingScope&) = delete;
  CEntityEditingScope& operator=(const CEntityEditingScope&) = delete;

 private:
  CDraftView* previous_;
};

// The view of the innermost editing scope; null outside every scope.
CDraftView* GetEntityEditingView();
