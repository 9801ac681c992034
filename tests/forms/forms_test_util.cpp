/*
 * Shared helpers for the form tests. LoadSampleProject loads a sample project with its template
 * and data. FormRecordSet finds a form's data set by table name, falling back to the form name,
 * then opens it on its first record. TextRecordSet makes an open, empty set of text fields.
 */
#include "forms_test_util.h"

#include "model/analyze_template_data.h"
#include "model/save_template_data.h"
#include "support/test_env.h"

namespace vorax::test {

std::unique_ptr<TTemplateAWards> LoadSampleProject(const std::filesystem::path& folder) {
    return TAnalyzeTemplateData::LoadProjectFile(ProjectFilePath(folder), folder, "");
}

TMemDataSet* FormRecordSet(const TTemplateData& data, const TTemplateForm& form) {
    const std::string table = form.TableName.empty() ? form.FormName : form.TableName;
    TTemplateDataSet* entry = data.DataSets.Find(table);
    // Returns nullptr when no entry exists or the entry has no record set.
    if (!entry || !entry->RecordSet)
        return nullptr;
    entry->RecordSet->Open();
    entry->RecordSet->First();
    return entry->RecordSet;
}

std::unique_ptr<TMemDataSet> TextRecordSet(std::initializer_list<const char*> fields, int size) {
    auto recordSet = std::make_unique<TMemDataSet>();
    for (const char* field : fields)
        recordSet->AddField(field, TFieldType::Text, size);
    recordSet->Open();
    return recordSet;
}

} // namespace vorax::test
