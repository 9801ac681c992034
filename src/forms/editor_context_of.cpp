#include "forms/editor_context_of.h"

#include <QObject>

namespace vorax {

namespace {

// Carried as a child object, so it lives and dies with the tree it is bound to.
class TContextHolder : public QObject {
public:
    TContextHolder(QObject& root, const TEditorContext& context) : QObject(&root), Context(context) {}
    TEditorContext Context;
};

TContextHolder* HolderOf(const QObject& object) {
    for (QObject* child : object.children())
        if (auto* holder = dynamic_cast<TContextHolder*>(child))
            return holder;
    return nullptr;
}

} // namespace

void SetEditorContext(QObject& root, const TEditorContext& context) {
    if (TContextHolder* holder = HolderOf(root))
        holder->Context = context;
    else
        new TContextHolder(root, context);
}

const TEditorContext& EditorContextOf(const QObject* object) {
    static const TEditorContext kProcessDefault;
    for (; object != nullptr; object = object->parent())
        if (const TContextHolder* holder = HolderOf(*object))
            return holder->Context;
    return kProcessDefault;
}

} // namespace vorax
