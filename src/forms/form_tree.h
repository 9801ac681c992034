#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vorax {

struct TFrameItem;
class TFrameItems;
struct TTemplateData;
struct TTemplateDataSet;
struct TTemplateForm;

// Whether a form type makes a frame; other forms ("说明文字", unknown types) have a tree entry only.
bool FormTypeHasFrame(const std::string& formType);

// The data set entry of a form: by FormName, else by its table (trimmed TableName, else FormName); a
// table without entry gets one named "DS" + table name. nullptr when the form has no table.
TTemplateDataSet* FormDataSet(TTemplateData& data, const TTemplateForm& form);
// The frame item of a form, keyed by its upper-cased FormName; the frame is set by whoever makes it.
std::unique_ptr<TFrameItem> MakeFrameItem(const TTemplateData& data, const TTemplateForm& form);
// With IsTreeNodeVisible "Y": keeps the filter value of the driving form, and keeps the form's group in
// T_TREE_SET: a fresh table receives a row per grouped form, a filled one gives its rows back to the forms.
void SyncTreeVisibility(TTemplateData& data, TTemplateForm& form, bool treeSetFresh);
// T_TREE_SET exists and holds no records.
bool TreeSetFresh(const TTemplateData& data);

// One node of the form tree: its text, its parent's index in the list (-1 at the root) and its item.
struct TFormNode {
    std::string Text;
    int Parent = -1;
    TFrameItem* Item = nullptr;
};

// The nodes of the shown forms in file order. A form is hidden when its ISFormVisible is "N" and, unless
// `always`, the template's IsTreeNodeVisible is "Y". A ParentFormName (trimmed) puts the node under the
// first node with that text, and gives no node when there is none.
std::vector<TFormNode> FormTreeNodes(const TTemplateData& data, const TFrameItems& items, bool always);

} // namespace vorax
