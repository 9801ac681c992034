// Init: a server project brought up to date and shown.
#include "control/vorax.h"

#include <QGuiApplication>
#include <QScreen>

#include "base/files.h"
#include "base/text.h"
#include "base/user_interface.h"
#include "control/control_header.h"
#include "control/recovery_package.h"
#include "control/startup_sync.h"
#include "model/build_data_file.h"
#include "model/build_main.h"
#include "model/template_data.h"
#include "server/diagnostic_log.h"

namespace vorax {

namespace {

// Log text is converted with Gbk before it is written.
void Log(const char* utf8Text) {
    WriteLog(Gbk(utf8Text));
}

void RemoveFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload swallows failures, so a file that is already gone is not an error.
    std::filesystem::remove(file, ec);
}

} // namespace

void TVORAX::Init(const std::string& XMGUID, const std::string& RWGUID, const std::string& XMASKNO,
                  const std::string& XMCheckCode, const std::string& BaseURL) {
    const auto scope = Scope();
    // When RefuseSecondProject answers true, nothing in FState is changed.
    if (RefuseSecondProject())
        return;
    FState.XMGUID = XMGUID;
    FState.RWGUID = RWGUID;
    FState.XMASKNO = XMASKNO;
    FState.XMCheckCode = XMCheckCode;
    FState.BaseURL = BaseURL;
    EnableLogIfMarked();
    Log("开始进入！");
    FState.LocalMode = false;
    if (FState.BaseURL.empty() || FState.BaseURL.back() != '/')
        FState.BaseURL += '/';
    auto wait = Port().ShowWait(Gbk("正在检查数据，请等待...."), TOwner::Control);
    Log("开始进入FormWait");
    SetHeaderButtons(false);
    wait->Repaint();
    Log("FormWait.Refresh;");
    // The work folder is rebuilt before recovery is offered and before the template checks, which
    // work inside it.
    PrepareProject();
    const bool restoring = OfferRecovery();
    Log("//检查模板是否生级;");
    TStartupSync sync(FState, FContext);
    // Any answer other than "1" ends Init here, with no pages built.
    if (sync.CheckTemplateVersion() != "1")
        return;
    Log("//检查模板是否生级成功;");
    wait->SetMessage(Gbk("正在获取项目数据，请等待...."));
    // Restored edits are the project's data: the server's older copy must not replace them.
    if (!restoring && sync.UpdateTemplateDataXml() == "-1") {
        // A "-1" answer from the update, and a failed load below, both delete the local package
        // before telling the user.
        RemoveFile(FState.LocalPackagePath());
        Tell("文件加载出错，请关闭程序后重新加载！", "错误");
        return;
    }
    Log("UpdateTemplateDataXml 获取服务器项目数据成功");
    if (!GetXMfile(FState.WorkFolder)) {
        RemoveFile(FState.LocalPackagePath());
        Tell("加载项目数据出错，请关闭程序后重新加载！", "错误");
        return;
    }
    Log("GetXMfile 加载项目数据成功");
    wait->SetMessage(Gbk("正在加载项目数据，请等待...."));
    sync.GetXMStatues();
    Log("GetXMStatues 获取项目状态成功");
    if (FState.Status.xmiscommit == "Y")
        sync.GetTJCommitText(*FTemplateData);
    // The server's tjcommit is kept in ServerTjcommit before IsTJEdit can override
    // Status.tjcommit, so the preview still sees the server's value.
    FState.ServerTjcommit = FState.Status.tjcommit;
    // IsTJEdit "N" sets tjcommit to "Y", an edit-mode text sets sbrecommit instead, and any other
    // value leaves both as they are.
    if (FState.IsTJEdit == "N")
        FState.Status.tjcommit = std::string(1, 'Y');
    else if (IsEditModeText(FState.IsTJEdit))
        FState.Status.sbrecommit = std::string(1, 'Y');
    Log("UpdateAttachpdfDataXml 更新项目附件和PDF文件索引");
    sync.UpdateAttachpdfDataXml(*FTemplateData);
    wait->SetMessage(Gbk("正在初始化项目数据，请等待...."));
    // Pages are created before ShowXMEdit shows the text page, and WriteXMKeys runs after that.
    CreatePages();
    wait->SetMessage(Gbk("正在显示项目数据，请等待...."));
    ShowXMEdit(true);
    WriteXMKeys();
    // The wait window goes away before the header button is selected and the header filled.
    wait.reset();
    FHeader->SelectHeaderButton(FHeader->BtnXMText);
    FillHeader(15);
    // A host that lays the control out decides its size; a free control takes the screen's height.
    const bool laidOut = parentWidget() && parentWidget()->layout();
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && !laidOut)
        resize(width(), screen->size().height() - 65 - 19);
    // Restored edits are saved only after the whole project has been brought up.
    if (restoring)
        SaveRestored();
}

void TVORAX::PrepareProject() {
    // A second Init after a failed one starts from a fresh folder.
    if (!FState.WorkFolder.empty())
        DeleteFolderTree(FState.WorkFolder);
    // The old folder is deleted first, so every Init works in a fresh folder.
    FState.WorkFolder = TBuildDataFile::CreateWorkFolder();
    TakeAskNoParts(FState);
}

bool TVORAX::GetXMfile(const std::filesystem::path& source) {
    if (source.empty())
        return false;
    // The project is read from the work folder; source is only checked for emptiness.
    FAwards = TBuildMain(FContext).LoadProject(FState.WorkFolder, FState.AwardCode);
    bool loaded = false;
    // Only a project with exactly one award counts as loaded. Otherwise FTemplateData keeps its
    // previous value and the method returns false.
    if (FAwards && FAwards->Count() == 1) {
        FTemplateData = &FAwards->Items(0);
        // atoi gives 0 for a year text that is not a number.
        if (!FState.XMYear.empty())
            FTemplateData->Info.ProjectYear = std::atoi(FState.XMYear.c_str());
        FTemplateData->ProjectFolder = PathToGbk(FState.WorkFolder);
        loaded = true;
    }
    // A temporary GUID is assigned even when loading fails, as long as a project object came back.
    if (FAwards && FAwards->UseTempGuid.empty())
        FAwards->UseTempGuid = TBuildMain::NewGuidText();
    return loaded;
}

void TVORAX::WriteXMKeys() {
    // Nothing is written before a project has been loaded.
    if (!FTemplateData)
        return;
    TTemplateTable* project = FTemplateData->Tables.Find("T_XM");
    if (project && project->RecordSet.Active()) {
        TMemDataSet& records = project->RecordSet;
        records.Edit();
        const std::pair<const char*, const std::string*> values[] = {
            {"XM_ASKNO", &FState.XMASKNO},
            {"XM_YEAR", &FState.XMYear},
            {"XM_CHECKCODE", &FState.XMCheckCode},
            {"JZ_AWARDCODE", &FState.AwardCode},
            {"JZ_AWARDNAME", &FTemplateData->Info.AwardCaption}};
        // Fields the T_XM table lacks are skipped. The rest receive the Init keys, the year, and
        // the award code and caption.
        for (const auto& [field, value] : values)
            if (TMemField* target = records.FindField(field))
                target->SetAsString(*value);
        records.Post();
    }
    TTemplateTable* base = FTemplateData->Tables.Find("T_XM_BASEINFO");
    // T_XM_BASEINFO is written only when its record set is active and has an XM_ASKNO field.
    if (base && base->RecordSet.Active() && base->RecordSet.FindField("XM_ASKNO")) {
        TMemDataSet& records = base->RecordSet;
        records.Edit();
        records.FieldByName("XM_ASKNO").SetAsString(FState.XMASKNO);
        records.Post();
    }
}

} // namespace vorax
