/*
 * Links template forms to their data set entries, frame items and tree nodes. FormDataSet finds or
 * creates a form's entry and opens its record set, and MakeFrameItem copies a form's settings into
 * a new item. SyncTreeVisibility mirrors form groups and visibility through the T_TREE_SET table,
 * with the direction chosen by the TreeSetFresh flag passed in. FormTreeNodes builds a flat,
 * parent-indexed node list of the shown forms. The field helpers quietly skip fields the record
 * set lacks.
 */
#include "forms/form_tree.h"

#include "base/text.h"
#include "model/frame_item.h"
#include "model/template_data.h"

namespace vorax {

namespace {

const char* const kTreeSet = "T_TREE_SET";

// A missing field is skipped, so the table's shape decides which values get stored.
void SetText(TMemDataSet& records, const char* field, const std::string& value) {
    if (TMemField* f = records.FindField(field))
        f->SetAsString(value);
}

std::string Text(const TMemDataSet& records, const char* field) {
    const TMemField* f = records.FindField(field);
    return f ? f->AsString() : std::string();
}

} // namespace

bool FormTypeHasFrame(const std::string& formType) {
    static const std::string kinds[] = {Gbk("单行自由"), Gbk("多行自由"), Gbk("论著多行"),
                                        Gbk("多行列表"), Gbk("大文本"),   Gbk("帮助说明")};
    // Only ASCII letters are upper-cased, so the GBK kind names compare byte for byte.
    const std::string upper = UpperAscii(formType);
    for (const std::string& kind : kinds)
        if (upper == kind)
            return true;
    return false;
}

TTemplateDataSet* FormDataSet(TTemplateData& data, const TTemplateForm& form) {
    // An entry named like the form wins over one named like its table.
    if (TTemplateDataSet* entry = data.DataSets.Find(form.FormName))
        return entry;
    // A TableName that is blank after trimming falls back to FormName; form "A1" with TableName "
    // " uses table "A1".
    const std::string tableName = Trim(form.TableName).empty() ? form.FormName : Trim(form.TableName);
    TTemplateTable* table = data.Tables.Find(tableName);
    if (!table)
        return nullptr;
    if (TTemplateDataSet* entry = data.DataSets.Find(tableName))
        return entry;
    // The new entry points at the table's own record set, which is opened here if it is closed.
    auto entry = std::make_unique<TTemplateDataSet>();
    entry->EntryName = "DS" + table->TableName;
    entry->TableName = table->TableName;
    entry->Table = table;
    entry->RecordSet = &table->RecordSet;
    if (!table->RecordSet.Active())
        table->RecordSet.Open();
    return &data.DataSets.Add(std::move(entry));
}

std::unique_ptr<TFrameItem> MakeFrameItem(const TTemplateData& data, const TTemplateForm& form) {
    auto item = std::make_unique<TFrameItem>();
    item->FrameKey = UpperAscii(form.FormName);
    item->Caption = form.Caption;
    item->ParentFormName = form.ParentFormName;
    item->FormName = form.FormName;
    item->Caption2 = form.Caption;
    item->BL_MinRow = form.BL_MinRow;
    item->BL_MaxRow = form.BL_MaxRow;
    item->BL_Sort = form.BL_Sort;
    item->Memo = form.Memo;
    item->TipText = form.TipText;
    item->BookMark = form.BookMark;
    item->FormType = form.FormType;
    item->AwardCode = data.Info.AwardName;
    item->ISFormVisible = form.ISFormVisible;
    item->FormTreeNodeType = form.FormTreeNodeType;
    // This uses the same table-name rule as FormDataSet; FrameTable stays nullptr when no such
    // table exists.
    item->FrameTable = data.Tables.Find(Trim(form.TableName).empty() ? form.FormName : Trim(form.TableName));
    return item;
}

bool TreeSetFresh(const TTemplateData& data) {
    const TTemplateDataSet* entry = data.DataSets.Find(kTreeSet);
    // The result is false when the table or its record set is absent.
    return entry && entry->RecordSet && entry->RecordSet->IsEmpty();
}

void SyncTreeVisibility(TTemplateData& data, TTemplateForm& form, bool treeSetFresh) {
    const TTemplateInfo& info = data.Info;
    if (info.IsTreeNodeVisible != "Y")
        return;
    // Only the form named by V_TABLENAME drives the filter: its current record's V_COLUMNNAME text
    // becomes TreeFilterValue, or empty if that field is missing. FormDataSet may create and open
    // an entry along the way.
    if (Trim(form.FormName) == info.V_TABLENAME)
        if (const TTemplateDataSet* entry = FormDataSet(data, form); entry && entry->RecordSet)
            data.Info.TreeFilterValue = Text(*entry->RecordSet, info.V_COLUMNNAME.c_str());
    const TTemplateDataSet* treeEntry = data.DataSets.Find(kTreeSet);
    if (form.FormTreeNodeType.empty() || !treeEntry || !treeEntry->RecordSet)
        return;
    TMemDataSet& rows = *treeEntry->RecordSet;
    // For a fresh table, each call appends and posts one row for this form, so calling once per
    // grouped form fills the table.
    if (treeSetFresh) {
        rows.Append();
        SetText(rows, "FORMNAME", form.FormName);
        SetText(rows, "FORMTYPE", form.FormTreeNodeType);
        SetText(rows, "FORMISVISIBLE", form.ISFormVisible);
        rows.Post();
        return;
    }
    // For a filled table, every row overwrites the settings of the form it names, whichever form
    // was passed in; rows naming unknown forms are skipped.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (TTemplateForm* named = data.Forms.Find(Text(rows, "FORMNAME"))) {
            named->FormTreeNodeType = Text(rows, "FORMTYPE");
            named->ISFormVisible = Text(rows, "FORMISVISIBLE");
        }
}

std::vector<TFormNode> FormTreeNodes(const TTemplateData& data, const TFrameItems& items, bool always) {
    // With always set, hiding applies even when IsTreeNodeVisible is not "Y".
    const bool filtered = always || data.Info.IsTreeNodeVisible == "Y";
    std::vector<TFormNode> nodes;
    for (const auto& form : data.Forms) {
        TFrameItem* item = items.Find(UpperAscii(form->FormName));
        if (!item || (filtered && form->ISFormVisible == "N"))
            continue;
        int parent = -1;
        const std::string parentName = Trim(form->ParentFormName);
        if (!parentName.empty()) {
            // Parents are searched only among nodes already added, so a parent must come earlier
            // in file order. Matching uses each node's trimmed Caption, not the form name.
            for (std::size_t i = 0; i < nodes.size() && parent < 0; ++i)
                if (Trim(nodes[i].Text) == parentName)
                    parent = static_cast<int>(i);
            // A form whose parent is missing or hidden gets no node, and so neither can its own
            // children.
            if (parent < 0)
                continue;
        }
        nodes.push_back({form->Caption, parent, item});
    }
    return nodes;
}

} // namespace vorax
