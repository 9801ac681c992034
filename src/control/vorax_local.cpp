// Local mode: a project kept in a package file on disk.
#include "control/vorax.h"

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "control/template_scan.h"
#include "forms/frm_xm_edit.h"
#include "model/analyze_template_attachment.h"
#include "model/analyze_template_big_texts.h"
#include "model/build_data_file.h"
#include "model/build_main.h"
#include "model/template_data.h"

namespace vorax {

namespace {

// The error_code overload makes a missing path, a folder or an unreadable path answer false
// instead of throwing.
bool FileExists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

} // namespace

// Resets the commit flags, so "Y" values left by an earlier server project do not make
// CheckSaveAllowed refuse saves in local mode.
void TVORAX::EnterLocalMode() {
    FState.LocalMode = true;
    FState.Status = TProjectStatus{};
}

// Stores the keys passed in before opening anything. When the package file does not exist, the
// call ends there with the keys set but no pages and no header filled.
void TVORAX::NewXMProject(const std::string& Award, const std::string& aYear, const std::string& XMPath,
                          const std::string& XMASKNO, const std::string& XMCheckNo) {
    const auto scope = Scope();
    if (RefuseSecondProject())
        return;
    EnterLocalMode();
    FState.AwardCode = Award;
    FState.XMYear = aYear;
    FState.XMASKNO = XMASKNO;
    FState.XMCheckCode = XMCheckNo;
    FState.AskNoMiddle = UnitCodeOf(XMASKNO);
    FState.XMPath = GbkPath(XMPath);
    if (!FileExists(FState.XMPath))
        return;
    OpenLocalPackage(FState.XMPath);
    // The package load is what fills FAwards and FTemplateData, and either may still be absent, so
    // both are checked before the keys are copied in.
    if (FAwards && FTemplateData) {
        FAwards->UseAward = FState.AwardCode;
        FAwards->UseYear = FState.XMYear;
        FAwards->UseAwardCaption = FTemplateData->Info.AwardCaption;
        FAwards->UseXmAskno = FState.XMASKNO;
    }
    SetHeaderButtons(true);
    FillHeader(15);
}

// Unlike NewXMProject, the keys come out of the package: once it is open, the award, year and ask
// number are read back from FAwards.
void TVORAX::LoadXMProject(const std::string& XMPath) {
    const auto scope = Scope();
    if (RefuseSecondProject())
        return;
    EnterLocalMode();
    FState.XMPath = GbkPath(XMPath);
    if (!FileExists(FState.XMPath))
        return;
    OpenLocalPackage(FState.XMPath);
    if (!FAwards)
        return;
    // The big-text and attachment indexes are read into the template data before the keys and T_XM
    // values are taken.
    LoadLocalIndexes();
    FState.AwardCode = FAwards->UseAward;
    FState.XMYear = FAwards->UseYear;
    // The data file carries the year: it must be the project's, not the empty one the load began with.
    if (FTemplateData && !FState.XMYear.empty())
        FTemplateData->Info.ProjectYear = std::atoi(FState.XMYear.c_str());
    FState.XMASKNO = FAwards->UseXmAskno;
    FState.AskNoMiddle = UnitCodeOf(FState.XMASKNO);
    if (FTemplateData) {
        // The check code comes from T_XM's XM_CHECKCODE only while its record set is active.
        // Without that field, XMCheckCode keeps its previous value.
        if (TTemplateTable* project = FTemplateData->Tables.Find("T_XM"); project && project->RecordSet.Active()) {
            if (const TMemField* code = project->RecordSet.FindField("XM_CHECKCODE"))
                FState.XMCheckCode = code->AsString();
            WriteXMKeys();
            if (FEditor) {
                FEditor->Inputs.XMYear = FState.XMYear;
                FEditor->Inputs.xmpass = FState.XMCheckCode;
            }
        }
    }
    FillHeader(14);
    SetHeaderButtons(true);
}

// The work folder is created only once and reused afterwards, so a second open extracts into the
// same folder.
void TVORAX::OpenLocalPackage(const std::filesystem::path& path) {
    if (FState.WorkFolder.empty())
        FState.WorkFolder = TBuildDataFile::CreateWorkFolder();
    // The user's own file: one that does not open is reported by the load, never deleted.
    TBuildDataFile(FContext).ExtractPackage(path, FState.WorkFolder);
    GetXMfile(path);
    auto wait = Port().ShowWait(Gbk("正在初始化项目数据，请等待...."), TOwner::Control);
    CreatePages();
    // The wait message changes between building the pages and showing them.
    wait->SetMessage(Gbk("正在显示项目数据，请等待...."));
    // Fills the ask number from the package only when it is empty. NewXMProject sets it before
    // this call, so the value given there is kept.
    if (FAwards && FState.XMASKNO.empty()) {
        FState.XMASKNO = FAwards->UseXmAskno;
        FState.AskNoMiddle = UnitCodeOf(FState.XMASKNO);
    }
    ShowXMEdit(true);
}

// Both index files are optional and are found ignoring case. Attachment entries are read into a
// scratch list first and then distributed into AttachFileLists against AttachInfos.
void TVORAX::LoadLocalIndexes() {
    if (FState.WorkFolder.empty() || !FTemplateData)
        return;
    const std::filesystem::path folder = FState.TemplateFolder();
    if (const auto bigTexts = FindIgnoringCase(folder, "BigTextData.xml"))
        TAnalyzeTemplateBigTexts::ReadBigTexts(ReadFileBytes(*bigTexts), FTemplateData->BigTexts);
    if (const auto attachments = FindIgnoringCase(folder, "AttachmentData.xml")) {
        TAttachFiles scratch;
        TAnalyzeTemplateAttachment::ReadAttachFiles(ReadFileBytes(*attachments), FTemplateData->AttachInfos, scratch);
        TAnalyzeTemplateAttachment::DistributeAttachFiles(scratch, FTemplateData->AttachFileLists,
                                                          FTemplateData->AttachInfos);
    }
}

// The output sits beside the work folder. Example: "/t/w/abc" gives "/t/w", and "/t/w/abc/" (no
// filename) also gives "/t/w" through the grandparent. Without a work folder, the system temp
// folder is used.
void TVORAX::GetTemplateName(const std::string& DirectoryPath) {
    const auto scope = Scope();
    const std::filesystem::path work = FState.WorkFolder;
    const std::filesystem::path output = work.empty()          ? std::filesystem::temp_directory_path()
                                         : work.has_filename() ? work.parent_path()
                                                               : work.parent_path().parent_path();
    ScanTemplatePackages(GbkPath(DirectoryPath), output, *FTemplateReports);
}

} // namespace vorax
