/*
 * Prepares and drives the preview page for the tests. SetUp reads the template's big-text XML,
 * clears the template events and fills the page inputs from the sample work and the server's first
 * seeded project. It then creates the editor and the page. Show builds the editor tree only once,
 * pushes the current inputs to the page, and drops the requests and UI records this produced, so
 * each test sees only its own. The remaining helpers edit the sample data or read and set the
 * server's status record.
 */
#include "preview_fixture.h"

#include "base/text.h"
#include "model/analyze_template_big_texts.h"
#include "model/template_data.h"

namespace vorax::test {

void TPreviewTest::SetUp() {
    TTransferTest::SetUp();
    // When the base fixture skips the test, nothing below runs and FEditor and FPage stay null.
    if (IsSkipped())
        return;
    TAnalyzeTemplateBigTexts::ReadBigTexts(ReadFileBytes(FWork.TemplateFolder() / "BigTextData.xml"),
                                           FWork.Data().BigTexts);
    // Events are cleared so that only the ones a test adds through AddEditorEvent run.
    FWork.Data().Events.Clear();
    const auto& project = Server().Seeded()["projects"][0];
    FIn.TemplateData = &FWork.Data();
    FIn.Awards = &FWork.Awards();
    FIn.BaseURL = Server().BaseUrl();
    FIn.XMGUID = project["xmguid"];
    FIn.RWGUID = Server().Rwguid();
    FIn.XMCheckCode = Server().CheckCode();
    FIn.XMASKNO = Server().AskNo();
    FIn.XMYear = "2024";
    FIn.WorkFolder = FWork.Work();
    FIn.ServerTjcommit = "N";
    FIn.IsTJEdit = "";
    // FIn.Editor points into FEditor, so FEditor must outlive every use of FIn.
    FEditor = std::make_unique<TFrmXmEdit>(FEngine, MakeDocumentFrame);
    // Appending an empty path gives the folder a trailing separator.
    FEditor->Inputs.ProjectFolder = FWork.TemplateFolder() / "";
    FEditor->Inputs.BaseURL = FIn.BaseURL;
    FEditor->Inputs.AskNo = FIn.XMASKNO;
    FEditor->Inputs.XMYear = FIn.XMYear;
    FIn.Editor = FEditor.get();
    FPage = std::make_unique<TFrmPreView>();
}

void TPreviewTest::Show() {
    // The tree and editor are loaded only on the first Show, so a later Show after changing FIn
    // reuses the loaded project.
    if (FEditor->Items().Empty()) {
        FEditor->CreateTree();
        FEditor->LoadEditor(&FWork.Data(), "", &FWork.Awards());
    }
    FPage->SetInputs(FIn);
    FPage->ShowPreview("", "");
    // Discards what showing the page produced, so later assertions count only what the test itself
    // triggers.
    Server().TakeRequests("");
    FUi.Clear();
}

void TPreviewTest::MakeCheckPass() {
    // Sets one field of T_XM_PERSON at record number recNo and posts the change.
    auto set = [this](int recNo, const char* field, const char* value) {
        TMemDataSet& records = FWork.Data().Tables.Find("T_XM_PERSON")->RecordSet;
        records.SetRecNo(recNo);
        records.Edit();
        records.FieldByName(field).SetAsString(value);
        records.Post();
    };
    set(3, "WCR_EMAIL", "wangjg@dhsw.example.com");
    set(4, "WCR_IDCARD", "320106198805210377");
    set(5, "WCR_TEL", "0571-86005566");
    // Adds one big-text record for each of locations 4, 5 and 6.
    for (const char* location : {"4", "5", "6"})
        FWork.Data().BigTexts.AddNew().LocationID = location;
}

void TPreviewTest::AddEditorEvent(const char* onEvent, const char* text) {
    TTemplateEvent& event = FWork.Data().Events.AddNew();
    event.FormName = "TemplateEditForm";
    event.ControlName = "Self";
    event.OnEvent = onEvent;
    event.EventName = std::string("On") + onEvent;
    // Builds Pascal-style source with CRLF line ends that calls ShowMessage with `text`, converted
    // through Gbk.
    event.TableSource =
        Gbk("procedure " + event.EventName + "(Sender: TObject);\r\nbegin\r\n  ShowMessage('" + text + "');\r\nend;");
}

void TPreviewTest::SetServerStatus(const char* key, const char* value) {
    // ASSERT_EQ in a void helper returns only from the helper; the calling test carries on.
    ASSERT_EQ(Server().Control("status", {{"xmguid", FIn.XMGUID}, {key, value}}), "ok");
}

std::string TPreviewTest::ServerStatus(const char* key) const {
    return nlohmann::json::parse(Server().Control("state", {{"xmguid", FIn.XMGUID}}))["status"][key];
}

} // namespace vorax::test
