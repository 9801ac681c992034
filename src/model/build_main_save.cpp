/*
 * Saves a loaded template project to its work folder, then recomputes which forms are shown from
 * the project's driving value. SaveProject writes the XML files into a subfolder named after the
 * award. It writes the project file into the work folder itself, but only when there are awards.
 * Any exception ends the save with false. ApplyFormVisibility runs only after every write has
 * succeeded. It reads one configured column's current value, finds the first code row whose
 * description equals it, and sets each form's flag and its T_TREE_SET row.
 */
#include "model/build_main.h"

#include "base/files.h"
#include "base/text.h"
#include "model/save_template_attachment.h"
#include "model/save_template_big_texts.h"
#include "model/save_template_data.h"
#include "model/save_template_default_data.h"

namespace vorax {

namespace {

// Text of the driving column in the current record. It is empty when the set is closed, has no
// rows or lacks the field, so such a project matches an empty TreeFilterValue.
std::string CurrentText(TMemDataSet& records, const std::string& field) {
    TMemField* f = records.Active() && !records.IsEmpty() ? records.FindField(field) : nullptr;
    return f ? f->AsString() : std::string();
}

// Records a form's visibility in its T_TREE_SET row, when it has one.
void StoreVisibility(TMemDataSet* treeSet, const std::string& formName, const char* flag) {
    // Both columns must exist or nothing is recorded. The scan moves the tree set's cursor, and
    // only the first row whose formname matches exactly, with letter case significant, is edited.
    if (treeSet == nullptr || !treeSet->Active() || !treeSet->FindField("formname") ||
        !treeSet->FindField("FORMISVISIBLE"))
        return;
    for (treeSet->First(); !treeSet->Eof(); treeSet->Next())
        if (treeSet->FieldByName("formname").AsString() == formName) {
            treeSet->Edit();
            treeSet->FieldByName("FORMISVISIBLE").SetAsString(flag);
            treeSet->Post();
            return;
        }
}

} // namespace

bool TBuildMain::SaveProject(TTemplateData& data, const TTemplateAWards& awards) {
    try {
        // The project folder is held as GBK text. The award name is converted to UTF-8 and joined
        // with SafeJoin to name the subfolder that receives the template files.
        fs::path work = GbkPath(data.ProjectFolder);
        fs::path folder = SafeJoin(work, Utf8(data.Info.AwardName));
        fs::create_directories(folder);
        // The project year is written as its decimal text.
        TSaveTemplateDefaultData::WriteData(PrepareCaseTwin(folder, "Data.xml"), std::to_string(data.Info.ProjectYear),
                                            data.DataSets);
        TSaveTemplateDefaultData::WriteMain(PrepareCaseTwin(folder, "main.xml"), data);
        TSaveTemplateAttachMent::WriteAttachmentData(PrepareCaseTwin(folder, "AttachmentData.xml"),
                                                     data.AttachFileLists);
        // With no awards the project file is not touched, so an existing one stays as it is.
        if (!awards.Empty()) {
            PrepareCaseTwin(work, "工程文件.xml");
            TSaveTemplateData::WriteProjectFile(work, awards);
        }
        // The big-text writer is given the folder, not the path PrepareCaseTwin returns.
        PrepareCaseTwin(folder, "BigTextData.xml");
        TSaveTemplateBigTexts::WriteBigTexts(folder, data.BigTexts);
    } catch (const std::exception&) {
        return false;
    }
    // Its result is ignored, so the save counts as successful whether or not the filter ran.
    ApplyFormVisibility(data);
    return true;
}

bool TBuildMain::ApplyFormVisibility(TTemplateData& data) {
    TTemplateInfo& info = data.Info;
    if (info.IsTreeNodeVisible != "Y")
        return false;
    TTemplateDataSet* treeEntry = data.DataSets.Find("T_TREE_SET");
    TTemplateDataSet* drivingEntry = data.DataSets.Find(info.V_TABLENAME);
    if (treeEntry == nullptr || drivingEntry == nullptr || drivingEntry->RecordSet == nullptr)
        return false;
    std::string value = CurrentText(*drivingEntry->RecordSet, info.V_COLUMNNAME);
    // Already applied for this value, so nothing is redone. Example: TreeFilterValue "A" and
    // current value "A" return false without touching any form.
    if (value == info.TreeFilterValue)
        return false;
    TTemplateCode* code = data.Codes.Find(info.V_CODENAME);
    if (code == nullptr || !code->RecordSet.Active() || !code->RecordSet.FindField("ST_CHDESCR") ||
        !code->RecordSet.FindField("JZ_AWORDLIST"))
        return false;
    TMemDataSet& codes = code->RecordSet;
    for (codes.First(); !codes.Eof(); codes.Next()) {
        if (codes.FieldByName("ST_CHDESCR").AsString() != value)
            continue;
        std::string group = Trim(codes.FieldByName("JZ_AWORDLIST").AsString());
        for (const auto& form : data.Forms) {
            const std::string& kind = form->FormTreeNodeType;
            // Example: group "8" shows kinds "8", "OK", "1", "4" and "2", while group "3" shows
            // only "3" and "OK". An empty group makes forms with an empty kind visible, because
            // kind == group.
            bool show = kind == group || kind == "OK" || (group == "8" && (kind == "1" || kind == "4" || kind == "2"));
            // A form with no kind keeps its current flag when it would be hidden.
            if (!show && kind.empty())
                continue;
            form->ISFormVisible = show ? "Y" : "N";
            StoreVisibility(treeEntry->RecordSet, form->FormName, show ? "Y" : "N");
        }
        // Only the first matching code row is used. The remembered value makes the next call with
        // the same value return early.
        info.TreeFilterApplied = "Y";
        info.TreeFilterValue = value;
        return true;
    }
    // No code row matched, so the forms and the filter state are unchanged.
    return false;
}

} // namespace vorax
