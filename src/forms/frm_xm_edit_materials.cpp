// Material files of records and the project information of a local project.
#include "forms/frm_xm_edit.h"

#include <QPushButton>

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "forms/record_frame.h"
#include "model/template_data.h"

namespace vorax {

namespace {

// Gives an empty string when the record set has no such field, so a missing field reads like an
// empty value.
std::string FieldText(TMemDataSet& records, const char* name) {
    TMemField* field = records.FindField(name);
    return field ? field->AsString() : std::string();
}

// A field missing from the record set is skipped without error.
void SetField(TMemDataSet& records, const char* name, const std::string& value) {
    if (TMemField* field = records.FindField(name))
        field->SetAsString(value);
}

// The record's value in the column its table sorts by, as an integer; 0 without one.
int SortValue(const TTemplateTable* table, TMemDataSet& records) {
    if (!table)
        return 0;
    for (const auto& column : table->Columns)
        if (column->IsSort == "Y")
            return std::atoi(FieldText(records, column->ColumnName.c_str()).c_str());
    return 0;
}

} // namespace

bool TFrmXmEdit::HasMaterials() const {
    const TTemplateForm* form = FCurrentItem ? FData->Forms.Find(FCurrentItem->FormName) : nullptr;
    // True only for a standard form ("Y") whose TipText is not blank; the delete button reads the
    // record's file fields only then.
    return form && form->IsStandard == "Y" && !Trim(form->TipText).empty();
}

void TFrmXmEdit::btnloadClick() {
    TRecordFrame* frame = FCurrentFrame ? FCurrentFrame->Records() : nullptr;
    TMemDataSet* records = frame ? frame->DataSet() : nullptr;
    // Needs a non-empty record set and an intake callback; otherwise nothing changes.
    if (!records || records->IsEmpty() || !FIntake)
        return;
    FocusFrame();
    // The old name and guid are read before the intake, so the replaced server file can still be
    // found afterward.
    const std::string oldFile = Trim(FieldText(*records, "fj_filename"));
    const std::string oldGuid = FieldText(*records, "fj_guid");
    frame->SetEditState(true);
    const int sortValue = SortValue(FCurrentItem->FrameTable, *records);
    std::optional<TMaterialFile> chosen = FIntake(*FCurrentItem, *FData, Inputs.Status.sbnotuploadsize);
    // A cancelled intake returns here; the frame has already been put into edit state.
    if (!chosen)
        return;
    // In local mode nothing is uploaded and `uploaded` stays empty; online, only "1" counts as
    // success.
    const std::string uploaded = Inputs.LocalMode ? std::string() : UploadMaterial(Inputs, *chosen, sortValue);
    if (!Inputs.LocalMode && uploaded != "1")
        return; // the record keeps its previous file
    // The record's guid, description and file name change only after the upload has succeeded, or
    // straight away in local mode.
    records->Edit();
    SetField(*records, "fj_guid", chosen->FileGuid);
    SetField(*records, "fj_name", chosen->Description);
    SetField(*records, "fj_filename", chosen->FileName);
    records->Post();
    // Never runs in local mode, where `uploaded` is empty; online, the old server file goes only
    // if the record held one.
    if (uploaded == "1" && !oldFile.empty())
        DeleteServerMaterial(Inputs, oldGuid);
}

void TFrmXmEdit::btnpreClick() {
    TRecordFrame* frame = FCurrentFrame ? FCurrentFrame->Records() : nullptr;
    TMemDataSet* records = frame ? frame->DataSet() : nullptr;
    if (!records || records->IsEmpty() || FieldText(*records, "fj_filename").empty())
        return;
    // Needs a file name in the record; the fetched file opens in the system's default program.
    if (auto file = FetchMaterialPreview(Inputs, FieldText(*records, "fj_guid"), FieldText(*records, "fj_filename")))
        Inputs.Context.Ui().OpenWithDefaultProgram(file->string());
}

void TFrmXmEdit::RzXMEditClick() {
    TProjectInfoFields fields;
    fields.CheckCode = Inputs.xmpass;
    fields.ProjectNumber = Inputs.AskNo;
    fields.AwardCaption = FData->Info.AwardCaption;
    fields.Year = Inputs.XMYear;
    fields.TemplateName = FAwards ? FAwards->ProjectName : std::string();
    fields.Locked = FData->Info.IsCheckPro;
    // A cancelled dialog leaves Inputs, FAwards and the T_XM record untouched.
    if (!Inputs.Context.Ui().EditProjectInfo(fields))
        return;
    Inputs.xmpass = fields.CheckCode;
    Inputs.AskNo = fields.ProjectNumber;
    Inputs.XMYear = fields.Year;
    // The unit code is derived again from the new ask number.
    Inputs.AskNoMiddle = UnitCodeOf(Inputs.AskNo);
    if (FAwards) {
        FAwards->UseYear = Inputs.XMYear;
        FAwards->UseXmAskno = Inputs.AskNo;
    }
    LoadafterEvent();
    TTemplateDataSet* project = FData->DataSets.Find("T_XM");
    // Without an active T_XM record set, the new values live only in Inputs and FAwards.
    if (!project || !project->RecordSet || !project->RecordSet->Active())
        return;
    TMemDataSet& records = *project->RecordSet;
    // Writes the current T_XM record; columns the template lacks are skipped by SetField.
    records.Edit();
    SetField(records, "XM_ASKNO", Inputs.AskNo);
    SetField(records, "XM_YEAR", Inputs.XMYear);
    SetField(records, "XM_CHECKCODE", Inputs.xmpass);
    SetField(records, "JZ_AWARDCODE", Inputs.AwardCode);
    SetField(records, "JZ_AWARDNAME", FData->Info.AwardCaption);
    SetField(records, "XM_VERSION", FData->Info.TemplateVersion);
    records.Post();
}

} // namespace vorax
