/*
 * Checks a template's definitions for faults that show without building controls or compiling
 * scripts. LintDefinitions checks each form first (its parent caption, its required table, then
 * its controls), then every event, then the code tables columns refer to. Findings are added in
 * that order. Message texts are built with Gbk. FormTable finds a form's table by its trimmed
 * TableName, or by FormName when TableName is blank.
 */
#include "forms/template_lint.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/text.h"
#include "forms/control_registry.h"
#include "forms/form_tree.h"
#include "model/template_data.h"
#include "scripthost/script_sources.h"

namespace vorax {

namespace {

// The property names that bind a control to a column, each compared ignoring case.
const char* const kBindingPaths[] = {"DataBinding.DataField", "DataField", "DataBinding.FieldName"};

// Only digits: "" and "-1" do not count.
bool IsDecimal(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const TTemplateTable* FormTable(const TTemplateData& data, const TTemplateForm& form) {
    const std::string name = Trim(form.TableName).empty() ? form.FormName : Trim(form.TableName);
    return data.Tables.Find(name);
}

void LintEvents(const TTemplateData& data, TLintFindings& found) {
    for (const auto& event : data.Events) {
        // Events of the editor form are not checked here.
        if (event->FormName == kEditorFormName)
            continue;
        const TTemplateForm* form = data.Forms.Find(event->FormName);
        const std::string where =
            Gbk("事件 ") + event->EventName + Gbk("（") + event->ControlName + "." + event->OnEvent + Gbk("）");
        if (!form) {
            found.push_back({event->FormName, "event", where + Gbk(" 所属的表单 ") + event->FormName + Gbk(" 不存在")});
            continue;
        }
        // Flagged when the event's FormName is not spelled exactly as the form's name, or when
        // that name has lowercase ASCII letters.
        if (event->FormName != form->FormName || form->FormName != UpperAscii(form->FormName))
            found.push_back({form->FormName, "event",
                             where + Gbk(" 永远不会挂接：表单名须在 Event.xml 和 DataControl.xml 中都写成大写（") +
                                 event->FormName + " / " + form->FormName + Gbk("）")});
        // Control names are compared ignoring case.
        const bool exists = std::any_of(form->Controls.begin(), form->Controls.end(), [&](const auto& control) {
            return SameText(control->Name, event->ControlName);
        });
        if (!exists)
            found.push_back(
                {form->FormName, "event", where + Gbk(" 挂接的控件 ") + event->ControlName + Gbk(" 不在表单上")});
    }
}

void LintControls(const TTemplateData& data, const TTemplateForm& form, TLintFindings& found) {
    const TControlRegistry& registry = TControlRegistry::Standard();
    const TTemplateTable* table = FormTable(data, form);
    // `current` carries over from one control to the next and holds the last Name value seen.
    std::string current;
    // Keys are the trimmed TabOrder texts, so " 3" and "3" are the same position.
    std::map<std::string, std::vector<std::string>> positions;
    for (const auto& control : form.Controls) {
        // TRzPanel is accepted although the registry lacks it, but its properties are not checked.
        const bool known = registry.Find(control->ControlClass) || control->ControlClass == "TRzPanel";
        if (!known)
            found.push_back({form.FormName, "class",
                             Gbk("控件 ") + control->Name + Gbk(" 的类 ") + control->ControlClass + Gbk(" 无法创建")});
        if (!known || control->ControlClass == "TRzPanel")
            continue;
        bool named = false;
        for (const auto& property : control->Properties) {
            if (SameText(property->Name, "Name")) {
                current = property->Value;
                named = true;
            }
            if (SameText(property->Name, "TabOrder")) {
                // A TabOrder before the control's own Name goes to the previous control: B listing
                // TabOrder 3 before Name files 3 under A.
                positions[Trim(property->Value)].push_back(current);
                if (!named)
                    found.push_back({form.FormName, "tab",
                                     Gbk("控件 ") + control->Name + Gbk(" 的 TabOrder 写在 Name 之前：顺序号 ") +
                                         property->Value + Gbk(" 给了前一个控件 ") + current});
            }
            for (const char* path : kBindingPaths)
                if (SameText(property->Name, path) && table && !table->Columns.Find(property->Value))
                    found.push_back({form.FormName, "field",
                                     Gbk("控件 ") + control->Name + Gbk(" 的数据字段 ") + property->Value +
                                         Gbk(" 不在表 ") + table->TableName + Gbk(" 中")});
        }
    }
    int highest = -1;
    for (const auto& [position, names] : positions) {
        // Non-digit positions count neither toward repeats nor toward the highest position.
        if (!IsDecimal(position))
            continue;
        highest = std::max(highest, std::stoi(position));
        // A repeat names only the first and last controls at that position.
        if (names.size() > 1)
            found.push_back(
                {form.FormName, "tab",
                 Gbk("Tab 顺序 ") + position + Gbk(" 重复：") + names.front() + Gbk(" 与 ") + names.back()});
    }
    // Gaps from 0 below the highest position: positions 0, 1, 3 give highest 3 and report 2.
    for (int n = 0; n < highest; ++n)
        if (!positions.count(std::to_string(n)))
            found.push_back({form.FormName, "tab", Gbk("Tab 顺序跳过了 ") + std::to_string(n)});
}

void LintForm(const TTemplateData& data, const TTemplateForm& form, TLintFindings& found) {
    const std::string parent = Trim(form.ParentFormName);
    // The parent must equal the trimmed Caption of some other form.
    if (!parent.empty() && std::none_of(data.Forms.begin(), data.Forms.end(), [&](const auto& other) {
            return other.get() != &form && Trim(other->Caption) == parent;
        }))
        found.push_back({form.FormName, "parent",
                         Gbk("上级表单 ") + form.ParentFormName + Gbk(" 不是任何表单的标题：该表单不会出现在目录中")});
    // UpperAscii changes only ASCII letters, so the four type names are compared exactly.
    const std::string type = UpperAscii(form.FormType);
    const bool needsTable =
        type == Gbk("单行自由") || type == Gbk("多行自由") || type == Gbk("论著多行") || type == Gbk("多行列表");
    if (needsTable && !FormTable(data, form))
        found.push_back(
            {form.FormName, "table", Gbk("表单没有数据表（TableName 或表单名都不是 DataTable.xml 中的表）")});
    LintControls(data, form, found);
}

} // namespace

TLintFindings LintDefinitions(const TTemplateData& data) {
    TLintFindings found;
    for (const auto& form : data.Forms)
        LintForm(data, *form, found);
    LintEvents(data, found);
    // Each missing code table is reported once, at its first reference.
    std::set<std::string> reported;
    for (const auto& table : data.Tables)
        for (const auto& column : table->Columns)
            if (!column->CodeTable.empty() && !data.Codes.Find(column->CodeTable) &&
                reported.insert(column->CodeTable).second)
                found.push_back({"", "code",
                                 Gbk("代码表 ") + column->CodeTable + Gbk(" 被 ") + table->TableName + "." +
                                     column->ColumnName + Gbk(" 引用，但 CodeData.xml 中没有")});
    return found;
}

} // namespace vorax
